/*
 * Runs the page that edits a book's table of contents: a view of the source folder, the table
 * itself and a field for the selected page's link. Adding commands, drops and the generator build
 * detached branches and pass them through addBranches to the model; moves and sorts work out new
 * child lists and hand them to rearrange. The model records each change as a step in the host's
 * undo history, and its signals then bring the commands and the link field up to date. The actions
 * must exist before the layout, and the layout before the source view is rooted. fillControls
 * brings a project in, and store writes the tree and the options back.
 */
#include "toc/toc_page.h"

#include "base/explain.h"
#include "base/flow_bar.h"
#include "base/source_file_model.h"
#include "toc/generate_dialog.h"
#include "toc/toc_files.h"
#include "toc/toc_pictures.h"

#include "check/book_input.h"
#include "check/toc_builder.h"

#include "platform/qt/local_text.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "project/project.h"

#include <tinyxml2.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <deque>
#include <unordered_set>

namespace editor {
namespace {

const char* const kMessageCaption = "Quillbind";

// Compares against plain character ranges instead of calling tolower, so the C locale has no
// influence and a negative char needs no cast. "Ch01.HTM" becomes "ch01.htm".
std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

// The caption of a page the author inserts.
std::string newPageCaption() {
    // A free function has no tr(), so the context is spelled out; it must stay the class's full
    // name for the text to be found among the page's other translations.
    return platform::toLocalText(QCoreApplication::translate("editor::TocPage", "新建页"));
}

void showPlainMessage(platform::WindowHandle owner, const QString& text) {
    platform::showMessage(owner, platform::toLocalText(text), kMessageCaption);
}

// An empty shortcut gives the hint alone, without empty brackets. Both arguments go into one arg
// call, so a percent sign in the hint is not taken for a placeholder.
QString withShortcut(const QString& hint, const QKeySequence& shortcut) {
    if (shortcut.isEmpty()) return hint;
    return QStringLiteral("%1 (%2)").arg(hint, shortcut.toString(QKeySequence::NativeText));
}

// The tooltip of an enabled command of the page: what it does and its key.
QString usualTip(const QAction& command) {
    // Built from the status tip, where addAction keeps the bare hint. The tooltip cannot serve as
    // the source: it already ends in the key, or may hold the reason why the command is disabled.
    return withShortcut(command.statusTip(), command.shortcut());
}

}  // namespace

// Paints each page's picture from its children, its expanded state in the
// tree and its link, so the picture is current whenever the row is drawn, and
// knows whether a caption is being edited in place.
class CaptionDelegate final : public QStyledItemDelegate {
public:
    // The tree is also the delegate's QObject parent and deletes it; setItemDelegate alone would
    // not take ownership.
    explicit CaptionDelegate(QTreeView* tree) : QStyledItemDelegate(tree), tree_(tree) {}

    bool editing() const { return editors_ > 0; }
    // Ends the edit in place as Enter would: the caption into the model.
    void commitOpenEditor() {
        // openEditor_ empties itself when the widget is deleted, so the call does nothing without
        // an editor. The commit has to come before the close, because closing gives the editor up;
        // NoHint keeps the view from opening the next row's editor.
        QWidget* editor = openEditor_;
        if (!editor) return;
        emit commitData(editor);
        emit closeEditor(editor, NoHint);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        ++editors_;
        openEditor_ = QStyledItemDelegate::createEditor(parent, option, index);
        return openEditor_;
    }
    // The count falls here at once, while the base class only schedules the widget's deletion.
    // That is why editing() looks at the count and not at openEditor_.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        --editors_;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base class runs first and fills the option from the model; the picture set
        // afterwards would otherwise be overwritten.
        QStyledItemDelegate::initStyleOption(option, index);
        const bool hasLink = !index.data(TocModel::UrlRole).toString().isEmpty();
        option->icon = tocPictureIcon(
            tocPicture(index.model()->hasChildren(index), tree_->isExpanded(index), hasLink));
        // The base class sets this flag only when the model itself supplies a decoration. Without
        // it the style leaves no room for the icon and does not draw it.
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = QSize(16, 16);
    }

private:
    QTreeView* tree_;
    // Mutable because Qt declares createEditor and destroyEditor const, yet both must keep this
    // record.
    mutable int editors_ = 0;
    mutable QPointer<QWidget> openEditor_;
};

// The order of the calls matters: buildLayout puts the actions into trees and bars, and
// rootSourceView needs the trees and ends in updateActions, which touches nearly every control.
// The selection models exist only once the views have their models, so they are connected last.
TocPage::TocPage(const char* key, const QString& heading, PageHost& host, QWidget* parent)
    : SettingsPage(key, heading, host, parent), model_(host.history()) {
    buildActions();
    buildLayout();
    rootSourceView({});
    connect(&model_, &TocModel::stepRecorded, this, &TocPage::edited);
    connect(&model_, &TocModel::pagesDropped, this, &TocPage::dropPages);
    connect(&model_, &TocModel::pathsDropped, this,
            [this](const QStringList& paths, const QModelIndex& target) {
                std::vector<std::string> local;
                for (const QString& path : paths) local.push_back(platform::toLocalText(path));
                // Shift is read at the moment of the drop and asks to replace the target's caption
                // and link instead of adding a page after it.
                dropPaths(local, target,
                          QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
            });
    // Both signals have the same signature, so their member pointers fit in one list.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&model_, signal, this, &TocPage::updateActions);
    // Moves and sorts reach the views as a change of the layout, not as inserted or removed rows.
    // Without this connection the move commands would keep the state of the old order.
    connect(&model_, &QAbstractItemModel::layoutChanged, this, &TocPage::updateActions);
    // Undo and redo change links too.
    connect(&model_, &QAbstractItemModel::dataChanged, this, &TocPage::showSelectedLink);
    connect(&model_, &QAbstractItemModel::modelReset, this, &TocPage::updateActions);
    // selectedPage depends on the current index and on whether it is selected, and either can
    // change alone: Ctrl+click can deselect the current page without making another one current.
    // So both signals are followed.
    connect(contentTree_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        updateActions();
        showSelectedLink();
    });
    connect(contentTree_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        updateActions();
        showSelectedLink();
    });
    // The adding commands follow the source view's selection.
    connect(shellTree_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TocPage::updateActions);
    // buildLayout checks the box before it connects toggled, so the first state of the options has
    // to be set by hand.
    updateOptionsEnabling();
}

