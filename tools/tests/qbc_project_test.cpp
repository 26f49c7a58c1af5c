// qbc new, show and set end to end, on a scratch copy of the sample book.

#include "qbc_run.h"

#include <map>
#include <sstream>
#include <vector>

namespace {

// Settings stay a vector of pairs rather than a map, so that a test can also compare the order in
// which qbc show prints them; tests that only care about names and values build a map from it.
struct Shown {
    std::vector<std::pair<std::string, std::string>> settings;  // in printed order
    std::string toc;                                            // from the "toc" line on

    // The first match wins. A name that was not printed records a failure and gives an empty
    // string, so a test expecting "" cannot pass merely because the setting is missing, and the
    // rest of the test still runs.
    std::string value(const std::string& name) const {
        for (const auto& [settingName, value] : settings) {
            if (settingName == name) return value;
        }
        ADD_FAILURE() << "qbc show printed no " << name;
        return {};
    }
};

// Splits the output of qbc show into its settings and its table of contents.
Shown parseShow(const std::string& out) {
    Shown shown;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.starts_with("toc:")) {
            // Reads the remaining stream in one go. getline dropped the newline of the "toc:"
            // line, so it is put back and the text can be compared byte for byte: a project
            // without entries gives "toc: (empty)\n".
            shown.toc = line + "\n" + std::string(std::istreambuf_iterator<char>(lines), {});
            break;
        }
        // This check has to come before the search for " = ", because a continued value may hold
        // that text itself. The four spaces are only indentation: "a = x" followed by "    y"
        // gives the value "x\ny".
        if (line.starts_with("    ")) {  // a value's next line
            shown.settings.back().second += "\n" + line.substr(4);
            continue;
        }
        // Splits at the first " = ", so the value may contain the separator again: "title = A = B"
        // gives "title" and "A = B". An empty value still needs the space after the equals sign,
        // as in "author = ".
        const std::size_t equals = line.find(" = ");
        EXPECT_NE(equals, std::string::npos) << line;
        shown.settings.emplace_back(line.substr(0, equals), line.substr(equals + 3));
    }
    return shown;
}

// Compared whole with Shown::toc, so it starts with the "toc:" line and ends with a newline.
// Entries without "->", such as "Part One: Materials", are headings that have no link of their
// own.
const char* const kSampleToc =
    "toc:\n"
    "  Welcome -> /index.htm\n"
    "  Part One: Materials\n"
    "    Paper -> /chapters/01-paper.htm\n"
    "    Ink -> /chapters/02-ink.htm\n"
    "  Part Two: Craft\n"
    "    Binding -> /chapters/03-binding.htm\n"
    "      Sewing the signatures -> /chapters/03-binding.htm#sewing\n"
    "    Setting type -> /chapters/04-type.htm\n"
    "  Appendix\n"
    "    Glossary -> /appendix/glossary.htm\n"
    "    Tools -> /appendix/tools.htm\n"
    "    Colophon -> /appendix/colophon.htm\n"
    "  About this book -> /about.htm\n";

class QbcProjectTest : public QbcTest {
protected:
    // The status is checked with EXPECT because ASSERT can only be used in functions returning
    // void. After a failed run the output is still parsed, and value() then reports the settings
    // that are absent.
    Shown show(const std::string& project) {
        const QbcResult result = qbc({"show", project});
        EXPECT_EQ(result.status, 0) << result.err;
        return parseShow(result.out);
    }
};

TEST_F(QbcProjectTest, SampleScriptPointsTheProjectAtTheClone) {
    // The script is given the folder of the qbc under test, and a scratch folder where it leaves
    // the sample.qbj read below.
    const std::string bin = std::filesystem::path(QBC_PROGRAM).parent_path().string();
    const QbcResult result =
        run(std::string(QB_SOURCE_DIR) + "/scripts/build-sample.sh", {bin, path("out")});
    ASSERT_EQ(result.status, 0) << result.err;

    const std::string book = std::string(QB_SOURCE_DIR) + "/examples/sample/book";
    const Shown shown = show(path("out/sample.qbj"));
    // Goes through all printed settings instead of a fixed list, so a path setting added to the
    // sample later is covered as well.
    for (const auto& [name, value] : shown.settings) {
        EXPECT_FALSE(value.starts_with("/quillbind-sample"))
            << name << " still names the placeholder";
    }
    EXPECT_EQ(shown.value("ebook_directory"), book);
    EXPECT_EQ(shown.value("start_page"), book + "/index.htm");
    EXPECT_EQ(shown.value("target_directory"), path("out"));
    // The values are used as paths just as they are shown, so each must lead to an existing file,
    // not merely have lost the placeholder.
    for (const char* file :
         {"ebook_icon", "splash_image", "logo_image", "start_page", "about_dialog.content_file"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(shown.value(file))) << file;
    }
    EXPECT_EQ(shown.toc, kSampleToc);
    EXPECT_NE(result.out.find(kSampleToc), std::string::npos) << "the script shows the project";
}

