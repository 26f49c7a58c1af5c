// Saving project files: the exact bytes, the entity and CDATA rules, the
// place of the table of contents, failed writes, and save/load round trips.

#include "project_fixture.h"

#include "project/project_defaults.h"
#include "project/settings_by_name.h"

#include <tinyxml2.h>

#include <random>
#include <vector>

using namespace project;

namespace {

// Drives Save through small projects and judges the result twice: by the bytes on disk and by what
// a second project loads from them. Settings travel in `project.settings`, while the table of
// contents lives in the window the project was built with, so a round trip needs a second window
// to compare against the first. Most cases set a few values, write through `saved`, look for exact
// fragments, then call `reloaded` with a fresh window. The last part generates whole projects from
// numbered seeds and demands equal settings, equal trees and equal bytes after a second save.
class SaveTest : public ProjectFixture {
protected:
    // Saves `project` to a new file and returns the file's bytes.
    std::string saved(TProject& project, const std::string& name = "saved.qbj") {
        // The name stays set on the project, so callers can pass `project.FileName()` to
        // `reloaded` afterwards. It has to be set before Save, which returns false when the name
        // is empty.
        project.setFileName(path(name));
        EXPECT_TRUE(project.Save());
        return read(project.FileName());
    }

    // A new project reading `file` through its own window.
    ProjectSettings reloaded(const std::string& file, StandaloneProjectUI& into) {
        // The project ends with this call, so the settings are returned by value. The loaded table
        // of contents stays behind in `into`, which the caller owns and can inspect.
        TProject project(into);
        project.setFileName(file);
        EXPECT_TRUE(project.Load());
        return project.settings;
    }

