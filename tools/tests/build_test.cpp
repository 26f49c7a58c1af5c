// qbc build end to end: the sample project becomes a book that verifies, and
// failures, usage errors and Ctrl-C end as they should.

#include "qbc_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

namespace {

class QbcBuildTest : public QbcTest {
protected:
    // The sample project over a copy of the sample book; its book file goes
    // to sample/out.
    std::string sampleProject() const {
        const std::string sample = copySample();
        std::string project = read(sample + "/sample.qbj");
        const std::string placeholder = "/quillbind-sample";
        for (auto at = project.find(placeholder); at != std::string::npos;
             at = project.find(placeholder, at + sample.size())) {
            project.replace(at, placeholder.size(), sample);
        }
        return write("sample/sample.qbj", project);
    }
};

TEST_F(QbcBuildTest, SampleBecomesABookThatVerifies) {
    const std::string project = sampleProject();
    const QbcResult result = qbc({"build", project});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string book = path("sample/out/bookmaking.ebk");
    ASSERT_TRUE(std::filesystem::exists(book));
    EXPECT_EQ(result.out, book + ": " + std::to_string(std::filesystem::file_size(book)) +
                              " bytes\nno broken links\n");
    // Not a terminal: one line per file.
    EXPECT_NE(result.err.find("[1/"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("/sample/book/index.htm\n"), std::string::npos) << result.err;

    const QbcResult verified = qbc({"verify", book, path("sample/book")});
    EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
}

TEST_F(QbcBuildTest, QuietShowsNothingButTheBookIsThere) {
    const QbcResult result = qbc({"build", sampleProject(), "--quiet"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(std::filesystem::exists(path("sample/out/bookmaking.ebk")));
}

TEST_F(QbcBuildTest, ProjectThatCannotBeLoadedIsNamed) {
    write("garbage.qbj", "not a project at all");
    for (const std::string name : {"garbage.qbj", "missing.qbj"}) {
        const QbcResult result = qbc({"build", name});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "qbc build: cannot load project " + name + "\n");
    }
}

TEST_F(QbcBuildTest, UsageErrors) {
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
    project.replace(project.find(splash), splash.size(), "/elsewhere/splash.gif");
    write("sample/sample.qbj", project);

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
    project.replace(at + startPage.size(), end - at - startPage.size(),
                    path("sample/book/missing.htm"));
    write("sample/sample.qbj", project);

    const QbcResult result = qbc({"build", path("sample/sample.qbj"), "--quiet"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "qbc build: warning: the start page \\missing.htm is not in the book\n");
    EXPECT_TRUE(std::filesystem::exists(path("sample/out/bookmaking.ebk")));
}

TEST_F(QbcBuildTest, PipeGivenAsTheProjectIsRefusedAtOnce) {
    ASSERT_EQ(mkfifo(path("pipe.qbj").c_str(), 0644), 0);
    const QbcResult result = qbc({"build", "pipe.qbj"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "qbc build: cannot load project pipe.qbj\n");
}

// A stop signal while the book is being made. The progress lines go through
// a pipe the test reads slowly, so the signal surely arrives while qbc is at
// work; the book made earlier survives.
TEST_F(QbcBuildTest, StopSignalsCancelAndKeepTheEarlierBook) {
    for (int i = 0; i < 3000; ++i) write("many/page" + std::to_string(i) + ".htm", "<p>page</p>");
    write("many.qbj", "<project><config><ebook_directory>" + path("many") +
                          "</ebook_directory><target_directory>" + path("out") +
                          "</target_directory><ebk_filename>many</ebk_filename>"
                          "<self_executable>no</self_executable></config></project>");
    write("out/many.ebk", "an earlier book");
    for (const int stopSignal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(stopSignal);
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(pipeEnds[1], STDERR_FILENO);
            close(pipeEnds[0]);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            execl(QBC_PROGRAM, QBC_PROGRAM, "build", path("many.qbj").c_str(), nullptr);
            _exit(127);
        }
        close(pipeEnds[1]);
        std::string output;
        char buffer[4096];
        ssize_t got = 0;
        bool signalled = false;
        while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
            output.append(buffer, static_cast<std::size_t>(got));
            if (!signalled && output.find("[1/3000]") != std::string::npos) {
                kill(child, stopSignal);
                signalled = true;
            }
        }
        close(pipeEnds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_TRUE(output.ends_with(
            "Error: Compiling is canceled by user.\nqbc build: no book was made\n"))
            << output.substr(output.size() > 200 ? output.size() - 200 : 0);
        EXPECT_EQ(output.find("[3000/3000]"), std::string::npos);
        EXPECT_EQ(read(path("out/many.ebk")), "an earlier book");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path("out")),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

}  // namespace
