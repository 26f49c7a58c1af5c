/*
 * Builds four settings pages of the book editor: window size and style, bars and toolbar buttons,
 * logo, and about dialog. Each constructor creates its widgets, ties them to members of
 * ProjectSettings through bindings_, and connects signals where controls depend on each other.
 * fill passes the project's settings to those bindings and then, on pages with dependent controls,
 * works out again what is enabled and previewed. store passes the same settings back through the
 * same bindings, so a new option needs a widget and a binding but no change to fill or store.
 */
#include "window_pages.h"

#include "about_previews.h"
#include "book_pages.h"
#include "page_rules.h"
#include "page_widgets.h"
#include "window_preview.h"

#include "platform/qt/local_text.h"
#include "platform/ui.h"
#include "project/project.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace editor {

using platform::fromLocalText;

// ---------------------------------------------------------------- window size and style

WindowSizeStylePage::WindowSizeStylePage(const char* key, const QString& heading, PageHost& host,
                                         QWidget* parent)
    : SettingsPage(key, heading, host, parent) {
    // The order in this constructor matters: refresh uses preview_, the icon boxes and the size
    // fields without testing them for null, so its signals are connected only after all of them
    // exist.
    QVBoxLayout* column = pageColumn(*this);
    auto* upper = new QHBoxLayout;
    auto* leftColumn = new QVBoxLayout;
    upper->addLayout(leftColumn, 1);
    column->addLayout(upper);

    QFormLayout* size = section(leftColumn, QStringLiteral("窗口大小"));
    sizeNormal_ = radioButton(QStringLiteral("默认"), "RadioWindowNormal");
    sizeMaximize_ = radioButton(QStringLiteral("最大化"), "RadioWindowMaximize");
    sizeFullScreen_ = radioButton(QStringLiteral("全屏"), "RadioWindowFullScreen");
    sizeCustomize_ = radioButton(QStringLiteral("自定义"), "RadioWindowCustomize");
    width_ = lineEdit("EditWindowCX");
    height_ = lineEdit("EditWindowCY");
    width_->setAccessibleName(QStringLiteral("自定义宽度"));
    heightCaption_ = caption(QStringLiteral("X"), height_);
    height_->setAccessibleName(QStringLiteral("自定义高度"));
    for (QLineEdit* field : {width_, height_}) field->setMaximumWidth(70);
    size->addRow(sizeNormal_);
    size->addRow(sizeMaximize_);
    size->addRow(sizeFullScreen_);
    size->addRow(packedRow({sizeCustomize_, width_, heightCaption_, height_}));
    // Qt by itself makes radio buttons exclusive only among those with the same parent. The custom
    // button shares a packed row with its fields, so the four are named here as one group instead
    // of relying on where the layout puts them.
    makeExclusive({sizeNormal_, sizeMaximize_, sizeFullScreen_, sizeCustomize_}, this);

    QFormLayout* position = section(leftColumn, QStringLiteral("窗口位置"));
    // The first two position buttons stay local because nothing after the constructor reads them;
    // enablePositionFields needs only the custom one.
    QRadioButton* positionDefault = radioButton(QStringLiteral("默认"), "RadioWindowPosDefault");
    QRadioButton* positionCenter = radioButton(QStringLiteral("屏幕中心"), "RadioWindowPosCenter");
    positionCustomize_ = radioButton(QStringLiteral("自定义"), "RadioWindowPosCustomize");
    left_ = lineEdit("EditWindowLeft");
    top_ = lineEdit("EditWindowTop");
    leftCaption_ = caption(QStringLiteral("左"), left_);
    topCaption_ = caption(QStringLiteral("顶部对齐"), top_);
    for (QLineEdit* field : {left_, top_}) field->setMaximumWidth(70);
    position->addRow(positionDefault);
    position->addRow(positionCenter);
    position->addRow(packedRow({positionCustomize_, leftCaption_, left_, topCaption_, top_}));
    makeExclusive({positionDefault, positionCenter, positionCustomize_}, this);

    auto* rightColumn = new QVBoxLayout;
    upper->addLayout(rightColumn, 1);
    QFormLayout* border = section(rightColumn, QStringLiteral("边框样式"));
    // This list pairs each button with its style and serves four uses: the rows below, the
    // binding, the signal connections and the lookup in refresh. A style added here reaches all of
    // them.
    borderStyles_ = {
        {radioButton(QStringLiteral("无"), "RadioBSNone"), project::BorderStyle::None},
        {radioButton(QStringLiteral("淡"), "RadioBSThin"), project::BorderStyle::Thin},
        {radioButton(QStringLiteral("大小表格"), "RadioBSSizeable"),
         project::BorderStyle::Sizeable},
        {radioButton(QStringLiteral("工具窗口"), "RadioBSToolWindow"),
         project::BorderStyle::ToolWindow},
        {radioButton(QStringLiteral("大小表格工具窗口"), "RadioBSSizeableToolWindow"),
         project::BorderStyle::SizeableToolWindow},
    };
    for (const auto& [button, style] : borderStyles_) border->addRow(button);

    QFormLayout* icons = section(rightColumn, QStringLiteral("边框图标"));
    close_ = checkBox(QStringLiteral("关闭"), "ChkBIClose");
    minimize_ = checkBox(QStringLiteral("最小化"), "ChkBIMin");
    maximize_ = checkBox(QStringLiteral("最大化"), "ChkBIMax");
    icons->addRow(packedRow({close_, minimize_, maximize_}));
    rightColumn->addStretch();

    QFormLayout* previewArea = section(column, QStringLiteral("窗体风格预览"));
    // The layout's parent widget is the container the section's form is installed on, so the
    // object name goes to that whole area and not to the preview inside it.
    previewArea->parentWidget()->setObjectName(QStringLiteral("lcWindowPreview"));
    preview_ = new TFormWindowPreview;
    previewArea->addRow(preview_);
    column->addStretch();

    bindings_.choice<project::WindowSize>({{sizeNormal_, project::WindowSize::Normal},
                                           {sizeMaximize_, project::WindowSize::Maximize},
                                           {sizeFullScreen_, project::WindowSize::Fullscreen},
                                           {sizeCustomize_, project::WindowSize::Customize}},
                                          &project::ProjectSettings::window_size,
                                          project::WindowSize::Customize);
    bindings_.text(width_, &project::ProjectSettings::window_size_cx);
    bindings_.text(height_, &project::ProjectSettings::window_size_cy);
    bindings_.choice<project::WindowPos>({{positionDefault, project::WindowPos::Default},
                                          {positionCenter, project::WindowPos::ScreenCenter},
                                          {positionCustomize_, project::WindowPos::Customize}},
                                         &project::ProjectSettings::window_pos,
                                         project::WindowPos::Customize);
    bindings_.text(left_, &project::ProjectSettings::window_pos_left);
    bindings_.text(top_, &project::ProjectSettings::window_pos_top);
    bindings_.choice<project::BorderStyle>(borderStyles_, &project::ProjectSettings::border_style,
                                           std::nullopt);
    // The three boxes share one settings field, border_icon, and each is bound with its own bit of
    // it.
    bindings_.flag(close_, &project::ProjectSettings::border_icon, project::kBorderIconClose);
    bindings_.flag(minimize_, &project::ProjectSettings::border_icon, project::kBorderIconMinimize);
    bindings_.flag(maximize_, &project::ProjectSettings::border_icon, project::kBorderIconMaximize);

    // Switching between radio buttons emits toggled twice, once for the button going off and once
    // for the one coming on. refresh therefore takes no argument and reads the state of all
    // controls afresh, so a second run gives the same result.
    for (QAbstractButton* button :
         std::initializer_list<QAbstractButton*>{sizeNormal_, sizeMaximize_, sizeFullScreen_,
                                                 sizeCustomize_, close_, minimize_, maximize_})
        connect(button, &QAbstractButton::toggled, this, &WindowSizeStylePage::refresh);
    for (const auto& [button, style] : borderStyles_)
        connect(button, &QAbstractButton::toggled, this, &WindowSizeStylePage::refresh);
    for (QRadioButton* button : {positionDefault, positionCenter, positionCustomize_})
        connect(button, &QAbstractButton::toggled, this,
                &WindowSizeStylePage::enablePositionFields);
}

