#pragma once
// The records of a book's files: a source file read and turned into its
// record, masked and compressed, on the caller's thread or on the workers of
// a package::RecordPool.

#include "package/record_pool.h"
#include "package/zpk_writer.h"
#include "platform/host.h"

#include <cstdint>
#include <optional>

namespace engine {

using package::openSourceFile;
using package::Record;
using package::RecordPool;
using package::SourceFile;

// Makes the records of opened files on one thread: reads each into a buffer
// kept from file to file (a platform::WorkBuffer, whose first touch costs
// few page faults), masks and compresses it in the same buffer, and copies
// the record out.
class BookRecordMaker final : public package::RecordMaker {
public:
    BookRecordMaker(std::int32_t codecKind, std::int32_t mode);

    // The most bytes a file of `fileSize` bytes can compress to.
    std::uint64_t roomFor(std::uint64_t fileSize) const override;

    // Reads `handle`, the opened `file`, whole and closes it. Its record,
    // with the status Read; nullopt when a read fails or the file has become
    // shorter (status Unreadable), or when compression fails (status Read).
    std::optional<Record> make(SourceFile& file, platform::RegularFile handle) override;

private:
    // The room a file of `length` bytes and its record take in a buffer.
    static std::uint64_t bufferFor(std::uint32_t length);

    package::ZpkRecordCompressor compressor_;
    const std::int32_t mode_;
    platform::WorkBuffer kept_;  // made at the first file
};

}  // namespace engine
