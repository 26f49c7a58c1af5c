/*
 * Turns files and folders on disk into links, captions and ready-made branches for the table of
 * contents. folderBranch creates the page of a folder and has addEntries fill it, which calls
 * folderBranch again for each sub-folder; files become leaf pages through tocLink and pageCaption.
 * The finished branch is detached and owned by the result, and the count of files that tocLink
 * refused is summed up through the recursion.
 */
#include "toc/toc_files.h"

#include "platform/path.h"
#include "project/project_error.h"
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
void addEntries(const fs::path& folder, const std::string& sourceFolder, project::TocNode& page,
                std::size_t& filesOutside) {
    std::error_code error;
    // A folder that cannot be opened or read further ends the loop through `error`; the pages
    // added until then stay.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string path = entry->path().string();
        // A linked folder may lead back up the tree; it is not followed.
        if (entry->is_symlink(error) && entry->is_directory(error)) continue;
        if (entry->is_directory(error)) {
            FolderBranch sub = folderBranch(path, sourceFolder);
            filesOutside += sub.filesOutside;
            if (sub.branch) page.insertChild(page.childCount(), std::move(sub.branch));
        } else if (const std::optional<std::string> link = tocLink(path, sourceFolder)) {
            page.appendChild(pageCaption(path), std::make_unique<project::TTOCItem>(*link));
        } else {
            ++filesOutside;
        }
    }
}

}  // namespace

std::optional<std::string> tocLink(const std::string& file, const std::string& sourceFolder) {
    std::string link = project::RelativePath(file, sourceFolder);
    // The relative path must start with a dot and a separator: ".\sub\page.htm" becomes
    // "/sub/page.htm", while "..\page.htm" fails on its second character and a bare "./" on its
    // length.
    if (link.size() < 3 || link[0] != '.' || !platform::isSeparator(link[1])) return std::nullopt;
    std::replace(link.begin(), link.end(), '\\', '/');
    return link.substr(1);
}

std::string pageCaption(const std::string& file) {
    if (isHtmlPage(file)) {
        try {
            std::string title = project::HtmlTitle(file);
            if (!title.empty()) return title;
        } catch (const project::ProjectError&) {
            // An unreadable page is still added, under its file name.
        }
    }
    return platform::fileNameOf(file);
}

FolderBranch folderBranch(const std::string& folder, const std::string& sourceFolder) {
    FolderBranch result;
    std::error_code error;
    // When the folder cannot be opened, the iterator equals the end iterator too, so the branch is
    // null just as for an empty folder.
    if (fs::directory_iterator(folder, error) == fs::directory_iterator()) return result;
    std::string name = platform::fileNameOf(folder);
    auto page = std::make_unique<project::TocNode>(name.empty() ? "Folder" : std::move(name),
                                                   std::make_unique<project::TTOCItem>());
    addEntries(folder, sourceFolder, *page, result.filesOutside);
    result.branch = std::move(page);
    return result;
}

}  // namespace editor
