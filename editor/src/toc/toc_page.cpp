#include "toc/toc_page.h"

#include "base/flow_bar.h"
#include "toc/toc_files.h"
#include "toc/toc_pictures.h"

#include "platform/qt/local_text.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "project/project.h"

#include <tinyxml2.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace editor {
namespace {

const char* const kMessageCaption = "Quillbind";

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

// The caption of a page the author inserts.
std::string newPageCaption() { return platform::toLocalText(QStringLiteral("新建页")); }

void showPlainMessage(platform::WindowHandle owner, const QString& text) {
    platform::showMessage(owner, platform::toLocalText(text), kMessageCaption);
}

// Paints each page's picture from its children, its expanded state in the
// tree and its link, so the picture is current whenever the row is drawn.
class TocPictureDelegate final : public QStyledItemDelegate {
public:
    explicit TocPictureDelegate(QTreeView* tree) : QStyledItemDelegate(tree), tree_(tree) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const bool hasLink = !index.data(TocModel::UrlRole).toString().isEmpty();
        option->icon = tocPictureIcon(
            tocPicture(index.model()->hasChildren(index), tree_->isExpanded(index), hasLink));
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = QSize(16, 16);
    }

private:
    QTreeView* tree_;
};

QString withShortcut(const QString& hint, const QKeySequence& shortcut) {
    if (shortcut.isEmpty()) return hint;
    return QStringLiteral("%1 (%2)").arg(hint, shortcut.toString(QKeySequence::NativeText));
}

}  // namespace

// ContentTree: takes drags only from itself and from the source view, and
// hands each drop with the page under the drop point to the page.
class ContentTreeView final : public QTreeView {
public:
    ContentTreeView(const QWidget* sourceView,
                    std::function<void(QDropEvent*, const QModelIndex&)> onDrop, QWidget* parent)
        : QTreeView(parent), sourceView_(sourceView), onDrop_(std::move(onDrop)) {}

    using QTreeView::edit;

    // True while a caption is being edited in place.
    bool editing() const { return state() == EditingState; }
    // Puts the caption being edited into the model and closes its editor.
    void commitOpenEditor() {
        QWidget* editor = editing() ? indexWidget(editedPage_) : nullptr;
        if (!editor) return;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        const bool started = QTreeView::edit(index, trigger, event);
        if (started) editedPage_ = index;
        return started;
    }
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (acceptsFrom(event))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (!acceptsFrom(event)) return event->ignore();
        // The base draws the drop indicator and scrolls near the edges.
        QTreeView::dragMoveEvent(event);
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
    void dropEvent(QDropEvent* event) override {
        if (!acceptsFrom(event)) return event->ignore();
        // Reported as a copy: a move would make the dragging view remove its rows.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        // What the base's drop would end: scrolling at the edges and the indicator.
        stopAutoScroll();
        setState(NoState);
        viewport()->update();
        onDrop_(event, indexAt(event->position().toPoint()));
    }

private:
    bool acceptsFrom(const QDropEvent* event) const {
        return event->source() == this || event->source() == sourceView_;
    }

    const QWidget* sourceView_;
    std::function<void(QDropEvent*, const QModelIndex&)> onDrop_;
    QPersistentModelIndex editedPage_;
};

TocPage::TocPage(const char* key, const QString& heading, PageHost& host, QWidget* parent)
    : SettingsPage(key, heading, host, parent) {
    buildActions();
    buildLayout();
    connect(&model_, &TocModel::captionEdited, this, &TocPage::edited);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&model_, signal, this, &TocPage::updateActions);
    connect(&model_, &QAbstractItemModel::rowsMoved, this, &TocPage::updateActions);
    connect(&model_, &QAbstractItemModel::modelReset, this, &TocPage::updateActions);
    connect(contentTree_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        updateActions();
        showSelectedLink();
    });
    connect(contentTree_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        updateActions();
        showSelectedLink();
    });
    updateActions();
    updateOptionsEnabling();
}

