/*
 * Decides whether the reader can reach an enabled custom table of contents, and adjusts the
 * settings so that it can: after ShowCustomTable, ShowsCustomTable returns true.
 */
#include "project/contents_settings.h"

namespace project {

bool ShowsCustomTable(const ProjectSettings& settings) {
    const std::uint8_t button = settings.toolbar_button_options[kButtonContents];
    const bool canOpen =
        button == kButtonEnabled || (button == kButtonHidden && settings.show_at_startup);
    return settings.enable_toc && !settings.show_ebk_source_tree && canOpen;
}

void ShowCustomTable(ProjectSettings& settings) {
    settings.enable_toc = true;
    settings.show_at_startup = true;
    settings.show_ebk_source_tree = false;
    std::uint8_t& button = settings.toolbar_button_options[kButtonContents];
    // A hidden button may stay hidden, because show_at_startup is set above.
    if (button != kButtonHidden) button = kButtonEnabled;
    settings.ebook_features |= kFeatureToc;
}

}  // namespace project
