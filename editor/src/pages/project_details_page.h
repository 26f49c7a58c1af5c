#pragma once
// The Project Details page: the book's title, ID, author, links,
// copyright and comments.

#include "base/page_bindings.h"
#include "base/settings_page.h"
#include "previews/about_previews.h"

#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace editor {

class ProjectDetailsPage final : public SettingsPage {
    Q_OBJECT

public:
    ProjectDetailsPage(const char* key, const QString& heading, PageHost& host, QWidget* parent);

    void storeSettings(project::ProjectSettings& settings) const override;

    BookDetails details() const;

protected:
    // A project without a book ID gets a new one before it is shown.
    void fillControls(project::TProject& project) override;

private:
    void askForNewId();
    void copyId();

    PageBindings bindings_{*this};
    QLineEdit* id_;
    QLineEdit* title_;
    QLineEdit* author_;
    QLineEdit* homepage_;
    QLineEdit* email_;
    QLineEdit* copyright_;
    QPlainTextEdit* comments_;
};

}  // namespace editor
