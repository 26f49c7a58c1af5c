// When a book shows its author's table, and the settings that make it so.

#include "project/contents_settings.h"
#include "project/project_settings.h"

#include <gtest/gtest.h>

using namespace project;

namespace {

// Checks two functions that must agree: ShowsCustomTable, which judges a settings value, and
// ShowCustomTable, which edits one until that judgement is true. The first test starts each row
// from tableShown, applies that row's change and compares the answer. The second starts with the
// table not shown and checks the new answer as well as the fields that must stay as they were.
ProjectSettings tableShown() {
    ProjectSettings settings;
    settings.enable_toc = true;
    settings.show_ebk_source_tree = false;
    return settings;
}

TEST(ContentsSettingsTest, TheTableIsShownOnlyWhenTheReaderCanOpenIt) {
    struct Case {
        const char* name;
        void (*change)(ProjectSettings&);
        bool shown;
    };
    const Case cases[] = {
        {"contents on, own table", [](ProjectSettings&) {}, true},
        {"contents off", [](ProjectSettings& s) { s.enable_toc = false; }, false},
        {"folder tree instead", [](ProjectSettings& s) { s.show_ebk_source_tree = true; }, false},
        {"button disabled",
         [](ProjectSettings& s) { s.toolbar_button_options[kButtonContents] = kButtonDisabled; },
         false},
        {"button hidden, panel closed at start",
         [](ProjectSettings& s) { s.toolbar_button_options[kButtonContents] = kButtonHidden; },
         false},
        {"button hidden, panel open at start",
         [](ProjectSettings& s) {
             // The row before hides the button too and expects false; show_at_startup alone turns
             // the answer to true.
             s.toolbar_button_options[kButtonContents] = kButtonHidden;
             s.show_at_startup = true;
         },
         true},
    };
    for (const Case& c : cases) {
        ProjectSettings settings = tableShown();
        c.change(settings);
        EXPECT_EQ(ShowsCustomTable(settings), c.shown) << c.name;
    }
}

TEST(ContentsSettingsTest, ShowingTheTableTouchesOnlyTheContentsSettings) {
    for (const std::uint8_t button : {kButtonEnabled, kButtonDisabled, kButtonHidden}) {
        ProjectSettings settings;
        settings.show_ebk_source_tree = true;
        settings.ebook_features = kFeatureIcon;
        settings.title = "kept";
        // With the whole array disabled, the check on kButtonBack notices a call that enables more
        // than the contents entry.
        settings.toolbar_button_options.fill(kButtonDisabled);
        settings.toolbar_button_options[kButtonContents] = button;

        ShowCustomTable(settings);
        EXPECT_TRUE(ShowsCustomTable(settings)) << int(button);
        EXPECT_TRUE(settings.show_at_startup);
        EXPECT_EQ(settings.ebook_features, kFeatureIcon | kFeatureToc);
        // A hidden button stays hidden, since opening the panel at startup already shows the
        // table; a disabled one becomes enabled.
        EXPECT_EQ(settings.toolbar_button_options[kButtonContents],
                  button == kButtonHidden ? kButtonHidden : kButtonEnabled);
        EXPECT_EQ(settings.toolbar_button_options[kButtonBack], kButtonDisabled);
        EXPECT_EQ(settings.title, "kept");
    }
}

}  // namespace
