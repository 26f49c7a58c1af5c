#include "config_table.h"

#include "project/project_error.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace project::config_table {
namespace {

template <auto Member>
constexpr EnumField enumField(std::span<const std::string_view> words,
                              std::optional<std::uint8_t> otherwise) {
    using Enum = std::remove_cvref_t<decltype(std::declval<ProjectSettings>().*Member)>;
    return EnumField{
        [](const ProjectSettings& settings) { return static_cast<std::uint8_t>(settings.*Member); },
        [](ProjectSettings& settings, std::uint8_t value) {
            settings.*Member = static_cast<Enum>(value);
        },
        words, otherwise};
}

constexpr std::array<std::string_view, 2> kCompressWords{"fast speed", "better ratio"};
constexpr std::array<std::string_view, 4> kWindowSizeWords{"normal", "fullscreen", "customize",
                                                           "maximize"};
constexpr std::array<std::string_view, 3> kWindowPosWords{"default", "screen_center", "customize"};
constexpr std::array<std::string_view, 5> kBorderStyleWords{"none", "thin", "sizeable",
                                                            "toolwindow", "sizeable_toolwindow"};

using S = Spelling;
using P = ProjectSettings;
constexpr TextKind kPath = TextKind::Path;

// Attribute strings written only when not empty.
constexpr bool kOmitEmpty = true;

const Slot kSlots[] = {
    {"ebook_features", "basic", S::TrueOrAbsent, SetMemberField{&P::ebook_features, kFeatureBasic}},
    {"ebook_features", "toc", S::TrueOrAbsent, SetMemberField{&P::ebook_features, kFeatureToc}},
    {"ebook_features", "icon", S::TrueOrAbsent, SetMemberField{&P::ebook_features, kFeatureIcon}},
    {"ebook_features", "logo", S::TrueOrAbsent, SetMemberField{&P::ebook_features, kFeatureLogo}},
    {"ebook_features", "splash", S::TrueOrAbsent,
     SetMemberField{&P::ebook_features, kFeatureSplash}},
    {"guid", "", S::Text, StringField{&P::guid, TextKind::Guid}},
    {"title", "", S::Text, StringField{&P::title}},
    {"description", "", S::Text, StringField{&P::description}},
    {"author", "", S::Text, StringField{&P::author}},
    {"homepage", "", S::Text, StringField{&P::homepage}},
    {"email", "", S::Text, StringField{&P::email}},
    {"copyright", "", S::Text, StringField{&P::copyright}},
    {"comments", "", S::Cdata, StringField{&P::comments}},
    {"target_directory", "", S::Text, StringField{&P::target_directory, kPath}},
    {"ebk_filename", "", S::Text, StringField{&P::ebk_filename}},
    {"self_executable", "", S::YesNo, BoolField{&P::self_executable}},
    {"compress_option", "", S::Word,
     enumField<&P::compress_option>(kCompressWords,
                                    static_cast<std::uint8_t>(CompressOption::BetterRatio))},
    {"ebook_directory", "", S::Text, StringField{&P::ebook_directory, kPath}},
    {"start_page", "", S::Text, StringField{&P::start_page, kPath}},
    {"embeded_fonts", "", S::Text, FixedText{"todo"}},
    {"customize_ebook_icon", "", S::YesNo, BoolField{&P::customize_ebook_icon}},
    {"ebook_icon", "", S::Text, StringField{&P::ebook_icon, kPath}},
    {"enable_toc", "", S::YesNo, BoolField{&P::enable_toc}},
    {"enable_toc", "show_at_startup", S::YesNo, BoolField{&P::show_at_startup}},
    {"show_ebk_source_tree", "", S::YesNo, BoolField{&P::show_ebk_source_tree}},
    {"show_splash", "", S::YesNo, BoolField{&P::show_splash}},
    {"show_splash", "delay_time", S::Text, StringField{&P::delay_time, TextKind::Digits},
     kOmitEmpty},
    {"show_splash", "close_by_mouse", S::YesOrAbsent, BoolField{&P::close_by_mouse}},
    {"show_splash", "close_by_key", S::YesOrAbsent, BoolField{&P::close_by_key}},
    {"splash_image", "", S::Text, StringField{&P::splash_image, kPath}},
    {"customized_logo", "", S::YesNo, BoolField{&P::customized_logo}},
    {"logo_image", "", S::Text, StringField{&P::logo_image, kPath}},
    {"logo_url", "", S::Text, StringField{&P::logo_url}},
    {"logo_tooltip", "", S::Text, StringField{&P::logo_tooltip}},
    {"window_size", "", S::Word, enumField<&P::window_size>(kWindowSizeWords, std::nullopt)},
    {"window_size", "cx", S::Text, StringField{&P::window_size_cx}},
    {"window_size", "cy", S::Text, StringField{&P::window_size_cy}},
    {"window_pos", "", S::Word, enumField<&P::window_pos>(kWindowPosWords, std::nullopt)},
    {"window_pos", "left", S::Text, StringField{&P::window_pos_left}},
    {"window_pos", "top", S::Text, StringField{&P::window_pos_top}},
    {"border_style", "", S::Word,
     enumField<&P::border_style>(kBorderStyleWords,
                                 static_cast<std::uint8_t>(BorderStyle::Sizeable))},
    {"border_icon", "close", S::TrueOrAbsent, SetMemberField{&P::border_icon, kBorderIconClose}},
    {"border_icon", "minimize", S::TrueOrAbsent,
     SetMemberField{&P::border_icon, kBorderIconMinimize}},
    {"border_icon", "maximize", S::TrueOrAbsent,
     SetMemberField{&P::border_icon, kBorderIconMaximize}},
    {"ebook_bars", "menubar", S::YesOrAbsent, SetMemberField{&P::ebook_bars, kBarMenu}},
    {"ebook_bars", "toolbar", S::YesOrAbsent, SetMemberField{&P::ebook_bars, kBarTool}},
    {"ebook_bars", "searchbar", S::YesOrAbsent, SetMemberField{&P::ebook_bars, kBarSearch}},
    {"ebook_bars", "statusbar", S::YesOrAbsent, SetMemberField{&P::ebook_bars, kBarStatus}},
    {"about_dialog", "sys", S::TrueFalse, BoolField{&P::about_dialog_sys}},
    {"about_dialog", "content_file", S::Text, StringField{&P::about_dialog_content_file, kPath},
     kOmitEmpty},
    {"about_dialog", "defdlg_background_image", S::Text,
     StringField{&P::about_dialog_defdlg_background_image, kPath}, kOmitEmpty},
    {"about_dialog", "cx", S::Text, StringField{&P::about_dialog_cx}, kOmitEmpty},
    {"about_dialog", "cy", S::Text, StringField{&P::about_dialog_cy}, kOmitEmpty},
    {"toolbar_button_options", "back", S::Number, ButtonStateField{kButtonBack}},
    {"toolbar_button_options", "forward", S::Number, ButtonStateField{kButtonForward}},
    {"toolbar_button_options", "stop", S::Number, ButtonStateField{kButtonStop}},
    {"toolbar_button_options", "refresh", S::Number, ButtonStateField{kButtonRefresh}},
    {"toolbar_button_options", "home", S::Number, ButtonStateField{kButtonHome}},
    {"toolbar_button_options", "print", S::Number, ButtonStateField{kButtonPrint}},
    {"toolbar_button_options", "textsize", S::Number, ButtonStateField{kButtonTextSize}},
    {"toolbar_button_options", "fullscreen", S::Number, ButtonStateField{kButtonFullscreen}},
    {"toolbar_button_options", "contents", S::Number, ButtonStateField{kButtonContents}},
    {"toolbar_button_options", "bookmarks", S::Number, ButtonStateField{kButtonBookmarks}},
    {"toolbar_button_options", "exit", S::Number, ButtonStateField{kButtonExit}},
};

bool flagOf(const Field& field, const ProjectSettings& settings) {
    if (const auto* flag = std::get_if<BoolField>(&field)) return settings.*flag->member;
    const auto& member = std::get<SetMemberField>(field);
    return (settings.*member.set & member.member) != 0;
}

void setFlag(const Field& field, bool value, ProjectSettings& settings) {
    if (const auto* flag = std::get_if<BoolField>(&field)) {
        settings.*flag->member = value;
        return;
    }
    const auto& member = std::get<SetMemberField>(field);
    std::uint8_t& set = settings.*member.set;
    set = value ? static_cast<std::uint8_t>(set | member.member)
                : static_cast<std::uint8_t>(set & ~member.member);
}

// A decimal 32-bit integer, or 0 when the text is not one.
std::int32_t decimalOrZero(std::string_view text) {
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

bool isFlag(Spelling spelling) {
    return spelling == S::YesNo || spelling == S::TrueFalse || spelling == S::YesOrAbsent ||
           spelling == S::TrueOrAbsent;
}

}  // namespace

std::span<const Slot> slots() { return kSlots; }

std::pair<std::string_view, std::string_view> booleanWords(Spelling spelling) {
    if (spelling == S::YesNo || spelling == S::YesOrAbsent) return {"yes", "no"};
    return {"true", "false"};
}

std::optional<std::string> writtenValue(const Slot& slot, const ProjectSettings& settings) {
    if (isFlag(slot.spelling)) {
        const bool value = flagOf(slot.field, settings);
        const bool omitFalse = slot.spelling == S::YesOrAbsent || slot.spelling == S::TrueOrAbsent;
        if (!value && omitFalse) return std::nullopt;
        const auto [yes, no] = booleanWords(slot.spelling);
        return std::string(value ? yes : no);
    }
    if (const auto* fixed = std::get_if<FixedText>(&slot.field)) return std::string(fixed->text);
    if (const auto* word = std::get_if<EnumField>(&slot.field)) {
        const std::uint8_t value = word->get(settings);
        if (value >= word->words.size()) {
            throw ProjectError(std::string(slot.element) + " holds the value " +
                               std::to_string(value) + ", which has no word");
        }
        return std::string(word->words[value]);
    }
    if (const auto* button = std::get_if<ButtonStateField>(&slot.field)) {
        return std::to_string(settings.toolbar_button_options[button->button]);
    }
    const std::string& text = settings.*std::get<StringField>(slot.field).member;
    if (text.empty() && slot.omitWhenEmpty) return std::nullopt;
    return text;
}

void readValue(const Slot& slot, std::string_view text, ProjectSettings& settings) {
    if (isFlag(slot.spelling)) {
        setFlag(slot.field, text == booleanWords(slot.spelling).first, settings);
    } else if (const auto* word = std::get_if<EnumField>(&slot.field)) {
        for (std::size_t value = 0; value < word->words.size(); ++value) {
            if (text == word->words[value]) {
                word->set(settings, static_cast<std::uint8_t>(value));
                return;
            }
        }
        if (word->otherwise) word->set(settings, *word->otherwise);
    } else if (const auto* button = std::get_if<ButtonStateField>(&slot.field)) {
        // The byte keeps the low eight bits, as a byte cast of the number does.
        settings.toolbar_button_options[button->button] =
            static_cast<std::uint8_t>(decimalOrZero(text));
    } else if (const auto* string = std::get_if<StringField>(&slot.field)) {
        settings.*string->member = std::string(text);
    }
}

}  // namespace project::config_table
