/*
 * Finds a resource by type and identifier in a PE or ELF executable, and builds an icon resource
 * directory and a small PE image to carry one. For reading, both formats are reduced to a list of
 * sections plus the address of the directory, so a single walk through type, identifier and
 * language serves both. Reads go through bounds-checked views that throw on damage, and the public
 * functions turn that exception into their own kind of error. For building, addresses first count
 * from the start of the directory and are shifted once the section has its place in the image.
 */
#include "platform/pe_resources.h"

#include "platform/icon_file.h"
#include "platform/little_endian.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace platform {
namespace {

// Why an image could not be read; caught at the public entry points.
struct ImageError {
    std::string reason;
};

// Little-endian reads that refuse to go past the end of the bytes.
class ByteView {
public:
    // The view does not own the bytes; they must outlive it and every slice taken from it.
    explicit ByteView(std::string_view bytes) : bytes_(bytes) {}

    std::uint8_t u8(std::uint64_t offset) const { return read<std::uint8_t>(offset); }
    std::uint16_t u16(std::uint64_t offset) const { return read<std::uint16_t>(offset); }
    std::uint32_t u32(std::uint64_t offset) const { return read<std::uint32_t>(offset); }
    std::uint64_t u64(std::uint64_t offset) const { return read<std::uint64_t>(offset); }

    // Offsets are 64-bit even where size_t is narrower; the casts lose nothing because check has
    // already bounded both values by the size of the view.
    std::string_view slice(std::uint64_t offset, std::uint64_t size) const {
        check(offset, size);
        return bytes_.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(size));
    }

private:
    void check(std::uint64_t offset, std::uint64_t size) const {
        // The size is compared with what remains after the offset, because a sum could wrap:
        // offset 8 with a size of 2^64 - 4 would add up to 4 and pass.
        if (offset > bytes_.size() || size > bytes_.size() - offset)
            throw ImageError{"the image is truncated or damaged"};
    }

    template <std::unsigned_integral T>
    T read(std::uint64_t offset) const {
        check(offset, sizeof(T));
        // The pointer is formed only after the check, so it stays within the bytes.
        return readLittleEndian<T>(bytes_.data() + offset);
    }

    std::string_view bytes_;
};

