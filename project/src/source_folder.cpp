#include "project/source_folder.h"

#include "project/project_error.h"

#include "platform/file_io.h"
#include "platform/host.h"
#include "platform/path.h"
#include "platform/ui.h"

#include <filesystem>
#include <system_error>

namespace project {

namespace {

bool isFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// A relative path that starts with "." and a separator points inside.
bool pointsInside(const std::string& relativePath) {
    return relativePath.size() > 2 && relativePath[0] == '.' &&
           platform::isSeparator(relativePath[1]);
}

// The first of the two spellings of a tag found from `from` on.
std::size_t findTag(std::string_view text, std::string_view lower, std::string_view upper,
                    std::size_t from) {
    const std::size_t at = text.find(lower, from);
    return at != std::string_view::npos ? at : text.find(upper, from);
}

}  // namespace

std::string ReaderPath() {
    return platform::combinePath(platform::hostFolder(), "Lectorin.exe");
}

std::string HtmlTitle(const std::string& htmlFile) {
    std::string error;
    const std::optional<std::string> bytes = platform::readFileBytes(htmlFile, &error);
    if (!bytes) throw ProjectError(error);
    // The page is searched as a zero-terminated string.
    const std::string_view page(bytes->c_str());
    constexpr std::string_view kStart = "<title>";
    const std::size_t start = findTag(page, kStart, "<TITLE>", 0);
    if (start == std::string_view::npos) return {};
    const std::size_t textStart = start + kStart.size();
    const std::size_t end = findTag(page, "</title>", "</TITLE>", textStart);
    if (end == std::string_view::npos) return {};
    return std::string(page.substr(textStart, end - textStart));
}

std::string RelativePath(const std::string& file, const std::string& folder) {
    if (file.empty() || folder.empty()) return {};
    return platform::relativePath(folder, file);
}

bool IsInFolder(const std::string& file, const std::string& folder) {
    return isFolder(folder) && pointsInside(RelativePath(file, folder));
}

bool CopyIntoFolder(const std::string& file, const std::string& folder, std::string& resultPath) {
    resultPath = file;
    if (!isFolder(folder)) return false;
    if (pointsInside(RelativePath(file, folder))) return true;

    const std::string question =
        file + " 将被放置到          " + folder + ".\r\n" + "复制这个文件到    " + folder + "?";
    const platform::MessageAnswer answer =
        platform::showMessage(platform::ui().activeWindow(), question, "Quillbind",
                              platform::MessageButtons::YesNo, platform::MessageIcon::Question);
    if (answer != platform::MessageAnswer::Yes) return false;
    if (!ShellCopyFile(file, folder, platform::kCopyFilesOnly)) return false;
    resultPath = platform::combinePath(folder, platform::fileNameOf(file));
    return true;
}

bool ShellCopyFile(const std::string& source, const std::string& destinationFolder,
                   unsigned flags) {
    platform::ShellCopyRequest request;
    request.owner = platform::ui().activeWindow();
    request.source = source;
    request.destinationFolder = destinationFolder;
    request.flags = flags;
    return platform::ui().shellCopy(request);
}

}  // namespace project