    static bool contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

// Ends each line with CR LF, the last one too: {"a", "b"} becomes "a\r\nb\r\n". Expected texts
// built here therefore also demand a line end after the closing tag of the root.
std::string crlfLines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

// An empty name is reported by a false return, not by an exception as a failed write is. The
// document must still have no root element, so Save has to leave before it starts building.
TEST_F(SaveTest, EmptyFileNameWritesNothing) {
    TProject project(window);
    project.settings.title = "never written";
    EXPECT_FALSE(project.Save());
    EXPECT_EQ(project.Document().RootElement(), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(folder()));
}

TEST_F(SaveTest, WritesTheLayoutByteForByte) {
    TProject project(window);
    ApplyProjectDefaults(project, ProjectDefaults{});
    // Set after the defaults are applied, because ApplyProjectDefaults puts a new guid into the
    // project each time and the bytes would differ from run to run.
    project.settings.guid = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";
    project.settings.title = "T";
    project.settings.ebook_features = kFeatureBasic;
    // This entry carries an item and so is written with a `url`. The nested "Sub" has a null item
    // and gets no `url` attribute at all, rather than an empty one.
    TocNode& intro =
        window.toc().root().appendChild("Intro", std::make_unique<TTOCItem>("/index.htm"));
    intro.appendChild("Sub", nullptr);

    // Empty texts collapse to a self-closing element, except `comments`, which keeps an empty
    // CDATA section. Empty `cx`, `cy`, `left` and `top` are still written as attributes. Where two
    // literals follow each other without a comma, as for `ebook_bars`, the compiler joins them
    // into one line; a comma there would wrongly expect a line break inside the tag.
    EXPECT_EQ(saved(project),
              crlfLines({
                  "<?xml version=\"1.0\"?>",
                  "<project>",
                  "  <version major=\"1.7\" minor=\"0386\"/>",
                  "  <config>",
                  "    <ebook_features basic=\"true\"/>",
                  "    <guid>{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}</guid>",
                  "    <title>T</title>",
                  "    <description/>",
                  "    <author/>",
                  "    <homepage/>",
                  "    <email/>",
                  "    <copyright/>",
                  "    <comments><![CDATA[]]></comments>",
                  "    <target_directory/>",
                  "    <ebk_filename/>",
                  "    <self_executable>no</self_executable>",
                  "    <compress_option>better ratio</compress_option>",
                  "    <ebook_directory/>",
                  "    <start_page/>",
                  "    <embeded_fonts>todo</embeded_fonts>",
                  "    <customize_ebook_icon>no</customize_ebook_icon>",
                  "    <ebook_icon/>",
                  "    <enable_toc show_at_startup=\"no\">no</enable_toc>",
                  "    <show_ebk_source_tree>yes</show_ebk_source_tree>",
                  "    <show_splash>no</show_splash>",
                  "    <splash_image/>",
                  "    <customized_logo>no</customized_logo>",
                  "    <logo_image/>",
                  "    <logo_url/>",
                  "    <logo_tooltip/>",
                  "    <window_size cx=\"\" cy=\"\">normal</window_size>",
                  "    <window_pos left=\"\" top=\"\">default</window_pos>",
                  "    <border_style>sizeable</border_style>",
                  "    <border_icon close=\"true\" minimize=\"true\" maximize=\"true\"/>",
                  "    <ebook_bars menubar=\"yes\" toolbar=\"yes\" searchbar=\"yes\" "
                  "statusbar=\"yes\"/>",
                  "    <about_dialog sys=\"true\"/>",
                  "    <toolbar_button_options back=\"0\" forward=\"0\" stop=\"0\" refresh=\"0\" "
                  "home=\"0\" print=\"0\" textsize=\"0\" fullscreen=\"0\" contents=\"0\" "
                  "bookmarks=\"0\" exit=\"0\"/>",
                  "  </config>",
                  "  <toc>",
                  "    <page text=\"Intro\" url=\"/index.htm\">",
                  "      <page text=\"Sub\"/>",
                  "    </page>",
                  "  </toc>",
                  "</project>",
              }));
}

// The first save uses plain ProjectSettings without the project defaults, which is why `sys` is
// "false" here and "true" in the layout test. `sys` is written in both saves; the other attributes
// of `about_dialog` and those of `show_splash` have to vanish while unset.
TEST_F(SaveTest, OptionalAttributesAppearOnlyWhenSet) {
    TProject project(window);
    const std::string bare = saved(project, "bare.qbj");
    EXPECT_TRUE(contains(bare, "<show_splash>no</show_splash>"));
    EXPECT_TRUE(contains(bare, "<about_dialog sys=\"false\"/>"));
    EXPECT_TRUE(contains(bare, "<ebook_features/>"));

    ProjectSettings& s = project.settings;
    s.show_splash = true;
    s.delay_time = "3";
    s.close_by_mouse = s.close_by_key = true;
    s.about_dialog_content_file = "/b/about.htm";
    s.about_dialog_defdlg_background_image = "/b/bg.gif";
    s.about_dialog_cx = "300";
    s.about_dialog_cy = "200";
    const std::string full = saved(project, "full.qbj");
    // One fragment covers the whole element, so the order of the attributes is checked as well as
    // their values.
    EXPECT_TRUE(contains(full,
                         "<show_splash delay_time=\"3\" close_by_mouse=\"yes\" "
                         "close_by_key=\"yes\">yes</show_splash>"));
    EXPECT_TRUE(contains(full,
                         "<about_dialog sys=\"false\" content_file=\"/b/about.htm\" "
                         "defdlg_background_image=\"/b/bg.gif\" cx=\"300\" cy=\"200\"/>"));
}

TEST_F(SaveTest, EscapesTheFivePredefinedEntitiesAndWritesHighBytesRaw) {
    // The three bytes at the end are not valid UTF-8 after an ASCII letter, so they survive only
    // if the writer and the reader copy bytes without decoding them.
    const std::string nasty = "a\"b&c'd<e>f\xB5\xE7\xC4";
    TProject project(window);
    project.settings.title = nasty;
    project.settings.window_size_cx = nasty;
    window.toc().root().appendChild(nasty, std::make_unique<TTOCItem>(nasty));

    const std::string file = saved(project);

    const std::string escaped = "a&quot;b&amp;c&apos;d&lt;e&gt;f\xB5\xE7\xC4";
    EXPECT_TRUE(contains(file, "<title>" + escaped + "</title>"));
    EXPECT_TRUE(contains(file, "cx=\"" + escaped + "\""));
    EXPECT_TRUE(contains(file, "<page text=\"" + escaped + "\" url=\"" + escaped + "\"/>"));
    // Searching for "&#" rules out numeric references for the high bytes as well as for the quotes
    // and the apostrophe, which must use their named entities.
    EXPECT_FALSE(contains(file, "&#")) << "no character references";
    StandaloneProjectUI other;
    const ProjectSettings back = reloaded(project.FileName(), other);
    EXPECT_EQ(back.title, nasty);
    EXPECT_EQ(back.window_size_cx, nasty);
    // `describeToc` shows an entry without children as its text, the url in angle brackets and a
    // semicolon, so the label and the url are both compared here.
    EXPECT_EQ(describeToc(other.toc().root()), nasty + "<" + nasty + ">;");
}

// An XML parser turns a literal CR or CR LF into a single LF. Written raw, "one\r\ntwo" would come
// back as "one\ntwo", so each CR has to go out as `&#13;`, in element texts and in attribute
// values alike.
TEST_F(SaveTest, CarriageReturnsInTextsAndAttributesReadBackUnchanged) {
    TProject project(window);
    project.settings.title = "a\rb";
    project.settings.description = "one\r\ntwo";
    project.settings.window_size_cx = "1\r";

    const std::string file = saved(project);

    EXPECT_TRUE(contains(file, "<title>a&#13;b</title>"));
    EXPECT_TRUE(contains(file, "cx=\"1&#13;\""));
    StandaloneProjectUI other;
    const ProjectSettings back = reloaded(project.FileName(), other);
    EXPECT_EQ(back.title, "a\rb");
    EXPECT_EQ(back.description, "one\r\ntwo");
    EXPECT_EQ(back.window_size_cx, "1\r");
}

// The sequence "]]>" would close the section early, so the writer cuts it between "]]" and ">" and
// opens a second section. For "x]]>y" the first section holds "x]]" and the next ">y". In "]]]>>"
// the match begins at the second bracket, giving "]]]" and ">>". An opening "<![CDATA[" inside the
// text needs no cut, since sections do not nest.
TEST_F(SaveTest, CommentsAreOneCdataSectionAndReadBackUnchanged) {
    const struct {
        std::string comments;
        std::string written;
    } cases[] = {
        {"", "<![CDATA[]]>"},
        {"two\nlines & <b>", "<![CDATA[two\nlines & <b>]]>"},
        {"x]]>y", "<![CDATA[x]]]]><![CDATA[>y]]>"},
        {"]]>]]>", "<![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]>"},
        {"]]]>>", "<![CDATA[]]]]]><![CDATA[>>]]>"},
        {"<![CDATA[", "<![CDATA[<![CDATA[]]>"},
    };
    for (const auto& c : cases) {
        TProject project(window);
        project.settings.comments = c.comments;
        EXPECT_TRUE(contains(saved(project), "<comments>" + c.written + "</comments>"))
            << c.comments;
        StandaloneProjectUI other;
        // Loading has to join neighbouring sections again; taking just the first would return
        // "x]]" for the third case.
        EXPECT_EQ(reloaded(project.FileName(), other).comments, c.comments);
    }
}

// tinyxml2 can discard a text made of white space alone, which would turn these values into empty
// strings. The test checks the values read back and leaves their spelling in the file open.
TEST_F(SaveTest, TextsOfBlanksAloneSurvive) {
    TProject project(window);
    project.settings.title = " ";
    project.settings.description = "\t\n ";
    saved(project);
    StandaloneProjectUI other;
    const ProjectSettings back = reloaded(project.FileName(), other);
    EXPECT_EQ(back.title, " ");
    EXPECT_EQ(back.description, "\t\n ");
}

// Records what the document looks like when the table of contents is asked for.
class TocWitness final : public IProjectUI {
public:
    platform::HRESULT QueryInterface(const platform::IID&, void**) override {
        return platform::E_NOINTERFACE;
    }
    // The witness is a local variable of the test, so the reference counts are constants and
    // Release must not delete the object.
    platform::ULONG AddRef() override { return 1; }
    platform::ULONG Release() override { return 1; }
    void ProjectLoaded(TProject*) override {}
    // Runs in the middle of Save, while the document is half built. The last child of `config` at
    // this moment tells how far the settings had been written, which the finished file could no
    // longer show.
    bool WriteToc(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* element) override {
        const tinyxml2::XMLElement* root = document->RootElement();
        lastConfigChild = root->FirstChildElement("config")->LastChildElement()->Name();
        // Walks from the first child to its next sibling and on to the next one named `toc`, then
        // compares addresses. This proves that the element handed over is already attached to the
        // document and is not a detached one added later.
        tocIsThirdChildOfRoot =
            element == root->FirstChildElement()->NextSiblingElement()->NextSiblingElement("toc");
        element->InsertNewChildElement("page")->SetAttribute("text", "from the window");
        ++calls;
        return false;
    }