void WindowSizeStylePage::fill(project::TProject& project) {
    bindings_.fill(project.settings);
    // Qt emits toggled only when a state really changes. A project whose values match what the
    // page already shows would trigger nothing, so both updates are called directly once the
    // bindings are filled.
    enablePositionFields();
    refresh();
}

void WindowSizeStylePage::store(project::TProject& project) { bindings_.store(project.settings); }

void WindowSizeStylePage::refresh() {
    // The fields are open for the custom size and closed for the three fixed ones. If no size
    // button is checked, neither branch runs and the fields keep the state they had.
    if (sizeCustomize_->isChecked())
        setGroupEnabled({width_, height_, heightCaption_}, true);
    else if (sizeNormal_->isChecked() || sizeMaximize_->isChecked() || sizeFullScreen_->isChecked())
        setGroupEnabled({width_, height_, heightCaption_}, false);

    // The search starts from the style the preview already has, so the preview keeps it when no
    // border button is checked.
    project::BorderStyle style = preview_->borderStyle();
    for (const auto& [button, value] : borderStyles_)
        if (button->isChecked()) style = value;
    // The style and the close box together decide which boxes can be used; minimize and maximize
    // are enabled or disabled as a pair. Disabling a box leaves its tick in place, so the tick is
    // still there when another style enables the box again.
    const BorderIconBoxes boxes = borderIconBoxes(style, close_->isChecked());
    close_->setEnabled(boxes.close);
    minimize_->setEnabled(boxes.minimizeMaximize);
    maximize_->setEnabled(boxes.minimizeMaximize);

    // The mask is built from ticks alone, including those of disabled boxes. With close and
    // maximize ticked it is kBorderIconClose | kBorderIconMaximize, and shownBorderIcons then
    // derives from it and the style what the preview gets.
    std::uint8_t checked = 0;
    if (close_->isChecked()) checked |= project::kBorderIconClose;
    if (minimize_->isChecked()) checked |= project::kBorderIconMinimize;
    if (maximize_->isChecked()) checked |= project::kBorderIconMaximize;
    preview_->setBorderStyle(style);
    preview_->setBorderIcons(shownBorderIcons(style, checked));
}

