#include "html/page_scan.h"

#include "furniture.h"
#include "html/page_text.h"
#include "platform/path.h"

#include <utility>

namespace html {

namespace {

const char* attribute(const GumboElement& element, const char* name) {
    const GumboAttribute* found = gumbo_get_attribute(&element.attributes, name);
    return found ? found->value : nullptr;
}

// Where an attribute's value starts, after its opening quote. A value not
// written at all (a bare src, or href=>) has no place of its own: the parser
// leaves its start unset (bytes an earlier allocation left there), and the
// attribute's name stands for it.
SourcePosition valuePosition(const GumboAttribute& attribute) {
    const GumboStringPiece& original = attribute.original_value;
    const bool quoted =
        original.length > 0 && (original.data[0] == '"' || original.data[0] == '\'');
    if (*attribute.value == '\0' && !quoted)
        return {attribute.name_start.line, attribute.name_start.column};
    SourcePosition position{attribute.value_start.line, attribute.value_start.column};
    if (quoted) ++position.column;
    return position;
}

// Whether a <link> of this rel loads its target with the page, rather than
// pointing the reader at it.
bool loadsWithPage(const char* rel) {
    return listsWord(rel, {"stylesheet", "icon", "preload", "modulepreload"});
}

// Whether a <link> of this rel only describes the page for search engines
// and feeds (its address on the web, its translations and other forms): no
// reader follows it. An alternate style sheet still loads.
bool describesPage(const char* rel) {
    return listsWord(rel, {"canonical"}) ||
           (listsWord(rel, {"alternate"}) && !listsWord(rel, {"stylesheet"}));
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
            const char* rel = attribute(element, "rel");
            if (describesPage(rel)) continue;
            page.references.push_back(
                {attr.value, valuePosition(attr),
                 loadsWithPage(rel) ? ReferenceKind::resource : ReferenceKind::link});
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

bool isText(const GumboNode& node) {
    return node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_CDATA ||
           node.type == GUMBO_NODE_WHITESPACE;
}

// The signs generators put after a heading to link to it ("¶", "§", "#"...).
bool isPermalinkSign(std::string_view text) {
    for (const std::string_view sign : {"¶", "§", "#", "🔗", "⚓", "\xEF\x83\x81"}) {
        if (text == sign) return true;
    }
    return false;
}

// The whole text of an element holding only text, blanks collapsed; empty
// for one holding elements.
std::string textOnly(const GumboElement& element) {
    std::string text;
    for (unsigned i = 0; i < element.children.length; ++i) {
        const auto& child = *static_cast<const GumboNode*>(element.children.data[i]);
        if (!isText(child)) return {};
        text += child.v.text.text;
    }
    return collapseBlanks(text);
}

// An <a href="#id"> whose whole text is a permalink sign.
bool isPermalink(const GumboElement& element) {
    const char* href = attribute(element, "href");
    return href && href[0] == '#' && isPermalinkSign(textOnly(element));
}

// An <a> whose whole text is one bracketed word ("[src]", "[source]",
// "[edit]"): a link generators put beside a heading to its source or its
// editor, which is no part of the heading.
bool isSideLink(const GumboElement& element) {
    const std::string text = textOnly(element);
    return text.size() > 2 && text.front() == '[' && text.back() == ']' &&
           text.find_first_of(" []", 1) == text.size() - 1;
}

// Gathers the headings of the page's content during its one walk: each
// piece of text and each <a> belongs to the innermost heading open around
// it, so nested headings cost no more than flat ones. Headings inside the
// page's furniture (furniture.h) are left out, and so are permalink signs
// and side links.
class HeadingReader {
public:
    explicit HeadingReader(std::vector<Heading>& headings) : headings_(headings) {}

    bool inLandmark() const { return furniture_.inFurniture(); }

    void enter(const GumboNode& node) {
        furniture_.enter(node);
        const bool element = node.type == GUMBO_NODE_ELEMENT;
        nodes_.push_back({});
        OpenNode* parent = nodes_.size() > 1 ? &nodes_[nodes_.size() - 2] : nullptr;
        if (!element) {
            if (!isText(node)) return;
            if (parent && node.type != GUMBO_NODE_WHITESPACE) parent->contentSeen = true;
            if (!open_.empty() && linksLeftOut_ == 0) open_.back().text += node.v.text.text;
            return;
        }
        const GumboElement& tag = node.v.element;
        OpenNode& self = nodes_.back();
        // What leads to a heading from around it, taken before this element
        // counts as content of its parent.
        std::string before;
        std::string section;
        if (parent) {
            before = parent->emptyAnchorBefore;
            if (!parent->contentSeen && node.parent && node.parent->type == GUMBO_NODE_ELEMENT) {
                if (const char* id = attribute(node.parent->v.element, "id")) section = id;
            }
            const char* id = attribute(tag, "id");
            const bool empty = tag.children.length == 0;
            parent->emptyAnchorBefore = empty && id ? id : "";
            if (!empty) parent->contentSeen = true;
        }
        if (const int level = headingLevel(tag); level && !inLandmark()) {
            self.heading = true;
            const char* id = attribute(tag, "id");
            open_.push_back({headings_.size(), {}, {}, std::move(before), std::move(section)});
            headings_.push_back({level, {}, id ? id : ""});
        } else if (tag.tag == GUMBO_TAG_A && !open_.empty()) {
            if (isPermalink(tag)) {
                self.leftOut = true;
                if (open_.back().permalinkTarget.empty()) {
                    open_.back().permalinkTarget = attribute(tag, "href") + 1;
                }
            } else if (isSideLink(tag)) {
                self.leftOut = true;
            }
            linksLeftOut_ += self.leftOut ? 1 : 0;
            std::string& anchor = headings_[open_.back().index].anchor;
            if (const char* id = anchorOf(tag); id && anchor.empty()) anchor = id;
        }
    }

    void leave(const GumboNode& node) {
        furniture_.leave(node);
        const OpenNode& self = nodes_.back();
        if (self.heading) {
            OpenHeading& open = open_.back();
            Heading& heading = headings_[open.index];
            heading.text = collapseBlanks(open.text);
            // A sign left as plain text after the heading's words.
            const std::size_t lastBlank = heading.text.rfind(' ');
            if (lastBlank != std::string::npos &&
                isPermalinkSign(std::string_view(heading.text).substr(lastBlank + 1))) {
                heading.text.resize(lastBlank);
            }
            for (std::string* nearest :
                 {&open.permalinkTarget, &open.anchorBefore, &open.section}) {
                if (heading.anchor.empty()) heading.anchor = std::move(*nearest);
            }
            open_.pop_back();
        }
        linksLeftOut_ -= self.leftOut ? 1 : 0;
        nodes_.pop_back();
    }

private:
    struct OpenNode {
        bool contentSeen = false;  // a child with text or children entered so far
        // The id of the child entered last when it is an empty element ("<span
        // id=x></span>" just before a heading leads to it).
        std::string emptyAnchorBefore;
        bool heading = false;
        bool leftOut = false;  // a permalink or side link, its text no part of the heading
    };
    struct OpenHeading {
        std::size_t index;
        std::string text;  // as it stands, collapsed when the heading ends
        // Where else an id leading to the heading may be, nearest first.
        std::string permalinkTarget;
        std::string anchorBefore;
        std::string section;  // the parent's, when the heading opens it
    };

    std::vector<Heading>& headings_;
    std::vector<OpenNode> nodes_;  // every node from the root to the one entered
    std::vector<OpenHeading> open_;
    FurnitureTracker furniture_;
    int linksLeftOut_ = 0;  // open links whose text is left out
};

}  // namespace

PageScan scanPage(const Document& document) {
    PageScan page;
    HeadingReader headings(page.headings);
    walk(
        document.document(),
        [&](const GumboNode& node) {
            headings.enter(node);
            const std::size_t known = page.references.size();
            if (node.type == GUMBO_NODE_ELEMENT) scanElement(node.v.element, page);
            for (std::size_t i = known; i < page.references.size(); ++i) {
                page.references[i].inLandmark = headings.inLandmark();
            }
            return true;
        },
        [&](const GumboNode& node) { headings.leave(node); });
    page.title = titleOf(document);
    return page;
}

platform::Expected<PageScan> scanPage(std::string_view utf8) {
    platform::Expected<Document> document = parse(utf8);
    if (!document) return platform::Failure{document.reason()};
    return scanPage(*document);
}

}  // namespace html