TEST_F(QbcProjectTest, SetChangesTheNamedSettingsAndKeepsTheRest) {
    const std::string sample = copySample();
    // Taken before the change, since set rewrites the same file; the expected state below is
    // derived from it.
    const Shown before = show("sample/sample.qbj");
    ASSERT_EQ(before.toc, kSampleToc);

    // One run sets six values of different kinds: text with markup characters, a word from a fixed
    // list, a yes/no, a number, a relative folder and an empty value after the equals sign.
    const QbcResult result =
        qbc({"set", "sample/sample.qbj", "title=Bookmaking & <Binding>", "window_size=maximize",
             "ebook_bars.menubar=no", "toolbar_button_options.exit=2",
             "ebook_directory=sample/book", "show_splash.delay_time="});
    ASSERT_EQ(result.status, 0) << result.err;

    // Starts from what was shown before and replaces just the six settings, so the comparison of
    // whole maps catches a change that was not made as well as one made to some other setting.
    std::map<std::string, std::string> expected(before.settings.begin(), before.settings.end());
    expected["title"] = "Bookmaking & <Binding>";
    expected["window_size"] = "maximize";
    expected["ebook_bars.menubar"] = "no";
    expected["toolbar_button_options.exit"] = "2";
    // The folder was given relative to the working folder and is shown as a full path.
    expected["ebook_directory"] = sample + "/book";
    expected["show_splash.delay_time"] = "";
    const Shown after = show("sample/sample.qbj");
    const std::map<std::string, std::string> changed(after.settings.begin(), after.settings.end());
    EXPECT_EQ(changed, expected);
    EXPECT_EQ(after.toc, kSampleToc);
    // The file itself is checked too, because show gives back unescaped values: the line ends must
    // be CRLF, & and < must be escaped, and the show_splash element must keep its close_by_mouse
    // attribute although delay_time was emptied.
    const std::string bytes = read(sample + "/sample.qbj");
    EXPECT_TRUE(bytes.starts_with("<?xml version=\"1.0\"?>\r\n<project>\r\n"));
    EXPECT_NE(bytes.find("<title>Bookmaking &amp; &lt;Binding&gt;</title>"), std::string::npos);
    EXPECT_NE(bytes.find("<show_splash close_by_mouse"), std::string::npos);
}

