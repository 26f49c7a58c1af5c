// Loading project files: the empty project, the Read rule of each setting,
// documents that are not valid and files the parser rejects.

#include "project_fixture.h"

#include "project/project_defaults.h"

#include <tinyxml2.h>

#include <functional>

using namespace project;

namespace {

using Kind = platform::RecordedUiCall::Kind;

// Each test gets its own fixture, so the scratch folder, the recorded UI calls and the window's
// contents start out empty.
class LoadTest : public ProjectFixture {};

// Nothing is loaded here, so this pins the state the constructor leaves. FindTocElement has no
// root to add a toc to and must return null.
TEST_F(LoadTest, FreshProjectHasCreationValuesAndNoDocument) {
    TProject project(window);
    EXPECT_EQ(project.settings, ProjectSettings{});
    EXPECT_EQ(project.settings.border_style, BorderStyle::None);
    EXPECT_EQ(project.settings.compress_option, CompressOption::FastSpeed);
    EXPECT_TRUE(project.FileName().empty());
    EXPECT_EQ(project.Document().RootElement(), nullptr);
    EXPECT_EQ(project.FindTocElement(), nullptr);
}

TEST_F(LoadTest, WithoutFileKeepsEveryFieldAndGivesTheEmptyProjectDocument) {
    // An empty name and the name of a missing file take the same path in Load, so both must give
    // the same result.
    for (const std::string& fileName : {std::string(), path("missing.qbj")}) {
        TProject project(window);
        // Values that differ from the creation values make it visible if loading the empty project
        // resets a field.
        ApplyProjectDefaults(project, ProjectDefaults{"me", "", "", "", "/out", true, true});
        const ProjectSettings before = project.settings;
        project.setFileName(fileName);
        // The stale entry must be gone afterwards, which shows that the window was told about the
        // load and took over the empty toc.
        window.toc().root().appendChild("stale", nullptr);

        EXPECT_TRUE(project.Load());

        EXPECT_EQ(project.settings, before);
        EXPECT_TRUE(window.toc().empty());
        const tinyxml2::XMLElement* root = project.Document().RootElement();
        ASSERT_NE(root, nullptr);
        EXPECT_STREQ(root->Name(), "project");
        EXPECT_STREQ(root->FirstChildElement()->Name(), "config");
        EXPECT_STREQ(root->LastChildElement()->Name(), "toc");
        // Starting without a file is a normal case, so no message may appear.
        EXPECT_TRUE(ui.calls().empty());
    }
}

TEST_F(LoadTest, ProjectLoadedReceivesTheProject) {
    // A minimal window that only records the calls. It lives on the stack, so the reference counts
    // are constants and nothing is ever released.
    class Window final : public IProjectUI {
    public:
        platform::HRESULT QueryInterface(const platform::IID&, void**) override {
            return platform::E_NOINTERFACE;
        }
        platform::ULONG AddRef() override { return 1; }
        platform::ULONG Release() override { return 1; }
        void ProjectLoaded(TProject* project) override { loaded.push_back(project); }
        bool WriteToc(tinyxml2::XMLDocument*, tinyxml2::XMLElement*) override { return false; }
        std::vector<TProject*> loaded;
    } recorder;
    TProject project(recorder);
    project.Load();
    project.Load();
    // Two loads give two notifications, both with the address of the same project.
    EXPECT_EQ(recorder.loaded, (std::vector<TProject*>{&project, &project}));
}

// One row of the table below: `config` is placed inside the config element of a file, the file is
// loaded and `check` looks at the settings.
struct ReadCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ from row to row.
    const char* name;
    std::string config;
    std::function<void(ProjectSettings&)> before;  // preset fields
    std::function<void(const ProjectSettings&)> check;
};

// GoogleTest finds this by argument lookup and prints the row's name in failures; otherwise it
// would dump the bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class ReadRuleTest : public ProjectFixture, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadRuleTest, AppliesTheRowsReadRule) {
    const ReadCase& c = GetParam();
    auto project = projectFor(write(
        "read.qbj", "<?xml version=\"1.0\"?><project><config>" + c.config + "</config></project>"));
    // The preset has to come before Load, because it shows whether a rule overwrites the field or
    // leaves it alone. Rows without a preset pass a null function.
    if (c.before) c.before(project->settings);
    ASSERT_TRUE(project->Load());
    c.check(project->settings);
}

