/*
 * Holds what the settings pages share: storing into a project by way of its settings, message
 * boxes owned by the host's window, and choosing a file that must end up in the source folder.
 */
#include "base/settings_page.h"

#include "platform/qt/local_text.h"
#include "platform/ui.h"
#include "project/project.h"
#include "project/source_folder.h"

#include <QFileInfo>
#include <QLineEdit>

namespace editor {

using platform::fromLocalText;
using platform::toLocalText;

// The key is kept as a pointer, not copied, so the caller's string must outlive the page.
SettingsPage::SettingsPage(const char* key, const QString& heading, PageHost& host, QWidget* parent)
    : QWidget(parent), key_(key), heading_(heading), host_(host) {
    setObjectName(QString::fromLatin1(key));
}

void SettingsPage::store(project::TProject& project) { storeSettings(project.settings); }

void SettingsPage::showInformation(const QString& text, const QString& caption) const {
    platform::showMessage(host_.dialogOwner(), toLocalText(text), toLocalText(caption),
                          platform::MessageButtons::Ok, platform::MessageIcon::Information);
}

bool SettingsPage::chooseFileFor(QLineEdit* field, const std::string& sourceFolder,
                                 const QString& filter, const std::string& initialFolder) const {
    // Checked before the dialog opens, as there would be no folder to bring the file into.
    if (!QFileInfo(fromLocalText(sourceFolder)).isDir()) {
        showInformation(QStringLiteral("请首先指定 eBook 源目录!"),
                        QStringLiteral("eBook 源目录错误"));
        return false;
    }
    platform::FileDialogRequest request;
    request.owner = host_.dialogOwner();
    request.filter = toLocalText(filter);
    request.initialFolder = initialFolder;
    const std::optional<std::string> chosen = platform::ui().openFile(request);
    // A cancelled dialog and a file that was not brought in both end as nullopt, so one test
    // covers them and the field keeps its text.
    const std::optional<std::string> accepted =
        chosen ? project::CopyIntoFolder(*chosen, sourceFolder) : std::nullopt;
    if (!accepted) return false;
    field->setText(fromLocalText(*accepted));
    return true;
}

}  // namespace editor
