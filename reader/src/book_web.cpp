#include "book_web.h"

#include "book_source.h"
#include "page_encoding.h"

#include "platform/qt/local_text.h"
#include "platform/ui.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QPointer>
#include <QUrlQuery>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>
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
    return problemPageHtml(BookSchemeHandler::tr("Page not found"),
                           BookSchemeHandler::tr("The page %1 is not in this book."), bookPath);
}

QByteArray damagedPageHtml(const QString& bookPath) {
    return problemPageHtml(BookSchemeHandler::tr("Page damaged"),
                           BookSchemeHandler::tr("The page %1 is damaged in this copy of the book "
                                                 "and cannot be shown."),
                           bookPath);
}

void replyWith(QWebEngineUrlRequestJob* job, const QByteArray& mimeType, QByteArray bytes) {
    auto* buffer = new QBuffer(job);
    buffer->setData(std::move(bytes));
    job->reply(mimeType, buffer);
}

// The world the reader's own scripts run in, apart from the page's.
constexpr quint32 kReaderWorld = QWebEngineScript::ApplicationWorld;

// Notes the link the reader last clicked or pressed Enter on. Only events
// from the window system are trusted: a page script can neither make one nor
// see or change what is noted, as it lives in the reader's own world.
QWebEngineScript userLinkRecorder() {
    QWebEngineScript script;
    script.setName(QStringLiteral("user-link"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(kReaderWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(
        QStringLiteral("var userLink = null;"
                       "function noteUserLink(event) {"
                       "  const link = event.isTrusted && event.target instanceof Element"
                       "    && event.target.closest('a[href], area[href]');"
                       "  if (link) userLink = link.href;"
                       "}"
                       "window.addEventListener('click', noteUserLink, true);"
                       "window.addEventListener('auxclick', noteUserLink, true);"
                       "window.addEventListener('keydown',"
                       "  event => { if (event.key === 'Enter') noteUserLink(event); }, true);"));
    return script;
}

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

// Takes WebRTC's peer connections out of the page and of every frame that
// loads a page of the book, before their own scripts run. An empty frame a
// script makes itself keeps them, but the engine's flags leave it no socket
// to reach anybody with (prepareBookEngine).
QWebEngineScript withoutPeerConnections() {
    QWebEngineScript script;
    script.setName(QStringLiteral("no-peer-connections"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(QStringLiteral(
        "for (const name of ['RTCPeerConnection', 'webkitRTCPeerConnection', 'RTCDataChannel',"
        " 'RTCIceCandidate', 'RTCSessionDescription', 'RTCIceTransport', 'RTCDtlsTransport',"
        " 'RTCSctpTransport', 'RTCRtpSender', 'RTCRtpReceiver', 'RTCRtpTransceiver'])"
        "  delete window[name];"));
    return script;
}

// A file of the book the web view does not show (an archive, a document)
// is offered for saving instead of being dropped.
void offerToSave(QWebEngineDownloadRequest* download) {
    const QWebEngineView* view = QWebEngineView::forPage(download->page());
    const QPointer<QWidget> owner = view ? view->window() : nullptr;
    platform::FileDialogRequest request;
    request.owner = owner;
    request.title = platform::toLocalText(BookPage::tr("Save As"));
    request.fileName = download->suggestedFileName().toLocal8Bit().toStdString();
    const std::optional<std::string> path = platform::ui().saveFile(request);
    if (!path) {
        download->cancel();
        return;
    }
    const QFileInfo target(QString::fromLocal8Bit(*path));
    download->setDownloadDirectory(target.absolutePath());
    download->setDownloadFileName(target.fileName());
    QObject::connect(
        download, &QWebEngineDownloadRequest::isFinishedChanged, download,
        [download, owner, target] {
            if (download->state() == QWebEngineDownloadRequest::DownloadCompleted) return;
            const QString text =
                BookPage::tr("Cannot save %1.").arg(QDir::toNativeSeparators(target.filePath()));
            platform::showMessage(owner.data(), platform::toLocalText(text), "Lectorin",
                                  platform::MessageButtons::Ok, platform::MessageIcon::Warning);
        });
    download->accept();
}

}  // namespace

void prepareBookEngine() {
    QWebEngineUrlScheme scheme(kSchemeName);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Secure only: never LocalScheme or LocalAccessAllowed, which would open
    // the reader's files to the page's scripts.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);

    // What the request guard never sees: WebRTC's own sockets, and the
    // look-ups and connections the engine makes ahead of a request. A proxy
    // that cannot be reached (port 0 refuses at once, nothing is sent) takes
    // WebRTC's TCP and the preconnects; no UDP goes anywhere but through it;
    // no name is ever resolved.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    flags +=
        " --force-webrtc-ip-handling-policy=disable_non_proxied_udp"
        " --proxy-server=http://127.0.0.1:0"
        " --dns-prefetch-disable"
        " \"--host-resolver-rules=MAP * ~NOTFOUND\"";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

QUrl bookUrl(const QString& bookPath) {
    QUrl url;
    url.setScheme(QString::fromLatin1(kSchemeName));
    url.setPath(bookPath);
    return url;
}

bool isPagePath(const QString& bookPath) {
    const QString suffix = QFileInfo(bookPath).suffix().toLower();
    return suffix.isEmpty() || suffix.startsWith(QLatin1String("htm")) ||
           suffix == QLatin1String("xhtml");
}

bool isBookUrl(const QUrl& url) { return url.scheme() == QLatin1String(kSchemeName); }

QString bookPathOf(const QUrl& url) { return isBookUrl(url) ? url.path() : QString(); }

bool isExternalUrl(const QUrl& url) {
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("mailto");
}

QUrl withoutMailActions(const QUrl& url) {
    if (url.scheme() != QLatin1String("mailto") || !url.hasQuery()) return url;
    // A mail program acts on more than it shows: attachments, hidden copies,
    // a sender, headers of its own. Only what the reader reads in the new
    // message stays.
    static const QStringList kept{QStringLiteral("to"), QStringLiteral("cc"),
                                  QStringLiteral("subject"), QStringLiteral("body")};
    QUrlQuery query;
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyEncoded))
        if (kept.contains(key, Qt::CaseInsensitive)) query.addQueryItem(key, value);
    QUrl safe = url;
    safe.setQuery(query.isEmpty() ? QString() : query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return safe;
}

bool openExternally(const QUrl& url, QWidget* owner) {
    platform::ShellStartRequest request;
    request.owner = owner ? owner->window() : nullptr;
    request.kind = platform::ShellStartKind::Document;
    request.path = withoutMailActions(url).toString(QUrl::FullyEncoded).toStdString();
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
    } else if (isPagePath(path)) {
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
    settings->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    profile->scripts()->insert(withoutPeerConnections());
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile, &offerToSave);
    return profile;
}

BookPage::BookPage(QWebEngineProfile* profile, QWidget* window)
    : QWebEnginePage(profile, window), window_(window) {
    scripts().insert(userLinkRecorder());
}

void BookPage::openIfUserClicked(const QUrl& url) {
    // The noted link is used up as it goes out, so one click lets one link
    // out; a script sending the page anywhere else finds no note to use.
    const QString wanted = QString::fromUtf8(
        QJsonDocument(QJsonArray{url.toString(QUrl::FullyEncoded)}).toJson(QJsonDocument::Compact));
    runJavaScript(QStringLiteral("(([wanted]) => {"
                                 "  const matches = userLink === new URL(wanted).href;"
                                 "  if (matches) userLink = null;"
                                 "  return matches;"
                                 "})(%1)")
                      .arg(wanted),
                  kReaderWorld, [this, url](const QVariant& clicked) {
                      if (clicked.toBool())
                          openExternally(url, window_);
                      else
                          Q_EMIT navigationRefused(url);
                  });
}

bool BookPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (isBookUrl(url) || url.scheme() == QLatin1String("data") ||
        url.scheme() == QLatin1String("about"))
        return true;
    // Only the link the reader clicked goes to the desktop, so a script cannot
    // flood it with browser windows.
    if (isExternalUrl(url) && type == NavigationTypeLinkClicked && isMainFrame)
        openIfUserClicked(url);
    else
        Q_EMIT navigationRefused(url);
    return false;
}

void BookPage::openFromNewWindow(const QUrl& url) {
    if (isBookUrl(url))
        load(url);
    else if (isExternalUrl(url))
        openIfUserClicked(url);
    else
        Q_EMIT navigationRefused(url);
}

QWebEnginePage* BookPage::createWindow(WebWindowType) { return new PopupCatcher(profile(), this); }

}  // namespace reader