// The rows fall into groups: words that are unknown or in the wrong case, attributes that are
// missing, CDATA against plain text, and elements that repeat or are not known.
const ReadCase kReadCases[] = {
    {"TextsAsWritten", "<title> A &amp; B </title><guid>{x}</guid><logo_url>\xb5\xe7</logo_url>",
     nullptr,
     [](const ProjectSettings& s) {
         // The blanks around the text survive and the entity is decoded.
         EXPECT_EQ(s.title, " A & B ");
         // Loading takes the GUID as it is written; only assigning by name checks its form.
         EXPECT_EQ(s.guid, "{x}");
         // These two bytes are not valid UTF-8 and must still come back unchanged.
         EXPECT_EQ(s.logo_url, "\xb5\xe7");
     }},
    {"CompressOptionOnlyExactFastSpeed", "<compress_option>Fast Speed</compress_option>", nullptr,
     [](const ProjectSettings& s) { EXPECT_EQ(s.compress_option, CompressOption::BetterRatio); }},
    {"CompressOptionFastSpeed", "<compress_option>fast speed</compress_option>",
     [](ProjectSettings& s) { s.compress_option = CompressOption::BetterRatio; },
     [](const ProjectSettings& s) { EXPECT_EQ(s.compress_option, CompressOption::FastSpeed); }},
    {"UnknownWindowSizeKeepsTheField", "<window_size cx=\"640\">huge</window_size>",
     [](ProjectSettings& s) { s.window_size = WindowSize::Maximize; },
     [](const ProjectSettings& s) {
         // An unknown word leaves the preset in place, but the attributes of the same element are
         // read all the same: cx is taken, and cy, which is missing, becomes empty.
         EXPECT_EQ(s.window_size, WindowSize::Maximize);
         EXPECT_EQ(s.window_size_cx, "640");
         EXPECT_EQ(s.window_size_cy, "");
     }},
    {"UnknownWindowPosKeepsTheField", "<window_pos left=\"1\" top=\"2\">Customize</window_pos>",
     [](ProjectSettings& s) { s.window_pos = WindowPos::ScreenCenter; },
     [](const ProjectSettings& s) {
         // As with the window size, the word and the attributes are independent: the position is
         // kept while left and top are read.
         EXPECT_EQ(s.window_pos, WindowPos::ScreenCenter);
         EXPECT_EQ(s.window_pos_left, "1");
         EXPECT_EQ(s.window_pos_top, "2");
     }},
    {"UnknownBorderStyleGivesSizeable", "<border_style>thick</border_style>", nullptr,
     [](const ProjectSettings& s) { EXPECT_EQ(s.border_style, BorderStyle::Sizeable); }},
    {"BorderStyleWord", "<border_style>sizeable_toolwindow</border_style>", nullptr,
     [](const ProjectSettings& s) { EXPECT_EQ(s.border_style, BorderStyle::SizeableToolWindow); }},
    {"ToolbarInvalidAndMissingGiveZero",
     "<toolbar_button_options back=\"x\" forward=\"2\" stop=\"\" home=\"257\" print=\"-1\" "
     "refresh=\" 1\"/>",
     [](ProjectSettings& s) { s.toolbar_button_options.fill(1); },
     [](const ProjectSettings& s) {
         // All buttons are preset to 1, so a 0 here was set by the load. Text that is no number
         // gives 0.
         EXPECT_EQ(s.toolbar_button_options[kButtonBack], 0);
         EXPECT_EQ(s.toolbar_button_options[kButtonForward], 2);
         EXPECT_EQ(s.toolbar_button_options[kButtonStop], 0);
         // A leading blank makes the number invalid, so this is 0 and not 1.
         EXPECT_EQ(s.toolbar_button_options[kButtonRefresh], 0);
         // The value is kept in one byte: 257 wraps to 257 - 256 = 1.
         EXPECT_EQ(s.toolbar_button_options[kButtonHome], 1);
         // By the same rule -1 becomes 256 - 1 = 255.
         EXPECT_EQ(s.toolbar_button_options[kButtonPrint], 255);
         // The element has no exit attribute, so the preset 1 is replaced by 0.
         EXPECT_EQ(s.toolbar_button_options[kButtonExit], 0);
     }},
    {"CommentsPlainTextIsNotRead", "<comments>plain</comments>",
     [](ProjectSettings& s) { s.comments = "old"; },
     [](const ProjectSettings& s) { EXPECT_EQ(s.comments, ""); }},
    {"CommentsFirstCdataSection", "<comments>x<![CDATA[a<b>]]>y<![CDATA[c]]></comments>", nullptr,
     [](const ProjectSettings& s) { EXPECT_EQ(s.comments, "a<b>"); }},
    {"TextRowsIgnoreCdata", "<title><![CDATA[hidden]]></title>", nullptr,
     [](const ProjectSettings& s) { EXPECT_EQ(s.title, ""); }},
    {"BarsAreYesNotTrue", "<ebook_bars menubar=\"true\" toolbar=\"yes\" statusbar=\"Yes\"/>",
     nullptr, [](const ProjectSettings& s) { EXPECT_EQ(s.ebook_bars, kBarTool); }},
    {"FeaturesAndBorderIconsAreTrue",
     "<ebook_features basic=\"true\" logo=\"yes\" splash=\"true\"/>"
     "<border_icon close=\"true\" maximize=\"TRUE\"/>",
     nullptr,
     [](const ProjectSettings& s) {
         // Only the word "true" sets a feature, so logo="yes" is left out of the set.
         EXPECT_EQ(s.ebook_features, kFeatureBasic | kFeatureSplash);
         // The word is matched with its case, so "TRUE" does not set the maximize icon.
         EXPECT_EQ(s.border_icon, kBorderIconClose);
     }},
    {"LaterElementWinsAndReplacesSets",
     "<ebook_bars menubar=\"yes\" searchbar=\"yes\"/><title>one</title>"
     "<ebook_bars statusbar=\"yes\"/><title>two</title>",
     nullptr,
     [](const ProjectSettings& s) {
         // The second element replaces the whole set, and the menu bar and search bar of the first
         // do not carry over.
         EXPECT_EQ(s.ebook_bars, kBarStatus);
         EXPECT_EQ(s.title, "two");
     }},
    {"NamesAndWordsAreCaseSensitive",
     "<Title>no</Title><self_executable>YES</self_executable><enable_toc "
     "show_at_startup=\"yes\">yes</enable_toc>",
     [](ProjectSettings& s) { s.title = "kept"; },
     [](const ProjectSettings& s) {
         // An element named "Title" matches no row, so the preset title stays.
         EXPECT_EQ(s.title, "kept");
         EXPECT_FALSE(s.self_executable);
         // The text and the attribute of one element are read by separate rows, and both take
         // effect here.
         EXPECT_TRUE(s.enable_toc);
         EXPECT_TRUE(s.show_at_startup);
     }},
    {"SplashAttributes", "<show_splash delay_time=\"05\" close_by_key=\"yes\">yes</show_splash>",
     [](ProjectSettings& s) { s.close_by_mouse = true; },
     [](const ProjectSettings& s) {
         EXPECT_TRUE(s.show_splash);
         // The delay is kept as text, so its leading zero is preserved.
         EXPECT_EQ(s.delay_time, "05");
         // The preset is true, but the element is present without this attribute, which reads as
         // false.
         EXPECT_FALSE(s.close_by_mouse);
         EXPECT_TRUE(s.close_by_key);
     }},
    {"AboutDialog", "<about_dialog sys=\"false\" content_file=\"/b/a.htm\" cy=\"9\"/>",
     [](ProjectSettings& s) {
         s.about_dialog_sys = true;
         s.about_dialog_cx = "old";
     },
     [](const ProjectSettings& s) {
         EXPECT_FALSE(s.about_dialog_sys);
         EXPECT_EQ(s.about_dialog_content_file, "/b/a.htm");
         // The old width is cleared for the same reason: about_dialog is there but has no cx.
         EXPECT_EQ(s.about_dialog_cx, "");
         EXPECT_EQ(s.about_dialog_cy, "9");
     }},
    {"MissingElementsKeepCreationValues", "<title>t</title>", nullptr,
     [](const ProjectSettings& s) {
         EXPECT_EQ(s.ebook_bars, 0);
         // A missing element keeps None, whereas an element with an unknown word gives Sizeable,
         // as an earlier row shows.
         EXPECT_EQ(s.border_style, BorderStyle::None);
     }},
    {"UnknownElementsAndTextBetweenThemAreSkipped",
     "stray<unknown>1</unknown><!-- note --><author>a</author>", nullptr,
     [](const ProjectSettings& s) { EXPECT_EQ(s.author, "a"); }},
};

