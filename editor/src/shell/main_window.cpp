/*
 * Builds the editor's main window and owns the open project, its pages, the commands and the undo
 * history. A project comes in through loadAndAdopt(), whose Load calls back ProjectLoaded() to
 * take ownership and fill the pages; it goes out through writeProject(), which stores the pages
 * into the project and then saves it. Questions about the current settings are answered from the
 * pages' draft, so they follow edits that are not saved yet. A timer drives idle(), which
 * refreshes the commands and shows a pending message. While a compilation or an export runs, the
 * busy flag holds off idle work and closing.
 */
#include "shell/main_window.h"

#include "base/explain.h"
#include "base/glyphs.h"
#include "base/page_keys.h"
#include "options/store_dialogs.h"
#include "shell/compile_command.h"
#include "shell/epub_command.h"
#include "shell/navigation_pane.h"
#include "shell/shell_text.h"
#include "shell/splash.h"
#include "tasks/form_task_list.h"
#include "tasks/link_report.h"
#include "toc/toc_page.h"

#include "check/book_input.h"
#include "check/toc_builder.h"
#include "engine/qbcore.h"
#include "platform/book_output.h"
#include "platform/com.h"
#include "platform/file_exists.h"
#include "platform/host.h"
#include "platform/path.h"
#include "platform/qt/fonts.h"
#include "platform/qt/local_text.h"
#include "platform/qt/translations.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "project/contents_settings.h"
#include "project/project.h"
#include "project/project_defaults.h"
#include "project/source_folder.h"
#include "project/toc.h"
#include "wizard/qbwizard.h"

#include <tinyxml2.h>

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace editor {
namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// How often the window looks whether the application has become idle.
constexpr int kIdleIntervalMs = 200;

}  // namespace

// Supplies the entry points of the engine and the wizard that are linked into the program. The
// window calls them through the pointers it was given, so a caller can pass others to the
// constructor.
EditorExports linkedExports() { return {&QBCore, &QBWizard}; }

TFormMain::TFormMain(EditorStores& stores, EditorExports exports, QWidget* parent)
    : QMainWindow(parent), stores_(stores), exports_(exports) {
    setObjectName(QStringLiteral("TFormMain"));
    setWindowTitle(QString::fromLatin1(kAppTitle));
    setWindowIcon(glyphIcon(Glyph::Compile));
    setFont(platform::chineseDialogFont());

    navigation_ = new NavigationPane;
    auto* navigationScroll = new QScrollArea;
    navigationScroll->setWidget(navigation_);
    navigationScroll->setWidgetResizable(true);
    navigationScroll->setFixedWidth(190);
    navigationScroll->setFrameShape(QFrame::NoFrame);
    // The keyboard stops at the pane's links, which the pane scrolls into
    // view, not at the pane itself.
    navigationScroll->setFocusPolicy(Qt::NoFocus);
    connect(navigation_, &NavigationPane::pageChosen, this,
            [this](const std::string& key) { ShowPage(key); });

    auto* content = new QWidget;
    pageHeading_ = new QLabel(content);
    pageHeading_->setObjectName(QStringLiteral("PageHeading"));
    QFont headingFont = pageHeading_->font();
    headingFont.setPointSize(headingFont.pointSize() + 4);
    headingFont.setBold(true);
    pageHeading_->setFont(headingFont);
    pageHeading_->setStyleSheet(QStringLiteral(
        "QLabel { color: #1d3a6b; border-bottom: 2px solid #9fb3d1; padding-bottom: 4px; }"));
    pageArea_ = new QStackedWidget(content);
    // The pages are created against this window, then put into the stack, where ShowPage() brings
    // one of them to the front.
    pages_ = new PageSet(*this, pageArea_);
    for (SettingsPage* page : pages_->pages()) pageArea_->addWidget(page);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(12, 10, 12, 10);
    contentColumn->addWidget(pageHeading_);
    contentColumn->addWidget(pageArea_, 1);

    auto* central = new QWidget;
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(navigationScroll);
    row->addWidget(content, 1);
    setCentralWidget(central);

    // The actions must exist first, because the menus and the toolbar look them up by name and use
    // the result without a test.
    createActions();
    createMenus();
    createToolBar();
    // updateCommands() writes the reason why the book cannot be compiled into this label, or
    // clears it.
    compileState_ = new QLabel;
    compileState_->setObjectName(QStringLiteral("CompileState"));
    compileState_->setContentsMargins(6, 0, 6, 0);
    statusBar()->addWidget(compileState_, 1);
    resize(900, 640);

    // The timer fires five times a second. It is started last, when the widgets and actions that
    // idle() touches have been made.
    auto* idleTimer = new QTimer(this);
    connect(idleTimer, &QTimer::timeout, this, &TFormMain::idle);
    idleTimer->start(kIdleIntervalMs);
}

