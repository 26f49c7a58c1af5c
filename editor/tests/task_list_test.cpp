// The task list: its rows as a function of the features and the fields, and
// the window that shows them, leads to a task and keeps the features copy.

#include "tasks/task_list.h"
#include "base/page_keys.h"
#include "pages/page_set.h"
#include "tab_order.h"
#include "tasks/form_task_list.h"

#include "project/project_settings.h"
#include "temp_folder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using editor::TaskFields;

// Every basic field filled with something that exists.
TaskFields completeFields(const TempFolder& folder) {
    // The about, picture and table fields keep their defaults, which is why these values give no
    // rows when only the basic feature is wanted. The cases start from this state and break one
    // thing at a time, so a row in the result comes from that change.
    TaskFields f;
    f.projectTitle = "Book";
    f.targetDir = folder.path();
    f.ebkFileName = "book";
    f.sourceDir = folder.path();
    // The start page must be a real file: a path with nothing behind it gives a row of its own,
    // and so does a path that leads to a folder.
    f.startPage = folder.write("index.htm", "");
    return f;
}

// "text@page>focus" per row.
std::vector<std::string> rows(std::uint8_t features, const TaskFields& fields) {
    // Flattening a task to one string lets a whole list be compared in one EXPECT_EQ, with
    // readable output on failure. A task for the project title becomes "设置方案标题@Project
    // Details>EditProjectTitle"; a task that names no control ends at the ">".
    std::vector<std::string> described;
    // A task's focus may be null, and appending a null pointer to a std::string is undefined, so
    // null is turned into an empty text first.
    for (const editor::Task& task : editor::buildTasks(features, fields))
        described.push_back(task.text.toStdString() + "@" + task.pageKey + ">" +
                            (task.focus ? task.focus : ""));
    return described;
}

