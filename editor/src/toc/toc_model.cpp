/*
 * Presents the tree of contents pages to Qt's views and makes every edit of it undoable. The
 * public edits work out what should change and hand a step to record(); pushing it on the stack
 * runs its redo(), which calls back into the private functions that alter the tree and notify the
 * views. An index carries the address of its node, and steps hold nodes by address too, so nodes
 * are moved between owners and not copied: a page that comes back through undo is the same object.
 * Drops change nothing here; they are decoded and passed on as signals.
 */
#include "toc/toc_model.h"

#include "platform/qt/local_text.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QUndoStack>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace editor {
namespace {

// Climbs from `node` to the root, so a branch counts as being inside itself; movePages() relies on
// that to refuse a page as its own target.
bool isInBranch(const project::TocNode* node, const project::TocNode& branch) {
    for (; node; node = node->parent())
        if (node == &branch) return true;
    return false;
}

// The path of rows from the top level down to `node`.
std::vector<int> rowsOf(const project::TocNode& node) {
    // The root has no row and gives an empty path. The first child of the third top-level page
    // gives {2, 0}.
    std::vector<int> rows;
    for (const project::TocNode* at = &node; at->parent(); at = at->parent())
        rows.push_back(static_cast<int>(at->indexInParent()));
    std::reverse(rows.begin(), rows.end());
    return rows;
}

}  // namespace

const QString TocModel::kPagesFormat = QStringLiteral("application/x-quillbind-toc-pages");

// Branches inserted side by side; undo takes them out again and keeps them.
class TocModel::InsertStep final : public QUndoCommand {
public:
    // count_ is declared before branches_, so it is set while the parameter still holds the
    // branches. undo() needs it because redo() leaves branches_ empty.
    InsertStep(TocModel& model, project::TocNode& parent, int row,
               std::vector<std::unique_ptr<project::TocNode>> branches)
        : model_(model),
          parent_(parent),
          row_(row),
          count_(static_cast<int>(branches.size())),
          branches_(std::move(branches)) {}

    // Ownership alternates: the tree owns the branches after redo(), this step after undo().
    // Taking them out whole keeps their addresses, which other steps in the history refer to.
    void redo() override { model_.insertRows(parent_, row_, branches_); }
    void undo() override { branches_ = model_.takeRows(parent_, row_, count_); }

private:
    TocModel& model_;
    project::TocNode& parent_;
    int row_;
    int count_;
    std::vector<std::unique_ptr<project::TocNode>> branches_;
};

// Branches removed one after the other; undo puts each back where it was,
// the last one first.
class TocModel::RemoveStep final : public QUndoCommand {
public:
    RemoveStep(TocModel& model, std::vector<project::TocNode*> branches) : model_(model) {
        for (project::TocNode* branch : branches) removed_.push_back({branch, nullptr, 0, {}});
    }

    // Many branches are one change of the layout: views lay the table out
    // once, not once a branch.
    void redo() override {
        // Parent and row are noted just before each branch is taken, when earlier ones are already
        // gone. undo() runs backwards and so meets the same situation at each entry: if rows 3 and
        // 1 went in that order, 1 returns first and then 3.
        model_.restructure([this] {
            for (Removed& entry : removed_) {
                entry.parent = entry.branch->parent();
                entry.row = static_cast<int>(entry.branch->indexInParent());
                entry.taken = entry.parent->takeChild(static_cast<std::size_t>(entry.row));
            }
        });
    }
    void undo() override {
        model_.restructure([this] {
            for (auto entry = removed_.rbegin(); entry != removed_.rend(); ++entry)
                entry->parent->insertChild(static_cast<std::size_t>(entry->row),
                                           std::move(entry->taken));
        });
    }

private:
    // `taken` owns the branch only while it is out of the tree; `branch` points to the same node
    // throughout.
    struct Removed {
        project::TocNode* branch;
        project::TocNode* parent;
        int row;
        std::unique_ptr<project::TocNode> taken;
    };
    TocModel& model_;
    std::vector<Removed> removed_;
};

// Children of some pages in another order.
class TocModel::ArrangeStep final : public QUndoCommand {
public:
    // Both lists name the same parents and, taken together, the same nodes. The pointers own
    // nothing, as the nodes stay in the tree.
    ArrangeStep(TocModel& model, std::vector<Children> before, std::vector<Children> after)
        : model_(model), before_(std::move(before)), after_(std::move(after)) {}

    void redo() override { model_.applyArrangement(after_); }
    void undo() override { model_.applyArrangement(before_); }

private:
    TocModel& model_;
    std::vector<Children> before_;
    std::vector<Children> after_;
};

