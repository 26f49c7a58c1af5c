#pragma once
// The Compiler Options page: where the book goes, its file name, its kind and
// its compression.

#include "base/page_bindings.h"
#include "base/settings_page.h"

#include <QString>

class QLineEdit;

namespace editor {

class CompilerOptionsPage final : public SettingsPage {
    Q_OBJECT

public:
    CompilerOptionsPage(const char* key, const QString& heading, PageHost& host, QWidget* parent);

    void storeSettings(project::ProjectSettings& settings) const override;

protected:
    void fillControls(project::TProject& project) override;

private:
    void browseTargetFolder();

    PageBindings bindings_{*this};
    QLineEdit* targetFolder_;
};

}  // namespace editor
