#pragma once
// Tables of contents made from a book's pages, for an author without the
// editor. Links are book paths with a leading '/', as the project stores them.

#include "check/book_input.h"
#include "project/toc.h"

#include <string>
#include <string_view>
#include <vector>

namespace check {

// Both builders replace the content of `tree` and return a warning for each
// page they could not read ("a/b.htm: why"), captioned with its file name
// and without headings; a page over the size bound is not read at all.

// Orders names the way people count: "page2" before "page10", letter case
// ignored; negative, zero or positive as for strcmp.
int naturalCompare(std::string_view a, std::string_view b);

// The folder tree: in every folder its pages first, each captioned with its
// title (its file name when it has none), then its sub-folders as grouping
// entries; both in natural order. Folders without pages are left out.
std::vector<std::string> tocFromFolder(const BookContent& content, project::TocTree& tree);

// The headings: one entry per page, captioned with its title, the start page
// first and then the others in the order tocFromFolder gives; under each page
// its h1-h3 headings, each nested under the nearest heading of a higher
// level before it; a first heading that repeats the page's title is the
// page's entry itself. A heading links to "page#id" when an id leads to it
// (its own, one inside it, or that of the section it opens), else to the page.
std::vector<std::string> tocFromHeadings(const BookContent& content, const std::string& startPage,
                                         project::TocTree& tree);

}  // namespace check