// A page's caption and link.
class TocModel::PageStep final : public QUndoCommand {
public:
    struct Text {
        std::string caption;
        std::string url;
        friend bool operator==(const Text&, const Text&) = default;
    };

    // The old text is read from the page here, so the step has to be made before the page is
    // changed.
    PageStep(TocModel& model, project::TocNode& page, Text after, bool mergesLinks)
        : model_(model),
          page_(page),
          before_{page.caption, page.url()},
          after_(std::move(after)),
          mergesLinks_(mergesLinks) {}

    void redo() override { model_.changePage(page_, after_.caption, after_.url); }
    void undo() override { model_.changePage(page_, before_.caption, before_.url); }
    // The stack offers a step for merging only when both ids are equal and not -1. The other steps
    // keep the default of -1 and are not merged.
    int id() const override { return 2; }
    bool mergeWith(const QUndoCommand* next) override {
        // The cast relies on the id: among the steps here, only PageStep returns 2.
        const auto* step = static_cast<const PageStep*>(next);
        if (!mergesLinks_ || !step->mergesLinks_ || &step->page_ != &page_) return false;
        // Keeps its own old text and takes over the newer one. Links "a", "ab", "abc" set in turn
        // become one step from "a" to "abc". If the last text equals the first, the step is
        // obsolete and the stack drops it.
        after_ = step->after_;
        setObsolete(after_ == before_);
        return true;
    }

private:
    TocModel& model_;
    project::TocNode& page_;
    Text before_;
    Text after_;
    bool mergesLinks_;
};

// The history is only referenced, and its steps refer back to the model. Neither may be used
// through the other once one of them is gone.
TocModel::TocModel(QUndoStack& history, QObject* parent)
    : QAbstractItemModel(parent), history_(history) {}

// The reset makes views drop their indexes, which point at nodes. The history is left as it is,
// although its steps hold nodes as well.
void TocModel::load(const tinyxml2::XMLElement* toc) {
    beginResetModel();
    project::LoadTocTree(toc, tree_);
    endResetModel();
}

// An invalid index stands for the root, so callers can treat the top level like any other parent.
// A valid one must come from this model, since its pointer is taken as a node unchecked.
project::TocNode& TocModel::node(const QModelIndex& index) const {
    // The model hands out its nodes for editing through const item-model
    // calls; the root is no different.
    if (!index.isValid()) return const_cast<project::TocNode&>(tree_.root());
    return *static_cast<project::TocNode*>(index.internalPointer());
}

QModelIndex TocModel::indexOf(const project::TocNode& node) const {
    if (!node.parent()) return {};
    return createIndex(static_cast<int>(node.indexInParent()), 0, &node);
}

// push() takes ownership and runs redo() at once, so the tree has changed by the time stepRecorded
// is emitted. The step may have been merged and deleted by then and must not be touched
// afterwards.
void TocModel::record(QUndoCommand* step) {
    history_.push(step);
    emit stepRecorded();
}

QModelIndex TocModel::insertPage(const QModelIndex& parent, int row, const std::string& caption,
                                 const std::string& url) {
    std::vector<std::unique_ptr<project::TocNode>> page;
    page.push_back(
        std::make_unique<project::TocNode>(caption, std::make_unique<project::TTOCItem>(url)));
    return insertBranches(parent, row, std::move(page));
}

QModelIndex TocModel::insertBranches(const QModelIndex& parent, int row,
                                     std::vector<std::unique_ptr<project::TocNode>> branches) {
    if (branches.empty()) return {};
    project::TocNode& parentNode = node(parent);
    // With four children, row 9 becomes 4 and appends, while -1 becomes 0 and inserts at the
    // front.
    row = std::clamp(row, 0, static_cast<int>(parentNode.childCount()));
    // Noted before the branches are moved away. The node keeps its address, so its index can be
    // asked for once the step has put it in the tree.
    project::TocNode* first = branches.front().get();
    record(new InsertStep(*this, parentNode, row, std::move(branches)));
    return indexOf(*first);
}

