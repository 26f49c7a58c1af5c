// Settings by their project-file names, and the defaults of a new project.

#include "project_fixture.h"

#include "project/project_defaults.h"
#include "project/settings_by_name.h"

#include "platform/guid.h"

using namespace project;

namespace {

// Checks the text interface to the settings, where `list` yields pairs of name and value and
// `assign` takes one such pair back. Attributes are addressed as element.attribute and element
// texts by the element name alone. The cases go from the names to the spelling of values, then to
// accepted and refused assignments, a full round trip and the handling of paths. The last test
// applies ProjectDefaults to a project and reads the resulting fields directly.
std::string valueOf(const ProjectSettings& settings, const std::string& name) {
    for (const auto& [settingName, value] : settings_by_name::list(settings)) {
        if (settingName == name) return value;
    }
    ADD_FAILURE() << "no setting " << name;
    return {};
}

TEST(SettingsByName, ListsEverySettingInFileOrder) {
    const auto values = settings_by_name::list(ProjectSettings{});
    std::vector<std::string> names;
    for (const auto& value : values) names.push_back(value.name);
    // In the file's layout 27 elements have a value of their own and 36 attributes are settings,
    // which makes 63. `embeded_fonts` is written to the file but is no setting, so it must not be
    // listed.
    ASSERT_EQ(names.size(), 63u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 7),
              (std::vector<std::string>{"ebook_features.basic", "ebook_features.toc",
                                        "ebook_features.icon", "ebook_features.logo",
                                        "ebook_features.splash", "guid", "title"}));
    EXPECT_EQ(names.back(), "toolbar_button_options.exit");
    EXPECT_EQ(std::count(names.begin(), names.end(), "embeded_fonts"), 0);
    for (const char* name :
         {"enable_toc.show_at_startup", "show_splash.delay_time", "window_size.cx",
          "about_dialog.defdlg_background_image", "ebook_bars.searchbar", "comments"}) {
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    }
}

// The words depend on the setting: bars use yes and no, while border icons and `about_dialog.sys`
// use true and false. Flags that are off and empty texts are listed too, although the file may
// leave out their attributes.
TEST(SettingsByName, ShowsValuesAsTheFileSpellsThem) {
    ProjectSettings s;
    s.ebook_bars = kBarSearch;
    s.border_icon = kBorderIconClose;
    s.window_pos = WindowPos::ScreenCenter;
    s.toolbar_button_options[kButtonExit] = kButtonHidden;
    EXPECT_EQ(valueOf(s, "ebook_bars.searchbar"), "yes");
    EXPECT_EQ(valueOf(s, "ebook_bars.menubar"), "no");
    EXPECT_EQ(valueOf(s, "border_icon.close"), "true");
    EXPECT_EQ(valueOf(s, "border_icon.minimize"), "false");
    EXPECT_EQ(valueOf(s, "about_dialog.sys"), "false");
    EXPECT_EQ(valueOf(s, "about_dialog.cx"), "");
    EXPECT_EQ(valueOf(s, "window_pos"), "screen_center");
    EXPECT_EQ(valueOf(s, "compress_option"), "fast speed");
    EXPECT_EQ(valueOf(s, "toolbar_button_options.exit"), "2");
}

