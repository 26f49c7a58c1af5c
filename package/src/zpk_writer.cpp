/*
 * Writes a package front to back: an optional stub, a header with blank slots, the file records,
 * then the tail sections, and last seeks back to fill in the slots. ZpkRecordCompressor masks and
 * compresses a file's bytes; ZpkWriter appends the result and notes its offset in a folder tree
 * that becomes the directory. end_ is the offset of the next byte, counted from the start of the
 * stub, and damaged_ stays set after a failed write so that nothing more is appended. Calls run
 * open(), then addFile() or addRecord(), then close(); until close() the slots in the file are
 * zero.
 */
#include "package/zpk_writer.h"

#include "package/rc4.h"
#include "platform/little_endian.h"

#include <tinyxml2.h>

#include <algorithm>
#include <new>
#include <vector>

namespace package {

namespace {

constexpr std::size_t kWriteBufferSize = 1 << 20;

bool holdsConfigDelimiter(std::string_view text) {
    // The explicit length 2 is needed because the literal starts with a NUL, which would otherwise
    // end the view at once and match nothing.
    return text.find_first_of(std::string_view("\0\x01", 2)) != std::string_view::npos;
}

}  // namespace

ZpkRecordCompressor::ZpkRecordCompressor(std::int32_t codecKind) : codec_(createCodec(codecKind)) {}

// Callers must have checked that codec_ is set and that the bound fits in 32 bits, and out must
// hold the block header plus zpkCompressBound(length) bytes.
std::optional<std::uint64_t> ZpkRecordCompressor::compressInto(const std::uint8_t* bytes,
                                                               std::uint32_t length,
                                                               std::int32_t mode,
                                                               std::uint8_t* out) {
    // Goes in as the room for the stream and comes back as its real length, which is why the
    // header is written after compressing.
    std::uint32_t storedLength = static_cast<std::uint32_t>(zpkCompressBound(length));
    if (codec_->compress(out + kZpkBlockHeaderSize, &storedLength, bytes, length, mode) < 0)
        return std::nullopt;
    platform::writeU32(out, length);
    platform::writeU32(out + 4, storedLength);
    return kZpkBlockHeaderSize + storedLength;
}

std::optional<std::string_view> ZpkRecordCompressor::compress(const std::uint8_t* bytes,
                                                              std::uint32_t length,
                                                              std::int32_t mode) {
    // Kept in 64 bits so that a length near the top of the 32-bit range is refused here rather
    // than cut short in compressInto().
    const std::uint64_t bound = zpkCompressBound(length);
    if (!codec_ || bound > UINT32_MAX) return std::nullopt;
    const std::uint64_t needed = kZpkBlockHeaderSize + bound;
    // The buffer only grows and is reused between records. A length of 1600 needs a bound of 1600
    // + 100 + 67 = 1767 bytes plus the header, and a smaller record afterwards allocates nothing.
    if (capacity_ < needed) {
        buffer_.reset(new (std::nothrow) std::uint8_t[needed]);
        // A failed allocation has already dropped the old buffer, so the capacity must go to 0 or
        // the next call would write through a null pointer.
        capacity_ = buffer_ ? needed : 0;
        if (!buffer_) return std::nullopt;
    }
    const std::optional<std::uint64_t> size = compressInto(bytes, length, mode, buffer_.get());
    if (!size) return std::nullopt;
    // The view points into buffer_, so it holds only until the next compression; use or copy it
    // before then.
    return std::string_view(reinterpret_cast<const char*>(buffer_.get()), *size);
}

std::optional<std::string_view> ZpkRecordCompressor::record(std::uint8_t* bytes,
                                                            std::uint32_t length,
                                                            std::int32_t mode) {
    if (!bytes || length == 0) return std::string_view();
    // Masks the caller's bytes in place; they stay masked afterwards, even when compression fails.
    zpkApplyContentMask(bytes, length);
    return compress(bytes, length, mode);
}

std::uint64_t ZpkRecordCompressor::recordBound(std::uint32_t length) {
    return length == 0 ? 0 : kZpkBlockHeaderSize + zpkCompressBound(length);
}

// Like record(), but writes to the caller's memory, which must hold recordBound(length) bytes.
// Empty input gives size 0, in step with a bound of 0.
std::optional<std::uint64_t> ZpkRecordCompressor::recordInto(std::uint8_t* bytes,
                                                             std::uint32_t length,
                                                             std::int32_t mode, std::uint8_t* out) {
    if (!bytes || length == 0) return 0;
    // Tested before masking, so a refusal at this point leaves the input unchanged.
    if (!codec_ || zpkCompressBound(length) > UINT32_MAX) return std::nullopt;
    zpkApplyContentMask(bytes, length);
    return compressInto(bytes, length, mode, out);
}

ZpkWriter::ZpkWriter() : ZpkWriter(kZpkMaxPackageSize) {}

ZpkWriter::ZpkWriter(std::uint64_t sizeLimit) : sizeLimit_(sizeLimit) {}

// Finishes a package that is still being written but drops the result; call close() directly to
// learn whether it succeeded. A project document that was set must still be alive here.
ZpkWriter::~ZpkWriter() { close(); }

// Applies to later addFile() calls and to the configuration section. release() does not reset it,
// so it carries over to the next package.
void ZpkWriter::setCompressionMode(std::int32_t mode) { compressionMode_ = mode; }

bool ZpkWriter::open(const std::string& path, const std::uint8_t* stub, std::uint32_t stubLength,
                     std::int32_t codecKind, const platform::Guid* guid) {
    // The state is tested before fopen because "w+b" empties an existing file, which could be the
    // very package being written.
    if (path.empty() || state_ != State::closed) return false;
    return open(std::fopen(path.c_str(), "w+b"), stub, stubLength, codecKind, guid);
}

// Takes ownership of the file: it is closed on each failure path, including the refusal when a
// package is already open.
bool ZpkWriter::open(std::FILE* file, const std::uint8_t* stub, std::uint32_t stubLength,
                     std::int32_t codecKind, const platform::Guid* guid) {
    if (!file) return false;
    if (state_ != State::closed) {
        std::fclose(file);
        return false;
    }
    // Records are appended one small piece after another: a large buffer
    // keeps the writes few (stdio would pick the block size, 4 KiB).
    writeBuffer_ = platform::WorkBuffer(kWriteBufferSize);
    // stdio uses this memory until fclose, so writeBuffer_ may be freed only after that, as
    // releaseFile() does. The call must also come before the first write to the stream.
    std::setvbuf(file, reinterpret_cast<char*>(writeBuffer_.data()), _IOFBF, kWriteBufferSize);
    file_ = file;
    end_ = 0;
    damaged_ = false;

    stubLength_ = stub ? stubLength : 0;
    // A null stub counts as length 0, and stub and header must fit together before anything is
    // written.
    if (!fits(std::uint64_t{stubLength_} + kZpkHeaderSize) || !append(stub, stubLength_)) {
        return failOpen();
    }
    guid_ = platform::guidToBytes(guid ? *guid : platform::createGuid());
    codecKind_ = codecKind;
    compressor_.emplace(codecKind);
    if (!compressor_->valid()) return failOpen();

    std::string header(kZpkMagic.begin(), kZpkMagic.end());
    platform::appendU32(header, kZpkVersion);
    header.append(guid_.begin(), guid_.end());
    platform::appendU32(header, static_cast<std::uint32_t>(codecKind_));
    // Zeros hold the place of the slots, whose values are known only once the tail is written;
    // writeSlots() overwrites them.
    header.append(4 * kZpkSlotCount, '\0');
    if (!append(header) || !afterOpenHook()) return failOpen();
    // Set last, so that a failure further up never leads close() to write a tail.
    state_ = State::writing;
    return true;
}

bool ZpkWriter::failOpen() {
    release();
    return false;
}

bool ZpkWriter::addFile(const std::string& path, std::uint8_t* bytes, std::uint32_t length) {
    if (state_ != State::writing || damaged_ || !zpkStorablePath(path)) return false;
    // Null bytes mean an empty file whatever the length says, so the limit applies only to real
    // content. Both tests come before record() masks the input.
    if (bytes && length > kZpkMaxFileSize) return false;
    const std::optional<std::string_view> record =
        compressor_->record(bytes, length, compressionMode_);
    return record && addRecord(path, *record);
}

bool ZpkWriter::addRecord(const std::string& path, std::string_view record) {
    if (state_ != State::writing || damaged_ || !zpkStorablePath(path)) return false;
    // The record first: a file refused here leaves no folder of its path in
    // the directory.
    std::uint32_t position = 0;
    // An empty file stores no record and keeps position 0, which no real record can have because
    // the header lies before it.
    if (!record.empty()) {
        if (!fits(record.size())) return false;
        position = static_cast<std::uint32_t>(end_);
        if (!append(record)) return false;
    }
    const std::vector<std::string_view> components = zpkSplitPath(path);
    tree_.enter("\\");
    // All components but the last are folders: for a, b and c.htm this adds and enters a, then b,
    // and the file node c.htm goes into b.
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        tree_.addNode(components[i], 0, ZpkNodeKind::folder);
        tree_.enter(components[i]);
    }
    tree_.addNode(components.back(), position, ZpkNodeKind::file);
    tree_.enter("\\");
    return true;
}

