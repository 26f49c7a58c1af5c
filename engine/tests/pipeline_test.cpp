// The compile pipeline: what is packed, in which order, and what is left
// behind when a compilation fails or is cancelled.
#include "engine_test_support.h"

#include "package/zpk_format.h"
#include "package/zpk_reader.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

using package::ZpkReader;

namespace enginetest {
namespace {

using Kind = platform::RecordedUiCall::Kind;

class PipelineTest : public EngineTest {
protected:
    // Returns the stepped paths in the order reported, without the five characters of the prefix;
    // range events are dropped.
    std::vector<std::string> steppedPaths() const {
        std::vector<std::string> paths;
        for (const std::string& event : sink.events) {
            if (event.starts_with("step ")) paths.push_back(event.substr(5));
        }
        return paths;
    }
};

std::size_t depthBelow(const std::string& root, const std::string& path) {
    // Counts the slashes after the root, which path must begin with: a file directly in the root
    // gives 1, img/icons/small.gif gives 3.
    const std::string relative = path.substr(root.size());
    return static_cast<std::size_t>(std::count(relative.begin(), relative.end(), '/'));
}

TEST_F(PipelineTest, NestedTreeIsWalkedBreadthFirstAndStoredWhole) {
    work.write("src/index.htm", "<html>index</html>");
    work.write("src/about.htm", "<html>about</html>");
    work.write("src/img/logo.gif", "GIF89a");
    work.write("src/img/icons/small.gif", "GIF89a small");
    work.write("src/css/book.css", "body {}");
    work.write("src/css/fonts/face.ttf", std::string(3000, 'f'));
    work.write("src/empty.txt", "");

    ASSERT_EQ(compile(baseProject()), 0);
    EXPECT_TRUE(ui.messages().empty());

    ASSERT_FALSE(sink.events.empty());
    // The range arrives before the first step and counts files only: seven here, including the
    // empty one, and none of the four folders.
    EXPECT_EQ(sink.events.front(), "range 7");
    const std::vector<std::string> steps = steppedPaths();
    ASSERT_EQ(steps.size(), 7u);
    // Breadth first: depth never decreases, and each folder's files come
    // together, the sub-folders of img and css in the order of their parents.
    const std::string root = source();
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_LE(depthBelow(root, steps[i - 1]), depthBelow(root, steps[i])) << steps[i];
    }
    const auto position = [&](const std::string& relative) {
        return std::find(steps.begin(), steps.end(), source(relative)) - steps.begin();
    };
    // The order in which a folder is listed is not fixed, so the test accepts either. If img comes
    // before css, then img/icons must also come before css/fonts.
    EXPECT_EQ(position("img/icons/small.gif") < position("css/fonts/face.ttf"),
              position("img/logo.gif") < position("css/book.css"));

    EXPECT_EQ(bookContents(output("book.ebk")), folderContents(source()));
}

TEST_F(PipelineTest, FilesOfTwoSubFoldersKeepTheirFoldersTogether) {
    for (const char* file :
         {"a/1.htm", "a/2.htm", "a/3.htm", "b/1.htm", "b/2.htm", "a/x/deep.htm"}) {
        work.write(std::string("src/") + file, file);
    }
    ASSERT_EQ(compile(baseProject()), 0);
    std::vector<std::string> folders;
    for (const std::string& path : steppedPaths()) {
        const std::string folder = fs::path(path).parent_path().string();
        // Runs of the same folder collapse into one entry: a, a, a, b, b, a/x gives three. Had the
        // files of a and b been mixed, a folder would appear again and the count would rise.
        if (folders.empty() || folders.back() != folder) folders.push_back(folder);
    }
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders.back(), source("a/x"));
}