// Rounds up to a multiple of a non-zero alignment: 13 with 8 gives 20 / 8 * 8 = 16, and 16 stays
// 16.
std::size_t alignUp(std::size_t value, std::size_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

// ---------------------------------------------------------------------------
// Locating the resource directory

struct Section {
    // The fields are 64 bits wide to hold ELF64 values, and so that sums of the 32-bit PE values
    // cannot wrap.
    std::uint64_t virtualAddress = 0;
    std::uint64_t virtualSize = 0;
    std::uint64_t rawOffset = 0;
    std::uint64_t rawSize = 0;
};

// An image reduced to what the resource walk needs: its sections, through
// which relative virtual addresses (RVAs) map to file bytes, and the RVA of
// the resource directory.
struct ResourceImage {
    ByteView file;
    std::vector<Section> sections;
    // Zero is a real address for ELF, where it means the start of the section; parsePe rejects it
    // as an absent directory.
    std::uint64_t directoryRva = 0;

    // The bytes from `rva` to the end of its section's data in the file.
    std::string_view tailFrom(std::uint64_t rva) const {
        for (const Section& section : sections) {
            // A section with no virtual size is taken to span its file data.
            const std::uint64_t extent =
                section.virtualSize ? section.virtualSize : section.rawSize;
            // The lower bound is tested first, so the subtraction after it cannot wrap.
            if (rva < section.virtualAddress || rva - section.virtualAddress >= extent) continue;
            const std::uint64_t inSection = rva - section.virtualAddress;
            // With a section at 0x1000, virtual size 0x3000 and raw size 0x200, the address 0x1010
            // yields the last 0x1F0 file bytes, while 0x1200 belongs to the section but has no
            // bytes in the file. Leaving the loop leads to the throw below.
            if (inSection >= section.rawSize)
                break;  // in the zero-filled part, which the file does not hold
            return file.slice(section.rawOffset + inSection, section.rawSize - inSection);
        }
        throw ImageError{"an address of the resource directory lies outside every section"};
    }

    std::string_view bytesAt(std::uint64_t rva, std::uint32_t size) const {
        // Slicing the tail rather than the whole file keeps the data from running on into bytes
        // beyond its section.
        return ByteView(tailFrom(rva)).slice(0, size);
    }
};

constexpr std::uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint32_t kResourceDirectoryIndex = 2;

// Follows the offset at 0x3C to the PE signature, then steps over the 20-byte COFF header to the
// optional header. All offsets come from the file, and the checked reads turn a wrong one into an
// ImageError.
ResourceImage parsePe(ByteView file) {
    const std::uint64_t peOffset = file.u32(0x3C);
    if (file.u32(peOffset) != kPeSignature) throw ImageError{"the image has no PE header"};
    const std::uint64_t coffHeader = peOffset + 4;
    const std::uint16_t sectionCount = file.u16(coffHeader + 2);
    const std::uint16_t optionalSize = file.u16(coffHeader + 16);
    const std::uint64_t optionalHeader = coffHeader + 20;

    // Both offsets count from the start of the optional header. PE32+ has wider fields ahead of
    // them, which moves both by 16 bytes.
    std::uint64_t countField = 0;
    std::uint64_t directories = 0;
    switch (file.u16(optionalHeader)) {
    case kPe32Magic:
        countField = 92;
        directories = 96;
        break;
    case kPe32PlusMagic:
        countField = 108;
        directories = 112;
        break;
    default: throw ImageError{"the image has an unknown optional header"};
    }
    const std::uint64_t resourceEntry = directories + 8 * kResourceDirectoryIndex;
    // Two separate limits must admit the entry: the stated number of directories and the stated
    // size of the header. For PE32 the entry occupies bytes 112 to 119, so the header needs at
    // least 120.
    if (file.u32(optionalHeader + countField) <= kResourceDirectoryIndex ||
        resourceEntry + 8 > optionalSize)
        throw ImageError{"the image has no resource directory"};

    ResourceImage image{file, {}, file.u32(optionalHeader + resourceEntry)};
    if (image.directoryRva == 0 || file.u32(optionalHeader + resourceEntry + 4) == 0)
        throw ImageError{"the image has no resource directory"};

    // The table starts after the stated size of the optional header, not after a fixed size, so
    // headers of other lengths still lead to it.
    const std::uint64_t sectionTable = optionalHeader + optionalSize;
    for (std::uint64_t i = 0; i < sectionCount; ++i) {
        const std::uint64_t header = sectionTable + 40 * i;
        // The offsets look out of order because they follow the fields of Section: address,
        // virtual size, raw offset, raw size.
        image.sections.push_back({file.u32(header + 12), file.u32(header + 8),
                                  file.u32(header + 20), file.u32(header + 16)});
    }
    return image;
}

// Field offsets of the ELF file and section headers, by class.
struct ElfLayout {
    bool is64;
    std::uint64_t sectionTableField, entrySizeField, countField, namesIndexField;
    // The offset and size fields count from the start of a section header, whereas the table
    // fields above count from the start of the file.
    std::uint64_t minimumEntrySize, offsetField, sizeField;
};
constexpr ElfLayout kElf32{false, 0x20, 0x2E, 0x30, 0x32, 40, 16, 20};
constexpr ElfLayout kElf64{true, 0x28, 0x3A, 0x3C, 0x3E, 64, 24, 32};
constexpr std::uint32_t kSectionWithoutBytes = 8;  // SHT_NOBITS

// Our own executables are ELF files; they carry the resource directory in a
// section named ".rsrc", laid out as in a PE image whose RVAs count from the
// start of that section.
ResourceImage parseElf(ByteView file) {
    const std::uint8_t elfClass = file.u8(4);
    if (elfClass != 1 && elfClass != 2) throw ImageError{"the ELF image has an unknown class"};
    // ByteView decodes little-endian only, so the other byte order has to be refused before any
    // wider field is read.
    if (file.u8(5) != 1) throw ImageError{"big-endian ELF images are not supported"};
    const ElfLayout& layout = elfClass == 2 ? kElf64 : kElf32;
    // Reads a field whose width depends on the class: eight bytes in ELF64, four in ELF32, widened
    // to 64 bits.
    auto word = [&](std::uint64_t offset) {
        return layout.is64 ? file.u64(offset) : file.u32(offset);
    };

    const std::uint64_t sectionTable = word(layout.sectionTableField);
    const std::uint16_t entrySize = file.u16(layout.entrySizeField);
    const std::uint16_t sectionCount = file.u16(layout.countField);
    const std::uint16_t namesIndex = file.u16(layout.namesIndexField);
    // Larger entries are accepted, since header() below steps by the stated size. The index test
    // also rejects a table of zero sections.
    if (sectionTable == 0 || entrySize < layout.minimumEntrySize || namesIndex >= sectionCount)
        throw ImageError{"the ELF image has no section names"};

    // Called only for its check: once the whole table is known to lie in the file, the header
    // offsets computed below cannot overflow or leave it.
    file.slice(sectionTable, std::uint64_t{sectionCount} * entrySize);
    auto header = [&](std::uint64_t index) { return sectionTable + index * entrySize; };
    const std::string_view names = file.slice(word(header(namesIndex) + layout.offsetField),
                                              word(header(namesIndex) + layout.sizeField));
    for (std::uint64_t i = 0; i < sectionCount; ++i) {
        const std::uint32_t nameOffset = file.u32(header(i));
        // A name outside the string table rules out this section only; the search goes on.
        if (nameOffset >= names.size()) continue;
        // If no terminator follows, find returns npos and substr cuts the oversized length down to
        // the end of the table.
        const std::string_view name =
            names.substr(nameOffset, names.find('\0', nameOffset) - nameOffset);
        if (name != ".rsrc") continue;
        if (file.u32(header(i) + 4) == kSectionWithoutBytes)
            throw ImageError{"the .rsrc section holds no bytes"};
        const std::uint64_t offset = word(header(i) + layout.offsetField);
        const std::uint64_t size = word(header(i) + layout.sizeField);
        // Again only a check, so that a section reaching past the file fails here and not later in
        // the walk.
        file.slice(offset, size);
        // The single section is placed at address 0 with equal virtual and raw sizes, so an RVA is
        // simply an offset into .rsrc. An empty section passes here, but tailFrom then finds no
        // address inside it.
        return ResourceImage{file, {{0, size, offset, size}}, 0};
    }
    throw ImageError{"the ELF image has no .rsrc section"};
}

ResourceImage parseImage(std::string_view bytes) {
    const ByteView file(bytes);
    // substr shortens itself for small inputs, so a file of fewer bytes just fails the comparisons
    // and reaches the throw.
    if (bytes.substr(0, 2) == "MZ") return parsePe(file);
    // The literal is split because E is a hexadecimal digit and would otherwise be read as part of
    // the \x escape.
    if (bytes.substr(0, 4) ==
        "\x7f"
        "ELF")
        return parseElf(file);
    throw ImageError{"the file is not an executable image"};
}

// ---------------------------------------------------------------------------
// Walking the resource directory: type, then name or identifier, then
// language. The walk has a fixed depth of three levels, so a directory that
// points back at itself cannot make it loop.

constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr std::size_t kDirectoryHeaderSize = 16;
constexpr std::size_t kDirectoryEntrySize = 8;
constexpr std::size_t kDataEntrySize = 16;

struct DirectoryEntry {
    std::uint32_t name;    // an identifier, or a string offset with the high bit
    std::uint32_t target;  // a subdirectory offset with the high bit, else a data entry
};

// Returns the entries of the directory at `offset`, counted from the start of the whole resource
// directory and not from a parent level.
std::vector<DirectoryEntry> entriesOf(const ByteView& directory, std::uint64_t offset) {
    // Named entries and identifier entries are counted separately but stored in one run. Two
    // 16-bit counts cannot overflow the 32-bit sum.
    const std::uint32_t count =
        std::uint32_t{directory.u16(offset + 12)} + directory.u16(offset + 14);
    // Checking the run before reserving means a false count fails here and cannot cause an
    // allocation larger than the bytes justify.
    directory.slice(offset + kDirectoryHeaderSize, std::uint64_t{count} * kDirectoryEntrySize);
    std::vector<DirectoryEntry> entries;
    entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t entry = offset + kDirectoryHeaderSize + i * kDirectoryEntrySize;
        entries.push_back({directory.u32(entry), directory.u32(entry + 4)});
    }
    return entries;
}

