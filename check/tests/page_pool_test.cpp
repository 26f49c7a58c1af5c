/*
 * Tests readInOrder, which reads pages on several workers and hands the results to one callback in
 * the order of the given indexes. The read callback runs on the workers and touches atomics alone,
 * while the take callback changes plain variables and so relies on being called one at a time.
 * Both tests also bound how far reading may run ahead of taking.
 */
#include "page_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <numeric>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::size_t> firstIndexes(std::size_t count) {
    std::vector<std::size_t> indexes(count);
    std::iota(indexes.begin(), indexes.end(), std::size_t{0});
    std::reverse(indexes.begin(), indexes.end());  // any order is kept, not just rising
    return indexes;
}

TEST(PagePool, HandsResultsBackInOrderWithFewAhead) {
    const std::vector<std::size_t> indexes = firstIndexes(500);
    for (const unsigned workers : {1u, 2u, 5u}) {
        // Pages whose reading began and that were not taken yet.
        std::atomic<std::size_t> readsWaiting{0};
        std::atomic<std::size_t> mostAhead{0};
        std::vector<std::size_t> taken;
        const bool finished = check::readInOrder(
            indexes, workers, {},
            [&](std::size_t index) {
                const std::size_t ahead = ++readsWaiting;
                std::size_t seen = mostAhead.load();
                // A failed exchange loads the current maximum into seen, so the loop ends as soon
                // as another worker has recorded a value at least as high.
                while (ahead > seen && !mostAhead.compare_exchange_weak(seen, ahead)) {
                }
                // Uneven work, so that workers finish out of order.
                if (index % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
                return std::to_string(index);
            },
            [&](std::size_t index, std::string result) {
                // Counting down here pairs with the increment in the read callback, so
                // readsWaiting is the number of pages begun but not yet taken.
                --readsWaiting;
                EXPECT_EQ(result, std::to_string(index));
                taken.push_back(index);
            });
        EXPECT_TRUE(finished);
        EXPECT_EQ(taken, indexes) << workers << " workers";
        // The one being handed over may still count when the next is begun.
        EXPECT_LE(mostAhead.load(), check::kPagesAheadPerWorker * workers + 1);
    }
}

TEST(PagePool, AStopEndsTheReadingAndNothingIsTakenAfterIt) {
    const std::vector<std::size_t> indexes = firstIndexes(1000);
    for (const unsigned workers : {1u, 3u}) {
        std::stop_source stop;
        std::atomic<std::size_t> reads{0};
        std::size_t takes = 0;
        const bool finished = check::readInOrder(
            indexes, workers, stop.get_token(),
            [&](std::size_t index) {
                ++reads;
                return index;
            },
            [&](std::size_t, std::size_t) {
                EXPECT_FALSE(stop.stop_requested()) << "taken after the stop";
                // The stop comes from within the tenth take, with 990 pages left, so the call
                // cannot have finished and must return false.
                if (++takes == 10) stop.request_stop();
            });
        EXPECT_FALSE(finished);
        EXPECT_EQ(takes, 10u);
        // Ten pages were taken, and beyond them no more may have been begun than the allowed lead,
        // plus one for the page being handed over.
        EXPECT_LE(reads.load(), 10 + check::kPagesAheadPerWorker * workers + 1);
    }
}

}  // namespace