// Makes an action owned by the page. Its key works only in widgets that the action is added to, so
// buildLayout must also add it to the tree that should react. An empty shortcut gives a command
// without a key.
QAction* TocPage::addAction(const char* name, const QString& caption, const QString& hint,
                            const QKeySequence& shortcut) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // Keys act only where the focus is: the editing keys in the table, the
    // adding keys in the source view.
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setToolTip(withShortcut(hint, shortcut));
    // Keeps the hint without the key; usualTip rebuilds the tooltip from it whenever the command
    // is enabled again.
    action->setStatusTip(hint);
    return action;
}

void TocPage::buildActions() {
    // The handler uses sourcePanel_, which buildLayout creates later. That works because the
    // pointer is read only when the action is triggered.
    hideSource_ = addAction("TOCHideEbookSrc", tr("显示/隐藏 eBook 源文件"), tr("隐藏左面板"),
                            QKeySequence(Qt::CTRL | Qt::Key_F9));
    connect(hideSource_, &QAction::triggered, this,
            [this] { sourcePanel_->setVisible(!sourcePanel_->isVisible()); });

    insertSibling_ =
        addAction("TOCInsertSibling", tr("插入同级页"), tr("插入"), QKeySequence(Qt::Key_Insert));
    // The bar shows the short caption.
    insertSibling_->setIconText(tr("插入"));
    // Shift+Insert is the Shift variant: the new page goes under the selected one.
    insertSibling_->setShortcuts(
        {QKeySequence(Qt::Key_Insert), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    // The modifiers are read when the action fires, not taken from the key, so a click on the
    // button with Shift held also inserts a subpage.
    connect(insertSibling_, &QAction::triggered, this,
            [this] { insertSibling(QGuiApplication::keyboardModifiers()); });

    insertChild_ = addAction("TOCInsertChild", tr("插入子页"), tr("插入一个当前选定页的子页"),
                             QKeySequence(Qt::CTRL | Qt::Key_Insert));
    connect(insertChild_, &QAction::triggered, this, &TocPage::insertChild);

    rename_ = addAction("TOCRename", tr("重命名"), tr("重命名选定页"), QKeySequence(Qt::Key_F2));
    connect(rename_, &QAction::triggered, this, &TocPage::rename);

    delete_ = addAction("TOCDelete", tr("删除"), tr("删除选定页"), QKeySequence(Qt::Key_Delete));
    connect(delete_, &QAction::triggered, this, &TocPage::deleteSelected);

    // Makes the six moving commands alike, each calling move with its own kind. The kind is
    // captured by value because the handler outlives this call.
    const auto moveAction = [this](const char* name, const QString& caption, const QString& hint,
                                   QKeySequence shortcut, Move kind) {
        QAction* action = addAction(name, caption, hint, shortcut);
        connect(action, &QAction::triggered, this, [this, kind] { move(kind); });
        return action;
    };
    moveUp_ = moveAction("TOCMoveUp", tr("上移"), tr("上移"), QKeySequence(Qt::CTRL | Qt::Key_Up),
                         Move::Up);
    moveDown_ = moveAction("TOCMoveDown", tr("下移"), tr("下移"),
                           QKeySequence(Qt::CTRL | Qt::Key_Down), Move::Down);
    moveTop_ = moveAction("TOCMoveTop", tr("移到顶部"), tr("移到顶部"),
                          QKeySequence(Qt::CTRL | Qt::Key_Home), Move::Top);
    moveBottom_ = moveAction("TOCMoveBottom", tr("移到底部"), tr("移到底部"),
                             QKeySequence(Qt::CTRL | Qt::Key_End), Move::Bottom);
    indent_ =
        moveAction("TOCIndent", tr("降级"), tr("把选定页移入上一同级页，作为它的最后一个子页"),
                   QKeySequence(Qt::CTRL | Qt::Key_Right), Move::Indent);
    outdent_ = moveAction("TOCOutdent", tr("升级"), tr("把选定页移出它的父页，放在父页之后"),
                          QKeySequence(Qt::CTRL | Qt::Key_Left), Move::Outdent);

    addFiles_ = addAction("TOCAddFiles", tr("添加选定文件"),
                          tr("把 eBook 源文件中选定的文件添加到选定页之后"),
                          QKeySequence(Qt::CTRL | Qt::Key_Return));
    connect(addFiles_, &QAction::triggered, this, &TocPage::addSelectedFiles);
    addFolders_ = addAction("TOCAddFolder", tr("添加文件夹"),
                            tr("把 eBook 源文件中选定的文件夹添加到选定页的同级末尾"),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Return));
    connect(addFolders_, &QAction::triggered, this, &TocPage::addSelectedFolders);
    replaceFromFile_ = addAction("TOCReplaceFromFile", tr("替换选定页"),
                                 tr("用 eBook 源文件中选定的文件替换选定页的标题和链接"),
                                 QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Return));
    connect(replaceFromFile_, &QAction::triggered, this, &TocPage::replaceFromSelectedFile);

    expandAll_ = addAction("TOCExpandAll", tr("展开全部"), tr("展开所有页"), {});
    connect(expandAll_, &QAction::triggered, this, [this] { contentTree_->expandAll(); });
    collapseAll_ = addAction("TOCCollapseAll", tr("折叠全部"), tr("折叠所有页"), {});
    connect(collapseAll_, &QAction::triggered, this, [this] { contentTree_->collapseAll(); });
    sortByLink_ =
        addAction("TOCSortByLink", tr("按文件排序"), tr("把选定页的子页按文件的自然顺序排序"), {});
    connect(sortByLink_, &QAction::triggered, this, [this] { sortChildren(SortKey::Link); });
    sortByCaption_ =
        addAction("TOCSortByCaption", tr("按标题排序"), tr("把选定页的子页按标题排序"), {});
    connect(sortByCaption_, &QAction::triggered, this, [this] { sortChildren(SortKey::Caption); });
    fromFolder_ = addAction("TOCFromFolder", tr("从文件夹生成"),
                            tr("按 eBook 源文件夹生成目录，作为选定页的子页"), {});
    // When the dialog returns no options, the command ends without touching the table.
    connect(fromFolder_, &QAction::triggered, this, [this] {
        if (const auto options = askTocOptions(false, this))
            generate(Generated::FromFolder, *options);
    });
    fromHeadings_ = addAction("TOCFromHeadings", tr("从标题生成"),
                              tr("按各页的标题生成目录，作为选定页的子页"), {});
    connect(fromHeadings_, &QAction::triggered, this, [this] {
        if (const auto options = askTocOptions(true, this))
            generate(Generated::FromHeadings, *options);
    });
}