QAction* TocPage::addAction(const char* name, const QString& caption, const QString& hint,
                            const QKeySequence& shortcut) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // Keys act only where the focus is: the editing keys in the table, the
    // adding keys in the source view.
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setToolTip(withShortcut(hint, shortcut));
    action->setStatusTip(hint);
    return action;
}

void TocPage::buildActions() {
    hideSource_ = addAction("TOCHideEbookSrc", QStringLiteral("显示/隐藏 eBook 源文件"),
                            QStringLiteral("隐藏左面板"), QKeySequence(Qt::CTRL | Qt::Key_F9));
    connect(hideSource_, &QAction::triggered, this,
            [this] { sourcePanel_->setVisible(!sourcePanel_->isVisible()); });

    insertSibling_ = addAction("TOCInsertSibling", QStringLiteral("插入同级页"),
                               QStringLiteral("插入"), QKeySequence(Qt::Key_Insert));
    // The bar shows the short caption.
    insertSibling_->setIconText(QStringLiteral("插入"));
    // Shift+Insert is the Shift variant: the new page goes under the selected one.
    insertSibling_->setShortcuts(
        {QKeySequence(Qt::Key_Insert), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    connect(insertSibling_, &QAction::triggered, this,
            [this] { insertSibling(QGuiApplication::keyboardModifiers()); });

    insertChild_ = addAction("TOCInsertChild", QStringLiteral("插入子页"),
                             QStringLiteral("插入一个当前选定页的子页"),
                             QKeySequence(Qt::CTRL | Qt::Key_Insert));
    connect(insertChild_, &QAction::triggered, this, &TocPage::insertChild);

    rename_ = addAction("TOCRename", QStringLiteral("重命名"), QStringLiteral("重命名选定页"),
                        QKeySequence(Qt::Key_F2));
    connect(rename_, &QAction::triggered, this, &TocPage::rename);

    delete_ = addAction("TOCDelete", QStringLiteral("删除"), QStringLiteral("删除选定页"),
                        QKeySequence(Qt::Key_Delete));
    connect(delete_, &QAction::triggered, this, &TocPage::deleteSelected);

    const auto moveAction = [this](const char* name, const QString& caption, const QString& hint,
                                   QKeySequence shortcut, Move kind) {
        QAction* action = addAction(name, caption, hint, shortcut);
        connect(action, &QAction::triggered, this, [this, kind] { move(kind); });
        return action;
    };
    moveUp_ = moveAction("TOCMoveUp", QStringLiteral("上移"), QStringLiteral("上移"),
                         QKeySequence(Qt::CTRL | Qt::Key_Up), Move::Up);
    moveDown_ = moveAction("TOCMoveDown", QStringLiteral("下移"), QStringLiteral("下移"),
                           QKeySequence(Qt::CTRL | Qt::Key_Down), Move::Down);
    moveTop_ = moveAction("TOCMoveTop", QStringLiteral("移到顶部"), QStringLiteral("移到顶部"),
                          QKeySequence(Qt::CTRL | Qt::Key_Home), Move::Top);
    moveBottom_ =
        moveAction("TOCMoveBottom", QStringLiteral("移到底部"), QStringLiteral("移到底部"),
                   QKeySequence(Qt::CTRL | Qt::Key_End), Move::Bottom);
    indent_ = moveAction("TOCIndent", QStringLiteral("降级"),
                         QStringLiteral("把选定页移入上一同级页，作为它的最后一个子页"),
                         QKeySequence(Qt::CTRL | Qt::Key_Right), Move::Indent);
    outdent_ = moveAction("TOCOutdent", QStringLiteral("升级"),
                          QStringLiteral("把选定页移出它的父页，放在父页之后"),
                          QKeySequence(Qt::CTRL | Qt::Key_Left), Move::Outdent);

    addFiles_ = addAction("TOCAddFiles", QStringLiteral("添加选定文件"),
                          QStringLiteral("把 eBook 源文件中选定的文件添加到选定页之后"),
                          QKeySequence(Qt::CTRL | Qt::Key_Return));
    connect(addFiles_, &QAction::triggered, this, &TocPage::addSelectedFiles);
    addFolders_ = addAction("TOCAddFolder", QStringLiteral("添加文件夹"),
                            QStringLiteral("把 eBook 源文件中选定的文件夹添加到选定页的同级末尾"),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Return));
    connect(addFolders_, &QAction::triggered, this, &TocPage::addSelectedFolders);
    replaceFromFile_ =
        addAction("TOCReplaceFromFile", QStringLiteral("替换选定页"),
                  QStringLiteral("用 eBook 源文件中选定的文件替换选定页的标题和链接"),
                  QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Return));
    connect(replaceFromFile_, &QAction::triggered, this, &TocPage::replaceFromSelectedFile);
}