// Records the open project once more on the way out, in the list from which start() reads place 0
// for the LastOpened startup.
TFormMain::~TFormMain() {
    if (project_) stores_.recentFiles.Add(project_->FileName());
}

// Creates a command and files it in `actions_` under `name`, which is its object name too. The
// menus, the toolbar and enableCommand() find it by that name, so a name changed here must be
// changed there as well.
QAction* TFormMain::addAction(const char* name, const QString& text, Glyph glyph,
                              std::function<void()> command) {
    auto* action = new QAction(glyphIcon(glyph), text, this);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, std::move(command));
    actions_[name] = action;
    return action;
}

// Returns null for an unknown name. The callers in the window dereference the result directly, so
// they must use names that were registered before.
QAction* TFormMain::action(const std::string& name) const {
    const auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second;
}

void TFormMain::createActions() {
    addAction("FileNew", tr("新建空 eBook..."), Glyph::New, [this] { NewProject(); });
    addAction("FileNewWizard", tr("新建 eBook 向导..."), Glyph::Wizard,
              [this] { NewProjectFromWizard(); });
    addAction("FileOpen", tr("打开(&O)..."), Glyph::Open, [this] { FileOpen(); });
    addAction("FileSave", tr("保存(&S)"), Glyph::Save, [this] { SaveProject(); });
    addAction("FileSaveAs", tr("另存为(&A)..."), Glyph::SaveAs, [this] { FileSaveAs(); });
    // Leaving goes through close() so that closeEvent() can offer to save or refuse.
    addAction("FileExit", tr("退出(&X)"), Glyph::Exit, [this] { close(); });
    addAction("EditUndo", tr("撤销(&U)"), Glyph::Undo, [this] { history_.undo(); });
    addAction("EditRedo", tr("重做(&R)"), Glyph::Redo, [this] { history_.redo(); });
    addAction("ProjectPreview", tr("预览"), Glyph::Preview, [this] { ProjectPreview(); });
    addAction("ProjectCompile", tr("编译(&C)..."), Glyph::Compile, [this] { ProjectCompile(); });
    addAction("ProjectDefault", tr("默认方案(&D)..."), Glyph::Defaults,
              [this] { ProjectDefault(); });
    addAction("ProjectTaskList", tr("任务列表"), Glyph::TaskList, [this] { showTaskList(); });
    addAction("ToolsLaunch", tr("运行编译的 eBook"), Glyph::Launch, [this] { ToolsLaunch(); });
    addAction("ToolsExportEpub", tr("导出 EPUB..."), Glyph::Compile,
              [this] { exportProjectEpub(*this); });
    addAction("ToolsOutputFolder", tr("扫描目标文件夹"), Glyph::OutputFolder,
              [this] { openOutputFolder(); });
    addAction("ToolsOptions", tr("选项..."), Glyph::Options, [this] { ToolsOptions(); });
    addAction("HelpContents", tr("内容(&C)"), Glyph::Help, [this] { HelpContents(); });
    addAction("HelpWebSite", tr("主页"), Glyph::WebSite, [this] { openWebSite(); });
    addAction("HelpAbout", tr("关于(&A)"), Glyph::About, [this] { HelpAbout(); });

    action("FileNew")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    action("FileOpen")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    action("FileSave")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    action("FileExit")->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    action("EditUndo")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    action("EditRedo")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    action("EditUndo")->setIconText(tr("撤销"));
    action("EditRedo")->setIconText(tr("重做"));
    // These signals switch the two commands at once, without waiting for the next idle pass. They
    // are sent on a change and not for the initial state, so both commands are disabled by hand
    // below.
    connect(&history_, &QUndoStack::canUndoChanged, action("EditUndo"), &QAction::setEnabled);
    connect(&history_, &QUndoStack::canRedoChanged, action("EditRedo"), &QAction::setEnabled);
    action("EditUndo")->setEnabled(false);
    action("EditRedo")->setEnabled(false);

    // The toolbar's captions differ from the menus'.
    action("FileNew")->setIconText(tr("新建"));
    action("FileOpen")->setIconText(tr("打开"));
    action("FileSave")->setIconText(tr("保存(&S)"));
    action("ProjectCompile")->setIconText(tr("编译"));
    action("ToolsLaunch")->setIconText(tr("打开 eBook"));
    action("HelpAbout")->setIconText(tr("关于"));

    // One action for each place in the list is made once and stays hidden until
    // rebuildRecentMenu() needs it. The names count from 1, so place 0 becomes FileRecent1. The
    // place to open is read from the action's data at the moment of the click.
    for (int place = 0; place < TMRUItems::kCapacity; ++place) {
        auto* recent = new QAction(this);
        recent->setObjectName(QStringLiteral("FileRecent%1").arg(place + 1));
        recent->setVisible(false);
        connect(recent, &QAction::triggered, this,
                [this, recent] { openRecentFile(recent->data().toInt()); });
        recentActions_.push_back(recent);
        actions_[recent->objectName().toStdString()] = recent;
    }
}

