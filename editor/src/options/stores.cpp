/*
 * Loads and saves the editor's persistent values through SettingsGroup, a small wrapper that opens
 * one named group of the user's QSettings for the length of a single load or save. The options,
 * the project defaults and the recent files each use a group of their own, so they can be loaded
 * or saved separately and in any order. Loading returns early if the group is not there, which
 * leaves the values the objects were built with. The recent list is a fixed array that Add keeps
 * ordered in memory; it reaches the settings only through SaveToRegistry.
 */
#include "options/stores.h"

#include "platform/path.h"
#include "platform/qt/local_text.h"

#include <QSettings>

#include <algorithm>

namespace editor {
namespace {

// These names are part of the stored format. After a rename, load() would find no such group and
// settings saved under the old name would be ignored.
constexpr const char* kOptionsGroup = "options";
constexpr const char* kDefaultsGroup = "project default";
constexpr const char* kRecentGroup = "MRU Projects";

// The action is stored as one of these words, not as its enum number, so renumbering StartupAction
// does not change the meaning of saved settings.
constexpr const char* kStartupNew = "new";
constexpr const char* kStartupNewWizard = "new wizard";
constexpr const char* kStartupLastOpened = "last opened";

// The user's settings store, opened on `group`. `exists` tells whether the
// group was there before: loading leaves every value alone when it was not.
class SettingsGroup {
public:
    // The group must be looked up before beginGroup, because childGroups lists only what lies
    // below the current group.
    explicit SettingsGroup(const char* group)
        : settings_(QStringLiteral("morvane software"), QStringLiteral("Quillbind")),
          exists_(settings_.childGroups().contains(QString::fromLatin1(group))) {
        settings_.beginGroup(QString::fromLatin1(group));
    }

    bool exists() const { return exists_; }

    // A value that is missing or holds no text reads as empty.
    std::string text(const char* name) const {
        const QVariant value = settings_.value(QString::fromLatin1(name));
        return value.canConvert<QString>() ? platform::toLocalText(value.toString())
                                           : std::string();
    }
    // QSettings may hold the change in memory; it is written out at the latest when this object is
    // destroyed, at the end of the save() that made it.
    void setText(const char* name, const std::string& text) {
        settings_.setValue(QString::fromLatin1(name), platform::fromLocalText(text));
    }

    // A value that is missing or is not a number leaves `flag` alone.
    void readFlag(const char* name, bool& flag) const {
        bool isNumber = false;
        // Numbers stored as text count too: "0" gives false, "7" gives true, while "yes" fails to
        // convert and leaves the flag as it was.
        const int number = settings_.value(QString::fromLatin1(name)).toInt(&isNumber);
        if (isNumber) flag = number != 0;
    }
    void setFlag(const char* name, bool flag) {
        settings_.setValue(QString::fromLatin1(name), flag ? 1 : 0);
    }

private:
    // Declared before exists_, whose initializer uses it; members are initialized in declaration
    // order.
    QSettings settings_;
    bool exists_;
};

}  // namespace

void TQBOptions::load() {
    const SettingsGroup group(kOptionsGroup);
    if (!group.exists()) return;
    const std::string text = group.text("startup");
    if (text == kStartupNew) {
        startup = StartupAction::New;
    } else if (text == kStartupNewWizard) {
        startup = StartupAction::NewWizard;
    } else {
        // A group that exists but lacks the "startup" value also ends here, since the missing text
        // reads as empty.
        startup = StartupAction::LastOpened;
    }
}

void TQBOptions::save() const {
    SettingsGroup group(kOptionsGroup);
    // A new action needs a word here and a branch in load(); without the branch it would come back
    // as last opened.
    switch (startup) {
    case StartupAction::New: group.setText("startup", kStartupNew); break;
    case StartupAction::NewWizard: group.setText("startup", kStartupNewWizard); break;
    case StartupAction::LastOpened: group.setText("startup", kStartupLastOpened); break;
    }
}

void TProjectDefaultSetting::load() {
    const SettingsGroup group(kDefaultsGroup);
    if (!group.exists()) return;
    author = group.text("author");
    homepage = group.text("homepage");
    email = group.text("email");
    copyright = group.text("copyright");
    target_directory = group.text("target_directory");
    group.readFlag("faster_compress_speed", faster_compress_speed);
    group.readFlag("self_executable", self_executable);
}

void TProjectDefaultSetting::save() const {
    SettingsGroup group(kDefaultsGroup);
    group.setText("author", author);
    group.setText("homepage", homepage);
    group.setText("email", email);
    group.setText("copyright", copyright);
    group.setText("target_directory", target_directory);
    group.setFlag("faster_compress_speed", faster_compress_speed);
    group.setFlag("self_executable", self_executable);
}

std::string TMRUItems::Get(int index) const {
    return index >= 0 && index < kCapacity ? items_[index] : std::string();
}

// Writes the place directly, without the duplicate search and reordering that Add does.
void TMRUItems::Put(int index, std::string path) {
    if (index >= 0 && index < kCapacity) items_[index] = std::move(path);
}

// With a, b, c, d in the list, adding e gives e, a, b, c and drops d; adding c instead gives c, b,
// a, d. An empty path is refused because it would match a place not yet filled and be swapped to
// the front.
void TMRUItems::Add(const std::string& path) {
    if (path.empty()) return;
    const auto found = std::find_if(items_.begin(), items_.end(), [&](const std::string& item) {
        return platform::equalsIgnoringCase(item, path);
    });
    if (found == items_.end()) {
        std::shift_right(items_.begin(), items_.end(), 1);
        items_.front() = path;
    } else if (found != items_.begin()) {
        // A swap, not a shift: the places between keep their entries.
        *found = std::move(items_.front());
        // The path is written as just given, so the latest spelling replaces one that differs in
        // case. If the match is already in front, nothing is written and the old spelling stays.
        items_.front() = path;
    }
}

void TMRUItems::LoadFromRegistry() {
    const SettingsGroup group(kRecentGroup);
    if (!group.exists()) return;
    // Places 0 to 3 are stored under the names "1" to "4". A name missing from an existing group
    // empties its place.
    for (int place = 0; place < kCapacity; ++place)
        items_[place] = group.text(std::to_string(place + 1).c_str());
}

// Empty places are written as well, so an entry from an earlier save cannot reappear in a place
// that is now empty.
void TMRUItems::SaveToRegistry() const {
    SettingsGroup group(kRecentGroup);
    for (int place = 0; place < kCapacity; ++place)
        group.setText(std::to_string(place + 1).c_str(), items_[place]);
}

void EditorStores::loadAll() {
    options.load();
    defaults.load();
    recentFiles.LoadFromRegistry();
}

void EditorStores::saveAll() const {
    options.save();
    defaults.save();
    recentFiles.SaveToRegistry();
}

}  // namespace editor
