#pragma once
// Reading a book's pages on worker threads: the link checker and the
// table-of-contents builder both parse every page, and a page's parse is the
// cost that counts. As the compiler's record pool does for the files it
// packs, what is read from each page is handed back on the calling thread in
// the order asked, and only a few pages ahead of the one handed back next are
// read: memory stays bounded whatever the size of the book, progress counts
// pages in order, and the result is the same for one worker or several.

#include "platform/host.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace check {

// Pages read ahead of the one handed back next, per worker: enough that a
// large page keeps one worker busy while the others go on.
inline constexpr std::size_t kPagesAheadPerWorker = 8;

// Calls read(index) for each of `indexes` on `workers` threads (0: one per
// usable processor; 1: on the calling thread alone) and take(index, result)
// on the calling thread for each, in the order of `indexes`. read is called
// from several threads at once for different indexes and must not throw. A
// stop requested through `stop` ends the reading at the next page: results
// not yet taken are dropped and take is not called again. False when stopped
// before every result was taken.
template <typename Read, typename Take>
bool readInOrder(const std::vector<std::size_t>& indexes, unsigned workers,
                 const std::stop_token& stop, Read&& read, Take&& take) {
    using Result = decltype(read(std::size_t{}));
    const auto readHere = [&] {
        for (const std::size_t index : indexes) {
            if (stop.stop_requested()) return false;
            take(index, read(index));
        }
        return true;
    };
    if (workers == 0) workers = platform::usableProcessorCount();
    if (workers == 1 || indexes.size() < 2) return readHere();
    const std::size_t ahead = kPagesAheadPerWorker * workers;
    std::vector<std::optional<Result>> ready(ahead);  // position p at p % ahead
    std::mutex mutex;
    std::condition_variable_any made;  // a result is ready (or a stop requested)
    std::condition_variable room;      // a result was taken, or the pool ends
    std::size_t nextToRead = 0;
    std::size_t nextToTake = 0;
    bool ending = false;
    const auto work = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            room.wait(lock, [&] {
                return ending || nextToRead == indexes.size() || nextToRead < nextToTake + ahead;
            });
            if (ending || nextToRead == indexes.size() || stop.stop_requested()) return;
            const std::size_t position = nextToRead++;
            lock.unlock();
            Result result = read(indexes[position]);
            lock.lock();
            ready[position % ahead] = std::move(result);
            made.notify_one();
        }
    };
    bool finished = true;
    {
        std::vector<std::jthread> threads;  // joined before what they share goes
        // A system out of threads leaves the work to those it gave, or to
        // this one.
        for (unsigned i = 0; i < workers && i < indexes.size(); ++i) {
            try {
                threads.emplace_back(work);
            } catch (const std::system_error&) {
                break;
            }
        }
        if (threads.empty()) return readHere();
        for (std::size_t position = 0; position < indexes.size(); ++position) {
            std::optional<Result> result;
            {
                std::unique_lock lock(mutex);
                const bool readyNow =
                    made.wait(lock, stop, [&] { return ready[position % ahead].has_value(); });
                if (!readyNow || stop.stop_requested()) {
                    finished = false;
                    break;
                }
                result = std::move(ready[position % ahead]);
                ready[position % ahead].reset();
                ++nextToTake;
            }
            room.notify_all();
            take(indexes[position], std::move(*result));
        }
        {
            const std::scoped_lock lock(mutex);
            ending = true;
        }
        room.notify_all();
    }
    return finished;
}

}  // namespace check