TEST_F(PipelineTest, EmptyOrMissingSourceFolderProducesNoBookAndKeepsTheEarlierOne) {
    // The empty folder has to come first, because the second round removes it.
    for (const bool folderExists : {true, false}) {
        SCOPED_TRACE(folderExists ? "empty folder" : "missing folder");
        ui.clear();
        sink.reset();
        if (!folderExists) fs::remove(source());
        work.write("out/book.ebk", "an earlier book");

        // Having nothing to compile is not a failure: the result is 0 and the user gets only a
        // notice.
        EXPECT_EQ(compile(baseProject()), 0);
        ASSERT_EQ(ui.calls().size(), 1u);
        const platform::RecordedUiCall& message = ui.calls()[0];
        EXPECT_EQ(message.text, "No file need to be compiled.");
        EXPECT_EQ(message.caption, "Information");
        EXPECT_EQ(message.icon, platform::MessageIcon::Information);
        EXPECT_EQ(message.owner, parentWindow);
        EXPECT_TRUE(sink.events.empty());
        EXPECT_EQ(folderContents(output()),
                  (std::map<std::string, std::string>{{"\\book.ebk", "an earlier book"}}));
    }
}

TEST_F(PipelineTest, CancelFromInsideStepAddsTheCurrentFileThenStops) {
    for (int i = 0; i < 5; ++i) work.write("src/page" + std::to_string(i) + ".htm", "page");
    work.write("out/book.ebk", "an earlier book");
    // Works on the engine object directly, because the callback needs it to cancel and the same
    // object has to compile a second time.
    EngineRef core;
    core->SetParentWindow(parentWindow);
    ASSERT_EQ(core->LoadProject(saveProject(baseProject()).c_str()), 0);
    sink.onStep = [&](int step) {
        if (step == 2) core->Cancel();
    };

    EXPECT_EQ(core->Compile(&sink), -1);
    EXPECT_EQ(sink.events.size(), 3u);  // the range and two steps
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Compiling is canceled by user."});
    EXPECT_EQ(ui.calls()[0].caption, "Error");
    EXPECT_EQ(folderContents(output()),
              (std::map<std::string, std::string>{{"\\book.ebk", "an earlier book"}}));

    // The next Compile starts with a cleared cancel flag.
    sink.reset();
    // Without this the second run would be cancelled too, since reset starts the step count over
    // and step 2 would come again.
    sink.onStep = nullptr;
    EXPECT_EQ(core->Compile(&sink), 0);
    // The range and all five steps.
    EXPECT_EQ(sink.events.size(), 6u);
}

// The folder is listed once: the steps are the files counted for the range,
// whatever appears while the book is made.
TEST_F(PipelineTest, StepsAreTheFilesCountedForTheRange) {
    for (int i = 0; i < 5; ++i) work.write("src/page" + std::to_string(i) + ".htm", "page");
    work.write("src/sub/early.htm", "early");
    // The sub-folder's files come after the top folder's.
    sink.onStep = [&](int step) {
        // Written while the first top-level file is being handled, before the walk gets to the
        // files of sub. A walk that listed folders as it went would pick it up.
        if (step == 1) work.write("src/sub/late.htm", "late");
    };
    ASSERT_EQ(compile(baseProject()), 0);
    EXPECT_EQ(sink.events.front(), "range 6");
    // The range and six steps, for the five pages and early.htm.
    EXPECT_EQ(sink.events.size(), 7u);
    EXPECT_EQ(bookContents(output("book.ebk")).count("\\sub\\late.htm"), 0u);
}

