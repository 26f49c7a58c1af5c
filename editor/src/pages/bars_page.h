#pragma once
// The Bars page: the reader's bars and its toolbar buttons.

#include "base/page_bindings.h"
#include "base/settings_page.h"

#include <QString>

namespace editor {

class BarsPage final : public SettingsPage {
    Q_OBJECT

public:
    BarsPage(const char* key, const QString& heading, PageHost& host, QWidget* parent);

    void storeSettings(project::ProjectSettings& settings) const override;
    // The bars and the buttons show `settings`; each change is a step.
    void showSettings(const project::ProjectSettings& settings);

protected:
    // The reader bars and the toolbar buttons.
    void fillControls(project::TProject& project) override;

private:
    PageBindings bindings_{*this};
};

}  // namespace editor
