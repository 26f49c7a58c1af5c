#include "platform/host.h"

#include "platform/path.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <ctime>
#include <new>
#include <thread>
#include <utility>

namespace platform {

std::string executablePath() {
#if defined(_WIN32)
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
#else
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
#endif
}

std::string hostFolder() { return removeFileName(executablePath()); }

void lowerCallingThreadPriority() {
#ifdef __linux__
    // On Linux the nice value belongs to the thread, not the process.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}

unsigned usableProcessorCount() {
#ifndef _WIN32
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&allowed));
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

double callingThreadProcessorSeconds() {
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) * 100e-9;
#else
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
#endif
}

void returnFreeMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void keepFreedMemory() {
#ifdef __GLIBC__
    // Blocks up to 32 MiB (the most the allocator takes from its heaps) come
    // from the heap, which is never trimmed; the peak use is unchanged.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, -1);
#endif
}

#if !defined(_WIN32)
namespace {

// The size of a huge page on x86-64 and on 64-bit ARM with 4 KiB pages.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Maps `size` bytes at a huge page's boundary, so that every whole huge page
// of the mapping can be one: the mapping is made larger and trimmed.
void* mapAligned(std::size_t size) {
    const std::size_t mapped = size + kHugePage;
    void* start = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    const std::size_t head = (kHugePage - address % kHugePage) % kHugePage;
    if (head > 0) munmap(start, head);
    munmap(reinterpret_cast<void*>(address + head + size), mapped - head - size);
    return reinterpret_cast<void*>(address + head);
}

}  // namespace
#endif

WorkBuffer::WorkBuffer(std::size_t size) {
    if (size == 0) return;
#if defined(_WIN32)
    void* memory = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#else
    // Rounded up to whole huge pages: the last one would otherwise be cut.
    size = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = mapAligned(size);
#if defined(MADV_HUGEPAGE)
    // Advice only: where huge pages are off, the mapping works as it is.
    if (memory) madvise(memory, size, MADV_HUGEPAGE);
#endif
#endif
    if (!memory) throw std::bad_alloc();
    data_ = static_cast<std::uint8_t*>(memory);
    size_ = size;
}

WorkBuffer::~WorkBuffer() { release(); }

WorkBuffer::WorkBuffer(WorkBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

WorkBuffer& WorkBuffer::operator=(WorkBuffer&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void WorkBuffer::release() noexcept {
    if (!data_) return;
#if defined(_WIN32)
    VirtualFree(data_, 0, MEM_RELEASE);
#else
    munmap(data_, size_);
#endif
    data_ = nullptr;
    size_ = 0;
}

}  // namespace platform