    std::string lastConfigChild;
    bool tocIsThirdChildOfRoot = false;
    int calls = 0;
};

// The witness is declared before the project, so it is destroyed after it. WriteToc returns false
// here, yet the page it added is expected in the file.
TEST_F(SaveTest, AsksForTheTocAfterShowEbkSourceTree) {
    TocWitness witness;
    TProject project(witness);
    project.setFileName(path("witness.qbj"));
    project.Save();
    EXPECT_EQ(witness.calls, 1);
    EXPECT_EQ(witness.lastConfigChild, "show_ebk_source_tree");
    EXPECT_TRUE(witness.tocIsThirdChildOfRoot);
    EXPECT_TRUE(contains(read(project.FileName()),
                         "  <toc>\r\n    <page text=\"from the window\"/>\r\n  </toc>\r\n"));
}

// Expects bytes with a root and a `config` element, because both pointers are followed without a
// check. The names are copied into strings, as the text behind `Name()` belongs to the document,
// which is gone after the return.
std::vector<std::string> configNames(const std::string& bytes) {
    tinyxml2::XMLDocument document;
    document.Parse(bytes.data(), bytes.size());
    std::vector<std::string> names;
    for (const auto* element =
             document.RootElement()->FirstChildElement("config")->FirstChildElement();
         element; element = element->NextSiblingElement()) {
        names.emplace_back(element->Name());
    }
    return names;
}

TEST_F(SaveTest, ResavingWritesTheTableOrderAndDropsWhatIsNotInIt) {
    TProject fresh(window);
    const std::vector<std::string> tableOrder = configNames(saved(fresh, "fresh.qbj"));
    // The 33 elements are those of `config` in the layout test. A new element in the file changes
    // this number and that layout together. ASSERT stops the test here, so that `front` and `back`
    // are not called on an empty list.
    ASSERT_EQ(tableOrder.size(), 33u);
    EXPECT_EQ(tableOrder.front(), "ebook_features");
    EXPECT_EQ(tableOrder.back(), "toolbar_button_options");

    // The input turns the order round: `toc` comes first, `version` last, and the last `config`
    // element first. It also adds a processing instruction, a comment, an unknown element and an
    // unknown attribute.
    auto project =
        projectFor(write("messy.qbj",
                         "<?xml version=\"1.0\"?><?pi data?><!-- a note --><project>"
                         "<toc><item text=\"kept through the window\"/></toc>"
                         "<config><toolbar_button_options back=\"1\"/><unknown>x</unknown>"
                         "<title>t</title><ebook_features basic=\"true\" extra=\"1\"/></config>"
                         "<version major=\"0\"/><extra/></project>"));
    project->Load();
    const std::string bytes = saved(*project, "messy.qbj");

    EXPECT_EQ(configNames(bytes), tableOrder);
    // "extra" stands both for the attribute and for the element of that name. "<item" is searched
    // with its bracket because the entry itself must survive, written as a `page`.
    for (const char* dropped : {"unknown", "a note", "pi data", "extra", "<item"}) {
        EXPECT_FALSE(contains(bytes, dropped)) << dropped;
    }
    EXPECT_TRUE(contains(bytes, "<version major=\"1.7\" minor=\"0386\"/>"));
    EXPECT_TRUE(contains(bytes, "<page text=\"kept through the window\"/>"));
    EXPECT_TRUE(contains(bytes, "<title>t</title>"));
}

// A folder cannot be opened as a file, and the second path has no parent folder. Both must end in
// ProjectError, so a caller can tell them from the false return for an empty name.
TEST_F(SaveTest, FailedWriteIsAnErrorAndKeepsTheOldContent) {
    std::filesystem::create_directory(path("folder.qbj"));
    for (const std::string& target : {path("folder.qbj"), path("missing/sub/p.qbj")}) {
        TProject project(window);
        project.setFileName(target);
        EXPECT_THROW(project.Save(), ProjectError) << target;
    }
    // The folder must neither be replaced by a file nor hold a leftover from the attempt.
    EXPECT_TRUE(std::filesystem::is_directory(path("folder.qbj")));
    EXPECT_TRUE(std::filesystem::is_empty(path("folder.qbj")));
}

// A chain of `depth` nested entries.
void nestEntries(TocTree& tree, int depth) {
    TocNode* node = &tree.root();
    // Each step moves on to the entry just added, so the tree grows down and not sideways. A depth
    // of 0 adds nothing.
    for (int level = 0; level < depth; ++level) node = &node->appendChild("level", nullptr);
}

TEST_F(SaveTest, DeepestReadableTocSavesAndDeeperIsRefusedWithoutWriting) {
    // The root and `toc` take two levels of the parser's limit.
    TProject project(window);
    // With the root and `toc`, 96 entries make 98 nested elements, which must save and load. The
    // 97 further down make 99, and Save must refuse them.
    nestEntries(window.toc(), 96);
    const std::string file = path("deep.qbj");
    project.setFileName(file);
    ASSERT_TRUE(project.Save());
    const std::string deepest = read(file);
    StandaloneProjectUI other;
    reloaded(file, other);
    EXPECT_EQ(describeToc(other.toc().root()), describeToc(window.toc().root()));

    // Without clearing, the second chain would hang beside the first one under the same root.
    window.toc().clear();
    nestEntries(window.toc(), 97);
    EXPECT_THROW(project.Save(), ProjectError);
    // Equal bytes show that the depth is refused before the existing file is opened for writing.
    EXPECT_EQ(read(file), deepest);
}

// Random settings and tables of contents that a file can hold.
class RandomProject {
public:
    // A fixed seed repeats the same project, so a failure can be replayed from the number in its
    // message. The standard leaves the algorithm of uniform_int_distribution open, so another
    // library may build a different project from the same seed.
    explicit RandomProject(unsigned seed) : random_(seed) {}

