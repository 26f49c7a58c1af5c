#pragma once
// What the link checker reads: the files of a book, from its source folder
// or from a compiled book, with its start page and table of contents. Both
// give book paths spelt the same way, so a folder and the book compiled from
// it give the same findings.

#include "platform/expected.h"
#include "project/project_settings.h"
#include "project/toc.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace check {

// A book that cannot be opened for checking: a missing folder, an unreadable
// or damaged book, a project file the parser rejects.
class CheckError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BookFile {
    std::string path;  // "chapters/01-paper.htm": '/' between names, none in front
    std::uint64_t size = 0;
};

// The files of one book. read() may be called from several threads at once.
class BookContent {
public:
    virtual ~BookContent() = default;
    const std::vector<BookFile>& files() const { return files_; }
    // The file's bytes, or why they cannot be read.
    virtual platform::Expected<std::string> read(std::size_t index) const = 0;

protected:
    std::vector<BookFile> files_;
};

struct TocLink {
    std::string caption;
    std::string url;    // book-relative, as the project stores it ("/a/b.htm#part")
    unsigned line = 0;  // in the project file; 0 when unknown
};

struct CheckInput {
    std::shared_ptr<const BookContent> content;
    // The source folder the files are read from; empty for a compiled book.
    std::string folder;
    // The start page as a path from the book's root; empty when none is set.
    std::string startPage;
    std::vector<TocLink> toc;
    // Files the book's settings use (icon, splash, logo, about page): they
    // count as referenced.
    std::vector<std::string> settingFiles;
    // Finding codes the author switched off for this book (a project's
    // ignore file); empty for a folder or a compiled book.
    std::vector<std::string> ignoredCodes;
};

// The file beside a project that lists the finding codes its author
// switched off: "book.qbj" has "book.qbj.check-ignore". It lies outside the
// project file on purpose: the project file is packed into every book and
// read by every reader and editor, and a checker's list belongs to neither.
std::string ignoreFileOf(const std::string& projectFile);

// The codes listed in `ignoreFile`: one or more a line, parted by blanks or
// commas, '#' starting a comment. None when the file does not exist; a
// failure naming the line for an unknown code or an unreadable file.
platform::Expected<std::vector<std::string>> readIgnoreFile(const std::string& ignoreFile);

// A source folder on its own: index.htm or index.html is its start page.
CheckInput loadFolder(const std::string& folder);
// A project file: its source folder, start page, table of contents, setting
// files and ignore file.
CheckInput loadProject(const std::string& projectFile);
// A project as an editor holds it, unsaved edits included: the source folder,
// start page and files of `settings`, the table `toc`, and the ignore file
// beside `projectFile` (none for a project never saved, an empty name). The
// pages are read from the source folder as they are on disk.
CheckInput loadDraft(const project::ProjectSettings& settings, std::vector<TocLink> toc,
                     const std::string& projectFile);
// The entries of a table that have a link, depth first in order; their lines
// are unknown (0).
std::vector<TocLink> tocLinks(const project::TocTree& tree);
// A book file or self-executing book.
CheckInput loadBook(const std::string& bookFile);
// Any of the three, told apart by what is at `path`. All throw CheckError.
CheckInput loadForCheck(const std::string& path);

}  // namespace check
