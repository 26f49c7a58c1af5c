/*
 * Answers the web views' requests for a book's files, gives pages their dark look and passes
 * downloads to a save dialog. A request enters through BookContent::answer, which checks the size,
 * reads the bytes and runs HTML through servePage; a page that cannot be given is replaced by one
 * built in problemPageHtml. The dark look has two halves sharing one piece of script: setDarkPages
 * registers it with the profile for documents still to load, and darkPagesNow returns it for a
 * page already on screen, so switching at once takes both.
 */
#include "book_web.h"

#include "book_source.h"
#include "page_encoding.h"

#include "html/document.h"
#include "platform/qt/local_text.h"
#include "platform/ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <QWidget>

namespace reader {
namespace {

// The context of the texts of the reader's web side in the translations.
struct BookWeb {
    // Gives the free functions here a tr() without a QObject. Translations are looked up under
    // this exact context string, so changing it would leave the texts untranslated.
    Q_DECLARE_TR_FUNCTIONS(reader::BookWeb)
};

// A page telling the reader why the page asked for cannot be shown; `says`
// holds %1 for the page's path.
QByteArray problemPageHtml(const QString& heading, const QString& says, const QString& bookPath) {
    // The heading and the path are escaped because a path may hold characters such as < or &. The
    // path goes into `says` first; the two-argument arg() then fills both places in one pass, so a
    // "%1" or "%2" inside a path is not taken for a placeholder.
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
    return problemPageHtml(BookWeb::tr("Page not found"),
                           BookWeb::tr("The page %1 is not in this book."), bookPath);
}

QByteArray damagedPageHtml(const QString& bookPath) {
    return problemPageHtml(BookWeb::tr("Page damaged"),
                           BookWeb::tr("The page %1 is damaged in this copy of the book "
                                       "and cannot be shown."),
                           bookPath);
}

QByteArray tooLargePageHtml(const QString& bookPath, std::uint64_t size) {
    // The first argument puts "%1" back in place of itself: this arg() fills only the two sizes
    // and leaves the place for the path to problemPageHtml.
    const QLocale locale;
    return problemPageHtml(BookWeb::tr("Page too large"),
                           BookWeb::tr("The page %1 is %2: the reader shows pages of at most %3.")
                               .arg(QStringLiteral("%1"), locale.formattedDataSize(qint64(size)),
                                    locale.formattedDataSize(qint64{html::kMaxPageBytes})),
                           bookPath);
}

// Both the type sent with the reader's own problem pages and the value answer() compares against
// to decide whether a file goes through servePage.
const QByteArray kHtml = QByteArrayLiteral("text/html");

// Runs the save dialog for one download and then accepts or cancels it. The directory and file
// name must be set before accept(), which starts the transfer.
void offerToSave(QWebEngineDownloadRequest* download) {
    const QWebEngineView* view = QWebEngineView::forPage(download->page());
    // Null when the page is in no QWebEngineView. The QPointer also turns null if the window is
    // closed while the download runs, so the message shown later never gets a dangling owner.
    const QPointer<QWidget> owner = view ? view->window() : nullptr;
    platform::FileDialogRequest request;
    request.owner = owner;
    request.title = platform::toLocalText(BookWeb::tr("Save As"));
    request.fileName = download->suggestedFileName().toLocal8Bit().toStdString();
    const std::optional<std::string> path = platform::ui().saveFile(request);
    // No path means the dialog gave no file. This comes before the connection below, so cancelling
    // here brings up no "Cannot save" message.
    if (!path) {
        download->cancel();
        return;
    }
    const QFileInfo target(QString::fromLocal8Bit(*path));
    download->setDownloadDirectory(target.absolutePath());
    download->setDownloadFileName(target.fileName());
    // Connected before accept(), so that even a download that ends at once is noticed. The
    // download is also the context object, so the connection, and the pointer the lambda holds, go
    // no further than its life. Any end but completion is reported.
    QObject::connect(
        download, &QWebEngineDownloadRequest::isFinishedChanged, download,
        [download, owner, target] {
            if (download->state() == QWebEngineDownloadRequest::DownloadCompleted) return;
            const QString text =
                BookWeb::tr("Cannot save %1.").arg(QDir::toNativeSeparators(target.filePath()));
            platform::showMessage(owner.data(), platform::toLocalText(text), "Lectorin",
                                  platform::MessageButtons::Ok, platform::MessageIcon::Warning);
        });
    download->accept();
}

// Light text on a dark ground for every element; the pictures (images,
// backgrounds, video) are not touched. Above the page's own rules.
constexpr char kDarkPagesCss[] =
    "html{background-color:#1c1c1e!important;color:#dadada!important;color-scheme:dark}"
    "body,body *{background-color:transparent!important;color:#dadada!important;"
    "border-color:#4c4c50!important}"
    "body a,body a *{color:#8ab4f8!important}"
    "body a:visited,body a:visited *{color:#c6a6ff!important}"
    "body mark,body mark *{background-color:#6a5800!important;color:#fff!important}";
constexpr char kDarkPagesStyleId[] = "quillbind-dark-pages";
constexpr char kDarkPagesScriptName[] = "quillbind-dark-pages";

// `apply(doc, on)` adds or removes the style sheet in one document.
QString darkPagesFunction() {
    // The CSS is placed inside a single-quoted script string, so it must contain no single quote,
    // backslash or line break. The id makes `apply` repeatable: switching on twice adds one sheet,
    // and switching off finds the sheet whichever script added it.
    return QStringLiteral(R"(const apply = (doc, on) => {
    const old = doc.getElementById('%1');
    if (!on) { if (old) old.remove(); return; }
    if (old || !doc.documentElement) return;
    const style = doc.createElement('style');
    style.id = '%1';
    style.textContent = '%2';
    doc.documentElement.appendChild(style);
};)")
        .arg(QLatin1String(kDarkPagesStyleId), QLatin1String(kDarkPagesCss));
}

}  // namespace

