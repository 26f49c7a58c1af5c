/*
 * Copies one regular file into an existing folder under its own name and talks to the user only
 * through the backend passed in. The path checks come first, then the question about an existing
 * target, then the read and the write. A failure is shown in a message box and returned as false,
 * while a refused replacement returns false with no further message.
 */
#include "platform/shell_copy.h"

#include "platform/file_io.h"
#include "platform/path.h"

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

constexpr const char* kCopyErrorCaption = "Error Copying File";

bool reportFailure(UiBackend& asker, const ShellCopyRequest& request, const std::string& reason) {
    asker.messageBox({request.owner, "Cannot copy " + request.source + ": " + reason,
                      kCopyErrorCaption, MessageButtons::Ok, MessageIcon::Error});
    return false;
}

bool confirmReplace(UiBackend& asker, const ShellCopyRequest& request, const std::string& target) {
    const std::string text = "The folder " + request.destinationFolder +
                             " already contains a file named \"" + fileNameOf(target) +
                             "\".\r\n\r\nDo you want to replace it with " + request.source + "?";
    return asker.messageBox({request.owner, text, "Confirm File Replace", MessageButtons::YesNo,
                             MessageIcon::Warning}) == MessageAnswer::Yes;
}

}  // namespace

bool copyFileIntoFolder(UiBackend& asker, const ShellCopyRequest& request) {
    namespace fs = std::filesystem;
    // With an error code these queries do not throw; a path that cannot be examined counts as
    // failing the check.
    std::error_code code;
    if (!fs::is_regular_file(request.source, code))
        return reportFailure(asker, request, "it is not a file.");
    if (!fs::is_directory(request.destinationFolder, code))
        return reportFailure(asker, request,
                             "the folder " + request.destinationFolder + " does not exist.");

    const std::string target = combinePath(request.destinationFolder, fileNameOf(request.source));
    if (fs::exists(target, code)) {
        // The target is the source itself, as when /a/x is copied into /a: success without a
        // question or a write.
        if (fs::equivalent(request.source, target, code)) return true;
        if (!confirmReplace(asker, request, target)) return false;
    }

    // The whole source is in memory before the target is touched, so a failed read leaves an
    // existing target as it was.
    const Expected<std::string> bytes = readFileBytes(request.source);
    if (!bytes) return reportFailure(asker, request, bytes.reason());
    if (const Expected<void> copied = replaceFileSafely(target, *bytes); !copied)
        return reportFailure(asker, request, copied.reason());
    return true;
}

}  // namespace platform
