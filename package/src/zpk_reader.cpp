/*
 * Opens a ZPK package from a file or a memory buffer and serves its directory, document,
 * configuration and files. Opening finds the header, checks version and codec, then reads the
 * directory before the other sections; the first failure closes the reader and leaves only the
 * reason. File contents are read on demand: the tree gives a record's position, recordInfo()
 * checks its framing against the neighbours found while opening, and readFile() expands and
 * unmasks it. The byte sources check their own bounds, while withinPackage() also keeps positions
 * clear of the header and the stub trailer.
 */
#include "package/zpk_reader.h"

#include "package/rc4.h"
#include "platform/file_io.h"
#include "platform/little_endian.h"
#include "platform/xml_limits.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace package {

// --- Byte sources -----------------------------------------------------------

class ZpkReader::Source {
public:
    virtual ~Source() = default;
    virtual std::uint64_t size() const = 0;
    // Reads exactly `length` bytes at `position`; safe from several threads.
    virtual bool readAt(std::uint64_t position, void* into, std::size_t length) const = 0;

    // Allocates `length` bytes before the read is tried, so callers bound the length first. A
    // short read gives nullopt, not a shorter string.
    std::optional<std::string> readString(std::uint64_t position, std::size_t length) const {
        std::string bytes(length, '\0');
        if (!readAt(position, bytes.data(), length)) return std::nullopt;
        return bytes;
    }
};

// A file on disk, whose size is taken once when it is opened. Every read shares the one stream
// position, which is why reads are serialised.
class ZpkReader::FileSource final : public Source {
public:
    // A pipe or device is refused at once: opening and reading it could
    // block for ever.
    static std::unique_ptr<FileSource> open(const std::string& path) {
        std::FILE* file = platform::openRegularFile(path);
        if (!file) return nullptr;
        // The source owns the stream from here on, so each early return below also closes the
        // file.
        auto source = std::unique_ptr<FileSource>(new FileSource(file));
        if (std::fseek(file, 0, SEEK_END) != 0) return nullptr;
        const long end = std::ftell(file);
        if (end < 0) return nullptr;
        source->size_ = static_cast<std::uint64_t>(end);
        return source;
    }
    ~FileSource() override { std::fclose(file_); }

    std::uint64_t size() const override { return size_; }

    bool readAt(std::uint64_t position, void* into, std::size_t length) const override {
        // Written as a subtraction because `position + length` could wrap. The first test makes
        // sure that `size_ - position` cannot wrap either.
        if (position > size_ || length > size_ - position) return false;
        // The lock covers the seek and the read together: a seek by another thread between them
        // would make this read return bytes from the wrong place.
        const std::lock_guard lock(mutex_);
        return std::fseek(file_, static_cast<long>(position), SEEK_SET) == 0 &&
               std::fread(into, 1, length, file_) == length;
    }

private:
    explicit FileSource(std::FILE* file) : file_(file) {}

    // Mutable because readAt() is const yet has to lock.
    mutable std::mutex mutex_;
    std::FILE* const file_;
    std::uint64_t size_ = 0;
};

// A package held in memory. It has no stream position to share, so reads need no lock.
class ZpkReader::MemorySource final : public Source {
public:
    explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}

    std::uint64_t size() const override { return bytes_.size(); }

    bool readAt(std::uint64_t position, void* into, std::size_t length) const override {
        // The same bounds rule as for a file: a read that ends exactly at the last byte passes,
        // and one byte more fails before anything is copied.
        if (position > bytes_.size() || length > bytes_.size() - position) return false;
        std::copy_n(bytes_.data() + position, length, static_cast<char*>(into));
        return true;
    }

private:
    const std::string bytes_;
};

// --- Locating the header ----------------------------------------------------

