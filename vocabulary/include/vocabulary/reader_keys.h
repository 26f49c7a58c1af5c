/*
 * Spells the configuration keys as compile-time character arrays, so that code on both sides can
 * share one text for a setting. The toolbar keys sit in a WordTable instead, indexed by
 * ToolbarButton, which lets code loop over the buttons or turn a key back into its button with
 * find. A check at the end compares that table with kToolbarButtonNames while compiling and stops
 * the build when the two disagree.
 */
#pragma once
// The keys of the reader configuration a book carries: the engine sets them
// from the project's settings, the reader reads them.

#include "vocabulary/settings_words.h"

#include <cstddef>
#include <string_view>

namespace vocabulary::reader_key {

// Inline constexpr gives the program one shared definition however many source files include the
// header. Each array ends in a zero, so a key works as a C string and as a string_view.
inline constexpr char kBookName[] = "bookname";
inline constexpr char kStartPage[] = "start_page";
inline constexpr char kGuid[] = "guid";

inline constexpr char kShowSplash[] = "show_splash";
inline constexpr char kSplashImage[] = "splash_image";
inline constexpr char kSplashDelayTime[] = "splash_delay_time";
inline constexpr char kSplashCloseByMouse[] = "splash_close_by_mouse";
inline constexpr char kSplashCloseByKey[] = "splash_close_by_key";

inline constexpr char kCustomizedLogo[] = "customized_logo";
inline constexpr char kLogoImage[] = "logo_image";
inline constexpr char kLogoUrl[] = "logo_url";
inline constexpr char kLogoTooltip[] = "logo_tooltip";

// The reader's bars.
inline constexpr char kEnableMenubar[] = "enable_menubar";
inline constexpr char kEnableToolbar[] = "enable_toolbar";
inline constexpr char kEnableSearchbar[] = "enable_searchbar";
inline constexpr char kEnableStatusbar[] = "enable_statusbar";

inline constexpr char kEnableContentTree[] = "enable_contenttree";
inline constexpr char kShowTocAtStartup[] = "show_toc_at_startup";
inline constexpr char kShowDirectoryTree[] = "show_directory_tree";

inline constexpr char kFullscreen[] = "fullscreen";
inline constexpr char kWindowMaximize[] = "window_maximize";
inline constexpr char kWindowSizeCx[] = "window_size_cx";
inline constexpr char kWindowSizeCy[] = "window_size_cy";
// Values: the window-position words.
inline constexpr char kWindowPos[] = "window_pos";
inline constexpr char kWindowLeft[] = "window_left";
inline constexpr char kWindowTop[] = "window_top";
// Values: the border-style words.
inline constexpr char kBorderStyle[] = "border_style";
inline constexpr char kBorderIconClose[] = "border_icon_close";
inline constexpr char kBorderIconMin[] = "border_icon_min";
inline constexpr char kBorderIconMax[] = "border_icon_max";

// Values: the button-state numbers. Each key is "tbo_" and the button's name.
inline constexpr WordTable<ToolbarButton, kToolbarButtonCount> kToolbarButtons{{
    {kButtonBack, "tbo_back"},
    {kButtonForward, "tbo_forward"},
    {kButtonStop, "tbo_stop"},
    {kButtonRefresh, "tbo_refresh"},
    {kButtonHome, "tbo_home"},
    {kButtonPrint, "tbo_print"},
    {kButtonTextSize, "tbo_textsize"},
    {kButtonFullscreen, "tbo_fullscreen"},
    {kButtonContents, "tbo_contents"},
    {kButtonBookmarks, "tbo_bookmarks"},
    {kButtonExit, "tbo_exit"},
}};

inline constexpr char kAboutDlgSys[] = "about_dlg_sys";
inline constexpr char kDefaultAboutDialogBackgroundImage[] =
    "default_about_dialog_background_image";
inline constexpr char kAboutDlgContentFile[] = "about_dlg_contentfile";
inline constexpr char kAboutDlgCx[] = "about_dlg_cx";
inline constexpr char kAboutDlgCy[] = "about_dlg_cy";

// The about dialog's book information.
inline constexpr char kPublisher[] = "publisher";
inline constexpr char kHomepage[] = "homepage";
inline constexpr char kEmail[] = "email";
inline constexpr char kCopyright[] = "copyright";
inline constexpr char kOtherInfo[] = "other_info";

namespace detail {
// Walks the button values from 0 up and compares the two tables entry by entry. For
// kButtonTextSize, "tbo_textsize" must begin with "tbo_" and leave "textsize". WordTable's
// constructor checks the order of the values but not their words, so a misspelt key would compile
// without this.
consteval bool buttonKeysFollowNames() {
    constexpr std::string_view prefix = "tbo_";
    for (std::size_t i = 0; i < kToolbarButtonCount; ++i) {
        const auto button = static_cast<ToolbarButton>(i);
        const std::string_view key = kToolbarButtons[button];
        // The prefix test comes first because substr throws when its start lies beyond the end of
        // the key.
        if (!key.starts_with(prefix) || key.substr(prefix.size()) != kToolbarButtonNames[button]) {
            return false;
        }
    }
    return true;
}
}  // namespace detail
// A new button needs an entry in both tables. Their size is kButtonExit + 1, so it has to stand
// before kButtonExit in the enumeration, or the count must change too.
static_assert(detail::buttonKeysFollowNames(), "a toolbar key is not \"tbo_\" and its button");

}  // namespace vocabulary::reader_key
