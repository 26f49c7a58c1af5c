#pragma once
// The table of contents in memory: an ordered tree of entries, each with a
// caption and its own TTOCItem record, and the conversions to and from the
// project file's `toc` element. The editor's tree view presents this tree.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace project {

// The record carried by a table-of-contents entry.
struct TTOCItem {
    std::string Url;  // the entry's link; empty for a grouping entry
};

class TocNode {
public:
    TocNode() = default;
    TocNode(std::string caption, std::unique_ptr<TTOCItem> item);
    TocNode(const TocNode&) = delete;
    TocNode& operator=(const TocNode&) = delete;

    std::string caption;
    std::unique_ptr<TTOCItem> item;  // owned by the node; may be null

    // The empty string when the node has no record.
    const std::string& url() const;

    TocNode* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    TocNode& child(std::size_t index) { return *children_.at(index); }
    const TocNode& child(std::size_t index) const { return *children_.at(index); }
    // Position among the parent's children (0 for a node without parent).
    std::size_t indexInParent() const;

    TocNode& appendChild(std::string caption, std::unique_ptr<TTOCItem> item);
    // Inserts `node` before position `index` (at the end when index is the
    // child count) and returns it.
    TocNode& insertChild(std::size_t index, std::unique_ptr<TocNode> node);
    // Detaches and returns the child at `index` with its subtree.
    std::unique_ptr<TocNode> takeChild(std::size_t index);
    void clearChildren() { children_.clear(); }

private:
    TocNode* parent_ = nullptr;
    std::vector<std::unique_ptr<TocNode>> children_;
};

// A whole table of contents. Its root is not an entry: the root's children are
// the top-level entries.
class TocTree {
public:
    TocNode& root() { return root_; }
    const TocNode& root() const { return root_; }
    bool empty() const { return root_.childCount() == 0; }
    void clear() { root_.clearChildren(); }

private:
    TocNode root_;
};

// Appends the entries of `tree` to the `toc` element as `page` elements
// created in `document`, with the shape and order of the tree. Does nothing
// when either pointer is null or the tree is empty.
void WriteTocTree(const TocTree& tree, tinyxml2::XMLDocument* document,
                  tinyxml2::XMLElement* element);

// Replaces the content of `tree` by the entries under the `toc` element: every
// child element is an entry, whatever its name; text between entries is
// skipped. A null element leaves the tree empty.
void LoadTocTree(const tinyxml2::XMLElement* element, TocTree& tree);

}  // namespace project
