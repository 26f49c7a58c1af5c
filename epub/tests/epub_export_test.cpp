// The EPUB of a project: valid for epubcheck (the sample and a folder of
// every tricky case), every file in it, the table kept, and a cancelled or
// failed export leaves nothing behind.
#include "epub/epub_export.h"
#include "epub/epub_import.h"

#include "epub_test_support.h"

#include "platform/file_io.h"
#include "project/project.h"
#include "project/standalone_project_ui.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using epubtest::TocEntry;

// Each entry gives a title, a path and its children. "Sub" has no path, so it is a heading only,
// and "Odd" puts a space, an ampersand and a two-byte UTF-8 letter into one path. The listing
// expected after the round trip follows this order and nesting, so a change here needs the same
// change there.
const std::vector<TocEntry> kTrickyToc{
    {"Start", "/index.html", {{"GBK", "/gbk.htm#top", {}}, {"Latin", "/latin.htm#end", {}}}},
    {"Sub", "", {{"Script", "/sub/script.html#top", {}}, {"SVG", "/sub/svg.htm", {}}}},
    {"Odd", "/odd name & \xC3\xA9.htm", {}},
};

// GoogleTest builds a new fixture for each test, so no test sees another's projects or EPUBs.
class EpubExportTest : public ::testing::Test {
protected:
    std::string trickyProject() const {
        const std::string file = folder_ / "tricky.qbj";
        epubtest::writeProject(file, std::string(EPUB_TEST_DATA) + "/tricky", "index.html",
                               kTrickyToc);
        return file;
    }

    // Loads the project from disk anew for each export. A load failure is returned as the export's
    // own, so the caller's assertion prints its reason.
    platform::Expected<epub::ExportResult> exportProject(const std::string& projectFile,
                                                         const std::string& epubFile,
                                                         const epub::ExportProgress& progress = {},
                                                         int workers = 2) const {
        project::StandaloneProjectUI window;
        project::TProject project(window);
        project.setFileName(projectFile);
        // The local variable hides the namespace of the same name, but a name before "::" is
        // looked up among namespaces and types only, so the qualified call still compiles.
        if (const auto loaded = project::loadExistingProject(project); !loaded) {
            return loaded.failure();
        }
        return epub::exportEpub(project, epubFile, progress, workers);
    }

    // The last test compares this folder's whole top level with a fixed list, so a helper that
    // leaves another file here breaks that test.
    TempFolder folder_;
};

// One worker and two give the same bytes but for the entries' times.
TEST_F(EpubExportTest, TrickyFolderPassesEpubcheckAndComesBackWhole) {
    const std::string project = trickyProject();
    const std::string epub = folder_ / "tricky.epub";
    const auto exported = exportProject(project, epub);
    ASSERT_TRUE(exported) << exported.reason();
    // XhtmlWriter turns a picture from the web into a link and records its address in the page's
    // facts. The one note expected here must name that address.
    ASSERT_EQ(exported->notes.size(), 1u);
    EXPECT_NE(exported->notes[0].find("https://example.org/picture.png"), std::string::npos);

    // Without epubcheck the validity check is left out, but the round trip below still runs.
    if (epubtest::haveEpubcheck()) {
        const std::string verdict = epubtest::epubcheck(epub);
        EXPECT_NE(verdict.find("No errors or warnings detected"), std::string::npos) << verdict;
    }

    // Back as a project: every page, the table with its nesting and
    // fragments, and the settings.
    const std::string imported = folder_ / "back/tricky.qbj";
    fs::create_directories(folder_ / "back");
    const auto back = epub::importEpub(epub, imported);
    ASSERT_TRUE(back) << back.reason();
    // Seven pages, three pictures and one style sheet. The count catches a surplus file, the loop
    // below a missing or misnamed one.
    EXPECT_EQ(back->files, 11u);
    for (const char* page :
         {"index.xhtml", "gbk.xhtml", "latin.xhtml", "sub/script.xhtml", "sub/svg.xhtml",
          "odd_name_&_\xC3\xA9.xhtml", "remote.xhtml", "pictures/dot.png", "pictures/a_dot.png",
          "pictures/shape.svg", "style.css"}) {
        EXPECT_TRUE(fs::is_regular_file(back->folder + "/" + page)) << page;
    }
    // The style sheet and a style attribute name the renamed picture anew.
    EXPECT_NE(platform::readFileBytes(back->folder + "/style.css")
                  .value_or("")
                  .find("url(\"pictures/a_dot.png\")"),
              std::string::npos);
    // The page lies in sub/, so its reference climbs one level first. The writer escapes double
    // quotes in an attribute but not single ones, so the text can be searched for as it stands.
    EXPECT_NE(platform::readFileBytes(back->folder + "/sub/svg.xhtml")
                  .value_or("")
                  .find("url('../pictures/a_dot.png')"),
              std::string::npos);
    project::StandaloneProjectUI window;
    project::TProject reloaded(window);
    reloaded.setFileName(imported);
    ASSERT_TRUE(project::loadExistingProject(reloaded));
    // Two spaces mark each level. Fragments outlive the renaming, as /gbk.htm#top becomes
    // /gbk.xhtml#top, and a heading without a path ends in a bare arrow and a space.
    EXPECT_EQ(epubtest::tocText(window.toc().root()),
              "Start -> /index.xhtml\n"
              "  GBK -> /gbk.xhtml#top\n"
              "  Latin -> /latin.xhtml#end\n"
              "Sub -> \n"
              "  Script -> /sub/script.xhtml#top\n"
              "  SVG -> /sub/svg.xhtml\n"
              "Odd -> /odd_name_&_\xC3\xA9.xhtml\n");
    EXPECT_EQ(reloaded.settings.title, "Tricky cases");
    EXPECT_EQ(reloaded.settings.author, "The Quillbind authors");
    EXPECT_EQ(reloaded.settings.description, "Every case an EPUB export must get right.");
    EXPECT_EQ(reloaded.settings.copyright, "Free to copy.");
    EXPECT_EQ(reloaded.settings.guid, "{5E0C7A41-2B9D-4F3E-8A16-C0D2B7E49F58}");
    // The start page is a full path in the imported folder, while paths in the table begin at that
    // folder's root.
    EXPECT_EQ(reloaded.settings.start_page, back->folder + "/index.xhtml");
}

