#include "pages/splash_page.h"

#include "base/page_rules.h"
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

SplashPage::SplashPage(const char* key, const QString& heading, PageHost& host, QWidget* parent)
    : SettingsPage(key, heading, host, parent) {
    constexpr int kDelayMax = 10000;
    QVBoxLayout* column = pageColumn(*this);
    QFormLayout* form = section(column);
    enable_ = checkBox(tr("启动时显示闪屏"), "ChkEnableSplash");
    form->addRow(enable_);
    image_ =
        new PictureField(*this, {"EditSplashImage", "BtnSplashImage", "ImageSplashPreview"},
                         QSize(320, 180), PreviewPicture::Fit::ScaleDown,
                         tr("图形文件      (*.jpg, *.gif, *.bmp, *.wmf)|*.jpg;*.gif;*.bmp;*.wmf|"
                            "所有文件  (*.*)|*.*"),
                         true);
    image_->field()->setReadOnly(true);
    addRow(form, tr("闪屏图像"), image_->field(), image_);

    delay_ = lineEdit("EditSplashDelayTime");
    delay_->setMaximumWidth(80);
    upDown_ = new UpDown("UpDownSplashDelayTime", delay_, 0, kDelayMax);
    auto* seconds = new QLabel(tr("秒后"));
    delayCaption_ = addRow(form, tr("延迟时间"), delay_, packedRow({delay_, upDown_, seconds}));
    delay_->setText(QStringLiteral("0"));

    closeByMouse_ = checkBox(tr("当单击鼠标按钮时关闭"), "ChkCloseSplashByMouse");
    form->addRow(closeByMouse_);
    closeByKey_ = checkBox(tr("当按任意键时关闭"), "ChkCloseSplashByKey");
    form->addRow(closeByKey_);
    addRow(form, tr("闪屏预览"), image_->preview());
    column->addWidget(hint(tr("支持图像格式: JPG, GIF, BMP, WMF.")));
    column->addStretch();

    bindings_.check(enable_, &project::ProjectSettings::show_splash);
    bindings_.text(delay_, &project::ProjectSettings::delay_time);
    bindings_.check(closeByMouse_, &project::ProjectSettings::close_by_mouse);
    bindings_.check(closeByKey_, &project::ProjectSettings::close_by_key);
    bindings_.text(image_->field(), &project::ProjectSettings::splash_image);
    enableGroup();

    connect(enable_, &QCheckBox::toggled, this, &SplashPage::enableGroup);
}

void SplashPage::fillControls(project::TProject& project) {
    bindings_.fill(project.settings);
    upDown_->setPosition(splashDelayPosition(project.settings.delay_time));
    enableGroup();
    image_->refresh();
}

void SplashPage::storeSettings(project::ProjectSettings& settings) const {
    bindings_.store(settings);
}

void SplashPage::enableGroup() {
    // The enable box is not in this list, so it stays usable and can switch the group back on.
    setGroupEnabled({image_->field(), delay_, upDown_, closeByMouse_, closeByKey_,
                     image_->browseButton(), delayCaption_},
                    enable_->isChecked());
}

}  // namespace editor