void TFormMain::createMenus() {
    fileMenu_ = menuBar()->addMenu(tr("文件(&F)"));
    fileMenu_->setObjectName(QStringLiteral("MenuFile"));
    fileMenu_->addActions({action("FileNew"), action("FileNewWizard"), action("FileOpen")});
    fileMenu_->addSeparator();
    fileMenu_->addActions({action("FileSave"), action("FileSaveAs")});
    fileMenu_->addSeparator();
    for (QAction* recent : recentActions_) fileMenu_->addAction(recent);
    fileMenu_->addSeparator();
    fileMenu_->addAction(action("FileExit"));
    // The entries are refreshed each time the menu is about to open, so changes to the list need
    // not be pushed to the menu.
    connect(fileMenu_, &QMenu::aboutToShow, this, &TFormMain::rebuildRecentMenu);

    QMenu* edit = menuBar()->addMenu(tr("编辑(&E)"));
    edit->setObjectName(QStringLiteral("MenuEdit"));
    edit->addActions({action("EditUndo"), action("EditRedo")});

    QMenu* project = menuBar()->addMenu(tr("方案(&P)"));
    project->addActions({action("ProjectPreview"), action("ProjectCompile")});
    project->addSeparator();
    project->addAction(action("ProjectDefault"));

    QMenu* tools = menuBar()->addMenu(tr("工具(&T)"));
    tools->addActions(
        {action("ToolsLaunch"), action("ToolsExportEpub"), action("ToolsOutputFolder")});
    tools->addSeparator();
    tools->addAction(action("ToolsOptions"));

    QMenu* help = menuBar()->addMenu(tr("帮助(&H)"));
    help->addAction(action("HelpContents"));
    help->addSeparator();
    help->addActions({action("HelpWebSite"), action("HelpAbout")});
    // A disabled entry says why when pointed at.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) menu->setToolTipsVisible(true);
}

void TFormMain::createToolBar() {
    QToolBar* bar = addToolBar(tr("工具栏"));
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    bar->setIconSize(QSize(32, 32));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->addActions({action("FileNew"), action("FileOpen"), action("FileSave")});
    bar->addActions({action("EditUndo"), action("EditRedo")});
    bar->addSeparator();
    bar->addActions(
        {action("ProjectTaskList"), action("ProjectPreview"), action("ProjectCompile")});
    bar->addSeparator();
    bar->addAction(action("ToolsLaunch"));
    bar->addSeparator();
    bar->addAction(action("HelpAbout"));
}

// Hides all the entries, then fills them from the front, skipping empty places. The number shown
// and the stored data keep the place in the list: with places 0 and 2 in use, the first two
// entries read 1 and 3 and carry 0 and 2.
void TFormMain::rebuildRecentMenu() {
    for (QAction* recent : recentActions_) recent->setVisible(false);
    auto next = recentActions_.begin();
    for (int place = 0; place < TMRUItems::kCapacity; ++place) {
        const std::string path = stores_.recentFiles.Get(place);
        if (path.empty()) continue;
        QAction* recent = *next++;
        recent->setText(QStringLiteral("&%1 %2").arg(place + 1).arg(platform::fromLocalText(path)));
        recent->setData(place);
        recent->setVisible(true);
    }
}

// Opens the file at a place in the list. An empty place and the project that is already open,
// compared without regard to case, are ignored, so choosing the open project does not load it
// again.
void TFormMain::openRecentFile(int place) {
    const std::string path = stores_.recentFiles.Get(place);
    if (path.empty()) return;
    if (project_ && platform::equalsIgnoringCase(path, project_->FileName())) return;
    OpenProjectFile(path);
}

// Chooses the first project: the one from the command line if given, otherwise what the startup
// option says. A file that is missing or cannot be loaded, and a wizard that ends without a
// project, fall back to a new project.
void TFormMain::start(const std::optional<std::string>& commandLineProject) {
    if (commandLineProject) {
        if (platform::isRegularFile(*commandLineProject)) {
            openAtStart(*commandLineProject);
        } else {
            plainMessage(*commandLineProject + local(tr(" 不存在!")));
            NewProject();
        }
    } else {
        switch (stores_.options.startup) {
        case StartupAction::New: NewProject(); break;
        case StartupAction::NewWizard:
            // The splash goes away first so that it does not stay on the screen together with the
            // wizard.
            delete splash_.data();
            if (!NewProjectFromWizard()) NewProject();
            break;
        case StartupAction::LastOpened: {
            const std::string last = stores_.recentFiles.Get(0);
            if (platform::isRegularFile(last)) {
                openAtStart(last);
            } else {
                NewProject();
            }
            break;
        }
        }
    }
    ShowPage(page_key::kProjectDetails);
    // NewProject() and the wizard mark their project as changed. Clearing the mark here means that
    // an untouched project asks nothing when the window is closed right after the start.
    setModified(false);
}