TEST(TaskRows, FollowTheFeaturesAndTheFields) {
    TempFolder folder;
    // The picture is an empty file, and the case with every feature done still expects no rows.
    // What counts for the list is that the file is there, not that it can be decoded as an image.
    const std::string picture = folder.write("p.gif", "");
    const std::string missing = folder / "missing.gif";
    struct Case {
        const char* name;
        std::uint8_t features;
        // A plain function pointer, so the lambdas in the table cannot capture anything. That is
        // why the two paths are handed in as parameters, including to the cases that ignore them.
        void (*change)(TaskFields&, const std::string& picture, const std::string& missing);
        // Compared as a vector, so the order of the rows is checked as well as their text.
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"everything basic done", project::kFeatureBasic, [](TaskFields&, auto&, auto&) {}, {}},
        {"every basic field empty",
         project::kFeatureBasic,
         [](TaskFields& f, auto&, auto&) { f = {}; },
         {"设置方案标题@Project Details>EditProjectTitle",
          "选择 eBook 输出目标文件夹@Compiler Options>EditTargetDir",
          "输入 eBook 文件名称@Compiler Options>EditEbkFileName",
          "选择 eBook 的来源文件夹@Files>BtnBrowseEbkSourceDir",
          "选择 eBook 的起始页面@Files>BtnBrowseEbkStartPage"}},
        {"source folder and start page that do not exist",
         project::kFeatureBasic,
         [](TaskFields& f, auto&, const std::string& missing) {
             // Both fields get the same missing path and two rows are expected: the folder and the
             // start page are judged separately, and one being invalid does not hide the other.
             f.sourceDir = missing;
             f.startPage = missing;
         },
         {"eBook 的来源文件夹无效@Files>BtnBrowseEbkSourceDir",
          "eBook 的起始页面无效@Files>BtnBrowseEbkStartPage"}},
        {"a start page that is a folder",
         project::kFeatureBasic,
         [](TaskFields& f, auto&, auto&) { f.startPage = f.sourceDir; },
         {"eBook 的起始页面无效@Files>BtnBrowseEbkStartPage"}},
        {"custom about dialog without its fields",
         project::kFeatureBasic,
         [](TaskFields& f, auto&, auto&) { f.aboutCustomized = true; },
         {"请选择关于对话框的内容文件@About Dialog>EditAboutDlgContentFile",
          "设置关于对话框宽度@About Dialog>EditAboutPreviewDlgWidth",
          "设置关于对话框高度@About Dialog>EditAboutPreviewDlgHeight"}},
        {"default about dialog without its fields",
         project::kFeatureBasic,
         [](TaskFields&, auto&, auto&) {},
         {}},
        {"every feature, nothing set (in the fixed order)",
         0x1f,
         [](TaskFields&, auto&, auto&) {},
         {"允许定制 eBook 图标@Icon>ChkCustomizeEBookIcon", "为你的 eBook 选择图标@Icon>",
          "允许定制 eBook 的标识图案@Logo>ChkEnableLogo", "为你的 eBook 选择标识图案@Logo>",
          "允许启动时显示启动图象@Splash>ChkEnableSplash", "选择 eBook 的启动屏幕图象@Splash>",
          "允许 TOC 并编辑你自己的目录@TOC>"}},
        {"every feature, files missing",
         0x1f,
         [](TaskFields& f, auto&, const std::string& missing) {
             // With the options ticked, the rows that ask to allow them go away and only the files
             // are left to complain about. A path that is set but missing gives the "invalid"
             // wording, where an empty one gives the "choose" wording.
             f.customizeIcon = f.enableLogo = f.enableSplash = f.enableToc = true;
             f.icon = f.logo = f.splash = missing;
         },
         {"指定的 eBook 图标文件无效@Icon>", "选择的标识图案文件事无效的@Logo>",
          "指定的启动屏幕图象文件无效@Splash>"}},
        {"every feature done",
         0x1f,
         [](TaskFields& f, const std::string& picture, auto&) {
             f.customizeIcon = f.enableLogo = f.enableSplash = f.enableToc = true;
             f.icon = f.logo = f.splash = picture;
         },
         {}},
        {"a table the reader would not show",
         project::kFeatureBasic,
         [](TaskFields& f, auto&, auto&) { f.tableHasEntries = true; },
         {"显示你编辑的内容目录@TOC>ChkEnableTOC"}},
        {"a table the reader shows, or no table",
         project::kFeatureBasic,
         [](TaskFields& f, auto&, auto&) { f.tableShown = true; },
         {}},
        {"features not wanted are not checked",
         project::kFeatureBasic,
         [](TaskFields& f, auto&, const std::string& missing) { f.icon = missing; },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built afresh in each round, so that the change one case makes cannot reach the next.
        TaskFields fields = completeFields(folder);
        c.change(fields, picture, missing);
        EXPECT_EQ(rows(c.features, fields), c.rows);
    }
}

// The least a PageSet needs from its host. The stack is public so that a test can clear it, count
// the steps on it and undo them.
class FakeHost final : public editor::PageHost {
public:
    platform::WindowHandle dialogOwner() const override { return nullptr; }
    std::string sourceFolder() const override { return {}; }
    std::string startPage() const override { return {}; }
    bool splashOnScreen() const override { return false; }
    QUndoStack& history() override { return steps; }

    QUndoStack steps;
};

// Builds the pages without a main window around them. The members are declared in the order they
// depend on each other: `pages` is constructed from `host` and `window`, so both must come before
// it and are destroyed after it.
class TaskListWindowTest : public ::testing::Test {
protected:
    // The members have their initializers, so `pages` is already complete when this body runs and
    // its fields can be filled here.
    TaskListWindowTest() {
        // Fill every basic field so that only the features decide the rows.
        const TaskFields f = completeFields(folder);
        using namespace editor::page_key;
        setField(kProjectDetails, "EditProjectTitle", f.projectTitle);
        setField(kCompilerOptions, "EditTargetDir", f.targetDir);
        setField(kCompilerOptions, "EditEbkFileName", f.ebkFileName);
        setField(kFiles, "EditEbkSourceDir", f.sourceDir);
        setField(kFiles, "EditEbkStartPage", f.startPage);
    }

