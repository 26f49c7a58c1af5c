// libFuzzer entry over icon files: parses any bytes as an .ico, reads the
// shape of every image, and makes an icon file of the input as an image. A
// crash, sanitizer report or broken invariant is a finding.
#include "../fuzz_support.h"

#include "platform/icon_file.h"

using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::bytesOf(data, size);
    const platform::IconFile icon = platform::parseIconFile(input);
    if (icon.problem) {
        require(icon.entries.empty());
    } else {
        require(icon.entries.size() == icon.imageCount);
        for (const platform::IconEntry& entry : icon.entries) {
            // Every image lies inside the file it was read from.
            require(entry.image.empty() ||
                    (entry.image.data() >= input.data() &&
                     entry.image.data() + entry.image.size() <= input.data() + input.size()));
            static_cast<void>(platform::iconImageShape(entry.image));
        }
    }

    // The input as an image: an icon file made of it reads back as that one
    // image, of the shape the image has.
    if (const std::optional<std::string> made = platform::iconFileOfImage(input)) {
        const platform::IconFile parsed = platform::parseIconFile(*made);
        require(!parsed.problem && parsed.entries.size() == 1);
        require(parsed.entries[0].image == input);
        const platform::IconShape shape = platform::iconImageShape(input);
        require(parsed.entries[0].width == platform::iconDimension(shape.width));
        require(parsed.entries[0].height == platform::iconDimension(shape.height));
    }
    return 0;
}
