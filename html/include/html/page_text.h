#pragma once
// The text a reader sees on a page: its title and the words of its body, for
// the contents panel, the table-of-contents builder and the search index.
// All text is UTF-8 with its blanks collapsed: runs of white space (ASCII,
// no-break and the other Unicode spaces) become one space, none at either end.

#include "html/document.h"
#include "html/page_encoding.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace html {

// Runs of white space as one space, none at either end.
std::string collapseBlanks(std::string_view utf8);

// The text of the page's first HTML <title>, character references decoded;
// empty when it has none.
std::string titleOf(const Document& page);

// Where the first title's end tag ends (the page's size when there is
// none): what follows adds nothing to the title. Works on the bytes of any
// character set that spells ASCII as ASCII, before they are decoded.
std::size_t titleEnd(std::string_view bytes);

// The title alone, read without parsing the rest of the page: only the bytes
// up to titleEnd() are parsed. Empty when the page has no title or cannot be
// parsed.
std::string readTitle(std::string_view utf8);

// The title of a page's bytes as a reader sees it, in UTF-8: read in the
// character set the page is read in (pageToUtf8, `codePage` for a page that
// names none and is not UTF-8), then as readTitle reads it. Only the bytes up
// to the title's end, and those a meta element may name the character set
// in, are decoded.
std::string readPageTitle(std::string_view bytes, std::string_view codePage = bookCodePage());

// Whether the text of the page's furniture is read with its content: its
// navigation, sidebars, search form and the page's own header and footer,
// the parts whose headings the table of contents leaves out.
enum class Furniture { kept, leftOut };

// The words of the page as a reader sees them: no markup, scripts, styles,
// templates, noscript fallbacks or title; every element but the inline ones
// (<b>, <a>, <span>...) parts the words on either side ("a</p><p>b" is two
// words, "<b>bold</b>ly" one). With Furniture::leftOut, only the words of
// the page's content.
std::string visibleText(const Document& page, Furniture furniture = Furniture::kept);

}  // namespace html
