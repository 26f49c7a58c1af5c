// How soon a search of a freshly opened book answers, and how long every
// later query takes once the whole book has been read.
//
// usage: reader_search_bench BOOK QUERY...
// The first query is asked every 10 ms from the moment the book opens until
// it finds a page. Prints the times (ms since the book opened) of the first
// page's load, the first results and the end of reading the book (with the
// processor time used by then, the figure to trust on a busy machine), then for
// every query the slowest of ten runs over the whole book and its hits.

#include "book_opener.h"
#include "book_web.h"
#include "reader_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// Processor time of this process so far (all its threads; the page's
// renderer runs in a process of its own).
double processCpuMs() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s BOOK QUERY...\n", argv[0]);
        return 2;
    }
    platform::prepareOfflineWeb();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QStringList queries;
    for (int i = 2; i < argc; ++i) queries.append(QString::fromLocal8Bit(argv[i]));

    QElapsedTimer sinceOpening;
    sinceOpening.start();
    reader::OpenedBook opened = reader::openBookFile(QString::fromLocal8Bit(argv[1]));
    if (!opened.book) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.error));
        return 1;
    }
    reader::ReaderWindow window(std::move(opened.book));
    const reader::BookSearch& search = window.bookSearch();
    qint64 firstPageMs = -1;
    qint64 firstResultsMs = -1;
    double firstResultsCpuMs = -1;
    QObject::connect(&window, &reader::ReaderWindow::firstPageLoaded, &app,
                     [&] { firstPageMs = sinceOpening.elapsed(); });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (!search.search(queries.front()).hits.empty()) {
            firstResultsMs = sinceOpening.elapsed();
            firstResultsCpuMs = processCpuMs();
            poll.stop();
        }
    });
    poll.start(10);
    QObject::connect(&search, &reader::BookSearch::indexComplete, &app, [&] {
        const qint64 readMs = sinceOpening.elapsed();
        std::printf(
            "first page %lld ms, first results %lld ms (%.0f ms of processor time), "
            "book read %lld ms (%.0f ms of processor time, %zu pages)\n",
            firstPageMs, firstResultsMs, firstResultsCpuMs, readMs, processCpuMs(),
            search.search(QString()).pagesInBook);
        for (const QString& query : queries) {
            double slowest = 0;
            std::size_t hits = 0;
            for (int run = 0; run < 10; ++run) {
                QElapsedTimer timer;
                timer.start();
                hits = search.search(query).hits.size();
                slowest = std::max(slowest, static_cast<double>(timer.nsecsElapsed()) / 1e6);
            }
            std::printf("%-28s %7.2f ms %5zu pages\n", qPrintable(query), slowest, hits);
        }
        QCoreApplication::exit(0);
    });
    window.start(false);
    QTimer::singleShot(120000, &app, [] { QCoreApplication::exit(1); });
    return QApplication::exec();
}
