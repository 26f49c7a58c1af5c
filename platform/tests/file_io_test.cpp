/*
 * Exercises reading, replacing, listing and classifying files on the real file system, with a
 * fresh TempFolder in each test. Replacements are judged by the content that arrives, the content
 * that survives a failure, and the number of entries in the folder, which gives away a leftover
 * temporary file. The later tests work through a folder held open or a pending file, where the
 * order of steps matters: open before rename, close the stream before commit. Pipes are created
 * without a writer, so code that waited on one would hang the test.
 */
#include "platform/file_io.h"
#include "platform/file_exists.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Counts direct entries without descending into subfolders. Names starting with a dot are counted
// too, so a hidden temporary file shows up; "." and ".." are not.
std::size_t entriesIn(const std::string& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(ReadFileBytesTest, ReadsEveryByte) {
    TempFolder folder;
    // The explicit length keeps what follows the embedded zero: a, NUL, b, CR, LF and 0xFF make 6
    // bytes. Built from the literal alone, the string would end after "a".
    const std::string content("a\0b\r\n\xff", 6);
    EXPECT_EQ(platform::readFileBytes(folder.write("f.bin", content)), content);
    // An empty file is a success with an empty value; a failure would not compare equal to "".
    EXPECT_EQ(platform::readFileBytes(folder.write("empty", "")), "");
}

TEST(ReadFileBytesTest, ReportsWhyAFileCannotBeRead) {
    TempFolder folder;
    const auto bytes = platform::readFileBytes(folder / "missing");
    EXPECT_FALSE(bytes);
    EXPECT_NE(bytes.reason().find(folder / "missing"), std::string::npos) << bytes.reason();
}

TEST(ReplaceFileSafelyTest, CreatesANewFile) {
    TempFolder folder;
    const auto replaced = platform::replaceFileSafely(folder / "new.qbj", "<project/>");
    ASSERT_TRUE(replaced) << replaced.reason();
    EXPECT_EQ(platform::readFileBytes(folder / "new.qbj"), "<project/>");
    EXPECT_EQ(entriesIn(folder.path()), 1u) << "no temporary file stays behind";
}

TEST(ReplaceFileSafelyTest, ReplacesTheContentAndKeepsThePermissions) {
    TempFolder folder;
    // The old content is longer than the new, so a file overwritten in place without being cut
    // would still show the old tail.
    const std::string file = folder.write("book.qbj", "old content that is longer");
    // Mode 0640 is set explicitly because new files commonly get another mode; a replacement that
    // did not copy the old permissions would then be noticed.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(platform::replaceFileSafely(file, "new"));
    EXPECT_EQ(platform::readFileBytes(file), "new");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(ReplaceFileSafelyTest, ALinkStaysALink) {
    TempFolder folder;
    const std::string real = folder.write("real.qbj", "old");
    fs::create_symlink(real, folder / "link.qbj");
    // The new content has to land in the file the link leads to. Renaming a temporary file onto
    // the link's own name would turn the link into a regular file and leave real.qbj with "old".
    ASSERT_TRUE(platform::replaceFileSafely(folder / "link.qbj", "new"));
    EXPECT_TRUE(fs::is_symlink(folder / "link.qbj"));
    EXPECT_EQ(platform::readFileBytes(real), "new");
}

TEST(ReplaceFileSafelyTest, FailsWhenTheFolderDoesNotExist) {
    TempFolder folder;
    const auto replaced = platform::replaceFileSafely(folder / "no/such/file", "x");
    EXPECT_FALSE(replaced);
    EXPECT_FALSE(replaced.reason().empty());
    // Missing parent folders are not created on the way to the failure, so the folder stays empty.
    EXPECT_EQ(entriesIn(folder.path()), 0u);
}

TEST(ReplaceFileSafelyTest, RefusesToReplaceAFolder) {
    TempFolder folder;
    fs::create_directory(folder / "dir");
    const auto replaced = platform::replaceFileSafely(folder / "dir", "x");
    EXPECT_FALSE(replaced);
    EXPECT_TRUE(fs::is_directory(folder / "dir")) << replaced.reason();
    // The one entry is the folder "dir" itself; a temporary file left by the refused replacement
    // would make it two.
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

// Lowers the file size limit so that writes fail half way, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Exceeding the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write returns an error instead, and that is the path under test.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        // Lowers the soft limit and leaves the hard one alone, because an unprivileged process may
        // raise its soft limit again only up to the hard limit.
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Lifts the limit before giving the signal its old handler back, so the default action is not
    // in force while the low limit still applies.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    // The soft and hard limits found at construction, which the destructor puts back.
    rlimit saved_{};
    void (*previousHandler_)(int);
};

TEST(ReplaceFileSafelyTest, AFailedWriteLeavesTheOldFileUntouched) {
    TempFolder folder;
    const std::string file = folder.write("book.qbj", "old");
    std::string reason;
    {
        // The limit is 1024 bytes and the content 65536, so the write cannot complete. The limit
        // holds for the whole process, so the block ends it before the results are checked and the
        // file is read back.
        FileSizeLimit limit(1024);
        const auto replaced = platform::replaceFileSafely(file, std::string(64 * 1024, 'n'));
        EXPECT_FALSE(replaced);
        // Copied out because the result ends with the block, while the check on the reason runs
        // after the limit is lifted.
        reason = replaced.reason();
    }
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(platform::readFileBytes(file), "old");
    EXPECT_EQ(entriesIn(folder.path()), 1u) << "the temporary file is removed";
}

// A link planted below an open folder never leads out of it, and a failed or
// refused write leaves nothing behind.
TEST(OpenFolderTest, NeverFollowsALinkBelowTheFolder) {
    TempFolder folder;
    const std::string outside = folder / "outside";
    fs::create_directories(outside);
    fs::create_directories(folder / "root");
    fs::create_directory_symlink(outside, folder / "root/linked");
    const auto root = platform::OpenFolder::open(folder / "root");
    ASSERT_TRUE(root);

    // The link leads to a real folder, so this has to fail because it is a link, not because
    // nothing is there. The reason names the path as seen from the opened root.
    const auto linked = root->subfolder("linked");
    EXPECT_FALSE(linked);
    EXPECT_NE(linked.reason().find("root/linked"), std::string::npos) << linked.reason();
    // Nothing called "made" exists yet: subfolder() creates a missing folder and returns it open
    // for writing.
    const auto made = root->subfolder("made");
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->writeFile("a.txt", "new", false));
    EXPECT_EQ(readWholeFile(folder / "root/made/a.txt"), "new");

    // The link's target does not exist, so a write that followed the link would create stolen.txt
    // in the outside folder. The check that this folder is still empty covers both writes below.
    fs::create_symlink(outside + "/stolen.txt", folder / "root/b.txt");
    // The last argument decides about a name already taken: false refuses it, even when it is a
    // dangling link, and true puts a new regular file in the link's place.
    EXPECT_FALSE(root->writeFile("b.txt", "refused", false));
    EXPECT_TRUE(root->writeFile("b.txt", "replaces the link", true));
    EXPECT_FALSE(fs::is_symlink(folder / "root/b.txt"));
    EXPECT_EQ(readWholeFile(folder / "root/b.txt"), "replaces the link");
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_EQ(entriesIn(folder / "root"), 3u);  // linked, made, b.txt: no temporary left
}

TEST(PendingFileTest, TakesTheTargetsPlaceOnlyWhenCommitted) {
    TempFolder folder;
    const std::string target = folder.write("book.ebk", "earlier");
    {
        // First round: the stream is written and closed but commit() is never called. Leaving the
        // block destroys the pending file, which removes the temporary and leaves the target as it
        // was.
        auto pending = platform::PendingFile::createBeside(target);
        ASSERT_TRUE(pending);
        // The caller closes the stream it takes; both rounds do so while the PendingFile is still
        // alive.
        std::FILE* stream = pending->takeStream();
        ASSERT_NE(stream, nullptr);
        std::fputs("abandoned", stream);
        std::fclose(stream);
    }
    EXPECT_EQ(readWholeFile(target), "earlier");
    EXPECT_EQ(entriesIn(folder.path()), 1u);

    auto pending = platform::PendingFile::createBeside(target);
    ASSERT_TRUE(pending);
    std::FILE* stream = pending->takeStream();
    std::fputs("complete", stream);
    // Closing flushes the buffered text to the temporary file. It comes before commit(), so that
    // the file taking the target's place already holds all of it.
    std::fclose(stream);
    ASSERT_TRUE(pending->commit());
    EXPECT_EQ(readWholeFile(target), "complete");
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

// A pending file nobody holds is what a killed process left: it goes. One a
// living PendingFile holds stays, also once its stream has been closed, and
// so do the files of other targets and names that only look alike.
TEST(PendingFileTest, OnlyAbandonedPendingFilesOfTheTargetAreRemoved) {
    TempFolder folder;
    const std::string target = folder.write("book.ebk", "earlier");
    // The shape that gets removed: a dot, the target's file name, a dot, eight characters and
    // ".tmp".
    folder.write(".book.ebk.k1lled00.tmp", "left by a killed build");
    // Each name misses that shape in one respect: upper-case letters, seven characters instead of
    // eight, something after ".tmp", another target's name, no leading dot.
    const std::vector<std::string> kept = {".book.ebk.K1LLED00.tmp", ".book.ebk.k1lled0.tmp",
                                           ".book.ebk.k1lled00.tmp~", ".book.exe.k1lled00.tmp",
                                           "book.ebk.k1lled00.tmp"};
    for (const std::string& name : kept) folder.write(name, "not a pending file of book.ebk");
    // The name fits the shape exactly, but it belongs to a folder, and folders are left alone.
    fs::create_directories(folder / ".book.ebk.f0lder00.tmp");

    auto living = platform::PendingFile::createBeside(target);
    ASSERT_TRUE(living);
    std::FILE* stream = living->takeStream();
    std::fputs("being written", stream);
    std::fclose(stream);

    platform::removeAbandonedPendingFiles(target);
    EXPECT_FALSE(fs::exists(folder / ".book.ebk.k1lled00.tmp"));
    EXPECT_EQ(readWholeFile(living->path()), "being written");
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_TRUE(fs::is_directory(folder / ".book.ebk.f0lder00.tmp"));
    EXPECT_EQ(readWholeFile(target), "earlier");

    // The pending file must still be usable after the sweep: commit() moves the same file into
    // place.
    ASSERT_TRUE(living->commit());
    EXPECT_EQ(readWholeFile(target), "being written");
}

// Files are opened by name in the folder held open, even after the folder's
// path has gone; a link to a file is followed, a pipe refused at once.
TEST(OpenFolderTest, OpensRegularFilesByName) {
    TempFolder folder;
    fs::create_directories(folder / "pages");
    const std::string content("<p>\0</p>", 8);
    folder.write("pages/a.htm", content);
    // The link's target is relative, so it still resolves to a.htm beside it after the folder has
    // been renamed.
    fs::create_symlink("a.htm", folder / "pages/link.htm");
    // Opening a pipe for reading normally blocks until someone opens it for writing, which nobody
    // does here.
    ASSERT_EQ(mkfifo((folder / "pages/pipe").c_str(), 0644), 0);
    const auto pages = platform::OpenFolder::open(folder / "pages");
    ASSERT_TRUE(pages);
    // Renamed after opening: from here on, an attempt to reach the files through the path "pages"
    // would fail.
    fs::rename(folder / "pages", folder / "moved");

    for (const char* name : {"a.htm", "link.htm"}) {
        std::optional<platform::RegularFile> file = pages->openFile(name);
        ASSERT_TRUE(file) << name;
        ASSERT_EQ(file->size(), content.size()) << name;
        // Filled with dashes so that bytes the read did not deliver would differ from the content.
        std::string read(content.size(), '-');
        EXPECT_TRUE(file->read(read.data(), read.size())) << name;
        EXPECT_EQ(read, content) << name;
    }
    const struct {
        const char* name;
        platform::OpenFailure why;
    } refused[] = {{"missing.htm", platform::OpenFailure::cannotOpen},
                   {"pipe", platform::OpenFailure::notRegular}};
    for (const auto& [name, expected] : refused) {
        // Fresh for each name, so that the reason of the previous refusal cannot pass for this
        // one.
        platform::OpenFailure why{};
        EXPECT_FALSE(pages->openFile(name, &why)) << name;
        EXPECT_EQ(why, expected) << name;
    }
}

// Every entry but "." and "..", links followed: a link costs a query, a
// dangling one is missing; a folder that cannot be listed says so.
TEST(ListFolderTest, GivesEachEntryWithWhatItLeadsTo) {
    TempFolder folder;
    folder.write("pages/a.htm", "a");
    fs::create_directories(folder / "pages/img");
    fs::create_symlink("a.htm", folder / "pages/to-file");
    fs::create_symlink("img", folder / "pages/to-folder");
    fs::create_symlink("nowhere", folder / "pages/dangling");
    ASSERT_EQ(mkfifo((folder / "pages/pipe").c_str(), 0644), 0);

    // A map, because directory order is unspecified; sorted by name, the result can be compared as
    // a whole.
    std::map<std::string, platform::FileKind> listed;
    EXPECT_TRUE(
        platform::listFolder(folder / "pages", [&](std::string_view name, platform::FileKind kind) {
            listed.emplace(name, kind);
            return true;
        }));
    using Kind = platform::FileKind;
    const std::map<std::string, Kind> expected = {
        {"a.htm", Kind::regular},    {"img", Kind::folder},       {"to-file", Kind::regular},
        {"to-folder", Kind::folder}, {"dangling", Kind::missing}, {"pipe", Kind::other}};
    EXPECT_EQ(listed, expected);

    // Returning false from the callback stops the listing: the first call gives 1 < 2 and goes on,
    // the second 2 < 2 and ends it, with six entries in the folder. Stopping early still counts as
    // success, unlike the missing folder below.
    int calls = 0;
    EXPECT_TRUE(platform::listFolder(
        folder / "pages", [&](std::string_view, platform::FileKind) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(platform::listFolder(folder / "missing",
                                      [](std::string_view, platform::FileKind) { return true; }));
}

TEST(FileKindTest, AFileOrAFolderExistsWhereItsLinksLead) {
    TempFolder folder;
    const std::string file = folder.write("a.htm", "a");
    fs::create_symlink("a.htm", folder / "to-file");
    fs::create_symlink(folder.path(), folder / "to-folder");
    fs::create_symlink("nowhere", folder / "dangling");
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0644), 0);
    // For each path, the answers expected from isRegularFile and isFolder. Both are false for a
    // dangling link, for an empty path, and also for the pipe, which exists but is neither.
    const struct {
        std::string path;
        bool file;
        bool isFolder;
    } cases[] = {
        {file, true, false},
        {folder / "to-file", true, false},
        {folder.path(), false, true},
        {folder / "to-folder", false, true},
        {folder / "dangling", false, false},
        {folder / "pipe", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::isRegularFile(c.path), c.file) << c.path;
        EXPECT_EQ(platform::isFolder(c.path), c.isFolder) << c.path;
    }
}

TEST(ReadFileBytesTest, RefusesAPipeWithoutWaiting) {
    TempFolder folder;
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0644), 0);
    const auto bytes = platform::readFileBytes(folder / "pipe");
    EXPECT_FALSE(bytes);
    EXPECT_NE(bytes.reason().find("not a regular file"), std::string::npos) << bytes.reason();
    platform::OpenFailure why{};
    // Opening gives a null pointer and explains itself through the second argument, where
    // readFileBytes puts the explanation into its reason.
    EXPECT_EQ(platform::openRegularFile(folder / "pipe", &why), nullptr);
    EXPECT_EQ(why, platform::OpenFailure::notRegular);
}

}  // namespace
