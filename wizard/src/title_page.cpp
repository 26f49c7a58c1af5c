#include "platform/qt/local_text.h"
#include "wizard_frame.h"
#include "wizard_pages.h"
#include "wizard_state.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace wizard {

using platform::fromLocalText;
using platform::toLocalText;

void TitlePage::addControls(TemplateLayout& layout) {
    QLabel* titleLabel = layout.text(tr("输入 eBook 标题:"), {42, 25, 66, 8});
    title_ = layout.edit("title", {42, 36, 261, 14}, titleLabel);
    QLabel* iconLabel = layout.text(tr("为这个 eBook 选择一个图标文件 (可选):"), {42, 62, 160, 8});
    icon_ = layout.edit("iconFile", {42, 73, 211, 14}, iconLabel);
    QPushButton* browseIcon = layout.button(tr("浏览(&S)"), "browseIcon", {256, 73, 48, 14});
    showSplash_ = layout.checkBox(tr("显示闪屏窗口。(运行 GIF, JPEG, BMP 和 WMF 格式)"),
                                  "showSplash", {42, 97, 227, 10});
    splashImage_ = layout.edit("splashImage", {42, 110, 211, 14});
    // Named by the box above it, which has no label of its own to lend.
    splashImage_->setAccessibleName(tr("闪屏图像文件"));
    browseSplashImage_ =
        layout.button(tr("图像文件(&F):"), "browseSplashImage", {256, 111, 60, 14});
    splashImage_->setEnabled(false);
    browseSplashImage_->setEnabled(false);

    connect(title_, &QLineEdit::textChanged, this, &TitlePage::updateNext);
    connect(splashImage_, &QLineEdit::textChanged, this, &TitlePage::updateNext);
    connect(showSplash_, &QCheckBox::clicked, this, [this] {
        enableSplashImage();
        updateNext();
    });
    connect(browseIcon, &QPushButton::clicked, this, &TitlePage::browseIcon);
    connect(browseSplashImage_, &QPushButton::clicked, this, &TitlePage::browseSplashImage);
}

void TitlePage::onSetActive() {
    title_->setFocus();
    fill();
    showPageTexts({tr("Quillbind 向导 - 步骤 2/4"), tr("eBook 标题"), tr("输入你的 eBook 标题。"),
                   true, tr("取消")});
    updateNext();
}

void TitlePage::onKillActive() { store(); }

void TitlePage::fill() {
    const WizardState& state = wizardState();
    title_->setText(fromLocalText(state.title));
    icon_->setText(fromLocalText(state.iconFile));
    showSplash_->setChecked(state.showSplash == 1);
    splashImage_->setText(fromLocalText(state.splashImage));
    enableSplashImage();
}

void TitlePage::store() const {
    WizardState& state = wizardState();
    state.title = toLocalText(title_->text());
    state.iconFile = toLocalText(icon_->text());
    state.showSplash = showSplash_->isChecked() ? 1 : 0;
    state.splashImage = toLocalText(splashImage_->text());
}

// A title is needed, and an image when the splash window is wanted.
void TitlePage::updateNext() const {
    // With a title and a ticked box but no image, Next stays off; clearing the box or naming an
    // image turns it on.
    frame().enableNext(!isBlank(title_->text()) &&
                       !(showSplash_->isChecked() && isBlank(splashImage_->text())));
}

// The image path stays when the splash window is switched off.
void TitlePage::enableSplashImage() {
    splashImage_->setEnabled(showSplash_->isChecked());
    browseSplashImage_->setEnabled(showSplash_->isChecked());
}

void TitlePage::browseIcon() {
    store();
    if (const auto chosen =
            chooseFile(tr("图标文件   (*.ico)|*.ico|所有文件  (*.*)|*.*"), std::string())) {
        wizardState().iconFile = *chosen;
        fill();
    }
}

void TitlePage::browseSplashImage() {
    store();
    const std::string& sourceFolder = wizardState().sourceFolder;
    const auto chosen =
        chooseFile(tr("GIF 文件  (*.gif)|*.gif|JPEG 文件  (*.jpg)|*.jpg|位图文件     (*.bmp)|*.bmp|"
                      "WMF 文件  (*.wmf)|*.wmf|所有文件  (*.*)|*.*"),
                   sourceFolder);
    if (!chosen) return;
    if (!liesInSourceFolder(*chosen, sourceFolder)) {
        showInformation(tr("闪屏图像文件必须位于你的 eBook 源目录里!"), tr("错误"));
        return;
    }
    wizardState().splashImage = *chosen;
    fill();
}

}  // namespace wizard
