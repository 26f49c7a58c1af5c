/*
 * Reads, lists and replaces files through POSIX descriptors, so that checks apply to the file
 * actually opened and not to whatever its name means later. Replacement goes through PendingFile:
 * createBeside makes a locked temporary file in the target's folder, takeStream hands over its
 * descriptor for writing, and commit renames it over the target; without a commit the destructor
 * removes it. The lock tells removeAbandonedPendingFiles which leftovers still have an owner.
 * OpenFolder does similar work relative to a folder held open, and it shares the regular-file
 * check with RegularFile and readFileBytes.
 */
#include "platform/file_io.h"

#include "platform/path.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The default argument reads errno at the point of the call, so call this before anything else
// that may change errno, or pass a saved code. With ENOENT, "Cannot open" and "a/b" give "Cannot
// open a/b: No such file or directory".
Failure fail(const std::string& what, const std::string& path, int code = errno) {
    return Failure{what + " " + path + ": " + std::strerror(code)};
}

// write may take only part of the data: if 4 of 10 bytes are taken, the next round offers the
// remaining 6. On false, errno holds the reason and part of the content may already be in the
// file. Empty content succeeds without a write.
bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no
// reason to report the replacement as failed.
void syncFolderOf(const std::string& path) {
    const std::string folder = removeFileName(path);
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A link stays a link: the file it points to is the one replaced.
std::string followLinks(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) return path;
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    return error ? path : target.string();
}

FileKind kindOf(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return FileKind::regular;
    return S_ISDIR(info.st_mode) ? FileKind::folder : FileKind::other;
}

// A descriptor for reading a regular file, or -1 with the reason. Opened
// without blocking, so that a pipe without a writer is refused at once; the
// flag changes nothing for a regular file, which is all that is kept.
// `path` is taken relative to the folder `folderFd` (AT_FDCWD: the working
// folder), so a file opened in a folder held open costs no lookup of the
// folder's path.
int openRegularDescriptorAt(int folderFd, const char* path, OpenFailure& why,
                            std::uint64_t* size = nullptr) {
    // O_NOCTTY keeps a terminal opened by mistake from becoming the controlling terminal of the
    // process.
    const int fd = ::openat(folderFd, path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Opening a socket by its path fails with ENXIO, so that code is reported as a wrong kind
        // of file and not as a failed open.
        why = errno == ENXIO ? OpenFailure::notRegular : OpenFailure::cannotOpen;
        return -1;
    }
    // The kind is asked of the descriptor and not of the path, so the answer holds for this very
    // file even if the name is given to another one meanwhile.
    struct stat info {};
    const bool statted = ::fstat(fd, &info) == 0;
    if (!statted || !S_ISREG(info.st_mode)) {
        why = statted ? OpenFailure::notRegular : OpenFailure::cannotOpen;
        ::close(fd);
        return -1;
    }
    // This is the size at opening; the file may grow or shrink afterwards.
    if (size) *size = static_cast<std::uint64_t>(info.st_size);
    return fd;
}

int openRegularDescriptor(const std::string& path, OpenFailure& why,
                          std::uint64_t* size = nullptr) {
    return openRegularDescriptorAt(AT_FDCWD, path.c_str(), why, size);
}

}  // namespace

