#pragma once
// Whole-file reading, safe replacement, and the file-system calls whose form
// differs between hosts: file identity, opening without blocking, writing
// below an open folder without following links.

#include "platform/expected.h"
#include "platform/export.h"

#include <compare>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The bytes of a regular file, or the reason there are none. A pipe,
// socket, device or folder is refused at once, without waiting for it.
QB_PLATFORM_API Expected<std::string> readFileBytes(const std::string& path);

// Writes a temporary file beside `path`, flushes it to disk and renames it
// over `path`: the old content survives every failure.
QB_PLATFORM_API Expected<void> replaceFileSafely(const std::string& path, std::string_view content);

// A new, empty file beside `target` under a name nobody else uses (created
// exclusively, in the target's folder so that the rename is atomic). It takes
// the target's place only through commit(); until then the target is
// untouched, and a pending file that is never committed is removed. It is
// locked while it lives, so that one a killed process left behind can be
// told from one that is still being written.
class QB_PLATFORM_API PendingFile {
public:
    static Expected<PendingFile> createBeside(const std::string& target);
    ~PendingFile();
    PendingFile(PendingFile&& other) noexcept;
    PendingFile& operator=(PendingFile&&) = delete;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const std::string& path() const { return path_; }
    // The open file as a stdio stream for reading and writing, owned by the
    // caller from then on (null when it was handed out already or fails).
    std::FILE* takeStream();
    // Renames the file over the target. A symbolic link at the target is
    // replaced itself, never the file it points to. The system writes the
    // file and the rename out in its own time, as it does for the output of
    // any build: waiting for the disk (replaceFileSafely does) would take
    // longer than compiling a small book.
    Expected<void> commit();

private:
    PendingFile(int fd, int lockFd, std::string path, std::string target);

    int fd_;
    int lockFd_;  // holds the lock after the stream has closed fd_
    std::string path_;
    std::string target_;
};

// Removes the pending files of `target` that no process writes any more: a
// build killed before it could clean up leaves one beside its book. Only the
// hidden temporary files PendingFile makes for this very target are looked
// at, and one that a running process holds is left alone.
QB_PLATFORM_API void removeAbandonedPendingFiles(const std::string& target);

// Which file or folder a path leads to (links followed): equal identities are
// one and the same object of the file system.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    auto operator<=>(const FileIdentity&) const = default;
};
QB_PLATFORM_API std::optional<FileIdentity> fileIdentity(const std::string& path);

enum class FileKind { missing, regular, folder, other };
// What the path leads to, links followed. `other` is a pipe, socket or
// device: reading one may block for ever or never end.
QB_PLATFORM_API FileKind fileKind(const std::string& path);

// Lists the entries of `folder` ("." and ".." left out) in the order the file
// system keeps them, each with what it leads to: `missing` for a link that
// leads nowhere. Kinds come with the names; only a link costs a query of its
// own. `entry` returning false ends the listing. False when the folder
// cannot be listed; an error part way ends the listing.
QB_PLATFORM_API bool listFolder(
    const std::string& folder,
    const std::function<bool(std::string_view name, FileKind kind)>& entry);

enum class OpenFailure { cannotOpen, notRegular };
// Opens a regular file for reading as bytes. Opening never blocks: a pipe
// or device is refused rather than waited for. Null with the reason in *why.
QB_PLATFORM_API std::FILE* openRegularFile(const std::string& path, OpenFailure* why = nullptr);

// A regular file open for reading without a stdio buffer: opening costs one
// query, which gives the length too, and reading goes straight into the
// caller's memory. Opening never blocks, as with openRegularFile. May be
// read on another thread than the one that opened it.
class QB_PLATFORM_API RegularFile {
public:
    // Nullopt with the reason in *why.
    static std::optional<RegularFile> open(const std::string& path, OpenFailure* why = nullptr);
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // The length when the file was opened.
    std::uint64_t size() const { return size_; }
    // Reads the next `length` bytes; false when a read fails or the file
    // ends sooner.
    bool read(void* destination, std::uint64_t length);

private:
    friend class OpenFolder;
    RegularFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

    int fd_;
    std::uint64_t size_;
};

// A folder held open, so that what is made below it stays below it whatever
// happens to the path meanwhile: names are single components, and no
// symbolic link is followed where something is made. Files are opened
// relative to it too, which spares a lookup of the folder's path each.
class QB_PLATFORM_API OpenFolder {
public:
    // Opens the folder at `path` (a link given here is the caller's choice
    // and is followed).
    static Expected<OpenFolder> open(const std::string& path);
    ~OpenFolder();
    OpenFolder(OpenFolder&& other) noexcept;
    OpenFolder& operator=(OpenFolder&& other) noexcept;
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    const std::string& path() const { return path_; }
    // Opens the regular file `name` for reading, as RegularFile::open does,
    // without looking up the folder's path again: the way to open many files
    // of one folder. `name` is a single component; a link is followed.
    std::optional<RegularFile> openFile(const char* name, OpenFailure* why = nullptr) const;
    // The sub-folder `name`, created when missing; refused when `name` is a
    // link or not a folder.
    Expected<OpenFolder> subfolder(const std::string& name) const;
    // Writes `bytes` to a new file and renames it to `name`. With `replace`
    // an existing entry is replaced (a hard link or a symbolic link loses
    // its name here, the file it shares is untouched); without it an
    // existing entry makes the write fail. Nothing is left behind on failure.
    Expected<void> writeFile(const std::string& name, std::string_view bytes, bool replace) const;

private:
    OpenFolder(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

    int fd_;
    std::string path_;
};

}  // namespace platform
