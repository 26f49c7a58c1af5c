/*
 * Holds the table of contents as a tree of nodes and converts it to and from nested page elements.
 * Each node owns its children and points back to its parent; insertChild and takeChild keep the
 * two in step, and appendChild goes through insertChild. WriteTocTree and LoadTocTree walk the
 * tree with a work list instead of recursion, so deep nesting does not use up the call stack.
 */
#include "project/toc.h"

#include "vocabulary/project_file_words.h"

#include <tinyxml2.h>

#include <algorithm>
#include <utility>

namespace project {

namespace {
// url() returns a reference, so a node without an item needs a lasting empty string to refer to.
const std::string kNoUrl;
}  // namespace

TocNode::TocNode(std::string caption, std::unique_ptr<TTOCItem> item)
    : caption(std::move(caption)), item(std::move(item)) {}

const std::string& TocNode::url() const { return item ? item->Url : kNoUrl; }

// Also 0 for a node without a parent, so the result alone does not tell a root from a first child.
std::size_t TocNode::indexInParent() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    const auto at = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& sibling) { return sibling.get() == this; });
    return static_cast<std::size_t>(at - siblings.begin());
}

TocNode& TocNode::appendChild(std::string caption, std::unique_ptr<TTOCItem> item) {
    return insertChild(children_.size(),
                       std::make_unique<TocNode>(std::move(caption), std::move(item)));
}

TocNode& TocNode::insertChild(std::size_t index, std::unique_ptr<TocNode> node) {
    node->parent_ = this;
    // An index past the end appends. The returned reference survives later insertions, because the
    // vector moves the pointers and not the nodes.
    const auto at =
        children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size()));
    return **children_.insert(at, std::move(node));
}

std::unique_ptr<TocNode> TocNode::takeChild(std::size_t index) {
    // at() throws for a bad index before anything has changed. The caller owns the node
    // afterwards, with its whole subtree.
    std::unique_ptr<TocNode> node = std::move(children_.at(index));
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    node->parent_ = nullptr;
    return node;
}

void WriteTocTree(const TocTree& tree, tinyxml2::XMLDocument* document,
                  tinyxml2::XMLElement* element) {
    if (!document || !element) return;
    // Each pair is a node whose children still have to be written, and the
    // element that receives them.
    std::vector<std::pair<const TocNode*, tinyxml2::XMLElement*>> work{{&tree.root(), element}};
    while (!work.empty()) {
        // Copied, not referenced, since pop_back destroys the entry.
        const auto [node, parentElement] = work.back();
        work.pop_back();
        for (std::size_t i = 0; i < node->childCount(); ++i) {
            const TocNode& child = node->child(i);
            tinyxml2::XMLElement* page = document->NewElement(vocabulary::element::kPage);
            page->SetAttribute(vocabulary::attribute::kText, child.caption.c_str());
            if (!child.url().empty())
                page->SetAttribute(vocabulary::attribute::kUrl, child.url().c_str());
            // A node's children are all attached in this one pass, so their order is kept; the
            // work list only decides which subtree is filled next.
            parentElement->InsertEndChild(page);
            if (child.childCount() > 0) work.emplace_back(&child, page);
        }
    }
}

void LoadTocTree(const tinyxml2::XMLElement* element, TocTree& tree) {
    // The old contents go even when there is no element to read.
    tree.clear();
    if (!element) return;
    // Each pair is an element whose entries still have to be read, and the
    // node that receives them.
    std::vector<std::pair<const tinyxml2::XMLElement*, TocNode*>> work{{element, &tree.root()}};
    while (!work.empty()) {
        const auto [entries, node] = work.back();
        work.pop_back();
        // Every child element counts as an entry, whatever its name, and gets an item even without
        // a url.
        for (const auto* entry = entries->FirstChildElement(); entry;
             entry = entry->NextSiblingElement()) {
            auto item = std::make_unique<TTOCItem>();
            if (const char* url = entry->Attribute(vocabulary::attribute::kUrl)) item->Url = url;
            const char* caption = entry->Attribute(vocabulary::attribute::kText);
            TocNode& child = node->appendChild(caption ? caption : "", std::move(item));
            if (entry->FirstChildElement()) work.emplace_back(entry, &child);
        }
    }
}

}  // namespace project