TEST_F(PipelineTest, FilesThatCannotBeReadAreLeftOutAndNamedAtTheEnd) {
    work.write("src/a.htm", "a");
    work.write("src/b.htm", "b");
    work.write("src/c.htm", "c");
    // A pipe without a writer would block a reader for ever.
    ASSERT_EQ(mkfifo(source("pipe").c_str(), 0644), 0);
    // The file vanishes between its Step and its reading, as a locked file
    // would refuse to open.
    std::string vanished;
    sink.onStep = [&](int step) {
        // The sink records a path before it calls onStep, so the last stepped path is the file
        // about to be read. It is kept for the check of the message.
        if (step == 2) fs::remove(vanished = steppedPaths().back());
    };
    ASSERT_EQ(compile(baseProject()), 0);
    // The range and three steps: the pipe is not counted and is never stepped, while the vanished
    // file was.
    EXPECT_EQ(sink.events.size(), 4u);
    const auto book = bookContents(output("book.ebk"));
    EXPECT_EQ(book.size(), 2u);
    // The source folder listing skips the pipe and no longer has the vanished file, so both maps
    // hold the same two files.
    EXPECT_EQ(book, folderContents(source()));
    ASSERT_EQ(ui.calls().size(), 1u);
    EXPECT_EQ(ui.calls()[0].caption, "Warning");
    const std::string& text = ui.calls()[0].text;
    EXPECT_TRUE(text.starts_with("These files were left out of the eBook:\n")) << text;
    // The leading newline and the reason in brackets tie the path to a line of its own.
    EXPECT_NE(text.find("\n" + source("pipe") + " (not a regular file)"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\n" + vanished + " (cannot be read)"), std::string::npos) << text;
}

// Each of these would leave a file out of a book reported as complete.
TEST_F(PipelineTest, FilesABookCannotHoldFailTheCompileNamingThem) {
    std::string deepFolder = "src";
    // Starts at 0 and includes the limit, so the path goes one folder deeper below src than a book
    // allows.
    for (int level = 0; level <= package::kZpkMaxNesting; ++level) deepFolder += "/d";
    const struct {
        const char* label;
        std::vector<std::string> files;
        std::string message;
    } cases[] = {
        {"case twins", {"src/sub/Page.htm", "src/sub/page.HTM"}, "differ only in letter case"},
        {"control byte", {"src/bad\x01name.htm"}, "has a name that cannot be stored"},
        {"backslash", {"src/back\\slash.htm"}, "has a name that cannot be stored"},
        {"too deep", {deepFolder + "/deep.htm"}, "lies below more than 256 folders"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ui.clear();
        sink.reset();
        // Clears out the offending files of the previous case. The plain index page is then
        // written again, so the source is never empty.
        fs::remove_all(source());
        work.write("src/index.htm", "<html></html>");
        for (const std::string& file : c.files) work.write(file, "content");
        work.write("out/book.ebk", "an earlier book");

        EXPECT_EQ(compile(baseProject()), -1);
        ASSERT_EQ(ui.messages().size(), 1u);
        const std::string message = ui.messages()[0];
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        for (const std::string& file : c.files) {
            // The message has to name every file involved, so both of the case twins.
            EXPECT_NE(message.find(work / file), std::string::npos) << message;
        }
        EXPECT_TRUE(sink.events.empty());  // found while counting
        EXPECT_EQ(readWholeFile(output("book.ebk")), "an earlier book");
    }
}

TEST_F(PipelineTest, OutputFolderInsideSourceNeverPacksTheBookItself) {
    work.write("src/index.htm", "<html></html>");
    work.write("src/books/old.txt", "kept");
    ProjectBuilder project = baseProject();
    project.set("target_directory", source("books"));
    // Compiled twice: the second time the first book lies where the output goes.
    ASSERT_EQ(compile(project), 0);
    // Both runs must succeed; only the second one has a finished book inside its own source
    // folder.
    ASSERT_EQ(compile(project), 0);
    const auto book = bookContents(source("books/book.ebk"));
    // Just the index page and old.txt. A book that packed itself or its unfinished copy would hold
    // a third file.
    EXPECT_EQ(book.size(), 2u);
    EXPECT_EQ(book.count("\\books\\old.txt"), 1u);
    EXPECT_EQ(book.count("\\books\\book.ebk"), 0u);
}

TEST_F(PipelineTest, LinkedFoldersAreFollowedAndLoopsDoNotTrapTheWalk) {
    work.write("src/index.htm", "<html></html>");
    work.write("src/sub/page.htm", "page");
    work.write("outside.txt", "linked file");
    work.write("shared/common.css", "p{}");
    // This link leads back to the source folder, so following it blindly would give
    // sub/loop/sub/loop and so on without end.
    fs::create_directory_symlink(source(), source("sub/loop"));
    fs::create_directory_symlink(work / "shared", source("sub/shared"));
    fs::create_symlink(work / "outside.txt", source("linked.txt"));

    ASSERT_EQ(compile(baseProject()), 0);
    const auto book = bookContents(output("book.ebk"));
    // Written out by hand because folderContents does not enter linked folders. Files behind a
    // link are stored under the link's path, and the loop adds nothing.
    EXPECT_EQ(book, (std::map<std::string, std::string>{{"\\index.htm", "<html></html>"},
                                                        {"\\linked.txt", "linked file"},
                                                        {"\\sub\\page.htm", "page"},
                                                        {"\\sub\\shared\\common.css", "p{}"}}));
}

TEST_F(PipelineTest, SelfExecutingBookIsTheStubFollowedByThePackageAndExecutable) {
    const std::string stub = stubWithIcon(iconImage(744, 'a'));
    work.write("host/LecTorin.EXE", stub);  // the name is matched ignoring case
    work.write("src/index.htm", "<html></html>");
    ProjectBuilder project = baseProject();
    project.set("self_executable", "yes");

    ASSERT_EQ(compile(project), 0);
    const std::string book = readWholeFile(output("book.exe"));
    // The stub is copied unchanged to the front, and the reader still finds the package behind it.
    EXPECT_EQ(book.substr(0, stub.size()), stub);
    EXPECT_EQ(bookContents(output("book.exe")), folderContents(source()));
    EXPECT_NE(fs::status(output("book.exe")).permissions() & fs::perms::owner_exec,
              fs::perms::none);
}

TEST_F(PipelineTest, MissingStubLeavesAnEarlierBookUntouched) {
    work.write("src/index.htm", "<html></html>");
    work.write("out/book.exe", "an earlier book");
    ProjectBuilder project = baseProject();
    project.set("self_executable", "yes");

    // The fixture leaves the host folder empty, so there is no stub to find.
    EXPECT_EQ(compile(project), -1);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Cannot open Lectorin.exe!"});
    EXPECT_EQ(readWholeFile(output("book.exe")), "an earlier book");
    // The missing stub is noticed before a range is reported.
    EXPECT_TRUE(sink.events.empty());
}

TEST_F(PipelineTest, OutputThatCannotBeCreatedIsReported) {
    work.write("src/index.htm", "<html></html>");
    fs::create_directories(output("book.ebk"));  // a folder where the book should go
    EXPECT_EQ(compile(baseProject()), -1);
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"Cannot open file " + output("book.ebk") + " for writing!"});
    // The folder in the way is left standing, not removed to make room.
    EXPECT_TRUE(fs::is_directory(output("book.ebk")));
}

TEST_F(PipelineTest, PlacementFailureKeepsTheEarlierBookByteForByte) {
    work.write("src/index.htm", "<html></html>");
    const std::string earlier = "an earlier book\r\n\0with every byte";
    work.write("out/book.ebk", earlier);
    // The start page exists but lies outside src, so its place is the only thing wrong with it.
    const std::string outside = work.write("elsewhere/start.htm", "<html></html>");
    ProjectBuilder project = baseProject();
    project.set("start_page", outside);

    EXPECT_EQ(compile(project), -1);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Start Page file " + outside +
                                                      " should be placed in eBook Source Folder."});
    EXPECT_EQ(folderContents(output()),
              (std::map<std::string, std::string>{{"\\book.ebk", earlier}}));
}

