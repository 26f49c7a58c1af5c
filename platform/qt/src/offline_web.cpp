#include "platform/qt/offline_web.h"

#include "platform/ui.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QUrlQuery>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <QWidget>

namespace platform {
namespace {

const QByteArray kSchemeName = QByteArrayLiteral("book");

// Whether the engine was told to stay off the network before it started.
bool engineIsOffline = false;

// The world our own scripts run in, apart from the page's.
constexpr quint32 kOwnWorld = QWebEngineScript::ApplicationWorld;

class ContentSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    ContentSchemeHandler(const WebContent& content, QObject* parent)
        : QWebEngineUrlSchemeHandler(parent), content_(content) {}

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        std::optional<WebReply> reply = content_.answer(bookPathOf(job->requestUrl()));
        if (!reply) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto* buffer = new QBuffer(job);
        buffer->setData(std::move(reply->bytes));
        job->reply(reply->mimeType, buffer);
    }

private:
    const WebContent& content_;
};

// Lets only requests for the content (and data the page made) through.
class ContentRequestGuard : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QString scheme = info.requestUrl().scheme();
        const bool staysInside = scheme == QLatin1String(kSchemeName) ||
                                 scheme == QLatin1String("data") || scheme == QLatin1String("blob");
        info.block(!staysInside);
    }
};

// Notes the link the user last clicked or pressed Enter on. Only events from
// the window system are trusted: a page script can neither make one nor see
// or change what is noted, as it lives in our own world.
QWebEngineScript userLinkRecorder() {
    QWebEngineScript script;
    script.setName(QStringLiteral("user-link"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(kOwnWorld);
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

// Takes WebRTC's peer connections out of the page and of every frame that
// loads a page of the content, before their own scripts run. An empty frame a
// script makes itself keeps them, but the engine's flags leave it no socket
// to reach anybody with (prepareOfflineWeb).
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

// Catches what a page opens in a new window (target="_blank", window.open)
// and sends it where the page itself would.
class PopupCatcher : public QWebEnginePage {
public:
    PopupCatcher(QWebEngineProfile* profile, OfflinePage* opener)
        : QWebEnginePage(profile, opener), opener_(opener) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        opener_->openFromNewWindow(url);
        deleteLater();
        return false;
    }

private:
    OfflinePage* opener_;
};

}  // namespace

void prepareOfflineWeb() {
    if (engineIsOffline) return;
    if (QCoreApplication::instance())
        qFatal("prepareOfflineWeb() must run before the application is created");
    engineIsOffline = true;
    QWebEngineUrlScheme scheme(kSchemeName);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Secure only: never LocalScheme or LocalAccessAllowed, which would open
    // the computer's files to the page's scripts.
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
    // a sender, headers of its own. Only what the user reads in the new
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
    ShellStartRequest request;
    request.owner = owner ? owner->window() : nullptr;
    request.kind = ShellStartKind::Document;
    request.path = withoutMailActions(url).toString(QUrl::FullyEncoded).toStdString();
    return ui().shellStart(request);
}

// The common types of a book, answered without loading the system's MIME
// database on the way to the first page.
QByteArray mimeTypeOf(const QString& path) {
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
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (const auto it = common.constFind(suffix); it != common.constEnd()) return *it;
    static const QMimeDatabase database;
    return database.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1();
}

std::optional<QFileInfo> regularFileInsideFolder(const QString& realFolder,
                                                 const QString& filePath) {
    if (realFolder.isEmpty()) return std::nullopt;
    QFileInfo target(QFileInfo(filePath).canonicalFilePath());
    if (!target.filePath().startsWith(realFolder + QLatin1Char('/')) || !target.isFile())
        return std::nullopt;
    return target;
}

std::optional<QByteArray> readFileInsideFolder(const QString& realFolder, const QString& filePath,
                                               qint64 maxBytes) {
    const std::optional<QFileInfo> target = regularFileInsideFolder(realFolder, filePath);
    if (!target || target->size() > maxBytes) return std::nullopt;
    QFile file(target->filePath());
    if (!file.open(QIODevice::ReadOnly) || file.isSequential()) return std::nullopt;
    // A buffer of the file's size, not of the bound: read(n) allocates n bytes
    // first. A file that grew after it was looked at is read on, up to the bound.
    QByteArray bytes = file.read(target->size() + 1);
    if (bytes.size() > target->size()) bytes += file.read(maxBytes + 1 - bytes.size());
    if (bytes.size() > maxBytes) return std::nullopt;
    return bytes;
}

WebContent::~WebContent() = default;

FolderWebContent::FolderWebContent(const QString& folder)
    : realFolder_(QFileInfo(folder).canonicalFilePath()) {}

std::optional<WebReply> FolderWebContent::answer(const QString& path) const {
    QByteArray type = mimeTypeOf(path);
    const qint64 largest = type == "text/html" ? kLargestPage : kLargestFile;
    std::optional<QByteArray> bytes =
        readFileInsideFolder(realFolder_, realFolder_ + QLatin1Char('/') + path, largest);
    if (!bytes) return std::nullopt;
    return WebReply{std::move(type), std::move(*bytes)};
}

OfflinePage::OfflinePage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent) {
    scripts().insert(userLinkRecorder());
}

