/*
 * Turns a book path into the reply a web view shows, and sends files the view does not show to a
 * save dialog. A request is first measured by the size the book source reports, then read, then
 * labelled with its MIME type; HTML passes through servePage() on the way out. When something goes
 * wrong, a page path gets a small explanatory page, while any other file gets no reply. Downloads
 * take a separate path, from the profile's signal to a dialog and then to the web engine, which
 * writes the file.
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
#include <QWebEngineView>
#include <QWidget>

namespace reader {
namespace {

// The context of the texts of the reader's web side in the translations.
struct BookWeb {
    Q_DECLARE_TR_FUNCTIONS(reader::BookWeb)
};

// A page telling the reader why the page asked for cannot be shown; `says`
// holds %1 for the page's path.
QByteArray problemPageHtml(const QString& heading, const QString& says, const QString& bookPath) {
    // Heading and path are escaped here, but `says` goes in as HTML, so it must not carry raw text
    // from the book. The outer arg() fills both places in one pass, so a "%1" inside a file name
    // is not taken for a placeholder.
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
    const QLocale locale;
    // The first argument puts "%1" back in place of itself: the sizes fill %2 and %3 now, and %1
    // is left for problemPageHtml() to fill with the path.
    return problemPageHtml(BookWeb::tr("Page too large"),
                           BookWeb::tr("The page %1 is %2: the reader shows pages of at most %3.")
                               .arg(QStringLiteral("%1"), locale.formattedDataSize(qint64(size)),
                                    locale.formattedDataSize(qint64{html::kMaxPageBytes})),
                           bookPath);
}

const QByteArray kHtml = QByteArrayLiteral("text/html");

void offerToSave(QWebEngineDownloadRequest* download) {
    const QWebEngineView* view = QWebEngineView::forPage(download->page());
    // The window may be closed while the download runs; the QPointer then turns null, and the
    // message below is shown without an owner. A page without a view also gives null.
    const QPointer<QWidget> owner = view ? view->window() : nullptr;
    platform::FileDialogRequest request;
    request.owner = owner;
    request.title = platform::toLocalText(BookWeb::tr("Save As"));
    request.fileName = download->suggestedFileName().toLocal8Bit().toStdString();
    const std::optional<std::string> path = platform::ui().saveFile(request);
    if (!path) {
        download->cancel();
        return;
    }
    const QFileInfo target(QString::fromLocal8Bit(*path));
    // The web engine takes a new directory and name only before accept(), so both are set while
    // the request is still waiting.
    download->setDownloadDirectory(target.absolutePath());
    download->setDownloadFileName(target.fileName());
    // Connected before accept() so that even a download that ends at once is noticed. With
    // `download` as the context object, the connection ends with it and the captured pointer is
    // not used afterwards.
    QObject::connect(
        download, &QWebEngineDownloadRequest::isFinishedChanged, download,
        [download, owner, target] {
            // The signal also comes for cancelled and interrupted downloads; anything but a
            // completed one is reported as not saved.
            if (download->state() == QWebEngineDownloadRequest::DownloadCompleted) return;
            const QString text =
                BookWeb::tr("Cannot save %1.").arg(QDir::toNativeSeparators(target.filePath()));
            platform::showMessage(owner.data(), platform::toLocalText(text), "Lectorin",
                                  platform::MessageButtons::Ok, platform::MessageIcon::Warning);
        });
    download->accept();
}

}  // namespace

// The suffix alone decides: "intro.HTM" and "notes" are pages, "logo.png" is not. Any suffix that
// begins with "htm" counts, so "html" needs no test of its own.
bool isPagePath(const QString& bookPath) {
    const QString suffix = QFileInfo(bookPath).suffix().toLower();
    return suffix.isEmpty() || suffix.startsWith(QLatin1String("htm")) ||
           suffix == QLatin1String("xhtml");
}

std::optional<platform::WebReply> BookContent::answer(const QString& bookPath) const {
    const bool page = isPagePath(bookPath);
    // The size comes from the book's directory: a file too large is never
    // expanded.
    if (const std::optional<std::uint64_t> size = book_.fileSize(bookPath)) {
        // Pages are held to the HTML parser's limit and other files to kLargestFile. A source that
        // reports no size skips both tests and goes straight to reading.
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
    // The MIME type decides here, not `page`: whatever is not typed as text/html goes out with its
    // bytes unchanged.
    if (type != kHtml) return platform::WebReply{type, std::move(*bytes)};
    ServedPage served = servePage(*bytes);
    return platform::WebReply{std::move(served.mimeType), std::move(served.bytes)};
}

// Call this once per profile: a second connection would run offerToSave() twice for each download.
void offerDownloadsForSaving(QWebEngineProfile* profile) {
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile, &offerToSave);
}

}  // namespace reader
