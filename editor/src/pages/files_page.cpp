/*
 * Runs the page where the author picks the book's source folder, looks through its files and sets
 * the start page. A new source folder leads to refreshSourceFolder, which roots the file list
 * there and emits sourceFolderRooted so that other views can follow. The start page comes from a
 * file dialog or from a list item dropped on its field, which eventFilter handles. The two
 * settings are copied by hand in fillControls and storeSettings, without bindings.
 */
#include "pages/files_page.h"

#include "base/page_widgets.h"

#include "platform/qt/local_text.h"
#include "platform/ui.h"
#include "project/project.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace editor {

using platform::fromLocalText;
using platform::toLocalText;

FilesPage::FilesPage(const char* key, const QString& heading, PageHost& host, QWidget* parent)
    : SettingsPage(key, heading, host, parent) {
    QVBoxLayout* column = pageColumn(*this);
    QFormLayout* form = section(column);

    sourceFolder_ = lineEdit("EditEbkSourceDir");
    sourceFolder_->setReadOnly(true);
    QPushButton* browseFolder = browseButton("BtnBrowseEbkSourceDir");
    addRow(form, tr("eBook 源文件夹"), sourceFolder_, row({sourceFolder_, browseFolder}));

    startPage_ = lineEdit("EditEbkStartPage");
    startPage_->setReadOnly(true);
    startPage_->setAcceptDrops(true);
    // A read-only QLineEdit refuses drops by itself, so eventFilter has to answer the drag events
    // before the field sees them.
    startPage_->installEventFilter(this);
    QPushButton* browsePage = browseButton("BtnBrowseEbkStartPage");
    addRow(form, tr("开始页"), startPage_, row({startPage_, browsePage}));
    column->addWidget(hint(tr("从源文件列表中拖放文件到开始页编辑框来快速设置开始页。")));

    model_ = new SourceFileModel(this);
    // Shows files and folders, system entries included, but not the . and .. entries; the link
    // below the list is the way up.
    model_->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    list_ = new QTreeView;
    list_->setObjectName(QStringLiteral("ShellListEbkSource"));
    list_->setModel(model_);
    // This and the next line make the tree act as a flat list: a folder does not expand in place
    // but is opened by openListItem, which makes it the root of the view.
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setSortingEnabled(true);
    list_->sortByColumn(0, Qt::AscendingOrder);
    list_->setDragEnabled(true);
    // Items can be dragged out to the start page field, but nothing can be dropped into the list.
    list_->setDragDropMode(QAbstractItemView::DragOnly);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The name takes what the other columns, shown whole, leave.
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Has to follow the call above, which sets the mode of every column and would undo the stretch
    // of column 0.
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->header()->setStretchLastSection(false);
    QPushButton* up = linkButton(tr("向上"), "lcFilesUpOneLevel");
    auto* listArea = new QWidget;
    auto* listLayout = new QVBoxLayout(listArea);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(list_);
    listLayout->addWidget(up);
    addRow(form, tr("eBook 源文件"), list_, listArea);

    // The views follow the folder set back by undo and redo too.
    follow(sourceFolder_, [this] { refreshSourceFolder(); });
    // No callback here, since no view depends on the start page.
    follow(startPage_);
    connect(browseFolder, &QPushButton::clicked, this, &FilesPage::browseSourceFolder);
    connect(browsePage, &QPushButton::clicked, this, &FilesPage::browseStartPage);
    connect(list_, &QTreeView::activated, this, &FilesPage::openListItem);
    connect(up, &QPushButton::clicked, this, &FilesPage::upOneLevel);
}

void FilesPage::fillControls(project::TProject& project) {
    startPage_->setText(fromLocalText(project.settings.start_page));
    const QString folder = fromLocalText(project.settings.ebook_directory);
    // Re-rooting would throw the list back to the top of the source folder, so an unchanged folder
    // leaves the level the user has opened in place. It also keeps the message about a missing
    // folder from coming up again on each fill.
    if (folder != sourceFolder_->text()) {
        sourceFolder_->setText(folder);
        refreshSourceFolder();
    }
}

void FilesPage::storeSettings(project::ProjectSettings& settings) const {
    settings.ebook_directory = fieldText(sourceFolder_);
    settings.start_page = fieldText(startPage_);
}

std::string FilesPage::sourceFolder() const { return fieldText(sourceFolder_); }

