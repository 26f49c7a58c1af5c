/*
 * Works out what still has to be done before the eBook can be compiled. readTaskFields takes a
 * snapshot of the values in the pages' controls, found by object name, and buildTasks turns that
 * snapshot and the feature bits into rows. buildTasks touches no widget, but it does look at the
 * disk to see whether the named files and folders exist. Its rows name a page and, where there is
 * one, a control to focus.
 */
#include "task_list.h"

#include "page_keys.h"
#include "page_set.h"

#include "platform/qt/local_text.h"
#include "project/project_settings.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QLineEdit>

#include <filesystem>
#include <system_error>

namespace editor {
namespace {

// The error_code overload keeps a missing or unreadable path from throwing; it simply counts as no
// folder.
bool isFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool isFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The rows of one file setting: switched off, not chosen, or naming no file.
void addFileTasks(std::vector<Task>& tasks, const char* page, bool enabled, const char* checkBox,
                  const QString& enableText, const std::string& file, const QString& chooseText,
                  const QString& invalidText) {
    // The switch and the file are judged separately, so a setting can give two rows: switched off
    // with an empty file name yields both the enabling row and the choosing row. A missing file
    // and an empty name exclude each other.
    if (!enabled) tasks.push_back({enableText, page, checkBox, {}});
    if (file.empty())
        tasks.push_back({chooseText, page, nullptr, {}});
    else if (!isFile(file))
        tasks.push_back({invalidText, page, nullptr, {}});
}

// Null when the page is absent or has no child of that name. The callers turn this into empty text
// or an unchecked box, so a renamed control raises no error but changes the task list.
QWidget* control(const PageSet& pages, const char* key, const char* name) {
    SettingsPage* page = pages.page(key);
    return page ? page->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

// Values come back in the locale's 8-bit encoding, the form in which the paths are later tested on
// disk.
std::string text(const PageSet& pages, const char* key, const char* name) {
    QWidget* widget = control(pages, key, name);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return platform::toLocalText(edit->text());
    // Spin boxes are read as text, not as a number, so that a cleared field can be told from a
    // value.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        return platform::toLocalText(spin->text());
    return {};
}

bool checked(const PageSet& pages, const char* key, const char* name) {
    auto* button = qobject_cast<QAbstractButton*>(control(pages, key, name));
    return button && button->isChecked();
}

}  // namespace

// Rows appear in the order they are added here. The general rows come first whatever the features
// are; the icon, logo, splash and contents rows need their feature bit. With all general fields
// filled and none of those bits set, the result is empty.
std::vector<Task> buildTasks(std::uint8_t features, const TaskFields& f) {
    using namespace page_key;
    std::vector<Task> tasks;
    const auto add = [&tasks](bool when, const QString& text, const char* page, const char* focus) {
        if (when) tasks.push_back({text, page, focus, {}});
    };
    add(f.projectTitle.empty(), QStringLiteral("设置方案标题"), kProjectDetails,
        "EditProjectTitle");
    add(f.targetDir.empty(), QStringLiteral("选择 eBook 输出目标文件夹"), kCompilerOptions,
        "EditTargetDir");
    add(f.ebkFileName.empty(), QStringLiteral("输入 eBook 文件名称"), kCompilerOptions,
        "EditEbkFileName");
    add(f.sourceDir.empty(), QStringLiteral("选择 eBook 的来源文件夹"), kFiles,
        "BtnBrowseEbkSourceDir");
    // An empty folder has its own row above, so the test for an existing folder runs only on a
    // name that was entered. The start page below follows the same pattern.
    add(!f.sourceDir.empty() && !isFolder(f.sourceDir), QStringLiteral("eBook 的来源文件夹无效"),
        kFiles, "BtnBrowseEbkSourceDir");
    add(f.startPage.empty(), QStringLiteral("选择 eBook 的起始页面"), kFiles,
        "BtnBrowseEbkStartPage");
    add(!f.startPage.empty() && !isFile(f.startPage), QStringLiteral("eBook 的起始页面无效"),
        kFiles, "BtnBrowseEbkStartPage");
    // The three about rows depend on the customized choice on the page, not on a feature bit.
    add(f.aboutCustomized && f.aboutContentFile.empty(),
        QStringLiteral("请选择关于对话框的内容文件"), kAboutDialog, "EditAboutDlgContentFile");
    add(f.aboutCustomized && f.aboutWidth.empty(), QStringLiteral("设置关于对话框宽度"),
        kAboutDialog, "EditAboutPreviewDlgWidth");
    add(f.aboutCustomized && f.aboutHeight.empty(), QStringLiteral("设置关于对话框高度"),
        kAboutDialog, "EditAboutPreviewDlgHeight");

    if (features & project::kFeatureIcon)
        addFileTasks(tasks, kIcon, f.customizeIcon, "ChkCustomizeEBookIcon",
                     QStringLiteral("允许定制 eBook 图标"), f.icon,
                     QStringLiteral("为你的 eBook 选择图标"),
                     QStringLiteral("指定的 eBook 图标文件无效"));
    if (features & project::kFeatureLogo)
        addFileTasks(tasks, kLogo, f.enableLogo, "ChkEnableLogo",
                     QStringLiteral("允许定制 eBook 的标识图案"), f.logo,
                     QStringLiteral("为你的 eBook 选择标识图案"),
                     QStringLiteral("选择的标识图案文件事无效的"));
    if (features & project::kFeatureSplash)
        addFileTasks(tasks, kSplash, f.enableSplash, "ChkEnableSplash",
                     QStringLiteral("允许启动时显示启动图象"), f.splash,
                     QStringLiteral("选择 eBook 的启动屏幕图象"),
                     QStringLiteral("指定的启动屏幕图象文件无效"));
    // The contents have no file to check, only their switch. The null focus means that the row
    // opens the page without moving to a control.
    if (features & project::kFeatureToc)
        add(!f.enableToc, QStringLiteral("允许 TOC 并编辑你自己的目录"), kToc, nullptr);
    return tasks;
}

TaskFields readTaskFields(const PageSet& pages) {
    using namespace page_key;
    TaskFields f;
    f.projectTitle = text(pages, kProjectDetails, "EditProjectTitle");
    f.targetDir = text(pages, kCompilerOptions, "EditTargetDir");
    f.ebkFileName = text(pages, kCompilerOptions, "EditEbkFileName");
    // The path is read from the edit field, while the matching tasks send the focus to the browse
    // button beside it.
    f.sourceDir = text(pages, kFiles, "EditEbkSourceDir");
    f.startPage = text(pages, kFiles, "EditEbkStartPage");
    f.aboutCustomized = checked(pages, kAboutDialog, "RadioAboutUserCustomized");
    f.aboutContentFile = text(pages, kAboutDialog, "EditAboutDlgContentFile");
    f.aboutWidth = text(pages, kAboutDialog, "EditAboutPreviewDlgWidth");
    f.aboutHeight = text(pages, kAboutDialog, "EditAboutPreviewDlgHeight");
    f.customizeIcon = checked(pages, kIcon, "ChkCustomizeEBookIcon");
    f.icon = text(pages, kIcon, "EditEbkIcon");
    f.enableLogo = checked(pages, kLogo, "ChkEnableLogo");
    f.logo = text(pages, kLogo, "EditLogoImage");
    f.enableSplash = checked(pages, kSplash, "ChkEnableSplash");
    f.splash = text(pages, kSplash, "EditSplashImage");
    f.enableToc = checked(pages, kToc, "ChkEnableTOC");
    return f;
}

}  // namespace editor
