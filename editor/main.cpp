// quillbind: the editor program. Shows the splash window, loads the stores,
// creates the main window with its first project and runs until the window
// closes; the stores are saved after the window is gone.

#include "options/stores.h"
#include "shell/main_window.h"
#include "shell/splash.h"

#include "platform/qt/colour_scheme.h"
#include "platform/qt/desktop_session.h"
#include "platform/qt/local_text.h"
#include "platform/qt/offline_web.h"
#include "platform/qt/qt_ui_backend.h"
#include "platform/qt/translations.h"
#include "platform/ui.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPointer>

#include <functional>
#include <optional>

namespace {

// Qt does not let an exception travel through its event loop: the
// application catches what escapes an event handler, lets the main window
// offer to save, and ends the program.
class EditorApplication final : public QApplication {
public:
    using QApplication::QApplication;

    std::function<void()> onEscapedError;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            escaped();
        }
        return false;
    }

private:
    void escaped() {
        if (handling_) return;
        handling_ = true;
        if (onEscapedError) onEscapedError();
        exit(1);
    }

    bool handling_ = false;
};

// --help and --version, answered on the terminal.
void answerTexts() {
    QCoreApplication::setApplicationVersion(QStringLiteral(QB_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Quillbind: the eBook editor."));
    parser.addPositionalArgument(QStringLiteral("project"),
                                 QStringLiteral("A project file (.qbj) to open."),
                                 QStringLiteral("[project]"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> ended =
            platform::startWithoutWindows(argc, argv, QStringLiteral("quillbind"), answerTexts))
        return *ended;
    platform::prepareOfflineWeb();
    // The previews' web views share the window's graphics context.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    EditorApplication application(argc, argv);
    platform::followDesktopColourScheme();
    // The editor's texts, and Qt's standard dialogs and models, in the
    // product language: Chinese on a Chinese desktop, English on any other.
    platform::installTranslations(platform::productLanguage());
    platform::useProductLanguage(QStringLiteral("quillbind"));
    platform::QtUiBackend dialogs;
    const platform::ScopedUiBackend scopedDialogs(dialogs);

    QPointer<editor::TFormSplash> splash = new editor::TFormSplash;
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    editor::EditorStores stores;
    stores.loadAll();

    // A project file named on the command line opens instead of the start-up
    // action.
    std::optional<std::string> projectFile;
    if (QApplication::arguments().size() > 1)
        projectFile = platform::toLocalText(QApplication::arguments().at(1));

    int result = 0;
    {
        editor::TFormMain window(stores);
        window.setStartupSplash(splash);
        window.start(projectFile);
        delete splash.data();
        window.show();
        application.onEscapedError = [&window] { window.answerEscapedError(); };
        result = application.exec();
        application.onEscapedError = nullptr;
    }
    stores.saveAll();
    return result;
}