namespace {

// Where the package lies in the file: it starts at stubLength (0 without a stub) and ends just
// before packageEnd.
struct HeaderLocation {
    std::uint32_t stubLength = 0;
    std::uint64_t packageEnd = 0;
};

template <typename Source>
bool hasMagicAt(const Source& source, std::uint64_t position) {
    std::array<std::uint8_t, kZpkMagic.size()> magic{};
    // A source too short for the magic makes readAt() fail, so the answer is false and the zeroed
    // array is not compared.
    return source.readAt(position, magic.data(), magic.size()) && magic == kZpkMagic;
}

// A self-executing book ends with AA 55 and the stub length S > 0, and its
// header lies at S; anything else must start with the header.
template <typename Source>
ZpkExpected<HeaderLocation> locateHeader(const Source& source) {
    const std::uint64_t size = source.size();
    std::array<std::uint8_t, kZpkTrailerSize> trailer{};
    // The size test comes first, as `size - kZpkTrailerSize` would wrap for a shorter file. A mark
    // followed by a stub length of 0 does not count as a trailer, and the file is then judged as a
    // plain book.
    if (size >= kZpkTrailerSize &&
        source.readAt(size - kZpkTrailerSize, trailer.data(), trailer.size()) &&
        platform::readU16(trailer.data()) == kZpkTrailerMark &&
        platform::readU32(trailer.data() + 2) > 0) {
        const std::uint32_t stubLength = platform::readU32(trailer.data() + 2);
        const std::uint64_t packageEnd = size - kZpkTrailerSize;
        // Widened to 64 bits so that a stub length near the 32-bit maximum cannot wrap and pass.
        // In a file of 5000 bytes with a stub of 3000, the header must fit between offset 3000 and
        // the start of the trailer.
        if (std::uint64_t{stubLength} + kZpkHeaderSize > packageEnd) {
            return ZpkFailure{ZpkError::badTrailer,
                              "the stub trailer gives a stub of " + std::to_string(stubLength) +
                                  " bytes, which leaves no room for a package in a file of " +
                                  std::to_string(size) + " bytes"};
        }
        // Once a trailer has been recognised there is no falling back to offset 0: a missing
        // header here is reported as a bad trailer.
        if (!hasMagicAt(source, stubLength)) {
            return ZpkFailure{ZpkError::badTrailer, "the stub trailer points at offset " +
                                                        std::to_string(stubLength) +
                                                        ", where there is no package header"};
        }
        return HeaderLocation{stubLength, packageEnd};
    }
    if (size < kZpkHeaderSize) {
        return ZpkFailure{ZpkError::notAPackage, "the file is too short (" + std::to_string(size) +
                                                     " bytes) to hold a package header"};
    }
    if (!hasMagicAt(source, 0)) {
        return ZpkFailure{ZpkError::notAPackage,
                          "the file neither starts with a ZPK header nor ends with a stub trailer"};
    }
    return HeaderLocation{0, size};
}

// Indexed by slot number, so the order must match slots 0 to 2 of the header. Slot 3, the reserved
// word, has no name here and is not read through readSection().
const char* const kSectionNames[] = {"directory", "document", "configuration"};

// A raw length no LZO1X stream of `storedLength` bytes can expand to, or
// one beyond the largest file a package may hold.
bool rawLengthImpossible(std::uint64_t rawLength, std::uint64_t storedLength) {
    // Both lengths arrive as 64-bit values, so the product is not cut to 32 bits. Callers ask this
    // before they allocate the raw length, which comes straight from the package.
    return rawLength > kZpkMaxFileSize ||
           rawLength > storedLength * kZpkMaxExpansion + kZpkExpansionSlack;
}

}  // namespace

// --- Opening ------------------------------------------------------------------

ZpkReader::ZpkReader() = default;
// Defined here because destroying source_ needs the complete Source type.
ZpkReader::~ZpkReader() = default;

// Looks only for the trailer and the magic. Version, codec and sections are not examined, so
// open() may still refuse a file that is recognised here.
ZpkFileKind ZpkReader::probe(const std::string& path) {
    const auto source = FileSource::open(path);
    if (!source) return ZpkFileKind::notAPackage;
    const auto location = locateHeader(*source);
    if (!location) return ZpkFileKind::notAPackage;
    return location->stubLength > 0 ? ZpkFileKind::selfExecutingBook : ZpkFileKind::bookFile;
}

bool ZpkReader::open(const std::string& path) {
    // Closing comes first: the previous package is gone even if the new path cannot be opened, and
    // the failure set below is not wiped by close().
    close();
    auto source = FileSource::open(path);
    if (!source) return fail(ZpkError::cannotOpen, "cannot open " + path + " for reading");
    return openSource(std::move(source));
}

