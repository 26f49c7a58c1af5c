/*
 * Builds the pages for a book's details, compiler output, source files, fonts, icon and splash,
 * and moves values between their controls and the project. Most constructors lay out the controls
 * first, then bind them to settings members, then connect the buttons; fill and store then run
 * through those bindings. The files page has no bindings: it copies its two fields itself and
 * roots its file list in the source folder. The icon and splash pages read that folder through the
 * host when browsing, and must bring their enabled state and preview up to date after each fill.
 */
#include "book_pages.h"

#include "page_rules.h"
#include "page_widgets.h"

#include "platform/guid.h"
#include "platform/qt/local_text.h"
#include "platform/ui.h"
#include "project/project.h"

#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

namespace editor {

using platform::fromLocalText;
using platform::toLocalText;

namespace {

const QString kFolderDialogTitle = QStringLiteral("浏览文件夹");

std::string newBookId() { return platform::formatGuid(platform::createGuid()); }

// Returns nullopt when no folder was chosen, so callers must leave their field alone in that case.
std::optional<std::string> chooseFolder(platform::WindowHandle owner, const QString& prompt,
                                        const std::string& initialFolder) {
    platform::FolderDialogRequest request;
    request.owner = owner;
    request.title = toLocalText(kFolderDialogTitle);
    request.prompt = toLocalText(prompt);
    request.initialFolder = initialFolder;
    return platform::ui().browseFolder(request);
}

}  // namespace

// ---------------------------------------------------------------- details

ProjectDetailsPage::ProjectDetailsPage(const char* key, const QString& heading, PageHost& host,
                                       QWidget* parent)
    : SettingsPage(key, heading, host, parent) {
    QVBoxLayout* column = pageColumn(*this);
    QFormLayout* form = section(column);

    // Read-only to typing, but `setText` still works, which is how fill and the new-ID button
    // change it.
    id_ = lineEdit("EditGUID");
    id_->setReadOnly(true);
    QPushButton* newId = pushButton(QStringLiteral("新建(&N)"), "BtnNewGUID");
    QPushButton* copy = pushButton(QStringLiteral("复制(&C)"), "BtnCopyEBookID");
    copy->setToolTip(QStringLiteral("复制 eBook ID 到剪贴板"));
    // The caption is tied to the ID field alone, while the row put on the page also holds the two
    // buttons.
    addRow(form, QStringLiteral("eBook ID:"), id_, row({id_, newId, copy}));

    title_ = lineEdit("EditProjectTitle");
    addRow(form, QStringLiteral("标题"), title_);
    QLineEdit* description = lineEdit("EditProjectDescription");
    addRow(form, QStringLiteral("描述"), description);
    author_ = lineEdit("EditProjectAuthor");
    addRow(form, QStringLiteral("作者"), author_);
    homepage_ = lineEdit("EditHomePage");
    addRow(form, QStringLiteral("主页"), homepage_);
    email_ = lineEdit("EditEmail");
    addRow(form, QStringLiteral("Email:"), email_);
    copyright_ = lineEdit("EditCopyright");
    addRow(form, QStringLiteral("版权"), copyright_);
    comments_ = new QPlainTextEdit;
    comments_->setObjectName(QStringLiteral("MemoProjectComments"));
    // Tab would otherwise insert a tab character here and keep keyboard users from moving on to
    // the next control.
    comments_->setTabChangesFocus(true);
    addRow(form, QStringLiteral("其他信息"), comments_);

    bindings_.text(id_, &project::ProjectSettings::guid);
    bindings_.text(title_, &project::ProjectSettings::title);
    bindings_.text(description, &project::ProjectSettings::description);
    bindings_.text(author_, &project::ProjectSettings::author);
    bindings_.text(homepage_, &project::ProjectSettings::homepage);
    bindings_.text(email_, &project::ProjectSettings::email);
    bindings_.text(copyright_, &project::ProjectSettings::copyright);
    bindings_.text(comments_, &project::ProjectSettings::comments);

    connect(newId, &QPushButton::clicked, this, &ProjectDetailsPage::askForNewId);
    connect(copy, &QPushButton::clicked, this, &ProjectDetailsPage::copyId);
}

// A project without an ID gets one here, and it is written to the project itself before the
// controls are filled, so field and project agree at once. An ID that is already there is kept, so
// filling again does not change the book's identity.
void ProjectDetailsPage::fill(project::TProject& project) {
    if (project.settings.guid.empty()) project.settings.guid = newBookId();
    bindings_.fill(project.settings);
}

void ProjectDetailsPage::storeSettings(project::ProjectSettings& settings) const {
    bindings_.store(settings);
}

// The values are matched to the members of `BookDetails` by position. They are all strings, so two
// swapped entries would still compile; keep this order in step with the struct. The text comes
// from the controls, so unsaved edits are included.
BookDetails ProjectDetailsPage::details() const {
    return {title_->text(), id_->text(),        author_->text(),         homepage_->text(),
            email_->text(), copyright_->text(), comments_->toPlainText()};
}

// The new ID goes into the field alone; the project gets it when the page is next stored. Any
// answer but Yes leaves the old ID in place.
void ProjectDetailsPage::askForNewId() {
    const platform::MessageAnswer answer = platform::showMessage(
        host().dialogOwner(), toLocalText(QStringLiteral("你真的想更改 eBook ID 吗？")),
        toLocalText(QStringLiteral("更改 eBook ID")), platform::MessageButtons::YesNo,
        platform::MessageIcon::Question);
    if (answer == platform::MessageAnswer::Yes) id_->setText(fromLocalText(newBookId()));
}

void ProjectDetailsPage::copyId() {
    // `QLineEdit::copy` copies the selected text, so the whole ID is selected first. The selection
    // is cleared afterwards, so that the field looks untouched.
    id_->selectAll();
    id_->copy();
    id_->deselect();
}

// ---------------------------------------------------------------- compiler options

CompilerOptionsPage::CompilerOptionsPage(const char* key, const QString& heading, PageHost& host,
                                         QWidget* parent)
    : SettingsPage(key, heading, host, parent) {
    QVBoxLayout* column = pageColumn(*this);
    QFormLayout* form = section(column);
    targetFolder_ = lineEdit("EditTargetDir");
    QPushButton* browse = browseButton("BtnBrowseTargetDir");
    addRow(form, QStringLiteral("eBook 输出文件夹"), targetFolder_, row({targetFolder_, browse}));
    QLineEdit* fileName = lineEdit("EditEbkFileName");
    addRow(form, QStringLiteral("eBook 文件名"), fileName);
    column->addWidget(
        hint(QStringLiteral("不要为你的 eBook 文件设置扩展名。eBook "
                            "文件扩展名是通过你的编译器设置自动生成的。")));

    QFormLayout* compression = section(column, QStringLiteral("压缩选项"));
    QRadioButton* fast = radioButton(QStringLiteral("最快压缩速度"), "RadioCompressFast");
    QRadioButton* better = radioButton(QStringLiteral("最好压缩比率"), "RadioCompressBetter");
    compression->addRow(fast);
    compression->addRow(better);
    // Radio buttons with the same parent exclude each other, so checking this one is enough to
    // give the pair a valid starting choice.
    better->setChecked(true);

    QFormLayout* output = section(column, QStringLiteral("输出选项"));
    QCheckBox* selfExecutable =
        checkBox(QStringLiteral("创建自解压 eBook ( .EXE eBook )。"), "ChkSelfExecutable");
    output->addRow(selfExecutable);
    selfExecutable->setChecked(true);
    column->addStretch();

    // Each binding names a control and the settings member it stands for. A new control on this
    // page needs a line here, or fill and store will pass it by.
    bindings_.text(targetFolder_, &project::ProjectSettings::target_directory);
    bindings_.text(fileName, &project::ProjectSettings::ebk_filename);
    bindings_.choice<project::CompressOption>({{fast, project::CompressOption::FastSpeed},
                                               {better, project::CompressOption::BetterRatio}},
                                              &project::ProjectSettings::compress_option,
                                              project::CompressOption::BetterRatio);
    bindings_.check(selfExecutable, &project::ProjectSettings::self_executable);

    connect(browse, &QPushButton::clicked, this, &CompilerOptionsPage::browseTargetFolder);
}

void CompilerOptionsPage::fill(project::TProject& project) { bindings_.fill(project.settings); }

void CompilerOptionsPage::storeSettings(project::ProjectSettings& settings) const {
    bindings_.store(settings);
}

// An empty field opens the browser in the system's temporary folder; otherwise it opens at the
// text as it stands. On cancel the field keeps its text.
void CompilerOptionsPage::browseTargetFolder() {
    const std::string current = fieldText(targetFolder_);
    const std::optional<std::string> chosen = chooseFolder(
        host().dialogOwner(), QStringLiteral("选择一个文件夹作为 EBook 编译输出文件夹"),
        current.empty() ? toLocalText(QDir::tempPath()) : current);
    if (chosen) targetFolder_->setText(fromLocalText(*chosen));
}

// ---------------------------------------------------------------- files

const QString SourceFileModel::kOriginFormat =
    QStringLiteral("application/x-quillbind-source-list");

// The marker format is added to the formats of the base class, so ordinary file drags still work
// as before.
QStringList SourceFileModel::mimeTypes() const {
    return QFileSystemModel::mimeTypes() << kOriginFormat;
}

QMimeData* SourceFileModel::mimeData(const QModelIndexList& indexes) const {
    QMimeData* data = QFileSystemModel::mimeData(indexes);
    // The data is empty because the mere presence of the format is what counts:
    // `FilesPage::eventFilter` looks for it to tell a drag from this list from one that began
    // elsewhere. The base class may return null, for instance when there is nothing to drag.
    if (data) data->setData(kOriginFormat, {});
    return data;
}

FilesPage::FilesPage(const char* key, const QString& heading, PageHost& host, QWidget* parent)
    : SettingsPage(key, heading, host, parent) {
    QVBoxLayout* column = pageColumn(*this);
    QFormLayout* form = section(column);

    sourceFolder_ = lineEdit("EditEbkSourceDir");
    sourceFolder_->setReadOnly(true);
    QPushButton* browseFolder = browseButton("BtnBrowseEbkSourceDir");
    addRow(form, QStringLiteral("eBook 源文件夹"), sourceFolder_,
           row({sourceFolder_, browseFolder}));

    startPage_ = lineEdit("EditEbkStartPage");
    startPage_->setReadOnly(true);
    // A read-only line edit takes no drops by itself. Accepting drops makes Qt deliver the drag
    // events, and the event filter then handles them before the field can refuse them.
    startPage_->setAcceptDrops(true);
    startPage_->installEventFilter(this);
    QPushButton* browsePage = browseButton("BtnBrowseEbkStartPage");
    addRow(form, QStringLiteral("开始页"), startPage_, row({startPage_, browsePage}));
    column->addWidget(
        hint(QStringLiteral("从源文件列表中拖放文件到开始页编辑框来快速设置开始页。")));

    model_ = new SourceFileModel(this);
    // Files, folders and system entries are listed. Hidden entries are not, as `QDir::Hidden` is
    // absent, and "." and ".." are left out because moving up has its own button.
    model_->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    list_ = new QTreeView;
    list_->setObjectName(QStringLiteral("ShellListEbkSource"));
    list_->setModel(model_);
    // The tree is used as a flat list of one folder: nothing expands in place, and `openListItem`
    // and `upOneLevel` change the folder shown by moving the root index.
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setSortingEnabled(true);
    list_->sortByColumn(0, Qt::AscendingOrder);
    // Items can be dragged out but nothing can be dropped in, so the list cannot be used to move
    // files into the source folder.
    list_->setDragEnabled(true);
    list_->setDragDropMode(QAbstractItemView::DragOnly);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Column 0, the name, takes the spare width, so the last column must stop stretching. This has
    // to follow `setModel`, since the header has no sections before it has a model.
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->header()->setStretchLastSection(false);
    QPushButton* up = linkButton(QStringLiteral("向上"), "lcFilesUpOneLevel");
    auto* listArea = new QWidget;
    auto* listLayout = new QVBoxLayout(listArea);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(list_);
    listLayout->addWidget(up);
    addRow(form, QStringLiteral("eBook 源文件"), list_, listArea);

    // These two fields have no bindings, so the page reports their edits itself. `textChanged`
    // also fires when code sets a different text, so browsing, dropping and filling all count as
    // edits.
    connect(sourceFolder_, &QLineEdit::textChanged, this, &SettingsPage::edited);
    connect(startPage_, &QLineEdit::textChanged, this, &SettingsPage::edited);
    connect(browseFolder, &QPushButton::clicked, this, &FilesPage::browseSourceFolder);
    connect(browsePage, &QPushButton::clicked, this, &FilesPage::browseStartPage);
    connect(list_, &QTreeView::activated, this, &FilesPage::openListItem);
    connect(up, &QPushButton::clicked, this, &FilesPage::upOneLevel);
}

// The list is rooted again only when the folder's text differs from the field's. Filling the same
// project again therefore keeps the subfolder the author has opened and does not repeat the
// message about a missing folder.
void FilesPage::fill(project::TProject& project) {
    startPage_->setText(fromLocalText(project.settings.start_page));
    const QString folder = fromLocalText(project.settings.ebook_directory);
    if (folder != sourceFolder_->text()) {
        sourceFolder_->setText(folder);
        refreshSourceFolder();
    }
}

// Both texts are stored as they stand, blanks included. Code on this page that uses the folder as
// a path trims it first.
void FilesPage::storeSettings(project::ProjectSettings& settings) const {
    settings.ebook_directory = fieldText(sourceFolder_);
    settings.start_page = fieldText(startPage_);
}

std::string FilesPage::sourceFolder() const { return fieldText(sourceFolder_); }

// Reads the folder from the field, so the field must be set before the call. Each call ends with
// one `sourceFolderRooted`: the cleaned absolute path when the folder exists, an empty string when
// it does not.
void FilesPage::refreshSourceFolder() {
    const QString folder = sourceFolder_->text().trimmed();
    if (QFileInfo(folder).isDir()) {
        // Gives one spelling for the same folder: "D:/book/img/.." becomes "D:/book".
        const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        // `setRootPath` makes the model load and watch the folder and returns its index. The view
        // has to be given that index too, as it does not follow the model's root path by itself.
        list_->setRootIndex(model_->setRootPath(root));
        emit sourceFolderRooted(root);
        return;
    }
    // An empty field is a normal state and gets no message, and none is shown over the splash
    // window. The list is reset below in either case.
    if (!host().splashOnScreen() && !folder.isEmpty())
        platform::showMessage(
            host().dialogOwner(),
            toLocalText(QStringLiteral("eBook 源文件夹:    %1 不存在!").arg(folder)),
            toLocalText(QStringLiteral("错误")), platform::MessageButtons::Ok,
            platform::MessageIcon::Information);
    list_->setRootIndex(model_->setRootPath(QString()));
    emit sourceFolderRooted(QString());
}

// Unlike fill, this refreshes even when the same folder is chosen again, which brings the list
// back to the top of the source folder.
void FilesPage::browseSourceFolder() {
    const std::optional<std::string> chosen = chooseFolder(
        host().dialogOwner(), QStringLiteral("请选择你的 eBook 源目录"), fieldText(sourceFolder_));
    if (!chosen) return;
    sourceFolder_->setText(fromLocalText(*chosen));
    refreshSourceFolder();
}

// Both checks come before the dialog, because it starts in the source folder. An empty field and a
// folder that does not exist get different messages.
void FilesPage::browseStartPage() {
    const QString folder = sourceFolder_->text().trimmed();
    if (folder.isEmpty()) {
        showInformation(QStringLiteral("请首先选择一个 eBook 源目录。"), QStringLiteral("信息"));
        return;
    }
    if (!QFileInfo(folder).isDir()) {
        showInformation(folder + QStringLiteral(" 是一个无效的目录!"), QStringLiteral("信息"));
        return;
    }
    platform::FileDialogRequest request;
    request.owner = host().dialogOwner();
    // The filter is made of pairs parted by "|": the label the author sees, then its patterns,
    // with ";" between patterns.
    request.filter =
        toLocalText(QStringLiteral("HTML 文件  (*.htm, *.html)|*.htm;*.html|所有文件  (*.*)|*.*"));
    request.initialFolder = toLocalText(folder);
    if (const std::optional<std::string> chosen = platform::ui().openFile(request))
        startPage_->setText(fromLocalText(*chosen));
}

// Activating a folder shows its contents in place of the current ones. Activating a file does
// nothing.
void FilesPage::openListItem(const QModelIndex& index) {
    if (model_->isDir(index)) list_->setRootIndex(index);
}

// Stops at the source folder. With "D:/book" in the field, a list showing "D:/book/img" moves to
// "D:/book", and the next click changes nothing. Both paths are cleaned first, so that a trailing
// slash or a different separator does not make equal folders look different.
void FilesPage::upOneLevel() {
    const QString shown = QDir::cleanPath(model_->filePath(list_->rootIndex()));
    const QString top = QDir::cleanPath(sourceFolder_->text().trimmed());
    if (shown != top) list_->setRootIndex(list_->rootIndex().parent());
}

// The start-page field takes a copy of a list item's path: the drop never
// moves the file.
bool FilesPage::eventFilter(QObject* watched, QEvent* event) {
    const bool dragEvent = event->type() == QEvent::DragEnter ||
                           event->type() == QEvent::DragMove || event->type() == QEvent::Drop;
    // Everything but a drag over the start-page field goes on to the base class.
    if (watched != startPage_ || !dragEvent) return SettingsPage::eventFilter(watched, event);
    // The cast holds for all three event types, since Qt's drag-enter and drag-move events derive
    // from `QDropEvent`.
    auto* drag = static_cast<QDropEvent*>(event);
    const QMimeData* data = drag->mimeData();
    // Files dragged from other programs carry URLs but not the marker, so they are refused.
    // Returning true keeps the field from handling the event itself.
    if (!data->hasFormat(SourceFileModel::kOriginFormat) || !data->hasUrls()) {
        drag->ignore();
        return true;
    }
    // The list is told that the drop was a copy. A move would let the drag's source remove the
    // dragged rows, and in a file system model those are real files.
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    // Enter and move events are merely accepted, so that the drop can follow; the text changes on
    // the drop alone. The list allows a multiple selection, and of several dragged files the first
    // one becomes the start page.
    if (event->type() == QEvent::Drop)
        startPage_->setText(QDir::toNativeSeparators(data->urls().constFirst().toLocalFile()));
    return true;
}

// ---------------------------------------------------------------- fonts

FontsPage::FontsPage(const char* key, const QString& heading, PageHost& host, QWidget* parent)
    : SettingsPage(key, heading, host, parent) {
    QVBoxLayout* column = pageColumn(*this);
    QFormLayout* form = section(column);
    auto* fonts = new QListWidget;
    fonts->setObjectName(QStringLiteral("tvEmbededFonts"));
    QPushButton* add = pushButton(QStringLiteral("添加..."), "BtnAddFont");
    QPushButton* remove = pushButton(QStringLiteral("删除"), "BtnDeleteFont");
    auto* buttons = new QWidget;
    auto* buttonColumn = new QVBoxLayout(buttons);
    buttonColumn->setContentsMargins(0, 0, 0, 0);
    buttonColumn->addWidget(add);
    buttonColumn->addWidget(remove);
    buttonColumn->addStretch();
    addRow(form, QStringLiteral("内嵌字体"), fonts, row({fonts, buttons}));
    // The list and its buttons are switched off for good, as nothing on this page enables them
    // again. The hint below tells the author how fonts get into the book instead.
    setGroupEnabled({fonts, add, remove}, false);
    column->addWidget(
        hint(QStringLiteral("eBook 查看器使用你的样式表所带的字体：把字体文件放在 eBook "
                            "源文件夹中，并在样式表中用 @font-face 引用它们。")));
    column->addStretch();
}

// ---------------------------------------------------------------- icon

IconPage::IconPage(const char* key, const QString& heading, PageHost& host, QWidget* parent)
    : SettingsPage(key, heading, host, parent) {
    QVBoxLayout* column = pageColumn(*this);
    QFormLayout* form = section(column);
    customize_ = checkBox(QStringLiteral("自定义你的 eBook 图标"), "ChkCustomizeEBookIcon");
    form->addRow(customize_);
    icon_ = lineEdit("EditEbkIcon");
    icon_->setReadOnly(true);
    browse_ = browseButton("BtnBrowseEbkIcon");
    addRow(form, QStringLiteral("图标文件"), icon_, row({icon_, browse_}));
    preview_ = new PreviewPicture("ImageIconPreview", QSize(72, 72));
    addRow(form, QStringLiteral("图标预览"), preview_);
    column->addWidget(hint(QStringLiteral(
        "支持图标 (.ico) 包括: 32x32 16 色，32x32 256 色， 32x32 真彩色。图标文件必须位于你的 "
        "eBook 源文件夹中。")));
    column->addStretch();

    bindings_.check(customize_, &project::ProjectSettings::customize_ebook_icon);
    bindings_.text(icon_, &project::ProjectSettings::ebook_icon);
    // Gives the controls the state that matches the unticked box before any project has been
    // filled in.
    enableGroup();

    // `clicked` fires when the author uses the box but not when code sets it, which is why fill
    // calls `enableGroup` itself.
    connect(customize_, &QCheckBox::clicked, this, &IconPage::enableGroup);
    connect(browse_, &QPushButton::clicked, this, &IconPage::browse);
}

// The bindings go first: `enableGroup` reads the check box and the preview reads the path, and
// both must already hold the new project's values.
void IconPage::fill(project::TProject& project) {
    bindings_.fill(project.settings);
    enableGroup();
    preview_->refresh(trimmedPath(icon_));
}

void IconPage::storeSettings(project::ProjectSettings& settings) const {
    bindings_.store(settings);
}

// Just the enabled state changes. The path stays in the field when the box is unticked, so ticking
// it again brings the earlier choice back.
void IconPage::enableGroup() { setGroupEnabled({icon_, browse_}, customize_->isChecked()); }

// While the field is empty the dialog picks its own starting folder. The preview is refreshed only
// after a file was accepted, when the field holds the path inside the source folder.
void IconPage::browse() {
    if (chooseFileFor(icon_, host().sourceFolder(),
                      QStringLiteral("图标文件   (*.ico)|*.ico|所有文件  (*.*)|*.*"),
                      dialogFolder(icon_, "")))
        preview_->refresh(trimmedPath(icon_));
}

// ---------------------------------------------------------------- splash

SplashPage::SplashPage(const char* key, const QString& heading, PageHost& host, QWidget* parent)
    : SettingsPage(key, heading, host, parent) {
    constexpr int kDelayMax = 10000;
    QVBoxLayout* column = pageColumn(*this);
    QFormLayout* form = section(column);
    enable_ = checkBox(QStringLiteral("启动时显示闪屏"), "ChkEnableSplash");
    form->addRow(enable_);
    image_ = lineEdit("EditSplashImage");
    image_->setReadOnly(true);
    browse_ = browseButton("BtnSplashImage");
    addRow(form, QStringLiteral("闪屏图像"), image_, row({image_, browse_}));

    delay_ = lineEdit("EditSplashDelayTime");
    delay_->setMaximumWidth(80);
    // The arrows work on the delay field and keep to 0 through 10000. The field itself takes any
    // text, so the range does not bind what is typed.
    upDown_ = new UpDown("UpDownSplashDelayTime", delay_, 0, kDelayMax);
    auto* seconds = new QLabel(QStringLiteral("秒后"));
    // The caption is kept in a member because `enableGroup` greys it along with the field.
    delayCaption_ =
        addRow(form, QStringLiteral("延迟时间"), delay_, packedRow({delay_, upDown_, seconds}));
    delay_->setText(QStringLiteral("0"));

    closeByMouse_ = checkBox(QStringLiteral("当单击鼠标按钮时关闭"), "ChkCloseSplashByMouse");
    form->addRow(closeByMouse_);
    closeByKey_ = checkBox(QStringLiteral("当按任意键时关闭"), "ChkCloseSplashByKey");
    form->addRow(closeByKey_);
    preview_ = new PreviewPicture("ImageSplashPreview", QSize(320, 180));
    addRow(form, QStringLiteral("闪屏预览"), preview_);
    column->addWidget(hint(QStringLiteral("支持图像格式: JPG, GIF, BMP, WMF.")));
    column->addStretch();

    bindings_.check(enable_, &project::ProjectSettings::show_splash);
    bindings_.text(delay_, &project::ProjectSettings::delay_time);
    bindings_.check(closeByMouse_, &project::ProjectSettings::close_by_mouse);
    bindings_.check(closeByKey_, &project::ProjectSettings::close_by_key);
    bindings_.text(image_, &project::ProjectSettings::splash_image);
    enableGroup();

    connect(enable_, &QCheckBox::clicked, this, &SplashPage::enableGroup);
    connect(browse_, &QPushButton::clicked, this, &SplashPage::browse);
}

void SplashPage::fill(project::TProject& project) {
    bindings_.fill(project.settings);
    // Must follow the bindings, which put the stored text into the field. `setPosition` then
    // clamps the number and writes it there, so a position of 12000 would show as 10000.
    upDown_->setPosition(splashDelayPosition(project.settings.delay_time));
    enableGroup();
    preview_->refresh(trimmedPath(image_));
}

void SplashPage::storeSettings(project::ProjectSettings& settings) const {
    bindings_.store(settings);
}

// The arrows are a widget of their own, so disabling the delay field would not stop them; they
// have to be listed here too. The preview is left out and keeps its look.
void SplashPage::enableGroup() {
    setGroupEnabled({image_, delay_, upDown_, closeByMouse_, closeByKey_, browse_, delayCaption_},
                    enable_->isChecked());
}

// Here the dialog starts in the source folder while the field is empty, unlike on the icon page.
// The folder is read once, so the folder the file must lie in and the one the dialog starts in are
// the same.
void SplashPage::browse() {
    const std::string source = host().sourceFolder();
    if (chooseFileFor(
            image_, source,
            QStringLiteral("图形文件      (*.jpg, *.gif, *.bmp, *.wmf)|*.jpg;*.gif;*.bmp;*.wmf|"
                           "所有文件  (*.*)|*.*"),
            dialogFolder(image_, source)))
        preview_->refresh(trimmedPath(image_));
}

}  // namespace editor
