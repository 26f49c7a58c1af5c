#pragma once
// PageSet: every settings page of the main window, created once, in the order
// in which they are filled from and stored into the project.

#include "base/settings_page.h"

#include "project/project_settings.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace project {
class TProject;
}

namespace editor {

class BarsPage;
class FilesPage;
class TocPage;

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
    // by fillAll, written back by storeAll. A change is a step of the history.
    std::uint8_t featuresCopy() const { return featuresCopy_; }
    void setFeaturesCopy(std::uint8_t features);

    // The Files page's source folder field as it stands.
    std::string sourceFolder() const;
    // Whether the table of contents has entries.
    bool tableHasEntries() const;

    // The settings as the pages' controls hold them now, unsaved edits
    // included, with the features copy: what the window and the task list
    // read, typed, instead of the controls. The project is not touched.
    project::ProjectSettings draft() const;

    // Features copy first, then every page in order; the history starts
    // afresh.
    void fillAll(project::TProject& project);
    void storeAll(project::TProject& project);
    // Ends every page's open edit (SettingsPage::commitOpenEdit): runs before
    // the window asks whether the pages hold changes and before they are
    // stored.
    void commitOpenEdits();
    bool hasOpenEdit() const;

signals:
    // Some page was edited.
    void edited();
    // The Files page rooted its source list at `folder`, empty for the top
    // level of the file system; the other shell views follow it.
    void sourceFolderRooted(const QString& folder);

private:
    // The first entry of an empty table while the reader would not show the
    // table: the contents settings turn on (project::ShowCustomTable), each
    // control a step inside the table's own step.
    void showAuthorsTable();

    PageHost& host_;
    std::vector<SettingsPage*> pages_;
    FilesPage* files_;
    TocPage* toc_;
    BarsPage* bars_;
    std::uint8_t featuresCopy_ = 0;
};

}  // namespace editor
