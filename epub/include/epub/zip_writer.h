#pragma once
// A ZIP archive written entry by entry, in the order the entries are given,
// from bytes already deflated (or stored) elsewhere: the workers compress,
// the writer only places. Names are UTF-8 and flagged so.

#include "platform/expected.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace epub {

// An entry's bytes as the archive stores them, and what the archive lists
// about the bytes they stand for.
struct ZipEntry {
    std::string_view stored;  // raw deflate, or the plain bytes when `deflated` is false
    std::uint32_t crc32 = 0;
    std::uint64_t plainLength = 0;
    bool deflated = false;
};

// The CRC-32 a ZIP archive lists for these bytes.
std::uint32_t crc32Of(std::string_view bytes);

// Raw deflate of `plain` into `out` (level 6, as zip's default), or the plain
// bytes themselves when deflating saves nothing.
class EntryCompressor {
public:
    EntryCompressor();
    ~EntryCompressor();
    EntryCompressor(const EntryCompressor&) = delete;
    EntryCompressor& operator=(const EntryCompressor&) = delete;

    // The most bytes compress() writes for `plainLength` bytes.
    std::uint64_t bound(std::uint64_t plainLength) const;
    // Writes the entry's bytes to `out` (room for bound() bytes) and returns
    // the entry, whose `stored` points into `out`.
    ZipEntry compress(std::string_view plain, std::uint8_t* out);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class ZipWriter {
public:
    // Creates (or empties) the file at `path`.
    static platform::Expected<ZipWriter> create(const std::string& path);
    ~ZipWriter();
    ZipWriter(ZipWriter&& other) noexcept;
    ZipWriter& operator=(ZipWriter&&) = delete;
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Appends the entry `name` (a relative path with '/' between names).
    platform::Expected<void> add(const std::string& name, const ZipEntry& entry);
    // Writes the central directory and closes the file.
    platform::Expected<void> close();

private:
    explicit ZipWriter(void* zip, std::string path) : zip_(zip), path_(std::move(path)) {}

    void* zip_;  // minizip's zipFile
    std::string path_;
};

}  // namespace epub
