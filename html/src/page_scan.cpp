#include "html/page_scan.h"

#include "html/page_text.h"
#include "platform/path.h"

#include <utility>

namespace html {

namespace {

const char* attribute(const GumboElement& element, const char* name) {
    const GumboAttribute* found = gumbo_get_attribute(&element.attributes, name);
    return found ? found->value : nullptr;
}

// Where an attribute's value starts, after its opening quote.
SourcePosition valuePosition(const GumboAttribute& attribute) {
    SourcePosition position{attribute.value_start.line, attribute.value_start.column};
    const GumboStringPiece& original = attribute.original_value;
    if (original.length > 0 && (original.data[0] == '"' || original.data[0] == '\'')) {
        ++position.column;
    }
    return position;
}

// Whether the space-separated `rel` list names a relation that loads the
// target with the page, rather than pointing the reader at it.
bool loadsWithPage(const char* rel) {
    if (!rel) return false;
    std::string_view rest = rel;
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of(" \t\n\r\f");
        const std::string_view word = rest.substr(0, end);
        for (const std::string_view loaded : {"stylesheet", "icon", "preload", "modulepreload"}) {
            if (platform::equalsIgnoringCase(word, loaded)) return true;
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

struct UrlAttribute {
    GumboTag tag;
    std::string_view name;
    ReferenceKind kind;
};

// The attributes that name a file, by element (<link href> depends on rel).
constexpr UrlAttribute kUrlAttributes[] = {
    {GUMBO_TAG_A, "href", ReferenceKind::link},
    {GUMBO_TAG_AREA, "href", ReferenceKind::link},
    {GUMBO_TAG_FRAME, "src", ReferenceKind::frame},
    {GUMBO_TAG_IFRAME, "src", ReferenceKind::frame},
    {GUMBO_TAG_IMG, "src", ReferenceKind::resource},
    {GUMBO_TAG_SCRIPT, "src", ReferenceKind::resource},
    {GUMBO_TAG_EMBED, "src", ReferenceKind::resource},
    {GUMBO_TAG_OBJECT, "data", ReferenceKind::resource},
    {GUMBO_TAG_SOURCE, "src", ReferenceKind::resource},
    {GUMBO_TAG_TRACK, "src", ReferenceKind::resource},
    {GUMBO_TAG_AUDIO, "src", ReferenceKind::resource},
    {GUMBO_TAG_VIDEO, "src", ReferenceKind::resource},
    {GUMBO_TAG_VIDEO, "poster", ReferenceKind::resource},
    {GUMBO_TAG_INPUT, "src", ReferenceKind::resource},
    {GUMBO_TAG_BODY, "background", ReferenceKind::resource},
    {GUMBO_TAG_TABLE, "background", ReferenceKind::resource},
    {GUMBO_TAG_TD, "background", ReferenceKind::resource},
    {GUMBO_TAG_TH, "background", ReferenceKind::resource},
};

const UrlAttribute* urlAttribute(GumboTag tag, std::string_view name) {
    for (const UrlAttribute& candidate : kUrlAttributes) {
        if (candidate.tag == tag && candidate.name == name) return &candidate;
    }
    return nullptr;
}

const char* anchorOf(const GumboElement& element) {
    if (const char* id = attribute(element, "id")) return id;
    return element.tag == GUMBO_TAG_A ? attribute(element, "name") : nullptr;
}

void addCss(PageScan& page, std::string_view css, SourcePosition start) {
    for (CssReference& found : scanCss(css, start)) {
        page.references.push_back(
            {std::move(found.target), found.position, ReferenceKind::resource});
    }
}

// The references and anchors of one element's attributes, and the style
// sheet of a <style>.
void scanElement(const GumboElement& element, PageScan& page) {
    const bool html = element.tag_namespace == GUMBO_NAMESPACE_HTML;
    for (unsigned i = 0; i < element.attributes.length; ++i) {
        const auto& attr = *static_cast<const GumboAttribute*>(element.attributes.data[i]);
        const std::string_view name = attr.name;
        if (name == "id" || (html && element.tag == GUMBO_TAG_A && name == "name")) {
            page.anchors.emplace_back(attr.value);
        } else if (name == "style") {
            addCss(page, attr.value, valuePosition(attr));
        } else if (!html) {
            continue;
        } else if (element.tag == GUMBO_TAG_LINK && name == "href") {
            page.references.push_back({attr.value, valuePosition(attr),
                                       loadsWithPage(attribute(element, "rel"))
                                           ? ReferenceKind::resource
                                           : ReferenceKind::link});
        } else if (const UrlAttribute* known = urlAttribute(element.tag, name)) {
            page.references.push_back({attr.value, valuePosition(attr), known->kind});
        }
    }
    if (!html || element.tag != GUMBO_TAG_STYLE) return;
    for (unsigned i = 0; i < element.children.length; ++i) {
        const auto& child = *static_cast<const GumboNode*>(element.children.data[i]);
        if (child.type != GUMBO_NODE_TEXT && child.type != GUMBO_NODE_WHITESPACE) continue;
        addCss(page, child.v.text.text,
               {child.v.text.start_pos.line, child.v.text.start_pos.column});
    }
}

int headingLevel(const GumboElement& element) {
    if (element.tag_namespace != GUMBO_NAMESPACE_HTML) return 0;
    switch (element.tag) {
    case GUMBO_TAG_H1: return 1;
    case GUMBO_TAG_H2: return 2;
    case GUMBO_TAG_H3: return 3;
    default: return 0;
    }
}

// Gathers the headings during the page's one walk: each piece of text and
// each <a> belongs to the innermost heading open around it, so nested
// headings cost no more than flat ones.
class HeadingReader {
public:
    explicit HeadingReader(std::vector<Heading>& headings) : headings_(headings) {}

    void enter(const GumboNode& node) {
        const bool element = node.type == GUMBO_NODE_ELEMENT;
        bool firstElement = false;
        if (element && !nodes_.empty()) {
            firstElement = !nodes_.back().elementSeen;
            nodes_.back().elementSeen = true;
        }
        nodes_.push_back({});
        if (!element) {
            if (!open_.empty() && (node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_CDATA ||
                                   node.type == GUMBO_NODE_WHITESPACE)) {
                open_.back().text += node.v.text.text;
            }
            return;
        }
        const GumboElement& tag = node.v.element;
        if (const int level = headingLevel(tag)) {
            nodes_.back().heading = true;
            const char* id = attribute(tag, "id");
            // A heading that opens its section is reached through the section's id.
            const char* sectionId =
                firstElement && node.parent && node.parent->type == GUMBO_NODE_ELEMENT
                    ? attribute(node.parent->v.element, "id")
                    : nullptr;
            open_.push_back({headings_.size(), {}, sectionId ? sectionId : ""});
            headings_.push_back({level, {}, id ? id : ""});
        } else if (tag.tag == GUMBO_TAG_A && !open_.empty()) {
            std::string& anchor = headings_[open_.back().index].anchor;
            if (const char* id = anchorOf(tag); id && anchor.empty()) anchor = id;
        }
    }

    void leave() {
        if (nodes_.back().heading) {
            Heading& heading = headings_[open_.back().index];
            heading.text = collapseBlanks(open_.back().text);
            if (heading.anchor.empty()) heading.anchor = std::move(open_.back().sectionAnchor);
            open_.pop_back();
        }
        nodes_.pop_back();
    }

private:
    struct OpenNode {
        bool elementSeen = false;  // among the children entered so far
        bool heading = false;
    };
    struct OpenHeading {
        std::size_t index;
        std::string text;  // as it stands, collapsed when the heading ends
        std::string sectionAnchor;
    };

    std::vector<Heading>& headings_;
    std::vector<OpenNode> nodes_;  // every node from the root to the one entered
    std::vector<OpenHeading> open_;
};

}  // namespace

PageScan scanPage(const Document& document) {
    PageScan page;
    HeadingReader headings(page.headings);
    walk(
        document.document(),
        [&](const GumboNode& node) {
            if (node.type == GUMBO_NODE_ELEMENT) scanElement(node.v.element, page);
            headings.enter(node);
            return true;
        },
        [&](const GumboNode&) { headings.leave(); });
    page.title = titleOf(document);
    return page;
}

platform::Expected<PageScan> scanPage(std::string_view utf8) {
    platform::Expected<Document> document = parse(utf8);
    if (!document) return platform::Failure{document.reason()};
    return scanPage(*document);
}

}  // namespace html