// Strips the flag to get the offset: 0x80000030 leads to 0x30. A target without the flag is a data
// entry, which is wrong at this depth.
std::uint64_t subdirectoryOf(const DirectoryEntry& entry) {
    if (!(entry.target & kHighBit)) throw ImageError{"the resource directory is damaged"};
    return entry.target & ~kHighBit;
}

// The opposite rule holds at the language level: a further subdirectory there would be a fourth
// level and is refused.
std::uint64_t dataEntryOf(const DirectoryEntry& entry) {
    if (entry.target & kHighBit) throw ImageError{"the resource directory is damaged"};
    return entry.target;
}

std::uint64_t findSubdirectory(const ByteView& directory, std::uint64_t offset, std::uint16_t id,
                               const std::string& missing) {
    for (const DirectoryEntry& entry : entriesOf(directory, offset)) {
        // Named entries carry the high bit, so they cannot equal a 16-bit identifier. The first
        // match wins if an identifier is repeated.
        if (entry.name == id) return subdirectoryOf(entry);
    }
    throw ImageError{missing};
}

std::string findResource(std::string_view bytes, std::uint16_t type, std::uint16_t id) {
    const ResourceImage image = parseImage(bytes);
    // Subdirectory and data entry offsets count from the start of the directory, so the view has
    // to begin exactly there.
    const ByteView directory(image.tailFrom(image.directoryRva));
    const std::string typeName = "resource type " + std::to_string(type);
    const std::string resourceName = typeName + " with identifier " + std::to_string(id);
    const std::uint64_t names =
        findSubdirectory(directory, 0, type, "the image has no " + typeName);
    const std::uint64_t languages =
        findSubdirectory(directory, names, id, "the image has no " + resourceName);
    const std::vector<DirectoryEntry> entries = entriesOf(directory, languages);
    if (entries.empty()) throw ImageError{"the " + resourceName + " has no language"};
    // The language itself is not compared; the first entry listed is taken.
    const std::uint64_t dataEntry = dataEntryOf(entries.front());
    // A data entry holds an RVA and a size. Unlike the offsets met so far, the RVA must be mapped
    // through the sections again, and the bytes are copied out of the image.
    return std::string(image.bytesAt(directory.u32(dataEntry), directory.u32(dataEntry + 4)));
}

