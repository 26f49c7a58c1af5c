#include "platform/path.h"
#include "platform/qt/local_text.h"
#include "wizard_frame.h"
#include "wizard_pages.h"
#include "wizard_state.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace wizard {

using platform::fromLocalText;
using platform::toLocalText;

void StartPagePage::addControls(TemplateLayout& layout) {
    QLabel* label = layout.text(tr("选择开始页(&S):"), {43, 25, 68, 8});
    startPage_ = layout.edit("startPage", {43, 36, 191, 14}, label);
    QPushButton* browse = layout.button(tr("浏览(&W)..."), "browseStartPage", {236, 36, 43, 14});
    connect(browse, &QPushButton::clicked, this, &StartPagePage::browse);
}

void StartPagePage::onSetActive() {
    startPage_->setFocus();
    showPageTexts({tr("Quillbind 向导 - 步骤 3/4"), tr("eBook 开始页"),
                   tr("选择打开 eBook 时的首页。"), true, tr("取消")});
    frame().enableNext(true);
    startPage_->setText(fromLocalText(wizardState().startPage));
}

// A book needs a start page, and a relative path would be read from
// wherever the editor happens to run. Where a typed full path lies is left to
// the compile, which names it; only a browsed one is checked at once.
bool StartPagePage::onNext() {
    store();
    const QString typed = startPage_->text().trimmed();
    QString refusal;
    if (typed.isEmpty()) {
        refusal = tr("请选择打开 eBook 时的首页!");
    } else if (!platform::isFullPath(toLocalText(typed))) {
        refusal = tr("%1 不是完整路径。开始页必须位于你的 eBook 目录里!").arg(typed);
    }
    if (refusal.isEmpty()) return true;
    showInformation(refusal, tr("错误"));
    startPage_->setFocus();
    return false;
}

void StartPagePage::onKillActive() { store(); }

void StartPagePage::store() const { wizardState().startPage = toLocalText(startPage_->text()); }

void StartPagePage::browse() {
    store();
    const std::string& sourceFolder = wizardState().sourceFolder;
    const auto chosen = chooseFile(
        tr("HTML 文件  (*.htm, *.html)|*.htm; *.html|所有文件  (*.*)|*.*"), sourceFolder);
    if (!chosen) return;
    if (!liesInSourceFolder(*chosen, sourceFolder)) {
        showInformation(tr("开始页必须位于你的 eBook 目录里!"), tr("错误"));
        return;
    }
    wizardState().startPage = *chosen;
    startPage_->setText(fromLocalText(*chosen));
}

}  // namespace wizard