// Reduces a selection to the heads of its branches, in the order of the table. Pages under another
// selected page are skipped because they travel with it, and a page listed twice counts once.
// Selecting {1}, its child {1, 0} and {0, 2} gives {0, 2} and then {1}.
std::vector<project::TocNode*> TocModel::topmost(const QModelIndexList& pages) const {
    std::unordered_set<const project::TocNode*> listed;
    for (const QModelIndex& page : pages)
        if (page.isValid()) listed.insert(&node(page));
    std::unordered_set<const project::TocNode*> taken;
    std::vector<std::pair<std::vector<int>, project::TocNode*>> topmost;
    for (const QModelIndex& page : pages) {
        if (!page.isValid()) continue;
        bool underListed = false;
        for (const project::TocNode* up = node(page).parent(); up && !underListed;
             up = up->parent())
            underListed = listed.count(up) > 0;
        if (underListed || !taken.insert(&node(page)).second) continue;
        // The rows from the indexes: a page's row is known without a search.
        std::vector<int> rows;
        for (QModelIndex at = page; at.isValid(); at = at.parent()) rows.push_back(at.row());
        std::reverse(rows.begin(), rows.end());
        topmost.emplace_back(std::move(rows), &node(page));
    }
    // Paths compare row by row, which is the order from top to bottom. No two pages share a path,
    // so the pointers never decide.
    std::sort(topmost.begin(), topmost.end());
    std::vector<project::TocNode*> branches;
    for (const auto& [rows, branch] : topmost) branches.push_back(branch);
    return branches;
}

bool TocModel::movePages(const QModelIndexList& pages, const QModelIndex& newParent, int row) {
    const std::vector<project::TocNode*> moved = topmost(pages);
    if (moved.empty()) return false;
    project::TocNode& target = node(newParent);
    // A page cannot go into itself or below itself; the branch would be cut off from the root.
    for (const project::TocNode* page : moved)
        if (isInBranch(&target, *page)) return false;
    // The new children of every parent concerned: the moved pages leave
    // their parents and enter the target before the page now at `row`.
    row = std::clamp(row, 0, static_cast<int>(target.childCount()));
    // The place is remembered as a page, because row numbers shift once the moved pages leave.
    // Null means the end.
    const project::TocNode* before = row < static_cast<int>(target.childCount())
                                         ? &target.child(static_cast<std::size_t>(row))
                                         : nullptr;
    const std::unordered_set<const project::TocNode*> movedSet(moved.begin(), moved.end());
    // A moved page cannot mark the place, so the next one that stays does. Moving B and C of A B C
    // D to row 1 passes over both and settles on D; the order comes out unchanged and no step is
    // recorded.
    while (before && movedSet.count(before)) {
        const std::size_t next = before->indexInParent() + 1;
        before = next < target.childCount() ? &target.child(next) : nullptr;
    }
    std::vector<Children> arrangement;
    // The reference points into a vector that a later call may reallocate, so `into` is fetched
    // only after all the other parents are listed.
    const auto childrenFor = [&](project::TocNode* parent) -> Children& {
        for (Children& children : arrangement)
            if (children.parent == parent) return children;
        arrangement.push_back(childrenOf(*parent));
        return arrangement.back();
    };
    for (project::TocNode* page : moved) childrenFor(page->parent());
    for (Children& children : arrangement)
        std::erase_if(children.order,
                      [&](const project::TocNode* page) { return movedSet.count(page) > 0; });
    Children& into = childrenFor(&target);
    // Moving A of A B C D to row 3: D marks the place, B C D remain, and the result is B C A D.
    const auto at =
        before ? std::find(into.order.begin(), into.order.end(), before) : into.order.end();
    into.order.insert(at, moved.begin(), moved.end());
    return rearrange(std::move(arrangement));
}

// Pages below a removed one go with it and return with it on undo.
void TocModel::removePages(const QModelIndexList& pages) {
    std::vector<project::TocNode*> branches = topmost(pages);
    if (branches.empty()) return;
    // Removed from the last to the first, each row is the one it had.
    std::reverse(branches.begin(), branches.end());
    record(new RemoveStep(*this, std::move(branches)));
}

void TocModel::setCaption(const QModelIndex& page, const std::string& caption) {
    if (!page.isValid() || node(page).caption == caption) return;
    // The step stores caption and link together, so the current link is passed along unchanged.
    // Caption changes do not merge; each one is undone by itself.
    record(new PageStep(*this, node(page), {caption, node(page).url()}, false));
}

void TocModel::setUrl(const QModelIndex& page, const std::string& url) {
    if (!page.isValid() || node(page).url() == url) return;
    // Merges with a directly preceding link change of the same page, so a link changed bit by bit
    // is undone in one go.
    record(new PageStep(*this, node(page), {node(page).caption, url}, true));
}

// Sets both texts in one step, so a single undo restores both.
void TocModel::setPage(const QModelIndex& page, const std::string& caption,
                       const std::string& url) {
    if (!page.isValid()) return;
    const project::TocNode& target = node(page);
    if (target.caption == caption && target.url() == url) return;
    record(new PageStep(*this, node(page), {caption, url}, false));
}