// Calls `visit` with the offset of every data entry of the directory, once.
template <typename Visit>
void forEachDataEntry(const ByteView& directory, Visit visit) {
    // Several language entries may share one data entry. buildMinimalPe adds the section address
    // on each visit, so a second visit would shift the same RVA twice.
    std::set<std::uint64_t> seen;
    for (const DirectoryEntry& type : entriesOf(directory, 0)) {
        for (const DirectoryEntry& name : entriesOf(directory, subdirectoryOf(type))) {
            for (const DirectoryEntry& language : entriesOf(directory, subdirectoryOf(name))) {
                const std::uint64_t dataEntry = dataEntryOf(language);
                // The whole entry is checked before the visit, because the visitor in
                // buildMinimalPe writes at this offset without a check of its own.
                directory.slice(dataEntry, kDataEntrySize);
                if (seen.insert(dataEntry).second) visit(static_cast<std::size_t>(dataEntry));
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Building resource directories

struct ResourceLeaf {
    std::uint16_t type;
    std::uint16_t id;
    std::string bytes;
};

// Writes the count of identifier entries alone; the other fields, including the count of named
// entries, keep the zeros of the buffer. `out` must already have its full size.
void putDirectoryHeader(std::string& out, std::size_t offset, std::size_t idEntries) {
    writeU16(out.data() + offset + 14, static_cast<std::uint16_t>(idEntries));
}

void putDirectoryEntry(std::string& out, std::size_t directory, std::size_t index, std::uint32_t id,
                       std::uint32_t target) {
    const std::size_t entry = directory + kDirectoryHeaderSize + index * kDirectoryEntrySize;
    writeU32(out.data() + entry, id);
    writeU32(out.data() + entry + 4, target);
}

// A resource directory with one language-neutral entry per leaf; its RVAs
// count from the start of the directory. Identifiers are unique per type.
std::string buildResourceDirectory(std::vector<ResourceLeaf> leaves) {
    // The order serves twice: directory entries are expected in ascending order, and leaves of one
    // type must be adjacent for the counting and numbering below.
    std::sort(leaves.begin(), leaves.end(), [](const ResourceLeaf& a, const ResourceLeaf& b) {
        return std::tie(a.type, a.id) < std::tie(b.type, b.id);
    });
    // The distinct types in order, each with how many leaves it has.
    struct TypeCount {
        std::uint16_t type;
        std::size_t leaves;
    };
    std::vector<TypeCount> types;
    for (const ResourceLeaf& leaf : leaves) {
        // Only the last type needs comparing, thanks to the sort: leaves of types 3, 3 and 14
        // become {3, 2} and {14, 1}.
        if (types.empty() || types.back().type != leaf.type) types.push_back({leaf.type, 0});
        ++types.back().leaves;
    }

    // Layout: root, one directory per type, one language directory per leaf,
    // the data entries, then the data itself.
    std::size_t position = kDirectoryHeaderSize + types.size() * kDirectoryEntrySize;
    std::vector<std::size_t> typeDirectories;
    for (const TypeCount& type : types) {
        typeDirectories.push_back(position);
        position += kDirectoryHeaderSize + type.leaves * kDirectoryEntrySize;
    }
    std::vector<std::size_t> languageDirectories, dataEntries, data;
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        languageDirectories.push_back(position);
        position += kDirectoryHeaderSize + kDirectoryEntrySize;
    }
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        dataEntries.push_back(position);
        position += kDataEntrySize;
    }
    for (const ResourceLeaf& leaf : leaves) {
        // Every block of data starts on a multiple of 8, whatever the length of the one before.
        position = alignUp(position, 8);
        data.push_back(position);
        position += leaf.bytes.size();
    }

    // The zero fill supplies the padding and all header fields that are not set below.
    std::string out(position, '\0');
    putDirectoryHeader(out, 0, types.size());
    // Runs on across the types without a reset, so that it indexes the sorted leaves and
    // languageDirectories alike.
    std::size_t leaf = 0;
    for (std::size_t t = 0; t < types.size(); ++t) {
        putDirectoryEntry(out, 0, t, types[t].type,
                          static_cast<std::uint32_t>(typeDirectories[t]) | kHighBit);
        putDirectoryHeader(out, typeDirectories[t], types[t].leaves);
        for (std::size_t k = 0; k < types[t].leaves; ++k, ++leaf) {
            putDirectoryEntry(out, typeDirectories[t], k, leaves[leaf].id,
                              static_cast<std::uint32_t>(languageDirectories[leaf]) | kHighBit);
        }
    }
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        putDirectoryHeader(out, languageDirectories[i], 1);
        // Identifier 0 stands for the neutral language. The target has no high bit, which marks it
        // as a data entry.
        putDirectoryEntry(out, languageDirectories[i], 0, 0,
                          static_cast<std::uint32_t>(dataEntries[i]));
        // The offset from the start of the directory serves as the RVA for now. That suits an ELF
        // .rsrc section as it is; a PE image needs it shifted.
        writeU32(out.data() + dataEntries[i], static_cast<std::uint32_t>(data[i]));
        writeU32(out.data() + dataEntries[i] + 4,
                 static_cast<std::uint32_t>(leaves[i].bytes.size()));
        // Old and new lengths are equal, so the replacement moves nothing and the computed
        // positions stay valid.
        out.replace(data[i], leaves[i].bytes.size(), leaves[i].bytes);
    }
    return out;
}

// The RT_GROUP_ICON data describing one icon image of identifier 1.
std::string groupIconFor(std::string_view image) {
    const IconShape shape = iconImageShape(image);
    // A 6-byte header and one 14-byte entry. The entry matches that of an icon file except at its
    // end, where a 2-byte resource identifier replaces the 4-byte file offset.
    std::string group(6 + 14, '\0');
    writeU16(group.data() + 2, 1);  // type: icon
    writeU16(group.data() + 4, 1);  // one image
    group[6] = static_cast<char>(iconDimension(shape.width));
    group[7] = static_cast<char>(iconDimension(shape.height));
    writeU16(group.data() + 10, 1);  // planes
    writeU16(group.data() + 12, shape.bitCount);
    writeU32(group.data() + 14, static_cast<std::uint32_t>(image.size()));
    writeU16(group.data() + 18, 1);  // the RT_ICON identifier
    return group;
}

}  // namespace

