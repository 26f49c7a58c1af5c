/*
 * Splits an icon file into its images, and wraps a single image into an icon file of its own.
 * Parsing checks the header, then the length of the directory, then the extent of each image, so
 * each read rests on the check before it. The wrapping direction first takes width, height and bit
 * depth from the image's own header, since a bare image comes without a directory entry.
 */
#include "platform/icon_file.h"

#include "platform/little_endian.h"

namespace platform {

IconFile parseIconFile(std::string_view file) {
    IconFile icon;
    if (file.size() < kIconHeaderSize || readU16(file.data()) != 0 ||
        readU16(file.data() + 2) != 1) {
        icon.problem = IconFileProblem::badHeader;
        return icon;
    }
    icon.imageCount = readU16(file.data() + 4);
    // The header check above keeps this subtraction from wrapping below zero.
    if (file.size() - kIconHeaderSize < std::size_t{icon.imageCount} * kIconEntrySize) {
        icon.problem = IconFileProblem::shortDirectory;
        return icon;
    }
    icon.entries.reserve(icon.imageCount);
    for (std::size_t i = 0; i < icon.imageCount; ++i) {
        const char* entry = file.data() + kIconHeaderSize + i * kIconEntrySize;
        const std::uint32_t size = readU32(entry + 8);
        const std::uint32_t offset = readU32(entry + 12);
        // Both words come from the file: compare without adding them.
        if (offset > file.size() || size > file.size() - offset) {
            // One bad entry discards those already read, so a failed parse yields no partial list,
            // though imageCount stays set.
            icon.entries.clear();
            icon.problem = IconFileProblem::imageOutside;
            return icon;
        }
        icon.entries.push_back({static_cast<std::uint8_t>(entry[0]),
                                static_cast<std::uint8_t>(entry[1]), readU16(entry + 6), offset,
                                file.substr(offset, size)});
    }
    return icon;
}

IconShape iconImageShape(std::string_view image) {
    constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
    constexpr std::size_t kPngHeaderEnd = 24;  // signature, IHDR length and name, width, height
    constexpr std::uint32_t kBitmapInfoHeaderSize = 40;
    if (image.size() >= kPngHeaderEnd && image.starts_with(kPngSignature)) {
        // PNG numbers have the high byte first, unlike the icon directory: the bytes 00 00 01 00
        // give 256. The last byte read is image[23], which the kPngHeaderEnd test covers.
        auto bigEndian = [&](std::size_t at) {
            std::uint32_t value = 0;
            for (std::size_t i = 0; i < 4; ++i)
                value = value << 8 | static_cast<unsigned char>(image[at + i]);
            return value;
        };
        return {bigEndian(16), bigEndian(20), 32};
    }
    // The height of a DIB counts the colour rows and the mask rows.
    if (image.size() >= kBitmapInfoHeaderSize && readU32(image.data()) == kBitmapInfoHeaderSize)
        return {readU32(image.data() + 4), readU32(image.data() + 8) / 2,
                readU16(image.data() + 14)};
    return {};
}

std::optional<std::string> iconFileOfImage(std::string_view image) {
    const IconShape shape = iconImageShape(image);
    if (shape.width == 0 || shape.width > 256 || shape.height == 0 || shape.height > 256)
        return std::nullopt;
    std::string file;
    appendU16(file, 0);  // reserved
    appendU16(file, 1);  // type: icon
    appendU16(file, 1);  // one image
    file += static_cast<char>(iconDimension(shape.width));
    file += static_cast<char>(iconDimension(shape.height));
    file += '\0';        // colour count
    file += '\0';        // reserved
    appendU16(file, 1);  // planes
    appendU16(file, shape.bitCount);
    appendU32(file, static_cast<std::uint32_t>(image.size()));
    // The image follows the 6 header bytes and 16 entry bytes appended here, so fields must be
    // neither added nor dropped.
    appendU32(file, static_cast<std::uint32_t>(kIconHeaderSize + kIconEntrySize));
    file.append(image);
    return file;
}

}  // namespace platform
