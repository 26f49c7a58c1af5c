/*
 * Lets the author switch on an icon of their own, pick its file and see a preview. The check box
 * only enables or disables the path field and its browse button; unchecking it does not clear the
 * path. A fill runs the bindings first and then brings the enabled state and the preview into line
 * with the new values.
 */
#include "pages/icon_page.h"

#include "base/page_widgets.h"
#include "base/picture_field.h"

#include "project/project.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

IconPage::IconPage(const char* key, const QString& heading, PageHost& host, QWidget* parent)
    : SettingsPage(key, heading, host, parent) {
    QVBoxLayout* column = pageColumn(*this);
    QFormLayout* form = section(column);
    customize_ = checkBox(tr("自定义你的 eBook 图标"), "ChkCustomizeEBookIcon");
    form->addRow(customize_);
    icon_ = new PictureField(*this, {"EditEbkIcon", "BtnBrowseEbkIcon", "ImageIconPreview"},
                             QSize(72, 72), PreviewPicture::Fit::ScaleDown,
                             tr("图标文件   (*.ico)|*.ico|所有文件  (*.*)|*.*"), false);
    icon_->field()->setReadOnly(true);
    addRow(form, tr("图标文件"), icon_->field(), icon_);
    addRow(form, tr("图标预览"), icon_->preview());
    column->addWidget(hint(
        tr("支持图标 (.ico) 包括: 32x32 16 色，32x32 256 色， 32x32 真彩色。图标文件必须位于你的 "
           "eBook 源文件夹中。")));
    column->addStretch();

    bindings_.check(customize_, &project::ProjectSettings::customize_ebook_icon);
    bindings_.text(icon_->field(), &project::ProjectSettings::ebook_icon);
    // toggled reports only changes, so the state the page starts in has to be applied once by
    // hand.
    enableGroup();

    connect(customize_, &QCheckBox::toggled, this, &IconPage::enableGroup);
}

void IconPage::fillControls(project::TProject& project) {
    bindings_.fill(project.settings);
    enableGroup();
    // Comes after the bindings, so that the preview is refreshed from the path just filled in.
    icon_->refresh();
}

void IconPage::storeSettings(project::ProjectSettings& settings) const {
    bindings_.store(settings);
}

void IconPage::enableGroup() {
    setGroupEnabled({icon_->field(), icon_->browseButton()}, customize_->isChecked());
}

}  // namespace editor