bool ZpkReader::openBytes(std::string bytes) {
    close();
    return openSource(std::make_unique<MemorySource>(std::move(bytes)));
}

bool ZpkReader::openSource(std::unique_ptr<Source> source) {
    source_ = std::move(source);
    // The order matters: readHeader() sets the stub length, slots, guid and codec that
    // readSections() works with.
    if (readHeader() && readSections()) return true;
    // close() also clears failure_, so the reason is moved aside and put back once the half-read
    // package has been dropped.
    ZpkFailure failure = std::move(failure_);
    close();
    failure_ = std::move(failure);
    return false;
}

// Brings every member back to its empty state, including the last failure. The tree's nodes are
// deleted, so node pointers obtained from findFile(), findFolder() or entries() must not be used
// afterwards.
void ZpkReader::close() {
    source_.reset();
    codec_.reset();
    failure_ = {};
    header_ = {};
    sections_ = {};
    boundaries_.clear();
    tree_.clear();
    documentXml_.clear();
    configuration_.clear();
}

bool ZpkReader::isOpen() const { return source_ != nullptr; }

std::uint64_t ZpkReader::fileSize() const { return source_ ? source_->size() : 0; }

// Returns false so that a caller can record the reason and leave in a single return statement.
bool ZpkReader::fail(ZpkError code, std::string message) {
    failure_ = ZpkFailure{code, std::move(message)};
    return false;
}

// Needs an open source and a stub length already stored in header_. Only a file with a stub has a
// trailer to leave out.
std::uint64_t ZpkReader::packageEnd() const {
    const std::uint64_t size = source_->size();
    return header_.stubLength > 0 ? size - kZpkTrailerSize : size;
}

// True when the range lies after the header and before the trailer. If the package data runs from
// 64 to 1000, position 990 with length 10 passes and length 11 fails; position 1001 fails before
// the subtraction could wrap. A length of 0 at the very end passes.
bool ZpkReader::withinPackage(std::uint64_t position, std::uint64_t length) const {
    const std::uint64_t start = std::uint64_t{header_.stubLength} + kZpkHeaderSize;
    const std::uint64_t end = packageEnd();
    return position >= start && position <= end && length <= end - position;
}

bool ZpkReader::readHeader() {
    const auto location = locateHeader(*source_);
    if (!location) {
        failure_ = location.failure();
        return false;
    }
    // Stored before anything else is checked, because packageEnd() and withinPackage() calculate
    // from it.
    header_.stubLength = location->stubLength;

    std::array<std::uint8_t, kZpkHeaderSize> bytes{};
    // locateHeader() has already made sure that a whole header fits at this offset, so a failure
    // here is a failed read and not a short file.
    if (!source_->readAt(header_.stubLength, bytes.data(), bytes.size())) {
        return fail(ZpkError::readFailed, "cannot read the package header");
    }
    header_.version = platform::readU32(bytes.data() + kZpkVersionOffset);
    std::copy_n(bytes.begin() + kZpkGuidOffset, kZpkGuidSize, header_.guid.begin());
    header_.codecKind =
        static_cast<std::int32_t>(platform::readU32(bytes.data() + kZpkCodecKindOffset));
    for (int slot = 0; slot < kZpkSlotCount; ++slot) {
        header_.slots[slot] = platform::readU32(bytes.data() + kZpkSlotsOffset + 4 * slot);
    }
    if (header_.version != kZpkVersion) {
        return fail(ZpkError::unsupportedVersion,
                    "the package has version " + std::to_string(header_.version) +
                        "; this reader reads version " + std::to_string(kZpkVersion));
    }
    // The configuration and the file records are expanded with this codec, so an unknown kind is
    // refused before any section is read.
    codec_ = createCodec(header_.codecKind);
    if (!codec_) {
        return fail(ZpkError::unknownCodec, "the package uses codec kind " +
                                                std::to_string(header_.codecKind) +
                                                ", which this reader does not know");
    }
    return true;
}

