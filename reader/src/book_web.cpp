#include "book_web.h"

#include "book_source.h"
#include "page_encoding.h"

#include "platform/ui.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWidget>

namespace reader {
namespace {

const QByteArray kSchemeName = QByteArrayLiteral("book");

// The common types of a book, answered without loading the system's MIME
// database on the way to the first page.
QByteArray mimeTypeOf(const QString& bookPath) {
    static const QHash<QString, QByteArray> common{
        {"htm", "text/html"},   {"html", "text/html"},        {"xhtml", "application/xhtml+xml"},
        {"css", "text/css"},    {"js", "text/javascript"},    {"txt", "text/plain"},
        {"xml", "text/xml"},    {"json", "application/json"}, {"png", "image/png"},
        {"gif", "image/gif"},   {"jpg", "image/jpeg"},        {"jpeg", "image/jpeg"},
        {"bmp", "image/bmp"},   {"ico", "image/x-icon"},      {"svg", "image/svg+xml"},
        {"webp", "image/webp"}, {"woff", "font/woff"},        {"woff2", "font/woff2"},
        {"ttf", "font/ttf"},    {"otf", "font/otf"},          {"pdf", "application/pdf"},
        {"mp3", "audio/mpeg"},  {"ogg", "audio/ogg"},         {"wav", "audio/wav"},
        {"mp4", "video/mp4"},   {"webm", "video/webm"}};
    const QString suffix = QFileInfo(bookPath).suffix().toLower();
    if (const auto it = common.constFind(suffix); it != common.constEnd()) return *it;
    static const QMimeDatabase database;
    return database.mimeTypeForFile(bookPath, QMimeDatabase::MatchExtension).name().toLatin1();
}

bool looksLikePage(const QString& bookPath) {
    const QString suffix = QFileInfo(bookPath).suffix().toLower();
    return suffix.isEmpty() || suffix.startsWith(QLatin1String("htm")) ||
           suffix == QLatin1String("xhtml");
}

// A page telling the reader why the page asked for cannot be shown; `says`
// holds %1 for the page's path.
QByteArray problemPageHtml(const QString& heading, const QString& says, const QString& bookPath) {
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
               "<style>body{font-family:sans-serif;margin:3em;color:#333}"
               "h1{font-size:1.4em;color:#a00}</style></head><body>"
               "<h1>%1</h1><p>%2</p></body></html>")
        .arg(heading.toHtmlEscaped(),
             says.arg(QStringLiteral("<code>%1</code>").arg(bookPath.toHtmlEscaped())))
        .toUtf8();
}

QByteArray missingPageHtml(const QString& bookPath) {
    return problemPageHtml(QStringLiteral("Page not found"),
                           QStringLiteral("The page %1 is not in this book."), bookPath);
}

QByteArray damagedPageHtml(const QString& bookPath) {
    return problemPageHtml(QStringLiteral("Page damaged"),
                           QStringLiteral("The page %1 is damaged in this copy of the book and "
                                          "cannot be shown."),
                           bookPath);
}

void replyWith(QWebEngineUrlRequestJob* job, const QByteArray& mimeType, QByteArray bytes) {
    auto* buffer = new QBuffer(job);
    buffer->setData(std::move(bytes));
    job->reply(mimeType, buffer);
}

// Remembers when the reader last pressed a mouse button or a key anywhere in
// the application.
class UserInputClock : public QObject {
public:
    static UserInputClock& instance() {
        static UserInputClock* clock = [] {
            auto* created = new UserInputClock(qApp);
            qApp->installEventFilter(created);
            return created;
        }();
        return *clock;
    }