// All pairs go into one settings object, so each flag must change its own bit and leave the rest
// alone. `ebook_features.basic` is set and then cleared, which has to end at 0.
TEST(SettingsByName, AssignsValuesInTheirVocabulary) {
    ProjectSettings s;
    const std::pair<const char*, const char*> assignments[] = {
        {"title", "A <Title>"},
        {"ebook_bars.menubar", "yes"},
        {"border_icon.maximize", "true"},
        {"show_splash.close_by_key", "yes"},
        {"border_style", "toolwindow"},
        {"compress_option", "better ratio"},
        {"show_splash.delay_time", "15"},
        {"toolbar_button_options.print", "1"},
        {"guid", "{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}"},
        {"ebook_features.basic", "true"},
        {"ebook_features.basic", "false"},
    };
    for (const auto& [name, value] : assignments) {
        EXPECT_TRUE(settings_by_name::assign(s, name, value)) << name;
    }
    EXPECT_EQ(s.title, "A <Title>");
    EXPECT_EQ(s.ebook_bars, kBarMenu);
    EXPECT_EQ(s.border_icon, kBorderIconMaximize);
    EXPECT_TRUE(s.close_by_key);
    EXPECT_EQ(s.border_style, BorderStyle::ToolWindow);
    EXPECT_EQ(s.compress_option, CompressOption::BetterRatio);
    EXPECT_EQ(s.delay_time, "15");
    EXPECT_EQ(s.toolbar_button_options[kButtonPrint], kButtonDisabled);
    // The guid was given in lower case and is stored in upper case.
    EXPECT_EQ(s.guid, "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
    EXPECT_EQ(s.ebook_features, 0);
}

// Matching is exact, including case: "Yes" fails where "yes" is accepted, and yes fails where the
// setting uses true. Button states end at 2, so 3 is refused, as is an empty text. A delay must be
// a whole number, and a guid needs its braces.
TEST(SettingsByName, RefusesUnknownNamesAndValuesOutsideTheVocabulary) {
    const std::pair<const char*, const char*> refused[] = {
        {"titel", "x"},
        {"embeded_fonts", "todo"},
        {"window_size.width", "1"},
        {"self_executable", "true"},
        {"ebook_features.toc", "yes"},
        {"ebook_bars.toolbar", "Yes"},
        {"window_size", "Maximize"},
        {"compress_option", "fast"},
        {"toolbar_button_options.back", "3"},
        {"toolbar_button_options.back", ""},
        {"show_splash.delay_time", "1.5"},
        {"guid", "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"},
    };
    for (const auto& [name, value] : refused) {
        ProjectSettings s;
        // The result acts as a condition and carries a reason, which must contain the name that
        // was refused. The settings must remain equal to fresh ones, so nothing may be stored
        // before the value has been checked.
        const auto assigned = settings_by_name::assign(s, name, value);
        ASSERT_FALSE(assigned) << name << "=" << value;
        EXPECT_NE(assigned.reason().find(name), std::string::npos) << assigned.reason();
        EXPECT_EQ(s, ProjectSettings{}) << name;
    }
}

TEST(SettingsByName, ListedValuesAssignBackToTheSameSettings) {
    ProjectSettings s;
    s.title = "t";
    s.ebook_features = kFeatureBasic | kFeatureLogo;
    s.show_at_startup = true;
    s.window_size = WindowSize::Customize;
    s.about_dialog_sys = true;
    s.guid = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";
    ProjectSettings copy;
    // The listing includes empty values such as the unset `show_splash.delay_time`, so `assign`
    // has to accept an empty text there.
    for (const auto& [name, value] : settings_by_name::list(s)) {
        if (name == "guid") continue;
        ASSERT_TRUE(settings_by_name::assign(copy, name, value)) << name;
    }
    // The loop skipped the guid, so it is copied directly; without this the comparison of the
    // whole structs would fail.
    copy.guid = s.guid;
    EXPECT_EQ(copy, s);
}

TEST(SettingsByName, RelativePathsAreTakenFromTheBaseFolder) {
    const char* paths[] = {"ebook_directory",
                           "start_page",
                           "target_directory",
                           "ebook_icon",
                           "splash_image",
                           "logo_image",
                           "about_dialog.content_file",
                           "about_dialog.defdlg_background_image"};
    for (const char* name : paths) {
        ProjectSettings s;
        // The value is joined to the base and then simplified: "/base/book/../pages/a.htm" becomes
        // "/base/pages/a.htm". A full path ignores the base, an empty value stays empty instead of
        // turning into the base folder, and without a base the text is kept as given.
        ASSERT_TRUE(settings_by_name::assign(s, name, "book/../pages/a.htm", "/base"));
        EXPECT_EQ(valueOf(s, name), "/base/pages/a.htm") << name;
        ASSERT_TRUE(settings_by_name::assign(s, name, "/full/a.htm", "/base"));
        EXPECT_EQ(valueOf(s, name), "/full/a.htm") << name;
        ASSERT_TRUE(settings_by_name::assign(s, name, "", "/base"));
        EXPECT_EQ(valueOf(s, name), "") << name;
        ASSERT_TRUE(settings_by_name::assign(s, name, "kept/as/given"));
        EXPECT_EQ(valueOf(s, name), "kept/as/given") << name;
    }
    ProjectSettings s;
    // A link is not a file path, so the base folder must not be put in front of it.
    ASSERT_TRUE(settings_by_name::assign(s, "logo_url", "relative/link.htm", "/base"));
    EXPECT_EQ(s.logo_url, "relative/link.htm");
}

class DefaultsTest : public ProjectFixture {};

TEST_F(DefaultsTest, NewProjectGetsTheReaderLookAndTheDefaults) {
    TProject project(window);
    project.settings.title = "kept";
    ApplyProjectDefaults(project, ProjectDefaults{"Ann", "http://a.example", "a@example.org",
                                                  "(c) Ann", "/out", false, true});
    const ProjectSettings& s = project.settings;
    EXPECT_TRUE(platform::parseGuid(s.guid));
    // Parsing and formatting again must not change the text, so the new guid is already in the
    // spelling that `formatGuid` produces.
    EXPECT_EQ(s.guid, platform::formatGuid(*platform::parseGuid(s.guid)));
    EXPECT_EQ(s.title, "kept");
    EXPECT_TRUE(s.show_ebk_source_tree);
    EXPECT_FALSE(s.enable_toc);
    EXPECT_EQ(s.window_size, WindowSize::Normal);
    EXPECT_EQ(s.border_style, BorderStyle::Sizeable);
    EXPECT_EQ(s.border_icon, kBorderIconClose | kBorderIconMinimize | kBorderIconMaximize);
    EXPECT_EQ(s.ebook_bars, kBarMenu | kBarSearch | kBarTool | kBarStatus);
    EXPECT_TRUE(s.about_dialog_sys);
    EXPECT_EQ(s.author, "Ann");
    EXPECT_EQ(s.homepage, "http://a.example");
    EXPECT_EQ(s.email, "a@example.org");
    EXPECT_EQ(s.copyright, "(c) Ann");
    EXPECT_EQ(s.target_directory, "/out");
    EXPECT_TRUE(s.self_executable);
    EXPECT_EQ(s.compress_option, CompressOption::BetterRatio);
    EXPECT_EQ(s.ebook_features, 0);

    TProject fast(window);
    ApplyProjectDefaults(fast, ProjectDefaults{"", "", "", "", "", true, false});
    EXPECT_EQ(fast.settings.compress_option, CompressOption::FastSpeed);
    // Each call must create its own guid, or two new projects would share one.
    EXPECT_NE(fast.settings.guid, s.guid);
}

}  // namespace