bool ZpkReader::readSections() {
    // The directory is the one section that must be present. For the document and the
    // configuration, a slot of 0 means that there is none.
    if (header_.slots[0] == 0) {
        return fail(ZpkError::badSection, "the package has no directory section");
    }
    // A slot of 0 fails here too, as offset 0 lies before the end of the header.
    if (!withinPackage(header_.slots[3], 4)) {
        return fail(ZpkError::badSection, "the reserved word's position " +
                                              std::to_string(header_.slots[3]) +
                                              " lies outside the package");
    }
    const auto directory = readSection(0);
    // The tree must be complete before the record positions can be compared with each other and
    // with the sections.
    if (!directory || !parseDirectory(*directory) || !checkRecordPositions()) return false;
    if (header_.slots[1] != 0) {
        const auto document = readSection(1);
        if (!document || !parseDocument(*document)) return false;
    }
    if (header_.slots[2] != 0) {
        const auto configuration = readSection(2);
        if (!configuration || !parseConfiguration(*configuration)) return false;
    }
    return true;
}

// A section is a 32-bit length followed by that many enciphered bytes. Returns them deciphered, or
// nullopt with failure_ already set, so callers just return false.
std::optional<std::string> ZpkReader::readSection(int slot) {
    const std::uint32_t position = header_.slots[slot];
    const std::string name = kSectionNames[slot];
    std::uint8_t lengthBytes[4];
    if (!withinPackage(position, 4) || !source_->readAt(position, lengthBytes, 4)) {
        fail(ZpkError::badSection, "the " + name + " section's position " +
                                       std::to_string(position) + " lies outside the package");
        return std::nullopt;
    }
    const std::uint32_t length = platform::readU32(lengthBytes);
    // Checked before readString() allocates, so a false length cannot ask for more memory than the
    // section's own bound.
    if (length > kZpkMaxSectionLength[slot]) {
        fail(ZpkError::sectionTooLarge, "the " + name + " section claims " +
                                            std::to_string(length) + " bytes, more than the " +
                                            std::to_string(kZpkMaxSectionLength[slot]) +
                                            " it may hold");
        return std::nullopt;
    }
    // The position is widened before 4 is added, as a 32-bit sum could wrap to a small offset. A
    // section of length 0 passes here and is left to its parser.
    if (!withinPackage(std::uint64_t{position} + 4, length)) {
        fail(ZpkError::badSection, "the " + name + " section claims " + std::to_string(length) +
                                       " bytes, more than the package holds after it");
        return std::nullopt;
    }
    auto plain = source_->readString(std::uint64_t{position} + 4, length);
    if (!plain) {
        fail(ZpkError::readFailed, "cannot read the " + name + " section");
        return std::nullopt;
    }
    // Each section gets a new cipher started from the guid, so one section can be deciphered
    // without having read the others.
    Rc4(header_.guid).apply(std::span(reinterpret_cast<std::uint8_t*>(plain->data()), length));
    // Noted only once the section has been read, so a section that failed leaves its entry as it
    // was.
    sections_[slot] = ZpkSection{position, length};
    return plain;
}

// --- Sections -----------------------------------------------------------------

namespace {

// A read position in the deciphered directory. peek() needs atEnd() to be false; name() takes the
// bytes up to the next zero and steps past it, or leaves `at` unchanged when there is no zero.
struct DirectoryCursor {
    std::string_view stream;
    std::size_t at = 0;

    bool atEnd() const { return at >= stream.size(); }
    std::uint8_t peek() const { return static_cast<std::uint8_t>(stream[at]); }
    std::optional<std::string_view> name() {
        const std::size_t zero = stream.find('\0', at);
        if (zero == std::string_view::npos) return std::nullopt;
        const std::string_view found = stream.substr(at, zero - at);
        at = zero + 1;
        return found;
    }
};

}  // namespace

