#pragma once
// The one way a program of ours shows HTML in a web view: offline. Every view
// (the reader's book, its about page, the help book, the editor's previews)
// comes from an OfflineWeb, which serves the `book` URL scheme from one
// WebContent (a book, or a project's source folder) and nothing else:
//  - pages are loaded as "book:/path" (path syntax); the scheme is secure but
//    has neither local access nor local-scheme rights, so a page's script
//    cannot reach the computer's files (no file:// either);
//  - every request that is not for the content (or data the page made) is
//    blocked; WebRTC peer connections are taken out of the pages, and the
//    engine is started with no proxy it can reach, no name look-ups and no
//    preconnects, so what the request guard never sees goes nowhere either;
//  - web and mail links go to the desktop only when the user clicked them,
//    once per click; everything else that would leave is refused.
// Nothing else in our code creates a QWebEngineView, QWebEnginePage or
// QWebEngineProfile (scripts/web-views-confined.cmake, a test, keeps it so).

#include "platform/qt/export.h"

#include <QByteArray>
#include <QFileInfo>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWebEnginePage>

#include <memory>
#include <optional>
#include <vector>

class QWebEngineProfile;
class QWebEngineView;
class QWidget;

namespace platform {

// The largest page a view is given from a folder (the bound of the HTML parse,
// html::kMaxPageBytes, as the reader gives pages of a book), and the largest
// other file. A page is laid out whole, at many times its size: one of 16 MiB
// takes the reader, with the engine's processes, to about 0.6 GB (8 MiB:
// 0.4 GB, 31 MiB: 0.9 GB).
inline constexpr qint64 kLargestPage = qint64{16} << 20;
inline constexpr qint64 kLargestFile = qint64{256} << 20;

// Registers the `book` scheme and keeps the web engine off the network. Must
// run before the QApplication is created, in every program that shows a web
// view: an OfflineWeb made without it ends the program.
QB_PLATFORM_QT_API void prepareOfflineWeb();

QB_PLATFORM_QT_API QUrl bookUrl(const QString& bookPath);
// The path of a `book` URL, without query or fragment; empty otherwise.
QB_PLATFORM_QT_API QString bookPathOf(const QUrl& url);
QB_PLATFORM_QT_API bool isBookUrl(const QUrl& url);
// Links the desktop opens for the user: the web and mail.
QB_PLATFORM_QT_API bool isExternalUrl(const QUrl& url);
// A mail link with only the recipients, subject and body a mail program
// shows; other links unchanged.
QB_PLATFORM_QT_API QUrl withoutMailActions(const QUrl& url);
// Hands a web or mail link to the desktop through the UI hooks.
QB_PLATFORM_QT_API bool openExternally(const QUrl& url, QWidget* owner);

// The MIME type of a file by its suffix.
QB_PLATFORM_QT_API QByteArray mimeTypeOf(const QString& path);

// The regular file `filePath` resolves to, through every link, when it lies
// inside `realFolder` (a folder with every link resolved); none otherwise. A
// pipe would never end and a device never stop, so only regular files count.
QB_PLATFORM_QT_API std::optional<QFileInfo> regularFileInsideFolder(const QString& realFolder,
                                                                    const QString& filePath);
// The bytes of such a file, when it is no larger than `maxBytes`.
QB_PLATFORM_QT_API std::optional<QByteArray> readFileInsideFolder(const QString& realFolder,
                                                                  const QString& filePath,
                                                                  qint64 maxBytes);

struct WebReply {
    QByteArray mimeType;
    QByteArray bytes;
};

// What a `book` URL shows. Asked on the thread of the web views.
class QB_PLATFORM_QT_API WebContent {
public:
    virtual ~WebContent();
    // The reply for the path of a `book` URL; none when there is nothing to
    // show (the view then shows its own error page).
    virtual std::optional<WebReply> answer(const QString& path) const = 0;
};

// A folder's files as they are on disk (the editor's previews): only regular
// files that resolve inside the folder, pages up to kLargestPage and other
// files up to kLargestFile.
class QB_PLATFORM_QT_API FolderWebContent final : public WebContent {
public:
    explicit FolderWebContent(const QString& folder);
    std::optional<WebReply> answer(const QString& path) const override;

private:
    QString realFolder_;  // empty when the folder does not exist
};

// A page that stays inside its content: web and mail links the user clicks
// go to the desktop, everything else that would leave is refused. Made only
// by OfflineWeb::createView.
class QB_PLATFORM_QT_API OfflinePage final : public QWebEnginePage {
    Q_OBJECT
public:
    // Where a link meant for a new window goes: pages of the content open
    // here, web and mail links on the desktop.
    void openFromNewWindow(const QUrl& url);

Q_SIGNALS:
    void navigationRefused(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    friend class OfflineWeb;
    OfflinePage(QWebEngineProfile* profile, QObject* parent);

    // Hands `url` to the desktop when it is the link the user last clicked
    // (or pressed Enter on) and that click has not let a link out yet.
    void openIfUserClicked(const QUrl& url);
};

// One off-the-record profile serving one content, and the views that show
// it. The views and their pages go before the profile: destroying the
// OfflineWeb destroys every view it made, wherever it sits.
class QB_PLATFORM_QT_API OfflineWeb final : public QObject {
    Q_OBJECT
public:
    OfflineWeb(std::unique_ptr<const WebContent> content, QObject* parent);
    ~OfflineWeb() override;

    // A view with its own OfflinePage, owned by `parent`.
    QWebEngineView* createView(QWidget* parent);
    static OfflinePage* pageOf(QWebEngineView* view);

    // For what a program adds to every page: its scripts, its downloads.
    QWebEngineProfile* profile() const { return profile_; }

private:
    std::unique_ptr<const WebContent> content_;
    QWebEngineProfile* profile_;
    std::vector<QPointer<QWebEngineView>> views_;
};

}  // namespace platform
