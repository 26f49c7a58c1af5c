#pragma once
// The Splash page: the picture shown while the book starts, and how long.

#include "base/page_bindings.h"
#include "base/settings_page.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace editor {

class PictureField;
class UpDown;

class SplashPage final : public SettingsPage {
    Q_OBJECT

public:
    SplashPage(const char* key, const QString& heading, PageHost& host, QWidget* parent);

    void storeSettings(project::ProjectSettings& settings) const override;

protected:
    // The delay shows its up-down position; the delay text is stored as it
    // stands.
    void fillControls(project::TProject& project) override;

private:
    void enableGroup();

    PageBindings bindings_{*this};
    QCheckBox* enable_;
    PictureField* image_;
    QLineEdit* delay_;
    UpDown* upDown_;
    QLabel* delayCaption_;
    QCheckBox* closeByMouse_;
    QCheckBox* closeByKey_;
};

}  // namespace editor
