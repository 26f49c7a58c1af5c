/*
 * Decides before any QApplication exists whether a program may go on to open windows. The command
 * line is copied into a list, which is tested for a usable display and for a request for help or
 * version text. Either a missing display or such a request runs the caller's callback under a
 * short-lived console application. What is returned then depends on the display alone: an exit
 * code without one, nothing with one.
 */
#include "platform/qt/desktop_session.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>

namespace platform {
namespace {

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// A variable set to an empty string counts as unset.
bool isSet(const char* variable) { return !qEnvironmentVariableIsEmpty(variable); }

}  // namespace

bool hasDesktopSession(const QStringList& arguments) {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    Q_UNUSED(arguments);
    return true;
#else
    QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM");
    // The last platform option wins over earlier ones and over the environment. One at the very
    // end has no value and is ignored.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i)
        if (arguments[i] == QLatin1String("-platform") ||
            arguments[i] == QLatin1String("--platform"))
            chosen = arguments[i + 1];
    const bool x11 = isSet("DISPLAY");
    const bool wayland = isSet("WAYLAND_DISPLAY");
    if (chosen.isEmpty()) return x11 || wayland;
    // A list of platforms is tried in order; a name may carry options.
    for (const QString& entry : chosen.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // With "wayland;xcb" and only DISPLAY set, the first entry fails and the second succeeds.
        // Names other than these two count as usable without a check.
        const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        if (name == QLatin1String("xcb")                ? x11
            : name.startsWith(QLatin1String("wayland")) ? wayland
                                                        : true)
            return true;
    }
    return false;
#endif
}

bool asksOnlyForTexts(const QStringList& arguments) {
    static const QStringList texts{QStringLiteral("--help"),    QStringLiteral("-h"),
                                   QStringLiteral("-?"),        QStringLiteral("--help-all"),
                                   QStringLiteral("--version"), QStringLiteral("-v")};
    // Starts at 1 to skip the program's name.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (texts.contains(arguments[i])) return true;
    return false;
}

QString noDesktopSessionMessage(const QString& program) {
    if (QLocale().language() == QLocale::Chinese)
        return QStringLiteral(
                   "%1 需要桌面会话才能显示窗口，但没有找到（DISPLAY 和 WAYLAND_DISPLAY "
                   "都未设置）。请在桌面中启动它；没有桌面时，可用 xvfb-run 启动。")
            .arg(program);
    return QStringLiteral(
               "%1 needs a desktop session to show its windows, and there is none "
               "(neither DISPLAY nor WAYLAND_DISPLAY is set). Start it on a desktop, "
               "or without one under xvfb-run.")
        .arg(program);
}

std::optional<int> startWithoutWindows(int& argc, char** argv, const QString& program,
                                       const std::function<void()>& answerTexts) {
    const QStringList arguments = argumentsOf(argc, argv);
    const bool desktop = hasDesktopSession(arguments);
    if (desktop && !asksOnlyForTexts(arguments)) return std::nullopt;
    {
        // The block destroys this object before returning, since Qt allows one application object
        // at a time and the caller may create its QApplication next.
        const QCoreApplication terminal(argc, argv);
        answerTexts();
    }
    if (desktop) return std::nullopt;
    std::fprintf(stderr, "%s\n", qPrintable(noDesktopSessionMessage(program)));
    return 1;
}

}  // namespace platform
