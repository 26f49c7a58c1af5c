// Takes screenshots of every wizard page, the progress window, a wizard
// message box and a file dialog with the wizard's filter, for a person to look
// at. Each window is saved twice: as Qt draws it (QWidget::grab) and as the
// window system shows it (a grab of the screen). Run by
// scripts/wizard-screenshots.sh under a virtual X server.
//
// usage: qbwizard_screenshots OUTPUT_FOLDER

#include "platform/qt/local_text.h"
#include "platform/qt/qt_ui_backend.h"
#include "platform/qt/translations.h"
#include "wizard_frame.h"
#include "wizard_page.h"
#include "wizard_state.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// Puts sample data into the wizard's windows and saves each as PNG files through one Camera, which
// waits kSettleMs with the event loop running before a grab so that pending paints get done. The
// wizard pages read as a finished book because fillSampleValues has filled the shared wizardState
// first; shootProposalsAndRefusal then resets that state, so it has to come after shootWizard.
// Modal dialogs block their caller, so shootModal photographs and closes them from a timer.
constexpr int kSettleMs = 150;

// Holds just the output folder, which main creates beforehand. A picture that can't be written is
// reported on stderr and the run goes on to the next.
class Camera {
public:
    explicit Camera(const QString& folder) : folder_(folder) {}

    // Saves NAME.png (the widget) and NAME-screen.png (the screen around it).
    void shoot(QWidget* window, const QString& name) const {
        QTest::qWait(kSettleMs);
        save(window->grab(), name);
        // frameGeometry includes the title bar and borders, which grab() leaves out. The margin
        // adds 8 pixels on each side: a 400x300 frame at (100, 100) is taken as 416x316 from (92,
        // 92).
        const QRect area = window->frameGeometry().adjusted(-8, -8, 8, 8);
        save(window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()),
             name + QStringLiteral("-screen"));
    }

    void shootScreen(const QString& name) const {
        QTest::qWait(kSettleMs);
        save(QGuiApplication::primaryScreen()->grabWindow(0), name);
    }

private:
    void save(const QPixmap& picture, const QString& name) const {
        // The .png suffix also selects the format, as save() gets no other hint. Written paths go
        // to stdout, so a caller can collect them apart from the errors.
        const QString path = QDir(folder_).filePath(name + QStringLiteral(".png"));
        if (!picture.save(path))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        else
            std::printf("%s\n", qPrintable(path));
    }

    QString folder_;
};

// Writes to the one shared state, so the values stay until something resets it. Texts with Chinese
// characters pass through toLocalText; the ASCII ones are assigned directly.
void fillSampleValues() {
    wizard::WizardState& state = wizard::wizardState();
    state.sourceFolder = platform::toLocalText(QStringLiteral("/home/author/books/我的第一本书/"));
    state.title = platform::toLocalText(QStringLiteral("我的第一本书"));
    state.iconFile = "/home/author/icons/book.ico";
    state.showSplash = 1;
    state.splashImage =
        platform::toLocalText(QStringLiteral("/home/author/books/我的第一本书/img/splash.gif"));
    state.startPage =
        platform::toLocalText(QStringLiteral("/home/author/books/我的第一本书/index.htm"));
    state.outputFolder = "/home/author/output";
}

void shootWizard(const Camera& camera) {
    // Indexed by page number, so it needs one entry per page in the frame's order; page 2 gives
    // "wizard-2-step2-title". A page added to the wizard needs its name added here at the same
    // position.
    const char* names[] = {"welcome",          "step1-source", "step2-title",
                           "step3-start-page", "step4-output", "finish"};
    wizard::WizardFrame frame(nullptr);
    frame.show();
    for (int page = 0; page < frame.pageCount(); ++page) {
        frame.goToPage(page);
        camera.shoot(&frame,
                     QStringLiteral("wizard-%1-%2").arg(page).arg(QLatin1String(names[page])));
    }
}

void shootProgressWindow(const Camera& camera, platform::QtUiBackend& backend) {
    platform::ProgressWindowRequest request;
    request.caption = "EBook Creation Process";
    request.heading = "Click Cancel to stop EBook Creation.";
    request.label = "Processing:";
    request.cancelText = "Cancel";
    const auto window = backend.createProgressWindow(request);
    // The 17 steps that follow stay well short of this range, so the window is caught in the
    // middle of a run.
    window->setRange(50);
    for (int i = 1; i <= 17; ++i)
        window->step("/home/author/books/sample/chapter" + std::to_string(i) + ".htm");
    // The cast relies on the backend being the Qt one, whose handle is taken to be a QWidget.
    camera.shoot(static_cast<QWidget*>(window->handle()), QStringLiteral("progress-window"));
    window->step(
        "/home/author/books/sample/a/very/deep/folder/of/pictures/with/a/long/name/"
        "that/does/not/fit/cover-picture-large.jpg");
    camera.shoot(static_cast<QWidget*>(window->handle()),
                 QStringLiteral("progress-window-long-path"));
}