// Keeps only the pointer. The document must live until close(), which also removes the first
// config element from it.
void ZpkWriter::setProjectDocument(tinyxml2::XMLDocument* document) { document_ = document; }

// A repeated key replaces its earlier value. The delimiter bytes are refused because
// configurationBytes() joins the entries without escaping.
platform::Expected<void> ZpkWriter::setConfigValue(const std::string& key,
                                                   const std::string& value) {
    if (key.empty() || value.empty())
        return platform::Failure{"a configuration key or value is empty"};
    if (holdsConfigDelimiter(key) || holdsConfigDelimiter(value))
        return platform::Failure{"a configuration key or value holds byte 0x00 or 0x01"};
    configuration_[key] = value;
    return {};
}

bool ZpkWriter::close() {
    const bool wasWriting = state_ == State::writing;
    const bool tailWritten = wasWriting && !damaged_ && writeTail();
    // The file is closed here rather than in release(), which ignores the result, so that a failed
    // final flush makes close() return false. Closing an already closed writer returns true.
    const bool fileClosed = releaseFile();
    release();
    return !wasWriting || (tailWritten && fileClosed);
}

bool ZpkWriter::writeTail() {
    // A section that is not written keeps slot 0.
    std::uint32_t slots[kZpkSlotCount] = {};
    if (!appendSection(directoryStream(), slots, 0)) return false;

    if (std::string text = documentSectionText(); !text.empty()) {
        std::string plain;
        // The text carries its own length inside the section: 100 bytes of XML make 104 bytes of
        // content, and appendSection() puts the outer length 104 in front.
        platform::appendU32(plain, static_cast<std::uint32_t>(text.size()));
        plain += text;
        if (!appendSection(std::move(plain), slots, 1)) return false;
    }

    // A configuration that cannot be compressed leaves its slot at 0 so the
    // package stays readable, but the book is incomplete: close() fails.
    bool configurationStored = true;
    if (!configuration_.empty()) {
        const std::string plain = configurationBytes();
        const auto block =
            plain.size() > kZpkMaxConfigurationSize
                ? std::nullopt
                : compressor_->compress(reinterpret_cast<const std::uint8_t*>(plain.data()),
                                        static_cast<std::uint32_t>(plain.size()), compressionMode_);
        configurationStored = block && appendSection(std::string(*block), slots, 2);
        // A configuration that was merely refused lets the tail go on, but a failed write ends it.
        if (damaged_) return false;
    }

    std::string reservedAndTrailer;
    platform::appendU32(reservedAndTrailer, 0);
    if (stubLength_ > 0) {
        platform::appendU16(reservedAndTrailer, kZpkTrailerMark);
        platform::appendU32(reservedAndTrailer, stubLength_);
    }
    // The last slot points at the reserved word, which is 4 bytes alone or 10 bytes with the
    // trailer that a stub adds.
    slots[3] = static_cast<std::uint32_t>(end_);
    if (!fits(reservedAndTrailer.size()) || !append(reservedAndTrailer)) return false;
    return writeSlots(slots) && configurationStored;
}