void TocPage::buildLayout() {
    enableToc_ = new QCheckBox(QStringLiteral("允许内容索引"), this);
    enableToc_->setObjectName(QStringLiteral("ChkEnableTOC"));
    showSourceTree_ = new QRadioButton(QStringLiteral("显示 eBook 源文件夹"), this);
    showSourceTree_->setObjectName(QStringLiteral("RadioShowSourceDirectoryTree"));
    customizeToc_ = new QRadioButton(QStringLiteral("自定义目录索引"), this);
    customizeToc_->setObjectName(QStringLiteral("RadioCustomizeTOC"));
    showAtStartup_ = new QCheckBox(QStringLiteral("在启动时显示目录索引"), this);
    showAtStartup_->setObjectName(QStringLiteral("chkShowTOCAtStartup"));
    // A fresh page shows the source folder in the reader.
    enableToc_->setChecked(true);
    showSourceTree_->setChecked(true);
    connect(enableToc_, &QCheckBox::toggled, this, [this] {
        updateOptionsEnabling();
        emit edited();
    });
    for (QAbstractButton* option :
         std::initializer_list<QAbstractButton*>{showSourceTree_, customizeToc_, showAtStartup_})
        connect(option, &QAbstractButton::toggled, this, &TocPage::edited);

    auto* options = new QHBoxLayout;
    options->addWidget(enableToc_);
    options->addWidget(showSourceTree_);
    options->addWidget(customizeToc_);
    options->addWidget(showAtStartup_);
    options->addStretch();

    // The source view.
    shellModel_ = new QFileSystemModel(this);
    shellModel_->setOption(QFileSystemModel::DontWatchForChanges);
    shellModel_->setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    shellTree_ = new QTreeView(this);
    shellTree_->setObjectName(QStringLiteral("ShellTreeTOCFiles"));
    shellTree_->setModel(shellModel_);
    for (int column = 1; column < shellModel_->columnCount(); ++column)
        shellTree_->hideColumn(column);
    shellTree_->setHeaderHidden(true);
    shellTree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    shellTree_->setDragEnabled(true);
    shellTree_->setDragDropMode(QAbstractItemView::DragOnly);
    shellTree_->setDefaultDropAction(Qt::CopyAction);
    shellTree_->setContextMenuPolicy(Qt::CustomContextMenu);
    for (QAction* action : {addFiles_, addFolders_, replaceFromFile_, hideSource_})
        shellTree_->addAction(action);
    connect(shellTree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addActions({addFiles_, addFolders_, replaceFromFile_});
        menu.exec(shellTree_->viewport()->mapToGlobal(at));
    });
    rootSourceView({});

    auto* sourceBox = new QGroupBox(QStringLiteral("eBook 文件"), this);
    auto* sourceLayout = new QVBoxLayout(sourceBox);
    sourceLayout->addWidget(shellTree_);
    sourcePanel_ = sourceBox;

    // The table with its two bars.
    contentTree_ = new ContentTreeView(
        shellTree_,
        [this](QDropEvent* event, const QModelIndex& target) {
            if (event->source() == contentTree_) {
                dropPage(target);
            } else {
                const QModelIndex item = shellTree_->currentIndex();
                dropPath(item.isValid() ? platform::toLocalText(shellModel_->filePath(item))
                                        : std::string(),
                         target, event->modifiers().testFlag(Qt::ShiftModifier));
            }
        },
        this);
    contentTree_->setObjectName(QStringLiteral("ContentTree"));
    contentTree_->setModel(&model_);
    contentTree_->setItemDelegate(new TocPictureDelegate(contentTree_));
    contentTree_->setHeaderHidden(true);
    contentTree_->setUniformRowHeights(true);
    contentTree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    contentTree_->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::SelectedClicked);
    contentTree_->setExpandsOnDoubleClick(true);
    contentTree_->setDragEnabled(true);
    contentTree_->setAcceptDrops(true);
    contentTree_->setDropIndicatorShown(true);
    contentTree_->setDragDropMode(QAbstractItemView::DragDrop);
    contentTree_->setDefaultDropAction(Qt::CopyAction);
    contentTree_->setContextMenuPolicy(Qt::CustomContextMenu);
    for (QAction* action : {insertSibling_, insertChild_, rename_, delete_, moveUp_, moveDown_,
                            moveTop_, moveBottom_, indent_, outdent_, hideSource_})
        contentTree_->addAction(action);
    connect(contentTree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addActions({insertSibling_, insertChild_, rename_, delete_});
        menu.addSeparator();
        menu.addActions({indent_, outdent_});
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
    connect(linkBar_, &QLineEdit::textChanged, this, &TocPage::linkEdited);
    auto* linkRow = new QToolBar(this);
    linkRow->setObjectName(QStringLiteral("TOCLinkBar"));
    linkRow->addAction(hideSource_);
    auto* linkCaption = new QLabel(QStringLiteral(" 页链接 "), linkRow);
    linkCaption->setBuddy(linkBar_);
    linkBar_->setAccessibleName(QStringLiteral("页链接"));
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

    auto* tableBox = new QGroupBox(QStringLiteral("内容目录"), this);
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
    panes->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(panes, 1);
    // Tab follows the reading order: the link bar stands above the table.
    setTabOrder(linkBar_, contentTree_);
}

