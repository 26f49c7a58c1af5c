/*
 * Keeps a page's key, heading and host, and names the widget by its key.
 */
#include "settings_page.h"

namespace editor {

SettingsPage::SettingsPage(const char* key, const QString& heading, PageHost& host, QWidget* parent)
    : QWidget(parent), key_(key), heading_(heading), host_(host) {
    setObjectName(QString::fromLatin1(key));
}

}  // namespace editor