void OfflinePage::openIfUserClicked(const QUrl& url) {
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
                  kOwnWorld, [this, url](const QVariant& clicked) {
                      if (clicked.toBool())
                          openExternally(url, QWebEngineView::forPage(this));
                      else
                          Q_EMIT navigationRefused(url);
                  });
}

bool OfflinePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (isBookUrl(url) || url.scheme() == QLatin1String("data") ||
        url.scheme() == QLatin1String("about"))
        return true;
    // Only the link the user clicked goes to the desktop, so a script cannot
    // flood it with browser windows.
    if (isExternalUrl(url) && type == NavigationTypeLinkClicked && isMainFrame)
        openIfUserClicked(url);
    else
        Q_EMIT navigationRefused(url);
    return false;
}

void OfflinePage::openFromNewWindow(const QUrl& url) {
    if (isBookUrl(url))
        load(url);
    else if (isExternalUrl(url))
        openIfUserClicked(url);
    else
        Q_EMIT navigationRefused(url);
}

QWebEnginePage* OfflinePage::createWindow(WebWindowType) {
    return new PopupCatcher(profile(), this);
}

OfflineWeb::OfflineWeb(std::unique_ptr<const WebContent> content, QObject* parent)
    : QObject(parent),
      content_(std::move(content)),
      profile_(new QWebEngineProfile(this)) {  // off the record: nothing on disk
    // The engine's own network settings are taken once, at its start.
    if (!engineIsOffline)
        qFatal("a web view was made in a program that did not call prepareOfflineWeb()");
    profile_->installUrlSchemeHandler(kSchemeName, new ContentSchemeHandler(*content_, profile_));
    profile_->setUrlRequestInterceptor(new ContentRequestGuard(profile_));
    QWebEngineSettings* settings = profile_->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, true);
    settings->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    profile_->scripts()->insert(withoutPeerConnections());
}

OfflineWeb::~OfflineWeb() {
    for (const QPointer<QWebEngineView>& view : views_) delete view.data();
    delete profile_;
}

QWebEngineView* OfflineWeb::createView(QWidget* parent) {
    auto* view = new QWebEngineView(parent);
    view->setPage(new OfflinePage(profile_, view));
    std::erase_if(views_, [](const QPointer<QWebEngineView>& made) { return made.isNull(); });
    views_.emplace_back(view);
    return view;
}

OfflinePage* OfflineWeb::pageOf(QWebEngineView* view) {
    return qobject_cast<OfflinePage*>(view->page());
}

}  // namespace platform