Expected<std::string> readFileBytes(const std::string& path) {
    OpenFailure why{};
    const int fd = openRegularDescriptor(path, why);
    if (fd < 0) {
        if (why == OpenFailure::notRegular)
            return Failure{"Cannot read " + path + ": not a regular file"};
        return fail("Cannot open", path);
    }
    std::string bytes;
    struct stat info {};
    // The size only saves reallocations. The loop below reads until end of file, so a file that
    // changes length, or one that reports size 0 yet has content, is still read to its end.
    if (::fstat(fd, &info) == 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            // Built before the close, which may overwrite errno.
            const Failure failure = fail("Cannot read", path);
            ::close(fd);
            return failure;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return bytes;
}

Expected<void> replaceFileSafely(const std::string& requestedPath, std::string_view content) {
    // Resolved first, because the temporary file must lie beside the file that is really replaced:
    // a rename works only within one file system.
    const std::string path = followLinks(requestedPath);
    struct stat existing {};
    const bool targetExists = ::stat(path.c_str(), &existing) == 0;
    // The stat succeeded and left no error in errno, so the code is given explicitly.
    if (targetExists && S_ISDIR(existing.st_mode)) return fail("Cannot replace", path, EISDIR);

    // From here on, each early return lets the destructor remove the temporary file, and the
    // target keeps its old content until the commit.
    Expected<PendingFile> temporary = PendingFile::createBeside(path);
    if (!temporary) return Failure{temporary.reason()};
    std::FILE* stream = temporary->takeStream();
    if (!stream) return fail("Cannot write", temporary->path());
    // The stream only closes the descriptor; every byte goes through it.
    const int fd = ::fileno(stream);
    // The chain stops at the first failure. Permissions are set before the fsync so that it covers
    // them too, and the fsync comes before the rename so that a crash cannot leave the target's
    // name on unwritten data. The mask 07777 keeps the permission, set-ID and sticky bits and
    // drops the file type.
    const char* failed = nullptr;
    if (!writeAll(fd, content))
        failed = "Cannot write";
    else if (targetExists && ::fchmod(fd, existing.st_mode & 07777) != 0)
        failed = "Cannot keep the permissions of";
    else if (::fsync(fd) != 0)
        failed = "Cannot flush";
    // Saved because fclose may change errno; it has a meaning only when `failed` is set.
    const int code = errno;
    // An earlier failure takes precedence, being the first cause; the stream is closed in either
    // case.
    if (std::fclose(stream) != 0 && !failed) return fail("Cannot close", temporary->path());
    if (failed) return fail(failed, temporary->path(), code);
    if (Expected<void> committed = temporary->commit(); !committed) return committed;
    syncFolderOf(path);
    return {};
}

// --- PendingFile ------------------------------------------------------------

namespace {

constexpr char kPendingDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::size_t kPendingDigitCount = 8;
constexpr std::string_view kPendingSuffix = ".tmp";

// ".name." for the target's pending files: hidden, in the target's folder so
// that the rename is atomic.
std::string pendingPrefix(const std::string& target) { return "." + fileNameOf(target) + "."; }

// For target "book.txt" the prefix ".book.txt." has 10 characters, so ".book.txt.a1b2c3d4.tmp"
// matches with 10 + 8 + 4 = 22. The exact length matters: for target "book" the prefix ".book."
// also begins that name, but only 18 characters would fit, so another file's pending data is left
// alone.
bool isPendingNameOf(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + kPendingDigitCount + kPendingSuffix.size() ||
        !name.starts_with(prefix) || !name.ends_with(kPendingSuffix)) {
        return false;
    }
    const std::string_view digits = name.substr(prefix.size(), kPendingDigitCount);
    return digits.find_first_not_of(kPendingDigits) == std::string_view::npos;
}

// Inode numbers are unique only within one device, so both must agree.
bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Locks a pending file just created. A cleaner that took the lock in the
// moment between the creation and the lock may have removed the name: the
// file is then no longer the one at `path`, and false says so.
bool lockCreated(int fd, const std::string& path) {
    // These three codes mean that the file system offers no such locks; the file is then used
    // unlocked. Any other failure, such as a cleaner holding the lock, makes the caller try a new
    // name.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno != ENOLCK && errno != EOPNOTSUPP &&
        errno != ENOSYS) {
        return false;
    }
    struct stat opened {
    }, named{};
    // lstat looks at the name itself, so a link put there since does not count as the created
    // file.
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           sameFile(opened, named);
}

}  // namespace

PendingFile::PendingFile(int fd, int lockFd, std::string path, std::string target)
    : fd_(fd), lockFd_(lockFd), path_(std::move(path)), target_(std::move(target)) {}

// The descriptors of -1 and the empty path leave the moved-from object with nothing to close or
// remove.
PendingFile::PendingFile(PendingFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      lockFd_(std::exchange(other.lockFd_, -1)),
      path_(std::exchange(other.path_, {})),
      target_(std::move(other.target_)) {}

// The name is removed while the lock is still held. After a commit path_ is empty, so nothing is
// unlinked.
PendingFile::~PendingFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
    if (lockFd_ >= 0) ::close(lockFd_);
}

Expected<PendingFile> PendingFile::createBeside(const std::string& target) {
    std::random_device device;
    // sizeof counts the terminating zero: 37 - 2 = 35 is the index of the last of the 36 digits,
    // and the distribution includes both its ends.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kPendingDigits - 2);
    // The permissions of a new file follow the umask, as the target's would.
    const std::string name = fileNameOf(target);
    // For "docs/book.txt" the 8 characters of the name are cut off, which leaves "docs/" and gives
    // "docs/.book.txt.".
    const std::string prefix =
        target.substr(0, target.size() - name.size()) + pendingPrefix(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = prefix;
        for (std::size_t i = 0; i < kPendingDigitCount; ++i)
            candidate += kPendingDigits[pick(device)];
        candidate += kPendingSuffix;
        // O_EXCL fails when the name exists, even as a link, so no other file is ever opened here.
        // Only that case is worth another name; other errors would come again.
        const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno != EEXIST) return fail("Cannot create a temporary file for", target);
            continue;
        }
        // A second descriptor of the same open file keeps the lock once the
        // caller's stream has closed the first.
        const int lockFd = lockCreated(fd, candidate) ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
        if (lockFd >= 0) return PendingFile(fd, lockFd, std::move(candidate), target);
        ::close(fd);
    }
    return fail("Cannot create a temporary file for", target, EEXIST);
}