    std::string text() {
        // Characters are drawn one at a time; "]" and ">" occur twice, which makes "]]>" more
        // likely in `comments`. CR is absent and has its own test above.
        static const std::string kAlphabet = "abcXYZ019 \t\n\"&'<>]]>/\\.\xB5\xE7\xC4\xE3\xFF\x80";
        std::string text;
        const int length = pick(0, 12);
        for (int i = 0; i < length; ++i) {
            // `pick` includes both ends, hence the size minus 1.
            text += kAlphabet[static_cast<std::size_t>(pick(0, int(kAlphabet.size()) - 1))];
        }
        return text;
    }
    bool flag() { return pick(0, 1) == 1; }
    // Clears the bits outside `members`, since the file has no name for them and they would be
    // lost on the way: 0xE3 with the mask 0x1F leaves 0x03.
    std::uint8_t bits(std::uint8_t members) {
        return static_cast<std::uint8_t>(pick(0, 255) & members);
    }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    ProjectSettings settings() {
        ProjectSettings s;
        s.ebook_features = bits(0x1F);
        // `guid` and `delay_time` get arbitrary text as well, although `settings_by_name::assign`
        // refuses such values. Save and Load must carry them unchanged.
        for (std::string* field : {&s.guid,
                                   &s.title,
                                   &s.description,
                                   &s.author,
                                   &s.homepage,
                                   &s.email,
                                   &s.copyright,
                                   &s.comments,
                                   &s.target_directory,
                                   &s.ebk_filename,
                                   &s.ebook_directory,
                                   &s.start_page,
                                   &s.ebook_icon,
                                   &s.delay_time,
                                   &s.splash_image,
                                   &s.logo_image,
                                   &s.logo_url,
                                   &s.logo_tooltip,
                                   &s.window_size_cx,
                                   &s.window_size_cy,
                                   &s.window_pos_left,
                                   &s.window_pos_top,
                                   &s.about_dialog_content_file,
                                   &s.about_dialog_defdlg_background_image,
                                   &s.about_dialog_cx,
                                   &s.about_dialog_cy}) {
            *field = text();
        }
        for (bool* field :
             {&s.self_executable, &s.customize_ebook_icon, &s.enable_toc, &s.show_at_startup,
              &s.show_ebk_source_tree, &s.show_splash, &s.close_by_mouse, &s.close_by_key,
              &s.customized_logo, &s.about_dialog_sys}) {
            *field = flag();
        }
        // The upper bounds are the last values these enumerations are drawn with. An enumerator
        // added later is not covered until its bound is raised.
        s.compress_option = static_cast<CompressOption>(pick(0, 1));
        s.window_size = static_cast<WindowSize>(pick(0, 3));
        s.window_pos = static_cast<WindowPos>(pick(0, 2));
        s.border_style = static_cast<BorderStyle>(pick(0, 4));
        s.border_icon = bits(kBorderIconClose | kBorderIconMinimize | kBorderIconMaximize);
        s.ebook_bars = bits(kBarMenu | kBarSearch | kBarTool | kBarStatus);
        // Takes the full byte range, beyond the states that `assign` accepts, because the file
        // stores the number itself.
        for (std::uint8_t& state : s.toolbar_button_options) {
            state = static_cast<std::uint8_t>(pick(0, 255));
        }
        return s;
    }

