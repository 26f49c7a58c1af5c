#pragma once
// The one HTML parse of the whole tree: every room that reads a page (the
// link checker, the table-of-contents builder, the reader's search index and
// titles, the EPUB export) parses it here, with a real HTML5 parser (gumbo),
// and walks the tree read-only.
//
// Hostile pages cannot exhaust the machine:
// - a page larger than kMaxPageBytes is refused before it is read (callers
//   check its size with admitPageSize first) or parsed;
// - the parser works under a memory and processor-time budget proportional
//   to the page's size, and a page that exceeds it is given up as a whole
//   (tens of thousands of nested elements cost the parser quadratic time);
// - the tree is dropped at once, never torn down node by node, and every walk
//   keeps its own stack, so no depth of nesting can exhaust the call stack.

#include "platform/expected.h"

#include <gumbo.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace html {

// The largest page parsed: far above any page written by hand or exported
// by an editor, and small enough that its tree (about 16 bytes a byte, under
// a budget of 32) fits in memory on several worker threads at once.
inline constexpr std::uint64_t kMaxPageBytes = std::uint64_t{16} << 20;

// Whether a page of `bytes` may be read and parsed; otherwise why not
// ("20971520 bytes, more than the 16777216 a page may have").
platform::Expected<void> admitPageSize(std::uint64_t bytes);

class ParseArena;

// A parsed page: the tree lives as long as the document. Movable, not
// copyable; destroying it frees the whole tree at once.
class Document {
public:
    Document(Document&& other) noexcept;
    Document& operator=(Document&& other) noexcept;
    ~Document();

    const GumboOutput& output() const { return *output_; }
    // The document node: the doctype is on it, the <html> element below it.
    const GumboNode& document() const { return *output_->document; }
    // The <html> element, always present (the parser makes it).
    const GumboNode& root() const { return *output_->root; }

private:
    friend platform::Expected<Document> parse(std::string_view utf8);
    Document(std::unique_ptr<ParseArena> arena, const GumboOutput* output);

    std::unique_ptr<ParseArena> arena_;
    const GumboOutput* output_;
};

// Parses a page read as UTF-8: bytes that are not (GBK text, NUL bytes)
// become replacement characters. Fails, with the reason, for a page over
// kMaxPageBytes or over the parser's budget.
platform::Expected<Document> parse(std::string_view utf8);

// The children of an element, template or document node; null for text,
// comments and the other leaves.
const GumboVector* childrenOf(const GumboNode& node);

// Visits `root` and every node below it in document order, without
// recursion: enter(node) before the node's children, which are skipped when
// it returns false, and leave(node) after them (also when they were skipped).
template <typename Enter, typename Leave>
void walk(const GumboNode& root, Enter&& enter, Leave&& leave) {
    struct Open {
        const GumboNode* node;
        unsigned next;  // the next child to visit
    };
    std::vector<Open> open;
    const auto visit = [&](const GumboNode& node) {
        if (enter(node) && childrenOf(node)) {
            open.push_back({&node, 0});
        } else {
            leave(node);
        }
    };
    visit(root);
    while (!open.empty()) {
        Open& top = open.back();
        const GumboVector& children = *childrenOf(*top.node);
        if (top.next == children.length) {
            const GumboNode& done = *top.node;
            open.pop_back();
            leave(done);
            continue;
        }
        visit(*static_cast<const GumboNode*>(children.data[top.next++]));
    }
}

// The same, with nothing to do after a node's children.
template <typename Enter>
void walk(const GumboNode& root, Enter&& enter) {
    walk(root, std::forward<Enter>(enter), [](const GumboNode&) {});
}

}  // namespace html