    // The page's field of that name, made when the page has none.
    QLineEdit* setField(const char* key, const char* name, const std::string& text) {
        // The key must name a page of the set, since the result is used without a check.
        editor::SettingsPage* page = pages.page(key);
        auto* field = page->findChild<QLineEdit*>(QString::fromLatin1(name));
        if (!field) {
            // The page becomes the parent, so it deletes the field, and a later findChild by the
            // same name finds this one instead of making a second.
            field = new QLineEdit(page);
            field->setObjectName(QString::fromLatin1(name));
        }
        field->setText(QString::fromStdString(text));
        return field;
    }

    std::unique_ptr<editor::TFormTaskList> open() {
        // The callback captures the fixture and records the key of each page the window asks to
        // show, so a test can read from `shown` where a task led. The window must not outlive the
        // fixture.
        return std::make_unique<editor::TFormTaskList>(
            pages, [this](const char* key) { shown.push_back(key); }, std::string(), &window);
    }

    static QStringList listed(const editor::TFormTaskList& list) {
        QStringList texts;
        auto* tree = list.findChild<QTreeWidget*>(QStringLiteral("tvTaskList"));
        // Only the top level is read, because the tasks are a flat list, and only the first
        // column, which holds the text.
        for (int i = 0; i < tree->topLevelItemCount(); ++i) texts << tree->topLevelItem(i)->text(0);
        return texts;
    }
    template <typename Widget>
    static Widget* child(const editor::TFormTaskList& list, const char* name) {
        // Searches all descendants, so a control is found however deeply the layout nests it. The
        // result is null when the name or the type does not fit, and callers use it without a
        // check.
        return list.findChild<Widget*>(QString::fromLatin1(name));
    }

    TempFolder folder;
    FakeHost host;
    QWidget window;
    editor::PageSet pages{host, &window};
    std::vector<std::string> shown;
};

TEST_F(TaskListWindowTest, TicksRebuildTheListAndTheStatusFollows) {
    // The copy is set before the window opens, since the ticks it starts with are taken from
    // there.
    pages.setFeaturesCopy(project::kFeatureBasic);
    auto list = open();
    EXPECT_TRUE(listed(*list).isEmpty());
    auto* status = child<QLabel>(*list, "LabelStatusText");
    EXPECT_EQ(status->text(), QStringLiteral("没有什么问题了，你现在可以编译你的 eBook。"));
    EXPECT_TRUE(child<QCheckBox>(*list, "chkBasic")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(*list, "chkBasic")->isEnabled());

    // click() acts like the user and flips the box. The first click brings in the two icon rows,
    // the second takes them away again, which shows that the list is rebuilt from the ticks and
    // not just added to.
    child<QCheckBox>(*list, "chkIcon")->click();
    EXPECT_EQ(listed(*list), (QStringList{QStringLiteral("允许定制 eBook 图标"),
                                          QStringLiteral("为你的 eBook 选择图标")}));
    EXPECT_EQ(status->text(), QStringLiteral("选择任务列表项目获得更多信息。"));
    child<QCheckBox>(*list, "chkIcon")->click();
    EXPECT_TRUE(listed(*list).isEmpty());
}

TEST_F(TaskListWindowTest, StartLeadsToThePageAndItsControl) {
    pages.setFeaturesCopy(project::kFeatureBasic);
    // Emptying the title, which the fixture had filled, leaves exactly one task in the list.
    QLineEdit* title = setField(editor::page_key::kProjectDetails, "EditProjectTitle", "");
    auto list = open();
    auto* go = child<QPushButton>(*list, "liGo");
    EXPECT_FALSE(go->isEnabled());
    auto* tree = child<QTreeWidget>(*list, "tvTaskList");
    // Has to stop the test on failure, because the next line uses the first item.
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    tree->topLevelItem(0)->setSelected(true);
    EXPECT_TRUE(go->isEnabled());
    EXPECT_EQ(child<QLabel>(*list, "LabelStatusText")->text(),
              QStringLiteral("单击[开始]做选定的任务项目。"));
    go->click();
    EXPECT_EQ(list->result(), QDialog::Accepted);
    EXPECT_EQ(shown, std::vector<std::string>{"Project Details"});
    // `window` is never shown, so nothing in it can hold the real keyboard focus. For a hidden
    // window focusWidget() still gives the child that setFocus() was last called on, which is
    // enough to check where the task led.
    EXPECT_EQ(window.focusWidget(), title);
}