TocModel::Children TocModel::childrenOf(project::TocNode& parent) const {
    Children children{&parent, {}};
    children.order.reserve(parent.childCount());
    for (std::size_t i = 0; i < parent.childCount(); ++i)
        children.order.push_back(&parent.child(i));
    return children;
}

// Compares nodes by address, not by text: swapping two pages with equal captions is a change.
bool TocModel::changes(const std::vector<Children>& arrangement) const {
    for (const Children& children : arrangement) {
        const project::TocNode& parent = *children.parent;
        if (children.order.size() != parent.childCount()) return true;
        for (std::size_t i = 0; i < parent.childCount(); ++i)
            if (children.order[i] != &parent.child(i)) return true;
    }
    return false;
}

bool TocModel::rearrange(std::vector<Children> arrangement) {
    if (!changes(arrangement)) return false;
    std::vector<Children> before;
    // The present order has to be read before the push, because recording the step already applies
    // the new one.
    for (const Children& children : arrangement) before.push_back(childrenOf(*children.parent));
    record(new ArrangeStep(*this, std::move(before), std::move(arrangement)));
    return true;
}

// Expects at least one branch, as the range given to the views would otherwise end before it
// starts; insertBranches() turns away an empty list. The vector is emptied because its pointers
// have been moved out.
void TocModel::insertRows(project::TocNode& parent, int row,
                          std::vector<std::unique_ptr<project::TocNode>>& branches) {
    const int count = static_cast<int>(branches.size());
    beginInsertRows(indexOf(parent), row, row + count - 1);
    for (int i = 0; i < count; ++i)
        parent.insertChild(static_cast<std::size_t>(row + i),
                           std::move(branches[static_cast<std::size_t>(i)]));
    branches.clear();
    endInsertRows();
}

std::vector<std::unique_ptr<project::TocNode>> TocModel::takeRows(project::TocNode& parent, int row,
                                                                  int count) {
    std::vector<std::unique_ptr<project::TocNode>> taken;
    beginRemoveRows(indexOf(parent), row, row + count - 1);
    // Takes the same row each time, since the next page moves up into it. For row 2 and count 3
    // that removes the former rows 2, 3 and 4 in order.
    for (int i = 0; i < count; ++i)
        taken.push_back(parent.takeChild(static_cast<std::size_t>(row)));
    endRemoveRows();
    return taken;
}

// Runs `change` between the two layout signals and then repairs the persistent indexes. `change`
// may move nodes or take them out but must not destroy them, because the old indexes are resolved
// through their node pointers afterwards.
void TocModel::restructure(const std::function<void()>& change) {
    emit layoutAboutToBeChanged();
    change();
    // Indexes views hold follow their pages, and end with the pages taken out.
    const QModelIndexList held = persistentIndexList();
    // Rows are looked up once per parent and kept, so many held indexes under one parent cost a
    // single pass over its children.
    std::unordered_map<const project::TocNode*, std::unordered_map<const project::TocNode*, int>>
        rowsByParent;
    const auto rowOf = [&](const project::TocNode& page) {
        auto& rows = rowsByParent[page.parent()];
        if (rows.empty())
            for (std::size_t i = 0; i < page.parent()->childCount(); ++i)
                rows.emplace(&page.parent()->child(i), static_cast<int>(i));
        return rows.at(&page);
    };
    QModelIndexList to;
    to.reserve(held.size());
    for (const QModelIndex& index : held) {
        // A page whose topmost ancestor is not the tree's root belongs to a branch that was taken
        // out, and its index becomes invalid.
        const project::TocNode& page = node(index);
        const project::TocNode* top = &page;
        while (top->parent()) top = top->parent();
        to.push_back(top == &tree_.root()
                         ? createIndex(rowOf(page), index.column(), index.internalPointer())
                         : QModelIndex());
    }
    changePersistentIndexList(held, to);
    emit layoutChanged();
}

void TocModel::applyArrangement(const std::vector<Children>& arrangement) {
    restructure([&] { arrange(arrangement); });
}