void FilesPage::refreshSourceFolder() {
    const QString folder = fromLocalText(trimmedPath(sourceFolder_));
    if (QFileInfo(folder).isDir()) {
        // Gives the root one absolute form without . or .. parts, so C:/book/../docs becomes
        // C:/docs.
        const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        // setRootPath makes the model load and watch the folder and returns its index; the view
        // shows that folder only once the index is set as its root.
        list_->setRootIndex(model_->setRootPath(root));
        emit sourceFolderRooted(root);
        return;
    }
    // No message while the splash is on screen, nor for an empty field, which just means that no
    // folder is set. In these cases too the views go to the top level below.
    if (!host().splashOnScreen() && !folder.isEmpty())
        platform::showMessage(host().dialogOwner(),
                              toLocalText(tr("eBook 源文件夹:    %1 不存在!").arg(folder)),
                              toLocalText(tr("错误")), platform::MessageButtons::Ok,
                              platform::MessageIcon::Information);
    list_->setRootIndex(model_->setRootPath(QString()));
    emit sourceFolderRooted(QString());
}

void FilesPage::browseSourceFolder() {
    const std::optional<std::string> chosen =
        chooseFolder(host().dialogOwner(), tr("请选择你的 eBook 源目录"), fieldText(sourceFolder_));
    // A cancelled dialog leaves the field and the views as they were.
    if (!chosen) return;
    sourceFolder_->setText(fromLocalText(*chosen));
    refreshSourceFolder();
}

// The file dialog opens in the source folder, so an empty or missing folder ends in a message of
// its own and no dialog is shown.
void FilesPage::browseStartPage() {
    const QString folder = fromLocalText(trimmedPath(sourceFolder_));
    if (folder.isEmpty()) {
        showInformation(tr("请首先选择一个 eBook 源目录。"), tr("信息"));
        return;
    }
    if (!QFileInfo(folder).isDir()) {
        showInformation(folder + tr(" 是一个无效的目录!"), tr("信息"));
        return;
    }
    platform::FileDialogRequest request;
    request.owner = host().dialogOwner();
    request.filter = toLocalText(tr("HTML 文件  (*.htm, *.html)|*.htm;*.html|所有文件  (*.*)|*.*"));
    request.initialFolder = toLocalText(folder);
    if (const std::optional<std::string> chosen = platform::ui().openFile(request))
        startPage_->setText(fromLocalText(*chosen));
}

void FilesPage::openListItem(const QModelIndex& index) {
    // Activating a file does nothing; only folders are opened.
    if (model_->isDir(index)) list_->setRootIndex(index);
}

// Goes up one level but not above the source folder. Both paths are cleaned first, so a trailing
// separator or a backslash on Windows does not make equal folders look different.
void FilesPage::upOneLevel() {
    const QString shown = QDir::cleanPath(model_->filePath(list_->rootIndex()));
    const QString top = QDir::cleanPath(fromLocalText(trimmedPath(sourceFolder_)));
    // With source folder C:/book and C:/book/img shown, the first click goes to C:/book and a
    // second one changes nothing.
    if (shown != top) list_->setRootIndex(list_->rootIndex().parent());
}

// The start-page field takes a copy of a list item's path: the drop never
// moves the file.
bool FilesPage::eventFilter(QObject* watched, QEvent* event) {
    const bool dragEvent = event->type() == QEvent::DragEnter ||
                           event->type() == QEvent::DragMove || event->type() == QEvent::Drop;
    if (watched != startPage_ || !dragEvent) return SettingsPage::eventFilter(watched, event);
    // The drag enter and drag move events derive from QDropEvent, so one cast serves all three
    // types.
    auto* drag = static_cast<QDropEvent*>(event);
    const QMimeData* data = drag->mimeData();
    // Takes only drags that carry both the model's own format and file URLs. Others are ignored,
    // and returning true keeps the field from handling them itself.
    if (!data->hasFormat(SourceFileModel::kOriginFormat) || !data->hasUrls()) {
        drag->ignore();
        return true;
    }
    // The action is set before a plain accept; acceptProposedAction would put the proposed action,
    // possibly a move, back in place.
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    // Enter and move events only signal that a drop is welcome; the text changes on the drop
    // itself. The list allows several items to be selected, and the first one dragged becomes the
    // start page.
    if (event->type() == QEvent::Drop)
        startPage_->setText(QDir::toNativeSeparators(data->urls().constFirst().toLocalFile()));
    return true;
}

}  // namespace editor