void TocPage::buildLayout() {
    enableToc_ = new QCheckBox(tr("允许内容索引"), this);
    enableToc_->setObjectName(QStringLiteral("ChkEnableTOC"));
    showSourceTree_ = new QRadioButton(tr("显示 eBook 源文件夹"), this);
    showSourceTree_->setObjectName(QStringLiteral("RadioShowSourceDirectoryTree"));
    customizeToc_ = new QRadioButton(tr("自定义目录索引"), this);
    customizeToc_->setObjectName(QStringLiteral("RadioCustomizeTOC"));
    showAtStartup_ = new QCheckBox(tr("在启动时显示目录索引"), this);
    showAtStartup_->setObjectName(QStringLiteral("chkShowTOCAtStartup"));
    // A fresh page shows the source folder in the reader.
    enableToc_->setChecked(true);
    showSourceTree_->setChecked(true);
    connect(enableToc_, &QCheckBox::toggled, this, &TocPage::updateOptionsEnabling);
    follow(enableToc_);
    follow({showSourceTree_, customizeToc_});
    follow(showAtStartup_);

    auto* options = new QHBoxLayout;
    options->addWidget(enableToc_);
    options->addWidget(showSourceTree_);
    options->addWidget(customizeToc_);
    options->addWidget(showAtStartup_);
    options->addStretch();

    // The source view.
    shellModel_ = new SourceFileModel(this);
    // No watchers are set on the folders read, which saves their cost; in return a file added on
    // disk later does not show up by itself.
    shellModel_->setOption(QFileSystemModel::DontWatchForChanges);
    // Hidden and system entries are listed too, so they can be added like other files; the "." and
    // ".." entries are left out.
    shellModel_->setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    shellTree_ = new QTreeView(this);
    shellTree_->setObjectName(QStringLiteral("ShellTreeTOCFiles"));
    shellTree_->setModel(shellModel_);
    // Only the name column stays. The columns exist only once the model is set, so this must
    // follow setModel.
    for (int column = 1; column < shellModel_->columnCount(); ++column)
        shellTree_->hideColumn(column);
    shellTree_->setHeaderHidden(true);
    shellTree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    shellTree_->setDragEnabled(true);
    shellTree_->setDragDropMode(QAbstractItemView::DragOnly);
    shellTree_->setDefaultDropAction(Qt::CopyAction);
    shellTree_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Adding the actions to the tree is what makes their keys work while it has the focus; the
    // context menu below is filled separately.
    for (QAction* action : {addFiles_, addFolders_, replaceFromFile_, hideSource_})
        shellTree_->addAction(action);
    connect(shellTree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addActions({addFiles_, addFolders_, replaceFromFile_});
        menu.setToolTipsVisible(true);
        // The position arrives in the viewport's coordinates, so the viewport maps it, not the
        // tree. exec returns only when the menu closes, so the menu can live on the stack.
        menu.exec(shellTree_->viewport()->mapToGlobal(at));
    });

    auto* sourceBox = new QGroupBox(tr("eBook 文件"), this);
    auto* sourceLayout = new QVBoxLayout(sourceBox);
    sourceLayout->addWidget(shellTree_);
    sourcePanel_ = sourceBox;

    // The table with its two bars.
    contentTree_ = new QTreeView(this);
    contentTree_->setObjectName(QStringLiteral("ContentTree"));
    contentTree_->setModel(&model_);
    captions_ = new CaptionDelegate(contentTree_);
    contentTree_->setItemDelegate(captions_);
    // Ties the two views together: drags in this format count as files of the source view, which
    // the model passes on through pathsDropped instead of moving pages.
    model_.setSourceFormat(SourceFileModel::kOriginFormat);
    contentTree_->setHeaderHidden(true);
    // The view measures one row and uses its height for the rest. A delegate with rows of
    // different heights would be laid out wrongly.
    contentTree_->setUniformRowHeights(true);
    contentTree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A double click is not among the triggers, since it expands or collapses the page.
    contentTree_->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::SelectedClicked);
    contentTree_->setExpandsOnDoubleClick(true);
    contentTree_->setDragEnabled(true);
    contentTree_->setAcceptDrops(true);
    contentTree_->setDropIndicatorShown(true);
    contentTree_->setDragDropMode(QAbstractItemView::DragDrop);
    // A drop lands on the page under the pointer.
    contentTree_->setDragDropOverwriteMode(true);
    // After a drag that ends as a move, the view itself removes or clears the dragged rows. Page
    // moves are made by dropPages as a step of the history, so the drag runs as a copy and the
    // view leaves the rows alone.
    contentTree_->setDefaultDropAction(Qt::CopyAction);
    contentTree_->setContextMenuPolicy(Qt::CustomContextMenu);
    // hideSource_ is added to this tree as well, so its key still brings the source panel back
    // when that panel and its own tree are hidden.
    for (QAction* action : {insertSibling_, insertChild_, rename_, delete_, moveUp_, moveDown_,
                            moveTop_, moveBottom_, indent_, outdent_, hideSource_})
        contentTree_->addAction(action);
    // The table's other commands: expanding, sorting, generating.
    auto* more = new QMenu(this);
    more->setObjectName(QStringLiteral("TOCMoreMenu"));
    // A disabled command says why in its tooltip.
    more->setToolTipsVisible(true);
    more->addActions({expandAll_, collapseAll_});
    more->addSeparator();
    more->addActions({sortByLink_, sortByCaption_});
    more->addSeparator();
    more->addActions({fromFolder_, fromHeadings_});
    connect(contentTree_, &QWidget::customContextMenuRequested, this,
            [this, more](const QPoint& at) {
                QMenu menu(this);
                menu.addActions({insertSibling_, insertChild_, rename_, delete_});
                menu.addSeparator();
                menu.addActions({indent_, outdent_});
                menu.addSeparator();
                // Takes over the actions of the "more" menu with its separators, so a command
                // added there appears in both places.
                menu.addActions(more->actions());
                menu.setToolTipsVisible(true);
                menu.exec(contentTree_->viewport()->mapToGlobal(at));
            });
    // The selection is drawn only while the table has the focus.
    QPalette palette = contentTree_->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Inactive, QPalette::Text));
    contentTree_->setPalette(palette);

    linkBar_ = new QLineEdit(this);
    linkBar_->setObjectName(QStringLiteral("dxEditTOCURL"));
    leaveUndoKeysToHistory(linkBar_);
    // textChanged also fires for text set by the program, not just for typing; linkEdited tells
    // the two apart by linkBarGuard_.
    connect(linkBar_, &QLineEdit::textChanged, this, &TocPage::linkEdited);
    auto* linkRow = new QToolBar(this);
    linkRow->setObjectName(QStringLiteral("TOCLinkBar"));
    linkRow->addAction(hideSource_);
    // The table's further commands, on the row whose field gives way to them,
    // so they stay in sight however narrow the window.
    auto* moreButton = new QToolButton(linkRow);
    moreButton->setObjectName(QStringLiteral("TOCMoreButton"));
    moreButton->setText(tr("更多"));
    moreButton->setToolTip(tr("展开、折叠、排序和生成目录"));
    moreButton->setMenu(more);
    // The button has no command of its own, so a press opens the menu at once.
    moreButton->setPopupMode(QToolButton::InstantPopup);
    linkRow->addWidget(moreButton);
    auto* linkCaption = new QLabel(tr(" 页链接 "), linkRow);
    linkCaption->setBuddy(linkBar_);
    linkBar_->setAccessibleName(tr("页链接"));
    linkRow->addWidget(linkCaption);
    linkRow->addWidget(linkBar_);

    // The commands wrap onto a second row rather than hide where the page is
    // narrow.
    auto* editRow = new FlowBar(this);
    editRow->setObjectName(QStringLiteral("TOCEditBar"));
    editRow->addActions({insertSibling_, insertChild_, rename_});
    editRow->addSeparator();
    editRow->addAction(delete_);
    editRow->addSeparator();
    editRow->addActions({moveUp_, moveDown_, moveTop_, moveBottom_, indent_, outdent_});
    editRow->addSeparator();
    editRow->addActions({addFiles_, addFolders_});

    auto* tableBox = new QGroupBox(tr("内容目录"), this);
    auto* tableLayout = new QVBoxLayout(tableBox);
    tableLayout->setSpacing(2);
    tableLayout->addWidget(linkRow);
    tableLayout->addWidget(editRow);
    tableLayout->addWidget(contentTree_);

    auto* panes = new QSplitter(Qt::Horizontal, this);
    panes->addWidget(sourceBox);
    panes->addWidget(tableBox);
    panes->setStretchFactor(0, 2);
    panes->setStretchFactor(1, 3);
    // Dragging the splitter handle cannot squeeze a pane away; the source panel disappears only
    // through hideSource_.
    panes->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(panes, 1);
    // Tab follows the reading order: the link bar stands above the table.
    setTabOrder(linkBar_, contentTree_);
}

