#pragma once
// Links between the files of a book once the archive renames some of them
// (pages to .xhtml, names with spaces): every way a page or a style sheet
// can name another file is rewritten to lead to its new name.

#include "epub/xhtml_page.h"

#include <optional>
#include <string>
#include <string_view>

namespace epub {

// Where a reference is written: the file's path in the source folder and
// in the archive.
struct ReferenceSite {
    std::string_view sourcePath;
    std::string_view archivePath;
    const PageRenames& renames;
};

// `reference` (a URL as the file at `site` writes it) leading to the new
// name of a renamed file, from the file's own place in the archive, and a
// reference from the book's root ("/style.css", which the reader resolves in
// the book and EPUB does not) made relative; nullopt when it stays as it is.
std::optional<std::string> renamedReference(std::string_view reference, const ReferenceSite& site);

// A style sheet (a file of its own, a <style> element's text or a style
// attribute) with its url() and @import references rewritten as above.
std::string renameInStyleSheet(std::string_view css, const ReferenceSite& site);

// The candidates of a srcset attribute ("a.png 1x, b.png 2x"), their URLs
// rewritten as above.
std::string renameInSourceSet(std::string_view srcset, const ReferenceSite& site);

// The URL of a refresh <meta>'s content ("5; url=next.htm") rewritten as
// above.
std::string renameInRefresh(std::string_view content, const ReferenceSite& site);

}  // namespace epub
