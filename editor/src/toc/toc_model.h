#pragma once
// TocModel: the item model that the table-of-contents page shows and edits.
// It owns the page's project::TocTree; an index's internal pointer is its project::TocNode and
// the invisible root stands for the `toc` element. Every change of the tree
// goes through the model, so a view never shows a stale tree, and whole
// branches arrive in one insertion, never one row at a time.

#include "project/toc.h"

#include <QAbstractItemModel>

#include <memory>
#include <string>

namespace tinyxml2 {
class XMLElement;
}  // namespace tinyxml2

namespace editor {

class TocModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    // The page's link (8-bit text as a QString), next to its caption.
    static constexpr int UrlRole = Qt::UserRole;

    explicit TocModel(QObject* parent = nullptr);

    const project::TocTree& tree() const { return tree_; }
    // Replaces the whole tree by the entries under `toc` (none for null).
    void load(const tinyxml2::XMLElement* toc);

    // The node of `index`; the root for an invalid index.
    project::TocNode& node(const QModelIndex& index) const;
    // The index of `node`; invalid for the root.
    QModelIndex indexOf(const project::TocNode& node) const;

    // Inserts a page before `row` of `parent` (at the end when row is the
    // child count) and returns its index.
    QModelIndex insertPage(const QModelIndex& parent, int row, const std::string& caption,
                           const std::string& url);
    // Inserts a detached page with its subpages in one step.
    QModelIndex insertBranch(const QModelIndex& parent, int row,
                             std::unique_ptr<project::TocNode> branch);
    // Moves `page` with its subpages before `row` of `newParent`, `row`
    // counted before the move. A move into the page's own branch is refused
    // and returns false, as does a move that would leave the page in place.
    bool movePage(const QModelIndex& page, const QModelIndex& newParent, int row);
    // Removes every listed page with its subpages; a page whose ancestor is
    // listed too goes with that ancestor.
    void removePages(const QModelIndexList& pages);
    void setCaption(const QModelIndex& page, const std::string& caption);
    void setUrl(const QModelIndex& page, const std::string& url);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The author finished editing a caption in place.
    void captionEdited();

private:
    project::TocTree tree_;
};

}  // namespace editor