// Rebuilds the tree from a flat run of entries, without recursion. For a folder "img" holding
// "a.gif", the stream is: open mark, "img", zero, "a.gif", zero, four position bytes, close mark,
// end mark. The tree's current folder is the place where the next entry goes, and `depth` counts
// the folders open at that point.
bool ZpkReader::parseDirectory(std::string_view stream) {
    DirectoryCursor cursor{stream};
    // Reports the cursor's offset as it stands, which is why the name errors below first set it
    // back to the start of the name.
    const auto damage = [&](ZpkError code, const std::string& what) {
        return fail(code,
                    "the directory is damaged at byte " + std::to_string(cursor.at) + ": " + what);
    };
    int depth = 0;
    while (!cursor.atEnd()) {
        const std::uint8_t mark = cursor.peek();
        if (mark == kZpkEndOfDirectory) {
            ++cursor.at;
            if (depth > 0) return damage(ZpkError::badDirectory, "it ends inside a folder");
            if (!cursor.atEnd()) return damage(ZpkError::badDirectory, "bytes follow its end mark");
            // findFile() and findFolder() resolve a path without a leading separator from the
            // current folder, so the tree has to be left at the root.
            tree_.enter("\\");
            return true;
        }
        if (mark == kZpkCloseFolder) {
            if (depth == 0) return damage(ZpkError::badDirectory, "a folder end without a folder");
            ++cursor.at;
            tree_.enter("..");
            --depth;
            continue;
        }
        // A file entry has no mark of its own: a byte that is none of the three marks is already
        // the first letter of its name, so the cursor moves on only for a folder.
        const ZpkNodeKind kind = mark == kZpkOpenFolder ? ZpkNodeKind::folder : ZpkNodeKind::file;
        if (kind == ZpkNodeKind::folder) ++cursor.at;
        const std::size_t nameStart = cursor.at;
        const auto name = cursor.name();
        if (!name) return damage(ZpkError::badDirectory, "a name is not terminated");
        if (const ZpkNameProblem problem = zpkCheckName(*name); problem != ZpkNameProblem::none) {
            cursor.at = nameStart;
            return damage(ZpkError::badName, zpkDescribe(problem));
        }
        // addNode() would quietly return the existing node, so a repeated name has to be caught
        // before it. The comparison ignores ASCII case and is made per kind: "A.htm" and "a.htm"
        // clash, while a file and a folder may share a name.
        if (tree_.current().child(*name, kind)) {
            cursor.at = nameStart;
            return damage(ZpkError::duplicateName,
                          "the name \"" + std::string(*name) + "\" appears twice in one folder");
        }
        if (kind == ZpkNodeKind::folder) {
            // Counted before the folder is added: a depth equal to kZpkMaxNesting is still
            // accepted, one more is not.
            if (++depth > kZpkMaxNesting) {
                return damage(ZpkError::nestingTooDeep,
                              "folders nest deeper than " + std::to_string(kZpkMaxNesting));
            }
            tree_.addNode(*name, 0, kind);
            tree_.enter(*name);
            continue;
        }
        // name() leaves the cursor at most at the end of the stream, so the subtraction cannot
        // wrap.
        if (stream.size() - cursor.at < 4) {
            return damage(ZpkError::badDirectory, "a file entry lacks its position");
        }
        const std::uint32_t position = platform::readU32(stream.data() + cursor.at);
        // Position 0 marks an empty file without a record. For others only the room for the
        // framing is checked here; the lengths inside it are checked by recordInfo() when the file
        // is asked for.
        if (position != 0 && !withinPackage(position, kZpkBlockHeaderSize)) {
            return damage(ZpkError::badRecordPosition,
                          "the record of \"" + std::string(*name) + "\" would lie at " +
                              std::to_string(position) + ", outside the package");
        }
        cursor.at += 4;
        tree_.addNode(*name, position, kind);
    }
    // Reached when the stream runs out before an end mark, which includes an empty stream.
    return damage(ZpkError::badDirectory, "it ends without its end mark");
}

