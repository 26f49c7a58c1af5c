// Takes screenshots of the editor for a person to look at: the main window on
// every page, the options and project defaults dialogs, the about box, and
// the progress window while the Python documentation is compiled, then
// exported as an EPUB. Run by
// scripts/editor-screenshots.sh under a virtual X server; the user's settings
// are not touched.
//
// usage: editor_screenshots OUTPUT_FOLDER SAMPLE_BOOK_FOLDER [PYTHON_HTML_FOLDER]

#include "base/page_keys.h"
#include "options/store_dialogs.h"
#include "shell/form_compiling_progress.h"
#include "shell/main_window.h"
#include "shell/splash.h"
#include "toc/toc_page.h"

#include "html/document.h"
#include "platform/qt/local_text.h"
#include "platform/qt/qt_ui_backend.h"
#include "platform/qt/translations.h"
#include "project/project.h"
#include "project/standalone_project_ui.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>

#include <cstdio>

namespace {

constexpr int kSettleMs = 200;

void save(const QPixmap& picture, const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (picture.save(path)) {
        std::printf("%s\n", qPrintable(path));
    } else {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
}

// The window as Qt draws it, and the screen around it with the frame.
void shoot(QWidget* window, const QString& folder, const QString& name) {
    QTest::qWait(kSettleMs);
    save(window->grab(), folder, name);
    const QRect area = window->frameGeometry().adjusted(-8, -8, 8, 8);
    save(window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()), folder,
         name + QStringLiteral("-screen"));
}

// Real dialogs, except that questions are answered No at once (the success
// question after the compilation would otherwise wait for a person).
class ScreenshotUi final : public platform::UiBackend {
public:
    platform::MessageAnswer messageBox(const platform::MessageRequest& request) override {
        std::printf("message: %s: %s\n", request.caption.c_str(), request.text.c_str());
        // A warning is drawn, shot and closed.
        if (request.icon == platform::MessageIcon::Warning) {
            QTimer::singleShot(kSettleMs, [this] {
                if (QWidget* box = QApplication::activeModalWidget()) {
                    shoot(box, folder, QStringLiteral("message-warning"));
                    box->close();
                }
            });
            return qt_.messageBox(request);
        }
        // The progress window as it ends, with the links' line, when the
        // success question comes.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<editor::TFormCompilingProgress*>(window))
                if (progress->isVisible() &&
                    progress->windowTitle().contains(QStringLiteral("编译")))
                    save(progress->grab(), folder, QStringLiteral("compiled"));
        return request.buttons == platform::MessageButtons::Ok ? platform::MessageAnswer::Ok
                                                               : platform::MessageAnswer::No;
    }
    std::optional<std::string> openFile(const platform::FileDialogRequest& r) override {
        return qt_.openFile(r);
    }
    std::optional<std::string> saveFile(const platform::FileDialogRequest& r) override {
        return qt_.saveFile(r);
    }
    std::optional<std::string> browseFolder(const platform::FolderDialogRequest& r) override {
        return qt_.browseFolder(r);
    }
    bool shellStart(const platform::ShellStartRequest&) override { return true; }
    bool shellCopy(const platform::ShellCopyRequest& r) override { return qt_.shellCopy(r); }
    std::unique_ptr<platform::ProgressWindow> createProgressWindow(
        const platform::ProgressWindowRequest& r) override {
        return qt_.createProgressWindow(r);
    }
    platform::WindowHandle activeWindow() override { return qt_.activeWindow(); }

    QString folder;

private:
    platform::QtUiBackend qt_;
};

// A project over `book`, written to `file`, its books going to `output`.
std::string writeProject(const std::string& file, const std::string& book,
                         const std::string& startPage, const std::string& output,
                         const char* template_) {
    project::StandaloneProjectUI standalone;
    project::TProject project(standalone);
    if (template_) {
        project.setFileName(template_);
        project.Load();
    } else {
        project::ApplyProjectDefaults(project, {});
        project.settings.title = "Python documentation";
        project.settings.ebk_filename = "python";
    }
    project::ProjectSettings& settings = project.settings;
    settings.ebook_directory = book;
    settings.start_page = book + "/" + startPage;
    settings.ebook_icon = book + "/images/book.ico";
    settings.splash_image = book + "/images/splash.gif";
    settings.logo_image = book + "/images/logo.gif";
    settings.about_dialog_content_file = book + "/about.htm";
    settings.target_directory = output;
    project.setFileName(file);
    project.Save();
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The editor's language, and Qt's, as the program has them.
    platform::installTranslations(platform::productLanguage());
    platform::useProductLanguage(QStringLiteral("quillbind"));
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: editor_screenshots OUTPUT_FOLDER SAMPLE_BOOK_FOLDER "
                     "[PYTHON_HTML_FOLDER]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const std::string sampleBook = argv[2];
    QTemporaryDir work;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, work.path());
    ScreenshotUi dialogs;
    dialogs.folder = folder;
    const platform::ScopedUiBackend scopedDialogs(dialogs);
    const std::string workFolder = platform::toLocalText(work.path());

    {
        editor::TFormSplash splash;
        splash.show();
        shoot(&splash, folder, QStringLiteral("splash"));
    }

