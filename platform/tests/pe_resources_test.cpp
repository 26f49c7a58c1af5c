/*
 * Builds small PE and ELF images byte by byte and checks what findPeResource returns for them, or
 * which reason it gives when it refuses. handMadeDirectory lays out the resource tree, wrapInPe or
 * wrapInElf puts it into a container, and the lookup has to walk from the container's headers
 * through type, identifier and language to the data. The base given to handMadeDirectory must
 * match the container: kPeSectionRva for PE, 0 for ELF. Other tests use the library's own
 * builders, cut images short or overwrite bytes.
 */
#include "platform/pe_resources.h"
#include "platform/file_io.h"
#include "platform/host.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using platform::findPeResource;
using platform::kResourceTypeGroupIcon;
using platform::kResourceTypeIcon;

// Writes value as width little-endian bytes, growing the buffer with zeros when the field lies
// past its end, so gaps between fields read as zero. For example, put(image, 0x3C, 0x80, 4) on
// "MZ" grows it to 64 bytes and stores 80 00 00 00 at the end.
void put(std::string& out, std::size_t offset, std::uint64_t value, std::size_t width) {
    if (out.size() < offset + width) out.resize(offset + width, '\0');
    for (std::size_t i = 0; i < width; ++i) out[offset + i] = static_cast<char>(value >> (8 * i));
}

