#pragma once
// The settings of a project by the names of the project file: an element's
// text goes by the element's name ("title"), an attribute by
// "element.attribute" ("enable_toc.show_at_startup"). Values are spelled as
// the file spells them ("yes"/"no", "true"/"false", the enumeration words,
// button states as numbers); flags the file leaves out when false read as
// "no" or "false".

#include "platform/expected.h"
#include "project/project_settings.h"

#include <string>
#include <string_view>
#include <vector>

namespace project::settings_by_name {

struct NamedValue {
    std::string name;
    std::string value;
};

// Every setting with its value, in the order of the project file.
std::vector<NamedValue> list(const ProjectSettings& settings);

// Sets the setting `name` from `value`. A relative path given to a setting
// that holds a file or folder is taken relative to `baseFolder` (unless that
// is empty). Fails when the name is unknown or the value lies outside the
// setting's vocabulary; `settings` is then unchanged.
platform::Expected<void> assign(ProjectSettings& settings, std::string_view name,
                                std::string_view value, std::string_view baseFolder = {});

}  // namespace project::settings_by_name
