/*
 * Turns one run of the reader into a PNG file and an exit status. takeScreenshot() sets a
 * deadline, starts the window and then works through signals and timers, so the event loop must
 * run. The picture is grabbed one settling delay after its subject is ready, and the run ends
 * through finish() or fail().
 */
#include "screenshot.h"

#include "reader_window.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

namespace reader {
namespace {

// Time for the compositor to paint what has loaded.
constexpr int kSettleMs = 400;
constexpr int kGiveUpMs = 60000;

// The context of the screenshot's messages in the translations.
struct Screenshot {
    // Gives the free functions here a tr(). The context must equal the one in QT_TRANSLATE_NOOP,
    // or the marked messages are not found.
    Q_DECLARE_TR_FUNCTIONS(reader::Screenshot)
};

void finish(const QPixmap& picture, const QString& file) {
    const bool written = !picture.isNull() && picture.save(file, "PNG");
    if (!written)
        std::fprintf(stderr, "Lectorin: %s\n",
                     qPrintable(Screenshot::tr("cannot write the screenshot %1").arg(file)));
    QCoreApplication::exit(written ? 0 : 1);
}

// `why` is marked with QT_TRANSLATE_NOOP in the screenshot's context.
void fail(const char* why) {
    std::fprintf(stderr, "Lectorin: %s\n", qPrintable(Screenshot::tr(why)));
    QCoreApplication::exit(1);
}

// The widget is the timer's context, so nothing is grabbed if it is destroyed during the delay.
void captureAfterSettling(QWidget* widget, const QString& file) {
    QTimer::singleShot(kSettleMs, widget, [widget, file] { finish(widget->grab(), file); });
}

}  // namespace

void takeScreenshot(ReaderWindow& window, const ScreenshotRequest& request) {
    QTimer::singleShot(kGiveUpMs, &window, [] {
        fail(QT_TRANSLATE_NOOP("reader::Screenshot", "the start page did not load in time"));
    });
    if (request.subject == ScreenshotSubject::Splash) {
        window.start(true);
        if (!window.splash())
            return fail(QT_TRANSLATE_NOOP("reader::Screenshot", "this book has no splash picture"));
        return captureAfterSettling(window.splash(), request.file);
    }
    QObject::connect(&window, &ReaderWindow::firstPageLoaded, &window, [&window, request] {
        if (request.subject == ScreenshotSubject::About)
            return captureAfterSettling(window.showAbout(), request.file);
        if (request.search.isEmpty()) return captureAfterSettling(&window, request.file);
        // The results of the whole book, once it has been read.
        auto* poll = new QTimer(&window);
        // Checks every 400 ms, so the picture comes 800 ms after the page loaded at the earliest.
        // Without the stop, each later tick would search and capture again.
        QObject::connect(poll, &QTimer::timeout, &window, [&window, request, poll] {
            if (!window.bookSearch().complete()) return;
            poll->stop();
            if (QLineEdit* field = window.searchField()) field->setText(request.search);
            window.searchBook(request.search);
            captureAfterSettling(&window, request.file);
        });
        poll->start(kSettleMs);
    });
    window.start(false);
    // Comes after start(), which shows the window at the book's own size.
    if (request.size.isValid()) window.resize(request.size);
}

}  // namespace reader
