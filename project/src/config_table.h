#pragma once
// The children of the project file's `config` element, value by value, in the
// order they are written: how each value is spelled in the file and which
// setting field holds it. TProject reads and writes the file through this
// table and settings_by_name names the settings after it, so the two cannot
// drift apart.

#include "project/project_settings.h"

#include "vocabulary/project_file_words.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace project::config_table {

// How a value is spelled in the file.
enum class Spelling {
    Text,          // the string as it is
    Cdata,         // the string as one CDATA section
    YesNo,         // "yes" or "no"; "yes" reads as true
    TrueFalse,     // "true" or "false"; "true" reads as true
    YesOrAbsent,   // "yes", or the attribute left out when false
    TrueOrAbsent,  // "true", or the attribute left out when false
    Word,          // one word of an enumeration
    Number,        // decimal; an invalid value reads as 0; kept modulo 256
};

// What a text value holds, for callers that check values before assigning.
enum class TextKind { Plain, Path, Guid, Digits };

struct StringField {
    std::string ProjectSettings::*member;
    TextKind kind = TextKind::Plain;
};
struct BoolField {
    bool ProjectSettings::*member;
};
struct SetMemberField {
    std::uint8_t ProjectSettings::*set;
    std::uint8_t member;
};
// An enumeration seen as its byte value, with its words in value order.
struct EnumField {
    std::uint8_t (*get)(const ProjectSettings&);
    void (*set)(ProjectSettings&, std::uint8_t);
    std::span<const std::string_view> words;
    // The value a text outside the words gives; none keeps the field.
    std::optional<std::uint8_t> otherwise;
};
struct ButtonStateField {
    ToolbarButton button;
};
// A value written as it is and never read back (`embeded_fonts`).
struct FixedText {
    std::string_view text;
};

using Field =
    std::variant<StringField, BoolField, SetMemberField, EnumField, ButtonStateField, FixedText>;

struct Slot {
    std::string_view element;
    std::string_view attribute;  // empty for the element's text
    Spelling spelling;
    Field field;
    bool omitWhenEmpty = false;  // attribute strings left out when empty

    bool isText() const { return attribute.empty(); }
};

// Every value of `config`, in the written order; the slots of one element are
// consecutive, its text first.
std::span<const Slot> slots();

// The element after which the table of contents is written.
inline constexpr std::string_view kTocFollows = vocabulary::element::kShowEbkSourceTree;

// The file's text for the slot's value, or none when it is left out.
std::optional<std::string> writtenValue(const Slot& slot, const ProjectSettings& settings);
// Applies the file's text (empty when missing) as the slot's Read rule says.
void readValue(const Slot& slot, std::string_view text, ProjectSettings& settings);

// The words a boolean slot is spelled with: {true word, false word}.
std::pair<std::string_view, std::string_view> booleanWords(Spelling spelling);

}  // namespace project::config_table
