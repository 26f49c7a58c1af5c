#pragma once
// The task list's rows: for the basic book and each wanted feature, every
// setting that is still empty or wrong, with the page and the control where
// the author fixes it. A pure function of the settings fields, so every row's
// condition is testable without the window.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace editor {

class PageSet;

// The settings fields the tasks look at, as the pages' controls hold them
// (8-bit text, unsaved edits included).
struct TaskFields {
    std::string projectTitle;
    std::string targetDir;
    std::string ebkFileName;
    std::string sourceDir;
    std::string startPage;
    bool aboutCustomized = false;
    std::string aboutContentFile;
    std::string aboutWidth;
    std::string aboutHeight;
    bool customizeIcon = false;
    std::string icon;
    bool enableLogo = false;
    std::string logo;
    bool enableSplash = false;
    std::string splash;
    bool enableToc = false;
    // The table of contents has entries, and the reader would show it
    // (project::ShowsCustomTable).
    bool tableHasEntries = false;
    bool tableShown = false;
};

struct Task {
    QString text;
    const char* pageKey;
    const char* focus;  // objectName of the control to focus on the page; null for none
    QString hint;

    friend bool operator==(const Task&, const Task&) = default;
};

// The rows for `features` (the bits of `ebook_features`; the basic tasks are
// always listed) in their fixed order: basic, icon, logo, splash, table of
// contents. Paths that must exist are checked on disk as they stand. A table
// with entries that the reader would not show is a basic task.
std::vector<Task> buildTasks(std::uint8_t features, const TaskFields& fields);

// The fields of the pages' draft of the settings.
TaskFields readTaskFields(const PageSet& pages);

}  // namespace editor
