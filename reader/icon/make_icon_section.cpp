// Build step of the reader: turns the first image of an .ico file into the
// content of the reader's ".rsrc" section (a resource directory holding it as
// icon resource 1), where the compiler finds and replaces a book's icon.
//
// usage: make_icon_section ICON.ico SECTION.bin

#include "platform/file_io.h"
#include "platform/icon_file.h"
#include "platform/pe_resources.h"

#include <cstdio>
#include <optional>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ICON.ico SECTION.bin\n", argv[0]);
        return 2;
    }
    const platform::Expected<std::string> ico = platform::readFileBytes(argv[1]);
    if (!ico) {
        std::fprintf(stderr, "%s: %s\n", argv[1], ico.reason().c_str());
        return 1;
    }
    const platform::IconFile icon = platform::parseIconFile(*ico);
    if (icon.entries.empty()) {
        std::fprintf(stderr, "%s: not an icon file with an image\n", argv[1]);
        return 1;
    }
    const std::string image(icon.entries.front().image);
    const platform::Expected<void> written =
        platform::replaceFileSafely(argv[2], platform::buildIconResourceSection(image));
    if (!written) {
        std::fprintf(stderr, "%s: %s\n", argv[2], written.reason().c_str());
        return 1;
    }
    return 0;
}
