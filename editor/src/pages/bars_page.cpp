/*
 * Builds the page for the reader's bars and toolbar buttons from two tables, one row per control,
 * and binds each control to the project settings in the loop that creates it. The bar check boxes
 * share a single settings field, while each toolbar button gets a list of three states. After
 * construction the bindings do the work: fillControls hands the project's settings to
 * showSettings, which can also be called directly with other settings, and storeSettings writes
 * the controls back.
 */
#include "pages/bars_page.h"

#include "base/page_widgets.h"

#include "project/project.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace editor {

BarsPage::BarsPage(const char* key, const QString& heading, PageHost& host, QWidget* parent)
    : SettingsPage(key, heading, host, parent) {
    QVBoxLayout* column = pageColumn(*this);
    QFormLayout* bars = section(column, tr("控制栏"));
    // QT_TRANSLATE_NOOP only marks a text for the translation tools; tr looks it up in the loop
    // below. The context given here has to match the class, editor::BarsPage, or tr would not find
    // the translation.
    const struct {
        const char* text;
        const char* name;
        std::uint8_t bar;
    } barBoxes[] = {
        {QT_TRANSLATE_NOOP("editor::BarsPage", "显示主菜单"), "ChkShowMainMenu", project::kBarMenu},
        {QT_TRANSLATE_NOOP("editor::BarsPage", "显示工具栏"), "ChkShowToolBar", project::kBarTool},
        {QT_TRANSLATE_NOOP("editor::BarsPage", "显示搜索栏"), "ChkShowSearchBar",
         project::kBarSearch},
        {QT_TRANSLATE_NOOP("editor::BarsPage", "显示状态栏"), "ChkShowStatusBar",
         project::kBarStatus},
    };
    auto* barGrid = new QWidget;
    auto* barLayout = new QGridLayout(barGrid);
    barLayout->setContentsMargins(0, 0, 0, 0);
    int place = 0;
    for (const auto& box : barBoxes) {
        QCheckBox* check = checkBox(tr(box.text), box.name);
        // Two boxes to a row: places 0 to 3 land in cells (0,0), (0,1), (1,0) and (1,1).
        barLayout->addWidget(check, place / 2, place % 2);
        ++place;
        // The boxes are all bound to ebook_bars; box.bar tells the binding which part of that
        // field this box stands for.
        bindings_.flag(check, &project::ProjectSettings::ebook_bars, box.bar);
    }
    bars->addRow(barGrid);

    QFormLayout* buttons = section(column, tr("工具栏按钮"));
    // Each row carries its own button id, so reordering the rows changes the order on screen but
    // not which setting a list edits.
    const struct {
        project::ToolbarButton button;
        const char* text;
        const char* name;
        QStyle::StandardPixmap icon;
    } lists[] = {
        {project::kButtonBack, QT_TRANSLATE_NOOP("editor::BarsPage", "返回"), "ComboTBC_Back",
         QStyle::SP_ArrowBack},
        {project::kButtonForward, QT_TRANSLATE_NOOP("editor::BarsPage", "前进"), "ComboTBC_Forward",
         QStyle::SP_ArrowForward},
        {project::kButtonStop, QT_TRANSLATE_NOOP("editor::BarsPage", "停止"), "ComboTBC_Stop",
         QStyle::SP_BrowserStop},
        {project::kButtonRefresh, QT_TRANSLATE_NOOP("editor::BarsPage", "刷新"), "ComboTBC_Refresh",
         QStyle::SP_BrowserReload},
        {project::kButtonHome, QT_TRANSLATE_NOOP("editor::BarsPage", "主页"), "ComboTBC_Home",
         QStyle::SP_DirHomeIcon},
        {project::kButtonPrint, QT_TRANSLATE_NOOP("editor::BarsPage", "打印"), "ComboTBC_Print",
         QStyle::SP_DialogSaveButton},
        {project::kButtonTextSize, QT_TRANSLATE_NOOP("editor::BarsPage", "文本大小"),
         "ComboTBC_TextSize", QStyle::SP_FileDialogDetailedView},
        {project::kButtonFullscreen, QT_TRANSLATE_NOOP("editor::BarsPage", "全屏"),
         "ComboTBC_FullScreen", QStyle::SP_TitleBarMaxButton},
        {project::kButtonContents, QT_TRANSLATE_NOOP("editor::BarsPage", "内容"),
         "ComboTBC_Contents", QStyle::SP_FileDialogListView},
        {project::kButtonBookmarks, QT_TRANSLATE_NOOP("editor::BarsPage", "书签"),
         "ComboTBC_Bookmarks", QStyle::SP_DialogApplyButton},
        {project::kButtonExit, QT_TRANSLATE_NOOP("editor::BarsPage", "退出"), "ComboTBC_Exit",
         QStyle::SP_DialogCloseButton},
    };
    // Stops the build when a toolbar button is added without a row here, or the reverse. It
    // compares the counts only, not which buttons are listed.
    static_assert(std::size(lists) == project::kToolbarButtonCount);
    // The position of an item is the button state it stands for.
    const QStringList states = {tr("启用"), tr("禁用"), tr("隐藏")};
    for (const auto& entry : lists) {
        auto* list = new QComboBox;
        list->setObjectName(QString::fromLatin1(entry.name));
        // The items must keep this order: 启用 is position 0, 禁用 is 1 and 隐藏 is 2. Sorting or
        // inserting items would change what a stored state shows as.
        list->addItems(states);
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        auto* icon = new QLabel;
        // The pixmap is taken from the style in use when the page is built; a later change of
        // style does not replace it.
        icon->setPixmap(QApplication::style()->standardIcon(entry.icon).pixmap(16, 16));
        buttons->addRow(packedRow({icon, caption(tr(entry.text), list)}), list);
        bindings_.toolbarButton(list, entry.button);
    }
    // Keeps the lists at their own width instead of letting the form stretch them across the page.
    buttons->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    column->addStretch();
}

void BarsPage::fillControls(project::TProject& project) { showSettings(project.settings); }

void BarsPage::showSettings(const project::ProjectSettings& settings) { bindings_.fill(settings); }

void BarsPage::storeSettings(project::ProjectSettings& settings) const {
    bindings_.store(settings);
}

}  // namespace editor
