#pragma once
// The running program: its file and its folder (the host folder, where the
// reader stub and the default book icon are looked up), and what it asks of
// the system for its threads and memory.

#include "platform/export.h"

#include <string>

namespace platform {

QB_PLATFORM_API std::string executablePath();
QB_PLATFORM_API std::string hostFolder();

// Lets the calling thread yield to the others (background work that must not
// delay what the user waits for). Threads started later keep their own
// priority. Does nothing where the system has no per-thread priority.
QB_PLATFORM_API void lowerCallingThreadPriority();

// Hands memory the allocator holds free back to the system, after a large
// passing structure is gone. Does nothing where the allocator cannot.
QB_PLATFORM_API void returnFreeMemory();

// The opposite, for a short program that allocates and frees much (the
// command line compiling a book): memory freed stays with the program for
// its next allocations, large blocks included, instead of going back to the
// system at once and costing a page fault per page when it is taken again.
// Does nothing where the allocator cannot.
QB_PLATFORM_API void keepFreedMemory();

}  // namespace platform