void TFormMain::openAtStart(const std::string& path) {
    auto fresh = std::make_unique<project::TProject>(*this);
    fresh->setFileName(path);
    if (!loadAndAdopt(std::move(fresh))) NewProject();
}

// Loads `fresh` and makes it the open project. Load passes the bare pointer to ProjectLoaded(),
// where `project_` takes ownership, so on success `fresh` must let go of it or the project would
// be freed twice. Errors thrown by Load are shown here and become a false result, so callers need
// not report them again.
bool TFormMain::loadAndAdopt(std::unique_ptr<project::TProject> fresh) {
    try {
        // A document that is not valid is refused like a broken file (Load
        // has said so): adopting the empty project in its place would lose
        // the open project's edits and let a save overwrite the file.
        if (!fresh->Load(project::InvalidDocument::keepProject)) return false;
    } catch (const std::exception& error) {
        plainMessage(error.what());
        return false;
    }
    // ProjectLoaded has made it the open project.
    (void)fresh.release();
    return true;
}

// Switches the stack, the heading and the navigation pane together. An unknown key changes nothing
// and returns false. `currentPage_` is set before the pane is told, so a pageChosen for the same
// key that arrived from there would end at the first test.
bool TFormMain::ShowPage(const std::string& key) {
    if (key == currentPage_) return true;
    SettingsPage* page = pages_->page(key);
    if (!page) return false;
    pageArea_->setCurrentWidget(page);
    pageHeading_->setText(page->heading());
    currentPage_ = key;
    navigation_->setCurrent(key);
    return true;
}

void TFormMain::UpdateCaption() {
    if (!project_) return;
    const QString title = QString::fromLatin1(kAppTitle);
    setWindowTitle(project_->FileName().empty()
                       ? title
                       : title + QStringLiteral(" - ") +
                             platform::fromLocalText(project_->FileName()));
}

// Edits still open in a field are committed first, otherwise isModified() would miss them and they
// would be lost without a question. A yes here discards the changes; it does not save them.
bool TFormMain::confirmDiscardForNew() {
    pages_->commitOpenEdits();
    return !isModified() ||
           platform::showMessage(this, local(tr("当前更改没有保存，你想创建一个新方案吗？")),
                                 local(tr("新建方案")), MessageButtons::YesNo,
                                 MessageIcon::Information) == MessageAnswer::Yes;
}

// The defaults are applied before the load, so the pages are filled with them. The project has no
// file name yet, which makes the first save ask for one. It is marked as changed once it has been
// adopted.
void TFormMain::NewProject() {
    if (!confirmDiscardForNew()) return;
    auto fresh = std::make_unique<project::TProject>(*this);
    project::ApplyProjectDefaults(*fresh, stores_.defaults);
    if (loadAndAdopt(std::move(fresh))) setModified(true);
}

// Creates a project from the wizard's answers. The question about unsaved changes comes before the
// wizard, so the user is not asked to throw away answers just given. A false result covers a
// refusal, a missing wizard, a run that returned zero or less, and a failed load.
bool TFormMain::NewProjectFromWizard() {
    if (!confirmDiscardForNew()) return false;
    const platform::ComPtr<IQBWizard> wizard(exports_.wizard());
    if (!wizard || wizard->Run(this) <= 0) return false;

    auto fresh = std::make_unique<project::TProject>(*this);
    project::ApplyProjectDefaults(*fresh, stores_.defaults);
    // The buffer has one byte more than the size passed on and starts as zeros, so a value that
    // fills all 512 bytes is still terminated.
    const auto value = [&wizard](const char* key) {
        char buffer[513] = {};
        wizard->GetValue(key, buffer, 512);
        return std::string(buffer);
    };
    project::ProjectSettings& settings = fresh->settings;
    settings.ebook_directory = value("source_dir");
    settings.title = value("title");
    settings.ebook_icon = value("icon");
    // Choosing an icon also switches the custom icon on. Without one the switch keeps its value
    // from the defaults; the splash image below works the same way.
    if (!settings.ebook_icon.empty()) settings.customize_ebook_icon = true;
    settings.splash_image = value("splash");
    if (!settings.splash_image.empty()) settings.show_splash = true;
    settings.start_page = value("start_page");
    settings.ebk_filename = value("filename");
    settings.target_directory = value("output_folder");
    // The wizard answers in text: exactly "true" switches this on, and other values switch it off.
    settings.self_executable = value("self_executable") == "true";

    if (!loadAndAdopt(std::move(fresh))) return false;
    // The table can be added now and not earlier, because it is written into the adopted project
    // and shown on its pages.
    addTableFromFolder();
    setModified(true);
    return true;
}

