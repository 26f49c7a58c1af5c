#pragma once
// The files of a book or archive on their way in: opening one and turning it
// into its record on worker threads while the caller writes the records in
// the order the files were added. What a record is, the caller's maker says.

#include "platform/file_io.h"

#include <atomic>
#include <chrono>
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

namespace package {

struct SourceFile {
    enum class Status { NotRead, Read, Unreadable, NotRegular, TooLarge };

    // `folder`, when given, is the folder the file lies in, held open: the
    // file is opened there by its name, the part of `full` from `nameStart`
    // on, which spares the lookup of the folder's path.
    SourceFile(std::string full, std::string book,
               std::shared_ptr<const platform::OpenFolder> folder = {}, std::size_t nameStart = 0)
        : fullPath(std::move(full)),
          bookPath(std::move(book)),
          folder(std::move(folder)),
          nameStart(nameStart) {}

    std::string fullPath;
    std::string bookPath;
    std::shared_ptr<const platform::OpenFolder> folder;
    std::size_t nameStart = 0;
    Status status = Status::NotRead;
    std::uint64_t size = 0;  // the length found when the file was opened
};

// A file's record as its container stores it; empty for an empty file.
struct Record {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t length = 0;
    // The checksum and length of the bytes the record stands for, and
    // whether they are stored as they are: a ZIP archive lists these beside
    // an entry; a book's record carries its own.
    std::uint32_t crc32 = 0;
    std::uint64_t plainLength = 0;
    bool stored = false;

    std::string_view view() const { return {reinterpret_cast<const char*>(bytes.get()), length}; }
};

// Opens the file and takes its length. A file that cannot be opened ends
// Unreadable, a pipe or device NotRegular (without waiting for it), one
// larger than a book or an archive can hold TooLarge, and nullopt is returned for these.
std::optional<platform::RegularFile> openSourceFile(SourceFile& file);

// Makes the records of opened files on one thread; a pool holds one for each
// of its workers.
class RecordMaker {
public:
    virtual ~RecordMaker() = default;

    // The most bytes the record of a file of `fileSize` bytes can take.
    virtual std::uint64_t roomFor(std::uint64_t fileSize) const = 0;
    // Reads `handle`, the opened `file`, whole and closes it. Its record,
    // with the status Read; nullopt when a read fails or the file has become
    // shorter (status Unreadable), or when the record cannot be made (status
    // Read).
    virtual std::optional<Record> make(SourceFile& file, platform::RegularFile handle) = 0;
};

// Opens, reads and compresses files on worker threads (a RecordMaker each),
// and hands the records back in the order the files were added, on the
// caller's thread. The caller passes the files on a few dozen at a time and
// a worker takes up to 16 at once while many wait, so a hand-over costs
// little per file; towards the end a worker takes one at a time, so that a
// large file keeps one worker busy while the other goes on. A few hundred
// files at most are added and not handed back, and their records hold at
// most `budget` bytes beyond the one the caller waits for: a worker waits
// for room for the largest record a file can make before it reads it, and
// gives back what the record does not take once it is made.
class RecordPool {
public:
    // The file and its record; nullopt when the file could not be read (its
    // status says so) or compressed. Returning false stops the hand-over.
    using Consumer = std::function<bool(const SourceFile& file, const Record* record)>;
    using MakerFactory = std::function<std::unique_ptr<RecordMaker>()>;
    // Runs on the caller's thread while it waits for a record. Returning
    // false stops the hand-over, as a consumer's false does.
    using WaitTick = std::function<bool()>;

    // Each worker makes its records with a maker of its own from `makeMaker`.
    RecordPool(int workers, MakerFactory makeMaker, std::uint64_t budget);
    // Stops the workers; records not handed back are dropped.
    ~RecordPool();
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;

    // While the caller waits for a record (a large file being made, or the
    // last records at the end), `tick` runs every `interval`: a caller with
    // a window keeps it answering, and can stop without waiting for the
    // record.
    void whileWaiting(std::chrono::milliseconds interval, WaitTick tick);

    // Takes a file not yet opened. False when `consumer` or the tick stopped.
    bool add(SourceFile file, const Consumer& consumer);
    // Hands back every remaining record. False when `consumer` or the tick
    // stopped.
    bool finish(const Consumer& consumer);

private:
    struct Slot {
        explicit Slot(SourceFile source) : file(std::move(source)) {}

        SourceFile file;
        // Filled by the worker that took the file, until `made` is set.
        std::optional<Record> record;
        std::uint64_t heldBytes = 0;  // counted in bytesHeld_ until handed back
        bool outOfMemory = false;
        bool made = false;  // under the mutex
    };

    // The files a worker took at once, in order, and how many of them it has
    // told made.
    struct Taken {
        std::vector<Slot*> slots;
        std::size_t told = 0;
    };

    void run();
    // Makes the record of one file taken; false when the pool stops.
    bool makeRecord(Taken& taken, std::size_t index, RecordMaker& maker);
    // Counts `size` bytes in bytesHeld_ when they fit the budget.
    bool tryToHold(std::uint64_t size);
    // Counts `size` bytes for file `index` of `taken` once they fit the
    // budget or the file is the one the caller hands back next; false when
    // the pool stops.
    bool waitForRoom(Taken& taken, std::size_t index, std::uint64_t size);
    // Tells the first `count` files of `taken` made; under the lock.
    void tellMade(Taken& taken, std::size_t count);
    void wakeWorkersWaitingForRoom();
    // Passes the files gathered on to the workers.
    void pass();
    // Hands back the records made at the front, after waiting for the first
    // when `wait`.
    bool handBack(const Consumer& consumer, bool wait);

    // Waits, under `lock`, until the front record is made; false when the
    // tick stopped the wait.
    bool waitForFront(std::unique_lock<std::mutex>& lock);

    const MakerFactory makeMaker_;
    const std::uint64_t budget_;
    const std::size_t workerCount_;
    // The caller's: files gathered and not yet passed on, and what runs
    // while it waits.
    std::vector<SourceFile> gathered_;
    std::chrono::milliseconds tickInterval_{0};
    WaitTick tick_;
    // Shared with the workers under the mutex. Only the caller adds and
    // removes slots; a slot stays where it is until it is handed back, so a
    // worker keeps its slot without the lock while it works on it.
    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable recordMade_;
    std::condition_variable roomMade_;
    std::deque<Slot> slots_;
    std::size_t taken_ = 0;  // slots taken by a worker, from the front
    // Changed without the lock where the bytes fit the budget.
    std::atomic<std::uint64_t> bytesHeld_ = 0;
    bool callerWaits_ = false;
    int workersIdle_ = 0;
    std::atomic<int> workersWaitingForRoom_ = 0;  // changed under the lock
    bool stopping_ = false;
    std::vector<std::thread> workers_;  // last: started once everything above exists
};

}  // namespace package
