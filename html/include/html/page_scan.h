#pragma once
// What the link checker and the table-of-contents builder read from one
// page: every reference it makes with its position, the anchors it defines,
// its title and its h1-h3 headings, gathered in one walk of its tree.

#include "html/css_scan.h"
#include "html/document.h"

#include <string>
#include <string_view>
#include <vector>

namespace html {

enum class ReferenceKind {
    link,      // followed by the reader: <a href>, <area href>, <link rel="next">...
    frame,     // a page shown inside this one: <frame src>, <iframe src>
    resource,  // loaded with the page: pictures, stylesheets, scripts, media, CSS url()
};

struct Reference {
    std::string target;  // as written, character references decoded
    SourcePosition position;
    ReferenceKind kind = ReferenceKind::link;
    // Made inside the page's furniture: its <head>, a navigation, a sidebar,
    // a search form, or the page's own header or footer (<nav>, <aside>,
    // <header>, <footer> outside a section, or an element of role
    // navigation, complementary, banner, contentinfo or search).
    bool inLandmark = false;
};

struct Heading {
    int level = 1;  // 1 to 3
    // Its text, blanks collapsed. A heading nested inside another (which no
    // well-formed page has) keeps its text to itself, so that every piece of
    // text is gathered once.
    std::string text;
    // The nearest id that scrolls to the heading: its own, that of an <a
    // id|name> inside it, the one its permalink names, that of an empty
    // element just before it (<span id=x></span><h2>), or that of the element
    // it opens (its section); empty when none.
    std::string anchor;
};

struct PageScan {
    std::vector<Reference> references;  // in document order
    std::vector<std::string> anchors;   // every id and <a name>
    std::string title;                  // as titleOf() reads it
    // The h1 to h3 of the page's content, in document order: those inside
    // its furniture (see Reference::inLandmark) are left out, and so are
    // permalink signs ("¶" alone in an <a href="#...">, or after the words)
    // and side links (an <a> of one bracketed word, "[src]" or "[edit]").
    std::vector<Heading> headings;
};

PageScan scanPage(const Document& page);

// Parses and scans a page; fails as parse() does.
platform::Expected<PageScan> scanPage(std::string_view utf8);

}  // namespace html
