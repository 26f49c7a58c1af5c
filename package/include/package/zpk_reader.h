#pragma once
// ZpkReader: reads a package written by ZpkWriter, either a book file (.ebk)
// or a self-executing book (.exe) whose package sits behind the reader stub
// and is found through the stub trailer (the file's last 6 bytes: AA 55 and
// the u32 stub length).
//
// open() reads only the header and the three sections (directory, document,
// configuration); file records are read on demand, so a large book is never
// read whole. Every length and position is checked against the file before
// it is used: a damaged or hostile file gives a ZpkFailure naming the damage,
// never a crash, a hang or an allocation sized by an unchecked number. A
// ZpkFailure keeps its kind: the reader program and qbc tell "cannot open"
// and "not a book" from damage.
//
// Threads: open(), openBytes() and close() need exclusive access. Between
// them every const member may be called from any number of threads at once:
// records are read under a lock and expanded outside it.
//
// Typical use:
//     ZpkReader book;
//     if (!book.open(path)) report(book.failure().reason);
//     if (auto bytes = book.readFile("/sub/intro.htm")) show(*bytes);
//     else report(bytes.reason());

#include "package/zpk_codec.h"
#include "package/zpk_format.h"
#include "package/zpk_tree.h"
#include "platform/expected.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace package {

enum class ZpkError {
    none,
    notOpen,             // no package is open
    cannotOpen,          // the file cannot be opened for reading
    readFailed,          // reading the file failed part way
    notAPackage,         // no ZPK header at the start nor behind a stub
    badTrailer,          // the stub trailer points where no header can be
    unsupportedVersion,  // a version other than 12
    unknownCodec,        // a codec kind other than -1 and 2
    badSection,          // a section slot or length points outside the package
    badDirectory,        // the directory stream breaks its grammar
    badName,             // an entry name that no book path can hold
    duplicateName,       // two entries of one kind whose names differ only in case
    nestingTooDeep,      // folders nested deeper than kZpkMaxNesting
    badRecordPosition,   // a file entry points outside the package, or at another's record
    badRecord,           // a record's lengths are impossible, or it overlaps what follows it
    sectionTooLarge,     // a section's plain content passes its bound
    badStream,           // a compressed stream does not expand to its raw length
    badDocument,         // the document section's length does not match
    badConfiguration,    // the configuration map breaks its encoding
    notFound,            // no file under that book path
};

struct ZpkFailure {
    ZpkError code = ZpkError::none;
    std::string reason;  // English, says what is damaged and where

    explicit operator bool() const { return code != ZpkError::none; }
};

// A value of the reader, or the failure, with its kind, that stands for it.
template <class T>
using ZpkExpected = platform::Expected<T, ZpkFailure>;

enum class ZpkFileKind { notAPackage, bookFile, selfExecutingBook };

struct ZpkHeader {
    std::uint32_t stubLength = 0;  // S: the header's position; 0 for a book file
    std::uint32_t version = 0;
    ZpkGuidBytes guid{};  // as stored: Data1, Data2, Data3 little-endian, Data4
    std::int32_t codecKind = 0;
    // Positions of the directory, document and configuration sections and
    // of the reserved word; 0 for an absent section.
    std::array<std::uint32_t, kZpkSlotCount> slots{};
};

// An enciphered section: the u32 length at `position`, then `length` bytes.
struct ZpkSection {
    std::uint32_t position = 0;  // 0 when the section is absent
    std::uint32_t length = 0;

    bool present() const { return position != 0; }
};

// The framing of one file record.
struct ZpkRecordInfo {
    std::uint32_t position = 0;  // 0 for an empty file (no record)
    std::uint32_t rawLength = 0;
    std::uint32_t storedLength = 0;
};

using ZpkConfiguration = std::vector<std::pair<std::string, std::string>>;

class ZpkReader {
public:
    ZpkReader();
    ~ZpkReader();
    ZpkReader(const ZpkReader&) = delete;
    ZpkReader& operator=(const ZpkReader&) = delete;