// Unlike the size fields, these follow a single button, so they are also disabled when no position
// is checked at all.
void WindowSizeStylePage::enablePositionFields() {
    setGroupEnabled({left_, top_, leftCaption_, topCaption_}, positionCustomize_->isChecked());
}

// ---------------------------------------------------------------- bars

BarsPage::BarsPage(const char* key, const QString& heading, PageHost& host, QWidget* parent)
    : SettingsPage(key, heading, host, parent) {
    QVBoxLayout* column = pageColumn(*this);
    QFormLayout* bars = section(column, QStringLiteral("控制栏"));
    // The order of this table is the order on the page, since the loop below places the boxes by
    // counting. Each row carries the bit its box stands for in ebook_bars.
    const struct {
        const char* text;
        const char* name;
        std::uint8_t bar;
    } barBoxes[] = {
        {"显示主菜单", "ChkShowMainMenu", project::kBarMenu},
        {"显示工具栏", "ChkShowToolBar", project::kBarTool},
        {"显示搜索栏", "ChkShowSearchBar", project::kBarSearch},
        {"显示状态栏", "ChkShowStatusBar", project::kBarStatus},
    };
    auto* barGrid = new QWidget;
    auto* barLayout = new QGridLayout(barGrid);
    barLayout->setContentsMargins(0, 0, 0, 0);
    int place = 0;
    for (const auto& box : barBoxes) {
        QCheckBox* check = checkBox(QString::fromUtf8(box.text), box.name);
        // Two boxes go in a row: places 0 to 3 become cells (0,0), (0,1), (1,0) and (1,1), so the
        // search bar's box, at place 2, starts the second row.
        barLayout->addWidget(check, place / 2, place % 2);
        ++place;
        bindings_.flag(check, &project::ProjectSettings::ebook_bars, box.bar);
    }
    bars->addRow(barGrid);

    QFormLayout* buttons = section(column, QStringLiteral("工具栏按钮"));
    // One row per toolbar button: the settings key it is bound to, the caption, the object name of
    // its list and the standard icon shown beside it.
    const struct {
        project::ToolbarButton button;
        const char* text;
        const char* name;
        QStyle::StandardPixmap icon;
    } lists[] = {
        {project::kButtonBack, "返回", "ComboTBC_Back", QStyle::SP_ArrowBack},
        {project::kButtonForward, "前进", "ComboTBC_Forward", QStyle::SP_ArrowForward},
        {project::kButtonStop, "停止", "ComboTBC_Stop", QStyle::SP_BrowserStop},
        {project::kButtonRefresh, "刷新", "ComboTBC_Refresh", QStyle::SP_BrowserReload},
        {project::kButtonHome, "主页", "ComboTBC_Home", QStyle::SP_DirHomeIcon},
        {project::kButtonPrint, "打印", "ComboTBC_Print", QStyle::SP_DialogSaveButton},
        {project::kButtonTextSize, "文本大小", "ComboTBC_TextSize",
         QStyle::SP_FileDialogDetailedView},
        {project::kButtonFullscreen, "全屏", "ComboTBC_FullScreen", QStyle::SP_TitleBarMaxButton},
        {project::kButtonContents, "内容", "ComboTBC_Contents", QStyle::SP_FileDialogListView},
        {project::kButtonBookmarks, "书签", "ComboTBC_Bookmarks", QStyle::SP_DialogApplyButton},
        {project::kButtonExit, "退出", "ComboTBC_Exit", QStyle::SP_DialogCloseButton},
    };
    // The build stops if a toolbar button is added to the project without a row here. Only the
    // count is compared, so a button listed twice in place of another would pass.
    static_assert(std::size(lists) == project::kToolbarButtonCount);
    // The position of an item is the button state it stands for.
    const QStringList states = {QStringLiteral("启用"), QStringLiteral("禁用"),
                                QStringLiteral("隐藏")};
    for (const auto& entry : lists) {
        auto* list = new QComboBox;
        list->setObjectName(QString::fromLatin1(entry.name));
        // Every list gets the same items in the same order: 启用 is index 0, 禁用 1 and 隐藏 2.
        // Reordering the strings would put a different caption on the states of existing projects.
        list->addItems(states);
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        auto* icon = new QLabel;
        // The icon is taken from the application's style once, as a fixed pixmap, so the label
        // does not follow a later change of style.
        icon->setPixmap(QApplication::style()->standardIcon(entry.icon).pixmap(16, 16));
        // Icon and caption are packed together as the label side of the form row, which leaves the
        // field column to the lists and keeps them aligned.
        buttons->addRow(packedRow({icon, caption(QString::fromUtf8(entry.text), list)}), list);
        bindings_.toolbarButton(list, entry.button);
    }
    // Without this policy some styles would stretch the lists across the page; here they keep the
    // width their longest item asks for.
    buttons->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    column->addStretch();
}

