#include "package/record_pool.h"

#include "package/zpk_format.h"

#include <algorithm>
#include <new>

namespace package {

namespace {

// The caller passes files on to the workers this many at a time.
constexpr std::size_t kPassFiles = 64;
// A worker takes at most this many files at once.
constexpr std::size_t kTakenFiles = 16;
// Files added and not handed back: how far the caller may run ahead.
constexpr std::size_t kFilesHeld = 512;

}  // namespace

std::optional<platform::RegularFile> openSourceFile(SourceFile& file) {
    platform::OpenFailure why{};
    std::optional<platform::RegularFile> handle =
        file.folder ? file.folder->openFile(file.fullPath.c_str() + file.nameStart, &why)
                    : platform::RegularFile::open(file.fullPath, &why);
    if (!handle) {
        file.status = why == platform::OpenFailure::notRegular ? SourceFile::Status::NotRegular
                                                               : SourceFile::Status::Unreadable;
        return std::nullopt;
    }
    file.size = handle->size();
    if (file.size > kZpkMaxFileSize) {
        file.status = SourceFile::Status::TooLarge;
        return std::nullopt;
    }
    return handle;
}

RecordPool::RecordPool(int workers, MakerFactory makeMaker, std::uint64_t budget)
    : makeMaker_(std::move(makeMaker)), budget_(budget), workerCount_(workers) {
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { run(); });
}

RecordPool::~RecordPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workReady_.notify_all();
    roomMade_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void RecordPool::whileWaiting(std::chrono::milliseconds interval, WaitTick tick) {
    tickInterval_ = interval;
    tick_ = std::move(tick);
}

bool RecordPool::add(SourceFile file, const Consumer& consumer) {
    gathered_.push_back(std::move(file));
    if (gathered_.size() < kPassFiles) return true;
    pass();
    // What is made goes to the book while the workers go on; beyond the
    // files held, the caller waits.
    if (!handBack(consumer, false)) return false;
    while (slots_.size() >= kFilesHeld) {
        if (!handBack(consumer, true)) return false;
    }
    return true;
}

bool RecordPool::finish(const Consumer& consumer) {
    pass();
    while (!slots_.empty()) {
        if (!handBack(consumer, true)) return false;
    }
    return true;
}

void RecordPool::pass() {
    if (gathered_.empty()) return;
    bool wake = false;
    {
        const std::lock_guard lock(mutex_);
        for (SourceFile& file : gathered_) slots_.emplace_back(std::move(file));
        wake = workersIdle_ > 0;
    }
    gathered_.clear();
    if (wake) workReady_.notify_all();
}

bool RecordPool::handBack(const Consumer& consumer, bool wait) {
    // Only this thread adds or removes slots: the ones found made stay where
    // they are and are read without the lock.
    std::size_t made = 0;
    {
        std::unique_lock lock(mutex_);
        if (wait && !slots_.empty() && !slots_.front().made && !waitForFront(lock)) return false;
        while (made < slots_.size() && slots_[made].made) ++made;
    }
    std::size_t handedBack = 0;
    bool stopped = false;
    for (; handedBack < made && !stopped; ++handedBack) {
        Slot& slot = slots_[handedBack];
        if (slot.outOfMemory) throw std::bad_alloc();
        stopped = !consumer(slot.file, slot.record ? &*slot.record : nullptr);
        // The room goes back as each record reaches the book: a worker
        // waiting for it need not wait for the whole run.
        slot.record.reset();
        bytesHeld_ -= slot.heldBytes;
        if (slot.heldBytes > 0 && workersWaitingForRoom_ > 0) wakeWorkersWaitingForRoom();
    }
    {
        const std::lock_guard lock(mutex_);
        slots_.erase(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(handedBack));
        taken_ -= handedBack;
    }
    // The file the caller hands back next has changed.
    if (workersWaitingForRoom_ > 0) wakeWorkersWaitingForRoom();
    return !stopped;
}