TEST_F(TaskListWindowTest, EveryControlATaskLeadsToIsOnItsPage) {
    // Pages of their own: the fixture makes the basic fields it fills when a
    // page has none.
    const editor::PageSet ownPages{host, &window};
    // Two sets of fields are needed to reach both wordings of a task. This one gives the rows for
    // things not set, with the about dialog's rows added; the one below gives the rows for paths
    // that lead nowhere.
    TaskFields nothingSet;
    nothingSet.aboutCustomized = true;
    TaskFields missingFiles = completeFields(folder);
    missingFiles.sourceDir = missingFiles.startPage = folder / "missing";
    for (const TaskFields& fields : {nothingSet, missingFiles})
        for (const editor::Task& task : editor::buildTasks(0x1f, fields)) {
            // Some tasks, such as choosing the icon, only lead to a page and name no control.
            if (!task.focus) continue;
            editor::SettingsPage* page = ownPages.page(task.pageKey);
            ASSERT_NE(page, nullptr) << task.pageKey;
            EXPECT_NE(page->findChild<QWidget*>(QString::fromLatin1(task.focus)), nullptr)
                << task.pageKey << ">" << task.focus;
        }
}

TEST_F(TaskListWindowTest, ClosingIsAStepOnlyWhenTheFeaturesChange) {
    struct Case {
        const char* name;
        std::uint8_t before;
        // The boxes to click, in order. Naming one twice puts it back, so "chkSplash" twice must
        // end with no step.
        std::vector<const char*> clicks;
        std::uint8_t after;
        int steps;
    };
    const Case cases[] = {
        {"nothing changed",
         project::kFeatureBasic | project::kFeatureLogo,
         {},
         project::kFeatureBasic | project::kFeatureLogo,
         0},
        {"ticked and unticked",
         project::kFeatureBasic,
         {"chkSplash", "chkSplash"},
         project::kFeatureBasic,
         0},
        {"a feature ticked",
         project::kFeatureBasic,
         {"chkTOC"},
         project::kFeatureBasic | project::kFeatureToc,
         1},
        {"a feature unticked",
         project::kFeatureBasic | project::kFeatureIcon,
         {"chkIcon"},
         project::kFeatureBasic,
         1},
        {"the basic bit was missing",
         project::kFeatureToc,
         {},
         project::kFeatureBasic | project::kFeatureToc,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pages.setFeaturesCopy(c.before);
        // Cleared after the copy is set, so that the count covers only what the window does
        // between opening and closing.
        host.steps.clear();
        auto list = open();
        for (const char* box : c.clicks) child<QCheckBox>(*list, box)->click();
        // Destroying the window is the closing that is tested here: the copy and the step are
        // looked at only afterwards.
        list.reset();
        EXPECT_EQ(pages.featuresCopy(), c.after);
        EXPECT_EQ(host.steps.count(), c.steps);
        // Undone, the copy is what it was.
        host.steps.undo();
        // Undo on an empty stack does nothing, so a case without steps still has its `after` value
        // here. With one step the earlier copy returns exactly, even the one that lacked the basic
        // bit.
        EXPECT_EQ(pages.featuresCopy(), c.steps ? c.before : c.after);
    }
}

TEST_F(TaskListWindowTest, TabFollowsTheLayout) {
    const auto list = open();
    // Showing the window makes Qt apply its layout. Before that the controls have no real
    // positions, and comparing them would say nothing about the tab order.
    list->show();
    editortest::expectTabFollowsLayout(*list, "task list");
}

}  // namespace
