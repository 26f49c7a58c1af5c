#pragma once
// The reader's web side: the `book` URL scheme that serves pages out of the
// book, and the guards that keep pages inside it. Pages are loaded as
// "book:/path" (path syntax). The scheme is secure but has neither local
// access nor local-scheme rights, so a page's script cannot reach the
// reader's files.

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlSchemeHandler>

#include <memory>

class QWebEngineProfile;
class QWidget;

namespace reader {

class BookSource;

// Registers the `book` scheme and keeps the web engine off the network (no
// WebRTC sockets, no look-ups or connections made ahead of a request). Must
// run before the QApplication is created.
void prepareBookEngine();

QUrl bookUrl(const QString& bookPath);
// The book path of a `book` URL, without query or fragment; empty otherwise.
QString bookPathOf(const QUrl& url);
bool isBookUrl(const QUrl& url);
// Whether a book path names an HTML page (by its suffix, or lack of one).
bool isPagePath(const QString& bookPath);
// Links the desktop opens for the reader: the web and mail.
bool isExternalUrl(const QUrl& url);

class BookSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    BookSchemeHandler(const BookSource& book, QObject* parent);
    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    const BookSource& book_;
};

// Lets only requests for the book itself (and data the page made) through.
class BookRequestGuard : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

// An off-the-record profile that serves `book` from one book.
QWebEngineProfile* createBookProfile(const BookSource& book, QObject* parent);

// A page that stays inside the book: web and mail links the reader clicks go
// to the desktop, everything else that would leave the book is refused.
class BookPage : public QWebEnginePage {
    Q_OBJECT
public:
    BookPage(QWebEngineProfile* profile, QWidget* window);

    // Where a link meant for a new window goes: book pages open here (the
    // reader has one window), web and mail links on the desktop.
    void openFromNewWindow(const QUrl& url);

Q_SIGNALS:
    void navigationRefused(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    // Hands `url` to the desktop when it is the link the reader last clicked
    // (or pressed Enter on) and that click has not let a link out yet.
    void openIfUserClicked(const QUrl& url);

    QWidget* window_;
};

// A mail link with only the recipients, subject and body a mail program
// shows; other links unchanged.
QUrl withoutMailActions(const QUrl& url);
// Hands a web or mail link to the desktop through the UI hooks.
bool openExternally(const QUrl& url, QWidget* owner);

}  // namespace reader
