#pragma once
// IconReplacer: puts an icon file's image into an executable by overwriting
// the bytes of the executable's own icon image in place. The file keeps its
// size, so a package and stub trailer behind the executable stay valid; the
// resource directory is not touched, so the new image must fit the old one's
// size and format.

#include "platform/com.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class IconReplacer {
public:
    // Messages are owned by `owner`.
    explicit IconReplacer(platform::WindowHandle owner) : owner_(owner) {}

    // Replaces the RT_ICON resource `iconId` of `executable` with image
    // `imageIndex` of `iconFile`. The executable is the first
    // `executableLength` bytes of the file: only those are read, not the
    // package behind them. Every failure but empty arguments is shown in a
    // message box, which names the executable `shownAs` (the book the file
    // becomes); the file is then left exactly as it was.
    bool replace(const std::string& executable, std::uint64_t executableLength,
                 std::uint16_t iconId, const std::string& iconFile, std::uint32_t imageIndex,
                 const std::string& shownAs);

private:
    // Reads every image of the icon file.
    bool readIconFile(const std::string& iconFile, std::uint32_t imageIndex);
    // Message box with the information icon and `subject` as caption.
    bool report(const std::string& text, const std::string& subject) const;

    platform::WindowHandle owner_;
    std::vector<std::string> images_;
};

}  // namespace engine
