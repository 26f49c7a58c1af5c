#include "check/html_scan.h"

#include "platform/path.h"

#include <gumbo.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <ctime>
#include <memory>
#include <utility>

namespace check {

namespace {

// The parser's memory, one per thread and kept from page to page. Nothing is
// freed while a page is parsed, so the tree is dropped at once instead of by
// gumbo's recursive destructor (which a deeply nested page would run off the
// stack), and the parse can be abandoned from inside the allocator when the
// page exceeds its budget. Time is the process's processor time, which other
// programs on a busy machine do not use up; it covers every worker, so the
// budget allows for the others.
class ParseArena {
public:
    std::jmp_buf overBudget;

    // Starts a page of `pageBytes`, reusing the blocks of the last one.
    void begin(std::size_t pageBytes) {
        std::size_t kept = 0;
        const auto keep = std::find_if(blocks_.begin(), blocks_.end(), [&](const Block& block) {
            kept += block.size;
            return kept > kKeptBytes;
        });
        blocks_.erase(keep, blocks_.end());
        inUse_ = 0;
        next_ = nullptr;
        left_ = 0;
        used_ = 0;
        byteLimit_ = kBaseBytes + kBytesPerPageByte * pageBytes;
        deadline_ =
            std::clock() + static_cast<std::clock_t>(
                               (kBaseSeconds + kSecondsPerPageByte * pageBytes) * CLOCKS_PER_SEC);
    }

    void* allocate(std::size_t size) {
        size = (size + kAlignment - 1) / kAlignment * kAlignment;
        if (++calls_ % kCallsPerClockCheck == 0 && std::clock() > deadline_) {
            std::longjmp(overBudget, 1);
        }
        if (size > left_) nextBlock(size);
        void* memory = next_;
        next_ += size;
        left_ -= size;
        return memory;
    }

private:
    struct Block {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t size;
    };

    // Moves on to the next kept block large enough, or a new one.
    void nextBlock(std::size_t size) {
        while (inUse_ < blocks_.size() && blocks_[inUse_].size < size) ++inUse_;
        const std::size_t blockSize =
            inUse_ < blocks_.size() ? blocks_[inUse_].size : std::max(size, kBlockSize);
        used_ += blockSize;
        if (used_ > byteLimit_) std::longjmp(overBudget, 1);
        if (inUse_ == blocks_.size()) {
            blocks_.push_back({std::make_unique_for_overwrite<std::byte[]>(blockSize), blockSize});
        }
        next_ = blocks_[inUse_++].bytes.get();
        left_ = blockSize;
    }

    static constexpr std::size_t kAlignment = alignof(std::max_align_t);
    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;
    static constexpr std::size_t kKeptBytes = std::size_t{32} << 20;
    // Pages need about 16 bytes of tree a byte.
    static constexpr std::size_t kBaseBytes = std::size_t{64} << 20;
    static constexpr std::size_t kBytesPerPageByte = 32;
    // The parser needs about 50 ns a byte on this machine; two workers move
    // the process clock twice as fast, which leaves each twice its need.
    static constexpr double kBaseSeconds = 0.25;
    static constexpr double kSecondsPerPageByte = 200e-9;
    // Reading the processor clock is a system call: not on every allocation.
    static constexpr unsigned kCallsPerClockCheck = 1024;

