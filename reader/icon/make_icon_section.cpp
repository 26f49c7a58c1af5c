// Build step of the reader: turns the first image of an .ico file into the
// content of the reader's ".rsrc" section (a resource directory holding it as
// icon resource 1), where the compiler finds and replaces a book's icon.
//
// usage: make_icon_section ICON.ico SECTION.bin

#include "platform/file_io.h"
#include "platform/pe_resources.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace {

std::uint32_t readU32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The bytes of the first image of an icon file; nullopt when it is not one.
std::optional<std::string> firstIconImage(const std::string& ico) {
    constexpr std::size_t kHeader = 6;
    constexpr std::size_t kEntry = 16;
    if (ico.size() < kHeader + kEntry || ico[0] != 0 || ico[1] != 0 || ico[2] != 1 || ico[3] != 0)
        return std::nullopt;
    const std::uint32_t size = readU32(ico, kHeader + 8);
    const std::uint32_t offset = readU32(ico, kHeader + 12);
    if (offset > ico.size() || size > ico.size() - offset) return std::nullopt;
    return ico.substr(offset, size);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ICON.ico SECTION.bin\n", argv[0]);
        return 2;
    }
    std::string error;
    const std::optional<std::string> ico = platform::readFileBytes(argv[1], &error);
    if (!ico) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const std::optional<std::string> image = firstIconImage(*ico);
    if (!image) {
        std::fprintf(stderr, "%s: not an icon file\n", argv[1]);
        return 1;
    }
    if (!platform::replaceFileSafely(argv[2], platform::buildIconResourceSection(*image), &error)) {
        std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
        return 1;
    }
    return 0;
}