bool RecordPool::waitForFront(std::unique_lock<std::mutex>& lock) {
    const auto frontMade = [&] { return slots_.front().made; };
    callerWaits_ = true;
    bool goOn = true;
    if (!tick_) {
        recordMade_.wait(lock, frontMade);
    } else {
        while (goOn && !recordMade_.wait_for(lock, tickInterval_, frontMade)) {
            // The tick may take its time (a window painting): the workers go
            // on meanwhile.
            lock.unlock();
            goOn = tick_();
            lock.lock();
        }
    }
    callerWaits_ = false;
    return goOn;
}

void RecordPool::wakeWorkersWaitingForRoom() {
    // Taking the lock once orders this wake after a waiting worker's last
    // look at the room.
    { const std::lock_guard lock(mutex_); }
    roomMade_.notify_all();
}

void RecordPool::run() {
    const std::unique_ptr<RecordMaker> maker = makeMaker_();
    Taken taken;
    for (;;) {
        std::unique_lock lock(mutex_);
        tellMade(taken, taken.slots.size());
        taken.slots.clear();
        taken.told = 0;
        ++workersIdle_;
        workReady_.wait(lock, [this] { return stopping_ || taken_ < slots_.size(); });
        --workersIdle_;
        if (stopping_) return;
        // Several files at once while many wait, so that the lock is taken
        // seldom; one at a time towards the end, so that the workers finish
        // together.
        const std::size_t count =
            std::clamp<std::size_t>((slots_.size() - taken_) / (2 * workerCount_), 1, kTakenFiles);
        for (std::size_t i = 0; i < count; ++i) taken.slots.push_back(&slots_[taken_++]);
        lock.unlock();
        for (std::size_t i = 0; i < count; ++i) {
            if (!makeRecord(taken, i, *maker)) return;
        }
    }
}

bool RecordPool::makeRecord(Taken& taken, std::size_t index, RecordMaker& maker) {
    Slot& slot = *taken.slots[index];
    try {
        std::optional<platform::RegularFile> handle = openSourceFile(slot.file);
        if (!handle) return true;
        // Room for the largest record the file can make, until it is made.
        const std::uint64_t room = slot.file.size == 0 ? 0 : maker.roomFor(slot.file.size);
        if (!waitForRoom(taken, index, room)) return false;
        slot.heldBytes = room;
        slot.record = maker.make(slot.file, std::move(*handle));
        // Then the record holds only its own length: compressible pages let
        // the workers run further ahead of the caller for the same memory.
        const std::uint64_t made = slot.record ? slot.record->length : 0;
        bytesHeld_ -= room - made;
        slot.heldBytes = made;
        if (room > made && workersWaitingForRoom_ > 0) wakeWorkersWaitingForRoom();
    } catch (const std::bad_alloc&) {
        slot.outOfMemory = true;
    }
    return true;
}

bool RecordPool::tryToHold(std::uint64_t size) {
    std::uint64_t held = bytesHeld_.load();
    while (held + size <= budget_) {
        if (bytesHeld_.compare_exchange_weak(held, held + size)) return true;
    }
    return false;
}

bool RecordPool::waitForRoom(Taken& taken, std::size_t index, std::uint64_t size) {
    const Slot& slot = *taken.slots[index];
    if (tryToHold(size)) return true;
    std::unique_lock lock(mutex_);
    // The files taken before this one are made: the caller can hand them
    // back, and this one becomes the file it waits for.
    tellMade(taken, index);
    bool held = false;
    const auto room = [&] {
        if (stopping_) return true;
        if (&slot == &slots_.front()) {
            bytesHeld_ += size;  // the file the caller waits for goes whatever its size
            held = true;
        } else {
            held = tryToHold(size);
        }
        return held;
    };
    // Counted before the first look at the room: the caller frees bytes
    // without the lock, then wakes the workers it finds counted.
    ++workersWaitingForRoom_;
    roomMade_.wait(lock, room);
    --workersWaitingForRoom_;
    return held;
}

void RecordPool::tellMade(Taken& taken, std::size_t count) {
    for (; taken.told < count; ++taken.told) taken.slots[taken.told]->made = true;
    if (callerWaits_ && !slots_.empty() && slots_.front().made) recordMade_.notify_one();
}

}  // namespace package