// Rounds up to a multiple of alignment, which must not be zero. With 0x200, 174 becomes 512 and
// 512 stays 512.
std::size_t alignUp(std::size_t value, std::size_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

// In an entry's first field this bit marks a name, with the string's offset in the low bits; in
// the second it marks a subdirectory, and a clear bit there means a data entry.
constexpr std::uint32_t kSubdirectory = 0x80000000u;

// A resource directory written out by hand, independent of the library's
// builder. RT_ICON 1 has two languages, 0x409 -> "english" and
// 0x804 -> "chinese"; a named type comes first and leads straight to a data
// entry where a subdirectory belongs, so taking it would fail. Data RVAs are
// `base` plus the offset in the directory.
std::string handMadeDirectory(std::uint32_t base,
                              std::uint32_t iconNameTarget = kSubdirectory | 56) {
    // Each directory is a 16-byte header, with the entry counts at 12 and 14, followed by 8-byte
    // entries. The root fills bytes 0 to 31, so its children can start at 32 and 88; the language
    // list sits at 56, the data entries at 112 and 128.
    std::string dir;
    put(dir, 12, 1, 2);                  // root: one named entry
    put(dir, 14, 1, 2);                  //       one identifier entry
    put(dir, 16, kSubdirectory | 3, 4);  // named type, its string at offset 3
    put(dir, 20, kSubdirectory | 88, 4);
    put(dir, 24, kResourceTypeIcon, 4);
    put(dir, 28, kSubdirectory | 32, 4);
    put(dir, 32 + 14, 1, 2);  // RT_ICON: identifier 1
    put(dir, 48, 1, 4);
    put(dir, 52, iconNameTarget, 4);
    put(dir, 56 + 14, 2, 2);  // two languages
    put(dir, 72, 0x409, 4);
    put(dir, 76, 112, 4);
    put(dir, 80, 0x804, 4);
    put(dir, 84, 128, 4);
    put(dir, 88 + 14, 1, 2);  // the named type's identifiers
    put(dir, 104, 1, 4);
    put(dir, 108, 112, 4);  // a data entry one level too early
    put(dir, 112, base + 160, 4);
    put(dir, 116, 7, 4);
    put(dir, 128, base + 168, 4);
    put(dir, 132, 7, 4);
    // Zero padding brings the buffer to 160, the offset that the first data entry names for
    // "english".
    dir.resize(160);
    return dir + "english" + "chinese";
}

constexpr std::uint32_t kPeSectionRva = 0x3000;

// A PE image with a code section and the resource section; the resource
// section's RVAs must already count from kPeSectionRva.
std::string wrapInPe(const std::string& section, bool pe32Plus) {
    const std::size_t peOffset = 0x80;
    const std::size_t optionalHeader = peOffset + 24;
    // Both sizes leave room for 16 directories of 8 bytes: 96 + 128 = 224 and 112 + 128 = 240.
    const std::size_t optionalSize = pe32Plus ? 240 : 224;
    const std::size_t directories = optionalHeader + (pe32Plus ? 112 : 96);
    const std::size_t sectionTable = optionalHeader + optionalSize;
    std::string image = "MZ";
    put(image, 0x3C, peOffset, 4);
    image.resize(peOffset);
    image += std::string("PE\0\0", 4);
    put(image, peOffset + 6, 2, 2);
    put(image, peOffset + 20, optionalSize, 2);
    put(image, optionalHeader, pe32Plus ? 0x20B : 0x10B, 2);
    put(image, optionalHeader + (pe32Plus ? 108 : 92), 16, 4);
    put(image, directories + 16, kPeSectionRva, 4);
    put(image, directories + 20, section.size(), 4);
    auto sectionHeader = [&](std::size_t index, const char* name, std::uint32_t rva,
                             std::size_t size, std::size_t rawOffset) {
        const std::size_t header = sectionTable + 40 * index;
        // The header's bytes must exist before replace, which throws when its position lies past
        // the end of the string.
        image.resize(std::max(image.size(), header + 40), '\0');
        image.replace(header, std::string_view(name).size(), name);
        put(image, header + 8, size, 4);
        put(image, header + 12, rva, 4);
        put(image, header + 16, alignUp(size, 0x200), 4);
        put(image, header + 20, rawOffset, 4);
    };
    sectionHeader(0, ".text", 0x1000, 0x100, 0x400);
    sectionHeader(1, ".rsrc", kPeSectionRva, section.size(), 0x600);
    image.resize(0x600, '\0');
    return image + section + std::string(alignUp(section.size(), 0x200) - section.size(), '\0');
}

// An ELF executable with a ".rsrc" section and the section name table.
std::string wrapInElf(const std::string& section, bool is64) {
    const std::size_t headerSize = is64 ? 64 : 52;
    const std::size_t entrySize = is64 ? 64 : 40;
    const std::size_t word = is64 ? 8 : 4;
    // The length 17 counts the embedded and final zeros. Section headers refer to names by their
    // offset in here: .rsrc at 1 and .shstrtab at 7.
    const std::string names("\0.rsrc\0.shstrtab\0", 17);
    std::string image = std::string(
                            "\x7f"
                            "ELF",
                            4) +
                        char(is64 ? 2 : 1) + '\1' + '\1';
    image.resize(headerSize, '\0');
    const std::size_t namesOffset = headerSize + section.size();
    const std::size_t table = alignUp(namesOffset + names.size(), 8);
    put(image, 16, 2, 2);  // executable
    put(image, is64 ? 0x28 : 0x20, table, word);
    put(image, is64 ? 0x3A : 0x2E, entrySize, 2);
    put(image, is64 ? 0x3C : 0x30, 3, 2);
    put(image, is64 ? 0x3E : 0x32, 2, 2);
    image += section + names;
    auto sectionHeader = [&](std::size_t index, std::uint32_t name, std::uint32_t type,
                             std::size_t offset, std::size_t size) {
        const std::size_t header = table + index * entrySize;
        put(image, header, name, 4);
        put(image, header + 4, type, 4);
        put(image, header + (is64 ? 24 : 16), offset, word);
        put(image, header + (is64 ? 32 : 20), size, word);
        put(image, header + entrySize - 1, 0, 1);
    };
    sectionHeader(0, 0, 0, 0, 0);
    // The address field stays zero, which fits handMadeDirectory(0): data addresses then count
    // from the section's start.
    sectionHeader(1, 1, 1, headerSize, section.size());
    sectionHeader(2, 7, 3, namesOffset, names.size());
    return image;
}

// A 32x32 icon image as stored in icon files: a BITMAPINFOHEADER whose
// height counts the colour and mask rows, then pixels.
std::string dibIcon() {
    std::string image;
    put(image, 0, 40, 4);
    put(image, 4, 32, 4);
    put(image, 8, 64, 4);
    put(image, 12, 1, 2);
    put(image, 14, 32, 2);
    // The loop starts at byte 16 and, since 7 and 256 share no factor, adds 184 different byte
    // values, so a shifted or shortened copy compares unequal.
    for (int i = 0; image.size() < 200; ++i) image += static_cast<char>(i * 7);
    return image;
}

std::string errorOf(std::string_view image, std::uint16_t type = kResourceTypeIcon,
                    std::uint16_t id = 1) {
    const auto found = findPeResource(image, type, id);
    EXPECT_FALSE(found);
    return found.reason();
}

TEST(PeResourcesTest, FindsTheFirstLanguageInPeImages) {
    for (bool pe32Plus : {false, true}) {
        const std::string image = wrapInPe(handMadeDirectory(kPeSectionRva), pe32Plus);
        const auto found = findPeResource(image, kResourceTypeIcon, 1);
        EXPECT_EQ(found, "english") << found.reason();
    }
}

TEST(PeResourcesTest, FindsTheFirstLanguageInElfImages) {
    for (bool is64 : {false, true}) {
        const std::string image = wrapInElf(handMadeDirectory(0), is64);
        const auto found = findPeResource(image, kResourceTypeIcon, 1);
        EXPECT_EQ(found, "english") << found.reason();
    }
}

TEST(PeResourcesTest, BuiltIconSectionsAreFoundInPeAndElf) {
    const std::string icon = dibIcon();
    const std::string section = platform::buildIconResourceSection(icon);
    for (const std::string& image : {platform::buildMinimalPe(section), wrapInElf(section, true)}) {
        const auto found = findPeResource(image, kResourceTypeIcon, 1);
        EXPECT_EQ(found, icon) << found.reason();
        const auto group = findPeResource(image, kResourceTypeGroupIcon, 1);
        ASSERT_TRUE(group) << group.reason();
        // Bytes left unwritten stay zero. The height is 32, half of the 64 in dibIcon's header,
        // and the final 1 is the identifier under which the icon was found above.
        std::string expected;
        put(expected, 2, 1, 2);   // icon
        put(expected, 4, 1, 2);   // one image
        put(expected, 6, 32, 1);  // 32 x 32
        put(expected, 7, 32, 1);
        put(expected, 10, 1, 2);
        put(expected, 12, 32, 2);
        put(expected, 14, icon.size(), 4);
        put(expected, 18, 1, 2);
        EXPECT_EQ(*group, expected);
    }
}

TEST(PeResourcesTest, NamesWhatIsMissing) {
    const std::string image =
        platform::buildMinimalPe(platform::buildIconResourceSection(dibIcon()));
    EXPECT_NE(errorOf(image, 24).find("resource type 24"), std::string::npos);
    EXPECT_NE(errorOf(image, kResourceTypeIcon, 2).find("identifier 2"), std::string::npos);
    // The .rsrc section is present but holds no bytes, so no directory can be read from it.
    EXPECT_NE(errorOf(wrapInElf("", true)).find("outside every section"), std::string::npos);
    EXPECT_NE(errorOf("plain text").find("not an executable"), std::string::npos);
}

TEST(PeResourcesTest, OurOwnElfExecutableWithoutResourcesIsReportedAsSuch) {
    const auto self = platform::readFileBytes(platform::executablePath());
    ASSERT_TRUE(self);
    EXPECT_NE(errorOf(*self).find("no .rsrc section"), std::string::npos);
}

TEST(PeResourcesTest, EveryTruncationIsRefused) {
    const std::string section = platform::buildIconResourceSection(dibIcon());
    for (const std::string& image :
         {platform::buildMinimalPe(section), wrapInElf(section, false)}) {
        // In the ELF image the section table comes last, so even the loss of one byte cuts into
        // it.
        for (std::size_t length = 0; length < image.size(); ++length) {
            if (findPeResource(std::string_view(image).substr(0, length), kResourceTypeIcon, 1)) {
                ADD_FAILURE() << "found in the first " << length << " of " << image.size()
                              << " bytes";
            }
        }
    }
}

TEST(PeResourcesTest, DamagedBytesNeverCrash) {
    const std::string image = wrapInPe(handMadeDirectory(kPeSectionRva), true);
    for (std::size_t i = 0; i < image.size(); ++i) {
        for (char value : {'\0', '\x7f', '\xff'}) {
            std::string damaged = image;
            damaged[i] = value;
            const auto found = findPeResource(damaged, kResourceTypeIcon, 1);
            if (found) {
                // Damage may leave a readable resource, perhaps at another place; its bytes then
                // have to come from the image itself, not from memory beyond it.
                EXPECT_NE(damaged.find(*found), std::string::npos) << "damaged at " << i;
            }
        }
    }
}

TEST(PeResourcesTest, HostileHeadersAreRefused) {
    std::string farHeader = "MZ";
    // Adding 4 to 0xFFFFFFFC in 32 bits wraps to 0, so a bounds check on the wrapped sum would
    // pass.
    put(farHeader, 0x3C, 0xFFFFFFFCu, 4);
    EXPECT_FALSE(errorOf(farHeader).empty());

    std::string bigEndian = wrapInElf(handMadeDirectory(0), true);
    bigEndian[5] = 2;
    EXPECT_NE(errorOf(bigEndian).find("big-endian"), std::string::npos);

    // The icon's identifier entry leads back to the root directory.
    const std::string cycle = wrapInElf(handMadeDirectory(0, kSubdirectory | 0), true);
    // Where the languages should be, the root turns up; both its entries carry the subdirectory
    // bit, so neither leads to data.
    EXPECT_NE(errorOf(cycle).find("damaged"), std::string::npos);
}

TEST(PeResourcesTest, BuildingAPeNeedsAResourceDirectory) {
    // The text has 15 bytes, one short of a directory header.
    EXPECT_THROW(platform::buildMinimalPe("not a directory"), std::invalid_argument);
}

}  // namespace
