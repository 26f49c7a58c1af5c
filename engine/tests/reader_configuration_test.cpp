// The reader configuration: which keys a project gives, in which order, and
// that a compiled book carries exactly those.
#include "engine_test_support.h"

#include "engine/reader_config.h"
#include "package/zpk_reader.h"

#include <algorithm>

using package::ZpkConfiguration;
using package::ZpkReader;

namespace enginetest {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// These tests turn a project into the ordered key and value pairs of the reader configuration and
// compare them with expected lists. Each project starts from `baseProject`, is changed element by
// element, saved to disk and passed to `computeReaderConfiguration`, whose result holds a status,
// a message and the entries. Table-driven tests cover the conditions for single keys and the
// points where a misplaced file stops the computation. The last test compiles a book and reads its
// configuration back to compare it with the computed pairs.
class ReaderConfigurationTest : public EngineTest {
protected:
    engine::ReaderConfigResult configurationOf(const ProjectBuilder& project) const {
        return engine::computeReaderConfiguration(saveProject(project));
    }
    // The value of `key`, or "(absent)".
    std::string valueOf(const ProjectBuilder& project, const std::string& key) const {
        // The status is checked before the search, so a row expecting "(absent)" cannot pass just
        // because the computation failed. It is a non-fatal check because a fatal one cannot be
        // used in a function that returns a value.
        const auto result = configurationOf(project);
        EXPECT_TRUE(result.ok()) << result.message;
        // The first entry with the key is returned. An entry with an empty value gives an empty
        // string, which stays distinct from "(absent)".
        for (const auto& [k, v] : result.entries) {
            if (k == key) return v;
        }
        return "(absent)";
    }
};

TEST_F(ReaderConfigurationTest, FullProjectGivesEveryKeyInOrder) {
    ProjectBuilder project = baseProject();
    // Several values change form on their way to the entries. The text "yes" becomes "true", a
    // path inside the source folder becomes relative with a leading backslash, as in
    // "\img\splash.jpg", and the attribute for closing by key, which is left out here, comes out
    // as "false".
    project.set("show_splash", "yes", "delay_time=\"3\" close_by_mouse=\"yes\"")
        .set("splash_image", source("img/splash.jpg"))
        .set("customized_logo", "yes")
        .set("logo_image", source("logo.gif"))
        .set("logo_url", "http://example.org/")
        .set("logo_tooltip", "Visit")
        .set("ebook_bars", "", "menubar=\"yes\" toolbar=\"yes\" searchbar=\"no\" statusbar=\"yes\"")
        .set("enable_toc", "yes", "show_at_startup=\"yes\"")
        .set("show_ebk_source_tree", "no")
        .set("window_size", "customize", "cx=\"800\" cy=\"600\"")
        .set("window_pos", "customize", "left=\"10\" top=\"20\"")
        .set("border_style", "thin")
        .set("border_icon", "", "close=\"true\" maximize=\"true\"")
        .set("toolbar_button_options", "",
             "back=\"0\" forward=\"1\" stop=\"2\" refresh=\"0\" home=\"1\" print=\"2\" "
             "textsize=\"0\" fullscreen=\"1\" contents=\"2\" bookmarks=\"0\" exit=\"1\"")
        .set("about_dialog", "",
             "sys=\"true\" defdlg_background_image=\"" + source("bg.bmp") + "\"")
        .set("author", "A. Author")
        .set("homepage", "http://example.org/book")
        .set("email", "a@example.org")
        .set("copyright", "(c) 2024")
        .raw("<comments><![CDATA[Two\nlines]]></comments>")
        .set("start_page", source("index.html"));

    const auto result = configurationOf(project);
    ASSERT_TRUE(result.ok()) << result.message;
    // Comparing whole vectors checks order as well as content, so moving a key in the computation
    // breaks this test even when its value is right. A customised window size adds only its two
    // dimensions, while a customised position also adds `window_pos` itself.
    EXPECT_EQ(result.entries, (Entries{{"bookname", "Test Book"},
                                       {"show_splash", "true"},
                                       {"splash_image", "\\img\\splash.jpg"},
                                       {"splash_delay_time", "3"},
                                       {"splash_close_by_mouse", "true"},
                                       {"splash_close_by_key", "false"},
                                       {"customized_logo", "true"},
                                       {"logo_image", "\\logo.gif"},
                                       {"logo_url", "http://example.org/"},
                                       {"logo_tooltip", "Visit"},
                                       {"enable_menubar", "true"},
                                       {"enable_toolbar", "true"},
                                       {"enable_searchbar", "false"},
                                       {"enable_statusbar", "true"},
                                       {"enable_contenttree", "true"},
                                       {"show_toc_at_startup", "true"},
                                       {"show_directory_tree", "false"},
                                       {"window_size_cx", "800"},
                                       {"window_size_cy", "600"},
                                       {"window_pos", "customize"},
                                       {"window_left", "10"},
                                       {"window_top", "20"},
                                       {"border_style", "thin"},
                                       {"border_icon_close", "true"},
                                       {"border_icon_max", "true"},
                                       {"tbo_back", "0"},
                                       {"tbo_forward", "1"},
                                       {"tbo_stop", "2"},
                                       {"tbo_refresh", "0"},
                                       {"tbo_home", "1"},
                                       {"tbo_print", "2"},
                                       {"tbo_textsize", "0"},
                                       {"tbo_fullscreen", "1"},
                                       {"tbo_contents", "2"},
                                       {"tbo_bookmarks", "0"},
                                       {"tbo_exit", "1"},
                                       {"about_dlg_sys", "true"},
                                       {"default_about_dialog_background_image", "\\bg.bmp"},
                                       {"publisher", "A. Author"},
                                       {"homepage", "http://example.org/book"},
                                       {"email", "a@example.org"},
                                       {"copyright", "(c) 2024"},
                                       {"other_info", "Two\nlines"},
                                       {"start_page", "\\index.html"},
                                       {"guid", kBookGuid}}));
    EXPECT_EQ(result.sourceFolder, source());
    EXPECT_EQ(result.outputPath, output("book.ebk"));
}

TEST_F(ReaderConfigurationTest, KeysFollowTheirConditions) {
    // This path lies under the work folder but outside the source folder. The test never creates
    // the file, so rows using it depend on where the path points.
    const std::string outside = work / "elsewhere/file.htm";
    struct Case {
        const char* name;
        // The order matters and a name may appear twice, since some rows check what a repeated
        // element does.
        std::vector<std::pair<std::string, std::string>> elements;  // name, "attributes|text"
        const char* key;
        // The value that `valueOf` must return, with "(absent)" meaning that the key must not be
        // set at all.
        const char* expected;
    };
    const auto element = [](ProjectBuilder& project, const std::string& name,
                            const std::string& content) {
        // The first bar separates attributes from text, so `delay_time="5"|no` gives that
        // attribute and the text "no", and "|yes" gives no attributes. Every row needs a bar:
        // without one, `find` returns `npos`, and the whole string would be used as both text and
        // attributes.
        const auto bar = content.find('|');
        project.set(name, content.substr(bar + 1), content.substr(0, bar));
    };
    // Rows sharing the same elements look at different keys of one project, such as a blank width
    // that is dropped while the height 480 is kept. Number rows follow `atoi` with clamping: "
    // +2x" gives 2, "x1" gives 0 and 99999999999 gives 2147483647. Words match by exact case, so
    // "Yes" does not switch the splash on, and "Normal" after "maximize" leaves the window
    // maximised. An outside path is not always an error: it is ignored while the splash is off,
    // and the about dialog just omits the key.
    const Case cases[] = {
        {"splash off hides its keys",
         {{"show_splash", "delay_time=\"5\"|no"}},
         "splash_delay_time",
         "(absent)"},
        {"splash off ignores a stray image",
         {{"show_splash", "|no"}, {"splash_image", "|" + outside}},
         "splash_image",
         "(absent)"},
        {"logo without image",
         {{"customized_logo", "|yes"}, {"logo_url", "|http://x/"}},
         "logo_image",
         "(absent)"},
        {"logo without image keeps its link",
         {{"customized_logo", "|yes"}, {"logo_url", "|http://x/"}},
         "logo_url",
         "http://x/"},
        {"logo off drops its link", {{"logo_url", "|http://x/"}}, "logo_url", "(absent)"},
        {"custom size without width",
         {{"window_size", "cx=\"\" cy=\"480\"|customize"}},
         "window_size_cx",
         "(absent)"},
        {"custom size height",
         {{"window_size", "cx=\"\" cy=\"480\"|customize"}},
         "window_size_cy",
         "480"},
        {"full screen", {{"window_size", "|fullscreen"}}, "fullscreen", "true"},
        {"maximised", {{"window_size", "|maximize"}}, "window_maximize", "true"},
        {"normal sets no size", {{"window_size", "cx=\"1\"|normal"}}, "window_size_cx", "(absent)"},
        {"Normal leaves the mode",
         {{"window_size", "|maximize"}, {"window_size", "|Normal"}},
         "window_maximize",
         "true"},
        {"Customize position is not customize",
         {{"window_pos", "left=\"1\" top=\"2\"|Customize"}},
         "window_left",
         "(absent)"},
        {"bookmarks hidden",
         {{"toolbar_button_options", "bookmarks=\"2\"|"}},
         "tbo_bookmarks",
         "2"},
        {"atoi with blanks and sign",
         {{"toolbar_button_options", "back=\" +2x\"|"}},
         "tbo_back",
         "2"},
        {"atoi negative", {{"toolbar_button_options", "back=\"-7\"|"}}, "tbo_back", "-7"},
        {"atoi of a letter", {{"toolbar_button_options", "back=\"x1\"|"}}, "tbo_back", "0"},
        {"atoi saturates high",
         {{"toolbar_button_options", "back=\"99999999999\"|"}},
         "tbo_back",
         "2147483647"},
        {"atoi saturates low",
         {{"toolbar_button_options", "back=\"-99999999999\"|"}},
         "tbo_back",
         "-2147483648"},
        {"atoi at the low limit",
         {{"toolbar_button_options", "back=\"-2147483648\"|"}},
         "tbo_back",
         "-2147483648"},
        {"missing button", {{"toolbar_button_options", "back=\"1\"|"}}, "tbo_exit", "0"},
        {"no author", {}, "publisher", "(absent)"},
        {"comments without CDATA", {{"comments", "|plain text"}}, "other_info", "(absent)"},
        {"comments holding the CDATA end marker",
         {{"comments", "|<![CDATA[a ]]]]><![CDATA[> b]]>"}},
         "other_info",
         "a ]]> b"},
        {"custom about outside",
         {{"about_dialog",
           "sys=\"false\" content_file=\"" + outside + "\" cx=\"300\" cy=\"200\"|"}},
         "about_dlg_contentfile",
         "(absent)"},
        {"custom about width",
         {{"about_dialog",
           "sys=\"false\" content_file=\"" + outside + "\" cx=\"300\" cy=\"200\"|"}},
         "about_dlg_cx",
         "300"},
        {"custom about is not sys", {{"about_dialog", "sys=\"False\"|"}}, "about_dlg_sys", "false"},
        {"standard about drops width",
         {{"about_dialog", "sys=\"true\" cx=\"300\"|"}},
         "about_dlg_cx",
         "(absent)"},
        {"standard about background outside",
         {{"about_dialog", "sys=\"true\" defdlg_background_image=\"" + outside + "\"|"}},
         "default_about_dialog_background_image",
         "(absent)"},
        {"empty start page", {}, "start_page", "index.htm"},
        {"start page in a sub-folder",
         {{"start_page", "|" + source("sub/Intro.HTM")}},
         "start_page",
         "\\sub\\Intro.HTM"},
        {"yes is case-sensitive", {{"show_splash", "|Yes"}}, "show_splash", "false"},
        {"bars read as yes only", {{"ebook_bars", "menubar=\"true\"|"}}, "enable_menubar", "false"},
        {"bars default on", {}, "enable_statusbar", "true"},
        {"text and CDATA join",
         {{"title", "|My <![CDATA[<Great>]]> &amp; Book"}},
         "bookname",
         "My <Great> & Book"},
        {"8-bit bytes pass unchanged",
         {{"title", "|\xC4\xE3\xBA\xC3 \xCA\xE9"}},
         "bookname",
         "\xC4\xE3\xBA\xC3 \xCA\xE9"},
        {"last element wins", {{"author", "|first"}, {"author", "|second"}}, "publisher", "second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh project for each row keeps the elements of one case from leaking into the next.
        ProjectBuilder project = baseProject();
        for (const auto& [name, content] : c.elements) element(project, name, content);
        EXPECT_EQ(valueOf(project, c.key), c.expected);
    }
}

// A file outside the source folder ends the computation with a message, but the entries gathered
// so far stay in the result. The last of them shows how far it got, which pins the position of
// each check in the key order.
TEST_F(ReaderConfigurationTest, PlacementFailuresStopAtTheirCheck) {
    const std::string outside = work / "elsewhere/file.jpg";
    struct Case {
        const char* element;
        // Empty for the start page, whose check runs without any switch.
        std::string enabling;  // element switching the check on
        const char* message;
        // For the splash image this is `show_splash`, so the delay and closing keys, which
        // normally follow the image, must not have been added.
        const char* lastKey;  // the key set just before the check
    };
    const Case cases[] = {
        {"splash_image", "show_splash",
         "Splash Image file %s should be placed in eBook Source Folder.", "show_splash"},
        {"logo_image", "customized_logo",
         "Logo Image file %s should be placed in eBook Source Folder.", "customized_logo"},
        {"start_page", "", "Start Page file %s should be placed in eBook Source Folder.",
         "other_info"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        ProjectBuilder project = baseProject();
        // The comment text produces `other_info`, the key that comes right before the start page
        // check. Without it, the last key in the start page row would be a different one.
        project.raw("<comments><![CDATA[note]]></comments>");
        if (!c.enabling.empty()) project.set(c.enabling, "yes");
        project.set(c.element, outside);
        const auto result = configurationOf(project);
        EXPECT_EQ(result.status, engine::ReaderConfigStatus::PlacementFailed);
        std::string expected = c.message;
        // Only the two characters of the placeholder are replaced, so the message must quote the
        // path exactly as the project gave it, not in relative form.
        expected.replace(expected.find("%s"), 2, outside);
        EXPECT_EQ(result.message, expected);
        // This has to be fatal, because calling `back` on an empty vector is undefined.
        ASSERT_FALSE(result.entries.empty());
        EXPECT_EQ(result.entries.back().first, c.lastKey);
    }
}

TEST_F(ReaderConfigurationTest, ProjectThatCannotBeLoadedIsSaidSo) {
    // Nothing writes this file in the test. A file that does not exist and a well-formed one
    // without a config element must end in the same status.
    EXPECT_EQ(engine::computeReaderConfiguration(work / "missing.qbj").status,
              engine::ReaderConfigStatus::ProjectNotLoaded);
    work.write("noconfig.qbj", "<project><toc/></project>");
    EXPECT_EQ(engine::computeReaderConfiguration(work / "noconfig.qbj").status,
              engine::ReaderConfigStatus::ProjectNotLoaded);
}

TEST_F(ReaderConfigurationTest, CompiledBookCarriesExactlyTheComputedPairs) {
    // Compilation reads the source folder, so the files the project names are created first. The
    // tests that only compute the configuration do without them.
    work.write("src/index.htm", "<html></html>");
    work.write("src/img/splash.jpg", "jpeg");
    ProjectBuilder project = baseProject();
    project.set("show_splash", "yes", "delay_time=\"2\"")
        .set("splash_image", source("img/splash.jpg"))
        .set("window_size", "fullscreen")
        .set("author", "Someone")
        .set("start_page", source("index.htm"));
    // The computed entries are in the order the keys were set, while the stored ones are compared
    // in ascending order. Sorting pairs orders them by key and then by value, and only this local
    // copy is changed.
    auto expected = configurationOf(project).entries;
    std::sort(expected.begin(), expected.end());

    // The book must exist before the reader opens it, so a failed compile ends the test here.
    ASSERT_EQ(compile(project), 0);
    ZpkReader reader;
    ASSERT_TRUE(reader.open(output("book.ebk")));
    const ZpkConfiguration stored = reader.configuration();
    // Equality of the full lists catches a key that is missing from the book, one added during
    // compilation and one whose value changed.
    EXPECT_EQ(Entries(stored.begin(), stored.end()), expected);
}

}  // namespace
}  // namespace enginetest
