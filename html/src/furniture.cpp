/*
 * Tells, while a page's tree is walked, whether the current node lies in the page's furniture.
 * FurnitureTracker::enter judges each element once, stacks the verdict and adds it to two
 * counters, and leave takes the same verdict off again. Counters rather than flags let furniture
 * nest: leaving a <nav> inside an <aside> still leaves the walk in furniture.
 */
#include "furniture.h"

#include "platform/path.h"

namespace html {

namespace {

bool isElement(const GumboNode& node) { return node.type == GUMBO_NODE_ELEMENT; }

// Whether the element is furniture itself; a header or footer inside a
// section or article belongs to that content.
bool isFurniture(const GumboElement& element, bool inSection) {
    if (element.tag_namespace != GUMBO_NAMESPACE_HTML) return false;
    if (element.tag == GUMBO_TAG_HEAD || element.tag == GUMBO_TAG_NAV ||
        element.tag == GUMBO_TAG_ASIDE) {
        return true;
    }
    if ((element.tag == GUMBO_TAG_HEADER || element.tag == GUMBO_TAG_FOOTER) && !inSection) {
        return true;
    }
    // The role is read even for a header or footer within a section, so <header role="banner"> in
    // an article is furniture all the same.
    const GumboAttribute* role = gumbo_get_attribute(&element.attributes, "role");
    return listsWord(role ? role->value : nullptr,
                     {"navigation", "complementary", "banner", "contentinfo", "search"});
}

// Elements whose <header> and <footer> are their own, not the page's.
bool isSectioning(const GumboElement& element) {
    switch (element.tag) {
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_SECTION: return element.tag_namespace == GUMBO_NAMESPACE_HTML;
    default: return false;
    }
}

}  // namespace

bool listsWord(const char* words, std::initializer_list<std::string_view> wanted) {
    if (!words) return false;
    std::string_view rest = words;
    while (!rest.empty()) {
        // Two blanks in a row give an empty word between them, which simply matches none of the
        // names looked for.
        const std::size_t end = rest.find_first_of(" \t\n\r\f");
        const std::string_view word = rest.substr(0, end);
        for (const std::string_view candidate : wanted) {
            if (platform::equalsIgnoringCase(word, candidate)) return true;
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

void FurnitureTracker::enter(const GumboNode& node) {
    if (!isElement(node)) return;
    // sections_ counts the elements around this one, since its own share is added afterwards.
    const OpenElement open{isFurniture(node.v.element, sections_ > 0),
                           isSectioning(node.v.element)};
    furniture_ += open.furniture ? 1 : 0;
    sections_ += open.sectioning ? 1 : 0;
    open_.push_back(open);
}

void FurnitureTracker::leave(const GumboNode& node) {
    // The same test as in enter(), so that nodes which pushed nothing pop nothing.
    if (!isElement(node)) return;
    furniture_ -= open_.back().furniture ? 1 : 0;
    sections_ -= open_.back().sectioning ? 1 : 0;
    open_.pop_back();
}

}  // namespace html
