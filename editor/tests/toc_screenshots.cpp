// Screenshots of the table-of-contents page with the sample book's table and
// of the task list with and without tasks, for a person to look at.
//
// usage: editor_toc_screenshots SAMPLE_FOLDER OUTPUT_FOLDER, SAMPLE_FOLDER being
// examples/sample (the project file and its book folder), under a virtual X
// server: QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" ...

#include "base/page_keys.h"
#include "pages/page_set.h"
#include "tasks/form_task_list.h"
#include "toc/toc_page.h"

#include "project/project.h"
#include "project/standalone_project_ui.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <QUndoStack>

#include <cstdio>

namespace {

// Gives the page set fixed answers for everything but the source folder and the undo history; main
// fills in the folder before the page set is built.
class Host final : public editor::PageHost {
public:
    platform::WindowHandle dialogOwner() const override { return nullptr; }
    std::string sourceFolder() const override { return folder; }
    std::string startPage() const override { return {}; }
    bool splashOnScreen() const override { return false; }
    QUndoStack& history() override { return steps; }

    // history() hands out a reference to this member, so the host has to outlive its users; main
    // declares it before the page set, which is therefore destroyed first.
    QUndoStack steps;
    std::string folder;
};

void save(QWidget* window, const QString& folder, const QString& name) {
    // Runs the event loop for 200 ms so that pending show, layout and paint events are handled
    // before the grab.
    QTest::qWait(200);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (window->grab().save(path))
        std::printf("%s\n", qPrintable(path));
    else
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// The task list over `window`, saved once it is up.
void shootTaskList(editor::PageSet& pages, QWidget* window, const QString& folder,
                   const QString& name) {
    editor::TFormTaskList list(
        pages, [](const char*) {}, std::string(), window);
    // show() returns at once, where a modal exec() would block before the picture is taken. The
    // list is a local object and leaves its parent's child list when it is destroyed here.
    list.show();
    save(&list, folder, name);
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before the argument check because Qt removes the options it recognises from argc and
    // argv, so the count of 3 covers only the program name and the two folders.
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: editor_toc_screenshots SAMPLE_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const QString sample = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString out = QString::fromLocal8Bit(argv[2]);

    Host host;
    host.folder = QDir(sample).filePath(QStringLiteral("book")).toStdString();
    project::StandaloneProjectUI projectUI;
    project::TProject project(projectUI);
    // Load takes no path, so the file name has to be set first.
    project.setFileName(QDir(sample).filePath(QStringLiteral("sample.qbj")).toStdString());
    project.Load();

    QWidget window;
    window.resize(960, 620);
    editor::PageSet pages(host, &window);
    auto* page = static_cast<editor::TocPage*>(pages.page(editor::page_key::kToc));
    // Changing the parent hides a widget, hence the explicit show() below. No layout is set here,
    // so the page gets the window's 960 x 620 area by hand.
    page->setParent(&window);
    page->setGeometry(window.rect());
    page->fill(project);
    page->show();
    window.show();
    auto* tree = page->findChild<QTreeView*>(QStringLiteral("ContentTree"));
    tree->expandAll();
    // Must follow expandAll, which would open the third top-level row again.
    tree->collapse(page->model().index(2, 0));
    // The inner index is the second top-level row, so the current entry becomes that row's first
    // child.
    tree->setCurrentIndex(page->model().index(0, 0, page->model().index(1, 0)));
    tree->setFocus();
    save(&window, out, QStringLiteral("toc-page"));

    pages.setFeaturesCopy(project.settings.ebook_features);
    shootTaskList(pages, &window, out, QStringLiteral("task-list-with-tasks"));

    // Every basic field filled and no feature wanted: nothing left to do.
    const struct {
        const char* key;
        const char* name;
        QString text;
    } fields[] = {
        {editor::page_key::kProjectDetails, "EditProjectTitle", QStringLiteral("Sample")},
        {editor::page_key::kCompilerOptions, "EditTargetDir", QDir::tempPath()},
        {editor::page_key::kCompilerOptions, "EditEbkFileName", QStringLiteral("sample")},
        {editor::page_key::kFiles, "EditEbkSourceDir", QString::fromStdString(host.folder)},
        {editor::page_key::kFiles, "EditEbkStartPage",
         QDir(QString::fromStdString(host.folder)).filePath(QStringLiteral("index.htm"))},
    };
    for (const auto& field : fields) {
        editor::SettingsPage* owner = pages.page(field.key);
        auto* edit = owner->findChild<QLineEdit*>(QString::fromLatin1(field.name));
        // A field the page lacks is created under the same object name, with the page as parent
        // and owner, so a lookup by name finds it either way.
        if (!edit) {
            edit = new QLineEdit(owner);
            edit->setObjectName(QString::fromLatin1(field.name));
        }
        edit->setText(field.text);
    }
    pages.setFeaturesCopy(project::kFeatureBasic);
    shootTaskList(pages, &window, out, QStringLiteral("task-list-without-tasks"));
    return 0;
}
