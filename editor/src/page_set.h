#pragma once
// PageSet: every settings page of the main window, created once, in the order
// in which they are filled from and stored into the project.

#include "settings_page.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace project {
class TProject;
}

namespace editor {

class PageSet : public QObject {
    Q_OBJECT

public:
    // Creates every page as a child of `pageParent`, hidden.
    PageSet(PageHost& host, QWidget* pageParent);

    // The page for `key`, or null for a key that names no page.
    SettingsPage* page(std::string_view key) const;
    // Every page, in fill order.
    const std::vector<SettingsPage*>& pages() const { return pages_; }

    // The window's copy of the project's feature bits: taken from the project
    // by fillAll, written back by storeAll, changed only by the task list.
    std::uint8_t featuresCopy() const { return featuresCopy_; }
    void setFeaturesCopy(std::uint8_t features) { featuresCopy_ = features; }

    // Features copy first, then every page in order.
    void fillAll(project::TProject& project);
    void storeAll(project::TProject& project);

signals:
    // Some page was edited.
    void edited();

private:
    std::vector<SettingsPage*> pages_;
    std::uint8_t featuresCopy_ = 0;
};

}  // namespace editor
