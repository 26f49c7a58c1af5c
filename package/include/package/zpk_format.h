#pragma once
// The constants of the ZPK package format, shared by the writer and the
// reader. docs/zpk-format.md describes the layout they belong to.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace package {

// Header: magic, version, book GUID, codec kind, four section slots.
inline constexpr std::array<std::uint8_t, 4> kZpkMagic = {'Z', 'P', 'K', 0};
inline constexpr std::uint32_t kZpkVersion = 12;
inline constexpr std::uint32_t kZpkHeaderSize = 44;
inline constexpr std::uint32_t kZpkVersionOffset = 4;
inline constexpr std::uint32_t kZpkGuidOffset = 8;
inline constexpr std::uint32_t kZpkGuidSize = 16;
inline constexpr std::uint32_t kZpkCodecKindOffset = 24;
inline constexpr std::uint32_t kZpkSlotsOffset = 28;
inline constexpr int kZpkSlotCount = 4;

using ZpkGuidBytes = std::array<std::uint8_t, kZpkGuidSize>;

// Every byte of a stored file is XORed with this value before compression
// and after expansion. One value for every file of every book; the document
// and configuration sections are not masked.
inline constexpr std::uint8_t kZpkContentMask = 0xA5;

// XORs every byte with kZpkContentMask: masks content, and unmasks it.
void zpkApplyContentMask(void* bytes, std::size_t length);

// A compressed block: u32 raw length, u32 stored length, the LZO1X stream.
inline constexpr std::uint32_t kZpkBlockHeaderSize = 8;

// Directory stream marks. Any other first byte starts a file name.
inline constexpr std::uint8_t kZpkOpenFolder = 0x01;
inline constexpr std::uint8_t kZpkCloseFolder = 0x02;
inline constexpr std::uint8_t kZpkEndOfDirectory = 0xFF;

// Ends every key and every value of the configuration map.
inline constexpr char kZpkConfigSeparator = '\x01';

// A self-executing book ends with AA 55 and the u32 stub length.
inline constexpr std::uint16_t kZpkTrailerMark = 0x55AA;
inline constexpr std::uint32_t kZpkTrailerSize = 6;

// Positions are 32-bit and readers seek with signed offsets: no package,
// stub included, reaches 2 GiB.
inline constexpr std::uint64_t kZpkMaxPackageSize = 0x7FFFFFFF;
// The largest file content (raw length) a package may hold; readers refuse
// larger claims before allocating anything.
inline constexpr std::uint32_t kZpkMaxFileSize = 1U << 30;
// LZO1X expands at most about 255 output bytes per input byte (a run is a
// match whose length grows by 255 per extension byte), so a raw length above
// stored * 256 + 64 cannot come from a sound stream.
inline constexpr std::uint64_t kZpkMaxExpansion = 256;
inline constexpr std::uint64_t kZpkExpansionSlack = 64;
// The deepest folder nesting a package may hold: deeper than any source
// tree a book is made of (Windows paths end at about 130 levels).
inline constexpr int kZpkMaxNesting = 256;
// The largest plain content of each section. Writers refuse to pass them
// and readers refuse larger claims, so a small hostile file cannot make a
// reader hold gigabytes: the directory of two million files, the document
// and the expanded configuration map.
inline constexpr std::uint32_t kZpkMaxDirectorySize = 64U << 20;
inline constexpr std::uint32_t kZpkMaxDocumentSize = 16U << 20;
inline constexpr std::uint32_t kZpkMaxConfigurationSize = 16U << 20;
// The bound of each section as stored (its u32 length), by slot: the
// directory stream; the document's u32 length and text; the configuration's
// compressed block (stored data never longer than the raw bound).
inline constexpr std::array<std::uint32_t, 3> kZpkMaxSectionLength = {
    kZpkMaxDirectorySize, 4 + kZpkMaxDocumentSize, kZpkBlockHeaderSize + kZpkMaxConfigurationSize};

enum class ZpkNameProblem {
    none,
    empty,
    dotName,            // "." or ".."
    separator,          // holds '/' or '\'
    controlByte,        // holds a byte below 0x20 (0x00 included) or 0x7F
    reservedFirstByte,  // starts with 0xFF, the end mark of the directory
};

// Whether `name` can be one component of a book path: the directory stream
// and every file system a book is extracted to can carry it unchanged.
ZpkNameProblem zpkCheckName(std::string_view name);
const char* zpkDescribe(ZpkNameProblem problem);

// The names of a book path ("\a\b.htm", "a/b.htm"); empty components are
// skipped.
std::vector<std::string_view> zpkSplitPath(std::string_view path);
// Whether a file can be stored under `path`: it names a file, every name
// passes zpkCheckName, and its folders nest no deeper than a reader accepts.
bool zpkStorablePath(std::string_view path);

// ASCII-only case folding: bytes from 0x80 on belong to multi-byte
// characters of the system code page and are compared as they are.
bool zpkNamesEqual(std::string_view a, std::string_view b);
// FNV-1a over the name with ASCII case folded: equal for names that
// zpkNamesEqual calls equal.
std::uint64_t zpkFoldedNameHash(std::string_view name);

}  // namespace package
