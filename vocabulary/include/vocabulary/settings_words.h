#pragma once
// The enumerations of a book's settings and the words that spell them. The
// project file spells them in `config`; the reader configuration carries the
// window-position and border-style words unchanged and the button states as
// numbers.

#include "vocabulary/word_table.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vocabulary {

// Flags of the project file are "yes"/"no" or "true"/"false" (element by
// element); every flag of the reader configuration is "true"/"false".
inline constexpr char kYes[] = "yes";
inline constexpr char kNo[] = "no";
inline constexpr char kTrue[] = "true";
inline constexpr char kFalse[] = "false";

enum class CompressOption : std::uint8_t { FastSpeed = 0, BetterRatio = 1 };
inline constexpr WordTable<CompressOption, 2> kCompressOptionWords{{
    {CompressOption::FastSpeed, "fast speed"},
    {CompressOption::BetterRatio, "better ratio"},
}};

enum class WindowSize : std::uint8_t { Normal = 0, Fullscreen = 1, Customize = 2, Maximize = 3 };
inline constexpr WordTable<WindowSize, 4> kWindowSizeWords{{
    {WindowSize::Normal, "normal"},
    {WindowSize::Fullscreen, "fullscreen"},
    {WindowSize::Customize, "customize"},
    {WindowSize::Maximize, "maximize"},
}};

enum class WindowPos : std::uint8_t { Default = 0, ScreenCenter = 1, Customize = 2 };
inline constexpr WordTable<WindowPos, 3> kWindowPosWords{{
    {WindowPos::Default, "default"},
    {WindowPos::ScreenCenter, "screen_center"},
    {WindowPos::Customize, "customize"},
}};

enum class BorderStyle : std::uint8_t {
    None = 0,
    Thin = 1,
    Sizeable = 2,
    ToolWindow = 3,
    SizeableToolWindow = 4,
};
inline constexpr WordTable<BorderStyle, 5> kBorderStyleWords{{
    {BorderStyle::None, "none"},
    {BorderStyle::Thin, "thin"},
    {BorderStyle::Sizeable, "sizeable"},
    {BorderStyle::ToolWindow, "toolwindow"},
    {BorderStyle::SizeableToolWindow, "sizeable_toolwindow"},
}};

// The reader's toolbar buttons, in the order of `toolbar_button_options`.
// Unscoped: the values index the arrays of button states.
enum ToolbarButton : std::uint8_t {
    kButtonBack,
    kButtonForward,
    kButtonStop,
    kButtonRefresh,
    kButtonHome,
    kButtonPrint,
    kButtonTextSize,
    kButtonFullscreen,
    kButtonContents,
    kButtonBookmarks,
    kButtonExit,
};
inline constexpr std::size_t kToolbarButtonCount = kButtonExit + 1;

// The attribute names of `toolbar_button_options`.
inline constexpr WordTable<ToolbarButton, kToolbarButtonCount> kToolbarButtonNames{{
    {kButtonBack, "back"},
    {kButtonForward, "forward"},
    {kButtonStop, "stop"},
    {kButtonRefresh, "refresh"},
    {kButtonHome, "home"},
    {kButtonPrint, "print"},
    {kButtonTextSize, "textsize"},
    {kButtonFullscreen, "fullscreen"},
    {kButtonContents, "contents"},
    {kButtonBookmarks, "bookmarks"},
    {kButtonExit, "exit"},
}};

// The state of one toolbar button, stored as its number. A project file may
// hold any byte; these three are the ones the reader knows.
enum ButtonState : std::uint8_t { kButtonEnabled = 0, kButtonDisabled = 1, kButtonHidden = 2 };

}  // namespace vocabulary