void setDarkPages(QWebEngineProfile* profile, bool dark) {
    QWebEngineScriptCollection* scripts = profile->scripts();
    // The old script is removed in both cases: for off that is the whole job, and for on it keeps
    // repeated calls from piling up copies.
    for (const QWebEngineScript& old : scripts->find(QLatin1String(kDarkPagesScriptName)))
        scripts->remove(old);
    if (!dark) return;
    QWebEngineScript script;
    script.setName(QLatin1String(kDarkPagesScriptName));
    // As the document is made, so the page is never shown light first; the
    // style goes in as soon as the document has its root element.
    script.setSourceCode(darkPagesFunction() + QStringLiteral(R"(
if (document.documentElement) {
    apply(document, true);
} else {
    new MutationObserver((changes, observer) => {
        if (!document.documentElement) return;
        observer.disconnect();
        apply(document, true);
    }).observe(document, {childList: true});
})"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // This world shares the page's document but not its script variables, so `apply` cannot clash
    // with a name the page uses.
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    // Each frame has a document of its own, which the sheet in the outer page does not reach.
    script.setRunsOnSubFrames(true);
    scripts->insert(script);
}

// The outer function keeps `apply` and `walk` local, so the script can run repeatedly in one page
// without declaring a constant twice. The try block covers only `apply`: a frame whose document
// cannot be reached is skipped, and the walk still goes on to its child frames.
QString darkPagesNow(bool dark) {
    // The frames of a book's page are the book's too, so each can be reached.
    return QStringLiteral(
               "(() => {%1\nconst walk = (win) => { try { apply(win.document, %2); "
               "} catch (e) {} for (let i = 0; i < win.frames.length; ++i) walk(win.frames[i]); "
               "};\n"
               "walk(window); })()")
        .arg(darkPagesFunction(), dark ? QStringLiteral("true") : QStringLiteral("false"));
}

bool isPagePath(const QString& bookPath) {
    // Only the part after the last dot of the file name counts, in any case: "/sub/Intro.HTM"
    // gives "htm" and is a page, "/sub.v2/readme" gives an empty suffix and is one too,
    // "/a.tar.gz" gives "gz" and is not.
    const QString suffix = QFileInfo(bookPath).suffix().toLower();
    return suffix.isEmpty() || suffix.startsWith(QLatin1String("htm")) ||
           suffix == QLatin1String("xhtml");
}

// Failures depend on what was asked for. A page gets an explanation the reader can see; another
// file, such as a picture, gets nullopt, since an HTML page in its place would be of no use. When
// the source cannot tell a size, both size checks are skipped and the file is read.
std::optional<platform::WebReply> BookContent::answer(const QString& bookPath) const {
    const bool page = isPagePath(bookPath);
    // The size comes from the book's directory: a file too large is never
    // expanded.
    if (const std::optional<std::uint64_t> size = book_.fileSize(bookPath)) {
        if (page && !html::admitPageSize(*size))
            return platform::WebReply{kHtml, tooLargePageHtml(bookPath, *size)};
        if (!page && *size > std::uint64_t{kLargestFile}) return std::nullopt;
    }
    std::optional<QByteArray> bytes = book_.readFile(bookPath);
    if (!bytes) {
        if (!page) return std::nullopt;
        // The book lists the page but cannot give it: its record is damaged.
        return platform::WebReply{kHtml, book_.findFile(bookPath) ? damagedPageHtml(bookPath)
                                                                  : missingPageHtml(bookPath)};
    }
    const QByteArray type = platform::mimeTypeOf(bookPath);
    // Decided by the MIME type, not by isPagePath: anything that is not text/html goes out byte
    // for byte, while servePage may change both the bytes and the type.
    if (type != kHtml) return platform::WebReply{type, std::move(*bytes)};
    ServedPage served = servePage(*bytes);
    return platform::WebReply{std::move(served.mimeType), std::move(served.bytes)};
}

void offerDownloadsForSaving(QWebEngineProfile* profile) {
    // Call once per profile: a second connection would ask the reader twice for each download.
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile, &offerToSave);
}

}  // namespace reader
