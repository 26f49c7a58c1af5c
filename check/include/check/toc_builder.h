#pragma once
// Tables of contents made from a book's pages, for an author without the
// editor. Links are book paths with a leading '/', as the project stores them.
// Every entry of a page is captioned with its title (character references
// decoded, blanks collapsed) without the site's name that most titles of the
// book end with (" — Python 3.11.2 documentation"), or with its file name
// when it has no title.

#include "check/book_input.h"
#include "project/toc.h"

#include <string>
#include <string_view>
#include <vector>

namespace check {

// The order of the pages of a table made from headings.
enum class PageOrder {
    links,    // as a reader meets them: the start page, then the pages it links
              // to in the order of its links, then theirs (breadth first); links
              // in the pages' navigation bars and sidebars do not count; then
              // the pages no link reaches, in natural order
    natural,  // the start page, then every page in the folder tree's natural order
};

struct TocOptions {
    // Pages whose book path matches one of these patterns are left out (see
    // matchesGlob).
    std::vector<std::string> exclude;
    // For tables made from headings only: the order of the pages, and the
    // heading levels taken (within 1 to 3).
    PageOrder order = PageOrder::links;
    int fromLevel = 1;
    int toLevel = 3;
    unsigned threads = 0;  // pages are read on this many threads; 0: one per core
    // The code page of pages that name no character set and are not UTF-8
    // (html::pageToUtf8), and the one of the table's captions, which are
    // project strings; empty: those of the running program.
    std::string pageCodePage;
    std::string captionCodePage;
};

// Both builders replace the content of `tree` and return a warning for each
// page they could not read ("a/b.htm: why"), captioned with its file name
// and without headings; a page over the size bound is not read at all.

// Orders names the way people count: "page2" before "page10", letter case
// ignored; negative, zero or positive as for strcmp.
int naturalCompare(std::string_view a, std::string_view b);

// Whether the book path `path` ("library/os.html") matches `pattern`: '*'
// stands for any run of characters but '/', "**" for any run at all, '?' for
// one character but '/'. A pattern without '/' is matched against the file
// name alone, in any folder ("genindex*.html"); one with '/' against the
// whole path ("_sources/**").
bool matchesGlob(std::string_view pattern, std::string_view path);

// The folder tree: in every folder its pages first, then its sub-folders as
// grouping entries; both in natural order. Folders without pages are left
// out.
std::vector<std::string> tocFromFolder(const BookContent& content, project::TocTree& tree,
                                       const TocOptions& options = {});

// The headings: one entry per page in the options' order, under each page
// its headings of the levels asked for (those of its content: not of its
// navigation, sidebars, page header or footer; see html::PageScan), each
// nested under the nearest heading of a higher level before it; a first
// heading that repeats the page's caption is the page's entry itself. A
// heading links to "page#id" with the nearest id that leads to it (its own,
// one inside it, the one its permalink names, an empty element's just
// before it, or that of the section it opens) when the page defines that id,
// else to the page.
std::vector<std::string> tocFromHeadings(const BookContent& content, const std::string& startPage,
                                         project::TocTree& tree, const TocOptions& options = {});

}  // namespace check
