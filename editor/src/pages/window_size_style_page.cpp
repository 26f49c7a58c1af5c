#include "pages/window_size_style_page.h"

#include "base/page_rules.h"
#include "base/page_widgets.h"
#include "previews/window_preview.h"

#include "project/project.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace editor {

WindowSizeStylePage::WindowSizeStylePage(const char* key, const QString& heading, PageHost& host,
                                         QWidget* parent)
    : SettingsPage(key, heading, host, parent) {
    QVBoxLayout* column = pageColumn(*this);
    auto* upper = new QHBoxLayout;
    auto* leftColumn = new QVBoxLayout;
    upper->addLayout(leftColumn, 1);
    column->addLayout(upper);

    QFormLayout* size = section(leftColumn, tr("窗口大小"));
    sizeNormal_ = radioButton(tr("默认"), "RadioWindowNormal");
    sizeMaximize_ = radioButton(tr("最大化"), "RadioWindowMaximize");
    sizeFullScreen_ = radioButton(tr("全屏"), "RadioWindowFullScreen");
    sizeCustomize_ = radioButton(tr("自定义"), "RadioWindowCustomize");
    width_ = lineEdit("EditWindowCX");
    height_ = lineEdit("EditWindowCY");
    width_->setAccessibleName(tr("自定义宽度"));
    heightCaption_ = caption(QStringLiteral("X"), height_);
    height_->setAccessibleName(tr("自定义高度"));
    for (QLineEdit* field : {width_, height_}) field->setMaximumWidth(70);
    size->addRow(sizeNormal_);
    size->addRow(sizeMaximize_);
    size->addRow(sizeFullScreen_);
    size->addRow(packedRow({sizeCustomize_, width_, heightCaption_, height_}));
    makeExclusive({sizeNormal_, sizeMaximize_, sizeFullScreen_, sizeCustomize_}, this);

    QFormLayout* position = section(leftColumn, tr("窗口位置"));
    QRadioButton* positionDefault = radioButton(tr("默认"), "RadioWindowPosDefault");
    QRadioButton* positionCenter = radioButton(tr("屏幕中心"), "RadioWindowPosCenter");
    positionCustomize_ = radioButton(tr("自定义"), "RadioWindowPosCustomize");
    left_ = lineEdit("EditWindowLeft");
    top_ = lineEdit("EditWindowTop");
    leftCaption_ = caption(tr("左"), left_);
    topCaption_ = caption(tr("顶部对齐"), top_);
    for (QLineEdit* field : {left_, top_}) field->setMaximumWidth(70);
    position->addRow(positionDefault);
    position->addRow(positionCenter);
    position->addRow(packedRow({positionCustomize_, leftCaption_, left_, topCaption_, top_}));
    makeExclusive({positionDefault, positionCenter, positionCustomize_}, this);

    auto* rightColumn = new QVBoxLayout;
    upper->addLayout(rightColumn, 1);
    QFormLayout* border = section(rightColumn, tr("边框样式"));
    borderStyles_ = {
        {radioButton(tr("无"), "RadioBSNone"), project::BorderStyle::None},
        {radioButton(tr("淡"), "RadioBSThin"), project::BorderStyle::Thin},
        {radioButton(tr("大小表格"), "RadioBSSizeable"), project::BorderStyle::Sizeable},
        {radioButton(tr("工具窗口"), "RadioBSToolWindow"), project::BorderStyle::ToolWindow},
        {radioButton(tr("大小表格工具窗口"), "RadioBSSizeableToolWindow"),
         project::BorderStyle::SizeableToolWindow},
    };
    for (const auto& [button, style] : borderStyles_) border->addRow(button);

    QFormLayout* icons = section(rightColumn, tr("边框图标"));
    close_ = checkBox(tr("关闭"), "ChkBIClose");
    minimize_ = checkBox(tr("最小化"), "ChkBIMin");
    maximize_ = checkBox(tr("最大化"), "ChkBIMax");
    icons->addRow(packedRow({close_, minimize_, maximize_}));
    rightColumn->addStretch();

    QFormLayout* previewArea = section(column, tr("窗体风格预览"));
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
    bindings_.flag(close_, &project::ProjectSettings::border_icon, project::kBorderIconClose);
    bindings_.flag(minimize_, &project::ProjectSettings::border_icon, project::kBorderIconMinimize);
    bindings_.flag(maximize_, &project::ProjectSettings::border_icon, project::kBorderIconMaximize);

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

void WindowSizeStylePage::fillControls(project::TProject& project) {
    bindings_.fill(project.settings);
    enablePositionFields();
    refresh();
}

void WindowSizeStylePage::storeSettings(project::ProjectSettings& settings) const {
    bindings_.store(settings);
}

void WindowSizeStylePage::refresh() {
    // With none of the four buttons checked, neither branch runs and the fields keep the state
    // they had.
    if (sizeCustomize_->isChecked())
        setGroupEnabled({width_, height_, heightCaption_}, true);
    else if (sizeNormal_->isChecked() || sizeMaximize_->isChecked() || sizeFullScreen_->isChecked())
        setGroupEnabled({width_, height_, heightCaption_}, false);

    // Starts from the style the preview already has, so it stays as it is while no style button is
    // checked.
    project::BorderStyle style = preview_->borderStyle();
    for (const auto& [button, value] : borderStyles_)
        if (button->isChecked()) style = value;
    // The close box counts as well as the style here, which is why toggling it must run refresh
    // too.
    const BorderIconBoxes boxes = borderIconBoxes(style, close_->isChecked());
    close_->setEnabled(boxes.close);
    minimize_->setEnabled(boxes.minimizeMaximize);
    maximize_->setEnabled(boxes.minimizeMaximize);

    // Collects the bits from the checks alone, even from boxes just disabled. With close and
    // minimize checked and maximize clear, checked is kBorderIconClose | kBorderIconMinimize;
    // shownBorderIcons then decides what the style lets the preview show. The boxes themselves
    // keep their checks, so going back to an earlier style brings the user's choice back.
    std::uint8_t checked = 0;
    if (close_->isChecked()) checked |= project::kBorderIconClose;
    if (minimize_->isChecked()) checked |= project::kBorderIconMinimize;
    if (maximize_->isChecked()) checked |= project::kBorderIconMaximize;
    preview_->setBorderStyle(style);
    preview_->setBorderIcons(shownBorderIcons(style, checked));
}

void WindowSizeStylePage::enablePositionFields() {
    // The captions are switched with their fields, so the whole row looks active or inactive
    // together.
    setGroupEnabled({left_, top_, leftCaption_, topCaption_}, positionCustomize_->isChecked());
}

}  // namespace editor
