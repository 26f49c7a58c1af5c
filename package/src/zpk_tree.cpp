#include "package/zpk_tree.h"

#include "package/zpk_format.h"

#include <algorithm>
#include <utility>

namespace package {

namespace {

// The name's folded hash and the kind; the last step spreads the high bits
// into the low ones that pick a slot.
std::size_t nameHash(std::string_view name, ZpkNodeKind kind) {
    const std::uint64_t hash = zpkFoldedNameHash(name) ^ static_cast<std::uint64_t>(kind);
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// The folder a path component leads to from `folder`: itself for ".", its
// parent for ".." (the root for the root), else the child folder or null.
const ZpkNode* stepInto(const ZpkNode* folder, std::string_view component) {
    if (component == ".") return folder;
    if (component == "..") return folder->parent() ? folder->parent() : folder;
    return folder->child(component, ZpkNodeKind::folder);
}

}  // namespace

// The children of a folder by (kind, name ignoring case): an open-addressing
// table whose slots keep each name's hash beside its node, so a probe reads
// a node only when the hashes match. Linear probing, at most half full.
class ZpkNode::ChildIndex {
public:
    ZpkNode* find(std::string_view name, ZpkNodeKind kind) const {
        if (slots_.empty()) return nullptr;
        const std::size_t hash = nameHash(name, kind);
        for (std::size_t at = hash & mask(); slots_[at].node; at = (at + 1) & mask()) {
            const Slot& slot = slots_[at];
            if (slot.hash == hash && slot.node->kind() == kind &&
                zpkNamesEqual(slot.node->name(), name)) {
                return slot.node;
            }
        }
        return nullptr;
    }

    // `node` must not match a child already indexed.
    void insert(ZpkNode* node) {
        if (2 * (count_ + 1) > slots_.size()) grow();
        place(Slot{nameHash(node->name(), node->kind()), node});
        ++count_;
    }

private:
    struct Slot {
        std::size_t hash = 0;
        ZpkNode* node = nullptr;
    };

    std::size_t mask() const { return slots_.size() - 1; }

    void place(const Slot& slot) {
        std::size_t at = slot.hash & mask();
        while (slots_[at].node) at = (at + 1) & mask();
        slots_[at] = slot;
    }

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<std::size_t>(8, 2 * old.size()), Slot{});
        for (const Slot& slot : old) {
            if (slot.node) place(slot);
        }
    }

    std::vector<Slot> slots_;  // a power of two in size
    std::size_t count_ = 0;
};

ZpkNode::ZpkNode(std::string name, ZpkNodeKind kind, ZpkNode* parent, std::uint32_t position)
    : name_(std::move(name)), kind_(kind), parent_(parent), position_(position) {}

ZpkNode::~ZpkNode() = default;

ZpkNode* ZpkNode::child(std::string_view name, ZpkNodeKind kind) {
    return index_ ? index_->find(name, kind) : nullptr;
}

const ZpkNode* ZpkNode::child(std::string_view name, ZpkNodeKind kind) const {
    return const_cast<ZpkNode*>(this)->child(name, kind);
}

ZpkNode& ZpkNode::append(std::unique_ptr<ZpkNode> child) {
    if (!index_) index_ = std::make_unique<ChildIndex>();
    ZpkNode& added = *child;
    index_->insert(&added);
    children_.push_back(std::move(child));
    return added;
}

std::string ZpkNode::bookPath() const {
    if (!parent_) return "\\";
    std::vector<const ZpkNode*> chain;
    for (const ZpkNode* node = this; node->parent_; node = node->parent_) chain.push_back(node);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path += '\\';
        path += (*it)->name_;
    }
    return path;
}

ZpkTree::ZpkTree()
    : root_(std::make_unique<ZpkNode>(std::string(kRootName), ZpkNodeKind::folder, nullptr, 0)),
      current_(root_.get()) {}

ZpkTree::~ZpkTree() { clear(); }

const ZpkNode* ZpkTree::find(std::string_view path, ZpkNodeKind kind) const {
    const bool fromRoot = !path.empty() && isSeparator(path.front());
    const ZpkNode* folder = fromRoot ? root_.get() : current_;
    const std::vector<std::string_view> components = zpkSplitPath(path);
    if (components.empty()) {
        // "/" alone names the root.
        return (fromRoot && kind == ZpkNodeKind::folder) ? folder : nullptr;
    }
    for (std::size_t i = 0; i + 1 < components.size() && folder; ++i) {
        folder = stepInto(folder, components[i]);
    }
    if (!folder) return nullptr;
    if (kind == ZpkNodeKind::folder) return stepInto(folder, components.back());
    return folder->child(components.back(), kind);
}

ZpkNode* ZpkTree::find(std::string_view path, ZpkNodeKind kind) {
    return const_cast<ZpkNode*>(std::as_const(*this).find(path, kind));
}

ZpkNode* ZpkTree::enter(std::string_view name) {
    if (name.size() == 1 && isSeparator(name.front())) {
        current_ = root_.get();
    } else if (name == "..") {
        if (current_->parent()) current_ = current_->parent();
    } else {
        ZpkNode* folder = current_->child(name, ZpkNodeKind::folder);
        if (!folder) return nullptr;
        current_ = folder;
    }
    return current_;
}

ZpkNode& ZpkTree::addNode(std::string_view name, std::uint32_t position, ZpkNodeKind kind) {
    if (ZpkNode* existing = current_->child(name, kind)) return *existing;
    const std::uint32_t storedPosition = kind == ZpkNodeKind::file ? position : 0;
    return current_->append(
        std::make_unique<ZpkNode>(std::string(name), kind, current_, storedPosition));
}

void ZpkTree::clear() {
    std::vector<std::unique_ptr<ZpkNode>> pending = std::move(root_->children_);
    root_->children_.clear();
    root_->index_.reset();
    while (!pending.empty()) {
        std::unique_ptr<ZpkNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->children_) pending.push_back(std::move(child));
    }
    current_ = root_.get();
}

}  // namespace package
