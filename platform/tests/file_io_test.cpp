#include "platform/file_io.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

std::size_t entriesIn(const std::string& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(ReadFileBytesTest, ReadsEveryByte)
{
    TempFolder folder;
    const std::string content("a\0b\r\n\xff", 6);
    EXPECT_EQ(platform::readFileBytes(folder.write("f.bin", content)), content);
    EXPECT_EQ(platform::readFileBytes(folder.write("empty", "")), "");
}

TEST(ReadFileBytesTest, ReportsWhyAFileCannotBeRead)
{
    TempFolder folder;
    std::string error;
    EXPECT_EQ(platform::readFileBytes(folder / "missing", &error), std::nullopt);
    EXPECT_NE(error.find(folder / "missing"), std::string::npos) << error;
}

TEST(ReplaceFileSafelyTest, CreatesANewFile)
{
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(platform::replaceFileSafely(folder / "new.qbj", "<project/>", &error)) << error;
    EXPECT_EQ(platform::readFileBytes(folder / "new.qbj"), "<project/>");
    EXPECT_EQ(entriesIn(folder.path()), 1u) << "no temporary file stays behind";
}

TEST(ReplaceFileSafelyTest, ReplacesTheContentAndKeepsThePermissions)
{
    TempFolder folder;
    const std::string file = folder.write("book.qbj", "old content that is longer");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(platform::replaceFileSafely(file, "new"));
    EXPECT_EQ(platform::readFileBytes(file), "new");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(ReplaceFileSafelyTest, ALinkStaysALink)
{
    TempFolder folder;
    const std::string real = folder.write("real.qbj", "old");
    fs::create_symlink(real, folder / "link.qbj");
    ASSERT_TRUE(platform::replaceFileSafely(folder / "link.qbj", "new"));
    EXPECT_TRUE(fs::is_symlink(folder / "link.qbj"));
    EXPECT_EQ(platform::readFileBytes(real), "new");
}

TEST(ReplaceFileSafelyTest, FailsWhenTheFolderDoesNotExist)
{
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(platform::replaceFileSafely(folder / "no/such/file", "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(entriesIn(folder.path()), 0u);
}

TEST(ReplaceFileSafelyTest, RefusesToReplaceAFolder)
{
    TempFolder folder;
    fs::create_directory(folder / "dir");
    std::string error;
    EXPECT_FALSE(platform::replaceFileSafely(folder / "dir", "x", &error));
    EXPECT_TRUE(fs::is_directory(folder / "dir")) << error;
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

// Lowers the file size limit so that writes fail half way, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int);
};

TEST(ReplaceFileSafelyTest, AFailedWriteLeavesTheOldFileUntouched)
{
    TempFolder folder;
    const std::string file = folder.write("book.qbj", "old");
    std::string error;
    {
        FileSizeLimit limit(1024);
        EXPECT_FALSE(platform::replaceFileSafely(file, std::string(64 * 1024, 'n'), &error));
    }
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(platform::readFileBytes(file), "old");
    EXPECT_EQ(entriesIn(folder.path()), 1u) << "the temporary file is removed";
}

}  // namespace
