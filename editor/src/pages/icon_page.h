#pragma once
// The Icon page: the book's own icon and its preview.

#include "base/page_bindings.h"
#include "base/settings_page.h"

#include <QString>

class QCheckBox;

namespace editor {

class PictureField;

class IconPage final : public SettingsPage {
    Q_OBJECT

public:
    IconPage(const char* key, const QString& heading, PageHost& host, QWidget* parent);

    void storeSettings(project::ProjectSettings& settings) const override;

protected:
    void fillControls(project::TProject& project) override;

private:
    void enableGroup();

    PageBindings bindings_{*this};
    QCheckBox* customize_;
    PictureField* icon_;
};

}  // namespace editor