// Works by best effort and reports nothing. A pending file goes only if its lock can be taken and
// its name still leads to the file that was locked.
void removeAbandonedPendingFiles(const std::string& target) {
    const std::string folder = removeFileName(target);
    const int folderFd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return;
    const std::string prefix = pendingPrefix(target);
    // Names are collected first, so that the folder is not changed while it is being listed. They
    // are copied because the listing's views do not outlive the callback.
    std::vector<std::string> candidates;
    listFolder(folder.empty() ? "." : folder, [&](std::string_view name, FileKind) {
        if (isPendingNameOf(name, prefix)) candidates.emplace_back(name);
        return true;
    });
    for (const std::string& name : candidates) {
        // Links are not followed: only the file of that name is removed.
        const int fd =
            ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // `opened` is the file behind the descriptor and `named` the one under the name once the
        // lock is held. They differ when the name was removed and reused in between, and then the
        // newcomer must stay.
        struct stat opened {
        }, named{};
        // The lock is free only when no living process holds the file.
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            sameFile(opened, named)) {
            ::unlinkat(folderFd, name.c_str(), 0);
        }
        ::close(fd);
    }
    ::close(folderFd);
}

// On success the stream owns the descriptor and the caller must close it; a second call gives
// null. If fdopen fails, the descriptor stays here for the destructor to close.
std::FILE* PendingFile::takeStream() {
    if (fd_ < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd_, "w+b");
    if (stream) fd_ = -1;
    return stream;
}

Expected<void> PendingFile::commit() {
    // Still open only when no stream was taken.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    // An empty path means already committed or moved from. If the rename fails, path_ stays set
    // and the destructor removes the temporary file.
    if (path_.empty() || ::rename(path_.c_str(), target_.c_str()) != 0)
        return fail("Cannot replace", target_);
    // The old name is no longer ours, and the destructor must not unlink a file that may take it
    // later. The lock is released only after the rename, so a cleaner cannot remove the file
    // before it is in place.
    path_.clear();
    ::close(std::exchange(lockFd_, -1));
    return {};
}

// --- Identity and kind --------------------------------------------------------

std::optional<FileIdentity> fileIdentity(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link and its target have the same identity.
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                        static_cast<std::uint64_t>(info.st_ino)};
}

FileKind fileKind(const std::string& path) {
    struct stat info {};
    // Any failure counts as missing, including a folder on the way that may not be searched.
    return ::stat(path.c_str(), &info) == 0 ? kindOf(info) : FileKind::missing;
}

// False means only that the folder could not be opened; a listing that `entry` ends early by
// returning false still gives true. Entries come in the order of the file system, unsorted.
bool listFolder(const std::string& folder,
                const std::function<bool(std::string_view name, FileKind kind)>& entry) {
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return false;
    for (;;) {
        const dirent* item = ::readdir(listing);
        if (!item) break;
        // The view points into readdir's buffer and holds only until the next entry, so `entry`
        // must copy a name it wants to keep.
        const std::string_view name = item->d_name;
        if (name == "." || name == "..") continue;
        FileKind kind = FileKind::other;
        switch (item->d_type) {
        case DT_REG: kind = FileKind::regular; break;
        case DT_DIR: kind = FileKind::folder; break;
        case DT_LNK:
        // Some file systems do not fill in the type, so it is looked up, as for a link, whose
        // target decides. A link leading nowhere is reported as missing.
        case DT_UNKNOWN: {
            struct stat info {};
            kind = ::fstatat(::dirfd(listing), item->d_name, &info, 0) == 0 ? kindOf(info)
                                                                            : FileKind::missing;
            break;
        }
        default: break;
        }
        if (!entry(name, kind)) break;
    }
    ::closedir(listing);
    return true;
}

std::FILE* openRegularFile(const std::string& path, OpenFailure* why) {
    OpenFailure reason{};
    const int fd = openRegularDescriptor(path, reason);
    std::FILE* stream = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (fd >= 0 && !stream) {
        ::close(fd);
        reason = OpenFailure::cannotOpen;
    }
    // `why` is written only on failure.
    if (!stream && why) *why = reason;
    return stream;
}

