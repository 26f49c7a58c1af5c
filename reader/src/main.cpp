// Lectorin: the book reader, and the stub of every self-executing book.

#include "book_opener.h"
#include "book_web.h"
#include "reader_window.h"
#include "screenshot.h"
#include "window_icon.h"

#include "platform/host.h"
#include "platform/qt/colour_scheme.h"
#include "platform/qt/desktop_session.h"
#include "platform/qt/local_text.h"
#include "platform/qt/qt_ui_backend.h"
#include "platform/qt/translations.h"
#include "platform/ui.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdio>
#include <optional>

namespace {

// The context of the command line's texts in the translations.
struct CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// An empty file means none was named on the command line; an absent screenshot means an
// interactive run.
struct Arguments {
    QString file;
    std::optional<reader::ScreenshotRequest> screenshot;
};

// Takes two to five digits on both sides, so "1024x768" gives 1024 by 768, while "9x768" or "1024"
// gives the default QSize, whose sides are -1 and which parseArguments refuses through isValid().
// Five digits also keep toInt() within an int.
QSize parseSize(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{2,5})[xX](\\d{2,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
}

// The words match exactly, case included: "Window" gives nullopt, which parseArguments turns into
// a usage error.
std::optional<reader::ScreenshotSubject> parseSubject(const QString& text) {
    if (text == QLatin1String("window")) return reader::ScreenshotSubject::Window;
    if (text == QLatin1String("splash")) return reader::ScreenshotSubject::Splash;
    if (text == QLatin1String("about")) return reader::ScreenshotSubject::About;
    return std::nullopt;
}

// Exit status 2 tells a wrong command line from main's 1 for a book that did not open. Because the
// call does not return, parseArguments can go on after its checks as if they had passed.
[[noreturn]] void usageError(const QString& message) {
    std::fprintf(stderr, "Lectorin: %s\n", qPrintable(message));
    std::exit(2);
}

Arguments parseArguments() {
    QCommandLineParser parser;
    parser.setApplicationDescription(CommandLine::tr("Shows an eBook, or previews a project."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("file"),
        CommandLine::tr("A book (.ebk), self-executing book (.exe) or project file (.qbj)."));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        CommandLine::tr("Write a picture of the reader to FILE once the start page has loaded, "
                        "then exit."),
        QStringLiteral("FILE"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  CommandLine::tr("Window size for the screenshot."),
                                  QStringLiteral("WxH"));
    const QCommandLineOption subject(
        QStringLiteral("screenshot-of"),
        CommandLine::tr("What to picture: window (the default), splash or about."),
        QStringLiteral("WHAT"), QStringLiteral("window"));
    const QCommandLineOption search(
        QStringLiteral("search"),
        CommandLine::tr("With --screenshot: search the book for QUERY once it has been read, "
                        "and picture the results."),
        QStringLiteral("QUERY"));
    parser.addOptions({screenshot, size, subject, search});
    // Unlike process(), parse() reports errors but leaves help and version to the code; the two
    // calls below print their text and end the program themselves.
    if (!parser.parse(QCoreApplication::arguments())) usageError(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version"))) parser.showVersion();

    Arguments arguments;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) usageError(CommandLine::tr("one file at most"));
    if (!positional.isEmpty()) arguments.file = positional.front();
    // --size, --screenshot-of and --search are read in here, so without --screenshot they are
    // accepted and have no effect.
    if (parser.isSet(screenshot)) {
        reader::ScreenshotRequest request;
        request.file = parser.value(screenshot);
        if (parser.isSet(size)) {
            request.size = parseSize(parser.value(size));
            if (!request.size.isValid())
                usageError(CommandLine::tr("--size wants WIDTHxHEIGHT, e.g. 1024x768"));
        }
        // An option that was not given yields its declared default, "window", so it passes the
        // same check as a typed word.
        const auto what = parseSubject(parser.value(subject));
        if (!what) usageError(CommandLine::tr("--screenshot-of wants window, splash or about"));
        request.subject = *what;
        request.search = parser.value(search);
        arguments.screenshot = request;
    }
    return arguments;
}

void nameTheProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("Lectorin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QB_VERSION));
    platform::installTranslations(QStringLiteral("lectorin"));
}

}  // namespace

int main(int argc, char* argv[]) {
    // --help and --version need no display; without one the reader says so.
    if (const std::optional<int> ended =
            platform::startWithoutWindows(argc, argv, QStringLiteral("Lectorin"), [] {
                // The name, version and translations come first, since parseArguments uses them in
                // the help, the version line and its error texts.
                nameTheProgram();
                parseArguments();
            }))
        return *ended;
    platform::prepareOfflineWeb();
    // Qt requires this attribute to be set before the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    platform::followDesktopColourScheme();
    nameTheProgram();
    const Arguments arguments = parseArguments();

    // Declared before the window, the backend outlives it; it is in place before chooseBook, which
    // may ask for a file.
    platform::QtUiBackend dialogs;
    platform::ScopedUiBackend useDialogs(dialogs);
    const QString ownFile = platform::fromLocalText(platform::executablePath());
    QApplication::setWindowIcon(reader::iconOfExecutable(ownFile));

    const bool interactive = !arguments.screenshot;
    reader::OpenedBook opened = reader::chooseBook(ownFile, arguments.file, interactive);
    if (!opened.book) {
        if (opened.error.isEmpty()) return 0;  // the reader closed the file dialog
        std::fprintf(stderr, "Lectorin: %s\n", qPrintable(opened.error));
        if (!opened.details.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(opened.details));
        return 1;
    }
    // A screenshot run may have nobody to press OK, so its warning goes to stderr and the run goes
    // on.
    if (!opened.warning.isEmpty()) {
        if (interactive)
            platform::showMessage(nullptr, platform::toLocalText(opened.warning), "Lectorin",
                                  platform::MessageButtons::Ok, platform::MessageIcon::Warning);
        else
            std::fprintf(stderr, "Lectorin: %s\n", qPrintable(opened.warning));
    }

    // The window takes over the book here. Being the last local made, it is destroyed first,
    // before the application object it depends on.
    reader::ReaderWindow window(std::move(opened.book));
    if (arguments.screenshot)
        reader::takeScreenshot(window, *arguments.screenshot);
    else
        window.start();
    return QApplication::exec();
}