// Shows the project's table and options. The model's load records no step, so clearing the history
// is left to the caller.
void TocPage::fillControls(project::TProject& project) {
    const std::string folder(platform::trimBlanks(host().sourceFolder()));
    // The view is rooted anew only when the folder differs, which keeps its expanded folders and
    // selection. A folder that does not exist leaves sourceRoot_ empty, so it is tried again at
    // the next call.
    if (folder != sourceRoot_) rootSourceView(folder);
    model_.load(project.FindTocElement());
    enableToc_->setChecked(project.settings.enable_toc);
    (project.settings.show_ebk_source_tree ? showSourceTree_ : customizeToc_)->setChecked(true);
    showAtStartup_->setChecked(project.settings.show_at_startup);
    // toggled does not fire when the box already had this value, so the enabling is refreshed in
    // either case.
    updateOptionsEnabling();
    // A selection model drops its selection without a signal when its model is reset, so the link
    // of the page selected before has to be cleared here.
    showSelectedLink();
}

// A caption still being typed exists only in the editor, so store would write the old one unless
// this is called first.
void TocPage::commitOpenEdit() { captions_->commitOpenEditor(); }

bool TocPage::hasOpenEdit() const { return captions_->editing(); }

void TocPage::storeSettings(project::ProjectSettings& settings) const {
    settings.enable_toc = enableToc_->isChecked();
    // One flag holds both radio buttons: false means that customizeToc_ is the checked one.
    settings.show_ebk_source_tree = showSourceTree_->isChecked();
    settings.show_at_startup = showAtStartup_->isChecked();
}

void TocPage::store(project::TProject& project) {
    storeSettings(project.settings);
    tinyxml2::XMLDocument& document = project.Document();
    // The element is made by the project's own document, since tinyxml2 links nodes only within
    // the document that created them. It is filled completely before it takes the place of the old
    // one.
    tinyxml2::XMLElement* toc = document.NewElement("toc");
    writeToc(&document, toc);
    project.ReplaceTocElement(toc);
}

void TocPage::writeToc(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* element) const {
    project::WriteTocTree(model_.tree(), document, element);
}

// Sets sourceRoot_, the folder that links are measured from. It is either an existing folder or
// empty, and an empty one also disables the generating commands, hence updateActions at the end.
void TocPage::rootSourceView(const std::string& folder) {
    // The cached name belongs to the old folder; siteName works it out again when it is next
    // needed.
    siteName_.reset();
    const QString path = platform::fromLocalText(folder);
    if (!folder.empty() && QFileInfo(path).isDir()) {
        sourceRoot_ = folder;
        shellTree_->setRootIndex(shellModel_->setRootPath(path));
    } else {
        // Nothing lies inside "no folder": every dropped file is refused.
        sourceRoot_.clear();
        shellTree_->setRootIndex(shellModel_->setRootPath(QString()));
    }
    updateActions();
}