// Makes sure that no two files share a record and that no record starts where a section does, and
// builds the sorted list of starts for recordLimit(). Records at 100 and 300 with a section at 200
// give 100, 200, 300.
bool ZpkReader::checkRecordPositions() {
    std::vector<std::uint32_t> records;
    for (const ZpkNode* entry : entries()) {
        if (entry->isFile() && entry->position() != 0) records.push_back(entry->position());
    }
    // Sorting puts equal positions side by side, where adjacent_find() sees them, and is also what
    // the binary searches rely on.
    std::sort(records.begin(), records.end());
    if (const auto shared = std::adjacent_find(records.begin(), records.end());
        shared != records.end()) {
        return fail(ZpkError::badRecordPosition,
                    "the record at " + std::to_string(*shared) + " is shared by several files");
    }
    // A copy, so that `records` keeps only file positions: each slot is searched for among the
    // files, not among the slots inserted before it.
    boundaries_ = records;
    for (const std::uint32_t slot : header_.slots) {
        if (slot == 0) continue;
        if (std::binary_search(records.begin(), records.end(), slot)) {
            return fail(ZpkError::badRecordPosition,
                        "a file's record lies where a section starts, at " + std::to_string(slot));
        }
        // Inserting at the upper bound keeps the list sorted. The reserved word's slot is
        // included, so a record may not run into it either.
        boundaries_.insert(std::upper_bound(boundaries_.begin(), boundaries_.end(), slot), slot);
    }
    return true;
}

// The first start strictly beyond `position`, or the package end after the last one. With starts
// at 100, 200 and 300, the record at 100 must end by 200.
std::uint64_t ZpkReader::recordLimit(std::uint32_t position) const {
    const auto next = std::upper_bound(boundaries_.begin(), boundaries_.end(), position);
    return next == boundaries_.end() ? packageEnd() : *next;
}

bool ZpkReader::parseDocument(std::string_view plain) {
    // The size test must come first: with fewer than 4 bytes the length could not be read and the
    // subtraction would wrap. The stored length must equal the rest exactly, so trailing bytes are
    // refused as well.
    if (plain.size() < 4 || platform::readU32(plain.data()) != plain.size() - 4) {
        return fail(ZpkError::badDocument,
                    "the document section's text length does not match the section");
    }
    // Every reader of the document parses it: refused here, no one spends
    // quadratic time on it.
    if (const auto admitted = platform::admitXml(plain.substr(4)); !admitted) {
        return fail(ZpkError::badDocument, "the document cannot be read: " + admitted.reason());
    }
    documentXml_ = plain.substr(4);
    return true;
}

// The section holds one block, with raw length, stored length and compressed stream. Expanded, it
// is a run of keys and values that each end with the separator: key "a" with value "1" is four
// bytes, and a last value without its separator is an error. An expanded text of no bytes is
// accepted and gives no values.
bool ZpkReader::parseConfiguration(std::string_view plain) {
    const auto damage = [&](const std::string& what) {
        return fail(ZpkError::badConfiguration, "the configuration is damaged: " + what);
    };
    if (plain.size() < kZpkBlockHeaderSize ||
        platform::readU32(plain.data() + 4) != plain.size() - kZpkBlockHeaderSize) {
        return damage("its stored length does not match the section");
    }
    // The configuration has a bound of its own, tested before expandBlock() allocates the raw
    // length; the general test there allows up to the largest file size.
    if (platform::readU32(plain.data()) > kZpkMaxConfigurationSize) {
        return fail(ZpkError::sectionTooLarge,
                    "the configuration claims " + std::to_string(platform::readU32(plain.data())) +
                        " bytes, more than the " + std::to_string(kZpkMaxConfigurationSize) +
                        " it may hold");
    }
    const auto text =
        expandBlock(platform::readU32(plain.data()), plain.substr(kZpkBlockHeaderSize));
    if (!text) return damage(text.reason());

    const std::string_view pairs = *text;
    std::size_t at = 0;
    const auto nextField = [&]() -> std::optional<std::string_view> {
        const std::size_t end = pairs.find(kZpkConfigSeparator, at);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view field = pairs.substr(at, end - at);
        at = end + 1;
        return field;
    };
    while (at < pairs.size()) {
        const auto key = nextField();
        // The value is looked for only after a key was found, so the single test below covers both
        // a key and a value that lack their separator.
        const auto value = key ? nextField() : std::nullopt;
        if (!value) return damage("a pair is not terminated");
        if (key->empty() || value->empty()) return damage("an empty key or value");
        if (key->find('\0') != std::string_view::npos ||
            value->find('\0') != std::string_view::npos) {
            return damage("a key or value holds a zero byte");
        }
        // Strictly ascending order also rules out a repeated key, and configValue() depends on it
        // for its binary search.
        if (!configuration_.empty() && configuration_.back().first >= *key) {
            return damage("the keys are not in ascending order at \"" + std::string(*key) + "\"");
        }
        configuration_.emplace_back(*key, *value);
    }
    return true;
}

