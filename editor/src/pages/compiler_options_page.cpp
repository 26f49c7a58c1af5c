/*
 * Builds the page for the output folder, the file name, the compression and the self-extracting
 * option. The constructor binds each setting to its control once, and filling and storing both run
 * over those bindings, so a new setting needs only a control and a binding. The output folder can
 * be typed or picked; picking only sets the field, and the project gets the value when the page is
 * stored.
 */
#include "pages/compiler_options_page.h"

#include "base/page_widgets.h"

#include "platform/qt/local_text.h"
#include "project/project.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace editor {

using platform::fromLocalText;
using platform::toLocalText;

CompilerOptionsPage::CompilerOptionsPage(const char* key, const QString& heading, PageHost& host,
                                         QWidget* parent)
    : SettingsPage(key, heading, host, parent) {
    QVBoxLayout* column = pageColumn(*this);
    QFormLayout* form = section(column);
    // A member, because browseTargetFolder reads and sets it later; the other controls are needed
    // only while the page is built.
    targetFolder_ = lineEdit("EditTargetDir");
    QPushButton* browse = browseButton("BtnBrowseTargetDir");
    addRow(form, tr("eBook 输出文件夹"), targetFolder_, row({targetFolder_, browse}));
    QLineEdit* fileName = lineEdit("EditEbkFileName");
    addRow(form, tr("eBook 文件名"), fileName);
    column->addWidget(
        hint(tr("不要为你的 eBook 文件设置扩展名。eBook "
                "文件扩展名是通过你的编译器设置自动生成的。")));

    QFormLayout* compression = section(column, tr("压缩选项"));
    QRadioButton* fast = radioButton(tr("最快压缩速度"), "RadioCompressFast");
    QRadioButton* better = radioButton(tr("最好压缩比率"), "RadioCompressBetter");
    compression->addRow(fast);
    compression->addRow(better);
    // Radio buttons start unchecked, so this gives the pair a choice before the first fill. It
    // agrees with the BetterRatio passed last to the choice binding below.
    better->setChecked(true);

    QFormLayout* output = section(column, tr("输出选项"));
    QCheckBox* selfExecutable =
        checkBox(tr("创建自解压 eBook ( .EXE eBook )。"), "ChkSelfExecutable");
    output->addRow(selfExecutable);
    selfExecutable->setChecked(true);
    column->addStretch();

    bindings_.text(targetFolder_, &project::ProjectSettings::target_directory);
    bindings_.text(fileName, &project::ProjectSettings::ebk_filename);
    // Each button is tied to an enum value, not to its place on the page, so the two can be moved
    // freely.
    bindings_.choice<project::CompressOption>({{fast, project::CompressOption::FastSpeed},
                                               {better, project::CompressOption::BetterRatio}},
                                              &project::ProjectSettings::compress_option,
                                              project::CompressOption::BetterRatio);
    bindings_.check(selfExecutable, &project::ProjectSettings::self_executable);

    connect(browse, &QPushButton::clicked, this, &CompilerOptionsPage::browseTargetFolder);
}

void CompilerOptionsPage::fillControls(project::TProject& project) {
    bindings_.fill(project.settings);
}

void CompilerOptionsPage::storeSettings(project::ProjectSettings& settings) const {
    bindings_.store(settings);
}

void CompilerOptionsPage::browseTargetFolder() {
    const std::string current = fieldText(targetFolder_);
    // The dialog starts at the folder in the field, or at the system's temporary folder when the
    // field is empty. Paths are std::string here, hence the conversions to and from QString.
    const std::optional<std::string> chosen =
        chooseFolder(host().dialogOwner(), tr("选择一个文件夹作为 EBook 编译输出文件夹"),
                     current.empty() ? toLocalText(QDir::tempPath()) : current);
    // Without a chosen folder the field keeps its text.
    if (chosen) targetFolder_->setText(fromLocalText(*chosen));
}

}  // namespace editor