    std::vector<Block> blocks_;
    std::size_t inUse_ = 0;  // blocks taken by the page being parsed
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t used_ = 0;
    std::size_t byteLimit_ = 0;
    std::clock_t deadline_ = 0;
    unsigned calls_ = 0;
};

extern "C" void* arenaAllocate(void* arena, std::size_t size) {
    return static_cast<ParseArena*>(arena)->allocate(size);
}
extern "C" void arenaRelease(void*, void*) {}

// Kept free of objects with destructors: the arena may jump back here.
GumboOutput* parseWithin(ParseArena& arena, std::string_view bytes) {
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = arenaAllocate;
    options.deallocator = arenaRelease;
    options.userdata = &arena;
    options.max_errors = 0;
    options.tab_stop = 1;
    if (setjmp(arena.overBudget) != 0) return nullptr;
    return gumbo_parse_with_options(&options, bytes.data(), bytes.size());
}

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

// Calls `visit` on `root` and every node below it in document order, without
// recursion (a hostile page may nest hundreds of thousands deep).
template <typename Visit>
void walk(const GumboNode& root, Visit visit) {
    std::vector<const GumboNode*> stack{&root};
    while (!stack.empty()) {
        const GumboNode* node = stack.back();
        stack.pop_back();
        visit(*node);
        const GumboVector* children = nullptr;
        if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) {
            children = &node->v.element.children;
        } else if (node->type == GUMBO_NODE_DOCUMENT) {
            children = &node->v.document.children;
        }
        if (!children) continue;
        for (unsigned i = children->length; i-- > 0;) {
            stack.push_back(static_cast<const GumboNode*>(children->data[i]));
        }
    }
}

// The text below `node`, runs of white space made one space, trimmed.
std::string textOf(const GumboNode& node) {
    std::string text;
    bool pendingSpace = false;
    walk(node, [&](const GumboNode& child) {
        if (child.type != GUMBO_NODE_TEXT && child.type != GUMBO_NODE_CDATA &&
            child.type != GUMBO_NODE_WHITESPACE) {
            return;
        }
        for (const char* c = child.v.text.text; *c; ++c) {
            if (*c == ' ' || *c == '\t' || *c == '\n' || *c == '\r' || *c == '\f') {
                pendingSpace = !text.empty();
                continue;
            }
            if (pendingSpace) text += ' ';
            pendingSpace = false;
            text += *c;
        }
    });
    return text;
}

const char* anchorOf(const GumboElement& element) {
    if (const char* id = attribute(element, "id")) return id;
    return element.tag == GUMBO_TAG_A ? attribute(element, "name") : nullptr;
}

std::string headingAnchor(const GumboNode& heading) {
    std::string anchor;
    walk(heading, [&](const GumboNode& node) {
        if (!anchor.empty() || node.type != GUMBO_NODE_ELEMENT) return;
        if (&node == &heading || node.v.element.tag == GUMBO_TAG_A) {
            if (const char* id = anchorOf(node.v.element)) anchor = id;
        }
    });
    if (!anchor.empty() || !heading.parent || heading.parent->type != GUMBO_NODE_ELEMENT) {
        return anchor;
    }
    // A heading that opens its section is reached through the section's id.
    const GumboElement& section = heading.parent->v.element;
    for (unsigned i = 0; i < section.children.length; ++i) {
        const auto* sibling = static_cast<const GumboNode*>(section.children.data[i]);
        if (sibling->type != GUMBO_NODE_ELEMENT) continue;
        if (sibling == &heading) {
            if (const char* id = attribute(section, "id")) anchor = id;
        }
        break;
    }
    return anchor;
}

void addCss(HtmlPage& page, std::string_view css, SourcePosition start) {
    for (CssReference& found : scanCss(css, start)) {
        page.references.push_back(
            {std::move(found.target), found.position, ReferenceKind::resource});
    }
}

void scanElement(const GumboNode& node, HtmlPage& page) {
    const GumboElement& element = node.v.element;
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
    if (!html) return;
    switch (element.tag) {
    case GUMBO_TAG_STYLE:
        for (unsigned i = 0; i < element.children.length; ++i) {
            const auto& child = *static_cast<const GumboNode*>(element.children.data[i]);
            if (child.type != GUMBO_NODE_TEXT && child.type != GUMBO_NODE_WHITESPACE) continue;
            addCss(page, child.v.text.text,
                   {child.v.text.start_pos.line, child.v.text.start_pos.column});
        }
        break;
    case GUMBO_TAG_TITLE:
        if (page.title.empty()) page.title = textOf(node);
        break;
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
        page.headings.push_back({element.tag == GUMBO_TAG_H1   ? 1
                                 : element.tag == GUMBO_TAG_H2 ? 2
                                                               : 3,
                                 textOf(node), headingAnchor(node)});
        break;
    default: break;
    }
}

}  // namespace

std::optional<HtmlPage> scanHtml(std::string_view bytes) {
    thread_local ParseArena arena;
    arena.begin(bytes.size());
    const GumboOutput* output = parseWithin(arena, bytes);
    if (!output) return std::nullopt;
    HtmlPage page;
    walk(*output->document, [&](const GumboNode& node) {
        if (node.type == GUMBO_NODE_ELEMENT) scanElement(node, page);
    });
    return page;
}

}  // namespace check
