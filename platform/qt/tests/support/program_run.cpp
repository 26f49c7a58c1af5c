/*
 * Starts a program with the parent's environment minus its display and message-language settings,
 * waits for it to end, and returns its exit code with both output streams decoded as local 8-bit
 * text.
 */
#include "program_run.h"

#include <QProcess>

namespace programrun {

ProgramRun runWithoutDesktop(const QString& program, const QStringList& arguments,
                             const QString& language) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL, LC_MESSAGES and LANGUAGE would take precedence over LANG, so with them left in
    // `language` could have no effect.
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), language);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // The default result carries exit code -1 and empty texts.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return ProgramRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                      QString::fromLocal8Bit(process.readAllStandardOutput()),
                      QString::fromLocal8Bit(process.readAllStandardError())};
}

}  // namespace programrun