// Builds a table of contents from the source folder and puts it into the open project. A folder
// that cannot be read, or one that gives no entries, leaves the project as it is.
void TFormMain::addTableFromFolder() {
    project::TocTree table;
    try {
        check::tocFromFolder(*check::loadFolder(project_->settings.ebook_directory).content, table);
    } catch (const check::CheckError&) {
        return;  // no folder: the pages say so
    }
    if (table.empty()) return;
    tinyxml2::XMLDocument& document = project_->Document();
    // A tinyxml2 element belongs to the document that created it, so it is made by the project's
    // own document before it is handed over.
    tinyxml2::XMLElement* toc = document.NewElement("toc");
    project::WriteTocTree(table, &document, toc);
    project_->ReplaceTocElement(toc);
    project::ShowCustomTable(project_->settings);
    // The pages were filled when the project was adopted, before this table existed, so they are
    // filled again.
    pages_->fillAll(*project_);
}

void TFormMain::FileOpen() {
    platform::FileDialogRequest request;
    request.owner = this;
    request.title = "Open eBook Project File";
    request.filter = project::kProjectFileFilter;
    if (const auto path = platform::ui().openFile(request)) OpenProjectFile(*path);
}

// Opens a project in place of the present one. The steps run in order: commit open edits, offer to
// save, check that the file exists, load. Answering no to the offer loses nothing yet, since the
// old project goes when the new one is adopted.
bool TFormMain::OpenProjectFile(const std::string& path) {
    pages_->commitOpenEdits();
    // Changes that were to be saved and were not stay open, with their
    // project.
    if (isModified() &&
        platform::showMessage(this, local(tr("你的方案已经更改。你想保存更改吗？")),
                              local(tr("保存方案")), MessageButtons::YesNo,
                              MessageIcon::Information) == MessageAnswer::Yes &&
        !SaveProject()) {
        return false;
    }
    // An empty path passes this test and is loaded as a project without a file name, as
    // NewProject() does.
    if (!path.empty() && !platform::isRegularFile(path)) {
        plainMessage(path + local(tr(" 不存在!")));
        return false;
    }
    // A file that cannot be loaded leaves the open project, its pages and
    // their unsaved edits as they are.
    auto fresh = std::make_unique<project::TProject>(*this);
    fresh->setFileName(path);
    return loadAndAdopt(std::move(fresh));
}

// Treats a save that was declined and one that failed alike. closeEvent() needs the difference and
// calls save() itself.
bool TFormMain::SaveProject() { return save() == SaveOutcome::Saved; }

// Returns true when the caller may go on: there was nothing to save, or the save succeeded.
bool TFormMain::saveIfModified() {
    pages_->commitOpenEdits();
    return !isModified() || SaveProject();
}

TFormMain::SaveOutcome TFormMain::save() {
    if (!project_) return SaveOutcome::Declined;
    std::string file = project_->FileName();
    // A project that already has a file is checked too, because the source folder on the pages may
    // have changed since the last save. An empty name passes and leads to the dialog below.
    if (!CheckProjectFilePlace(file)) return SaveOutcome::Declined;
    if (file.empty()) {
        const auto chosen =
            chooseProjectFile(local(tr("保存 eBook 方案文件")),
                              local(tr("eBook 方案文件 (*.qbj)|*.qbj|所有文件 (*.*)|*.*")));
        if (!chosen) return SaveOutcome::Declined;
        file = *chosen;
    }
    return writeProject(file);
}

// Writes the project to `file` and makes that its name. The name is set before the save, which
// takes it from the project, and is put back if the save returns false or throws, so a failed save
// under another name does not rename the open project.
TFormMain::SaveOutcome TFormMain::writeProject(const std::string& file) {
    if (!fileGuard_.allowsSaving(this, file)) return SaveOutcome::Declined;
    std::string previousFile = project_->FileName();
    project_->setFileName(file);
    // The pages hold the current values, so they are stored into the project before it is written.
    pages_->storeAll(*project_);
    bool saved = false;
    std::string reason;
    try {
        saved = project_->Save();
    } catch (const std::exception& error) {
        reason = error.what();
    }
    if (!saved) {
        project_->setFileName(std::move(previousFile));
        const std::string failed = local(tr("保存方案失败!"));
        plainMessage(reason.empty() ? failed : failed + "\n" + reason);
        // The changes stay marked, so closing still offers to save them.
        return SaveOutcome::Failed;
    }
    // The guard and the recent files learn of the file after a successful write, so a failed
    // attempt leaves no trace in either.
    fileGuard_.remember(file);
    stores_.recentFiles.Add(file);
    if (LinkReport* report = linkReportOver(this)) report->setProjectFile(file);
    UpdateCaption();
    // Marks the present place in the undo history as the saved one. Undoing or redoing away from
    // it makes the project changed again, and coming back makes it unchanged.
    history_.setClean();
    return SaveOutcome::Saved;
}

