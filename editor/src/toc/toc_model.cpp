/*
 * Presents a tree of TocNode objects to Qt views and announces each edit of it: row changes
 * between the matching begin and end calls, texts through dataChanged. node and indexOf convert
 * between an index and its node, and the other methods build on them. Indexes hold raw node
 * pointers, so after a removal or a load a plain index kept by a caller may point to a node that
 * is gone.
 */
#include "toc/toc_model.h"

#include "platform/qt/local_text.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace editor {
namespace {

// Walks from `node` up to the root. A branch counts as part of itself, so moving a page directly
// under itself is caught as well.
bool isInBranch(const project::TocNode* node, const project::TocNode& branch) {
    for (; node; node = node->parent())
        if (node == &branch) return true;
    return false;
}

}  // namespace

TocModel::TocModel(QObject* parent) : QAbstractItemModel(parent) {}

void TocModel::load(const tinyxml2::XMLElement* toc) {
    // The reset makes views drop their indexes, whose pointers lead to the nodes being replaced.
    beginResetModel();
    project::LoadTocTree(toc, tree_);
    endResetModel();
}

project::TocNode& TocModel::node(const QModelIndex& index) const {
    // The model hands out its nodes for editing through const item-model
    // calls; the root is no different.
    if (!index.isValid()) return const_cast<project::TocNode&>(tree_.root());
    return *static_cast<project::TocNode*>(index.internalPointer());
}

QModelIndex TocModel::indexOf(const project::TocNode& node) const {
    // A node without a parent is taken for the root, so a detached page has no index of its own.
    if (!node.parent()) return {};
    return createIndex(static_cast<int>(node.indexInParent()), 0, &node);
}

QModelIndex TocModel::insertPage(const QModelIndex& parent, int row, const std::string& caption,
                                 const std::string& url) {
    return insertBranch(
        parent, row,
        std::make_unique<project::TocNode>(caption, std::make_unique<project::TTOCItem>(url)));
}

QModelIndex TocModel::insertBranch(const QModelIndex& parent, int row,
                                   std::unique_ptr<project::TocNode> branch) {
    project::TocNode& parentNode = node(parent);
    // A row out of range is pulled in rather than refused: with 3 children, -1 becomes 0 and 9
    // becomes 3, the end.
    row = std::clamp(row, 0, static_cast<int>(parentNode.childCount()));
    beginInsertRows(parent, row, row);
    project::TocNode& inserted =
        parentNode.insertChild(static_cast<std::size_t>(row), std::move(branch));
    endInsertRows();
    return indexOf(inserted);
}

bool TocModel::movePage(const QModelIndex& page, const QModelIndex& newParent, int row) {
    if (!page.isValid()) return false;
    project::TocNode& moved = node(page);
    project::TocNode& target = node(newParent);
    if (isInBranch(&target, moved)) return false;
    row = std::clamp(row, 0, static_cast<int>(target.childCount()));
    // Qt refuses (false) a move onto the page's own place.
    if (!beginMoveRows(page.parent(), page.row(), page.row(), newParent, row)) return false;
    // Has to be found out while the page still hangs under its old parent.
    const bool sameParent = &target == moved.parent();
    std::unique_ptr<project::TocNode> taken =
        moved.parent()->takeChild(static_cast<std::size_t>(page.row()));
    // Taking the page out moves its later siblings up by one: row 1 moved before row 4 is inserted
    // at 3. beginMoveRows got the uncorrected row, because Qt counts the destination before the
    // move.
    if (sameParent && row > page.row()) --row;
    target.insertChild(static_cast<std::size_t>(row), std::move(taken));
    endMoveRows();
    return true;
}

void TocModel::removePages(const QModelIndexList& pages) {
    std::unordered_set<project::TocNode*> listed;
    for (const QModelIndex& page : pages)
        if (page.isValid()) listed.insert(&node(page));
    std::vector<project::TocNode*> branches;
    // Keeps just the topmost listed pages. Removing a page destroys the nodes below it, so a
    // pointer to one of those would dangle in the loop that follows.
    for (project::TocNode* page : listed) {
        bool underListed = false;
        for (project::TocNode* up = page->parent(); up && !underListed; up = up->parent())
            underListed = listed.count(up) > 0;
        if (!underListed) branches.push_back(page);
    }
    for (project::TocNode* branch : branches) {
        // Looked up afresh for each branch, because removing an earlier sibling changes the row.
        const QModelIndex index = indexOf(*branch);
        beginRemoveRows(index.parent(), index.row(), index.row());
        branch->parent()->takeChild(static_cast<std::size_t>(index.row()));
        endRemoveRows();
    }
}

void TocModel::setCaption(const QModelIndex& page, const std::string& caption) {
    if (!page.isValid()) return;
    node(page).caption = caption;
    emit dataChanged(page, page, {Qt::DisplayRole, Qt::EditRole});
}

void TocModel::setUrl(const QModelIndex& page, const std::string& url) {
    if (!page.isValid()) return;
    project::TocNode& target = node(page);
    if (!target.item) target.item = std::make_unique<project::TTOCItem>();
    target.item->Url = url;
    // The decoration is announced too, because the page's picture depends on whether it has a
    // link.
    emit dataChanged(page, page, {UrlRole, Qt::DecorationRole});
}

QModelIndex TocModel::index(int row, int column, const QModelIndex& parent) const {
    const project::TocNode& parentNode = node(parent);
    if (column != 0 || row < 0 || static_cast<std::size_t>(row) >= parentNode.childCount())
        return {};
    return createIndex(row, 0, &parentNode.child(static_cast<std::size_t>(row)));
}

QModelIndex TocModel::parent(const QModelIndex& index) const {
    if (!index.isValid()) return {};
    return indexOf(*node(index).parent());
}

int TocModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    return static_cast<int>(node(parent).childCount());
}

int TocModel::columnCount(const QModelIndex&) const { return 1; }

QVariant TocModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const project::TocNode& page = node(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return platform::fromLocalText(page.caption);
    case UrlRole: return platform::fromLocalText(page.url());
    default: return {};
    }
}

bool TocModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    setCaption(index, platform::toLocalText(value.toString()));
    // Emitted just for edits that arrive through setData; code that calls setCaption reports the
    // change itself.
    emit captionEdited();
    return true;
}

Qt::ItemFlags TocModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
           Qt::ItemIsDropEnabled;
}

}  // namespace editor