// No control on this page depends on another, so nothing has to be updated after the bindings.
void BarsPage::fill(project::TProject& project) { bindings_.fill(project.settings); }

void BarsPage::store(project::TProject& project) { bindings_.store(project.settings); }

// ---------------------------------------------------------------- logo

LogoPage::LogoPage(const char* key, const QString& heading, PageHost& host, QWidget* parent)
    : SettingsPage(key, heading, host, parent) {
    QVBoxLayout* column = pageColumn(*this);
    QFormLayout* form = section(column);
    enable_ =
        checkBox(QStringLiteral("自定义标识图像显示在 eBook 查看器的版权上面。"), "ChkEnableLogo");
    form->addRow(enable_);
    image_ = lineEdit("EditLogoImage");
    browse_ = browseButton("BtnBrowseLogoImage");
    url_ = lineEdit("EditLogoURL");
    tooltip_ = lineEdit("EditLogoTooltip");
    // addRow returns the label of each row. They are kept because enableGroup has to grey them
    // along with the fields they describe.
    captions_ = {addRow(form, QStringLiteral("图像文件:"), image_, row({image_, browse_})),
                 addRow(form, QStringLiteral("网址"), url_),
                 addRow(form, QStringLiteral("工具提示"), tooltip_)};
    // The picture area has the size of the logo and cuts a larger image from its top left corner
    // instead of scaling it, in line with the hint below.
    preview_ =
        new PreviewPicture("ImageLogoPreview", QSize(28, 28), PreviewPicture::Fit::CutTopLeft);
    preview_->setAccessibleName(QStringLiteral("标识预览"));
    form->addRow(QString(), preview_);
    column->addWidget(hint(QStringLiteral(
        "标识图像大小必须是 28x28。大图像将被剪成 28x28，显示在 eBook 查看器的版权上面。")));
    column->addStretch();

    bindings_.check(enable_, &project::ProjectSettings::customized_logo);
    bindings_.text(image_, &project::ProjectSettings::logo_image);
    bindings_.text(url_, &project::ProjectSettings::logo_url);
    bindings_.text(tooltip_, &project::ProjectSettings::logo_tooltip);
    // Brings the fields in line with the check box before the first fill.
    enableGroup();

    // clicked comes only from the user and not from a check state set by code, which is why fill
    // calls enableGroup itself.
    connect(enable_, &QCheckBox::clicked, this, &LogoPage::enableGroup);
    connect(browse_, &QPushButton::clicked, this, &LogoPage::browse);
}