// The generator names each test after its row, where GoogleTest would otherwise use the row's
// index.
INSTANTIATE_TEST_SUITE_P(Rows, ReadRuleTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The root's name is not checked, config may come after toc, and a second config element is
// ignored.
TEST_F(LoadTest, ReadsTheFirstConfigOfAnyRoot) {
    auto project = projectFor(write("root.qbj",
                                    "<book><toc/><config><title>first</title></config>"
                                    "<config><title>second</title></config></book>"));
    EXPECT_TRUE(project->Load());
    EXPECT_EQ(project->settings.title, "first");
}

// The byte order mark is skipped and the declared encoding is not acted on, so the title's bytes
// arrive exactly as the file holds them.
TEST_F(LoadTest, AcceptsAnEncodingDeclarationAndAByteOrderMark) {
    auto project =
        projectFor(write("bom.qbj",
                         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n<project><config>"
                         "<title>\xC4\xE3\xBA\xC3</title></config></project>"));
    EXPECT_TRUE(project->Load());
    EXPECT_EQ(project->settings.title, "\xC4\xE3\xBA\xC3");
}

TEST_F(LoadTest, DocumentWithoutRootIsInvalidAndGivesTheEmptyProject) {
    // The four inputs are a lone declaration, a lone comment, no bytes at all and only blanks. The
    // parser accepts the first two and reports the last two as an empty document; Load must treat
    // them alike.
    for (const std::string bytes : {"<?xml version=\"1.0\"?>\r\n", "<!-- only -->", "", " \r\n"}) {
        // The recorded calls are cleared in each round, so the single message counted below
        // belongs to this input.
        ui.clear();
        auto project = projectFor(write("invalid.qbj", bytes));
        project->settings.title = "kept";

        EXPECT_FALSE(project->Load()) << bytes;

        const auto messages = ui.calls(Kind::Message);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Project Data is invalid!");
        EXPECT_EQ(messages[0].caption, "Error");
        EXPECT_EQ(messages[0].icon, platform::MessageIcon::Information);
        EXPECT_EQ(messages[0].buttons, platform::MessageButtons::Ok);
        EXPECT_EQ(messages[0].owner, nullptr);
        // The empty project that takes over has no elements in its config, so no setting is
        // touched.
        EXPECT_EQ(project->settings.title, "kept");
        ASSERT_NE(project->Document().RootElement(), nullptr);
        EXPECT_STREQ(project->Document().RootElement()->Name(), "project");
        EXPECT_EQ(read(project->FileName()), bytes) << "loading never writes";
    }
}

TEST_F(LoadTest, DocumentWithoutRootCanLeaveTheProjectAsItWas) {
    auto project = projectFor(write("good.qbj",
                                    "<project><config><title>good</title></config>"
                                    "<toc><page text=\"keep\"/></toc></project>"));
    // A good project comes first, so there are settings, a document and window contents that the
    // second load could damage.
    project->Load();
    const std::string file = write("invalid.qbj", "<!-- only -->");
    project->setFileName(file);

    // With keepProject, Load returns right after the message, before the document is swapped, the
    // settings are read or the window is told.
    EXPECT_FALSE(project->Load(InvalidDocument::keepProject));

    const auto messages = ui.calls(Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Project Data is invalid!");
    EXPECT_EQ(messages[0].caption, "Error");
    EXPECT_EQ(project->settings.title, "good");
    // The page entry is still in the document, so the empty project did not replace it.
    EXPECT_NE(project->Document().RootElement()->FirstChildElement("toc")->FirstChildElement(),
              nullptr);
    EXPECT_EQ(window.toc().root().childCount(), 1u) << "ProjectLoaded is not called";
    EXPECT_EQ(read(file), "<!-- only -->");
}
// A file that Load must refuse, with a part of the message it must give.
struct BadFile {
    const char* name;
    // A std::string can hold zero bytes, which the binary row needs.
    std::string bytes;
    const char* parserMessage;
};

void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }

class ParserErrorTest : public ProjectFixture, public ::testing::WithParamInterface<BadFile> {};

// A rejected file has to be reported by a ProjectError alone, with the loaded project, the window
// and both files left as they were.
TEST_P(ParserErrorTest, ReachesTheCallerAndLeavesTheProjectAlone) {
    const BadFile& bad = GetParam();
    auto project = projectFor(write("good.qbj",
                                    "<project><config><title>good</title></config>"
                                    "<toc><page text=\"keep\"/></toc></project>"));
    project->Load();
    const std::string file = write("bad.qbj", bad.bytes);
    project->setFileName(file);

    try {
        project->Load();
        // Reached only when Load returns normally. FAIL leaves the test without an exception, so
        // the handler below does not catch it.
        FAIL() << "no error for " << bad.name;
    } catch (const ProjectError& error) {
        // Looks for a part of the message, because the parser's full text also contains details
        // such as the line.
        EXPECT_NE(std::string(error.what()).find(bad.parserMessage), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(project->settings.title, "good");
    EXPECT_NE(project->Document().RootElement()->FirstChildElement("toc")->FirstChildElement(),
              nullptr);
    EXPECT_EQ(window.toc().root().childCount(), 1u) << "ProjectLoaded is not called";
    // Unlike a document without a root, a rejected file shows no message box; reporting it is up
    // to the caller.
    EXPECT_TRUE(ui.calls().empty());
    EXPECT_EQ(read(file), bad.bytes);
    // Only the good and the bad file may be in the folder, so neither load left another file
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder()), {}), 2);
}

