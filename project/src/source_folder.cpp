/*
 * Helps to set up a book from a folder of HTML pages: it picks a start page, reads page titles and
 * decides how files relate to the source folder. A proposed book takes its start page from the
 * folder listing and its title from that page. Titles are first read as UTF-8 and then converted
 * to the code page that project strings use. Files outside the folder can be copied in, but only
 * after the user has agreed.
 */
#include "project/source_folder.h"
#include "platform/file_exists.h"

#include "project/project_error.h"

#include "html/page_text.h"

#include "platform/file_io.h"
#include "platform/host.h"
#include "platform/path.h"
#include "platform/ui.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace project {

namespace {

// The first of the two spellings of a tag found from `from` on.
std::size_t findTag(std::string_view text, std::string_view lower, std::string_view upper,
                    std::size_t from) {
    // The upper-case spelling is tried only when no lower-case one follows, and mixed case such as
    // "<Title>" is not found.
    const std::size_t at = text.find(lower, from);
    return at != std::string_view::npos ? at : text.find(upper, from);
}

}  // namespace

std::string ReaderPath() { return platform::combinePath(platform::hostFolder(), "Lectorin.exe"); }

// Throws ProjectError for an unreadable file and returns empty text when either tag is missing.
// The title's bytes are returned as they stand, with no entity or code page conversion.
std::string HtmlTitle(const std::string& htmlFile) {
    const platform::Expected<std::string> bytes = platform::readFileBytes(htmlFile);
    if (!bytes) throw ProjectError(bytes.reason());
    // The page is searched as a zero-terminated string.
    const std::string_view page(bytes->c_str());
    constexpr std::string_view kStart = "<title>";
    const std::size_t start = findTag(page, kStart, "<TITLE>", 0);
    if (start == std::string_view::npos) return {};
    // Both spellings of the tag are seven characters long, so one size serves for either. In
    // "<title>Hi</title>" the text starts at 7, the end tag is found at 9, and two characters are
    // taken.
    const std::size_t textStart = start + kStart.size();
    const std::size_t end = findTag(page, "</title>", "</TITLE>", textStart);
    if (end == std::string_view::npos) return {};
    return std::string(page.substr(textStart, end - textStart));
}

// Prefers index.htm, then index.html, then the only page in the folder. With several pages and no
// index there is no default. Subfolders are not searched.
std::optional<std::string> defaultStartPage(const std::string& sourceFolder) {
    std::vector<std::string> pages;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty listing and so no start
    // page, instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(sourceFolder, error)) {
        const std::string name = entry.path().filename().string();
        const std::string extension = platform::extensionOf(name);
        const bool page = platform::equalsIgnoringCase(extension, ".htm") ||
                          platform::equalsIgnoringCase(extension, ".html");
        if (page && entry.is_regular_file(error)) pages.push_back(name);
    }
    // The outer loop runs over the wanted names, so index.htm wins even when index.html is listed
    // first. The result keeps the file's own letter case.
    for (const char* index : {"index.htm", "index.html"}) {
        for (const std::string& name : pages) {
            if (platform::equalsIgnoringCase(name, index)) {
                return platform::combinePath(sourceFolder, name);
            }
        }
    }
    if (pages.size() == 1) return platform::combinePath(sourceFolder, pages.front());
    return std::nullopt;
}

// Without a start page both fields stay empty; a start page that has no readable title still
// stands, with an empty title.
ProposedBook proposeBook(const std::string& sourceFolder) {
    ProposedBook proposed;
    proposed.startPage = defaultStartPage(sourceFolder).value_or("");
    if (!proposed.startPage.empty()) proposed.title = PageTitle(proposed.startPage);
    return proposed;
}

std::string PageTitleUtf8(const std::string& htmlFile, std::string_view pageCodePage) {
    // An unreadable page has no title here; the compile names the problem.
    const platform::Expected<std::string> bytes = platform::readFileBytes(htmlFile);
    return bytes ? html::readPageTitle(*bytes, pageCodePage) : std::string();
}

std::string PageTitleUtf8(const std::string& htmlFile) {
    return PageTitleUtf8(htmlFile, html::bookCodePage());
}

// Two code pages are involved: the first tells how to read the page's bytes, the second how the
// returned string is encoded.
std::string PageTitle(const std::string& htmlFile, std::string_view pageCodePage,
                      std::string_view stringCodePage) {
    return ProjectString(PageTitleUtf8(htmlFile, pageCodePage), stringCodePage);
}

std::string PageTitle(const std::string& htmlFile) {
    return PageTitle(htmlFile, html::bookCodePage(), platform::stringCodePage());
}

std::string ProjectString(std::string_view utf8, std::string_view stringCodePage) {
    platform::Expected<std::string> text = platform::convertFromUtf8(utf8, stringCodePage);
    // A code page the converter does not know (it is the locale's own, or
    // named by a test) leaves the text in UTF-8.
    return text ? std::move(*text) : *platform::convertFromUtf8(utf8, "UTF-8");
}

// Takes the file first, while the platform call wants the folder first. An empty argument on
// either side gives an empty result.
std::string RelativePath(const std::string& file, const std::string& folder) {
    if (file.empty() || folder.empty()) return {};
    return platform::relativePath(folder, file);
}

bool IsInFolder(const std::string& file, const std::string& folder) {
    return platform::isFolder(folder) && platform::pathBelowFolder(folder, file).has_value();
}

// Refuses a project file inside the source folder, with a message for the user. While either path
// is still empty there is nothing to compare, so the place is accepted.
platform::Expected<void> AdmitProjectFilePlace(const std::string& projectFile,
                                               const std::string& sourceFolder) {
    if (projectFile.empty() || sourceFolder.empty() || !IsInFolder(projectFile, sourceFolder)) {
        return {};
    }
    return platform::Failure{"方案文件不能保存到 eBook 源目录。请更改目录并重试!"};
}

// Returns the path to use from now on: the file itself when it is already in the folder, or its
// copy. No value means that the folder does not exist, the user declined or the copy failed.
std::optional<std::string> CopyIntoFolder(const std::string& file, const std::string& folder) {
    if (!platform::isFolder(folder)) return std::nullopt;
    if (platform::pathBelowFolder(folder, file)) return file;

    const std::string question =
        file + " 将被放置到          " + folder + ".\r\n" + "复制这个文件到    " + folder + "?";
    const platform::MessageAnswer answer =
        platform::showMessage(platform::ui().activeWindow(), question, "Quillbind",
                              platform::MessageButtons::YesNo, platform::MessageIcon::Question);
    // The copy sits behind the answer in the condition, so nothing is copied unless the user chose
    // Yes.
    if (answer != platform::MessageAnswer::Yes || !ShellCopyFile(file, folder)) return std::nullopt;
    return platform::combinePath(folder, platform::fileNameOf(file));
}

// The shell dialog belongs to the active window, and the result is whatever the UI backend
// reports.
bool ShellCopyFile(const std::string& source, const std::string& destinationFolder) {
    platform::ShellCopyRequest request;
    request.owner = platform::ui().activeWindow();
    request.source = source;
    request.destinationFolder = destinationFolder;
    return platform::ui().shellCopy(request);
}

}  // namespace project