// The page the commands act on: the current one, but only while it is selected, because a page can
// stay current after it was deselected. With several pages selected it is still just the current
// one. Callers can pass the invalid result on as a parent, where it stands for the top level.
QModelIndex TocPage::selectedPage() const {
    const QModelIndex current = contentTree_->currentIndex();
    return contentTree_->selectionModel()->isSelected(current) ? current : QModelIndex();
}

namespace {

std::unique_ptr<project::TocNode> newPage() {
    return std::make_unique<project::TocNode>(newPageCaption(),
                                              std::make_unique<project::TTOCItem>());
}

// Wraps one page for addBranches; a null page gives an empty list, which inserts nothing. A braced
// list would not compile here, since its elements are copied and a unique_ptr cannot be.
std::vector<std::unique_ptr<project::TocNode>> one(std::unique_ptr<project::TocNode> page) {
    std::vector<std::unique_ptr<project::TocNode>> pages;
    if (page) pages.push_back(std::move(page));
    return pages;
}

}  // namespace

// Shows only the options and leaves the table as it is; the counterpart of storeSettings. Checking
// one radio button unchecks the other, so only the chosen one is set.
void TocPage::showContentsOptions(const project::ProjectSettings& settings) {
    enableToc_->setChecked(settings.enable_toc);
    (settings.show_ebk_source_tree ? showSourceTree_ : customizeToc_)->setChecked(true);
    showAtStartup_->setChecked(settings.show_at_startup);
}

// The one way by which this page adds entries. An empty list records nothing and returns an
// invalid index. The branches belong to the model afterwards.
QModelIndex TocPage::addBranches(const QModelIndex& parent, int row,
                                 std::vector<std::unique_ptr<project::TocNode>> branches) {
    if (branches.empty()) return {};
    if (!model_.tree().empty()) return model_.insertBranches(parent, row, std::move(branches));
    QUndoStack& history = host().history();
    // The table is empty, so these are its first entries. The macro joins the insertion with
    // whatever steps the receivers of firstEntryAdded record, and one undo takes back both.
    history.beginMacro(QString());
    const QModelIndex first = model_.insertBranches(parent, row, std::move(branches));
    // Sent after the insertion, so receivers already find the new entries in the table, and before
    // endMacro, so their steps still fall into the macro.
    emit firstEntryAdded();
    history.endMacro();
    return first;
}

// Without a selected page the new one goes to the end of the top level. With a page at row 2 it
// goes to row 3 of the same level, or with Shift to the end of that page's children.
void TocPage::insertSibling(Qt::KeyboardModifiers modifiers) {
    const QModelIndex page = selectedPage();
    QModelIndex inserted;
    if (!page.isValid())
        inserted = addBranches({}, model_.rowCount(), one(newPage()));
    else if (modifiers.testFlag(Qt::ShiftModifier))
        inserted = addBranches(page, model_.rowCount(page), one(newPage()));
    else
        inserted = addBranches(page.parent(), page.row() + 1, one(newPage()));
    // Scrolling also expands the collapsed pages above the new one, so it is visible even under a
    // closed parent.
    contentTree_->scrollTo(inserted);
}

void TocPage::insertChild() {
    const QModelIndex page = selectedPage();
    // With no page selected the parent is invalid and rowCount counts the top level, so the new
    // page is appended there without a separate case.
    contentTree_->scrollTo(addBranches(page, model_.rowCount(page), one(newPage())));
}

void TocPage::rename() {
    const QModelIndex page = selectedPage();
    if (!page.isValid()) return QApplication::beep();
    contentTree_->edit(page);
}

void TocPage::deleteSelected() {
    const QModelIndexList pages = contentTree_->selectionModel()->selectedRows();
    if (pages.isEmpty()) return;
    // Only a selection of several rows is confirmed; a single page goes at once, along with its
    // subpages.
    if (pages.size() > 1 &&
        platform::showMessage(
            host().dialogOwner(), platform::toLocalText(tr("你真的想删除所有项目吗？")),
            platform::toLocalText(tr("删除确认")), platform::MessageButtons::OkCancel,
            platform::MessageIcon::Question) != platform::MessageAnswer::Ok)
        return;
    // Nothing is removed while a caption is edited in place, since the row could vanish from under
    // its open editor.
    if (captions_->editing()) return;
    model_.removePages(pages);
}

// A selected page inside another selected one is left out: it travels with its ancestor and must
// not be moved a second time.
std::vector<project::TocNode*> TocPage::selectedBranches() const {
    return model_.topmost(contentTree_->selectionModel()->selectedRows());
}