    // Called with depth 0, it adds children down to depth 4, so entries nest at most five deep,
    // far from the limit tested above. Each entry gets an item, possibly with an empty url.
    void toc(TocNode& node, int depth) {
        const int children = depth > 4 ? 0 : pick(0, 3);
        for (int i = 0; i < children; ++i) {
            TocNode& child = node.appendChild(text(), std::make_unique<TTOCItem>(text()));
            toc(child, depth + 1);
        }
    }

private:
    std::mt19937 random_;
};

// Every setting on a line of its own, for readable differences.
std::string listing(const ProjectSettings& settings) {
    std::string text;
    for (const auto& [name, value] : settings_by_name::list(settings)) {
        text += name + " = " + value + "\n";
    }
    return text;
}

// The window is shared by all seeds, so its tree is cleared each round. The listing is compared
// before the structs because its failure message names the setting that differs; the struct
// comparison then covers the settings as a whole.
TEST_F(SaveTest, RandomProjectsSurviveSaveAndLoad) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        RandomProject random(seed);
        TProject project(window);
        project.settings = random.settings();
        window.toc().clear();
        random.toc(window.toc().root(), 0);
        const std::string first = saved(project);

        StandaloneProjectUI other;
        TProject back(other);
        back.setFileName(project.FileName());
        ASSERT_TRUE(back.Load());
        ASSERT_EQ(listing(back.settings), listing(project.settings)) << "seed " << seed;
        ASSERT_EQ(back.settings, project.settings) << "seed " << seed;
        ASSERT_EQ(describeToc(other.toc().root()), describeToc(window.toc().root()))
            << "seed " << seed;
        // Saves over the same file from the loaded copy. Equal bytes mean that a load followed by
        // a save changes nothing.
        ASSERT_TRUE(back.Save());
        ASSERT_EQ(read(back.FileName()), first) << "seed " << seed;
    }
}

}  // namespace
