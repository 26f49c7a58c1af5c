#include "platform/path.h"
#include "platform/qt/local_text.h"
#include "wizard_frame.h"
#include "wizard_pages.h"
#include "wizard_state.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace wizard {

using platform::fromLocalText;
using platform::toLocalText;

namespace {

// The last component of the source folder ("D:\books\mybook\" gives
// "mybook"); nothing for a folder of three characters or fewer, a drive root.
std::string proposedFileName(std::string sourceFolder) {
    if (sourceFolder.size() <= 3) return {};
    // The name is what follows the last separator, so a trailing one has to go first. Only one is
    // removed.
    if (platform::isSeparator(sourceFolder.back())) sourceFolder.pop_back();
    return platform::fileNameOf(sourceFolder);
}

}  // namespace

void OutputPage::addControls(TemplateLayout& layout) {
    QLabel* fileNameLabel = layout.text(tr("eBook 文件名:"), {42, 25, 52, 8});
    fileName_ = layout.edit("fileName", {42, 36, 204, 14}, fileNameLabel);
    QLabel* folderLabel = layout.text(tr("选择输出文件夹:"), {42, 56, 72, 8});
    outputFolder_ = layout.edit("outputFolder", {42, 67, 204, 14}, folderLabel);
    QPushButton* browse = layout.button(tr("浏览(&O)"), "browseOutputFolder", {248, 67, 50, 14});
    selfExecutable_ = layout.checkBox(tr("创建自解压 eBook (生成一个 .EXE 文件)。"),
                                      "selfExecutable", {42, 99, 181, 10});
    connect(browse, &QPushButton::clicked, this, &OutputPage::browse);
}

void OutputPage::onSetActive() {
    WizardState& state = wizardState();
    if (state.fileName.empty()) state.fileName = proposedFileName(state.sourceFolder);
    fill();
    if (state.fileName.empty())
        fileName_->setFocus();
    else
        outputFolder_->setFocus();
    showPageTexts({tr("Quillbind 向导 - 步骤 4/4"), tr("eBook 输出文件名"),
                   tr("为你的 eBook 设置文件名。"), true, tr("取消")});
    frame().enableNext(true);
}

bool OutputPage::onNext() {
    store();
    if (fileName_->text().isEmpty()) {
        showInformation(tr("请为你的 eBook 输入文件名。"), tr("eBook 文件名"));
        fileName_->setFocus();
        return false;
    }
    const QString folder = outputFolder_->text();
    if (folder.isEmpty()) {
        showInformation(tr("请选择一个输出文件夹。"), tr("输出文件夹"));
        outputFolder_->setFocus();
        return false;
    }
    if (!QFileInfo(folder).isDir()) {
        showInformation(tr("%1 是一个无效的目录").arg(folder), tr("错误"));
        outputFolder_->setFocus();
        return false;
    }
    return true;
}

void OutputPage::onKillActive() { store(); }

void OutputPage::fill() {
    const WizardState& state = wizardState();
    fileName_->setText(fromLocalText(state.fileName));
    outputFolder_->setText(fromLocalText(state.outputFolder));
    selfExecutable_->setChecked(state.selfExecutable == 1);
}

void OutputPage::store() const {
    WizardState& state = wizardState();
    state.fileName = toLocalText(fileName_->text());
    state.outputFolder = toLocalText(outputFolder_->text());
    state.selfExecutable = selfExecutable_->isChecked() ? 1 : 0;
}

void OutputPage::browse() {
    store();
    if (const auto chosen = chooseFolder(tr("选择 eBook 输出文件夹"))) {
        wizardState().outputFolder = *chosen;
        fill();
    }
}

}  // namespace wizard