bool ZpkWriter::append(const void* bytes, std::size_t length) {
    if (damaged_) return false;
    // After a short write end_ would no longer match the file, so the damage is permanent for this
    // package. Length 0 skips fwrite since bytes may be null.
    if (length > 0 && std::fwrite(bytes, 1, length, file_) != length) damaged_ = true;
    if (!damaged_) end_ += length;
    return !damaged_;
}

// Takes its own copy of the content because it is enciphered in place. The size tests run before
// any write, so a refused section leaves the file and its slot untouched.
bool ZpkWriter::appendSection(std::string plain, std::uint32_t (&slots)[kZpkSlotCount], int slot) {
    // A section a reader would refuse makes no book.
    if (plain.size() > kZpkMaxSectionLength[slot] || !fits(4 + std::uint64_t{plain.size()})) {
        return false;
    }
    // A fresh cipher per section restarts the keystream, so each section can be deciphered alone.
    // The length word in front stays plain.
    Rc4(guid_).apply(std::span(reinterpret_cast<std::uint8_t*>(plain.data()), plain.size()));
    std::string length;
    platform::appendU32(length, static_cast<std::uint32_t>(plain.size()));
    const auto position = static_cast<std::uint32_t>(end_);
    if (!append(length) || !append(plain)) return false;
    slots[slot] = position;
    return true;
}

