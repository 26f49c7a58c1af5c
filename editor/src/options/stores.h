#pragma once
// The three stores that outlive a run of the editor: the program options, the
// project defaults and the recent project files. Each is loaded from the
// settings store of the current user ("morvane software"/"Quillbind": the
// registry key of that name on Windows) before the main window is created and
// saved after it is destroyed; the dialogs save the first two at once.

#include "project/project_defaults.h"

#include <array>
#include <cstdint>
#include <string>

namespace editor {

// What the editor does with the project when it starts.
enum class StartupAction : std::uint8_t { New = 0, NewWizard = 1, LastOpened = 2 };

// The group "options".
struct TQBOptions {
    StartupAction startup = StartupAction::LastOpened;

    // A missing group keeps the current action; any "startup" text other than
    // "new" and "new wizard" (compared case-sensitively) reads as last opened.
    void load();
    void save() const;
};

// The group "project default": the values every new project receives.
struct TProjectDefaultSetting : project::ProjectDefaults {
    // A missing group keeps the current values; a missing string reads as
    // empty; a boolean that is missing or not a number keeps its value.
    void load();
    // Booleans are written as the numbers 0 and 1.
    void save() const;
};

// The group "MRU Projects": the four most recently used project files, place 0
// the most recent, empty strings for places not yet filled.
class TMRUItems {
public:
    static constexpr int kCapacity = 4;

    // Empty for an index outside the list.
    std::string Get(int index) const;
    // Ignored for an index outside the list.
    void Put(int index, std::string path);
    // Records a use of `path`: a new path pushes the others one place down; a
    // path already in the list (compared ignoring case) swaps places with the
    // most recent one.
    void Add(const std::string& path);

    void LoadFromRegistry();
    void SaveToRegistry() const;

private:
    std::array<std::string, kCapacity> items_;
};

// The stores of one run of the editor.
struct EditorStores {
    TQBOptions options;
    TProjectDefaultSetting defaults;
    TMRUItems recentFiles;

    void loadAll();
    void saveAll() const;
};

}  // namespace editor