void TocPage::fill(project::TProject& project) {
    const std::string folder(platform::trimBlanks(host().sourceFolder()));
    if (folder != sourceRoot_) rootSourceView(folder);
    model_.load(project.FindTocElement());
    enableToc_->setChecked(project.settings.enable_toc);
    (project.settings.show_ebk_source_tree ? showSourceTree_ : customizeToc_)->setChecked(true);
    showAtStartup_->setChecked(project.settings.show_at_startup);
    updateOptionsEnabling();
    showSelectedLink();
}

void TocPage::storeSettings(project::ProjectSettings& settings) const {
    settings.enable_toc = enableToc_->isChecked();
    settings.show_ebk_source_tree = showSourceTree_->isChecked();
    settings.show_at_startup = showAtStartup_->isChecked();
}

void TocPage::store(project::TProject& project) {
    storeSettings(project.settings);
    tinyxml2::XMLDocument& document = project.Document();
    tinyxml2::XMLElement* toc = document.NewElement("toc");
    writeToc(&document, toc);
    project.ReplaceTocElement(toc);
}

void TocPage::commitOpenEdit() { contentTree_->commitOpenEditor(); }

void TocPage::writeToc(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* element) const {
    project::WriteTocTree(model_.tree(), document, element);
}

void TocPage::rootSourceView(const std::string& folder) {
    const QString path = platform::fromLocalText(folder);
    if (!folder.empty() && QFileInfo(path).isDir()) {
        sourceRoot_ = folder;
        shellTree_->setRootIndex(shellModel_->setRootPath(path));
    } else {
        // Nothing lies inside "no folder": every dropped file is refused.
        sourceRoot_.clear();
        shellTree_->setRootIndex(shellModel_->setRootPath(QString()));
    }
}

QModelIndex TocPage::selectedPage() const {
    const QModelIndex current = contentTree_->currentIndex();
    return contentTree_->selectionModel()->isSelected(current) ? current : QModelIndex();
}

