/*
 * Lets the author show a logo of their own in the reader, with an image, a web address and a
 * tooltip. The check box governs the whole group: enableGroup runs at the end of construction, on
 * each toggle and after each fill, so controls and captions match the box. The values travel
 * through the bindings, and the preview is refreshed once a fill has set the image path.
 */
#include "pages/logo_page.h"

#include "base/page_widgets.h"
#include "base/picture_field.h"

#include "project/project.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

LogoPage::LogoPage(const char* key, const QString& heading, PageHost& host, QWidget* parent)
    : SettingsPage(key, heading, host, parent) {
    QVBoxLayout* column = pageColumn(*this);
    QFormLayout* form = section(column);
    enable_ = checkBox(tr("自定义标识图像显示在 eBook 查看器的版权上面。"), "ChkEnableLogo");
    form->addRow(enable_);
    // The preview is cut at the top left, not scaled, to match the hint below: of a 100x50
    // picture, the 28x28 corner is shown.
    image_ = new PictureField(*this, {"EditLogoImage", "BtnBrowseLogoImage", "ImageLogoPreview"},
                              QSize(28, 28), PreviewPicture::Fit::CutTopLeft,
                              tr("图形文件      (*.jpg, *.gif, *.bmp, *.ico, *.wmf)|*.jpg;*.gif;"
                                 "*.bmp;*.ico;*.wmf|所有文件  (*.*)|*.*"),
                              true);
    url_ = lineEdit("EditLogoURL");
    tooltip_ = lineEdit("EditLogoTooltip");
    // The captions are kept so that enableGroup can grey them out along with their fields.
    captions_ = {addRow(form, tr("图像文件:"), image_->field(), image_),
                 addRow(form, tr("网址"), url_), addRow(form, tr("工具提示"), tooltip_)};
    // The preview's row has no caption, so the name for screen readers is set here.
    image_->preview()->setAccessibleName(tr("标识预览"));
    form->addRow(QString(), image_->preview());
    column->addWidget(hint(
        tr("标识图像大小必须是 28x28。大图像将被剪成 28x28，显示在 eBook 查看器的版权上面。")));
    column->addStretch();

    bindings_.check(enable_, &project::ProjectSettings::customized_logo);
    bindings_.text(image_->field(), &project::ProjectSettings::logo_image);
    bindings_.text(url_, &project::ProjectSettings::logo_url);
    bindings_.text(tooltip_, &project::ProjectSettings::logo_tooltip);
    enableGroup();

    connect(enable_, &QCheckBox::toggled, this, &LogoPage::enableGroup);
}

void LogoPage::fillControls(project::TProject& project) {
    bindings_.fill(project.settings);
    // Needed even though toggled is connected, because a fill that leaves the box unchanged emits
    // nothing.
    enableGroup();
    image_->refresh();
}

void LogoPage::storeSettings(project::ProjectSettings& settings) const {
    bindings_.store(settings);
}

void LogoPage::enableGroup() {
    const bool enabled = enable_->isChecked();
    setGroupEnabled({image_->field(), url_, tooltip_, image_->browseButton()}, enabled);
    for (QLabel* label : captions_) label->setEnabled(enabled);
}

}  // namespace editor
