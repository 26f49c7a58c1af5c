#pragma once
// How a windowed program starts where it cannot show windows. Qt aborts a
// program whose QApplication finds no display; ours answer --help and
// --version on the terminal without one, and otherwise say plainly that they
// need a desktop session and end with exit code 1.

#include "platform/qt/export.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {

// Whether the program can show windows: the Qt platform it would use (from
// `-platform`, QT_QPA_PLATFORM, or else X11 or Wayland) has what it needs. A
// platform that draws nowhere (offscreen, minimal) always has. Always true
// where the desktop is the system's own (Windows, macOS).
QB_PLATFORM_QT_API bool hasDesktopSession(const QStringList& arguments);

// Whether the command line asks only for the program's texts: --help, -h,
// -?, --help-all, --version or -v.
QB_PLATFORM_QT_API bool asksOnlyForTexts(const QStringList& arguments);

// What a program without a desktop session says, in Chinese where the
// system's language is Chinese and in English elsewhere.
QB_PLATFORM_QT_API QString noDesktopSessionMessage(const QString& program);

// Runs before the program's QApplication. When the command line asks only for
// texts, or there is no desktop session, `answerTexts` runs inside a plain
// QCoreApplication (it prints the help or version and exits, as
// QCommandLineParser does); when it returns, the program is told it needs a
// desktop session on stderr and the exit code 1 is returned. Nothing is
// returned when the program can go on to open its windows.
QB_PLATFORM_QT_API std::optional<int> startWithoutWindows(int& argc, char** argv,
                                                          const QString& program,
                                                          const std::function<void()>& answerTexts);

}  // namespace platform
