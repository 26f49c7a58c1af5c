/*
 * Lists and changes project settings by a text name, using the same table rows as the project
 * file. Listing turns each row that holds a setting into a name and its written value. Assigning
 * finds the row by name, checks the value against the row's spelling and passes the accepted text
 * to the table's own reader. A failed check carries a description of what the setting takes, which
 * becomes the end of the error message.
 */
#include "project/settings_by_name.h"

#include "config_table.h"

#include "platform/guid.h"
#include "platform/path.h"

#include <algorithm>

namespace project::settings_by_name {
namespace {

using config_table::Slot;
using config_table::Spelling;

// Rows with fixed text belong to the file format and hold nothing to change, so they are neither
// listed nor found by name.
bool isSetting(const Slot& slot) {
    return !std::holds_alternative<config_table::FixedText>(slot.field);
}

// Text rows are named by their element alone and attribute rows by both parts, such as
// "window_size.cx".
std::string nameOf(const Slot& slot) {
    std::string name(slot.element);
    if (!slot.isText()) name += '.' + std::string(slot.attribute);
    return name;
}

const Slot* findSlot(std::string_view name) {
    for (const Slot& slot : config_table::slots()) {
        if (isSetting(slot) && nameOf(slot) == name) return &slot;
    }
    return nullptr;
}

std::string joined(std::span<const std::string_view> words) {
    std::string text;
    for (const std::string_view word : words) {
        if (!text.empty()) text += ", ";
        text += word;
    }
    return text;
}

// Empty text passes, which is why the message for digits offers "or nothing".
bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value as the file spells it, or what the setting takes instead.
using Checked = platform::Expected<std::string>;

Checked checkText(config_table::TextKind kind, std::string_view value,
                  std::string_view baseFolder) {
    switch (kind) {
    case config_table::TextKind::Guid:
        if (const std::optional<platform::Guid> guid = platform::parseGuid(value)) {
            // The GUID is formatted anew, so the stored text can differ from what was typed.
            return platform::formatGuid(*guid);
        }
        return platform::Failure{"a GUID in registry form, {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"};
    case config_table::TextKind::Digits:
        if (allDigits(value)) return std::string(value);
        return platform::Failure{"decimal digits (seconds), or nothing"};
    case config_table::TextKind::Path:
        // An empty path stays empty instead of turning into the base folder, and without a base
        // folder the path is kept as given.
        if (value.empty() || baseFolder.empty()) break;
        return platform::combinePath(baseFolder, value);
    case config_table::TextKind::Plain: break;
    }
    return std::string(value);
}

// On success holds the text to store, and on failure a phrase that completes "'name' takes ...".
// Words are compared exactly, including case. That matters because the file reader is lenient: an
// unknown word there can silently become a default, while here it is refused.
Checked check(const Slot& slot, std::string_view value, std::string_view baseFolder) {
    const auto accepted = [&] { return Checked(std::string(value)); };
    switch (slot.spelling) {
    case Spelling::Text:
    case Spelling::Cdata:
        return checkText(std::get<config_table::StringField>(slot.field).kind, value, baseFolder);
    case Spelling::YesNo:
    case Spelling::TrueFalse:
    case Spelling::YesOrAbsent:
    case Spelling::TrueOrAbsent: {
        const auto [yes, no] = config_table::booleanWords(slot.spelling);
        if (value == yes || value == no) return accepted();
        return platform::Failure{std::string(yes) + " or " + std::string(no)};
    }
    case Spelling::Word: {
        const auto words = std::get<config_table::EnumField>(slot.field).words;
        if (std::find(words.begin(), words.end(), value) != words.end()) return accepted();
        return platform::Failure{"one of: " + joined(words)};
    }
    case Spelling::Number:
        for (const ButtonState state : {kButtonEnabled, kButtonDisabled, kButtonHidden}) {
            // Comparing with the printed number accepts one spelling per state, so a leading zero
            // or blank is refused.
            if (value == std::to_string(state)) return accepted();
        }
        return platform::Failure{std::to_string(kButtonEnabled) + " (enabled), " +
                                 std::to_string(kButtonDisabled) + " (disabled) or " +
                                 std::to_string(kButtonHidden) + " (hidden)"};
    }
    return platform::Failure{"no value"};
}

}  // namespace

std::vector<NamedValue> list(const ProjectSettings& settings) {
    std::vector<NamedValue> values;
    for (const Slot& slot : config_table::slots()) {
        if (!isSetting(slot)) continue;
        std::optional<std::string> value = config_table::writtenValue(slot, settings);
        // A flag the file leaves out is false.
        if (!value && slot.spelling != Spelling::Text) {
            value = std::string(config_table::booleanWords(slot.spelling).second);
        }
        values.push_back({nameOf(slot), value.value_or("")});
    }
    return values;
}

// Nothing is stored until the name and the value have both been accepted, so a failure leaves the
// settings as they were.
platform::Expected<void> assign(ProjectSettings& settings, std::string_view name,
                                std::string_view value, std::string_view baseFolder) {
    const Slot* slot = findSlot(name);
    if (!slot) return platform::Failure{"unknown setting '" + std::string(name) + "'"};
    const Checked checked = check(*slot, value, baseFolder);
    if (!checked) return platform::Failure{"'" + std::string(name) + "' takes " + checked.reason()};
    // The checked text is stored and not the raw argument, since a GUID may have been reformatted
    // and a path joined to the base folder.
    config_table::readValue(*slot, *checked, settings);
    return {};
}

}  // namespace project::settings_by_name