TEST_F(QbcProjectTest, SetRefusesBadInputAndSavesNothing) {
    const std::string sample = copySample();
    const std::string original = read(sample + "/sample.qbj");
    // The first two cases put a valid title before the bad assignment: nothing may be saved unless
    // all assignments are good. A refused name or value is a failure, status 1, while an argument
    // without an equals sign is a usage error, status 2.
    const struct {
        std::vector<std::string> assignments;
        int status;
        const char* message;
    } cases[] = {
        {{"title=new", "titel=x"}, 1, "unknown setting 'titel'"},
        {{"title=new", "window_size=huge"}, 1, "'window_size' takes one of"},
        {{"self_executable=true"}, 1, "'self_executable' takes yes or no"},
        {{"toolbar_button_options.back=7"}, 1, "'toolbar_button_options.back' takes"},
        {{"guid=not-a-guid"}, 1, "'guid' takes a GUID"},
        {{"title"}, 2, "expected NAME=VALUE"},
    };
    // All cases run on the same copy. Comparing its bytes after each one shows which case wrote to
    // the file.
    for (const auto& c : cases) {
        std::vector<std::string> args{"set", "sample/sample.qbj"};
        args.insert(args.end(), c.assignments.begin(), c.assignments.end());
        const QbcResult result = qbc(args);
        EXPECT_EQ(result.status, c.status) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(read(sample + "/sample.qbj"), original) << c.message;
    }
    // set changes existing projects only; it must not create one.
    const QbcResult missing = qbc({"set", "missing.qbj", "title=x"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_FALSE(std::filesystem::exists(path("missing.qbj")));
}

TEST_F(QbcProjectTest, NewStartsFromTheEditorsDefaults) {
    copySample();
    // Mixes "--name value" with "--name=value". The relative paths given here are expected as full
    // paths in the project.
    const QbcResult result =
        qbc({"new", "book.qbj", "--source", "sample/book", "--title", "Fresh",
             "--start-page=sample/book/index.htm", "--output-folder", "out", "--name", "fresh"});
    ASSERT_EQ(result.status, 0) << result.err;

    const Shown shown = show("book.qbj");
    // The first five entries come from the options; the others are what new writes when no option
    // speaks of them.
    const std::map<std::string, std::string> expected = {
        {"title", "Fresh"},
        {"ebook_directory", path("sample/book")},
        {"start_page", path("sample/book/index.htm")},
        {"target_directory", path("out")},
        {"ebk_filename", "fresh"},
        {"author", ""},
        {"self_executable", "no"},
        {"compress_option", "better ratio"},
        {"show_ebk_source_tree", "yes"},
        {"enable_toc", "no"},
        {"window_size", "normal"},
        {"border_style", "sizeable"},
        {"border_icon.minimize", "true"},
        {"ebook_bars.searchbar", "yes"},
        {"about_dialog.sys", "true"},
        {"ebook_features.basic", "false"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(shown.value(name), value) << name;
    // A GUID is made for each project, so its value cannot be listed above: its length is checked
    // here, and below that a second project gets a different one.
    EXPECT_EQ(shown.value("guid").size(), 38u);
    EXPECT_EQ(shown.toc, "toc: (empty)\n");

    // The two flags turn the defaults seen above: "no" becomes "yes" for self_executable, and
    // "better ratio" becomes "fast speed" for compress_option.
    ASSERT_EQ(qbc({"new", "exe.qbj", "--source", "sample/book", "--exe", "--fast"}).status, 0);
    const Shown exe = show("exe.qbj");
    EXPECT_EQ(exe.value("self_executable"), "yes");
    EXPECT_EQ(exe.value("compress_option"), "fast speed");
    EXPECT_NE(exe.value("guid"), shown.value("guid"));
}

TEST_F(QbcProjectTest, NewRefusesToReplaceAProjectUnlessForced) {
    copySample();
    ASSERT_EQ(qbc({"new", "book.qbj", "--source", "sample/book", "--title", "First"}).status, 0);
    const std::string first = read(path("book.qbj"));

    // The refusal has to name the option that would allow the replacement, and must leave the
    // existing file as it was.
    const QbcResult refused = qbc({"new", "book.qbj", "--source", "sample/book"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
    EXPECT_EQ(read(path("book.qbj")), first);

    // Read before the forced run, which overwrites the file. That run gives no --title, so "First"
    // must not survive from the replaced project.
    const std::string firstGuid = show("book.qbj").value("guid");
    ASSERT_EQ(qbc({"new", "book.qbj", "--source", "sample/book", "--force"}).status, 0);
    EXPECT_EQ(show("book.qbj").value("title"), "A Small Book of Bookmaking");
    // A project made again over the same folder is another book, read apart.
    EXPECT_NE(show("book.qbj").value("guid"), firstGuid);
}

TEST_F(QbcProjectTest, NewRefusesAProjectFileInsideItsSourceFolder) {
    copySample();
    // Directly in the folder, in a subfolder, and by a path that leaves the folder through ".."
    // and enters it again: all three count as inside.
    for (const char* inside : {"sample/book/book.qbj", "sample/book/chapters/book.qbj",
                               "sample/book/../book/book.qbj"}) {
        const QbcResult refused = qbc({"new", inside, "--source", "sample/book"});
        EXPECT_EQ(refused.status, 1) << inside;
        // Compares the whole of stderr, prefix included, so a refusal may print nothing besides
        // this line.
        EXPECT_EQ(refused.err, "qbc new: 方案文件不能保存到 eBook 源目录。请更改目录并重试!\n")
            << inside;
        EXPECT_FALSE(std::filesystem::exists(path(inside))) << inside;
    }
    // Beside the folder, and in a folder whose name only starts like it.
    EXPECT_EQ(qbc({"new", "sample/book.qbj", "--source", "sample/book"}).status, 0);
    std::filesystem::create_directory(path("sample/book2"));
    EXPECT_EQ(qbc({"new", "sample/book2/b.qbj", "--source", "sample/book"}).status, 0);
}

TEST_F(QbcProjectTest, NewFillsWhatABuildNeeds) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> pages;  // file name, title
        std::string startPage;                                   // empty: none found
    };
    // Spells out the order of choice: index.htm, then index.html, in either letter case, then a
    // page that is the only one. In the first case a.htm is written first and sorts first, yet
    // index.htm must win. A style sheet does not count as a page, and two pages without an index
    // leave the choice open.
    const Case cases[] = {
        {"index.htm first", {{"a.htm", "A"}, {"index.html", "L"}, {"index.htm", "I"}}, "index.htm"},
        {"index.html next", {{"a.htm", "A"}, {"index.html", "L"}}, "index.html"},
        {"upper-case index", {{"INDEX.HTM", "U"}, {"a.htm", "A"}}, "INDEX.HTM"},
        {"the only page", {{"cover.html", "C"}, {"style.css", ""}}, "cover.html"},
        {"two pages, no index", {{"a.htm", "A"}, {"b.htm", "B"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name serves as folder and project name, so names must differ and be valid as
        // file names. Their spaces and commas have to come through into ebk_filename.
        const std::string folder = c.name;
        for (const auto& [file, title] : c.pages) {
            write(folder + "/" + file, "<html><title>" + title + "</title></html>");
        }
        const std::string project = folder + ".qbj";
        ASSERT_EQ(qbc({"new", project, "--source", folder}).status, 0);
        const Shown shown = show(project);
        // path("") ends in a slash and the setting does not, hence the slash added here. Without
        // --output-folder the target is the folder of the project file.
        EXPECT_EQ(shown.value("target_directory") + "/", path(""));
        EXPECT_EQ(shown.value("ebk_filename"), folder);
        // Finding no start page is not an error: new still succeeds, and the title, which would
        // come from that page, stays empty too.
        if (c.startPage.empty()) {
            EXPECT_EQ(shown.value("start_page"), "");
            EXPECT_EQ(shown.value("title"), "");
            continue;
        }
        EXPECT_EQ(shown.value("start_page"), path(folder + "/" + c.startPage));
        // Looks up the title written into the expected page: for "index.html next" that is "L",
        // not the "A" of a.htm.
        for (const auto& [file, title] : c.pages) {
            if (file == c.startPage) {
                EXPECT_EQ(shown.value("title"), title);
            }
        }
    }
}

// On a Chinese desktop of the legacy code page, a page that names no
// character set is read in that code page, and the project, whose strings
// are in it too, holds the title in it.
TEST_F(QbcProjectTest, OnAChineseLegacyLocaleTitlesAreInItsCodePageAndEpubsInUtf8) {
    // The locale is built in the scratch folder, so the test does not depend on the ones installed
    // on the system.
    const std::string locales = path("locales");
    std::filesystem::create_directory(locales);
    shell("localedef -i zh_CN -f GBK '" + locales + "/zh_CN.GBK' >/dev/null 2>&1");
    // Whether the folder exists decides, not the exit status of localedef, which also covers a
    // system that lacks the tool.
    if (!std::filesystem::is_directory(locales + "/zh_CN.GBK"))
        GTEST_SKIP() << "no zh_CN.GBK locale can be made here";
    // The same two characters in three forms: as code page bytes without a declaration, as UTF-8
    // without one, and as code page bytes with a meta. Each must end up in the project as the same
    // four bytes, so the UTF-8 page has to be recognised and converted.
    const struct {
        const char* name;
        std::string page;
    } cases[] = {
        {"GB2312 naming none", "<title>\xD6\xD0\xCE\xC4</title>"},
        {"UTF-8", "<title>中文</title>"},
        {"GBK named by a meta", "<meta charset=gbk><title>\xD6\xD0\xCE\xC4</title>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write("book/index.htm", c.page);
        // Each round replaces the page and the project of the round before, which is why --force
        // is needed. LOCPATH makes the C library look for the locale in the scratch folder.
        const QbcResult made =
            shell("LOCPATH='" + locales + "' LANG=zh_CN.GBK qbc new p.qbj --source book --force");
        ASSERT_EQ(made.status, 0) << made.err;
        EXPECT_NE(read(path("p.qbj")).find("<title>\xD6\xD0\xCE\xC4</title>"), std::string::npos)
            << read(path("p.qbj"));
    }
    // The EPUB holds the title in UTF-8, and an import gives it in the code
    // page of the desktop it runs on.
    const std::string gbk = "LOCPATH='" + locales + "' LANG=zh_CN.GBK ";
    // Builds the project left by the last round. The EPUB is called p.epub because the book's name
    // defaults to that of the project file, not to that of the source folder "book".
    const QbcResult epub = shell(gbk + "qbc build p.qbj --epub --quiet");
    ASSERT_EQ(epub.status, 0) << epub.err;
    ASSERT_EQ(shell(gbk + "qbc import p.epub gbk.qbj").status, 0);
    EXPECT_NE(read(path("gbk.qbj")).find("<title>\xD6\xD0\xCE\xC4</title>"), std::string::npos);
    // The same EPUB as in the import above; only the locale differs, so the different bytes in the
    // two projects come from the desktop's encoding.
    ASSERT_EQ(shell("LANG=C.UTF-8 qbc import p.epub utf8.qbj").status, 0);
    EXPECT_NE(read(path("utf8.qbj")).find("<title>中文</title>"), std::string::npos);
}

TEST_F(QbcProjectTest, NewKeepsWhatTheOptionsGive) {
    // The folder has an index.htm that would be chosen by default, so the result shows that
    // --start-page wins and that the title follows the chosen page: "Other", not "Index".
    write("src/index.htm", "<title>Index</title>");
    write("src/other.htm", "<title>Other</title>");
    ASSERT_EQ(qbc({"new", "book.qbj", "--source", "src", "--start-page", "src/other.htm",
                   "--output-folder", "out", "--name", "mine"})
                  .status,
              0);
    const Shown shown = show("book.qbj");
    EXPECT_EQ(shown.value("start_page"), path("src/other.htm"));
    EXPECT_EQ(shown.value("title"), "Other");
    EXPECT_EQ(shown.value("target_directory"), path("out"));
    EXPECT_EQ(shown.value("ebk_filename"), "mine");
}

TEST_F(QbcProjectTest, ShownValuesSetBackGiveTheSameProject) {
    copySample();
    // The copy starts from the defaults of new, so its settings can only match the sample's if set
    // has carried them over.
    ASSERT_EQ(qbc({"new", "copy.qbj", "--source", "sample/book"}).status, 0);
    const Shown original = show("sample/sample.qbj");

    std::vector<std::string> args{"set", "copy.qbj"};
    // Passes each value exactly as parseShow restored it, line breaks included, and the guid among
    // them. The vectors are compared below, so the printed order must agree as well.
    for (const auto& [name, value] : original.settings) args.push_back(name + "=" + value);
    const QbcResult result = qbc(args);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(show("copy.qbj").settings, original.settings);
}

TEST_F(QbcProjectTest, UsageErrorsAndHelp) {
    // Each verb must answer --help with its own usage text and status 0, and give status 2 both
    // without arguments and for an unknown option.
    for (const char* verb : {"new", "show", "set"}) {
        const QbcResult help = qbc({verb, "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.starts_with(std::string("usage: qbc ") + verb)) << help.out;
        EXPECT_EQ(qbc({verb}).status, 2) << verb;
        EXPECT_EQ(qbc({verb, "--bogus", "x.qbj"}).status, 2) << verb;
    }
    copySample();
    // In turn: no source folder, two pairs of flags that exclude each other, and one project file
    // too many for new and for show.
    const std::vector<std::vector<std::string>> usage = {
        {"new", "x.qbj"},
        {"new", "x.qbj", "--source", "sample/book", "--exe", "--ebk"},
        {"new", "x.qbj", "--source", "sample/book", "--fast", "--better"},
        {"new", "x.qbj", "y.qbj", "--source", "sample/book"},
        {"show", "a.qbj", "b.qbj"},
    };
    for (const auto& args : usage) EXPECT_EQ(qbc(args).status, 2);
    EXPECT_FALSE(std::filesystem::exists(path("x.qbj")));
    // The command is well formed and only the folder is absent, so this is a failure with status
    // 1, not a usage error.
    const QbcResult noSource = qbc({"new", "x.qbj", "--source", "nowhere"});
    EXPECT_EQ(noSource.status, 1);
    EXPECT_NE(noSource.err.find("no such source folder"), std::string::npos);
}

TEST_F(QbcProjectTest, ShowReportsFilesThatAreNoProject) {
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // qbc reads it. Its elements are left open, which makes it an XML error.
    std::ofstream(path("broken.qbj")) << "<project><config>";
    const QbcResult broken = qbc({"show", "broken.qbj"});
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("XML_ERROR"), std::string::npos) << broken.err;

    // Holds a comment but no project element, and must be reported with a different message than
    // the broken XML above. set has to refuse it too and leave its bytes alone.
    std::ofstream(path("empty.qbj")) << "<!-- nothing -->";
    const QbcResult invalid = qbc({"show", "empty.qbj"});
    EXPECT_EQ(invalid.status, 1);
    EXPECT_NE(invalid.err.find("Project Data is invalid!"), std::string::npos) << invalid.err;
    EXPECT_EQ(qbc({"set", "empty.qbj", "title=x"}).status, 1);
    EXPECT_EQ(read(path("empty.qbj")), "<!-- nothing -->");

    EXPECT_EQ(qbc({"show", "missing.qbj"}).status, 1);
}

}  // namespace