// --- Files ----------------------------------------------------------------------

ZpkExpected<std::string> ZpkReader::expandBlock(std::uint32_t rawLength,
                                                std::string_view stream) const {
    // Must come before the allocation below, which takes its size from the package.
    if (rawLengthImpossible(rawLength, stream.size())) {
        return ZpkFailure{ZpkError::badRecord, "a raw length of " + std::to_string(rawLength) +
                                                   " bytes is impossible for " +
                                                   std::to_string(stream.size()) + " stored bytes"};
    }
    std::string raw(rawLength, '\0');
    std::uint32_t expanded = rawLength;
    const std::int32_t status =
        codec_->decompress(reinterpret_cast<std::uint8_t*>(raw.data()), &expanded,
                           reinterpret_cast<const std::uint8_t*>(stream.data()),
                           static_cast<std::uint32_t>(stream.size()));
    // A stream that ends cleanly but makes fewer bytes than promised is refused too; otherwise the
    // zeros that filled `raw` would pass as content.
    if (status != 0 || expanded != rawLength) {
        return ZpkFailure{ZpkError::badStream, "the compressed stream is damaged (status " +
                                                   std::to_string(status) + ", " +
                                                   std::to_string(expanded) + " of " +
                                                   std::to_string(rawLength) + " bytes)"};
    }
    return raw;
}

// Reads and checks only the framing of a record, without expanding it. Meant for nodes of this
// reader's own tree, whose positions were checked when the directory was parsed.
ZpkExpected<ZpkRecordInfo> ZpkReader::recordInfo(const ZpkNode& file) const {
    if (!isOpen()) {
        return ZpkFailure{ZpkError::notOpen, "no package is open"};
    }
    if (!file.isFile()) {
        return ZpkFailure{ZpkError::notFound, file.bookPath() + " is a folder"};
    }
    // An empty file has no record. The default info, with position 0, is what readFile() takes as
    // the sign for it.
    if (file.position() == 0) return ZpkRecordInfo{};
    std::uint8_t framing[kZpkBlockHeaderSize];
    if (!source_->readAt(file.position(), framing, sizeof framing)) {
        return ZpkFailure{ZpkError::readFailed, "cannot read the record of " + file.bookPath()};
    }
    const ZpkRecordInfo info{file.position(), platform::readU32(framing),
                             platform::readU32(framing + 4)};
    if (!withinPackage(std::uint64_t{info.position} + kZpkBlockHeaderSize, info.storedLength)) {
        return ZpkFailure{ZpkError::badRecord,
                          "the record of " + file.bookPath() + " claims " +
                              std::to_string(info.storedLength) +
                              " stored bytes, more than the package holds after it"};
    }
    // The framing and stored bytes must end by the next start. For a record at 100 with the next
    // start at 200 they may take 100 bytes together, touching but not passing it. The check before
    // this one gives an overrun of the whole package its own message.
    if (std::uint64_t{info.position} + kZpkBlockHeaderSize + info.storedLength >
        recordLimit(info.position)) {
        return ZpkFailure{ZpkError::badRecord,
                          "the record of " + file.bookPath() +
                              " runs into the record or section that follows it"};
    }
    // expandBlock() makes the same test, but failing here spares reading the stored bytes and
    // covers callers that only want the info.
    if (rawLengthImpossible(info.rawLength, info.storedLength)) {
        return ZpkFailure{ZpkError::badRecord, "the record of " + file.bookPath() + " claims " +
                                                   std::to_string(info.rawLength) + " bytes from " +
                                                   std::to_string(info.storedLength) +
                                                   " stored bytes"};
    }
    return info;
}