TEST_F(EpubExportTest, SampleBookPassesEpubcheck) {
    if (!epubtest::haveEpubcheck()) GTEST_SKIP() << "epubcheck is not installed";
    const std::string source = std::string(QB_SOURCE_DIR) + "/examples/sample/book";
    const std::string project = folder_ / "sample.qbj";
    epubtest::writeProject(project, source, "index.htm",
                           {{"Welcome", "/index.htm", {}},
                            {"Binding",
                             "/chapters/03-binding.htm",
                             {{"Sewing", "/chapters/03-binding.htm#sewing", {}}}}});
    const std::string epub = folder_ / "sample.epub";
    // One worker here, where the tricky folder is exported with the default two, so epubcheck sees
    // the output of both settings.
    const auto exported = exportProject(project, epub, {}, 1);
    ASSERT_TRUE(exported) << exported.reason();
    const std::string verdict = epubtest::epubcheck(epub);
    EXPECT_NE(verdict.find("No errors or warnings detected"), std::string::npos) << verdict;
}

// While a large page is made the caller still hears from the export, and a
// cancel given then stops it, leaving the EPUB made earlier as it was.
TEST_F(EpubExportTest, StillWorkingComesWhileALargePageIsMadeAndItsCancelStops) {
    const std::string source = folder_ / "large";
    fs::create_directories(source);
    std::string page = "<!DOCTYPE html><html><head><title>Large</title></head><body>";
    // Stops at the first paragraph that reaches 15 << 20 = 15728640 bytes, which stays below the
    // 16 << 20 that the oversized page in the next test exceeds.
    for (int i = 0; page.size() < (15 << 20); ++i) {
        page += "<p>Paragraph " + std::to_string(i) + " of a very long page.</p>\n";
    }
    folder_.write("large/index.htm", page + "</body></html>");
    const std::string project = folder_ / "large.qbj";
    epubtest::writeProject(project, source, "index.htm", {});
    const std::string epub = folder_.write("large.epub", "an earlier EPUB");

    int calls = 0;
    epub::ExportProgress progress;
    // The first call already answers false, since 1 < 1 does not hold.
    progress.stillWorking = [&] { return ++calls < 1; };
    const auto cancelled = exportProject(project, epub, progress, 2);

    // A cancel is a successful result with its flag set, not a failure, so both are checked.
    ASSERT_TRUE(cancelled) << cancelled.reason();
    EXPECT_TRUE(cancelled->cancelled);
    // Exactly one call means that the export did ask, and did not ask again once told to stop.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(readWholeFile(epub), "an earlier EPUB");
}

// A cancel or a failure leaves the EPUB made earlier as it was, and no
// other file.
TEST_F(EpubExportTest, CancelOrFailureLeavesNothingBehind) {
    const std::string project = trickyProject();
    const std::string epub = folder_.write("tricky.epub", "an earlier EPUB");
    for (const int workers : {1, 2}) {
        SCOPED_TRACE(workers);
        int steps = 0;
        epub::ExportProgress progress;
        // Steps one to three continue and the fourth cancels, so the export is stopped after it
        // has begun its work.
        progress.step = [&](const std::string&) { return ++steps < 4; };
        const auto cancelled = exportProject(project, epub, progress, workers);
        ASSERT_TRUE(cancelled) << cancelled.reason();
        EXPECT_TRUE(cancelled->cancelled);
    }
    // A page larger than the parser takes.
    const std::string broken = folder_ / "broken";
    fs::create_directories(broken);
    // One byte over 16 << 20, that is 16777217 bytes.
    folder_.write("broken/index.htm", std::string((16 << 20) + 1, 'x'));
    const std::string brokenProject = folder_ / "broken.qbj";
    epubtest::writeProject(brokenProject, broken, "index.htm", {});
    const auto failed = exportProject(brokenProject, epub);
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.reason().find("index.htm cannot be converted"), std::string::npos)
        << failed.reason();

    // Checked once, after two cancels and a failure that all had this same file as their target.
    EXPECT_EQ(readWholeFile(epub), "an earlier EPUB");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder_.path())) {
        left.push_back(entry.path().filename().string());
    }
    // A directory iterator gives entries in no set order, so they are sorted before the
    // comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{"broken", "broken.qbj", "tricky.epub", "tricky.qbj"}));
}

}  // namespace