// Opens all the elements before closing them, so nested(2) gives "<e><e></e></e>", two levels
// deep.
std::string nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<e>";
    for (int i = 0; i < depth; ++i) text += "</e>";
    return text;
}

// Numbers the attributes, so crowdedAttributes(2) gives a0 and a1. Equal names would be refused as
// duplicates before their number mattered.
std::string crowdedAttributes(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += " a" + std::to_string(i) + "=\"\"";
    return text;
}

// The first bytes of an executable, zero bytes included.
constexpr char kElfStart[] =
    "\x7f"
    "ELF\x02\x01\x01\0\0\xff\xfe";

// The binary row passes an explicit length, which keeps the zero bytes inside the array, and
// subtracts one to drop the terminating zero. The last two rows go far beyond the limits on depth
// and on attributes per element, so they must end in an ordinary error and not exhaust the stack.
const BadFile kBadFiles[] = {
    {"Truncated", "<project><config><title>x</ti", "XML_ERROR_PARSING_ELEMENT"},
    {"Mismatched", "<project><config></project>", "XML_ERROR_MISMATCHED_ELEMENT"},
    {"Binary", std::string(kElfStart, sizeof kElfStart - 1), "XML_ERROR_PARSING_TEXT"},
    {"TextOutsideRoot", "<project/>trailing", "XML_ERROR_PARSING_TEXT"},
    {"DuplicateAttribute", "<project><config><x a=\"1\" a=\"2\"/></config></project>",
     "XML_ERROR_PARSING_ATTRIBUTE"},
    {"AbsurdlyNested", "<project>" + nested(200000) + "</project>", "XML_ELEMENT_DEPTH_EXCEEDED"},
    {"CrowdedElement", "<project><config><x" + crowdedAttributes(20000) + "/></config></project>",
     "has more than 256 attributes"},
};