    bool recent() const { return last_.isValid() && last_.elapsed() < kUserInputWindowMs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only what comes from the window system: the web view also passes
        // key events around inside itself.
        const QEvent::Type type = event->type();
        if (event->spontaneous() &&
            (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
             type == QEvent::KeyPress))
            last_.start();
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;
    static constexpr qint64 kUserInputWindowMs = 1500;
    QElapsedTimer last_;
};

// Catches what a page opens in a new window (target="_blank", window.open)
// and sends it where the reader's own page would.
class PopupCatcher : public QWebEnginePage {
public:
    PopupCatcher(QWebEngineProfile* profile, BookPage* opener)
        : QWebEnginePage(profile, opener), opener_(opener) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        opener_->openFromNewWindow(url);
        deleteLater();
        return false;
    }

private:
    BookPage* opener_;
};

}  // namespace

void registerBookScheme() {
    QWebEngineUrlScheme scheme(kSchemeName);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Secure only: never LocalScheme or LocalAccessAllowed, which would open
    // the reader's files to the page's scripts.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl bookUrl(const QString& bookPath) {
    QUrl url;
    url.setScheme(QString::fromLatin1(kSchemeName));
    url.setPath(bookPath);
    return url;
}

bool isBookUrl(const QUrl& url) { return url.scheme() == QLatin1String(kSchemeName); }

QString bookPathOf(const QUrl& url) { return isBookUrl(url) ? url.path() : QString(); }

bool isExternalUrl(const QUrl& url) {
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("mailto");
}

bool openExternally(const QUrl& url, QWidget* owner) {
    platform::ShellStartRequest request;
    request.owner = owner ? owner->window() : nullptr;
    request.kind = platform::ShellStartKind::Document;
    request.path = url.toString(QUrl::FullyEncoded).toStdString();
    return platform::ui().shellStart(request);
}

BookSchemeHandler::BookSchemeHandler(const BookSource& book, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), book_(book) {}

void BookSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    const QString path = bookPathOf(job->requestUrl());
    if (std::optional<QByteArray> bytes = book_.readFile(path)) {
        const QByteArray type = mimeTypeOf(path);
        if (type == "text/html") {
            ServedPage page = servePage(*bytes);
            replyWith(job, page.mimeType, std::move(page.bytes));
        } else {
            replyWith(job, type, std::move(*bytes));
        }
    } else if (looksLikePage(path)) {
        // The book lists the page but cannot give it: its record is damaged.
        replyWith(job, QByteArrayLiteral("text/html"),
                  book_.findFile(path) ? damagedPageHtml(path) : missingPageHtml(path));
    } else {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    }
}

void BookRequestGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const QString scheme = info.requestUrl().scheme();
    const bool staysInside = scheme == QLatin1String(kSchemeName) ||
                             scheme == QLatin1String("data") || scheme == QLatin1String("blob");
    info.block(!staysInside);
}

QWebEngineProfile* createBookProfile(const BookSource& book, QObject* parent) {
    auto* profile = new QWebEngineProfile(parent);  // off the record: nothing on disk
    profile->installUrlSchemeHandler(kSchemeName, new BookSchemeHandler(book, profile));
    profile->setUrlRequestInterceptor(new BookRequestGuard(profile));
    QWebEngineSettings* settings = profile->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, true);
    return profile;
}

BookPage::BookPage(QWebEngineProfile* profile, QWidget* window)
    : QWebEnginePage(profile, window), window_(window) {
    UserInputClock::instance();
}

bool BookPage::followsUserInput() const { return UserInputClock::instance().recent(); }

bool BookPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (isBookUrl(url) || url.scheme() == QLatin1String("data") ||
        url.scheme() == QLatin1String("about"))
        return true;
    // Only the reader's click sends a link to the desktop, so a script cannot
    // flood it with browser windows.
    if (isExternalUrl(url) && type == NavigationTypeLinkClicked && isMainFrame &&
        followsUserInput())
        openExternally(url, window_);
    else
        Q_EMIT navigationRefused(url);
    return false;
}

void BookPage::openFromNewWindow(const QUrl& url) {
    if (isBookUrl(url))
        load(url);
    else if (isExternalUrl(url) && followsUserInput())
        openExternally(url, window_);
    else
        Q_EMIT navigationRefused(url);
}

QWebEnginePage* BookPage::createWindow(WebWindowType) { return new PopupCatcher(profile(), this); }

}  // namespace reader
