#pragma once
// TocModel: the item model that the table-of-contents page shows and edits.
// It owns the page's project::TocTree; an index's internal pointer is its
// project::TocNode and the invisible root stands for the `toc` element. Every
// change of the tree goes through the model as one step of the project's undo
// history, so a view never shows a stale tree, undo restores exactly what the
// step changed, and whole branches or blocks of pages arrive in one step.
//
// Steps refer to nodes by address: a node lives in the tree or inside the
// step that took it out, and the history undoes steps in order, so every
// address a step holds is alive when it runs.

#include "project/toc.h"

#include <QAbstractItemModel>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QUndoCommand;
class QUndoStack;

namespace tinyxml2 {
class XMLElement;
}  // namespace tinyxml2

namespace editor {

class TocModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    // The page's link (8-bit text as a QString), next to its caption.
    static constexpr int UrlRole = Qt::UserRole;
    // Pages dragged within the table: their places, as rows from the top.
    static const QString kPagesFormat;

    // Steps are recorded in `history`.
    explicit TocModel(QUndoStack& history, QObject* parent = nullptr);

    const project::TocTree& tree() const { return tree_; }
    // Replaces the whole tree by the entries under `toc` (none for null); no
    // step: the history is the caller's to clear.
    void load(const tinyxml2::XMLElement* toc);

    // The node of `index`; the root for an invalid index.
    project::TocNode& node(const QModelIndex& index) const;
    // The index of `node`; invalid for the root.
    QModelIndex indexOf(const project::TocNode& node) const;

    // Inserts a page before `row` of `parent` (at the end when row is the
    // child count) and returns its index.
    QModelIndex insertPage(const QModelIndex& parent, int row, const std::string& caption,
                           const std::string& url);
    // Inserts detached branches side by side before `row` in one step and
    // one insertion; returns the first one's index (invalid when none).
    QModelIndex insertBranches(const QModelIndex& parent, int row,
                               std::vector<std::unique_ptr<project::TocNode>> branches);
    // Moves the listed pages with their subpages before `row` of `newParent`
    // (`row` counted before the move), side by side in the table's order. A
    // page whose ancestor is listed goes with that ancestor. Refused (false)
    // when the place lies inside a listed branch or nothing would change.
    bool movePages(const QModelIndexList& pages, const QModelIndex& newParent, int row);
    // Removes every listed page with its subpages; a page whose ancestor is
    // listed too goes with that ancestor.
    void removePages(const QModelIndexList& pages);
    void setCaption(const QModelIndex& page, const std::string& caption);
    // Changes of one page's link in a row are one step (typing in the link
    // bar).
    void setUrl(const QModelIndex& page, const std::string& url);
    void setPage(const QModelIndex& page, const std::string& caption, const std::string& url);

    // The children of one page in a new order, or several pages' children
    // rearranged among them: each list holds the complete new children of
    // its parent, and together the lists hold the same nodes as before. One
    // step; none, and false, when nothing changes.
    struct Children {
        project::TocNode* parent;
        std::vector<project::TocNode*> order;
    };
    bool rearrange(std::vector<Children> arrangement);
    // The children of `parent` as they are.
    Children childrenOf(project::TocNode& parent) const;
    // Whether `arrangement` differs from the children as they are.
    bool changes(const std::vector<Children>& arrangement) const;
    // The listed pages without those inside another listed one, in the
    // table's order.
    std::vector<project::TocNode*> topmost(const QModelIndexList& pages) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Drag and drop. Pages of the table move; files of the source view
    // (`sourceFormat`) are handed to the page through `pathsDropped`. Drops
    // land on a page, not between pages (the view overwrites on drop).
    void setSourceFormat(const QString& format) { sourceFormat_ = format; }
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

signals:
    // Files or folders of the source view dropped on `target` (invalid over
    // empty space).
    void pathsDropped(const QStringList& paths, const QModelIndex& target);
    // Pages of the table dropped on `target`.
    void pagesDropped(const QModelIndexList& pages, const QModelIndex& target);
    // A step of the table was recorded.
    void stepRecorded();

private:
    class InsertStep;
    class RemoveStep;
    class ArrangeStep;
    class PageStep;

    void record(QUndoCommand* step);
    // The raw changes the steps make.
    void insertRows(project::TocNode& parent, int row,
                    std::vector<std::unique_ptr<project::TocNode>>& branches);
    std::vector<std::unique_ptr<project::TocNode>> takeRows(project::TocNode& parent, int row,
                                                            int count);
    void applyArrangement(const std::vector<Children>& arrangement);
    void arrange(const std::vector<Children>& arrangement);
    // Runs `change` as one change of the layout.
    void restructure(const std::function<void()>& change);
    void changePage(project::TocNode& page, const std::string& caption, const std::string& url);

    QUndoStack& history_;
    project::TocTree tree_;
    QString sourceFormat_;
};

}  // namespace editor