// Runs `open` (which shows a modal dialog) and shoots the dialog.
void shootModal(const Camera& camera, const QString& name, const std::function<void()>& open,
                const std::function<void(QWidget*)>& prepare = {}) {
    // Armed before open() because open() blocks in the dialog's own event loop, where the timer
    // then fires. The lambda holds references to the arguments, so open() must not return before
    // it has run, and the dialog must be up within 300 ms, as the timer fires once.
    QTimer::singleShot(300, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        // Comes before the shot, whose settling wait lets the change be drawn.
        if (prepare) prepare(modal);
        camera.shoot(modal, name);
        // Ends the dialog's event loop, which lets open() return.
        modal->close();
    });
    open();
}

// Step 1 left for a folder of pages: steps 2 and 3 show what it proposes;
// then a relative start page, refused on Next.
void shootProposalsAndRefusal(const Camera& camera) {
    QTemporaryDir pages;
    QFile index(QDir(pages.path()).filePath(QStringLiteral("index.html")));
    if (index.open(QIODevice::WriteOnly))
        index.write("<html><head><title>Python 3.11.2 文档</title></head></html>");
    // Flushes the page to disk before the wizard looks in the folder.
    index.close();
    // Clears the sample title and start page, so that the pictures show values proposed from this
    // folder.
    wizard::resetWizardState();
    wizard::wizardState().sourceFolder = platform::toLocalText(pages.path());
    wizard::WizardFrame frame(nullptr);
    frame.show();
    // Starts on the source page and leaves it with next(), the same way a user would, to bring up
    // the proposals.
    frame.goToPage(1);
    frame.next();
    camera.shoot(&frame, QStringLiteral("wizard-2-proposed-title"));
    frame.next();
    camera.shoot(&frame, QStringLiteral("wizard-3-proposed-start-page"));
    if (auto* startPage = frame.findChild<QLineEdit*>(QStringLiteral("startPage")))
        startPage->setText(QStringLiteral("book/index.htm"));
    shootModal(camera, QStringLiteral("message-relative-start-page"), [&] { frame.next(); });
    // The refusal keeps the frame on this page, so the same field can be emptied for the second
    // message.
    if (auto* startPage = frame.findChild<QLineEdit*>(QStringLiteral("startPage")))
        startPage->clear();
    shootModal(camera, QStringLiteral("message-empty-start-page"), [&] { frame.next(); });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Qt's dialogs in the wizard's language, as the editor has them.
    platform::installTranslations(platform::productLanguage());
    // Checked after QApplication is built, since Qt removes the options it knows, such as
    // -platform, from argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: qbwizard_screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const Camera camera(folder);
    platform::QtUiBackend backend;
    // Declared after the backend, so it is destroyed first and the backend outlives its
    // registration.
    platform::ScopedUiBackend scope(backend);

    fillSampleValues();
    shootWizard(camera);
    shootProposalsAndRefusal(camera);
    shootProgressWindow(camera, backend);
    // Shows the message directly instead of driving the page to it. The text is looked up under
    // the page's own translation context, and the path is filled in after the lookup because the
    // key contains the bare %1.
    shootModal(camera, QStringLiteral("message-invalid-folder"), [] {
        platform::showMessage(
            nullptr,
            platform::toLocalText(
                QCoreApplication::translate("wizard::SourceFolderPage", "%1 是一个无效目录名。")
                    .arg(QStringLiteral("/home/author/不存在"))),
            platform::toLocalText(QCoreApplication::translate("wizard::SourceFolderPage", "错误")),
            platform::MessageButtons::Ok, platform::MessageIcon::Information);
    });
    shootModal(
        camera, QStringLiteral("file-dialog-splash-filter"),
        [&] {
            platform::FileDialogRequest request;
            // The title page's filter, in the wizard's language.
            request.filter = platform::toLocalText(QCoreApplication::translate(
                "wizard::TitlePage",
                "GIF 文件  (*.gif)|*.gif|JPEG 文件  (*.jpg)|*.jpg|位图文件     (*.bmp)|*.bmp|"
                "WMF 文件  (*.wmf)|*.wmf|所有文件  (*.*)|*.*"));
            request.initialFolder = "/";
            backend.openFile(request);
        },
        [](QWidget* dialog) {
            // Qt's own file dialog gives its filter list this object name; if it isn't found, the
            // dialog is shot as it opened. Index 2 is the third label and pattern pair, the *.bmp
            // one.
            if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                types->setCurrentIndex(2);
        });
    return 0;
}