    editor::EditorStores stores;
    stores.defaults.author = platform::toLocalText(QStringLiteral("张三"));
    editor::TFormMain window(stores);
    const std::string sample = writeProject(workFolder + "/sample.qbj", sampleBook, "index.htm",
                                            workFolder, (sampleBook + "/../sample.qbj").c_str());
    window.start(sample);
    window.show();
    window.idle();
    using namespace editor::page_key;
    // Every page at the window's default size, then at 1280 by 900.
    const QSize defaultSize = window.size();
    for (const QSize size : {defaultSize, QSize(1280, 900)}) {
        window.resize(size);
        const QString suffix = size == defaultSize
                                   ? QString()
                                   : QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        for (const char* key : {kProjectDetails, kCompilerOptions, kFiles, kFonts, kIcon, kToc,
                                kSplash, kWindowSizeStyle, kBars, kAboutDialog, kLogo}) {
            window.ShowPage(key);
            shoot(&window, folder,
                  QStringLiteral("main-") + QString::fromLatin1(key).replace(' ', '-') + suffix);
        }
    }
    window.resize(defaultSize);
    // A new project: Compile is disabled, and the status bar says why.
    window.NewProject();
    window.idle();
    shoot(&window, folder, QStringLiteral("main-new-project"));
    window.OpenProjectFile(sample);
    // The table page with several pages selected and its further commands,
    // and the Edit menu after an edit, at the default size and at 1280 x 900.
    window.findChild<QLineEdit*>(QStringLiteral("EditProjectTitle"))
        ->setText(QStringLiteral("示例 eBook"));
    for (const QSize size : {QSize(900, 640), QSize(1280, 900)}) {
        window.resize(size);
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        window.ShowPage(kToc);
        auto* tree = window.findChild<QTreeView*>(QStringLiteral("ContentTree"));
        tree->expandAll();
        QItemSelection chosen;
        for (const QModelIndex& page : {tree->model()->index(1, 0), tree->model()->index(2, 0),
                                        tree->model()->index(0, 0, tree->model()->index(1, 0))})
            chosen.select(page, page);
        tree->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
        tree->selectionModel()->setCurrentIndex(tree->model()->index(1, 0),
                                                QItemSelectionModel::NoUpdate);
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        tree->setFocus();
        shoot(&window, folder, QStringLiteral("toc-selection") + suffix);
        auto* more = window.findChild<QToolButton*>(QStringLiteral("TOCMoreButton"));
        more->menu()->popup(more->mapToGlobal(QPoint(0, more->height())));
        shoot(&window, folder, QStringLiteral("toc-more-menu") + suffix);
        more->menu()->hide();
        auto* edit = window.findChild<QMenu*>(QStringLiteral("MenuEdit"));
        window.menuBar()->setActiveAction(edit->menuAction());
        shoot(&window, folder, QStringLiteral("edit-menu") + suffix);
        edit->hide();
        window.menuBar()->setActiveAction(nullptr);
    }
    window.resize(900, 640);
    {
        // A disabled command's tooltip: the first page cannot move up.
        auto* tree = window.findChild<QTreeView*>(QStringLiteral("ContentTree"));
        tree->setCurrentIndex(tree->model()->index(0, 0));
        QAction* moveUp = window.findChild<QAction*>(QStringLiteral("TOCMoveUp"));
        // The pointer rests on its button until Qt shows the tooltip.
        for (auto* button : window.findChildren<QToolButton*>())
            if (button->defaultAction() == moveUp)
                QCursor::setPos(button->mapToGlobal(QPoint(8, 8)));
        QTest::qWait(1500);
        shoot(&window, folder, QStringLiteral("toc-disabled-tooltip"));
        QToolTip::hideText();
    }
    {
        // The warnings of a generated table: pages over the size bound.
        const QString book = work.filePath(QStringLiteral("warned"));
        QDir().mkpath(book);
        const auto page = [&book](const QString& name) {
            QFile file(QDir(book).filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write("<title>Page</title><h1>Page</h1>");
            return QDir(book).filePath(name);
        };
        page(QStringLiteral("index.htm"));
        for (int i = 1; i <= 15; ++i)
            QFile::resize(page(QStringLiteral("chapter%1.htm").arg(i)), html::kMaxPageBytes + 1);
        window.OpenProjectFile(writeProject(workFolder + "/warned.qbj", platform::toLocalText(book),
                                            "index.htm", workFolder, nullptr));
        window.ShowPage(kToc);
        window.findChild<editor::TocPage*>()->generate(editor::TocPage::Generated::FromFolder, {});
    }

    {
        editor::TFormOptions options(stores.options, &window);
        options.show();
        shoot(&options, folder, QStringLiteral("options"));
    }
    {
        editor::TFormProjectDefaultSetting defaults(stores.defaults, &window);
        defaults.show();
        shoot(&defaults, folder, QStringLiteral("project-defaults"));
    }
    {
        editor::TFormSplash about(&window);
        about.show();
        shoot(&about, folder, QStringLiteral("about"));
    }

    if (argc > 3) {
        // The progress window is shot from inside the compilation, while its
        // Step processes events.
        const std::string python =
            writeProject(workFolder + "/python.qbj", argv[3], "index.html", workFolder, nullptr);
        window.OpenProjectFile(python);
        QTimer::singleShot(5000, [&window, &folder] {
            if (auto* progress = window.findChild<editor::TFormCompilingProgress*>()) {
                save(progress->grab(), folder, QStringLiteral("compiling"));
                save(window.grab(), folder, QStringLiteral("compiling-main"));
            }
        });
        window.ProjectCompile();
        // The same window while the EPUB of the same project is exported.
        QTimer::singleShot(500, [&window, &folder] {
            if (auto* progress = window.findChild<editor::TFormCompilingProgress*>()) {
                save(progress->grab(), folder, QStringLiteral("exporting-epub"));
            }
        });
        window.action("ToolsExportEpub")->trigger();
    }
    return 0;
}
