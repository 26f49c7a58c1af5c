#include "wizard_run.h"

#include "platform/qt/qt_ui_backend.h"
#include "platform/qt/translations.h"
#include "platform/ui_console.h"
#include "wizard_frame.h"

#include <QApplication>

#include <memory>
#include <optional>

namespace wizard {

namespace {

// Without a display server Qt cannot open a window and would end the whole
// process; the wizard reports a dialog that cannot be created instead.
bool windowSystemAvailable() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

// A caller without a QApplication (a program that is not built on Qt) gets
// one for the duration of the run.
class ApplicationForRun {
public:
    ApplicationForRun() {
        if (QCoreApplication::instance() || !windowSystemAvailable()) return;
        static int argc = 1;
        static char name[] = "qbwizard";
        static char* argv[] = {name, nullptr};
        owned_ = std::make_unique<QApplication>(argc, argv);
        // Qt's standard dialogs speak the wizard's language.
        platform::installTranslations(platform::productLanguage());
    }

    // Widgets need a QApplication; a QCoreApplication or QGuiApplication of
    // the caller will not do.
    bool ready() const {
        return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    }

private:
    std::unique_ptr<QApplication> owned_;
};

// The pages ask their questions through the UI hooks. A caller that left the
// console's hooks in place still gets real dialogs while the wizard is up.
class DialogsForRun {
public:
    DialogsForRun() {
        if (dynamic_cast<platform::ConsoleUiBackend*>(&platform::ui())) scope_.emplace(qtDialogs_);
    }

private:
    platform::QtUiBackend qtDialogs_;
    std::optional<platform::ScopedUiBackend> scope_;
};

}  // namespace

std::int32_t runWizard(platform::WindowHandle parent) {
    const ApplicationForRun application;
    if (!application.ready()) return -1;
    const DialogsForRun dialogs;
    WizardFrame frame(static_cast<QWidget*>(parent));
    return frame.run();
}

}  // namespace wizard