// Works out the child lists that a move would produce, without touching the tree. move applies the
// result, and updateActions only compares it with the present order to learn whether the command
// would do anything. Lists that come out unchanged may be among them.
std::vector<TocModel::Children> TocPage::arrangementFor(
    Move move, const std::vector<project::TocNode*>& pages) const {
    const std::unordered_set<const project::TocNode*> selected(pages.begin(), pages.end());
    // A deque: the lists stay where they are while more are added.
    std::deque<TocModel::Children> arrangement;
    // Returns the working copy of a parent's children and makes it on first use. Looking it up
    // first means that a list changed earlier is changed further, not started again from the tree.
    const auto childrenOf = [&](project::TocNode* parent) -> std::vector<project::TocNode*>& {
        for (TocModel::Children& children : arrangement)
            if (children.parent == parent) return children.order;
        arrangement.push_back(model_.childrenOf(*parent));
        return arrangement.back().order;
    };
    const auto isSelected = [&](const project::TocNode* page) { return selected.count(page) > 0; };
    // The parents in the order their first selected page comes.
    std::vector<project::TocNode*> parents;
    // A page here comes from a valid index, so it is never the root and its parent is never null.
    for (project::TocNode* page : pages)
        if (std::find(parents.begin(), parents.end(), page->parent()) == parents.end())
            parents.push_back(page->parent());
    for (project::TocNode* parent : parents) {
        std::vector<project::TocNode*>& order = childrenOf(parent);
        switch (move) {
        case Move::Up:
            // Going from the top lets a block rise together: A, B, C, D with B and C selected
            // becomes B, A, C, D and then B, C, A, D. Selected pages already at the top have no
            // unselected page before them and stay.
            for (std::size_t i = 1; i < order.size(); ++i)
                if (isSelected(order[i]) && !isSelected(order[i - 1]))
                    std::swap(order[i], order[i - 1]);
            break;
        case Move::Down:
            // The mirror image, from the end: A, B, C with A and B selected becomes A, C, B and
            // then C, A, B. The test i-- > 1 visits the last position down to 1 and skips empty
            // and one-page lists, so the unsigned index never wraps inside the body.
            for (std::size_t i = order.size(); i-- > 1;)
                if (isSelected(order[i - 1]) && !isSelected(order[i]))
                    std::swap(order[i], order[i - 1]);
            break;
        // The stable partition keeps the order within both groups: A, B, C, D with B and D
        // selected becomes B, D, A, C.
        case Move::Top: std::stable_partition(order.begin(), order.end(), isSelected); break;
        case Move::Bottom:
            std::stable_partition(order.begin(), order.end(),
                                  [&](const project::TocNode* page) { return !isSelected(page); });
            break;
        case Move::Indent: {
            // Each run of selected pages goes under the page before it, last.
            std::vector<project::TocNode*> kept;
            project::TocNode* into = nullptr;
            for (project::TocNode* page : std::vector<project::TocNode*>(order)) {
                // For A, B, C, D, E with B, C and E selected, B and C go under A, and E goes under
                // D.
                if (isSelected(page) && into) {
                    childrenOf(into).push_back(page);
                    continue;
                }
                kept.push_back(page);
                // A selected page that stays, because nothing stands before it, must not take in
                // the next one. With A and B selected at the top, both keep their level.
                into = isSelected(page) ? nullptr : page;
            }
            childrenOf(parent) = kept;
            break;
        }
        case Move::Outdent: {
            // Only the root has no parent, so pages of the top level cannot go higher and keep
            // their places.
            if (!parent->parent()) break;
            std::vector<project::TocNode*> out;
            // The predicate also collects the pages it removes, in their order, for the insertion
            // below.
            std::erase_if(order, [&](project::TocNode* page) {
                if (!isSelected(page)) return false;
                out.push_back(page);
                return true;
            });
            std::vector<project::TocNode*>& above = childrenOf(parent->parent());
            // The pages land right after their old parent: X with children a, b, c, followed by Y,
            // and b and c selected, gives X, b, c, Y. The parent is found in the list because it
            // is not selected itself; otherwise its children would not be among the topmost pages.
            above.insert(std::find(above.begin(), above.end(), parent) + 1, out.begin(), out.end());
            break;
        }
        }
    }
    return {std::make_move_iterator(arrangement.begin()),
            std::make_move_iterator(arrangement.end())};
}

void TocPage::move(Move move) {
    std::vector<TocModel::Children> arrangement = arrangementFor(move, selectedBranches());
    // This must run before rearrange, while childCount still gives the old number: a page with 2
    // children whose new list has 3 is about to receive one. It is expanded so that the indented
    // pages do not vanish into a closed branch.
    if (move == Move::Indent)
        for (const TocModel::Children& children : arrangement)
            if (children.parent->childCount() < children.order.size())
                contentTree_->expand(model_.indexOf(*children.parent));
    // False means that the order stayed the same; then no step was recorded and the view does not
    // scroll.
    if (!model_.rearrange(std::move(arrangement))) return;
    contentTree_->scrollTo(contentTree_->currentIndex());
}

// Puts the dragged pages directly before the target on its level, whether they come from above or
// below. A drop on empty space or on one of the dragged pages does nothing, and movePages refuses
// a target inside a dragged branch.
void TocPage::dropPages(const QModelIndexList& pages, const QModelIndex& target) {
    if (!target.isValid() || pages.contains(target)) return;
    if (!model_.movePages(pages, target.parent(), target.row())) return;
    showSelectedLink();
}

// Sorts only the direct children of the selected page, or the top level when none is selected;
// deeper levels move along unsorted.
void TocPage::sortChildren(SortKey key) {
    const QModelIndex page = selectedPage();
    TocModel::Children children = model_.childrenOf(model_.node(page));
    const auto byLink = [](const project::TocNode* a, const project::TocNode* b) {
        // Pages without a link go last. Two of them count as equal, so the stable sort keeps their
        // order: "b.htm", none, "a.htm" becomes "a.htm", "b.htm", none.
        if (a->url().empty() || b->url().empty()) return !a->url().empty() && b->url().empty();
        return check::naturalCompare(a->url(), b->url()) < 0;
    };
    const auto byCaption = [](const project::TocNode* a, const project::TocNode* b) {
        return check::naturalCompare(a->caption, b->caption) < 0;
    };
    if (key == SortKey::Link)
        std::stable_sort(children.order.begin(), children.order.end(), byLink);
    else
        std::stable_sort(children.order.begin(), children.order.end(), byCaption);
    // Children already in this order give no step, so sorting twice adds nothing to the history.
    model_.rearrange({std::move(children)});
}

void TocPage::generate(Generated kind, const check::TocOptions& options) {
    if (sourceRoot_.empty()) {
        return showInformation(tr("请首先指定 eBook 源目录!"), tr("eBook 源目录错误"));
    }
    // The entries are built in a separate tree, so an error during reading leaves the table and
    // the history untouched.
    project::TocTree made;
    std::vector<std::string> unread;
    try {
        check::CheckInput book = check::loadFolder(sourceRoot_);
        // The reading order starts at the book's own start page.
        if (const auto start = tocLink(host().startPage(), sourceRoot_))
            book.startPage = start->substr(1);
        unread = kind == Generated::FromFolder
                     ? check::tocFromFolder(*book.content, made, options)
                     : check::tocFromHeadings(*book.content, book.startPage, made, options);
    } catch (const check::CheckError& error) {
        platform::showMessage(host().dialogOwner(), error.what(), kMessageCaption);
        return;
    }
    // Taking child 0 until none is left keeps the order of the branches.
    std::vector<std::unique_ptr<project::TocNode>> branches;
    while (made.root().childCount() > 0) branches.push_back(made.root().takeChild(0));
    const QModelIndex page = selectedPage();
    // The whole result arrives as one insertion, so one undo removes it. When nothing was
    // generated, first is invalid and no step is made.
    const QModelIndex first = addBranches(page, model_.rowCount(page), std::move(branches));
    if (page.isValid()) contentTree_->expand(page);
    contentTree_->scrollTo(first);
    // The author sees the table first, then which of its pages could not be read.
    if (unread.empty()) return;
    platform::showMessage(host().dialogOwner(),
                          platform::toLocalText(tr("以下页无法读取，在目录中以文件名为标题：")) +
                              listedLines(unread, tr("另有 %1 页。")),
                          kMessageCaption, platform::MessageButtons::Ok,
                          platform::MessageIcon::Warning);
}

