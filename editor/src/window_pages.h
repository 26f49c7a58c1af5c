#pragma once
// The pages that describe the reader's window: its size and style, its bars
// and toolbar buttons, its logo and its about dialog.

#include "page_bindings.h"
#include "settings_page.h"

#include <utility>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFormWindowPreview;

namespace editor {

class PreviewPicture;
class ProjectDetailsPage;

class WindowSizeStylePage final : public SettingsPage {
    Q_OBJECT

public:
    WindowSizeStylePage(const char* key, const QString& heading, PageHost& host, QWidget* parent);

    // The border icons are stored from the check boxes whether they can be
    // used or not.
    void fill(project::TProject& project) override;
    void storeSettings(project::ProjectSettings& settings) const override;

    TFormWindowPreview& preview() const { return *preview_; }

private:
    // The size fields, the border-icon boxes and the preview follow the
    // checked size, border style and icons.
    void refresh();
    void enablePositionFields();

    PageBindings bindings_{*this};
    QRadioButton* sizeNormal_;
    QRadioButton* sizeMaximize_;
    QRadioButton* sizeFullScreen_;
    QRadioButton* sizeCustomize_;
    QLineEdit* width_;
    QLineEdit* height_;
    QLabel* heightCaption_;
    QRadioButton* positionCustomize_;
    QLineEdit* left_;
    QLineEdit* top_;
    QLabel* leftCaption_;
    QLabel* topCaption_;
    std::vector<std::pair<QAbstractButton*, project::BorderStyle>> borderStyles_;
    QCheckBox* close_;
    QCheckBox* minimize_;
    QCheckBox* maximize_;
    TFormWindowPreview* preview_;
};

class BarsPage final : public SettingsPage {
    Q_OBJECT

public:
    BarsPage(const char* key, const QString& heading, PageHost& host, QWidget* parent);

    // The reader bars and the toolbar buttons.
    void fill(project::TProject& project) override;
    void storeSettings(project::ProjectSettings& settings) const override;

private:
    PageBindings bindings_{*this};
};

class LogoPage final : public SettingsPage {
    Q_OBJECT

public:
    LogoPage(const char* key, const QString& heading, PageHost& host, QWidget* parent);

    void fill(project::TProject& project) override;
    void storeSettings(project::ProjectSettings& settings) const override;

private:
    void enableGroup();
    void browse();

    PageBindings bindings_{*this};
    QCheckBox* enable_;
    QLineEdit* image_;
    QLineEdit* url_;
    QLineEdit* tooltip_;
    QPushButton* browse_;
    std::vector<QLabel*> captions_;
    PreviewPicture* preview_;
};

class AboutDialogPage final : public SettingsPage {
    Q_OBJECT

public:
    // The default dialog's preview shows the details as `details` holds them.
    AboutDialogPage(const char* key, const QString& heading, PageHost& host, QWidget* parent,
                    const ProjectDetailsPage& details);

    void fill(project::TProject& project) override;
    void storeSettings(project::ProjectSettings& settings) const override;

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
