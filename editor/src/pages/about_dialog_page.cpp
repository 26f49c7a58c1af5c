/*
 * Builds the page that offers the reader's default about dialog or one made by the author, and
 * opens a preview of the one picked. The constructor lays out both groups of controls and binds
 * them to the project settings; after that, fillControls and storeSettings only run those bindings
 * in one direction or the other. The checked radio button decides which group is enabled and which
 * preview opens. Previews read the controls as they stand, so edits show there before they are
 * stored in the project.
 */
#include "pages/about_dialog_page.h"

#include "base/page_widgets.h"
#include "pages/project_details_page.h"
#include "previews/about_previews.h"

#include "platform/qt/local_text.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "project/project.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace editor {

using platform::fromLocalText;

// `details` is kept as a reference, not a copy, so that page must exist for as long as this one
// can open a preview.
AboutDialogPage::AboutDialogPage(const char* key, const QString& heading, PageHost& host,
                                 QWidget* parent, const ProjectDetailsPage& details)
    : SettingsPage(key, heading, host, parent), details_(details) {
    QVBoxLayout* column = pageColumn(*this);
    system_ = radioButton(tr("显示默认关于对话框"), "RadioAboutSystemGenerated");
    column->addWidget(system_);
    QFormLayout* systemGroup = section(column, tr("默认关于对话框"));
    background_ = lineEdit("EditDefaultAboutDlgBackgroundImage");
    browseBackground_ = browseButton("BtnBrowseDefaultAboutDialogBackgroundImage");
    backgroundCaption_ =
        addRow(systemGroup, tr("背景图像"), background_, row({background_, browseBackground_}));
    systemGroup->addRow(hint(tr("默认关于对话框将显示你的方案的详细信息。")));

    custom_ = radioButton(tr("显示自定义关于对话框"), "RadioAboutUserCustomized");
    column->addWidget(custom_);
    QFormLayout* customGroup = section(column, tr("自定义关于对话框"));
    contentFile_ = lineEdit("EditAboutDlgContentFile");
    // The content file cannot be typed, only picked or filled in; the background image above can
    // be typed as well.
    contentFile_->setReadOnly(true);
    browseContentFile_ = browseButton("BtnBrowseAboutContentFile");
    contentCaption_ =
        addRow(customGroup, tr("内容文件"), contentFile_, row({contentFile_, browseContentFile_}));
    width_ = lineEdit("EditAboutPreviewDlgWidth");
    height_ = lineEdit("EditAboutPreviewDlgHeight");
    for (QLineEdit* field : {width_, height_}) field->setMaximumWidth(70);
    heightCaption_ = caption(QStringLiteral("X"), height_);
    // The visible caption of this field is just an X, so the accessible name tells a screen reader
    // what the field holds.
    height_->setAccessibleName(tr("窗口高度"));
    sizeCaption_ =
        addRow(customGroup, tr("窗口大小:"), width_, packedRow({width_, heightCaption_, height_}));
    // Gives the size fields a value as soon as the page exists, so a preview opened before the
    // first fill still has a size to pass on.
    width_->setText(QStringLiteral("400"));
    height_->setText(QStringLiteral("300"));

    QPushButton* preview = linkButton(tr("关于对话框预览"), "lcAboutDialogPreview");
    column->addWidget(preview);
    column->addStretch();

    bindings_.choice<bool>({{system_, true}, {custom_, false}},
                           &project::ProjectSettings::about_dialog_sys, true);
    bindings_.text(background_, &project::ProjectSettings::about_dialog_defdlg_background_image);
    bindings_.text(contentFile_, &project::ProjectSettings::about_dialog_content_file);
    bindings_.text(width_, &project::ProjectSettings::about_dialog_cx);
    bindings_.text(height_, &project::ProjectSettings::about_dialog_cy);

    // toggled fires when system_ is unchecked as well as when it is checked, so this one
    // connection covers both directions.
    connect(system_, &QRadioButton::toggled, this, &AboutDialogPage::enableGroups);
    connect(browseContentFile_, &QPushButton::clicked, this, [this] {
        browse(contentFile_, tr("HTML 文件  (*.htm, *.html)|*.htm;*.html|所有文件  (*.*)|*.*"));
    });
    connect(browseBackground_, &QPushButton::clicked, this, [this] {
        browse(background_, tr("图像文件    (*.jpg, *.gif, *.bmp)|*.jpg;*.gif;*.bmp|"
                               "所有文件  (*.*)|*.*"));
    });
    connect(preview, &QPushButton::clicked, this, &AboutDialogPage::openPreview);
}

void AboutDialogPage::fillControls(project::TProject& project) {
    bindings_.fill(project.settings);
    // toggled stays silent when the fill leaves system_ as it was, so the groups are brought up to
    // date by hand.
    enableGroups();
}

void AboutDialogPage::storeSettings(project::ProjectSettings& settings) const {
    bindings_.store(settings);
}

void AboutDialogPage::enableGroups() {
    const bool system = system_->isChecked();
    // The two calls take opposite flags, so one group is enabled and the other disabled. With
    // neither button checked, the custom group would be the enabled one.
    setGroupEnabled({background_, browseBackground_, backgroundCaption_}, system);
    setGroupEnabled({contentFile_, browseContentFile_, width_, height_, contentCaption_,
                     sizeCaption_, heightCaption_},
                    !system);
}

// Both browse buttons start in the source folder, taken without the blanks
// around it.
void AboutDialogPage::browse(QLineEdit* field, const QString& filter) {
    const std::string source = std::string(platform::trimBlanks(host().sourceFolder()));
    if (chooseFileFor(field, source, filter, source)) enableGroups();
}

void AboutDialogPage::openPreview() {
    QWidget* owner = window();
    if (system_->isChecked()) {
        TFormAboutPreview dialog(owner, details_.details(),
                                 fromLocalText(trimmedPath(background_)));
        // exec returns only when the preview is closed, so the dialog can live on the stack.
        dialog.exec();
        return;
    }
    if (!custom_->isChecked()) return;
    if (contentFile_->text().isEmpty()) {
        // An empty content file ends in a message, and no dialog is created.
        platform::showMessage(host().dialogOwner(),
                              platform::toLocalText(tr("请首先选择一个 HTML 内容的文件!")),
                              "Quillbind");
        return;
    }
    // Width and height go over as the text in the fields; nothing here turns them into numbers or
    // checks their range.
    TFormAboutDlgUser dialog(
        owner, width_->text(), height_->text(), contentFile_->text(),
        fromLocalText(std::string(platform::trimBlanks(host().sourceFolder()))));
    dialog.exec();
}

}  // namespace editor
