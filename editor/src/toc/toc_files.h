#pragma once
// Pages of the table of contents made from files and folders of the source
// folder: their captions, their links, and whole folders as branches.

#include "project/toc.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace editor {

// The link of a file of the source folder: its path relative to the folder
// with '/' separators and a leading '/' ("/sub/page.htm"). Nothing for a file
// that does not lie inside the folder.
std::optional<std::string> tocLink(const std::string& file, const std::string& sourceFolder);

// The site's name that most titles of the pages (.htm, .html) of
// `sourceFolder` end with (" — Python 3.11.2 documentation"), in UTF-8, by
// the rule `qbc toc` follows; empty when they share none.
std::string siteNameOf(const std::string& sourceFolder);

// The caption of a page for `file`, a project string: the title of an .htm or
// .html page (any case) as a reader sees it (project::PageTitle: read in the
// page's character set, references decoded, blanks collapsed) without
// `siteName`, or the file name when the title is empty or the file cannot be
// read.
std::string pageCaption(const std::string& file, const std::string& siteName);

struct FolderBranch {
    // The folder's page with a page per file and a branch per non-empty
    // sub-folder, in the order the file system lists them; null for an empty
    // folder.
    std::unique_ptr<project::TocNode> branch;
    // Files left out because they lie outside the source folder.
    std::size_t filesOutside = 0;
};

// The branch for `folder`, hidden files included, with links relative to
// `sourceFolder` in the case the file system gives them, and pages captioned
// without `siteName`.
FolderBranch folderBranch(const std::string& folder, const std::string& sourceFolder,
                          const std::string& siteName);

}  // namespace editor