void TocPage::insertSibling(Qt::KeyboardModifiers modifiers) {
    emit edited();
    const QModelIndex page = selectedPage();
    QModelIndex inserted;
    if (!page.isValid())
        inserted = model_.insertPage({}, model_.rowCount(), newPageCaption(), {});
    else if (modifiers.testFlag(Qt::ShiftModifier))
        inserted = model_.insertPage(page, model_.rowCount(page), newPageCaption(), {});
    else
        inserted = model_.insertPage(page.parent(), page.row() + 1, newPageCaption(), {});
    contentTree_->scrollTo(inserted);
}

void TocPage::insertChild() {
    emit edited();
    const QModelIndex page = selectedPage();
    contentTree_->scrollTo(model_.insertPage(page, model_.rowCount(page), newPageCaption(), {}));
}

void TocPage::rename() {
    const QModelIndex page = selectedPage();
    if (!page.isValid()) return QApplication::beep();
    contentTree_->edit(page);
    emit edited();
}

void TocPage::deleteSelected() {
    const QModelIndexList pages = contentTree_->selectionModel()->selectedRows();
    if (pages.isEmpty()) return;
    if (pages.size() > 1 &&
        platform::showMessage(
            host().dialogOwner(), platform::toLocalText(QStringLiteral("你真的想删除所有项目吗？")),
            platform::toLocalText(QStringLiteral("删除确认")), platform::MessageButtons::OkCancel,
            platform::MessageIcon::Question) != platform::MessageAnswer::Ok)
        return;
    if (contentTree_->editing()) return;
    model_.removePages(pages);
    emit edited();
}

bool TocPage::canMove(Move move) const {
    const QModelIndex page = selectedPage();
    if (!page.isValid()) return false;
    switch (move) {
    case Move::Up:
    case Move::Top:
    case Move::Indent: return page.row() > 0;
    case Move::Down:
    case Move::Bottom: return page.row() + 1 < model_.rowCount(page.parent());
    case Move::Outdent: return page.parent().isValid();
    }
    return false;
}

void TocPage::move(Move move) {
    if (!canMove(move)) return;
    const QModelIndex page = selectedPage();
    const QModelIndex parent = page.parent();
    switch (move) {
    case Move::Up: model_.movePage(page, parent, page.row() - 1); break;
    case Move::Down: model_.movePage(page, parent, page.row() + 2); break;
    case Move::Top: model_.movePage(page, parent, 0); break;
    case Move::Bottom: model_.movePage(page, parent, model_.rowCount(parent)); break;
    case Move::Indent: {
        const QModelIndex previous = model_.index(page.row() - 1, 0, parent);
        contentTree_->expand(previous);
        model_.movePage(page, previous, model_.rowCount(previous));
        break;
    }
    case Move::Outdent: model_.movePage(page, parent.parent(), parent.row() + 1); break;
    }
    contentTree_->scrollTo(contentTree_->currentIndex());
    emit edited();
}

void TocPage::dropPage(const QModelIndex& target) {
    emit edited();
    const QModelIndex page = selectedPage();
    if (!target.isValid() || !page.isValid() || target == page) return;
    if (!model_.movePage(page, target.parent(), target.row())) return;
    showSelectedLink();
}

void TocPage::dropPath(const std::string& path, const QModelIndex& target, bool replace) {
    emit edited();
    if (path.empty()) return;
    if (QFileInfo(platform::fromLocalText(path)).isDir()) {
        const QModelIndex parent = target.isValid() ? target.parent() : QModelIndex();
        return addFolder(path, parent);
    }
    // Dropped links are lower case; the caption still comes from the file as it is.
    const std::optional<std::string> link = tocLink(path, sourceRoot_);
    if (!link) {
        return showPlainMessage(host().dialogOwner(),
                                QStringLiteral("TOC 项目链接必须位于 eBook 源文件夹中!"));
    }
    const std::string caption = pageCaption(path);
    if (!replace) {
        const QModelIndex parent = target.isValid() ? target.parent() : QModelIndex();
        const int row = target.isValid() ? target.row() + 1 : model_.rowCount();
        contentTree_->scrollTo(model_.insertPage(parent, row, caption, lowerAscii(*link)));
    } else if (target.isValid()) {
        model_.setCaption(target, caption);
        model_.setUrl(target, lowerAscii(*link));
    }
    showSelectedLink();
}