// Asks for a file to save to, until the place is accepted or the dialog is cancelled, which gives
// an empty result. A project must be open; both callers test that before.
std::optional<std::string> TFormMain::chooseProjectFile(std::string title, std::string filter) {
    platform::FileDialogRequest request;
    request.owner = this;
    request.title = std::move(title);
    request.filter = std::move(filter);
    request.defaultExtension = "qbj";
    request.overwritePrompt = true;
    const std::string& current = project_->FileName();
    const std::string folder = sourceFolder();
    // This view points into `folder`, so that string must stay alive as long as the view is used.
    const std::string_view source = platform::trimBlanks(folder);
    if (!current.empty()) {
        request.initialFolder = platform::removeFileName(current);
        request.fileName = platform::fileNameOf(current);
    } else if (!source.empty()) {
        // The project file may not lie in the source folder, so an unnamed project starts from the
        // folder above it. The suggested name comes from the book's: "demo" gives "demo.qbj".
        request.initialFolder = platform::combinePath(source, "..");
        const project::ProjectSettings draft = pages_->draft();
        const std::string_view name = platform::trimBlanks(draft.ebk_filename);
        if (!name.empty()) request.fileName = std::string(name) + ".qbj";
    }
    // CheckProjectFilePlace() has told the user why a place was refused, so the dialog simply
    // opens again with the same suggestions.
    for (;;) {
        std::optional<std::string> chosen = platform::ui().saveFile(request);
        if (!chosen || CheckProjectFilePlace(*chosen)) return chosen;
    }
}

void TFormMain::FileSaveAs() {
    if (!project_) return;
    if (const auto chosen =
            chooseProjectFile("Save eBook Project File As", project::kProjectFileFilter))
        writeProject(*chosen);
}

std::string TFormMain::sourceFolder() const { return pages_->sourceFolder(); }

platform::WindowHandle TFormMain::dialogOwner() const { return const_cast<TFormMain*>(this); }

bool TFormMain::splashOnScreen() const { return splash_ && splash_->isVisible(); }

// Refuses a project file inside the source folder and tells the user. When either path is empty
// there is nothing to compare and the check passes.
bool TFormMain::CheckProjectFilePlace(const std::string& path) {
    const std::string folder = sourceFolder();
    if (path.empty() || folder.empty() || !project::IsInFolder(path, folder)) return true;
    informationMessage(local(tr("方案文件不能保存到 eBook 源目录。")) + std::string(21, ' ') +
                       "\r" + local(tr("请更改目录并重试!")));
    return false;
}

// Refuses an output folder that is the source folder, comparing the two as text without regard to
// case: "C:\Books\Demo" and "c:\books\demo" count as the same. If either is empty the check
// passes.
bool TFormMain::CheckOutputFolder() {
    const std::string source = sourceFolder();
    const std::string output = pages_->draft().target_directory;
    if (source.empty() || output.empty() || !platform::equalsIgnoringCase(source, output))
        return true;
    informationMessage(local(tr("eBook 输出目录不能设置到源目录。")) + std::string(34, ' ') + "\r" +
                       local(tr("请更改 eBook 输出目录并重试!")));
    return false;
}

// Gives the path of the book as the pages describe it now, saved or not. The result is empty while
// the file name or the folder is blank, and whether the book runs by itself is passed on when the
// path is formed.
std::string TFormMain::OutputPath() const {
    const project::ProjectSettings draft = pages_->draft();
    const std::string_view name = platform::trimBlanks(draft.ebk_filename);
    const std::string_view folder = platform::trimBlanks(draft.target_directory);
    if (name.empty() || folder.empty()) return {};
    return platform::bookOutputPath(folder, name, draft.self_executable);
}

// Returns the first obstacle to a compilation, with the page where it can be removed, or an empty
// string when there is none. The tests go from missing values to missing files, and the about
// dialog's values count when the author uses a page of his own. It reads the folder and the start
// page on disk, so the answer can change without an edit.
QString TFormMain::whyNotCompilable() const {
    const project::ProjectSettings draft = pages_->draft();
    if (draft.title.empty()) return tr("eBook 没有标题：请在“方案详细信息”页填写。");
    if (draft.target_directory.empty())
        return tr("没有 eBook 输出文件夹：请在“编译程序选项”页选择。");
    if (draft.ebk_filename.empty()) return tr("没有 eBook 文件名：请在“编译程序选项”页填写。");
    if (!platform::isFolder(draft.ebook_directory))
        return tr("eBook 源文件夹不存在：请在“文件”页选择。");
    if (!platform::isRegularFile(draft.start_page)) return tr("开始页不存在：请在“文件”页选择。");
    if (!draft.about_dialog_sys && (draft.about_dialog_content_file.empty() ||
                                    draft.about_dialog_cx.empty() || draft.about_dialog_cy.empty()))
        return tr("自定义的关于对话框缺少内容文件、宽度或高度：请在“关于对话框”页填写。");
    return {};
}

