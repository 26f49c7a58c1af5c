#pragma once
// ZpkWriter: writes one package (a book file, or the package behind a reader
// stub for a self-executing book).

#include "package/zpk_codec.h"
#include "package/zpk_format.h"
#include "package/zpk_tree.h"

#include "platform/expected.h"
#include "platform/guid.h"
#include "platform/host.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tinyxml2 {
class XMLDocument;
}

namespace package {

// Turns file contents into records: masks the bytes and compresses them as
// one block with its framing. A writer has one; threads that compress for a
// writer use one each (a codec is not shared between threads).
class ZpkRecordCompressor {
public:
    explicit ZpkRecordCompressor(std::int32_t codecKind);
    // False when there is no codec of the kind.
    bool valid() const { return codec_ != nullptr; }

    // The framed block of `length` bytes compressed in `mode`, viewing a
    // buffer reused by the next call; nullopt when compression fails.
    std::optional<std::string_view> compress(const std::uint8_t* bytes, std::uint32_t length,
                                             std::int32_t mode);
    // The record of a file: `bytes` masked in place, then compressed. Empty
    // for an empty file; nullopt when compression fails.
    std::optional<std::string_view> record(std::uint8_t* bytes, std::uint32_t length,
                                           std::int32_t mode);
    // The most bytes a record of `length` bytes takes.
    static std::uint64_t recordBound(std::uint32_t length);
    // As record(), made straight into `out`, which holds recordBound(length)
    // bytes: the length of the record, or nullopt when compression fails.
    std::optional<std::uint64_t> recordInto(std::uint8_t* bytes, std::uint32_t length,
                                            std::int32_t mode, std::uint8_t* out);

private:
    // Compresses into `out` (header and block); the framed length.
    std::optional<std::uint64_t> compressInto(const std::uint8_t* bytes, std::uint32_t length,
                                              std::int32_t mode, std::uint8_t* out);

    ZpkCodecPtr codec_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::uint64_t capacity_ = 0;
};

class ZpkWriter {
public:
    ZpkWriter();
    // A writer whose package may not grow beyond `sizeLimit` bytes (stub
    // included); the default is kZpkMaxPackageSize. A write that would pass
    // it fails instead of letting a 32-bit position wrap.
    explicit ZpkWriter(std::uint64_t sizeLimit);
    virtual ~ZpkWriter();
    ZpkWriter(const ZpkWriter&) = delete;
    ZpkWriter& operator=(const ZpkWriter&) = delete;

    // 0 fast speed, 1 better ratio.
    void setCompressionMode(std::int32_t mode);

    // Creates the file (truncating), writes the stub (may be null), the header
    // with `guid` (a new one when null) and the codec kind. False when the path
    // is empty, the writer is already open, the file cannot be created, there
    // is no codec of that kind, the stub leaves no room below the size limit,
    // a write fails, or afterOpenHook() refuses.
    bool open(const std::string& path, const std::uint8_t* stub, std::uint32_t stubLength,
              std::int32_t codecKind, const platform::Guid* guid);
    // The same on a file the caller created (opened for reading and writing);
    // the writer owns it from here on, also when opening fails.
    bool open(std::FILE* file, const std::uint8_t* stub, std::uint32_t stubLength,
              std::int32_t codecKind, const platform::Guid* guid);

    std::int32_t compressionMode() const { return compressionMode_; }
    std::int32_t codecKind() const { return codecKind_; }

    // Stores a file under its path relative to the source folder ("\a\b.htm"
    // or "a/b.htm"); folders are created as needed. The content mask is
    // applied to `bytes` in place. Null bytes or zero length store an empty
    // file without a record. False, with nothing of the file (nor of its
    // folders) in the tree, when the writer is not open, the path cannot be
    // stored (see zpkStorablePath: a bad name, or folders nested too deep),
    // the file is larger than kZpkMaxFileSize or would carry the package past
    // its size limit, compression fails, or a write fails (then the package
    // is damaged: close() fails too and the caller must fail the build).
    bool addFile(const std::string& path, std::uint8_t* bytes, std::uint32_t length);
    // The same with the record already made by a ZpkRecordCompressor of this
    // writer's codec kind, in its compression mode (empty for an empty file).
    bool addRecord(const std::string& path, std::string_view record);

    // Lends the project document until close() returns; close() removes its
    // first `config` element.
    void setProjectDocument(tinyxml2::XMLDocument* document);

    // Refused when key or value is empty or holds byte 0x00 or 0x01, which
    // the stored map cannot carry (nothing stored then).
    platform::Expected<void> setConfigValue(const std::string& key, const std::string& value);

    // Writes the sections, the reserved word and the stub trailer, releases
    // the codec and closes the file. False when a write or seek failed (now
    // or in an earlier addFile), the package would pass its size limit, or
    // the configuration could not be compressed; everything is released
    // either way. True when the writer was not open.
    bool close();

protected:
    // Called at the end of open(); open() fails when it returns false.
    virtual bool afterOpenHook() { return true; }

private:
    enum class State : std::int32_t { closed = -1, writing = 2 };

    bool failOpen();
    bool writeTail();
    // Appends at the end of the file; a failed write marks the package
    // damaged for good.
    bool append(const void* bytes, std::size_t length);
    bool append(std::string_view bytes) { return append(bytes.data(), bytes.size()); }
    bool fits(std::uint64_t length) const { return end_ + length <= sizeLimit_; }
    // Enciphers `plain` and appends it as a section; its position goes to
    // slots[slot]. False when the section passes its bound or a write fails.
    bool appendSection(std::string plain, std::uint32_t (&slots)[kZpkSlotCount], int slot);
    std::string directoryStream() const;
    std::string documentSectionText();
    std::string configurationBytes() const;
    bool writeSlots(const std::uint32_t (&slots)[kZpkSlotCount]);
    bool releaseFile();
    void release();

    std::FILE* file_ = nullptr;
    platform::WorkBuffer writeBuffer_;  // the stream's buffer, freed after it is closed
    State state_ = State::closed;
    std::optional<ZpkRecordCompressor> compressor_;
    std::int32_t codecKind_ = kZpkCodecDefault;
    std::int32_t compressionMode_ = kZpkModeBest;
    std::uint32_t stubLength_ = 0;
    ZpkGuidBytes guid_{};
    ZpkTree tree_;
    std::map<std::string, std::string> configuration_;
    tinyxml2::XMLDocument* document_ = nullptr;
    std::uint64_t end_ = 0;  // the file's length so far: the next record's position
    std::uint64_t sizeLimit_;
    bool damaged_ = false;  // a write or seek failed
};

}  // namespace package