void LogoPage::fill(project::TProject& project) {
    bindings_.fill(project.settings);
    enableGroup();
    // The preview reads its path from the edit field, so this has to come after the bindings have
    // filled that field.
    preview_->refresh(trimmedPath(image_));
}

void LogoPage::store(project::TProject& project) { bindings_.store(project.settings); }

void LogoPage::enableGroup() {
    const bool enabled = enable_->isChecked();
    setGroupEnabled({image_, url_, tooltip_, browse_}, enabled);
    for (QLabel* label : captions_) label->setEnabled(enabled);
}

// The preview is reloaded only when chooseFileFor reports success; otherwise the old picture
// stays. The start folder comes from dialogFolder, which is given both the current field and the
// source folder. The filter alternates captions and patterns, separated by bars.
void LogoPage::browse() {
    const std::string source = host().sourceFolder();
    if (chooseFileFor(
            image_, source,
            QStringLiteral("图形文件      (*.jpg, *.gif, *.bmp, *.ico, *.wmf)|*.jpg;*.gif;"
                           "*.bmp;*.ico;*.wmf|所有文件  (*.*)|*.*"),
            dialogFolder(image_, source)))
        preview_->refresh(trimmedPath(image_));
}

// ---------------------------------------------------------------- about dialog

AboutDialogPage::AboutDialogPage(const char* key, const QString& heading, PageHost& host,
                                 QWidget* parent, const ProjectDetailsPage& details)
    : SettingsPage(key, heading, host, parent), details_(details) {
    // details_ refers to another page and does not own it, so that page has to live at least as
    // long as this one can open a preview.
    QVBoxLayout* column = pageColumn(*this);
    system_ = radioButton(QStringLiteral("显示默认关于对话框"), "RadioAboutSystemGenerated");
    column->addWidget(system_);
    QFormLayout* systemGroup = section(column, QStringLiteral("默认关于对话框"));
    background_ = lineEdit("EditDefaultAboutDlgBackgroundImage");
    browseBackground_ = browseButton("BtnBrowseDefaultAboutDialogBackgroundImage");
    backgroundCaption_ = addRow(systemGroup, QStringLiteral("背景图像"), background_,
                                row({background_, browseBackground_}));
    systemGroup->addRow(hint(QStringLiteral("默认关于对话框将显示你的方案的详细信息。")));

    // Like system_, this button is added straight to the page's column, so both have the same
    // parent, which Qt's automatic exclusivity needs. Moving one of them into a section would let
    // both be checked.
    custom_ = radioButton(QStringLiteral("显示自定义关于对话框"), "RadioAboutUserCustomized");
    column->addWidget(custom_);
    QFormLayout* customGroup = section(column, QStringLiteral("自定义关于对话框"));
    contentFile_ = lineEdit("EditAboutDlgContentFile");
    // The author cannot type here, so the text comes from the settings or from the browse button.
    // The background field above stays editable, and openPreview trims it for that reason.
    contentFile_->setReadOnly(true);
    browseContentFile_ = browseButton("BtnBrowseAboutContentFile");
    contentCaption_ = addRow(customGroup, QStringLiteral("内容文件"), contentFile_,
                             row({contentFile_, browseContentFile_}));
    width_ = lineEdit("EditAboutPreviewDlgWidth");
    height_ = lineEdit("EditAboutPreviewDlgHeight");
    for (QLineEdit* field : {width_, height_}) field->setMaximumWidth(70);
    heightCaption_ = caption(QStringLiteral("X"), height_);
    height_->setAccessibleName(QStringLiteral("窗口高度"));
    sizeCaption_ = addRow(customGroup, QStringLiteral("窗口大小:"), width_,
                          packedRow({width_, heightCaption_, height_}));
    // These sizes stand until a project is filled in, so a preview opened before that has 400 by
    // 300 to work with.
    width_->setText(QStringLiteral("400"));
    height_->setText(QStringLiteral("300"));

    QPushButton* preview = linkButton(QStringLiteral("关于对话框预览"), "lcAboutDialogPreview");
    column->addWidget(preview);
    column->addStretch();

    // The setting is a plain bool, with true for the default dialog and false for the custom one.
    bindings_.choice<bool>({{system_, true}, {custom_, false}},
                           &project::ProjectSettings::about_dialog_sys, false);
    bindings_.text(background_, &project::ProjectSettings::about_dialog_defdlg_background_image);
    bindings_.text(contentFile_, &project::ProjectSettings::about_dialog_content_file);
    bindings_.text(width_, &project::ProjectSettings::about_dialog_cx);
    bindings_.text(height_, &project::ProjectSettings::about_dialog_cy);

    // One connection is enough: as the two buttons exclude each other, choosing either one changes
    // system_.
    connect(system_, &QRadioButton::toggled, this, &AboutDialogPage::enableGroups);
    // The page is passed as context object, so Qt drops the connection when the page is destroyed
    // and the captured this is not used afterwards.
    connect(browseContentFile_, &QPushButton::clicked, this, [this] {
        browse(contentFile_,
               QStringLiteral("HTML 文件  (*.htm, *.html)|*.htm;*.html|所有文件  (*.*)|*.*"));
    });
    connect(browseBackground_, &QPushButton::clicked, this, [this] {
        browse(background_, QStringLiteral("图像文件    (*.jpg, *.gif, *.bmp)|*.jpg;*.gif;*.bmp|"
                                           "所有文件  (*.*)|*.*"));
    });
    connect(preview, &QPushButton::clicked, this, &AboutDialogPage::openPreview);
}

