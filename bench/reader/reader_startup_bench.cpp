// How long the reader takes from its start to the end of the first page's
// load, and how much memory it holds once the book is open and shown.
//
// usage: reader_startup_bench BOOK
// Prints one line: "<ms since exec> <ms since main> <open KiB> <shown KiB>".

#include "book_opener.h"
#include "book_web.h"
#include "reader_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <unistd.h>
#include <cstdio>
#include <ctime>

namespace {

// Resident memory of this process (VmRSS), in KiB.
long residentKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

// Milliseconds since the kernel started this process.
double msSinceExec() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray text = stat.readAll();
    // Field 22 (start time in clock ticks since boot), counted after the
    // command name, which may hold spaces.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double startSeconds = fields.value(19).toDouble() / sysconf(_SC_CLK_TCK);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (now.tv_sec + now.tv_nsec / 1e9 - startSeconds) * 1000.0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s BOOK\n", argv[0]);
        return 2;
    }
    platform::prepareOfflineWeb();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    reader::OpenedBook opened = reader::openBookFile(QString::fromLocal8Bit(argv[1]));
    if (!opened.book) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.error));
        return 1;
    }
    const long openKib = residentKib();
    reader::ReaderWindow window(std::move(opened.book));
    QObject::connect(&window, &reader::ReaderWindow::firstPageLoaded, &app, [&](bool ok) {
        const double fromMain = static_cast<double>(sinceMain.nsecsElapsed()) / 1e6;
        std::printf("%.0f %.0f %ld %ld\n", msSinceExec(), fromMain, openKib, residentKib());
        QCoreApplication::exit(ok ? 0 : 1);
    });
    window.start(false);
    QTimer::singleShot(60000, &app, [] { QCoreApplication::exit(1); });
    return QApplication::exec();
}