// Handles a single path. A folder becomes a branch at the end of the target's level, whatever
// replace says. A file becomes a page right after the target or, with replace, gives the target
// its caption and link. Without a target the top level is meant.
void TocPage::dropPath(const std::string& path, const QModelIndex& target, bool replace) {
    if (path.empty()) return;
    if (QFileInfo(platform::fromLocalText(path)).isDir()) {
        const QModelIndex parent = target.isValid() ? target.parent() : QModelIndex();
        contentTree_->scrollTo(
            addBranches(parent, model_.rowCount(parent), one(folderPages(path))));
        return;
    }
    // Dropped links are lower case; the caption still comes from the file as it is.
    const std::optional<std::string> link = tocLink(path, sourceRoot_);
    if (!link) {
        return showPlainMessage(host().dialogOwner(), tr("TOC 项目链接必须位于 eBook 源文件夹中!"));
    }
    const std::string caption = pageCaption(path, siteName());
    if (!replace) {
        const QModelIndex parent = target.isValid() ? target.parent() : QModelIndex();
        // Dropped on the page at row 4, the file goes to row 5; over empty space it goes to the
        // end.
        const int row = target.isValid() ? target.row() + 1 : model_.rowCount();
        contentTree_->scrollTo(
            addBranches(parent, row,
                        one(std::make_unique<project::TocNode>(
                            caption, std::make_unique<project::TTOCItem>(lowerAscii(*link))))));
    } else if (target.isValid()) {
        // Caption and link change together, so one undo restores both. Replacing over empty space
        // has no page to change and leaves the table alone.
        model_.setPage(target, caption, lowerAscii(*link));
    }
    showSelectedLink();
}

void TocPage::dropPaths(const std::vector<std::string>& paths, const QModelIndex& target,
                        bool replace) {
    // Only a single path can replace a page; with several, replace has no effect and all of them
    // are added.
    if (paths.size() == 1) return dropPath(paths.front(), target, replace);
    // Several: the files after the target in their order, the folders at
    // the end of its level, in one step.
    std::vector<std::unique_ptr<project::TocNode>> files;
    std::vector<std::unique_ptr<project::TocNode>> folders;
    // Files without a link are only noted, so the author gets one message for all of them and the
    // rest are still added.
    bool refused = false;
    for (const std::string& path : paths) {
        if (QFileInfo(platform::fromLocalText(path)).isDir()) {
            if (auto branch = folderPages(path)) folders.push_back(std::move(branch));
        } else if (const std::optional<std::string> link = tocLink(path, sourceRoot_)) {
            files.push_back(std::make_unique<project::TocNode>(
                pageCaption(path, siteName()),
                std::make_unique<project::TTOCItem>(lowerAscii(*link))));
        } else {
            refused = true;
        }
    }
    if (refused)
        showPlainMessage(host().dialogOwner(), tr("TOC 项目链接必须位于 eBook 源文件夹中!"));
    // Leaves before the macro begins, as a macro without content would still be recorded as a
    // step.
    if (files.empty() && folders.empty()) return;
    const QModelIndex parent = target.isValid() ? target.parent() : QModelIndex();
    const QPersistentModelIndex after = target;
    QUndoStack& history = host().history();
    history.beginMacro(QString());
    // With the target at row 2 of a level of 5 pages, two files take rows 3 and 4. The row count
    // is read again for the folders, which then start at row 7. The parent's index stays good,
    // because only rows below it are inserted.
    addBranches(parent, after.isValid() ? after.row() + 1 : model_.rowCount(parent),
                std::move(files));
    addBranches(parent, model_.rowCount(parent), std::move(folders));
    history.endMacro();
}

// Reports files outside the source folder once per folder but still returns the branch. The result
// can be null, so callers test it or pass it through one().
std::unique_ptr<project::TocNode> TocPage::folderPages(const std::string& folder) {
    FolderBranch added = folderBranch(folder, sourceRoot_, siteName());
    if (added.filesOutside > 0)
        showPlainMessage(host().dialogOwner(), tr("TOC 项目必须位于 eBook 源文件夹中!"));
    return std::move(added.branch);
}

std::vector<std::string> TocPage::selectedSourcePaths(bool folders) const {
    std::vector<std::string> paths;
    // A selected row yields an index for each column, so only column 0 counts and a path is listed
    // once. The order is that of the selection, not of the names.
    for (const QModelIndex& item : shellTree_->selectionModel()->selectedIndexes())
        if (item.column() == 0 && shellModel_->isDir(item) == folders)
            paths.push_back(platform::toLocalText(shellModel_->filePath(item)));
    return paths;
}

void TocPage::addSelectedFiles() {
    const std::vector<std::string> files = selectedSourcePaths(false);
    if (files.empty()) return;
    std::vector<std::unique_ptr<project::TocNode>> pages;
    bool refused = false;
    for (const std::string& file : files) {
        const std::optional<std::string> link = tocLink(file, sourceRoot_);
        if (!link) {
            refused = true;
            continue;
        }
        pages.push_back(std::make_unique<project::TocNode>(
            pageCaption(file, siteName()), std::make_unique<project::TTOCItem>(lowerAscii(*link))));
    }
    // The message does not end the command: the files that do have a link are still added below.
    if (refused) {
        showPlainMessage(host().dialogOwner(), tr("TOC 项目链接必须位于 eBook 源文件夹中!"));
    }
    const QModelIndex after = selectedPage();
    const QModelIndex parent = after.isValid() ? after.parent() : QModelIndex();
    const int row = after.isValid() ? after.row() + 1 : model_.rowCount();
    // Read before the list is moved into addBranches, which leaves it unusable for counting.
    const int count = static_cast<int>(pages.size());
    const QModelIndex first = addBranches(parent, row, std::move(pages));
    // The last page added becomes the selected one, so the next files follow it.
    if (first.isValid()) {
        // With the first page at row 3 and three pages added, the last one is at row 5. When
        // nothing was added, first is invalid and the selection stays as it was.
        const QModelIndex last = model_.index(first.row() + count - 1, 0, parent);
        contentTree_->setCurrentIndex(last);
        contentTree_->scrollTo(last);
    }
}

