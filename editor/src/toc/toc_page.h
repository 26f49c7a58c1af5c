#pragma once
// TocPage: the page "内容目录" (key "TOC"). The author builds the book's own
// table of contents in ContentTree, typing pages in or bringing files and
// folders over from ShellTreeTOCFiles (the source folder) by drag and drop,
// by buttons or by keys, and chooses whether and when the reader shows it.
//
// "The selected page" below is the focused page of ContentTree while it is
// selected; operations on one page work on it. Moves, indenting, outdenting
// and deleting work on every selected page as a block, in the table's
// order. Every edit is one step of the history. A disabled command, and the
// link field without a selected page, says why in its tooltip.

#include "base/settings_page.h"
#include "toc/toc_model.h"

#include "check/toc_builder.h"

#include <QModelIndex>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QFileSystemModel;
class QLineEdit;
class QRadioButton;
class QTreeView;
class QWidget;

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace editor {

class CaptionDelegate;

class TocPage final : public SettingsPage {
    Q_OBJECT

public:
    TocPage(const char* key, const QString& heading, PageHost& host, QWidget* parent = nullptr);

    // Puts a fresh `toc` element written from the tree in place of the
    // project's, with the three options.
    void storeSettings(project::ProjectSettings& settings) const override;
    // The options, then the table of contents into the project's document.
    void store(project::TProject& project) override;
    // A caption being typed in ContentTree goes into the table.
    void commitOpenEdit() override;
    bool hasOpenEdit() const override;

    // The main window's project::IProjectUI::WriteToc: appends the tree's pages to
    // `element` as `page` elements created in `document`; nothing for null
    // arguments or an empty tree.
    void writeToc(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* element) const;

    // The source folder refresh: roots ShellTreeTOCFiles at `folder`, or at
    // the top of the file system when it is not an existing folder. Links of
    // dropped files are made relative to this root.
    void rootSourceView(const std::string& folder);

    const TocModel& model() const { return model_; }
    QModelIndex selectedPage() const;

    // The contents options show `settings`; each change is a step.
    void showContentsOptions(const project::ProjectSettings& settings);

    // What a drop onto ContentTree does, the page under the drop point being
    // `target` (invalid over empty space).
    // Pages dragged within the tree move before the target, at its level,
    // side by side in the table's order; nothing moves onto a dragged page or
    // into a dragged branch.
    void dropPages(const QModelIndexList& pages, const QModelIndex& target);
    // A file or folder of the source view. A file becomes a page after the
    // target (at the end without one), or with `replace` (Shift held) gives
    // the target its caption and link; a folder is added as a branch at the
    // end of the target's level.
    void dropPath(const std::string& path, const QModelIndex& target, bool replace);
    // Several files and folders: the files become pages after the target in
    // their order, the folders branches at the end of its level, in one step.
    void dropPaths(const std::vector<std::string>& paths, const QModelIndex& target, bool replace);

    // Insert sibling; with Shift the new page becomes the selected page's
    // last child.
    void insertSibling(Qt::KeyboardModifiers modifiers);

    // How the children of the selected page (the top level without one) are
    // sorted: by their links in natural file order ("page2" before
    // "page10"; pages without a link after them), or by their captions.
    enum class SortKey { Link, Caption };
    void sortChildren(SortKey key);
    // A table made from the source folder by the builder `qbc toc` uses,
    // with its options, as the last children of the selected page (the top
    // level without one), then a message lists the pages the builder could
    // not read. The page's commands ask for the options first.
    enum class Generated { FromFolder, FromHeadings };
    void generate(Generated kind, const check::TocOptions& options);

signals:
    // A page went into the empty table, as part of the step that added it.
    void firstEntryAdded();

protected:
    // Rebuilds the tree from the project's `toc` element, takes the three
    // options and roots the source view at the host's source folder when it
    // changed.
    void fillControls(project::TProject& project) override;

private:
    enum class Move { Up, Down, Top, Bottom, Indent, Outdent };

    void buildActions();
    void buildLayout();
    QAction* addAction(const char* name, const QString& caption, const QString& hint,
                       const QKeySequence& shortcut);
    void insertChild();
    void rename();
    void deleteSelected();
    void move(Move move);
    // The selected pages without those inside another selected one, in the
    // table's order.
    std::vector<project::TocNode*> selectedBranches() const;
    // The new children of the parents a move of `pages` changes.
    std::vector<TocModel::Children> arrangementFor(
        Move move, const std::vector<project::TocNode*>& pages) const;
    // Adds `branches` before `row` of `parent`; the first entries of an
    // empty table bring the step that turns the table on into theirs.
    QModelIndex addBranches(const QModelIndex& parent, int row,
                            std::vector<std::unique_ptr<project::TocNode>> branches);
    void addSelectedFiles();
    void addSelectedFolders();
    void replaceFromSelectedFile();
    // The pages of the source view's selection that are files (or folders),
    // in the order the author picked them.
    std::vector<std::string> selectedSourcePaths(bool folders) const;
    // The branch of `folder`; tells the author about files left out.
    std::unique_ptr<project::TocNode> folderPages(const std::string& folder);
    // The site's name the titles of the source folder's pages end with, read
    // when first needed.
    const std::string& siteName();
    void updateActions();
    void updateOptionsEnabling();
    void showSelectedLink();
    void linkEdited(const QString& text);

    TocModel model_;
    std::string sourceRoot_;
    std::optional<std::string> siteName_;
    bool linkBarGuard_ = false;

    QTreeView* contentTree_ = nullptr;
    CaptionDelegate* captions_ = nullptr;
    QTreeView* shellTree_ = nullptr;
    QFileSystemModel* shellModel_ = nullptr;
    QWidget* sourcePanel_ = nullptr;
    QLineEdit* linkBar_ = nullptr;
    QCheckBox* enableToc_ = nullptr;
    QRadioButton* showSourceTree_ = nullptr;
    QRadioButton* customizeToc_ = nullptr;
    QCheckBox* showAtStartup_ = nullptr;

    QAction* hideSource_ = nullptr;
    QAction* insertSibling_ = nullptr;
    QAction* insertChild_ = nullptr;
    QAction* rename_ = nullptr;
    QAction* delete_ = nullptr;
    QAction* moveUp_ = nullptr;
    QAction* moveDown_ = nullptr;
    QAction* moveTop_ = nullptr;
    QAction* moveBottom_ = nullptr;
    QAction* indent_ = nullptr;
    QAction* outdent_ = nullptr;
    QAction* addFiles_ = nullptr;
    QAction* addFolders_ = nullptr;
    QAction* replaceFromFile_ = nullptr;
    QAction* expandAll_ = nullptr;
    QAction* collapseAll_ = nullptr;
    QAction* sortByLink_ = nullptr;
    QAction* sortByCaption_ = nullptr;
    QAction* fromFolder_ = nullptr;
    QAction* fromHeadings_ = nullptr;
};

}  // namespace editor
