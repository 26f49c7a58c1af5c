/*
 * Turns a snapshot of the settings into the list of rows still to be done. readTaskFields() copies
 * what the rows depend on out of the pages into a TaskFields, and buildTasks() then tests those
 * fields in a fixed sequence and appends one Task per failed test. The two are apart so that the
 * conditions need no pages; beyond the fields, buildTasks() depends only on the feature bits, the
 * disk and the installed translations. Nothing is kept between calls, so a fresh list takes a
 * fresh read.
 */
#include "tasks/task_list.h"

#include "base/page_keys.h"
#include "pages/page_set.h"

#include "platform/file_exists.h"
#include "project/contents_settings.h"
#include "project/project_settings.h"

#include <QCoreApplication>

namespace editor {
namespace {

// The context of this file's texts in the translations.
struct TaskList {
    // Provides a static tr() without a QObject. The name given here is the lookup key of the
    // texts, so changing it loses their existing translations.
    Q_DECLARE_TR_FUNCTIONS(editor::TaskList)
};

// The rows of one file setting: switched off, not chosen, or naming no file.
void addFileTasks(std::vector<Task>& tasks, const char* page, bool enabled, const char* checkBox,
                  const QString& enableText, const std::string& file, const QString& chooseText,
                  const QString& invalidText) {
    // Being switched off does not end the checks: a setting that is off and has no file yields two
    // rows, enableText and then chooseText. The file itself yields one row at most.
    if (!enabled) tasks.push_back({enableText, page, checkBox, {}});
    if (file.empty())
        tasks.push_back({chooseText, page, nullptr, {}});
    else if (!platform::isRegularFile(file))
        tasks.push_back({invalidText, page, nullptr, {}});
}

}  // namespace

std::vector<Task> buildTasks(std::uint8_t features, const TaskFields& f) {
    using namespace page_key;
    std::vector<Task> tasks;
    const auto add = [&tasks](bool when, const QString& text, const char* page, const char* focus) {
        if (when) tasks.push_back({text, page, focus, {}});
    };
    add(f.projectTitle.empty(), TaskList::tr("设置方案标题"), kProjectDetails, "EditProjectTitle");
    add(f.targetDir.empty(), TaskList::tr("选择 eBook 输出目标文件夹"), kCompilerOptions,
        "EditTargetDir");
    add(f.ebkFileName.empty(), TaskList::tr("输入 eBook 文件名称"), kCompilerOptions,
        "EditEbkFileName");
    add(f.sourceDir.empty(), TaskList::tr("选择 eBook 的来源文件夹"), kFiles,
        "BtnBrowseEbkSourceDir");
    // The test for an empty field comes first, so an empty folder gets the row above and not this
    // one as well, and the disk is not asked about it.
    add(!f.sourceDir.empty() && !platform::isFolder(f.sourceDir),
        TaskList::tr("eBook 的来源文件夹无效"), kFiles, "BtnBrowseEbkSourceDir");
    add(f.startPage.empty(), TaskList::tr("选择 eBook 的起始页面"), kFiles,
        "BtnBrowseEbkStartPage");
    add(!f.startPage.empty() && !platform::isRegularFile(f.startPage),
        TaskList::tr("eBook 的起始页面无效"), kFiles, "BtnBrowseEbkStartPage");
    add(f.aboutCustomized && f.aboutContentFile.empty(), TaskList::tr("请选择关于对话框的内容文件"),
        kAboutDialog, "EditAboutDlgContentFile");
    add(f.aboutCustomized && f.aboutWidth.empty(), TaskList::tr("设置关于对话框宽度"), kAboutDialog,
        "EditAboutPreviewDlgWidth");
    add(f.aboutCustomized && f.aboutHeight.empty(), TaskList::tr("设置关于对话框高度"),
        kAboutDialog, "EditAboutPreviewDlgHeight");
    add(f.tableHasEntries && !f.tableShown,
        QCoreApplication::translate("editor::TFormTaskList", "显示你编辑的内容目录"), kToc,
        "ChkEnableTOC");

    if (features & project::kFeatureIcon)
        addFileTasks(tasks, kIcon, f.customizeIcon, "ChkCustomizeEBookIcon",
                     TaskList::tr("允许定制 eBook 图标"), f.icon,
                     TaskList::tr("为你的 eBook 选择图标"),
                     TaskList::tr("指定的 eBook 图标文件无效"));
    if (features & project::kFeatureLogo)
        addFileTasks(tasks, kLogo, f.enableLogo, "ChkEnableLogo",
                     TaskList::tr("允许定制 eBook 的标识图案"), f.logo,
                     TaskList::tr("为你的 eBook 选择标识图案"),
                     TaskList::tr("选择的标识图案文件事无效的"));
    if (features & project::kFeatureSplash)
        addFileTasks(tasks, kSplash, f.enableSplash, "ChkEnableSplash",
                     TaskList::tr("允许启动时显示启动图象"), f.splash,
                     TaskList::tr("选择 eBook 的启动屏幕图象"),
                     TaskList::tr("指定的启动屏幕图象文件无效"));
    // Independent of the table row among the basic tasks, so both can appear for the same page.
    if (features & project::kFeatureToc)
        add(!f.enableToc, TaskList::tr("允许 TOC 并编辑你自己的目录"), kToc, nullptr);
    return tasks;
}

TaskFields readTaskFields(const PageSet& pages) {
    // One copy of the draft serves every settings field, so they all describe the same moment.
    const project::ProjectSettings draft = pages.draft();
    TaskFields f;
    f.projectTitle = draft.title;
    f.targetDir = draft.target_directory;
    f.ebkFileName = draft.ebk_filename;
    f.sourceDir = draft.ebook_directory;
    f.startPage = draft.start_page;
    // The setting is stored the other way round: while about_dialog_sys is true, none of the three
    // rows for the about dialog can appear.
    f.aboutCustomized = !draft.about_dialog_sys;
    f.aboutContentFile = draft.about_dialog_content_file;
    f.aboutWidth = draft.about_dialog_cx;
    f.aboutHeight = draft.about_dialog_cy;
    f.customizeIcon = draft.customize_ebook_icon;
    f.icon = draft.ebook_icon;
    f.enableLogo = draft.customized_logo;
    f.logo = draft.logo_image;
    f.enableSplash = draft.show_splash;
    f.splash = draft.splash_image;
    f.enableToc = draft.enable_toc;
    f.tableHasEntries = pages.tableHasEntries();
    f.tableShown = project::ShowsCustomTable(draft);
    return f;
}

}  // namespace editor
