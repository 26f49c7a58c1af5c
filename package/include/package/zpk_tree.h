#pragma once
// ZpkTree: the folders and files of a package. The writer builds it while
// files are added; the reader rebuilds it from the directory stream.
//
// Names are unique per kind within a folder under a comparison that ignores
// ASCII letter case; every folder keeps a hash index of its children, so
// adding n files to one folder costs O(n) in total.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace package {

enum class ZpkNodeKind : std::int32_t { file = 0, folder = 1 };

class ZpkNode {
public:
    ZpkNode(std::string name, ZpkNodeKind kind, ZpkNode* parent, std::uint32_t position);
    ~ZpkNode();
    ZpkNode(const ZpkNode&) = delete;
    ZpkNode& operator=(const ZpkNode&) = delete;

    const std::string& name() const { return name_; }
    ZpkNodeKind kind() const { return kind_; }
    bool isFolder() const { return kind_ == ZpkNodeKind::folder; }
    bool isFile() const { return kind_ == ZpkNodeKind::file; }
    // The containing folder; null for the root.
    ZpkNode* parent() { return parent_; }
    const ZpkNode* parent() const { return parent_; }
    // Files: absolute position of the record; 0 for an empty file.
    std::uint32_t position() const { return position_; }
    // Folders: children in the order they were added.
    const std::vector<std::unique_ptr<ZpkNode>>& children() const { return children_; }

    // The child of that kind whose name matches ignoring ASCII case, or null.
    ZpkNode* child(std::string_view name, ZpkNodeKind kind);
    const ZpkNode* child(std::string_view name, ZpkNodeKind kind) const;

    // The path from the root with a leading backslash ("\img\logo.gif");
    // "\" for the root.
    std::string bookPath() const;

private:
    friend class ZpkTree;
    struct ChildIndex;

    ZpkNode& append(std::unique_ptr<ZpkNode> child);

    std::string name_;
    ZpkNodeKind kind_;
    ZpkNode* parent_;
    std::uint32_t position_;
    std::vector<std::unique_ptr<ZpkNode>> children_;
    std::unique_ptr<ChildIndex> index_;  // folders with children only
};

class ZpkTree {
public:
    static constexpr std::string_view kRootName = "ZPK Root";

    ZpkTree();
    ~ZpkTree();
    ZpkTree(const ZpkTree&) = delete;
    ZpkTree& operator=(const ZpkTree&) = delete;

    ZpkNode& root() { return *root_; }
    const ZpkNode& root() const { return *root_; }
    ZpkNode& current() { return *current_; }
    const ZpkNode& current() const { return *current_; }

    // Looks a node up like a file system path: "/" or "\" alone is the root,
    // "." the current folder, ".." its parent (for kind folder). A leading
    // separator starts at the root, otherwise at the current folder; every
    // component but the last must be a folder. Names match ignoring case.
    // The current folder does not change.
    ZpkNode* find(std::string_view path, ZpkNodeKind kind);
    const ZpkNode* find(std::string_view path, ZpkNodeKind kind) const;

    // Makes a folder current: "/" or "\" the root, ".." the parent (the root
    // stays at the root), any other name a child folder. Returns the new
    // current folder, or null (and nothing changes) when there is no such
    // folder.
    ZpkNode* enter(std::string_view name);

    // The child of the current folder with that name and kind: the existing
    // one, unchanged, when the name matches ignoring case; otherwise a new
    // node appended to the children.
    ZpkNode& addNode(std::string_view name, std::uint32_t position, ZpkNodeKind kind);

    // Deletes every node below the root; the root becomes current. Works
    // without recursion, so no nesting depth can exhaust the stack.
    void clear();

private:
    std::unique_ptr<ZpkNode> root_;
    ZpkNode* current_;
};

}  // namespace package