void AboutDialogPage::fill(project::TProject& project) {
    bindings_.fill(project.settings);
    enableGroups();
}

void AboutDialogPage::store(project::TProject& project) { bindings_.store(project.settings); }

// Exactly one of the two groups is enabled, decided by system_ alone. If neither button is
// checked, the custom group is the open one.
void AboutDialogPage::enableGroups() {
    const bool system = system_->isChecked();
    setGroupEnabled({background_, browseBackground_, backgroundCaption_}, system);
    setGroupEnabled({contentFile_, browseContentFile_, width_, height_, contentCaption_,
                     sizeCaption_, heightCaption_},
                    !system);
}

// Both browse buttons start in the source folder, taken without the blanks
// around it.
void AboutDialogPage::browse(QLineEdit* field, const QString& filter) {
    // The host gives the folder as a std::string in local encoding. It is converted to QString for
    // trimming, which then works on characters and not on bytes, and converted back for the file
    // dialog.
    const std::string source =
        platform::toLocalText(fromLocalText(host().sourceFolder()).trimmed());
    if (chooseFileFor(field, source, filter, source)) enableGroups();
}

// Shows the chosen dialog with what the page holds now, before anything is stored: the texts come
// from the edit fields and the project details are asked from the details page at the click. Each
// dialog lives on the stack and exec blocks until it is closed, so nothing remains to be deleted.
void AboutDialogPage::openPreview() {
    QWidget* owner = window();
    if (system_->isChecked()) {
        TFormAboutPreview dialog(owner, details_.details(), background_->text().trimmed());
        dialog.exec();
        return;
    }
    // With neither button checked there is no dialog to show, so the click does nothing.
    if (!custom_->isChecked()) return;
    // A custom dialog has no content without a file, so the author gets a message and no window
    // opens.
    if (contentFile_->text().isEmpty()) {
        platform::showMessage(
            host().dialogOwner(),
            platform::toLocalText(QStringLiteral("请首先选择一个 HTML 内容的文件!")), "Quillbind");
        return;
    }
    // Width and height are handed over as the text in the fields, with no conversion or range
    // check here. The source folder goes along, trimmed in the same way as for browsing.
    TFormAboutDlgUser dialog(owner, width_->text(), height_->text(), contentFile_->text(),
                             fromLocalText(host().sourceFolder()).trimmed());
    dialog.exec();
}

}  // namespace editor
