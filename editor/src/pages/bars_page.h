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

    // The reader bars and the toolbar buttons.
    void fill(project::TProject& project) override;
    void storeSettings(project::ProjectSettings& settings) const override;

private:
    PageBindings bindings_{*this};
};

}  // namespace editor
