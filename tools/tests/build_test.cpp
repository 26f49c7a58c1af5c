// qbc build end to end: the sample project becomes a book that verifies, and
// failures, usage errors and Ctrl-C end as they should.

#include "qbc_run.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using QbcBuildTest = QbcTest;

// The build and the check run as two separate qbc processes, so the verify step sees only what the
// build left on disk.
TEST_F(QbcBuildTest, SampleBecomesABookThatVerifies) {
    const std::string project = sampleProject();
    const QbcResult result = qbc({"build", project});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string book = path("sample/out/bookmaking.ebk");
    ASSERT_TRUE(std::filesystem::exists(book));
    // Standard output is compared whole. The size comes from the finished file, so the number qbc
    // prints must be the file's real length, and no progress line may stray into this stream.
    EXPECT_EQ(result.out, book + ": " + std::to_string(std::filesystem::file_size(book)) +
                              " bytes\nno broken links\n");
    // Not a terminal: one line per file.
    EXPECT_NE(result.err.find("[1/"), std::string::npos) << result.err;
    // The match starts at /sample because the folder before it differs from run to run. The line
    // end is part of the match, so the path must close its line.
    EXPECT_NE(result.err.find("/sample/book/index.htm\n"), std::string::npos) << result.err;

    const QbcResult verified = qbc({"verify", book, path("sample/book")});
    EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
}