void TocPage::addFolder(const std::string& folder, const QModelIndex& parent) {
    FolderBranch added = folderBranch(folder, sourceRoot_);
    if (added.filesOutside > 0)
        showPlainMessage(host().dialogOwner(),
                         QStringLiteral("TOC 项目必须位于 eBook 源文件夹中!"));
    if (added.branch)
        contentTree_->scrollTo(
            model_.insertBranch(parent, model_.rowCount(parent), std::move(added.branch)));
}

std::vector<std::string> TocPage::selectedSourcePaths(bool folders) const {
    std::vector<std::string> paths;
    for (const QModelIndex& item : shellTree_->selectionModel()->selectedIndexes())
        if (item.column() == 0 && shellModel_->isDir(item) == folders)
            paths.push_back(platform::toLocalText(shellModel_->filePath(item)));
    return paths;
}

void TocPage::addSelectedFiles() {
    const std::vector<std::string> files = selectedSourcePaths(false);
    if (files.empty()) return;
    emit edited();
    QModelIndex after = selectedPage();
    bool refused = false;
    for (const std::string& file : files) {
        const std::optional<std::string> link = tocLink(file, sourceRoot_);
        if (!link) {
            refused = true;
            continue;
        }
        const QModelIndex parent = after.isValid() ? after.parent() : QModelIndex();
        const int row = after.isValid() ? after.row() + 1 : model_.rowCount();
        after = model_.insertPage(parent, row, pageCaption(file), lowerAscii(*link));
    }
    if (refused) {
        showPlainMessage(host().dialogOwner(),
                         QStringLiteral("TOC 项目链接必须位于 eBook 源文件夹中!"));
    }
    // The last page added becomes the selected one, so the next files follow it.
    if (after.isValid()) {
        contentTree_->setCurrentIndex(after);
        contentTree_->scrollTo(after);
    }
}

void TocPage::addSelectedFolders() {
    const std::vector<std::string> folders = selectedSourcePaths(true);
    if (folders.empty()) return;
    emit edited();
    const QModelIndex page = selectedPage();
    for (const std::string& folder : folders)
        addFolder(folder, page.isValid() ? page.parent() : QModelIndex());
}

void TocPage::replaceFromSelectedFile() {
    const QModelIndex page = selectedPage();
    const std::vector<std::string> files = selectedSourcePaths(false);
    if (!page.isValid() || files.empty()) return QApplication::beep();
    dropPath(files.front(), page, true);
}

void TocPage::updateActions() {
    moveUp_->setEnabled(canMove(Move::Up));
    moveTop_->setEnabled(canMove(Move::Top));
    moveDown_->setEnabled(canMove(Move::Down));
    moveBottom_->setEnabled(canMove(Move::Bottom));
    indent_->setEnabled(canMove(Move::Indent));
    outdent_->setEnabled(canMove(Move::Outdent));
}

void TocPage::updateOptionsEnabling() {
    const bool enabled = enableToc_->isChecked();
    for (QWidget* option :
         std::initializer_list<QWidget*>{showSourceTree_, customizeToc_, showAtStartup_})
        option->setEnabled(enabled);
}

void TocPage::showSelectedLink() {
    const QModelIndex page = selectedPage();
    linkBarGuard_ = true;
    linkBar_->setText(page.isValid() ? page.data(TocModel::UrlRole).toString() : QString());
    linkBarGuard_ = false;
}

void TocPage::linkEdited(const QString& text) {
    const QModelIndex page = selectedPage();
    if (linkBarGuard_ || !page.isValid()) return;
    const std::string link = platform::toLocalText(text);
    if (link == model_.node(page).url()) return;
    model_.setUrl(page, link);
    emit edited();
}

}  // namespace editor
