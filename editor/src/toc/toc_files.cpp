/*
 * Turns files and folders on disk into pages of the table of contents. folderBranch() makes the
 * page of a folder and addEntries() fills it, calling folderBranch() again for each sub-folder, so
 * the two recurse together and add up the files left out. Each file goes through tocLink() for its
 * address and pageCaption() for its text. The site name is passed in, so siteNameOf() can run once
 * before the captions are made instead of once per file.
 */
#include "toc/toc_files.h"

#include "html/site_name.h"
#include "platform/path.h"
#include "project/source_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace editor {
namespace {

namespace fs = std::filesystem;

bool isHtmlPage(const std::string& file) {
    const std::string extension = platform::extensionOf(file);
    return platform::equalsIgnoringCase(extension, ".htm") ||
           platform::equalsIgnoringCase(extension, ".html");
}

// Adds the entries of `folder` under `page`, depth first; empty sub-folders
// add nothing.
void addEntries(const fs::path& folder, const std::string& sourceFolder,
                const std::string& siteName, project::TocNode& page, std::size_t& filesOutside) {
    // The error code keeps an unreadable folder from throwing: the loop ends, and the pages added
    // so far stay.
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string path = entry->path().string();
        // A linked folder may lead back up the tree; it is not followed.
        if (entry->is_symlink(error) && entry->is_directory(error)) continue;
        if (entry->is_directory(error)) {
            FolderBranch sub = folderBranch(path, sourceFolder, siteName);
            filesOutside += sub.filesOutside;
            if (sub.branch) page.insertChild(page.childCount(), std::move(sub.branch));
        } else if (const std::optional<std::string> link = tocLink(path, sourceFolder)) {
            page.appendChild(pageCaption(path, siteName),
                             std::make_unique<project::TTOCItem>(*link));
        } else {
            ++filesOutside;
        }
    }
}

}  // namespace

// A relative path of "./sub/page.htm" becomes "/sub/page.htm". One that starts with "../" fails on
// its second character, and the least length of 3 asks for a name after the separator.
std::optional<std::string> tocLink(const std::string& file, const std::string& sourceFolder) {
    std::string link = project::RelativePath(file, sourceFolder);
    if (link.size() < 3 || link[0] != '.' || !platform::isSeparator(link[1])) return std::nullopt;
    std::replace(link.begin(), link.end(), '\\', '/');
    return link.substr(1);
}

std::string siteNameOf(const std::string& sourceFolder) {
    std::vector<std::string> titles;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(sourceFolder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string path = entry->path().string();
        // The extension is tested first, so only pages are opened for their titles. The walk does
        // not enter linked folders, which is the iterator's default.
        if (isHtmlPage(path) && entry->is_regular_file(error))
            titles.push_back(project::PageTitleUtf8(path));
    }
    return html::sharedTitleEnding(titles);
}

std::string pageCaption(const std::string& file, const std::string& siteName) {
    // An unreadable page has no title and is added under its file name.
    // The site's name comes off in UTF-8, where its separators are known.
    const std::string title = isHtmlPage(file) ? project::PageTitleUtf8(file) : std::string();
    return title.empty() ? platform::fileNameOf(file)
                         : project::ProjectString(html::withoutEnding(title, siteName));
}

FolderBranch folderBranch(const std::string& folder, const std::string& sourceFolder,
                          const std::string& siteName) {
    FolderBranch result;
    std::error_code error;
    // An iterator that could not open the folder also equals the end, so an unreadable folder
    // gives a null branch just like an empty one. A folder holding nothing but an empty sub-folder
    // is not empty here and gets a page without children.
    if (fs::directory_iterator(folder, error) == fs::directory_iterator()) return result;
    std::string name = platform::fileNameOf(folder);
    auto page = std::make_unique<project::TocNode>(name.empty() ? "Folder" : std::move(name),
                                                   std::make_unique<project::TTOCItem>());
    addEntries(folder, sourceFolder, siteName, *page, result.filesOutside);
    result.branch = std::move(page);
    return result;
}

}  // namespace editor
