#pragma once
// A C stdio file that closes itself, and its length found through the handle.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

namespace engine {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Found by seeking the handle (a query by name would walk the path again);
// the file is left at its start.
inline std::optional<std::uint64_t> lengthOf(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return std::nullopt;
    const long length = std::ftell(file);
    if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(length);
}

}  // namespace engine
