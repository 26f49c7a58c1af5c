#pragma once
// The Window Size Style page: the reader window's size, position, border
// and border icons, with a preview.

#include "base/page_bindings.h"
#include "base/settings_page.h"

#include <QString>

#include <utility>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TFormWindowPreview;

namespace editor {

class WindowSizeStylePage final : public SettingsPage {
    Q_OBJECT

public:
    WindowSizeStylePage(const char* key, const QString& heading, PageHost& host, QWidget* parent);

    void storeSettings(project::ProjectSettings& settings) const override;

    TFormWindowPreview& preview() const { return *preview_; }

protected:
    // The border icons are stored from the check boxes whether they can be
    // used or not.
    void fillControls(project::TProject& project) override;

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

}  // namespace editor
