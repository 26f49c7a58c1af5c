#pragma once
// The running program: its file and its folder (the host folder, where the
// reader stub and the default book icon are looked up), and what it asks of
// the system for its threads and memory.

#include "platform/export.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

QB_PLATFORM_API std::string executablePath();
QB_PLATFORM_API std::string hostFolder();

// Lets the calling thread yield to the others (background work that must not
// delay what the user waits for). Threads started later keep their own
// priority. Does nothing where the system has no per-thread priority.
QB_PLATFORM_API void lowerCallingThreadPriority();

// The processor time the calling thread has used, in seconds: a budget for
// work on one thread that neither other threads of the program nor other
// programs on a busy machine use up.
QB_PLATFORM_API double callingThreadProcessorSeconds();

// The processors the program may run on: those its affinity allows (a
// `taskset`, a container's share of the machine), not every processor the
// machine has; at least 1. One worker per processor means this many.
QB_PLATFORM_API unsigned usableProcessorCount();

// Hands memory the allocator holds free back to the system, after a large
// passing structure is gone. Does nothing where the allocator cannot.
QB_PLATFORM_API void returnFreeMemory();

// The opposite, for a short program that allocates and frees much (the
// command line compiling a book): memory freed stays with the program for
// its next allocations, large blocks included, instead of going back to the
// system at once and costing a page fault per page when it is taken again.
// Does nothing where the allocator cannot.
QB_PLATFORM_API void keepFreedMemory();

// A large buffer used over and over, such as a worker's buffer for the file
// it reads and the record it makes. Its memory is mapped on its own and, where
// the system has them, in huge pages: the first touch of fresh memory costs a
// page fault per page, and one huge page spares 512 of them. Only the pages
// touched take memory. The bytes start uninitialised.
class QB_PLATFORM_API WorkBuffer {
public:
    WorkBuffer() = default;
    // Throws std::bad_alloc when the system has no room for `size` bytes.
    explicit WorkBuffer(std::size_t size);
    ~WorkBuffer();
    WorkBuffer(WorkBuffer&& other) noexcept;
    WorkBuffer& operator=(WorkBuffer&& other) noexcept;

    std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    void release() noexcept;

    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace platform