ZpkExpected<std::string> ZpkReader::readFile(const ZpkNode& file) const {
    const auto info = recordInfo(file);
    if (!info) return info.failure();
    if (info->position == 0) return std::string();
    const auto stream = source_->readString(std::uint64_t{info->position} + kZpkBlockHeaderSize,
                                            info->storedLength);
    if (!stream) {
        return ZpkFailure{ZpkError::readFailed, "cannot read the record of " + file.bookPath()};
    }
    auto bytes = expandBlock(info->rawLength, *stream);
    if (!bytes) {
        // Keeps the error code from expandBlock() and adds the file's path, which that method does
        // not know.
        return ZpkFailure{bytes.failure().code,
                          "the record of " + file.bookPath() + ": " + bytes.reason()};
    }
    // The writer masks the contents before compressing them, so the mask can come off only after
    // expanding.
    zpkApplyContentMask(bytes->data(), bytes->size());
    return bytes;
}

ZpkExpected<std::string> ZpkReader::readFile(std::string_view bookPath) const {
    const ZpkNode* file = findFile(bookPath);
    if (!file) {
        // On a closed reader the tree is empty and the lookup finds nothing, so isOpen() decides
        // which of the two reasons is given.
        return ZpkFailure{isOpen() ? ZpkError::notFound : ZpkError::notOpen,
                          "no file " + std::string(bookPath) + " in the book"};
    }
    return readFile(*file);
}

const ZpkNode* ZpkReader::findFile(std::string_view bookPath) const {
    return tree_.find(bookPath, ZpkNodeKind::file);
}

const ZpkNode* ZpkReader::findFolder(std::string_view bookPath) const {
    return tree_.find(bookPath, ZpkNodeKind::folder);
}

// Lists everything below `folder` (the root when null), each folder directly before its contents;
// the starting folder is not included. A root holding folder "a" with file "x", then file "b",
// gives a, x, b. Each stack entry pairs a folder with the index of its next child, so deep nesting
// uses heap memory and not the call stack.
std::vector<const ZpkNode*> ZpkReader::entries(const ZpkNode* folder) const {
    std::vector<const ZpkNode*> found;
    std::vector<std::pair<const ZpkNode*, std::size_t>> stack{{folder ? folder : &tree_.root(), 0}};
    while (!stack.empty()) {
        auto& [current, next] = stack.back();
        if (next == current->children().size()) {
            stack.pop_back();
            continue;
        }
        // The index moves on before the push below, which may reallocate the stack and leave
        // `current` and `next` dangling; neither is used after it.
        const ZpkNode* child = current->children()[next++].get();
        found.push_back(child);
        if (child->isFolder()) stack.emplace_back(child, 0);
    }
    return found;
}

// An exact lookup that respects case, in the order parseConfiguration() enforced. The result
// points into configuration_ and lasts until the reader is closed or opens another package.
const std::string* ZpkReader::configValue(std::string_view key) const {
    const auto found = std::lower_bound(
        configuration_.begin(), configuration_.end(), key,
        [](const auto& pair, std::string_view wanted) { return pair.first < wanted; });
    // lower_bound() gives the first key not below the wanted one: looking for "b" among "a" and
    // "c" lands on "c", so equality still has to be tested.
    return (found != configuration_.end() && found->first == key) ? &found->second : nullptr;
}

const char* zpkErrorName(ZpkError error) {
    switch (error) {
    case ZpkError::none: return "no error";
    case ZpkError::notOpen: return "not open";
    case ZpkError::cannotOpen: return "cannot open";
    case ZpkError::readFailed: return "read failed";
    case ZpkError::notAPackage: return "not a package";
    case ZpkError::badTrailer: return "bad stub trailer";
    case ZpkError::unsupportedVersion: return "unsupported version";
    case ZpkError::unknownCodec: return "unknown codec";
    case ZpkError::badSection: return "bad section";
    case ZpkError::badDirectory: return "bad directory";
    case ZpkError::badName: return "bad name";
    case ZpkError::duplicateName: return "duplicate name";
    case ZpkError::nestingTooDeep: return "nesting too deep";
    case ZpkError::badRecordPosition: return "bad record position";
    case ZpkError::badRecord: return "bad record";
    case ZpkError::sectionTooLarge: return "section too large";
    case ZpkError::badStream: return "bad stream";
    case ZpkError::badDocument: return "bad document";
    case ZpkError::badConfiguration: return "bad configuration";
    case ZpkError::notFound: return "not found";
    }
    // Reached only for a value that is none of the enumerators above, such as a number cast to
    // ZpkError.
    return "unknown error";
}

}  // namespace package
