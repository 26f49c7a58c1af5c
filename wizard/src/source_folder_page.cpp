#include "platform/qt/local_text.h"
#include "wizard_frame.h"
#include "wizard_pages.h"
#include "wizard_state.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace wizard {

using platform::fromLocalText;
using platform::toLocalText;

void SourceFolderPage::addControls(TemplateLayout& layout) {
    QLabel* label = layout.text(tr("选择 eBook 源文件文件夹:"), {43, 25, 126, 8});
    folder_ = layout.edit("sourceFolder", {43, 36, 213, 14}, label);
    QPushButton* browse = layout.button(tr("浏览(&O)..."), "browseSourceFolder", {259, 36, 42, 14});
    connect(folder_, &QLineEdit::textChanged, this, &SourceFolderPage::folderEdited);
    connect(browse, &QPushButton::clicked, this, &SourceFolderPage::browse);
}

void SourceFolderPage::onSetActive() {
    folder_->setFocus();
    folder_->setText(fromLocalText(wizardState().sourceFolder));
    showPageTexts({tr("Quillbind 向导 - 步骤 1/4"), tr("选择 eBook 源文件文件夹"),
                   tr("浏览你的 eBook 源文件所在的文件夹。"), true, tr("取消")});
    frame().enableNext(!isBlank(folder_->text()));
}

// The folder is saved on every change, so a cancelled wizard still has it.
void SourceFolderPage::folderEdited() {
    store();
    frame().enableNext(!isBlank(folder_->text()));
}

void SourceFolderPage::browse() {
    if (const auto chosen = chooseFolder(tr("选择 eBook 源文件文件夹")))
        folder_->setText(fromLocalText(*chosen));
}

bool SourceFolderPage::onNext() {
    store();
    const QString folder = folder_->text();
    if (folder.isEmpty()) return false;
    if (!QFileInfo(folder).isDir()) {
        showInformation(tr("%1 是一个无效目录名。").arg(folder), tr("错误"));
        return false;
    }
    proposeFromSourceFolder(wizardState());
    return true;
}

void SourceFolderPage::onKillActive() { store(); }

void SourceFolderPage::store() const { wizardState().sourceFolder = toLocalText(folder_->text()); }

}  // namespace wizard