Expected<std::string> findPeResource(std::string_view image, std::uint16_t type, std::uint16_t id) {
    try {
        // Only ImageError becomes a Failure; other exceptions, such as running out of memory, pass
        // through to the caller.
        return findResource(image, type, id);
    } catch (const ImageError& failure) {
        return Failure{failure.reason};
    }
}

std::string buildIconResourceSection(const std::string& iconImage) {
    // The icon must have identifier 1, because groupIconFor writes that number into the group.
    return buildResourceDirectory(
        {{kResourceTypeIcon, 1, iconImage}, {kResourceTypeGroupIcon, 1, groupIconFor(iconImage)}});
}

// Wraps a resource directory in a PE image with a single section. The RVAs in `resourceSection`
// must count from its start, as buildResourceDirectory leaves them; bytes that cannot be walked as
// a directory raise std::invalid_argument.
std::string buildMinimalPe(const std::string& resourceSection) {
    constexpr std::size_t kFileAlignment = 0x200;
    constexpr std::size_t kSectionAlignment = 0x1000;
    constexpr std::uint32_t kSectionRva = 0x1000;
    constexpr std::size_t kPeOffset = 0x40;
    constexpr std::size_t kOptionalHeader = kPeOffset + 4 + 20;
    // 96 bytes of PE32 fields and 16 data directories of 8 bytes: 96 + 128 = 224.
    constexpr std::size_t kOptionalSize = 0xE0;
    constexpr std::size_t kSectionHeader = kOptionalHeader + kOptionalSize;
    // The section header starts at 0x138 and ends at 0x160, so all the headers fit in one file
    // alignment unit of 0x200.
    constexpr std::size_t kHeadersSize = kFileAlignment;

    // The walk reads the original while the shifted addresses go into this copy, so writing cannot
    // disturb reading.
    std::string section = resourceSection;
    try {
        const ByteView directory(resourceSection);
        forEachDataEntry(directory, [&](std::size_t dataEntry) {
            // A block of data at offset 160 gets the address 0x10A0. Sizes and directory offsets
            // do not depend on the load position and stay as they are.
            writeU32(section.data() + dataEntry, directory.u32(dataEntry) + kSectionRva);
        });
    } catch (const ImageError& failure) {
        // ImageError is local to these sources, so callers get a standard exception instead.
        throw std::invalid_argument("not a resource directory: " + failure.reason);
    }

    // File space is rounded up: a section of 0x234 bytes takes 0x400.
    const std::size_t rawSize = alignUp(section.size(), kFileAlignment);
    std::string image(kHeadersSize + rawSize, '\0');
    image.replace(0, 2, "MZ");
    writeU32(image.data() + 0x3C, kPeOffset);
    image.replace(kPeOffset, 4, std::string_view("PE\0\0", 4));
    writeU16(image.data() + kPeOffset + 4, 0x14C);  // i386
    writeU16(image.data() + kPeOffset + 6, 1);      // one section
    writeU16(image.data() + kPeOffset + 20, kOptionalSize);
    writeU16(image.data() + kPeOffset + 22, 0x0102);  // executable, 32-bit
    writeU16(image.data() + kOptionalHeader, kPe32Magic);
    writeU32(image.data() + kOptionalHeader + 28, 0x400000);  // image base
    writeU32(image.data() + kOptionalHeader + 32, kSectionAlignment);
    writeU32(image.data() + kOptionalHeader + 36, kFileAlignment);
    writeU16(image.data() + kOptionalHeader + 40, 4);  // operating system version
    writeU16(image.data() + kOptionalHeader + 48, 4);  // subsystem version
    // The size in memory follows the coarser section alignment: the same 0x234 bytes give 0x1000 +
    // 0x1000 = 0x2000.
    const std::size_t imageSize = kSectionRva + alignUp(section.size(), kSectionAlignment);
    writeU32(image.data() + kOptionalHeader + 56, static_cast<std::uint32_t>(imageSize));
    writeU32(image.data() + kOptionalHeader + 60, kHeadersSize);
    writeU16(image.data() + kOptionalHeader + 68, 2);   // Windows GUI
    writeU32(image.data() + kOptionalHeader + 92, 16);  // data directories
    const std::size_t resourceEntry = kOptionalHeader + 96 + 8 * kResourceDirectoryIndex;
    // The directory sits at the very start of the section, so both share one address, and tailFrom
    // can map it back to the file.
    writeU32(image.data() + resourceEntry, kSectionRva);
    writeU32(image.data() + resourceEntry + 4, static_cast<std::uint32_t>(section.size()));

    // The name field has 8 bytes; the other three stay zero.
    image.replace(kSectionHeader, 5, ".rsrc");
    // The virtual size is the exact length, while the raw size below includes the padding.
    writeU32(image.data() + kSectionHeader + 8, static_cast<std::uint32_t>(section.size()));
    writeU32(image.data() + kSectionHeader + 12, kSectionRva);
    writeU32(image.data() + kSectionHeader + 16, static_cast<std::uint32_t>(rawSize));
    writeU32(image.data() + kSectionHeader + 20, kHeadersSize);
    writeU32(image.data() + kSectionHeader + 36, 0x40000040);  // initialised data, readable
    // Replaces just the section's own length, leaving the zero padding after it and the size of
    // the image unchanged.
    image.replace(kHeadersSize, section.size(), section);
    return image;
}

}  // namespace platform
