#include "pages/project_details_page.h"

#include "base/page_widgets.h"

#include "platform/qt/local_text.h"
#include "platform/ui.h"
#include "project/project.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

using platform::fromLocalText;
using platform::toLocalText;

namespace {

// Each call yields a different ID, so call it once and keep the result.
std::string newBookId() { return platform::formatGuid(platform::createGuid()); }

}  // namespace

ProjectDetailsPage::ProjectDetailsPage(const char* key, const QString& heading, PageHost& host,
                                       QWidget* parent)
    : SettingsPage(key, heading, host, parent) {
    QVBoxLayout* column = pageColumn(*this);
    QFormLayout* form = section(column);

    id_ = lineEdit("EditGUID");
    id_->setReadOnly(true);
    QPushButton* newId = pushButton(tr("新建(&N)"), "BtnNewGUID");
    QPushButton* copy = pushButton(tr("复制(&C)"), "BtnCopyEBookID");
    copy->setToolTip(tr("复制 eBook ID 到剪贴板"));
    addRow(form, QStringLiteral("eBook ID:"), id_, row({id_, newId, copy}));

    title_ = lineEdit("EditProjectTitle");
    addRow(form, tr("标题"), title_);
    QLineEdit* description = lineEdit("EditProjectDescription");
    addRow(form, tr("描述"), description);
    author_ = lineEdit("EditProjectAuthor");
    addRow(form, tr("作者"), author_);
    homepage_ = lineEdit("EditHomePage");
    addRow(form, tr("主页"), homepage_);
    email_ = lineEdit("EditEmail");
    addRow(form, QStringLiteral("Email:"), email_);
    copyright_ = lineEdit("EditCopyright");
    addRow(form, tr("版权"), copyright_);
    comments_ = new QPlainTextEdit;
    comments_->setObjectName(QStringLiteral("MemoProjectComments"));
    comments_->setTabChangesFocus(true);
    addRow(form, tr("其他信息"), comments_);

    bindings_.text(id_, &project::ProjectSettings::guid);
    bindings_.text(title_, &project::ProjectSettings::title);
    bindings_.text(description, &project::ProjectSettings::description);
    bindings_.text(author_, &project::ProjectSettings::author);
    bindings_.text(homepage_, &project::ProjectSettings::homepage);
    bindings_.text(email_, &project::ProjectSettings::email);
    bindings_.text(copyright_, &project::ProjectSettings::copyright);
    bindings_.text(comments_, &project::ProjectSettings::comments);

    connect(newId, &QPushButton::clicked, this, &ProjectDetailsPage::askForNewId);
    connect(copy, &QPushButton::clicked, this, &ProjectDetailsPage::copyId);
}

void ProjectDetailsPage::fillControls(project::TProject& project) {
    if (project.settings.guid.empty()) project.settings.guid = newBookId();
    bindings_.fill(project.settings);
}

void ProjectDetailsPage::storeSettings(project::ProjectSettings& settings) const {
    bindings_.store(settings);
}

BookDetails ProjectDetailsPage::details() const {
    // The values are matched by position, so their order must follow the members of BookDetails.
    // Most are plain strings, and a swapped pair would still compile.
    return {title_->text(), id_->text(),        author_->text(),         homepage_->text(),
            email_->text(), copyright_->text(), comments_->toPlainText()};
}

void ProjectDetailsPage::askForNewId() {
    const platform::MessageAnswer answer =
        platform::showMessage(host().dialogOwner(), toLocalText(tr("你真的想更改 eBook ID 吗？")),
                              toLocalText(tr("更改 eBook ID")), platform::MessageButtons::YesNo,
                              platform::MessageIcon::Question);
    if (answer == platform::MessageAnswer::Yes) id_->setText(fromLocalText(newBookId()));
}

void ProjectDetailsPage::copyId() {
    // QLineEdit copies only the selected text, so the whole ID is selected first. The selection is
    // dropped afterwards to leave no highlight, which also clears one the user had made.
    id_->selectAll();
    id_->copy();
    id_->deselect();
}

}  // namespace editor
