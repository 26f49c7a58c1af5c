#pragma once
// The source files of a compilation: opening and reading one, and turning
// opened files into records on worker threads while the caller writes them in
// order.

#include "package/zpk_writer.h"
#include "platform/file_io.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

struct SourceFile {
    enum class Status { NotRead, Open, Read, Unreadable, NotRegular, TooLarge };

    SourceFile(std::string full, std::string book)
        : fullPath(std::move(full)), bookPath(std::move(book)) {}

    std::string fullPath;
    std::string bookPath;
    Status status = Status::NotRead;
    // The length found when the file was opened; `bytes` holds that many
    // when the status is Read (null for an empty file).
    std::uint64_t size = 0;
    std::optional<platform::RegularFile> handle;  // while the status is Open
    std::unique_ptr<std::uint8_t[]> bytes;
};

// Opens the file and takes its length: Open, or Read at once for an empty
// file. A file that cannot be opened ends Unreadable, a pipe or device
// NotRegular (without waiting for it), one above `sizeLimit` bytes TooLarge;
// these are closed again.
void openSourceFile(SourceFile& file, std::uint64_t sizeLimit);
// Reads an Open file's whole content and closes it: Read, or Unreadable when
// a read fails or the file has become shorter.
void readSourceFile(SourceFile& file);

// Reads opened files and makes their records on worker threads (one codec
// each), and hands them back in the order the files were added, on the
// caller's thread. Small files travel in batches, so a worker's hand-over
// costs little per file. The files added but not yet handed back hold at most
// `budget` bytes, or a single file larger than that, and at most a few
// hundred descriptors: adding waits (handing back what is done) until there
// is room.
class RecordPool {
public:
    // The file and its record; nullopt when the file could not be read (its
    // status says so) or compressed. Returning false stops the hand-over.
    using Consumer =
        std::function<bool(const SourceFile& file, std::optional<std::string_view> record)>;

    RecordPool(int workers, std::int32_t codecKind, std::int32_t mode, std::uint64_t budget);
    // Stops the workers; records not handed back are dropped.
    ~RecordPool();
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;

    // Takes a file with the status Open or Read. False when `consumer`
    // stopped.
    bool add(SourceFile file, const Consumer& consumer);
    // Hands back every remaining record. False when `consumer` stopped.
    bool finish(const Consumer& consumer);

private:
    struct Batch {
        std::vector<SourceFile> files;
        std::uint64_t bytes = 0;
        // Filled by the worker: the records one after another, where each
        // ends, and which could not be made (files unread included).
        std::string records;
        std::vector<std::size_t> ends;
        std::vector<bool> failed;
        bool outOfMemory = false;
        bool done = false;
    };

    void run();
    void makeRecords(Batch& batch, package::ZpkRecordCompressor& compressor) const;
    void submit();
    // Waits for the oldest batch and hands its records to `consumer`.
    bool handBackOldest(const Consumer& consumer);
    bool oldestDone();

    const std::int32_t codecKind_;
    const std::int32_t mode_;
    const std::uint64_t budget_;
    // The caller's side: the batch being filled, the bytes and the number of
    // the files not handed back, the batches in the order of their files.
    std::unique_ptr<Batch> filling_;
    std::uint64_t bytesHeld_ = 0;
    std::size_t filesHeld_ = 0;
    std::deque<std::unique_ptr<Batch>> inOrder_;
    // Shared with the workers under the mutex.
    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable batchDone_;
    std::deque<Batch*> waiting_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;  // last: started once everything above exists
};

}  // namespace engine
