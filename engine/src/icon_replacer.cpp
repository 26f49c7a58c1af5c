/*
 * Prepares everything in memory before touching the executable: the icon file's images go into
 * images_, the executable's leading bytes are read, and the old icon is looked up as a resource
 * and then located by searching for its bytes. One write at the found offset follows. Failures
 * with a message go through report, whose false result the callers return directly.
 */
#include "icon_replacer.h"

#include "file_handle.h"
#include "messages.h"

#include "platform/icon_file.h"
#include "platform/pe_resources.h"
#include "platform/ui.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <new>

namespace engine {

namespace {

// The first `length` bytes of the file; nullopt when they cannot be read.
std::optional<std::string> readStart(const std::string& path, std::uint64_t length) {
    const FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    std::string bytes(length, '\0');
    // A file shorter than the requested length gives a short read, and so nullopt rather than a
    // partly filled buffer.
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return std::nullopt;
    return bytes;
}

}  // namespace

// The result is false every time, so that a caller can show the message and fail in one return
// statement.
bool IconReplacer::report(const std::string& text, const std::string& subject) const {
    platform::showMessage(owner_, text, subject, platform::MessageButtons::Ok,
                          platform::MessageIcon::Information);
    return false;
}

bool IconReplacer::readIconFile(const std::string& iconFile, std::uint32_t imageIndex) {
    const FileHandle file(std::fopen(iconFile.c_str(), "rb"));
    if (!file) return report("Error Opening File for Reading", iconFile);
    // Read whole: icon files are small, and every image is read anyway.
    const std::optional<std::uint64_t> size = lengthOf(file.get());
    if (!size) return report("Error Reading File", iconFile);
    std::string bytes(*size, '\0');
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return report("Error Reading File", iconFile);

    const platform::IconFile icon = platform::parseIconFile(bytes);
    if (icon.problem == platform::IconFileProblem::badHeader)
        return report("Error Reading File Header", iconFile);
    // Valid indexes run from 0 to imageCount - 1: with 3 images, 3 is refused. This comes before
    // the general problem test, so a wrong index gets its own message even if the file has another
    // problem.
    if (imageIndex >= icon.imageCount) return report("Icon index is invalid!", iconFile);
    if (icon.problem) return report("Error Reading File", iconFile);
    // Reached only after all checks, so a failed read leaves the earlier images in place.
    images_.clear();
    // Each image becomes a string of its own, because bytes is gone when this function returns.
    for (const platform::IconEntry& entry : icon.entries) images_.emplace_back(entry.image);
    return true;
}

bool IconReplacer::replace(const std::string& executable, std::uint64_t executableLength,
                           std::uint16_t iconId, const std::string& iconFile,
                           std::uint32_t imageIndex, const std::string& shownAs) {
    if (executable.empty() || iconFile.empty()) return false;
    // The buffer is sized from the icon file's length, so a huge file can make the allocation
    // throw; that becomes a message here.
    try {
        if (!readIconFile(iconFile, imageIndex)) return false;
    } catch (const std::bad_alloc&) {
        return report("Error Allocating Memory", iconFile);
    }

    const auto image = readStart(executable, executableLength);
    if (!image) return report("Load exe file failed!", shownAs);
    const auto oldIcon = platform::findPeResource(*image, platform::kResourceTypeIcon, iconId);
    if (!oldIcon) return report("Cannot find specified icon in exe file!", shownAs);
    const std::string& newIcon = images_[imageIndex];
    // A smaller image is accepted: 744 bytes over an old 1128 leave the last 384 untouched.
    if (newIcon.size() > oldIcon->size()) {
        return report("No enough space for new ico file!", iconFile);
    }

    // Mode "r+b" updates an existing file without truncating it; "wb" would empty it first.
    const FileHandle file(std::fopen(executable.c_str(), "r+b"));
    if (!file) return report("Cannot open exe file for writing!", shownAs);
    const auto found =
        std::search(image->begin(), image->end(),
                    std::boyer_moore_horspool_searcher(oldIcon->begin(), oldIcon->end()));
    if (found == image->end()) return report("Cannot find icon data in exe file!", shownAs);

    // The only change to the executable, made last: when the new image is
    // shorter, the rest of the old one stays.
    const long position = static_cast<long>(found - image->begin());
    // The image was read from the start of the file, so the distance to the match is also the file
    // offset. The flush is checked because a full disk may show only then, and FileCloser ignores
    // the result of fclose.
    if (std::fseek(file.get(), position, SEEK_SET) != 0 ||
        std::fwrite(newIcon.data(), 1, newIcon.size(), file.get()) != newIcon.size() ||
        std::fflush(file.get()) != 0) {
        return report(formatMessage("Cannot write file %s! The disk may be full.", shownAs),
                      shownAs);
    }
    return true;
}

}  // namespace engine
