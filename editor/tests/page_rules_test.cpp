// The page rules that need no widget: the splash delay, the border icons and
// the custom about dialog's size.

#include "base/page_rules.h"

#include <gtest/gtest.h>

namespace {

using editor::aboutDialogSize;
using editor::borderIconBoxes;
using editor::shownBorderIcons;
using editor::splashDelayPosition;

// Checks the plain functions behind the settings pages against tables of inputs and expected
// results. They turn text into a splash delay, a border style and the close box into icon boxes
// and shown icons, and two texts into a dialog size. No window or fixture is shared, so rows do
// not affect one another, and a failing row prints its inputs.
TEST(PageRules, SplashDelayIsClampedAndDefaultsToTwo) {
    // Text that is not a number as a whole gives 2: abc, 3s, and the twenty-digit value that
    // overflows. Numbers are clamped to 0 to 10000, so 20000 gives 10000 and -5 gives 0.
    const struct {
        const char* text;
        int position;
    } cases[] = {
        {"", 2},   {"abc", 2},       {"3s", 2},        {"0", 0},  {"7", 7},
        {"+7", 7}, {"10000", 10000}, {"20000", 10000}, {"-5", 0}, {"99999999999999999999", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(splashDelayPosition(c.text), c.position) << c.text;
}

TEST(PageRules, BorderIconBoxesFollowTheStyleAndTheCloseBox) {
    // The first flag follows the style alone. The second also needs the close box, as the two
    // Sizeable rows show.
    const struct {
        project::BorderStyle style;
        bool close;
        editor::BorderIconBoxes boxes;
    } cases[] = {
        {project::BorderStyle::None, true, {false, false}},
        {project::BorderStyle::ToolWindow, true, {false, false}},
        {project::BorderStyle::SizeableToolWindow, true, {false, false}},
        {project::BorderStyle::Thin, true, {true, true}},
        {project::BorderStyle::Sizeable, true, {true, true}},
        {project::BorderStyle::Sizeable, false, {true, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(borderIconBoxes(c.style, c.close), c.boxes) << int(c.style) << c.close;
}

TEST(PageRules, ShownIconsAreTheReadersIcons) {
    // The icons are single bits, so any combination fits in one byte.
    constexpr std::uint8_t all =
        project::kBorderIconClose | project::kBorderIconMinimize | project::kBorderIconMaximize;
    const struct {
        project::BorderStyle style;
        std::uint8_t checked;
        std::uint8_t shown;
    } cases[] = {
        {project::BorderStyle::None, all, 0},
        {project::BorderStyle::Sizeable, all, all},
        {project::BorderStyle::Thin, project::kBorderIconClose | project::kBorderIconMaximize,
         project::kBorderIconClose | project::kBorderIconMaximize},
        // Minimise and maximise come only with the close box.
        {project::BorderStyle::Sizeable,
         project::kBorderIconMinimize | project::kBorderIconMaximize, 0},
        // A tool window's small caption has the close box alone.
        {project::BorderStyle::ToolWindow, all, project::kBorderIconClose},
        {project::BorderStyle::SizeableToolWindow, project::kBorderIconMinimize, 0},
    };
    // The byte is cast to int for the failure text, because a stream would print it as a
    // character.
    for (const auto& c : cases)
        EXPECT_EQ(shownBorderIcons(c.style, c.checked), c.shown) << int(c.style) << int(c.checked);
}

TEST(PageRules, AboutDialogSizeConvertsWidthThenHeight) {
    // The width is converted first. With wide the height is not reported at all, while 3OO,
    // written with letters, leaves the width of 400 in place. In both cases badText holds the text
    // that failed.
    const struct {
        const char* width;
        const char* height;
        std::optional<int> expectedWidth;
        std::optional<int> expectedHeight;
        std::optional<std::string> bad;
    } cases[] = {
        {"400", "300", 400, 300, std::nullopt},
        {" 400 ", " 300", 400, 300, std::nullopt},
        // Both must be given, or the built-in size stays.
        {"400", "", std::nullopt, std::nullopt, std::nullopt},
        {"", "300", std::nullopt, std::nullopt, std::nullopt},
        {"wide", "300", std::nullopt, std::nullopt, "wide"},
        {"400", "3OO", 400, std::nullopt, "3OO"},
    };
    for (const auto& c : cases) {
        const editor::AboutDialogSize size = aboutDialogSize(c.width, c.height);
        EXPECT_EQ(size.width, c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(size.height, c.expectedHeight) << c.width << "x" << c.height;
        EXPECT_EQ(size.badText, c.bad) << c.width << "x" << c.height;
    }
}

}  // namespace