// With both streams silent, the exit status and the file on disk are the only signs of success.
TEST_F(QbcBuildTest, QuietShowsNothingButTheBookIsThere) {
    const QbcResult result = qbc({"build", sampleProject(), "--quiet"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(std::filesystem::exists(path("sample/out/bookmaking.ebk")));
}

// A file that is no project and a file that does not exist give the same message and status 1, not
// the usage status 2. The message repeats the name as typed, not as a full path.
TEST_F(QbcBuildTest, ProjectThatCannotBeLoadedIsNamed) {
    write("garbage.qbj", "not a project at all");
    for (const std::string name : {"garbage.qbj", "missing.qbj"}) {
        const QbcResult result = qbc({"build", name});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "qbc build: cannot load project " + name + "\n");
    }
}

TEST_F(QbcBuildTest, UsageErrors) {
    // No project, two projects, and an option build does not know. The sentence before the usage
    // text differs between them, so only the usage line they share is looked for.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"build"},
                                                 {"build", "a.qbj", "b.qbj"},
                                                 {"build", "--fast", "a.qbj"}}) {
        const QbcResult result = qbc(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("usage: qbc build PROJECT.qbj [--epub [--book]] [--quiet]"),
                  std::string::npos);
    }
    const QbcResult help = qbc({"build", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: qbc build"), std::string::npos);
}

TEST_F(QbcBuildTest, EngineMessagesGoToStandardErrorAndFailTheCommand) {
    std::string project = read(sampleProject());
    const std::string splash = "/sample/book/images/splash.gif";
    // Only the tail of the path is replaced, so the test folder in front of it stays and the
    // result equals path("elsewhere/splash.gif"). If the sample no longer held this path, find
    // would give npos and replace would throw, so the test cannot go on with an unchanged project.
    project.replace(project.find(splash), splash.size(), "/elsewhere/splash.gif");
    write("sample/sample.qbj", project);

    // With --quiet there are no progress lines, so standard error can be compared whole; the
    // engine's error must still get through.
    const QbcResult result = qbc({"build", path("sample/sample.qbj"), "--quiet"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Error: Splash Image file " + path("elsewhere/splash.gif") +
                              " should be placed in eBook Source Folder.\n"
                              "qbc build: no book was made\n");
    EXPECT_FALSE(std::filesystem::exists(path("sample/out/bookmaking.ebk")));
}

// A mistyped or empty source folder must not pass for a build.
TEST_F(QbcBuildTest, NoBookIsAFailureAndKeepsTheEarlierBook) {
    std::filesystem::create_directories(path("empty"));
    write("out/empty.ebk", "an earlier book");
    // Target folder and file name together give out/empty.ebk, the very file written above, so a
    // build that touched its output before it had anything to write would be caught.
    write("empty.qbj", "<project><config><ebook_directory>" + path("empty") +
                           "</ebook_directory><target_directory>" + path("out") +
                           "</target_directory><ebk_filename>empty</ebk_filename>"
                           "<self_executable>no</self_executable></config></project>");
    const QbcResult result = qbc({"build", "empty.qbj"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "Information: No file need to be compiled.\nqbc build: no book was made\n");
    EXPECT_EQ(read(path("out/empty.ebk")), "an earlier book");
}

TEST_F(QbcBuildTest, WarnsWhenTheStartPageIsNotInTheBook) {
    std::string project = read(sampleProject());
    const std::string startPage = "<start_page>";
    const std::size_t at = project.find(startPage);
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = project.find("</start_page>", at);
    // Replaces just the text between the tags. With the opening tag at 100 and the closing one at
    // 150, the 12 characters of the opening tag are skipped and 38 are replaced from 112 on.
    project.replace(at + startPage.size(), end - at - startPage.size(),
                    path("sample/book/missing.htm"));
    write("sample/sample.qbj", project);

    const QbcResult result = qbc({"build", path("sample/sample.qbj"), "--quiet"});
    EXPECT_EQ(result.status, 0) << result.err;
    // The page is named by its path inside the book: the source folder is cut off and the
    // separator is a backslash. The warning appears despite --quiet and leaves the status at 0.
    EXPECT_EQ(result.err, "qbc build: warning: the start page \\missing.htm is not in the book\n");
    EXPECT_TRUE(std::filesystem::exists(path("sample/out/bookmaking.ebk")));
}

TEST_F(QbcBuildTest, PipeGivenAsTheProjectIsRefusedAtOnce) {
    // A plain open of a pipe for reading waits until some process opens it for writing. None does
    // here, so a qbc that just opened its argument would hang instead of failing.
    ASSERT_EQ(mkfifo(path("pipe.qbj").c_str(), 0644), 0);
    const QbcResult result = qbc({"build", "pipe.qbj"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "qbc build: cannot load project pipe.qbj\n");
}

// A build too large to end in the moment a signal takes: files of random
// bytes, which compress slowly and not at all. Few enough that the workers
// take them all before the first is made, so the last progress line comes
// long before the end; the book made earlier must survive. The last file, in
// a sub-folder the walk comes to after them, is too large for a book: a
// build that does not stop at the next file fails on it instead.
class QbcLargeBuildTest : public QbcBuildTest {
protected:
    static constexpr int kFiles = 16;
    // 8 MiB a file, 128 MiB in all. The size must stay a multiple of 8, because SetUp fills the
    // buffer in steps of 8 bytes without checking the end.
    static constexpr std::size_t kFileBytes = 8 << 20;

    void SetUp() override {
        std::string bytes(kFileBytes, '\0');
        // The state must not start at zero, since shifts and xors would then give only zeros. It
        // runs on from one file to the next, so their contents differ, and the fixed start makes
        // each run use the same bytes.
        std::uint64_t state = 0x9E3779B97F4A7C15u;
        for (int file = 0; file < kFiles; ++file) {
            for (std::size_t i = 0; i < bytes.size(); i += 8) {
                state ^= state << 13;
                state ^= state >> 7;
                state ^= state << 17;
                std::memcpy(bytes.data() + i, &state, 8);
            }
            write("large/part" + std::to_string(file) + ".bin", bytes);
        }
        // One byte more than 1 GiB. The file is lengthened, not written, so a file system with
        // sparse files stores next to nothing for it.
        std::filesystem::resize_file(write("large/last/too-large.bin", ""), (1u << 30) + 1);
        write("large.qbj", "<project><config><ebook_directory>" + path("large") +
                               "</ebook_directory><target_directory>" + path("out") +
                               "</target_directory><ebk_filename>large</ebk_filename>"
                               "<self_executable>no</self_executable></config></project>");
        write("out/large.ebk", "an earlier book");
    }

    // Starts `qbc build large.qbj`, waits for its first progress line, sends
    // `signal`, and returns how it ended and its standard error.
    std::pair<int, std::string> buildSignalled(int signal) const {
        // The first value returned is the raw status from waitpid, to be read with WIFEXITED and
        // its relatives, or -1 when the build could not be started.
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return {-1, "no pipe"};
        const pid_t child = fork();
        if (child < 0) return {-1, "no fork"};
        if (child == 0) {
            dup2(pipeEnds[1], STDERR_FILENO);
            close(pipeEnds[0]);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            execl(QBC_PROGRAM, QBC_PROGRAM, "build", path("large.qbj").c_str(), nullptr);
            // Reached only when execl fails. _exit skips the exit handlers and output buffers
            // copied from the test process, which must not run or be flushed twice.
            _exit(127);
        }
        // The read below reports the end only once every write end is closed; with this one open
        // the loop would never finish.
        close(pipeEnds[1]);
        std::string output;
        char buffer[4096];
        ssize_t got = 0;
        bool signalled = false;
        while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
            output.append(buffer, static_cast<std::size_t>(got));
            // The whole output so far is searched, as the marker may be split between two reads.
            // After the signal the loop keeps reading, so that the child cannot block on a full
            // pipe while it cleans up.
            if (!signalled && output.find("[1/") != std::string::npos) {
                kill(child, signal);
                signalled = true;
            }
        }
        close(pipeEnds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        return {status, output};
    }

    std::vector<std::string> outputFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path("out")))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no particular order; the callers compare by position.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(QbcLargeBuildTest, StopSignalsCancelAtTheNextFileAndKeepTheEarlierBook) {
    const struct {
        int signal;
        int exitStatus;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        const auto [status, output] = buildSignalled(c.signal);
        // qbc must handle the signal and exit by itself, with 128 plus the signal's number: SIGINT
        // is 2, giving 130.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), c.exitStatus);
        EXPECT_TRUE(output.ends_with(
            "Error: Compiling is canceled by user.\nqbc build: no book was made\n"))
            << output.substr(output.size() > 200 ? output.size() - 200 : 0);
        EXPECT_EQ(read(path("out/large.ebk")), "an earlier book");
        // No temporary file may remain. This also gives the next signal in the table the same
        // starting state.
        EXPECT_EQ(outputFolder(), std::vector<std::string>{"large.ebk"});
    }
}

// kill -9 leaves the unfinished book under its hidden temporary name; the
// next build of that book removes it, and only it.
TEST_F(QbcLargeBuildTest, ANextBuildRemovesWhatAKilledBuildLeft) {
    const auto [status, output] = buildSignalled(SIGKILL);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::vector<std::string> left = outputFolder();
    ASSERT_EQ(left.size(), 2u);
    // A dot sorts before a letter, so the temporary file comes first and large.ebk second.
    EXPECT_TRUE(left[0].starts_with(".large.ebk.") && left[0].ends_with(".tmp")) << left[0];

    // Names that only resemble a temporary file of this book, another book's
    // and a link stay.
    const std::vector<std::string> others = {
        ".large.ebk.ABCDEFGH.tmp", ".large.ebk.abcdefg.tmp",  ".large.ebk.abcdefgh.tmp.keep",
        ".large.exe.abcdefgh.tmp", ".other.ebk.abcdefgh.tmp", "large.ebk.abcdefgh.tmp"};
    // Each name is off in one respect: capitals, seven characters instead of eight, text after
    // .tmp, another extension, another book, no leading dot.
    for (const std::string& name : others) write("out/" + name, "not ours");
    // This name fits the pattern in full, so only its being a link can save it.
    std::filesystem::create_symlink(path("keep.txt"), path("out/.large.ebk.l1nk0000.tmp"));
    write("keep.txt", "a link's target");

    // Without the large files the rebuild is short and can succeed.
    std::filesystem::remove_all(path("large"));
    write("large/index.htm", "<p>small</p>");
    const QbcResult rebuilt = qbc({"build", "large.qbj", "--quiet"});
    ASSERT_EQ(rebuilt.status, 0) << rebuilt.err;
    // The killed build's file is left out of the list, so the comparison fails if it is still
    // there.
    std::vector<std::string> expected = others;
    expected.push_back(".large.ebk.l1nk0000.tmp");
    expected.push_back("large.ebk");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(outputFolder(), expected);
    EXPECT_EQ(read(path("keep.txt")), "a link's target");
}

}  // namespace
