/*
 * Spreads work on files over threads that draw their next position from one shared counter, so a
 * thread busy with a large file holds up no other.
 */
#include "file_pool.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace check {

void forEachFile(const BookContent& content, std::vector<std::size_t> indexes, unsigned threads,
                 const std::function<void(std::size_t index)>& work,
                 const std::function<void(std::size_t done)>& progress) {
    const auto& files = content.files();
    std::stable_sort(indexes.begin(), indexes.end(),
                     [&](std::size_t a, std::size_t b) { return files[a].size > files[b].size; });
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    const auto workNext = [&]() -> bool {
        const std::size_t at = next++;
        if (at >= indexes.size()) return false;
        work(indexes[at]);
        ++done;
        return true;
    };
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    {
        // The helpers are joined when this vector leaves its block, so the final progress call
        // comes after all work is done.
        std::vector<std::jthread> helpers;
        // Four threads and two files start one helper, as i = 2 fails the second test.
        for (unsigned i = 1; i < threads && i < indexes.size(); ++i) {
            helpers.emplace_back([&] {
                while (workNext()) {
                }
            });
        }
        while (workNext()) {
            if (progress) progress(done);
        }
    }
    if (progress) progress(indexes.size());
}

}  // namespace check