void TocModel::arrange(const std::vector<Children>& arrangement) {
    // Every node concerned leaves its parent, then each parent takes its new
    // children in order.
    std::unordered_map<project::TocNode*, std::unique_ptr<project::TocNode>> loose;
    // All parents are emptied before any is filled, since a page may go from one to another. A
    // parent that is itself loose for a while is still alive in `loose`, so its pointer holds.
    for (const Children& children : arrangement)
        while (children.parent->childCount() > 0) {
            std::unique_ptr<project::TocNode> child =
                children.parent->takeChild(children.parent->childCount() - 1);
            project::TocNode* key = child.get();
            loose.emplace(key, std::move(child));
        }
    // Every node taken above must be listed exactly once: at() throws for a node that was not
    // taken, and one left out would be destroyed with `loose`. movePages() meets this by listing
    // the target and the old parents of all moved pages.
    for (const Children& children : arrangement)
        for (project::TocNode* child : children.order)
            children.parent->insertChild(children.parent->childCount(), std::move(loose.at(child)));
}

void TocModel::changePage(project::TocNode& page, const std::string& caption,
                          const std::string& url) {
    page.caption = caption;
    // A page may come without an item; it gets one here, and undo leaves the item in place.
    if (!page.item) page.item = std::make_unique<project::TTOCItem>();
    page.item->Url = url;
    const QModelIndex index = indexOf(page);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole, UrlRole, Qt::DecorationRole});
}

QModelIndex TocModel::index(int row, int column, const QModelIndex& parent) const {
    const project::TocNode& parentNode = node(parent);
    if (column != 0 || row < 0 || static_cast<std::size_t>(row) >= parentNode.childCount())
        return {};
    return createIndex(row, 0, &parentNode.child(static_cast<std::size_t>(row)));
}

QModelIndex TocModel::parent(const QModelIndex& index) const {
    if (!index.isValid()) return {};
    // The parent of a top-level page is the root, for which indexOf() gives the invalid index that
    // Qt expects there.
    return indexOf(*node(index).parent());
}

int TocModel::rowCount(const QModelIndex& parent) const {
    // Only the first column has children. An invalid index has column -1, passes this test and
    // gives the number of top-level pages.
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
    // The edit goes through the history like any other, and changePage() tells the views. An
    // unchanged caption records nothing but still counts as accepted.
    setCaption(index, platform::toLocalText(value.toString()));
    return true;
}

Qt::ItemFlags TocModel::flags(const QModelIndex& index) const {
    // The empty area of a view has no index; accepting drops there allows drops on the top level.
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
           Qt::ItemIsDropEnabled;
}

// Reported as copies: a move would have the view remove the dragged rows
// itself, while the model has already placed them.
Qt::DropActions TocModel::supportedDragActions() const { return Qt::CopyAction; }

Qt::DropActions TocModel::supportedDropActions() const { return Qt::CopyAction; }

QStringList TocModel::mimeTypes() const {
    QStringList types{kPagesFormat};
    if (!sourceFormat_.isEmpty()) types.push_back(sourceFormat_);
    return types;
}

QMimeData* TocModel::mimeData(const QModelIndexList& indexes) const {
    QByteArray places;
    QDataStream out(&places, QIODevice::WriteOnly);
    for (const QModelIndex& index : indexes) {
        if (!index.isValid()) continue;
        // Pages travel as paths of rows, not as pointers, so the data holds nothing that could
        // dangle.
        const std::vector<int> rows = rowsOf(node(index));
        out << QList<int>(rows.begin(), rows.end());
    }
    auto* data = new QMimeData;
    data->setData(kPagesFormat, places);
    return data;
}

bool TocModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                               const QModelIndex&) const {
    return data->hasFormat(kPagesFormat) ||
           (!sourceFormat_.isEmpty() && data->hasFormat(sourceFormat_) && data->hasUrls());
}

bool TocModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                            const QModelIndex& parent) {
    if (!canDropMimeData(data, action, row, column, parent)) return false;
    // Over a page the view gives the page as parent and no row; between or
    // after the pages, a row of the parent.
    const QModelIndex target = row < 0 ? parent : index(row, 0, parent);
    if (data->hasFormat(kPagesFormat)) {
        QDataStream in(data->data(kPagesFormat));
        QModelIndexList pages;
        while (!in.atEnd()) {
            QList<int> rows;
            in >> rows;
            // Starts at the root and goes down one level per row: {2, 0} leads to the third
            // top-level page and then to its first child.
            QModelIndex page;
            for (int at : rows) page = index(at, 0, page);
            if (page.isValid()) pages.push_back(page);
        }
        emit pagesDropped(pages, target);
        return true;
    }
    // Addresses that are not local files are passed over. The signal is sent even if no path
    // remains, so its receiver has to accept an empty list.
    QStringList paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile());
    emit pathsDropped(paths, target);
    return true;
}

}  // namespace editor