// A full disk, made by a file size limit on this process: the writer's
// failure must fail the compilation and leave no damaged book.
TEST_F(PipelineTest, WriteFailureFailsTheCompileAndLeavesNothingBehind) {
    std::string noise(1 << 20, '\0');
    // A fixed seed gives the same noise on every run. Noise hardly compresses, so the book is sure
    // to pass the 64 KiB limit set below.
    std::uint32_t state = 12345;
    for (char& c : noise) {
        state = state * 1103515245u + 12345u;
        // Takes the top byte, as the low bits of such a generator repeat after short periods.
        c = static_cast<char>(state >> 24);
    }
    work.write("src/noise.bin", noise);
    work.write("src/index.htm", "<html></html>");

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Exceeding the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error that the engine can report.
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    // Only the soft limit is lowered, so the process may raise it again afterwards.
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const platform::HRESULT result = compile(baseProject());
    // Restored before the checks, so that the limit cannot affect other files the test process
    // writes.
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(result, -1);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Cannot write file " + output("book.ebk") +
                                                      "! The disk may be full."});
    // Neither a book nor its unfinished copy is left in the output folder.
    EXPECT_TRUE(fs::is_empty(output()));
}

TEST_F(PipelineTest, CompressionOptionChoosesTheMode) {
    std::string text;
    for (int i = 0; i < 4000; ++i)
        text += "line " + std::to_string(i * 37 % 1000) + " of the book\n";
    work.write("src/text.htm", text);
    // A null option leaves the element out of the project. Every call overwrites the same book, so
    // its size is taken at once.
    const auto bookSize = [&](const char* option) {
        ProjectBuilder project = baseProject();
        if (option) project.set("compress_option", option);
        EXPECT_EQ(compile(project), 0);
        return fs::file_size(output("book.ebk"));
    };
    const auto better = bookSize("better ratio");
    EXPECT_EQ(bookSize(nullptr), better);  // better ratio is the default
    EXPECT_GT(bookSize("fast speed"), better);
    // The option is compared with its exact letter case.
    EXPECT_GT(bookSize("Better Ratio"), better);  // any other text means fast
}

