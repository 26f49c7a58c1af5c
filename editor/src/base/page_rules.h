#pragma once
// The rules of the settings pages that need no widget.

#include "project/project_settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace editor {

// The splash delay's up-down position for the delay text of a project: the
// number clamped to 0..10000; an empty text or one that is no whole number
// gives 2.
int splashDelayPosition(std::string_view delayText);

// Which border-icon boxes of the window page can be used.
struct BorderIconBoxes {
    bool close = false;
    bool minimizeMaximize = false;

    friend bool operator==(const BorderIconBoxes&, const BorderIconBoxes&) = default;
};
// The close box only for the styles whose reader window has a caption bar
// with icons; minimise and maximise only with a usable, checked close box.
BorderIconBoxes borderIconBoxes(project::BorderStyle style, bool closeChecked);

// The border icons (kBorderIcon* bits) the reader window shows for a border
// style and the set of checked boxes: none without a caption bar; a tool
// window's caption carries only the close box; minimise and maximise come
// only with the close box.
std::uint8_t shownBorderIcons(project::BorderStyle style, std::uint8_t checkedIcons);

// The size the custom about dialog takes from the about page's width and
// height fields (blanks around them removed). Both must be given; they are
// converted width first, and the first text that is no whole number stops
// the conversion: `badText` names it and only the values converted before it
// are set.
struct AboutDialogSize {
    std::optional<int> width;
    std::optional<int> height;
    std::optional<std::string> badText;
};
AboutDialogSize aboutDialogSize(std::string_view widthText, std::string_view heightText);

}  // namespace editor