std::optional<RegularFile> RegularFile::open(const std::string& path, OpenFailure* why) {
    OpenFailure reason{};
    std::uint64_t size = 0;
    const int fd = openRegularDescriptor(path, reason, &size);
    if (fd < 0) {
        if (why) *why = reason;
        return std::nullopt;
    }
    return RegularFile(fd, size);
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        // The file held so far is closed first, or its descriptor would leak.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
    }
    return *this;
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

// Reads on from the current position until all of `length` has come. If 10 bytes are asked for and
// 6 are left, those 6 are stored, yet the result is false, so the destination is complete only on
// true.
bool RegularFile::read(void* destination, std::uint64_t length) {
    auto* next = static_cast<char*>(destination);
    while (length > 0) {
        const ssize_t count = ::read(fd_, next, length);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        next += count;
        length -= static_cast<std::uint64_t>(count);
    }
    return true;
}

// --- OpenFolder -----------------------------------------------------------------

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// Rejects "a/b", ".." and the like, which would lead subfolder and writeFile out of the open
// folder or back to it.
bool isSingleName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

OpenFolder::OpenFolder(OpenFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

OpenFolder::~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
}

// Later work goes through the descriptor and so stays with this folder even if it is renamed;
// path_ serves here for messages and for the paths of subfolders.
Expected<OpenFolder> OpenFolder::open(const std::string& path) {
    const int fd = ::open(path.c_str(), kFolderFlags);
    if (fd < 0) return fail("Cannot open folder", path);
    return OpenFolder(fd, path);
}

std::optional<RegularFile> OpenFolder::openFile(const char* name, OpenFailure* why) const {
    OpenFailure reason{};
    std::uint64_t size = 0;
    const int fd = openRegularDescriptorAt(fd_, name, reason, &size);
    if (fd < 0) {
        if (why) *why = reason;
        return std::nullopt;
    }
    return RegularFile(fd, size);
}

Expected<OpenFolder> OpenFolder::subfolder(const std::string& name) const {
    const std::string path = path_ + "/" + name;
    if (!isSingleName(name)) return fail("Cannot open folder", path, EINVAL);
    // An existing entry is accepted for now; if it is not a folder, O_DIRECTORY makes the open
    // below fail.
    if (::mkdirat(fd_, name.c_str(), 0777) != 0 && errno != EEXIST)
        return fail("Cannot create", path);
    // O_NOFOLLOW: a link planted under the name is refused, not entered.
    const int fd = ::openat(fd_, name.c_str(), kFolderFlags | O_NOFOLLOW);
    if (fd < 0) return fail("Cannot open folder", path, errno == ELOOP ? ENOTDIR : errno);
    return OpenFolder(fd, path);
}

// The bytes go to a temporary name first, so `name` never shows a half-written file. With
// `replace` a rename puts it in place over any old file; without it a hard link does, which fails
// if the name is taken.
Expected<void> OpenFolder::writeFile(const std::string& name, std::string_view bytes,
                                     bool replace) const {
    const std::string path = path_ + "/" + name;
    if (!isSingleName(name)) return fail("Cannot write", path, EINVAL);
    std::random_device device;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = "." + name + "." + std::to_string(device()) + ".tmp";
        fd = ::openat(fd_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0666);
        if (fd < 0 && errno != EEXIST) return fail("Cannot create", path);
    }
    if (fd < 0) return fail("Cannot create", path, EEXIST);
    const bool written = writeAll(fd, bytes);
    // Saved before the close can change errno.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    bool placed = false;
    int placeErrno = written ? 0 : writeErrno;
    if (written && closed) {
        // Without `replace`, a link to the new name fails when anything has
        // the name already, a link planted meanwhile included.
        placed = replace ? ::renameat(fd_, temporary.c_str(), fd_, name.c_str()) == 0
                         : ::linkat(fd_, temporary.c_str(), fd_, name.c_str(), 0) == 0;
        placeErrno = errno;
    }
    // A successful rename has already used up the temporary name. After a link both names lead to
    // the same file, so the temporary one is dropped, as it is after any failure.
    if (!placed || !replace) ::unlinkat(fd_, temporary.c_str(), 0);
    // When only the close failed, placeErrno is still 0, and EIO stands in so that the message
    // does not report success.
    if (!placed)
        return fail(written ? "Cannot create" : "Cannot write", path,
                    placeErrno ? placeErrno : EIO);
    return {};
}

}  // namespace platform