TEST_F(PipelineTest, TableOfContentsTravelsWithoutTheSettings) {
    work.write("src/index.htm", "<html></html>");
    ProjectBuilder project = baseProject();
    project.toc("<page text=\"Start\" url=\"/index.htm\"/>");
    ASSERT_EQ(compile(project), 0);

    ZpkReader reader;
    ASSERT_TRUE(reader.open(output("book.ebk")));
    EXPECT_NE(reader.documentXml().find("<page text=\"Start\" url=\"/index.htm\"/>"),
              std::string::npos);
    // Searched without the closing bracket, so an element with attributes would be found as well.
    EXPECT_EQ(reader.documentXml().find("<config"), std::string::npos);
}

// The book is made beside the output path and renamed over it when complete:
// whatever happens to the process, the output path holds a whole book.
TEST_F(PipelineTest, KilledCompileLeavesTheEarlierBook) {
    for (int i = 0; i < 5; ++i) work.write("src/page" + std::to_string(i) + ".htm", "page");
    work.write("out/book.ebk", "an earlier book");
    // Saved before the fork, so the child only has to load it.
    const std::string project = saveProject(baseProject());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        EngineRef core;
        sink.onStep = [](int step) {
            // SIGKILL leaves no chance to clean up. An unfinished copy may therefore stay in the
            // folder, and only the book itself is checked below.
            if (step == 3) raise(SIGKILL);
        };
        core->LoadProject(project.c_str());
        core->Compile(&sink);
        // Leaves without running the destructors of the fixture, whose folder the parent still
        // uses. Reaching this line would fail the WIFSIGNALED check.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(readWholeFile(output("book.ebk")), "an earlier book");
}

TEST_F(PipelineTest, TwoCompilesAtOnceLeaveOneCompleteBook) {
    for (int i = 0; i < 300; ++i) {
        work.write("src/page" + std::to_string(i) + ".htm", std::string(3000, 'a' + i % 26));
    }
    const std::string project = saveProject(baseProject());
    std::vector<pid_t> children;
    // Both children are started before either is waited for, so their compilations can overlap on
    // one output path.
    for (int i = 0; i < 2; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            EngineRef core;
            core->LoadProject(project.c_str());
            // The exit status carries the result, because the parent cannot see what a child
            // records in its own memory.
            _exit(core->Compile(&sink) == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(bookContents(output("book.ebk")), folderContents(source()));
    // One entry means that neither process left an unfinished copy behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(output()), fs::directory_iterator()), 1);
}

TEST_F(PipelineTest, LinkAtTheOutputPathIsReplacedAndItsTargetKept) {
    work.write("src/index.htm", "<html></html>");
    const std::string target = work.write("precious.txt", "not a book");
    // A link cannot be created in a folder that does not exist yet.
    fs::create_directories(output());
    fs::create_symlink(target, output("book.ebk"));

    ASSERT_EQ(compile(baseProject()), 0);
    // Opening the output path for writing would follow the link and overwrite precious.txt;
    // renaming over it replaces the link itself.
    EXPECT_FALSE(fs::is_symlink(output("book.ebk")));
    EXPECT_EQ(bookContents(output("book.ebk")), folderContents(source()));
    EXPECT_EQ(readWholeFile(target), "not a book");
}

}  // namespace
}  // namespace enginetest
