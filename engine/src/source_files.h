#pragma once
// Reading the source files of a compilation: one at a time on the caller's
// thread, or ahead of the caller on a worker thread.

#include "folder_walker.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace engine {

struct SourceFile {
    enum class Status { NotRead, Read, Unreadable, TooLarge, OutOfMemory };

    SourceFile(std::string full, std::string book)
        : fullPath(std::move(full)), bookPath(std::move(book)) {}

    std::string fullPath;
    std::string bookPath;
    Status status = Status::NotRead;
    // The length found when the file was opened; `bytes` holds that many
    // when the status is Read (null for an empty file).
    std::uint64_t size = 0;
    std::unique_ptr<std::uint8_t[]> bytes;
};

// Reads the file's whole content. A file that cannot be opened or read ends
// Unreadable; one above `sizeLimit` bytes TooLarge, without being read.
void readSourceFile(SourceFile& file, std::uint64_t sizeLimit);

// Walks the folder and reads its files on a worker thread, ahead of the
// caller, in the walker's order. The files read but not yet given back with
// done() hold at most `budget` bytes, or a single file larger than that: the
// worker waits for room before it reads.
class ReadAheadWalk {
public:
    ReadAheadWalk(const FolderWalker& walker, std::uint64_t budget, std::uint64_t sizeLimit);
    // Stops the worker, which ends the walk at its next file.
    ~ReadAheadWalk();
    ReadAheadWalk(const ReadAheadWalk&) = delete;
    ReadAheadWalk& operator=(const ReadAheadWalk&) = delete;

    // The next file, read; nullopt when the walk is over.
    std::optional<SourceFile> next();
    // The caller no longer holds the file's bytes.
    void done(const SourceFile& file);

private:
    void run(const FolderWalker& walker);
    // Waits until `size` more bytes fit the budget; false when stopping.
    bool reserve(std::uint64_t size);

    const std::uint64_t budget_;
    const std::uint64_t sizeLimit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<SourceFile> ready_;
    std::uint64_t bytesHeld_ = 0;
    bool walkOver_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
