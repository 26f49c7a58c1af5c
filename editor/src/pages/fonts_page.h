#pragma once
// The Fonts page.

#include "base/settings_page.h"

#include <QString>

namespace editor {

// The fonts the reader uses are the ones the book's own stylesheets bring, so
// the list and its buttons stay disabled; nothing is filled or stored.
class FontsPage final : public SettingsPage {
    Q_OBJECT

public:
    FontsPage(const char* key, const QString& heading, PageHost& host, QWidget* parent);

    void storeSettings(project::ProjectSettings&) const override {}

protected:
    void fillControls(project::TProject&) override {}
};

}  // namespace editor
