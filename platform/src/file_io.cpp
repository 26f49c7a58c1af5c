#include "platform/file_io.h"

#include "platform/path.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool fail(std::string* error, const std::string& what, const std::string& path, int code = errno)
{
    if (error)
        *error = what + " " + path + ": " + std::strerror(code);
    return false;
}

// Closes the descriptor and removes the temporary file unless released.
class TemporaryFile {
public:
    TemporaryFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~TemporaryFile()
    {
        closeFile();
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    bool closeFile()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }
    void release() { path_.clear(); }

private:
    int fd_;
    std::string path_;
};

// Creates a new file beside `target` under a name nobody else uses. The
// permissions of a new file follow the umask, as the target's would.
std::optional<TemporaryFile> createTemporaryBeside(const std::string& target, std::string* error)
{
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kDigits - 2);
    // ".name.XXXXXXXX.tmp" in the target's folder: hidden, and on the same
    // file system so that the rename is atomic.
    const std::string name = fileNameOf(target);
    const std::string prefix = target.substr(0, target.size() - name.size()) + "." + name + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = prefix;
        for (int i = 0; i < 8; ++i)
            candidate += kDigits[pick(device)];
        candidate += ".tmp";
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return std::optional<TemporaryFile>(std::in_place, fd, std::move(candidate));
        if (errno != EEXIST) {
            fail(error, "Cannot create a temporary file for", target);
            return std::nullopt;
        }
    }
    fail(error, "Cannot create a temporary file for", target, EEXIST);
    return std::nullopt;
}

bool writeAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no
// reason to report the replacement as failed.
void syncFolderOf(const std::string& path)
{
    const std::string folder = removeFileName(path);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A link stays a link: the file it points to is the one replaced.
std::string followLinks(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error))
        return path;
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    return error ? path : target.string();
}

}  // namespace

std::optional<std::string> readFileBytes(const std::string& path, std::string* error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail(error, "Cannot open", path);
        return std::nullopt;
    }
    std::string bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            fail(error, "Cannot read", path);
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return bytes;
}

bool replaceFileSafely(const std::string& requestedPath, std::string_view content, std::string* error)
{
    const std::string path = followLinks(requestedPath);
    struct stat existing {};
    const bool targetExists = ::stat(path.c_str(), &existing) == 0;
    if (targetExists && S_ISDIR(existing.st_mode))
        return fail(error, "Cannot replace", path, EISDIR);

    std::optional<TemporaryFile> temporary = createTemporaryBeside(path, error);
    if (!temporary)
        return false;
    if (!writeAll(temporary->fd(), content))
        return fail(error, "Cannot write", temporary->path());
    if (targetExists && ::fchmod(temporary->fd(), existing.st_mode & 07777) != 0)
        return fail(error, "Cannot keep the permissions of", path);
    if (::fsync(temporary->fd()) != 0)
        return fail(error, "Cannot flush", temporary->path());
    if (!temporary->closeFile())
        return fail(error, "Cannot close", temporary->path());
    if (::rename(temporary->path().c_str(), path.c_str()) != 0)
        return fail(error, "Cannot replace", path);
    temporary->release();
    syncFolderOf(path);
    return true;
}

}  // namespace platform
