#pragma once
// Runs one of our windowed programs as a user would from a terminal without a
// desktop session: no DISPLAY, no WAYLAND_DISPLAY, no Qt platform named.

#include <QString>
#include <QStringList>

namespace programrun {

struct ProgramRun {
    int exitCode = -1;  // -1 when it crashed or did not end within a minute
    QString output;
    QString errors;
};

// `language` is the LANG the program sees.
ProgramRun runWithoutDesktop(const QString& program, const QStringList& arguments,
                             const QString& language = QStringLiteral("C.UTF-8"));

}  // namespace programrun
