#pragma once
// The Logo page: the picture above the reader's copyright line, its link and
// its tooltip.

#include "base/page_bindings.h"
#include "base/settings_page.h"

#include <QString>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace editor {

class PictureField;

class LogoPage final : public SettingsPage {
    Q_OBJECT

public:
    LogoPage(const char* key, const QString& heading, PageHost& host, QWidget* parent);

    void storeSettings(project::ProjectSettings& settings) const override;

protected:
    void fillControls(project::TProject& project) override;

private:
    void enableGroup();

    PageBindings bindings_{*this};
    QCheckBox* enable_;
    PictureField* image_;
    QLineEdit* url_;
    QLineEdit* tooltip_;
    std::vector<QLabel*> captions_;
};

}  // namespace editor
