#pragma once
// TocPage: the page "内容目录" (key "TOC"). The author builds the book's own
// table of contents in ContentTree, typing pages in or bringing files and
// folders over from ShellTreeTOCFiles (the source folder) by drag and drop,
// by buttons or by keys, and chooses whether and when the reader shows it.
//
// "The selected page" below is the focused page of ContentTree while it is
// selected; operations on one page work on it.

#include "base/settings_page.h"
#include "toc/toc_model.h"

#include <QModelIndex>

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

class ContentTreeView;

class TocPage final : public SettingsPage {
    Q_OBJECT

public:
    TocPage(const char* key, const QString& heading, PageHost& host, QWidget* parent = nullptr);

    // Rebuilds the tree from the project's `toc` element, takes the three
    // options and roots the source view at the host's source folder when it
    // changed.
    void fill(project::TProject& project) override;
    // Puts a fresh `toc` element written from the tree in place of the
    // project's, with the three options.
    void storeSettings(project::ProjectSettings& settings) const override;
    // The options, then the table of contents into the project's document.
    void store(project::TProject& project) override;
    // A caption being typed in ContentTree goes into the table.
    void commitOpenEdit() override;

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

    // What a drop onto ContentTree does, the page under the drop point being
    // `target` (invalid over empty space). Every drop counts as an edit.
    // A page dragged within the tree: the selected page moves before the
    // target, at its level; nothing moves onto itself or into its own branch.
    void dropPage(const QModelIndex& target);
    // A file or folder of the source view. A file becomes a page after the
    // target (at the end without one), or with `replace` (Shift held) gives
    // the target its caption and link; a folder is added as a branch at the
    // end of the target's level.
    void dropPath(const std::string& path, const QModelIndex& target, bool replace);

    // Insert sibling; with Shift the new page becomes the selected page's
    // last child.
    void insertSibling(Qt::KeyboardModifiers modifiers);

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
    bool canMove(Move move) const;
    void addSelectedFiles();
    void addSelectedFolders();
    void replaceFromSelectedFile();
    // The pages of the source view's selection that are files (or folders),
    // in the order the author picked them.
    std::vector<std::string> selectedSourcePaths(bool folders) const;
    // The branch of `folder` appended under `parent`; tells the author about
    // files left out.
    void addFolder(const std::string& folder, const QModelIndex& parent);
    void updateActions();
    void updateOptionsEnabling();
    void showSelectedLink();
    void linkEdited(const QString& text);

    TocModel model_;
    std::string sourceRoot_;
    bool linkBarGuard_ = false;

    ContentTreeView* contentTree_ = nullptr;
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
};

}  // namespace editor