// The folders go to the end of the selected page's level, in one insertion. A folder that gives no
// branch is skipped, and with none left nothing is recorded.
void TocPage::addSelectedFolders() {
    std::vector<std::unique_ptr<project::TocNode>> branches;
    for (const std::string& folder : selectedSourcePaths(true))
        if (std::unique_ptr<project::TocNode> branch = folderPages(folder))
            branches.push_back(std::move(branch));
    const QModelIndex page = selectedPage();
    const QModelIndex parent = page.isValid() ? page.parent() : QModelIndex();
    contentTree_->scrollTo(addBranches(parent, model_.rowCount(parent), std::move(branches)));
}

void TocPage::replaceFromSelectedFile() {
    const QModelIndex page = selectedPage();
    const std::vector<std::string> files = selectedSourcePaths(false);
    if (!page.isValid() || files.empty()) return QApplication::beep();
    // With several files selected only the first one is used. The folder case cannot arise, since
    // the list holds files only.
    dropPath(files.front(), page, true);
}

// Sets which commands are available and gives each disabled one its reason. An empty reason means
// enabled. It runs after changes of either selection, of the table and of the source folder, so it
// must not change the tree itself.
void TocPage::updateActions() {
    const auto enable = [](QAction* command, const QString& whyNot) {
        enableCommand(*command, whyNot, usualTip(*command));
    };
    const QString noPage = tr("没有选定页。");
    const QModelIndex page = selectedPage();
    enable(rename_, page.isValid() ? QString() : noPage);
    enableControl(*linkBar_, tr("页链接"), page.isValid() ? QString() : noPage);

    const std::vector<project::TocNode*> pages = selectedBranches();
    // Tries the move out with the same arrangement that move would apply. The command is thus
    // enabled only when it would really change something, and the rules for edges are kept in one
    // place.
    const auto whyNotMove = [&](Move move, const QString& atTheEdge) {
        if (pages.empty()) return noPage;
        return model_.changes(arrangementFor(move, pages)) ? QString() : atTheEdge;
    };
    enable(delete_, pages.empty() ? noPage : QString());
    const QString atTop = tr("选定页已经在最上面。");
    const QString atBottom = tr("选定页已经在最下面。");
    enable(moveUp_, whyNotMove(Move::Up, atTop));
    enable(moveTop_, whyNotMove(Move::Top, atTop));
    enable(moveDown_, whyNotMove(Move::Down, atBottom));
    enable(moveBottom_, whyNotMove(Move::Bottom, atBottom));
    enable(indent_, whyNotMove(Move::Indent, tr("选定页前面没有同级页。")));
    enable(outdent_, whyNotMove(Move::Outdent, tr("选定页已经在最高一级。")));

    const QString noFile = tr("没有在 eBook 源文件中选定文件。");
    const bool filePicked = !selectedSourcePaths(false).empty();
    enable(addFiles_, filePicked ? QString() : noFile);
    enable(addFolders_,
           selectedSourcePaths(true).empty() ? tr("没有在 eBook 源文件中选定文件夹。") : QString());
    // The missing page is named first; the missing file comes up only once a page is selected.
    enable(replaceFromFile_, !page.isValid() ? noPage : filePicked ? QString() : noFile);

    const QString emptyTable = model_.tree().empty() ? tr("目录是空的。") : QString();
    enable(expandAll_, emptyTable);
    enable(collapseAll_, emptyTable);
    // With no page selected the count is that of the top level, the same level that sortChildren
    // would sort. Fewer than two pages have no order to change.
    const QString fewChildren = model_.rowCount(page) >= 2 ? QString()
                                : page.isValid()           ? tr("选定页的子页少于两个。")
                                                           : tr("顶层的页少于两个。");
    enable(sortByLink_, fewChildren);
    enable(sortByCaption_, fewChildren);
    const QString noFolder =
        sourceRoot_.empty() ? tr("eBook 源文件夹不存在：请在“文件”页选择。") : QString();
    enable(fromFolder_, noFolder);
    enable(fromHeadings_, noFolder);
}

void TocPage::updateOptionsEnabling() {
    const QString whyNot =
        enableToc_->isChecked() ? QString() : tr("目录索引已关闭：请勾选“允许内容索引”。");
    // The list's type is spelled out because radio buttons and check boxes have different pointer
    // types, from which no common one is deduced.
    for (QAbstractButton* option :
         std::initializer_list<QAbstractButton*>{showSourceTree_, customizeToc_, showAtStartup_})
        enableControl(*option, option->text(), whyNot);
}

void TocPage::showSelectedLink() {
    const QModelIndex page = selectedPage();
    const QString link = page.isValid() ? page.data(TocModel::UrlRole).toString() : QString();
    // Setting the same text would move the cursor of the author typing it.
    if (link == linkBar_->text()) return;
    // setText calls linkEdited at once. Without the guard, merely selecting a page or undoing a
    // change of a link would write the shown text back to the page as a new edit. The guard covers
    // this one call only, so later typing is recorded again.
    linkBarGuard_ = true;
    linkBar_->setText(link);
    linkBarGuard_ = false;
}

// Worked out on first use and kept until rootSourceView changes the folder, so adding many files
// needs it only once. The reference is good until then.
const std::string& TocPage::siteName() {
    if (!siteName_) siteName_ = siteNameOf(sourceRoot_);
    return *siteName_;
}

// Each change of the text goes straight into the selected page, and the model joins consecutive
// changes of one page into one step. The model's dataChanged leads back to showSelectedLink, which
// finds the same text and leaves the cursor alone.
void TocPage::linkEdited(const QString& text) {
    const QModelIndex page = selectedPage();
    if (linkBarGuard_ || !page.isValid()) return;
    model_.setUrl(page, platform::toLocalText(text));
}

}  // namespace editor