void TFormMain::ProjectCompile() { compileProject(*this, exports_.core); }

// The reader is started with the project file as its argument, so the changes must be on disk
// first. A project that still has no file name cannot be previewed and ends here.
void TFormMain::ProjectPreview() {
    if (!project_) return;
    if (!saveIfModified()) return;
    if (project_->FileName().empty()) return;
    platform::ui().shellStart(
        {this, platform::ShellStartKind::Program, project::ReaderPath(), {project_->FileName()}});
}

// A book that runs by itself is started directly; otherwise the reader is started with the book as
// its argument. The compile command also comes here when the user agrees to open the new book.
void TFormMain::ToolsLaunch() {
    const std::string book = OutputPath();
    if (!platform::isRegularFile(book)) {
        plainMessage(book + local(tr(" 不存在，请编译你的 eBook 并重试!")));
        return;
    }
    if (pages_->draft().self_executable) {
        platform::ui().shellStart({this, platform::ShellStartKind::Program, book, {}});
    } else {
        platform::ui().shellStart(
            {this, platform::ShellStartKind::Program, project::ReaderPath(), {book}});
    }
}

// Opens the output folder that the pages name now. A blank name is passed over in silence, while a
// folder that does not exist is reported.
void TFormMain::openOutputFolder() {
    if (!project_) return;
    const std::string folder(platform::trimBlanks(pages_->draft().target_directory));
    if (folder.empty()) return;
    if (platform::isFolder(folder)) {
        platform::ui().shellStart({this, platform::ShellStartKind::Folder, folder, {}});
    } else {
        plainMessage(local(tr("文件夹 ")) + folder + local(tr(" 不存在。")));
    }
}

void TFormMain::HelpContents() {
    // The user's guide in the editor's language.
    const bool chinese = platform::productLanguage().language() == QLocale::Chinese;
    const std::string help =
        platform::combinePath(platform::hostFolder(), chinese ? "qbhelp.exe" : "qbhelp_en.exe");
    if (!platform::isRegularFile(help)) {
        plainMessage(local(tr("找不到帮助程序 ")) + help + local(tr("。")));
        return;
    }
    if (!platform::ui().shellStart({this, platform::ShellStartKind::Program, help, {}}))
        plainMessage(local(tr("无法启动帮助程序 ")) + help + local(tr("。")));
}

void TFormMain::openWebSite() {
    platform::ui().shellStart({this, platform::ShellStartKind::Document, QB_WEB_SITE, {}});
}

void TFormMain::HelpAbout() {
    TFormSplash about(this);
    about.exec();
}

void TFormMain::ProjectDefault() {
    TFormProjectDefaultSetting dialog(stores_.defaults, this);
    dialog.exec();
}

void TFormMain::ToolsOptions() {
    TFormOptions dialog(stores_.options, this);
    dialog.exec();
}

void TFormMain::showTaskList() {
    // The namespace must be written out, because inside the class the plain name finds this member
    // and not the free function.
    editor::showTaskList(
        *pages_, [this](const char* key) { ShowPage(key); },
        project_ ? project_->FileName() : std::string(), this);
}

// The changed state is the undo history's clean mark. resetClean() removes the mark altogether, so
// no amount of undoing makes the project count as saved, as suits a new project that was never
// written.
void TFormMain::setModified(bool modified) {
    if (modified)
        history_.resetClean();
    else
        history_.setClean();
}

// Blocks the window's commands during a long run. Besides disabling the widgets, the flag makes
// idle() and closeEvent() hold back while the progress window processes events. It is a plain flag
// and not a count, so the first call with false ends the busy state.
void TFormMain::setBusy(bool busy) {
    busy_ = busy;
    centralWidget()->setEnabled(!busy);
    menuBar()->setEnabled(!busy);
    // The toolbar is found by the object name that createToolBar() gave it, and the result is used
    // untested, so the two names must agree.
    findChild<QToolBar*>(QStringLiteral("ToolBar"))->setEnabled(!busy);
}

void TFormMain::enableCommand(const char* name, const QString& whyNot) {
    // No tooltip of its own when enabled: the menus show only the reasons.
    editor::enableCommand(*action(name), whyNot);
}

