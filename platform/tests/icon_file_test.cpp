/*
 * Checks the parsing of icon files and the wrapping of a single image into one. The files are
 * assembled byte by byte, so that a directory can claim sizes and offsets the data does not back
 * up. The last test closes the circle: it reads an image's shape, builds a file from the image and
 * parses that file again.
 */
#include "platform/icon_file.h"
#include "platform/little_endian.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using platform::IconFileProblem;

// One directory entry's claim about its image; the offset counts from the start of the file.
struct Image {
    std::uint32_t size;
    std::uint32_t offset;
};

// An icon file header and directory written by hand: `images` gives each
// entry's size and offset as stored, whatever the file really holds.
std::string iconFile(const std::vector<Image>& images, std::uint16_t type = 1) {
    std::string file;
    platform::appendU16(file, 0);
    platform::appendU16(file, type);
    platform::appendU16(file, static_cast<std::uint16_t>(images.size()));
    // Each entry takes 4 + 2 + 2 + 4 + 4 = 16 bytes after the 6-byte header, which is where the
    // offsets in the tests come from.
    for (const Image& image : images) {
        file += std::string{16, 16, 0, 0};  // width, height, colours, reserved
        platform::appendU16(file, 1);       // planes
        platform::appendU16(file, 32);      // bits per pixel
        platform::appendU32(file, image.size);
        platform::appendU32(file, image.offset);
    }
    return file;
}

TEST(IconFile, ImagesAreTheBytesTheirEntriesName) {
    // The data starts at 6 + 2 * 16 = 38. The first entry claims 3 bytes at 40, "cde", and the
    // second 2 bytes at 38, "ab": entries keep the directory's order, not that of the data.
    constexpr std::uint32_t kData = 6 + 2 * 16;
    const std::string file = iconFile({{3, kData + 2}, {2, kData}}) + "abcde";
    const platform::IconFile icon = platform::parseIconFile(file);
    ASSERT_FALSE(icon.problem);
    ASSERT_EQ(icon.entries.size(), 2u);
    EXPECT_EQ(icon.entries[0].image, "cde");
    EXPECT_EQ(icon.entries[1].image, "ab");
    EXPECT_EQ(icon.entries[0].width, 16);
    EXPECT_EQ(icon.entries[0].bitCount, 32);
}

TEST(IconFile, DamagedFilesAreRefusedWithTheirProblem) {
    constexpr std::uint32_t kData = 6 + 16;
    std::string reservedSet = iconFile({});
    reservedSet[0] = 1;
    struct Case {
        const char* name;
        std::string file;
        std::optional<IconFileProblem> problem;
        std::uint16_t imageCount;
    };
    // The image count is 0 after a bad header and otherwise the stored number, even if the
    // directory is too short for it: 255 images would need 6 + 255 * 16 = 4086 bytes. An image may
    // end exactly at the end of the file, so an empty one at offset 22 of 22 is accepted and one
    // at 23 is refused.
    const Case cases[] = {
        {"empty file", "", IconFileProblem::badHeader, 0},
        {"header cut short", std::string("\0\0\1\0\1", 5), IconFileProblem::badHeader, 0},
        {"reserved word set", reservedSet, IconFileProblem::badHeader, 0},
        {"cursor file", iconFile({}, 2), IconFileProblem::badHeader, 0},
        {"no images", iconFile({}), std::nullopt, 0},
        {"directory cut short", iconFile({{1, kData}}).substr(0, kData - 1),
         IconFileProblem::shortDirectory, 1},
        {"count beyond the directory", iconFile({{1, kData}}).replace(4, 1, "\xFF") + "x",
         IconFileProblem::shortDirectory, 0xFF},
        {"image one byte too long", iconFile({{2, kData}}) + "x", IconFileProblem::imageOutside, 1},
        {"offset past the end", iconFile({{0, kData + 1}}), IconFileProblem::imageOutside, 1},
        // offset + size wraps around to a small number in 32 bits
        {"size overflows the offset", iconFile({{0xFFFFFFF0u, 0x20}}) + std::string(0x20, 'x'),
         IconFileProblem::imageOutside, 1},
        {"empty image at the very end", iconFile({{0, kData}}), std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::IconFile icon = platform::parseIconFile(c.file);
        EXPECT_EQ(icon.problem, c.problem);
        EXPECT_EQ(icon.imageCount, c.imageCount);
        // A problem leaves no partial list: entries read before the damage are not handed out.
        if (icon.problem) {
            EXPECT_TRUE(icon.entries.empty());
        }
    }
}

TEST(IconFile, ImageShapesAndTheFileMadeOfOne) {
    // A 2 x 2, 32-bit DIB: header, colour rows, mask rows (the height counts both).
    std::string dib(40, '\0');
    platform::writeU32(dib.data(), 40);
    platform::writeU32(dib.data() + 4, 2);
    platform::writeU32(dib.data() + 8, 4);
    platform::writeU16(dib.data() + 14, 32);
    // Two colour rows of 2 pixels at 4 bytes make 16; two mask rows, each padded to 4 bytes, make
    // 8.
    dib += std::string(16 + 8, '\x7f');
    // A PNG gives its size big-endian in the IHDR chunk and is always 32-bit.
    const std::string png =
        std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + std::string("\0\0\1\0\0\0\0\x30", 8);
    struct Case {
        const char* name;
        std::string image;
        platform::IconShape shape;
    };
    // In the PNG the width bytes 00 00 01 00 give 256 and the height bytes 00 00 00 30 give 48.
    // Cut to 20 bytes it keeps the width but loses the height, and the whole shape is then zero.
    const Case cases[] = {
        {"DIB", dib, {2, 2, 32}},
        {"PNG", png, {256, 48, 32}},
        {"PNG cut short", png.substr(0, 20), {}},
        {"neither", "not an image", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::IconShape shape = platform::iconImageShape(c.image);
        EXPECT_EQ(shape.width, c.shape.width);
        EXPECT_EQ(shape.height, c.shape.height);
        EXPECT_EQ(shape.bitCount, c.shape.bitCount);

        const std::optional<std::string> file = platform::iconFileOfImage(c.image);
        // A zero width marks an unrecognised image, and no file is made of it.
        ASSERT_EQ(file.has_value(), c.shape.width != 0);
        if (!file) continue;
        const platform::IconFile icon = platform::parseIconFile(*file);
        ASSERT_EQ(icon.entries.size(), 1u);
        EXPECT_EQ(icon.entries[0].image, c.image);
        // The directory stores a width in one byte, which cannot hold 256, so the expected value
        // goes through iconDimension as well.
        EXPECT_EQ(icon.entries[0].width, platform::iconDimension(c.shape.width));
        EXPECT_EQ(icon.entries[0].bitCount, 32);
    }
}

}  // namespace