// Runs the rejection test once per row and names each run after its row.
INSTANTIATE_TEST_SUITE_P(Files, ParserErrorTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadTest, UnreadableFileIsAnError) {
    // A folder of that name exists, so Load does not take the file for missing; it tries to read
    // it, and the failed read must surface as an error instead of an empty project.
    std::filesystem::create_directory(path("folder.qbj"));
    auto project = projectFor(path("folder.qbj"));
    EXPECT_THROW(project->Load(), ProjectError);
}

TEST_F(LoadTest, FindTocElementCreatesAMissingToc) {
    auto project = projectFor(write("notoc.qbj", "<project><config/></project>"));
    project->Load();
    tinyxml2::XMLElement* toc = project->FindTocElement();
    ASSERT_NE(toc, nullptr);
    EXPECT_EQ(toc, project->Document().RootElement()->LastChildElement("toc"));
    // The second call must find the toc that the first one added, not add another.
    EXPECT_EQ(project->FindTocElement(), toc);
}

// The old toc stands before config, so this also shows that a replacement moves to the end of the
// root instead of taking the old place.
TEST_F(LoadTest, ReplaceTocElementPutsTheNewTocLast) {
    auto project = projectFor(write("toc.qbj",
                                    "<project><toc><page text=\"old\"/></toc>"
                                    "<config/></project>"));
    project->Load();
    // The replacement is made by the project's own document, as tinyxml2 requires for a node that
    // is to be inserted there.
    tinyxml2::XMLElement* replacement = project->Document().NewElement("toc");
    replacement->InsertNewChildElement("page")->SetAttribute("text", "new");

    project->ReplaceTocElement(replacement);
    // Null is ignored, so the replacement from the previous call must still be in place for the
    // checks below.
    project->ReplaceTocElement(nullptr);

    const tinyxml2::XMLElement* root = project->Document().RootElement();
    EXPECT_EQ(root->FirstChildElement("toc"), replacement);
    EXPECT_EQ(root->LastChildElement(), replacement);
    EXPECT_STREQ(replacement->FirstChildElement()->Attribute("text"), "new");
}

}  // namespace
