#pragma once
// Icon files (.ico) and the icon images inside them. A file starts with a
// six-byte header (a reserved word 0, the type 1 for icons, the image count)
// followed by one sixteen-byte entry per image that gives the image's shape,
// its size and its offset in the file. An image is a PNG or a DIB (a
// BITMAPINFOHEADER, colour rows and mask rows), as icon resources store it.

#include "platform/export.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::size_t kIconHeaderSize = 6;
inline constexpr std::size_t kIconEntrySize = 16;

struct IconEntry {
    std::uint8_t width = 0;  // 0 stands for 256
    std::uint8_t height = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t offset = 0;
    std::string_view image;  // the image's bytes, inside the parsed file
};

enum class IconFileProblem {
    badHeader,       // shorter than the header, a reserved word not 0 or a type not 1
    shortDirectory,  // the file ends inside the directory of entries
    imageOutside,    // an entry's image reaches past the end of the file
};

struct IconFile {
    std::uint16_t imageCount = 0;  // as the header says; 0 with a bad header
    std::vector<IconEntry> entries;
    std::optional<IconFileProblem> problem;  // entries is empty when set
};

// Reads the header and every directory entry of `file`; the entries view
// into `file`, which must outlive them. A header counting no images is valid.
QB_PLATFORM_API IconFile parseIconFile(std::string_view file);

// Width, height and colour depth of an icon image; zeros when it is neither
// a PNG nor a DIB.
struct IconShape {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t bitCount = 0;
};
QB_PLATFORM_API IconShape iconImageShape(std::string_view image);

// A width or height as an icon directory stores it, in one byte: 0 stands for 256.
constexpr std::uint8_t iconDimension(std::uint32_t pixels) {
    return static_cast<std::uint8_t>(pixels >= 256 ? 0 : pixels);
}

// An icon file holding the one image `image`; nullopt when the image is
// neither a PNG nor a DIB, or is larger than 256 pixels either way.
QB_PLATFORM_API std::optional<std::string> iconFileOfImage(std::string_view image);

}  // namespace platform
