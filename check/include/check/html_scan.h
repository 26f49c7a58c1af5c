#pragma once
// What the link checker and the table-of-contents builder need from one HTML
// page, read with a real HTML5 parser (gumbo): every reference the page makes
// with its position, the anchors it defines, its title and its h1-h3 headings.
//
// Pages are read as UTF-8; bytes that are not (GBK text, NUL bytes) become
// replacement characters, so only targets spelt in ASCII or UTF-8 resolve.
// Hostile pages cannot exhaust the machine: the parser works under a memory
// and time budget proportional to the page's size, and a page that exceeds it
// is given up as a whole (tens of thousands of nested elements cost the parser
// quadratic time).

#include "check/css_scan.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace check {

enum class ReferenceKind {
    link,      // followed by the reader: <a href>, <area href>, <link rel="next">...
    frame,     // a page shown inside this one: <frame src>, <iframe src>
    resource,  // loaded with the page: pictures, stylesheets, scripts, media, CSS url()
};

struct Reference {
    std::string target;  // as written, character references decoded
    SourcePosition position;
    ReferenceKind kind = ReferenceKind::link;
};

struct Heading {
    int level = 1;  // 1 to 3
    std::string text;
    // The id that scrolls to the heading: its own, that of an <a id|name>
    // inside it, or that of the section it opens; empty when none.
    std::string anchor;
};

struct HtmlPage {
    std::vector<Reference> references;  // in document order
    std::vector<std::string> anchors;   // every id and <a name>
    std::string title;
    std::vector<Heading> headings;  // h1 to h3, in document order
};

// Parses one page; nullopt when the page exceeds the parser's budget.
std::optional<HtmlPage> scanHtml(std::string_view bytes);

}  // namespace check