// Depth first, each folder's children in the order they were added, with an
// explicit stack of (folder, next child) instead of recursion.
std::string ZpkWriter::directoryStream() const {
    std::string stream;
    std::vector<std::pair<const ZpkNode*, std::size_t>> stack{{&tree_.root(), 0}};
    while (!stack.empty()) {
        // Copied out of the stack, as the pop and the pushes below would invalidate a reference.
        auto [folder, next] = stack.back();
        stack.pop_back();
        const auto& children = folder->children();
        bool enteredChild = false;
        for (; next < children.size() && !enteredChild; ++next) {
            const ZpkNode& child = *children[next];
            if (child.isFile()) {
                stream += child.name();
                stream += '\0';
                platform::appendU32(stream, child.position());
                continue;
            }
            // The parent goes back first with the index after this child, so the child is handled
            // next and the parent then resumes. A root with file a and folder d holding b gives:
            // a, open d, b, close, end.
            stack.emplace_back(folder, next + 1);
            stack.emplace_back(&child, 0);
            stream += static_cast<char>(kZpkOpenFolder);
            stream += child.name();
            stream += '\0';
            enteredChild = true;
        }
        if (!enteredChild) {
            stream += static_cast<char>(stack.empty() ? kZpkEndOfDirectory : kZpkCloseFolder);
        }
    }
    return stream;
}

// The project document without its first `config` element, as XML text.
std::string ZpkWriter::documentSectionText() {
    if (!document_) return {};
    if (tinyxml2::XMLElement* root = document_->RootElement()) {
        if (tinyxml2::XMLElement* config = root->FirstChildElement("config")) {
            root->DeleteChild(config);
        }
    }
    tinyxml2::XMLPrinter printer;
    document_->Print(&printer);
    // CStrSize() counts the closing NUL, which is not part of the section.
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

std::string ZpkWriter::configurationBytes() const {
    std::string bytes;
    for (const auto& [key, value] : configuration_) {
        bytes += key;
        bytes += kZpkConfigSeparator;
        bytes += value;
        bytes += kZpkConfigSeparator;
    }
    return bytes;
}

bool ZpkWriter::writeSlots(const std::uint32_t (&slots)[kZpkSlotCount]) {
    std::string bytes;
    for (std::uint32_t slot : slots) platform::appendU32(bytes, slot);
    // Offsets count from the start of the file, so the stub comes before the header's slot offset.
    // end_ is left alone, and nothing may be appended after this seek.
    const long slotsPosition = static_cast<long>(stubLength_ + kZpkSlotsOffset);
    if (std::fseek(file_, slotsPosition, SEEK_SET) != 0 ||
        std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        damaged_ = true;
        return false;
    }
    return true;
}

// Closes the file; false when buffered bytes could not be written.
bool ZpkWriter::releaseFile() {
    if (!file_) return true;
    const bool flushed = std::fflush(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    writeBuffer_ = {};
    return flushed && closed;
}

// Also runs after a failed open(), so configuration values and a document set beforehand are lost
// and must be set again.
void ZpkWriter::release() {
    releaseFile();
    compressor_.reset();
    state_ = State::closed;
    tree_.clear();
    configuration_.clear();
    document_ = nullptr;
}

}  // namespace package
