#pragma once
// The About Dialog page: the reader's default about dialog or the author's
// own page, and their previews.

#include "base/page_bindings.h"
#include "base/settings_page.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace editor {

class ProjectDetailsPage;

class AboutDialogPage final : public SettingsPage {
    Q_OBJECT

public:
    // The default dialog's preview shows the details as `details` holds them.
    AboutDialogPage(const char* key, const QString& heading, PageHost& host, QWidget* parent,
                    const ProjectDetailsPage& details);

    void storeSettings(project::ProjectSettings& settings) const override;

protected:
    void fillControls(project::TProject& project) override;

private:
    void enableGroups();
    void browse(QLineEdit* field, const QString& filter);
    void openPreview();

    const ProjectDetailsPage& details_;
    PageBindings bindings_{*this};
    QRadioButton* system_;
    QRadioButton* custom_;
    QLineEdit* background_;
    QPushButton* browseBackground_;
    QLabel* backgroundCaption_;
    QLineEdit* contentFile_;
    QPushButton* browseContentFile_;
    QLineEdit* width_;
    QLineEdit* height_;
    QLabel* contentCaption_;
    QLabel* sizeCaption_;
    QLabel* heightCaption_;
};

}  // namespace editor