// Brings the commands in line with the present state; idle() calls it on each pass. Each command
// gets an empty reason when it can be used, or the text that explains why it cannot.
void TFormMain::updateCommands() {
    // An edit still open in a field counts as well, although it has not reached the undo history
    // yet; saveIfModified() would commit it first.
    enableCommand("FileSave",
                  isModified() || pages_->hasOpenEdit() ? QString() : tr("没有未保存的更改。"));
    enableCommand("EditUndo", history_.canUndo() ? QString() : tr("没有可以撤销的编辑。"));
    enableCommand("EditRedo", history_.canRedo() ? QString() : tr("没有可以重做的编辑。"));
    // Compiling and previewing share the same conditions, so the reason is worked out once and
    // shown in the status bar too.
    const QString whyNot = whyNotCompilable();
    enableCommand("ProjectCompile", whyNot);
    enableCommand("ProjectPreview", whyNot);
    compileState_->setText(whyNot.isEmpty() ? QString() : tr("不能编译：") + whyNot);
    try {
        const std::string book = OutputPath();
        // Three cases: no path can be formed yet, the book exists and can be started, or the path
        // is known but nothing has been compiled there.
        enableCommand(
            "ToolsLaunch",
            book.empty() ? tr("还没有 eBook 文件：请在“编译程序选项”页设置输出文件夹和文件名。")
            : platform::isRegularFile(book)
                ? QString()
                : tr("还没有编译的 eBook：%1 不存在。").arg(platform::fromLocalText(book)));
    } catch (const std::exception&) {
        // The launch command keeps its state.
    }
}

void TFormMain::idle() {
    // The compile progress window processes events while the engine runs:
    // that is no idle moment.
    if (inIdle_ || busy_) return;
    // A message box runs an event loop of its own, in which the timer goes on firing. The flag
    // keeps those calls from entering here a second time.
    inIdle_ = true;
    updateCommands();
    if (!pendingMessage_.empty()) {
        // The text is taken out before it is shown, so it appears once, even if showing it throws.
        const std::string message = std::exchange(pendingMessage_, {});
        try {
            informationMessage(message);
        } catch (const std::exception&) {
            // Nothing more to say when the message itself cannot be shown.
        }
    }
    inIdle_ = false;
}

// Offers a last chance to save after an error that nothing else caught. It does not end the
// program itself, and a yes writes nothing when there are no changes.
void TFormMain::answerEscapedError() {
    pages_->commitOpenEdits();
    const MessageAnswer answer =
        platform::showMessage(this, local(tr("检测到发生异常错误。你想在退出前保存方案数据吗？")),
                              local(tr("临界错误")), MessageButtons::YesNo, MessageIcon::Question);
    if (answer == MessageAnswer::Yes && isModified()) SaveProject();
}

void TFormMain::plainMessage(const std::string& text) {
    platform::showMessage(this, text, kAppTitle);
}

void TFormMain::informationMessage(const std::string& text) {
    platform::showMessage(this, text, kAppTitle, MessageButtons::Ok, MessageIcon::Information);
}

// Called during Load, this takes ownership of the project and makes it the open one.
void TFormMain::ProjectLoaded(project::TProject* project) {
    // A report of the project that was open leads to what is no longer there;
    // closing stops its check.
    delete linkReportOver(this);
    // This frees the project that was open before. The guard, the pages, the recent files and the
    // caption are then all brought up to date from the new one.
    project_.reset(project);
    fileGuard_.remember(project_->FileName());
    pages_->fillAll(*project_);
    stores_.recentFiles.Add(project_->FileName());
    UpdateCaption();
}

// Lets the contents page write its table into the given element. The cast relies on the page
// registered under kToc being a TocPage, and the result is true whatever was written.
bool TFormMain::WriteToc(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* element) {
    static_cast<TocPage*>(pages_->page(page_key::kToc))->writeToc(document, element);
    return true;
}

// Decides whether the window may close. While busy it refuses without a question, because the
// running command still uses the window. Otherwise open edits are committed and unsaved changes
// are asked about: no closes without saving, and cancel keeps the window open.
void TFormMain::closeEvent(QCloseEvent* event) {
    if (busy_) {
        event->ignore();
        return;
    }
    pages_->commitOpenEdits();
    if (isModified()) {
        const MessageAnswer answer = platform::showMessage(
            this, local(tr("你的 eBook 设置已经更改，你想在退出前保存它吗？")),
            local(tr("退出确认")), MessageButtons::YesNoCancel, MessageIcon::Question);
        // A failed write keeps the window, and the changes, open; a save the
        // author gave up closes as asked.
        if (answer == MessageAnswer::Cancel ||
            (answer == MessageAnswer::Yes && save() == SaveOutcome::Failed)) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

}  // namespace editor
