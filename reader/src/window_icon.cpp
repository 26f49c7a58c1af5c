#include "window_icon.h"

#include "platform/pe_resources.h"

#include <QFile>
#include <QPixmap>

#include <cstdint>

namespace reader {
namespace {

std::uint32_t readU32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void appendLittleEndian(std::string& out, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kIcoHeaderSize = 6 + 16;

}  // namespace

std::string icoFileOfImage(std::string_view image) {
    if (image.size() < kInfoHeaderSize || readU32(image, 0) != kInfoHeaderSize) return {};
    // The image height counts the colour and mask halves.
    const std::uint32_t width = readU32(image, 4);
    const std::uint32_t height = readU32(image, 8) / 2;
    const std::uint32_t bitCount =
        static_cast<unsigned char>(image[14]) | (static_cast<unsigned char>(image[15]) << 8);
    if (width == 0 || width > 256 || height == 0 || height > 256) return {};
    std::string ico;
    appendLittleEndian(ico, 0, 2);                   // reserved
    appendLittleEndian(ico, 1, 2);                   // type: icon
    appendLittleEndian(ico, 1, 2);                   // one image
    ico.push_back(static_cast<char>(width & 0xFF));  // 256 is written as 0
    ico.push_back(static_cast<char>(height & 0xFF));
    ico.push_back(0);               // colour count
    ico.push_back(0);               // reserved
    appendLittleEndian(ico, 1, 2);  // planes
    appendLittleEndian(ico, bitCount, 2);
    appendLittleEndian(ico, static_cast<std::uint32_t>(image.size()), 4);
    appendLittleEndian(ico, kIcoHeaderSize, 4);
    ico.append(image);
    return ico;
}

QIcon iconOfExecutable(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0) return {};
    // Mapped, not read: a self-executing book may be large.
    const uchar* bytes = file.map(0, file.size());
    if (!bytes) return {};
    const std::string_view executable(reinterpret_cast<const char*>(bytes),
                                      static_cast<std::size_t>(file.size()));
    const std::optional<std::string> image =
        platform::findPeResource(executable, platform::kResourceTypeIcon, 1);
    if (!image) return {};
    const std::string ico = icoFileOfImage(*image);
    QPixmap picture;
    if (ico.empty() || !picture.loadFromData(reinterpret_cast<const uchar*>(ico.data()),
                                             static_cast<uint>(ico.size()), "ICO"))
        return {};
    return QIcon(picture);
}

}  // namespace reader