    // What the file at `path` is, from its trailer and header magic alone
    // (reads at most 10 bytes). A reader program asks this of its own
    // executable to learn whether it carries a book.
    static ZpkFileKind probe(const std::string& path);

    // Opens a book file or a self-executing book. On false, failure() says
    // why and nothing is open.
    bool open(const std::string& path);
    // The same over a whole package held in memory (tests, tools, fuzzing).
    bool openBytes(std::string bytes);
    void close();

    bool isOpen() const;
    const ZpkFailure& failure() const { return failure_; }

    // --- Layout (valid while open) ---
    const ZpkHeader& header() const { return header_; }
    bool isSelfExecuting() const { return header_.stubLength > 0; }
    std::uint64_t fileSize() const;
    ZpkSection directorySection() const { return sections_[0]; }
    ZpkSection documentSection() const { return sections_[1]; }
    ZpkSection configurationSection() const { return sections_[2]; }
    std::uint32_t reservedWordPosition() const { return header_.slots[3]; }

    // --- Directory ---
    // Folders and files in stored order under the root ("ZPK Root").
    const ZpkNode& root() const { return tree_.root(); }
    // A book path with either separator, with or without a leading one
    // ("\a\b.htm", "/a/b.htm", "a/b.htm"), names matched ignoring ASCII case.
    const ZpkNode* findFile(std::string_view bookPath) const;
    const ZpkNode* findFolder(std::string_view bookPath) const;
    // Every folder and file below `folder` (the root when null), depth first
    // in stored order: a folder comes before its children.
    std::vector<const ZpkNode*> entries(const ZpkNode* folder = nullptr) const;

    // --- Files (thread-safe) ---
    // Reads the record's framing; an empty file gives all zeros.
    ZpkExpected<ZpkRecordInfo> recordInfo(const ZpkNode& file) const;
    // The file's bytes as they were in the source folder: the record expanded
    // with the bounds-checking decoder and the content mask removed. A book
    // path no file has fails with notFound (notOpen when nothing is open).
    ZpkExpected<std::string> readFile(const ZpkNode& file) const;
    ZpkExpected<std::string> readFile(std::string_view bookPath) const;

    // --- Sections ---
    // The project document without its configuration, as XML text; empty
    // when the package has no document section.
    const std::string& documentXml() const { return documentXml_; }
    // The reader configuration in stored (ascending key) order.
    const ZpkConfiguration& configuration() const { return configuration_; }
    // The value stored under `key` (exact bytes), or null.
    const std::string* configValue(std::string_view key) const;

private:
    class Source;
    class FileSource;
    class MemorySource;

    bool openSource(std::unique_ptr<Source> source);
    bool fail(ZpkError code, std::string message);
    bool readHeader();
    bool readSections();
    // The deciphered content of the section in `slot`; nullopt on damage,
    // which failure() then names.
    std::optional<std::string> readSection(int slot);
    bool parseDirectory(std::string_view stream);
    bool parseDocument(std::string_view plain);
    bool parseConfiguration(std::string_view plain);
    ZpkExpected<std::string> expandBlock(std::uint32_t rawLength, std::string_view stream) const;
    // The first byte after the package: the trailer's, or the end of file.
    std::uint64_t packageEnd() const;
    // Whether [position, position + length) lies between the header's end
    // and the package's end.
    bool withinPackage(std::uint64_t position, std::uint64_t length) const;
    // Refuses records shared by several files or starting where a section
    // does; notes where each record must end.
    bool checkRecordPositions();
    // The first record or section position after `position`, or the package
    // end: no record may reach past it.
    std::uint64_t recordLimit(std::uint32_t position) const;

    std::unique_ptr<Source> source_;
    ZpkCodecPtr codec_;
    ZpkFailure failure_;
    ZpkHeader header_;
    std::array<ZpkSection, 3> sections_{};
    // Record and section positions, ascending and each once.
    std::vector<std::uint32_t> boundaries_;
    ZpkTree tree_;
    std::string documentXml_;
    ZpkConfiguration configuration_;
};

// A short English name of an error kind ("bad directory"), for messages.
const char* zpkErrorName(ZpkError error);

}  // namespace package
