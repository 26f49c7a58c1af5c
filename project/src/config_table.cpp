/*
 * Maps the project file's elements and attributes to the fields of ProjectSettings through one
 * constant table, and converts single values both ways. A row pairs a name with a spelling and a
 * field descriptor; writtenValue turns the field into text and readValue stores text into it. Both
 * test the spelling first, because flags share one path whether they are a bool or a bit of a set,
 * and then ask which descriptor the row holds. Reading is lenient and reports nothing, while
 * writing throws for an enumeration value without a word.
 */
#include "config_table.h"

#include "project/project_error.h"

#include "vocabulary/project_file_words.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace project::config_table {
namespace {

// Builds the descriptor of an enumeration field. The member is a template argument, so the two
// lambdas capture nothing and the enumeration type is deduced from the member. A word's position
// in `words` must equal the numeric value of its enumerator. `otherwise` is the value readValue
// stores for an unknown word; with nullopt the field keeps what it had.
template <auto Member>
constexpr EnumField enumField(std::span<const std::string_view> words,
                              std::optional<std::uint8_t> otherwise) {
    using Enum = std::remove_cvref_t<decltype(std::declval<ProjectSettings>().*Member)>;
    return EnumField{
        [](const ProjectSettings& settings) { return static_cast<std::uint8_t>(settings.*Member); },
        [](ProjectSettings& settings, std::uint8_t value) {
            // The cast is not range-checked here; readValue passes either a position within
            // `words` or the row's `otherwise`.
            settings.*Member = static_cast<Enum>(value);
        },
        words, otherwise};
}

using vocabulary::kBorderStyleWords;
using vocabulary::kCompressOptionWords;
using vocabulary::kToolbarButtonNames;
using vocabulary::kWindowPosWords;
using vocabulary::kWindowSizeWords;
namespace el = vocabulary::element;
namespace at = vocabulary::attribute;

using S = Spelling;
using P = ProjectSettings;
// Marks text that names a file or folder. The conversions below do not look at the kind; they
// treat a path like other text.
constexpr TextKind kPath = TextKind::Path;

// Attribute strings written only when not empty.
constexpr bool kOmitEmpty = true;

// An empty attribute name stands for the element's own text, and the rows of one element stand
// together. The spelling must suit the descriptor: the four flag spellings need a BoolField or
// SetMemberField, Word an EnumField and Number a ButtonStateField. An unknown word turns
// compress_option into BetterRatio and border_style into Sizeable, but leaves window_size and
// window_pos as they were.
const Slot kSlots[] = {
    {el::kEbookFeatures, at::kBasic, S::TrueOrAbsent,
     SetMemberField{&P::ebook_features, kFeatureBasic}},
    {el::kEbookFeatures, at::kToc, S::TrueOrAbsent,
     SetMemberField{&P::ebook_features, kFeatureToc}},
    {el::kEbookFeatures, at::kIcon, S::TrueOrAbsent,
     SetMemberField{&P::ebook_features, kFeatureIcon}},
    {el::kEbookFeatures, at::kLogo, S::TrueOrAbsent,
     SetMemberField{&P::ebook_features, kFeatureLogo}},
    {el::kEbookFeatures, at::kSplash, S::TrueOrAbsent,
     SetMemberField{&P::ebook_features, kFeatureSplash}},
    {el::kGuid, {}, S::Text, StringField{&P::guid, TextKind::Guid}},
    {el::kTitle, {}, S::Text, StringField{&P::title}},
    {el::kDescription, {}, S::Text, StringField{&P::description}},
    {el::kAuthor, {}, S::Text, StringField{&P::author}},
    {el::kHomepage, {}, S::Text, StringField{&P::homepage}},
    {el::kEmail, {}, S::Text, StringField{&P::email}},
    {el::kCopyright, {}, S::Text, StringField{&P::copyright}},
    {el::kComments, {}, S::Cdata, StringField{&P::comments}},
    {el::kTargetDirectory, {}, S::Text, StringField{&P::target_directory, kPath}},
    {el::kEbkFilename, {}, S::Text, StringField{&P::ebk_filename}},
    {el::kSelfExecutable, {}, S::YesNo, BoolField{&P::self_executable}},
    {el::kCompressOption,
     {},
     S::Word,
     enumField<&P::compress_option>(kCompressOptionWords.texts(),
                                    static_cast<std::uint8_t>(CompressOption::BetterRatio))},
    {el::kEbookDirectory, {}, S::Text, StringField{&P::ebook_directory, kPath}},
    {el::kStartPage, {}, S::Text, StringField{&P::start_page, kPath}},
    {el::kEmbededFonts, {}, S::Text, FixedText{"todo"}},
    {el::kCustomizeEbookIcon, {}, S::YesNo, BoolField{&P::customize_ebook_icon}},
    {el::kEbookIcon, {}, S::Text, StringField{&P::ebook_icon, kPath}},
    {el::kEnableToc, {}, S::YesNo, BoolField{&P::enable_toc}},
    {el::kEnableToc, at::kShowAtStartup, S::YesNo, BoolField{&P::show_at_startup}},
    {el::kShowEbkSourceTree, {}, S::YesNo, BoolField{&P::show_ebk_source_tree}},
    {el::kShowSplash, {}, S::YesNo, BoolField{&P::show_splash}},
    {el::kShowSplash, at::kDelayTime, S::Text, StringField{&P::delay_time, TextKind::Digits},
     kOmitEmpty},
    {el::kShowSplash, at::kCloseByMouse, S::YesOrAbsent, BoolField{&P::close_by_mouse}},
    {el::kShowSplash, at::kCloseByKey, S::YesOrAbsent, BoolField{&P::close_by_key}},
    {el::kSplashImage, {}, S::Text, StringField{&P::splash_image, kPath}},
    {el::kCustomizedLogo, {}, S::YesNo, BoolField{&P::customized_logo}},
    {el::kLogoImage, {}, S::Text, StringField{&P::logo_image, kPath}},
    {el::kLogoUrl, {}, S::Text, StringField{&P::logo_url}},
    {el::kLogoTooltip, {}, S::Text, StringField{&P::logo_tooltip}},
    {el::kWindowSize,
     {},
     S::Word,
     enumField<&P::window_size>(kWindowSizeWords.texts(), std::nullopt)},
    {el::kWindowSize, at::kCx, S::Text, StringField{&P::window_size_cx}},
    {el::kWindowSize, at::kCy, S::Text, StringField{&P::window_size_cy}},
    {el::kWindowPos, {}, S::Word, enumField<&P::window_pos>(kWindowPosWords.texts(), std::nullopt)},
    {el::kWindowPos, at::kLeft, S::Text, StringField{&P::window_pos_left}},
    {el::kWindowPos, at::kTop, S::Text, StringField{&P::window_pos_top}},
    {el::kBorderStyle,
     {},
     S::Word,
     enumField<&P::border_style>(kBorderStyleWords.texts(),
                                 static_cast<std::uint8_t>(BorderStyle::Sizeable))},
    {el::kBorderIcon, at::kClose, S::TrueOrAbsent,
     SetMemberField{&P::border_icon, kBorderIconClose}},
    {el::kBorderIcon, at::kMinimize, S::TrueOrAbsent,
     SetMemberField{&P::border_icon, kBorderIconMinimize}},
    {el::kBorderIcon, at::kMaximize, S::TrueOrAbsent,
     SetMemberField{&P::border_icon, kBorderIconMaximize}},
    {el::kEbookBars, at::kMenubar, S::YesOrAbsent, SetMemberField{&P::ebook_bars, kBarMenu}},
    {el::kEbookBars, at::kToolbar, S::YesOrAbsent, SetMemberField{&P::ebook_bars, kBarTool}},
    {el::kEbookBars, at::kSearchbar, S::YesOrAbsent, SetMemberField{&P::ebook_bars, kBarSearch}},
    {el::kEbookBars, at::kStatusbar, S::YesOrAbsent, SetMemberField{&P::ebook_bars, kBarStatus}},
    {el::kAboutDialog, at::kSys, S::TrueFalse, BoolField{&P::about_dialog_sys}},
    {el::kAboutDialog, at::kContentFile, S::Text, StringField{&P::about_dialog_content_file, kPath},
     kOmitEmpty},
    {el::kAboutDialog, at::kDefdlgBackgroundImage, S::Text,
     StringField{&P::about_dialog_defdlg_background_image, kPath}, kOmitEmpty},
    {el::kAboutDialog, at::kCx, S::Text, StringField{&P::about_dialog_cx}, kOmitEmpty},
    {el::kAboutDialog, at::kCy, S::Text, StringField{&P::about_dialog_cy}, kOmitEmpty},
    {el::kToolbarButtonOptions, kToolbarButtonNames[kButtonBack], S::Number,
     ButtonStateField{kButtonBack}},
    {el::kToolbarButtonOptions, kToolbarButtonNames[kButtonForward], S::Number,
     ButtonStateField{kButtonForward}},
    {el::kToolbarButtonOptions, kToolbarButtonNames[kButtonStop], S::Number,
     ButtonStateField{kButtonStop}},
    {el::kToolbarButtonOptions, kToolbarButtonNames[kButtonRefresh], S::Number,
     ButtonStateField{kButtonRefresh}},
    {el::kToolbarButtonOptions, kToolbarButtonNames[kButtonHome], S::Number,
     ButtonStateField{kButtonHome}},
    {el::kToolbarButtonOptions, kToolbarButtonNames[kButtonPrint], S::Number,
     ButtonStateField{kButtonPrint}},
    {el::kToolbarButtonOptions, kToolbarButtonNames[kButtonTextSize], S::Number,
     ButtonStateField{kButtonTextSize}},
    {el::kToolbarButtonOptions, kToolbarButtonNames[kButtonFullscreen], S::Number,
     ButtonStateField{kButtonFullscreen}},
    {el::kToolbarButtonOptions, kToolbarButtonNames[kButtonContents], S::Number,
     ButtonStateField{kButtonContents}},
    {el::kToolbarButtonOptions, kToolbarButtonNames[kButtonBookmarks], S::Number,
     ButtonStateField{kButtonBookmarks}},
    {el::kToolbarButtonOptions, kToolbarButtonNames[kButtonExit], S::Number,
     ButtonStateField{kButtonExit}},
};

// Reads a flag from a bool member or from one bit of a set: with ebook_bars at 0x05, kBarTool
// (0x04) gives true and kBarSearch (0x02) false. Another kind of field makes std::get throw
// std::bad_variant_access.
bool flagOf(const Field& field, const ProjectSettings& settings) {
    if (const auto* flag = std::get_if<BoolField>(&field)) return settings.*flag->member;
    const auto& member = std::get<SetMemberField>(field);
    return (settings.*member.set & member.member) != 0;
}

// The counterpart of flagOf. For a set it changes one bit and keeps the others, so the rows
// sharing a set can be read in any order.
void setFlag(const Field& field, bool value, ProjectSettings& settings) {
    if (const auto* flag = std::get_if<BoolField>(&field)) {
        settings.*flag->member = value;
        return;
    }
    const auto& member = std::get<SetMemberField>(field);
    std::uint8_t& set = settings.*member.set;
    // The bit operators work on int, hence the casts back to a byte. Clearing 0x04 in 0x0F leaves
    // 0x0B; setting it again gives 0x0F.
    set = value ? static_cast<std::uint8_t>(set | member.member)
                : static_cast<std::uint8_t>(set & ~member.member);
}

// A decimal 32-bit integer, or 0 when the text is not one.
std::int32_t decimalOrZero(std::string_view text) {
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be consumed: "12a" parses as 12 but stops before the "a", so it yields
    // 0. So do empty text, a leading blank or plus sign, and a number beyond 32 bits. A leading
    // minus is accepted.
    return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

// Decides whether a row goes through flagOf and setFlag; a new flag spelling has to be added here
// and in booleanWords.
bool isFlag(Spelling spelling) {
    return spelling == S::YesNo || spelling == S::TrueFalse || spelling == S::YesOrAbsent ||
           spelling == S::TrueOrAbsent;
}

}  // namespace

// The span refers to the constant table, so it stays valid while the program runs.
std::span<const Slot> slots() { return kSlots; }

// The word for true comes first; readValue relies on that order. A spelling other than the two yes
// forms gets true/false, so callers here check isFlag beforehand.
std::pair<std::string_view, std::string_view> booleanWords(Spelling spelling) {
    if (spelling == S::YesNo || spelling == S::YesOrAbsent)
        return {vocabulary::kYes, vocabulary::kNo};
    return {vocabulary::kTrue, vocabulary::kFalse};
}

// Returns the text for one row, where nullopt means the value is left out of the file, unlike an
// empty string, which is a value to write.
std::optional<std::string> writtenValue(const Slot& slot, const ProjectSettings& settings) {
    if (isFlag(slot.spelling)) {
        const bool value = flagOf(slot.field, settings);
        const bool omitFalse = slot.spelling == S::YesOrAbsent || slot.spelling == S::TrueOrAbsent;
        // A false flag vanishes only in the OrAbsent spellings: close_by_key gives nullopt, while
        // show_splash gives "no".
        if (!value && omitFalse) return std::nullopt;
        const auto [yes, no] = booleanWords(slot.spelling);
        return std::string(value ? yes : no);
    }
    // This text comes from the row, not from the settings, and readValue has no branch for it, so
    // reading changes nothing.
    if (const auto* fixed = std::get_if<FixedText>(&slot.field)) return std::string(fixed->text);
    if (const auto* word = std::get_if<EnumField>(&slot.field)) {
        const std::uint8_t value = word->get(settings);
        // Guards the index below: the field may hold a number beyond its enumerators, and the
        // error names the element concerned.
        if (value >= word->words.size()) {
            throw ProjectError(std::string(slot.element) + " holds the value " +
                               std::to_string(value) + ", which has no word");
        }
        return std::string(word->words[value]);
    }
    if (const auto* button = std::get_if<ButtonStateField>(&slot.field)) {
        // The byte is promoted to int, so state 2 is written as the digit "2" and not as a
        // character code.
        return std::to_string(settings.toolbar_button_options[button->button]);
    }
    const std::string& text = settings.*std::get<StringField>(slot.field).member;
    // An empty delay_time is left out, whereas an empty title is returned as an empty string.
    if (text.empty() && slot.omitWhenEmpty) return std::nullopt;
    return text;
}

// Stores the text of one row and touches no other setting. Text that does not fit is not reported:
// each kind of field has its own fallback. A button state that is no number becomes 0, and 300 is
// cut to 44.
void readValue(const Slot& slot, std::string_view text, ProjectSettings& settings) {
    if (isFlag(slot.spelling)) {
        // Only the exact word for true sets the flag; "Yes", "1" or empty text clear it, just as
        // "no" does.
        setFlag(slot.field, text == booleanWords(slot.spelling).first, settings);
    } else if (const auto* word = std::get_if<EnumField>(&slot.field)) {
        for (std::size_t value = 0; value < word->words.size(); ++value) {
            // Words compare exactly, including case, and the position found is the enumeration
            // value.
            if (text == word->words[value]) {
                word->set(settings, static_cast<std::uint8_t>(value));
                return;
            }
        }
        // Reached only when no word matched.
        if (word->otherwise) word->set(settings, *word->otherwise);
    } else if (const auto* button = std::get_if<ButtonStateField>(&slot.field)) {
        // The byte keeps the low eight bits, as a byte cast of the number does.
        settings.toolbar_button_options[button->button] =
            static_cast<std::uint8_t>(decimalOrZero(text));
    } else if (const auto* string = std::get_if<StringField>(&slot.field)) {
        // Stored byte for byte whatever the row's text kind, and empty text empties the field.
        settings.*string->member = std::string(text);
    }
}

}  // namespace project::config_table
