/*
 * Turns a web page into plain text: its title, or the words a reader would see. The title and the
 * visible text are both gathered raw from a walk over the parsed tree and then passed through
 * collapseBlanks, so the walk may add spaces freely and leave the tidying to the end. A title can
 * also be had from raw bytes without parsing the whole page. On that path the bytes are cut after
 * the title, converted to UTF-8, cut again and parsed.
 */
#include "html/page_text.h"

#include "furniture.h"

#include <algorithm>

namespace html {

namespace {

// The length of the white-space character at the start of `text`, 0 when it
// starts with another: ASCII tab to carriage return and space, next line,
// no-break space and the Unicode space separators, in UTF-8.
std::size_t blankAt(std::string_view text) {
    const auto byte = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    const unsigned first = byte(0);
    if (first == ' ' || (first >= '\t' && first <= '\r')) return 1;
    if (first == 0xC2) return byte(1) == 0x85 || byte(1) == 0xA0 ? 2 : 0;
    if (first == 0xE1) return byte(1) == 0x9A && byte(2) == 0x80 ? 3 : 0;  // U+1680
    if (first == 0xE3) return byte(1) == 0x80 && byte(2) == 0x80 ? 3 : 0;  // U+3000
    if (first != 0xE2) return 0;
    const unsigned second = byte(1);
    const unsigned third = byte(2);
    if (second == 0x80) {
        // U+2000 to U+200A, U+2028, U+2029, U+202F
        return third <= 0x8A || third == 0xA8 || third == 0xA9 || third == 0xAF ? 3 : 0;
    }
    return second == 0x81 && third == 0x9F ? 3 : 0;  // U+205F
}

// Elements whose content a reader never sees as text.
bool hidden(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_TITLE: return true;
    default: return false;
    }
}

// Elements that run on inside a line of text.
bool inlineElement(GumboTag tag) {
    // An element not listed parts words: visibleText puts a space at both of its edges. So
    // "a<p>b</p>c" reads "a b c", while "a<b>b</b>c" stays "abc". Adding a tag here joins the
    // words on either side of it.
    switch (tag) {
    case GUMBO_TAG_A:
    case GUMBO_TAG_ABBR:
    case GUMBO_TAG_B:
    case GUMBO_TAG_BDI:
    case GUMBO_TAG_BDO:
    case GUMBO_TAG_BIG:
    case GUMBO_TAG_CITE:
    case GUMBO_TAG_CODE:
    case GUMBO_TAG_DFN:
    case GUMBO_TAG_EM:
    case GUMBO_TAG_FONT:
    case GUMBO_TAG_I:
    case GUMBO_TAG_KBD:
    case GUMBO_TAG_MARK:
    case GUMBO_TAG_Q:
    case GUMBO_TAG_RUBY:
    case GUMBO_TAG_S:
    case GUMBO_TAG_SAMP:
    case GUMBO_TAG_SMALL:
    case GUMBO_TAG_SPAN:
    case GUMBO_TAG_STRIKE:
    case GUMBO_TAG_STRONG:
    case GUMBO_TAG_SUB:
    case GUMBO_TAG_SUP:
    case GUMBO_TAG_TT:
    case GUMBO_TAG_U:
    case GUMBO_TAG_VAR: return true;
    default: return false;
    }
}

bool isText(const GumboNode& node) {
    // White-space nodes count too: the blank between two inline elements may be a node of its own,
    // and without it their words would run together.
    return node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_CDATA ||
           node.type == GUMBO_NODE_WHITESPACE;
}

}  // namespace

std::string collapseBlanks(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    bool pendingSpace = false;
    while (!utf8.empty()) {
        if (const std::size_t blank = blankAt(utf8)) {
            // A run of blanks is only remembered here, and written as one space when another
            // character follows. Leading blanks are dropped because the text is still empty,
            // trailing ones because nothing follows: "  The   book " gives "The book".
            pendingSpace = !text.empty();
            utf8.remove_prefix(blank);
            continue;
        }
        if (pendingSpace) text += ' ';
        pendingSpace = false;
        // Characters are copied byte by byte. In valid UTF-8 a continuation byte lies in 80 to BF,
        // which blankAt takes for no start of a blank, so no character is split.
        text += utf8.front();
        utf8.remove_prefix(1);
    }
    return text;
}

std::string titleOf(const Document& page) {
    const GumboNode* title = nullptr;
    walk(page.root(), [&](const GumboNode& node) {
        // Once a title is found each later node is turned away, so the first in document order
        // wins. The namespace test below keeps the title of an SVG drawing from passing for the
        // page's.
        if (title || node.type != GUMBO_NODE_ELEMENT) return false;
        const GumboElement& element = node.v.element;
        if (element.tag == GUMBO_TAG_TITLE && element.tag_namespace == GUMBO_NAMESPACE_HTML) {
            title = &node;
            return false;
        }
        return true;
    });
    if (!title) return {};
    std::string text;
    const GumboVector& children = title->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto& child = *static_cast<const GumboNode*>(children.data[i]);
        if (isText(child)) text += child.v.text.text;
    }
    return collapseBlanks(text);
}

std::size_t titleEnd(std::string_view bytes) {
    constexpr std::string_view endTag = "</title";
    // Only the page's byte is lowered, as endTag is in lower case already. Without a match the
    // search for '>' starts at the end, finds nothing, and the whole input is kept.
    // "<TITLE>Hi</Title >x" matches at 9, has its '>' at 17 and gives 18.
    const auto at =
        std::search(bytes.begin(), bytes.end(), endTag.begin(), endTag.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
    const std::size_t close = bytes.find('>', static_cast<std::size_t>(at - bytes.begin()));
    return close == std::string_view::npos ? bytes.size() : close + 1;
}

std::string readTitle(std::string_view utf8) {
    const platform::Expected<Document> page = parse(utf8.substr(0, titleEnd(utf8)));
    return page ? titleOf(*page) : std::string();
}

std::string readPageTitle(std::string_view bytes, std::string_view codePage) {
    // Keeps at least the bytes in which a character set may be declared, since a meta element can
    // follow the title, and more if the title ends later. In UTF-16 the zero bytes between the
    // letters hide the end tag from titleEnd, so such a page is converted whole.
    const std::size_t head =
        std::max(titleEnd(bytes), std::min(bytes.size(), kCharsetPrescanBytes));
    return readTitle(pageToUtf8(bytes.substr(0, head), codePage).text);
}

std::string visibleText(const Document& page, Furniture furniture) {
    const bool withFurniture = furniture == Furniture::kept;
    FurnitureTracker tracker;
    std::string text;
    walk(
        page.root(),
        [&](const GumboNode& node) {
            tracker.enter(node);
            if (!withFurniture && tracker.inFurniture()) return false;
            if (isText(node)) {
                text += node.v.text.text;
                return false;
            }
            if (node.type != GUMBO_NODE_ELEMENT && node.type != GUMBO_NODE_TEMPLATE) return false;
            if (hidden(node.v.element.tag)) return false;
            if (!inlineElement(node.v.element.tag)) text += ' ';
            return true;
        },
        [&](const GumboNode& node) {
            // Furniture left out parts the words around it, inline or not.
            const bool leftOut = !withFurniture && tracker.inFurniture();
            tracker.leave(node);
            if (leftOut || ((node.type == GUMBO_NODE_ELEMENT || node.type == GUMBO_NODE_TEMPLATE) &&
                            !hidden(node.v.element.tag) && !inlineElement(node.v.element.tag))) {
                text += ' ';
            }
        });
    return collapseBlanks(text);
}

}  // namespace html
