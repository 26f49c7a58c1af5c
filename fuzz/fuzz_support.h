#pragma once
// What the fuzz harnesses share: a broken invariant ends the run as a
// finding, and inputs for code that reads files by name live in memory.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <sys/mman.h>
#include <unistd.h>

namespace fuzz {

// A broken invariant is a finding, like a crash.
inline void require(bool invariant) {
    if (!invariant) __builtin_trap();
}

// A fresh folder for what a harness writes: in memory where the system has
// a tmpfs, so that writing and flushing cost little.
inline std::string scratchFolder() {
    for (const char* parent : {"/dev/shm", "/tmp"}) {
        std::string pattern = std::string(parent) + "/quillbind-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data())) return pattern;
    }
    std::abort();
}

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A file in memory, named by a path any open() takes: the input of code
// that reads a file by its name, without touching the disk.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view content = {})
        : fd_(::memfd_create("fuzz-input", MFD_CLOEXEC)) {
        require(fd_ >= 0);
        require(::write(fd_, content.data(), content.size()) ==
                static_cast<ssize_t>(content.size()));
    }
    ~MemoryFile() { ::close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    int descriptor() const { return fd_; }
    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }
    // What the file holds now.
    std::string content() const {
        std::string bytes;
        char buffer[4096];
        for (off_t at = 0;;) {
            const ssize_t got = ::pread(fd_, buffer, sizeof buffer, at);
            if (got <= 0) break;
            bytes.append(buffer, static_cast<std::size_t>(got));
            at += got;
        }
        return bytes;
    }

private:
    int fd_;
};

// Takes bytes from the front of the input as the harness asks for them:
// lengths, flags and names that shape a test case out of any input.
class InputReader {
public:
    explicit InputReader(std::string_view input) : rest_(input) {}
    bool empty() const { return rest_.empty(); }
    std::uint8_t byte() {
        if (rest_.empty()) return 0;
        const auto value = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return value;
    }
    std::string_view take(std::size_t length) {
        const std::string_view taken = rest_.substr(0, length);
        rest_.remove_prefix(taken.size());
        return taken;
    }

private:
    std::string_view rest_;
};

}  // namespace fuzz
