#include "source_files.h"

#include <cstring>
#include <memory>

namespace engine {

namespace {

// A worker keeps a buffer, sized for a file up to this length and its
// record, from file to file.
constexpr std::uint32_t kKeptFileLength = 4 << 20;

}  // namespace

BookRecordMaker::BookRecordMaker(std::int32_t codecKind, std::int32_t mode)
    : compressor_(codecKind), mode_(mode) {}

std::optional<Record> BookRecordMaker::make(SourceFile& file, platform::RegularFile handle) {
    const auto length = static_cast<std::uint32_t>(file.size);
    // A file larger than the kept buffer gets one of its own, which goes
    // with it; the kept buffer stays for the files after.
    platform::WorkBuffer largeFileBuffer;
    if (length > kKeptFileLength) {
        largeFileBuffer = platform::WorkBuffer(bufferFor(length));
    } else if (!kept_.data()) {
        kept_ = platform::WorkBuffer(bufferFor(kKeptFileLength));
    }
    std::uint8_t* const bytes = largeFileBuffer.data() ? largeFileBuffer.data() : kept_.data();
    if (length > 0 && !handle.read(bytes, length)) {
        file.status = SourceFile::Status::Unreadable;
        return std::nullopt;
    }
    file.status = SourceFile::Status::Read;
    Record record;
    if (length > 0) {
        // The record is made after the file's bytes and copied out at its
        // own length: the buffer's pages are touched once, the record's
        // copy no more than it needs.
        std::uint8_t* const made = bytes + length;
        const std::optional<std::uint64_t> madeLength =
            compressor_.recordInto(bytes, length, mode_, made);
        if (!madeLength) return std::nullopt;
        record.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(*madeLength);
        std::memcpy(record.bytes.get(), made, *madeLength);
        record.length = *madeLength;
    }
    return record;
}

std::uint64_t BookRecordMaker::bufferFor(std::uint32_t length) {
    return length + package::ZpkRecordCompressor::recordBound(length);
}

std::uint64_t BookRecordMaker::roomFor(std::uint64_t fileSize) const {
    return package::ZpkRecordCompressor::recordBound(static_cast<std::uint32_t>(fileSize));
}

}  // namespace engine
