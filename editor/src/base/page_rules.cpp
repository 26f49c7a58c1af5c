/*
 * Holds the settings pages' decisions as plain functions of text and setting values, without
 * state. The number parsers accept a text only as a whole and report failure as an empty optional,
 * which lets the callers choose between a default and an error text.
 */
#include "base/page_rules.h"

#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace editor {

namespace {

constexpr int kSplashDelayMax = 10000;
constexpr int kSplashDelayDefault = 2;

// The whole text as a decimal integer with an optional sign.
std::optional<long long> wholeNumber(std::string_view text) {
    // std::from_chars accepts a minus sign but no plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing end with the end of the text rejects trailing characters, as in "12px".
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<int> wholeInt(std::string_view text) {
    const std::optional<long long> value = wholeNumber(text);
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

}  // namespace

// "-5" gives 0 and "20000" gives 10000, but "3000000000" does not fit an int, counts as no number
// and gives 2.
int splashDelayPosition(std::string_view delayText) {
    const std::optional<int> value = wholeInt(delayText);
    return value ? std::clamp(*value, 0, kSplashDelayMax) : kSplashDelayDefault;
}

// Both boxes are unusable for the tool window styles, although shownBorderIcons can still give
// those the close icon.
BorderIconBoxes borderIconBoxes(project::BorderStyle style, bool closeChecked) {
    const bool withIcons =
        style == project::BorderStyle::Thin || style == project::BorderStyle::Sizeable;
    return {withIcons, withIcons && closeChecked};
}

std::uint8_t shownBorderIcons(project::BorderStyle style, std::uint8_t checkedIcons) {
    if (style == project::BorderStyle::None || (checkedIcons & project::kBorderIconClose) == 0)
        return 0;
    if (style == project::BorderStyle::ToolWindow ||
        style == project::BorderStyle::SizeableToolWindow)
        return project::kBorderIconClose;
    return checkedIcons & (project::kBorderIconClose | project::kBorderIconMinimize |
                           project::kBorderIconMaximize);
}

// "400" and "x" give width 400, no height and badText "x". Negative numbers are accepted, as only
// the int range is checked.
AboutDialogSize aboutDialogSize(std::string_view widthText, std::string_view heightText) {
    AboutDialogSize size;
    widthText = platform::trimBlanks(widthText);
    heightText = platform::trimBlanks(heightText);
    if (widthText.empty() || heightText.empty()) return size;
    size.width = wholeInt(widthText);
    if (!size.width) {
        size.badText = std::string(widthText);
        return size;
    }
    size.height = wholeInt(heightText);
    if (!size.height) size.badText = std::string(heightText);
    return size;
}

}  // namespace editor
