#pragma once
// TFormMain: the editor's main window around the one open project. It shows
// one settings page at a time beside the navigation pane, carries the menus
// and the toolbar, runs the project commands, and is the project's
// IProjectUI and the settings pages' PageHost.

#include "base/glyphs.h"
#include "base/settings_page.h"
#include "options/stores.h"
#include "pages/page_set.h"
#include "shell/project_file_guard.h"
#include "shell/splash.h"

#include "platform/owned_com_object.h"
#include "project/project_ui.h"

#include <QMainWindow>
#include <QPointer>
#include <QUndoStack>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
struct IQBCore;
struct IQBWizard;

namespace project {
class TProject;
}  // namespace project

namespace editor {

class NavigationPane;

// The exports the editor binds at load time: the engine's QBCore and the
// wizard's QBWizard. Tests put their own in their place.
struct EditorExports {
    IQBCore* (*core)();
    IQBWizard* (*wizard)();
};
EditorExports linkedExports();

class TFormMain final
    : public QMainWindow,
      public PageHost,
      public platform::OwnedComObject<project::IProjectUI, project::IID_IProjectUI> {
    Q_OBJECT

public:
    TFormMain(EditorStores& stores, EditorExports exports = linkedExports(),
              QWidget* parent = nullptr);
    // Records the open project's file among the recent files.
    ~TFormMain() override;

    // The start-up splash, removed by the wizard start-up action before the
    // wizard shows.
    void setStartupSplash(TFormSplash* splash) { splash_ = splash; }
    // Makes the first project: the one named on the command line when given,
    // otherwise by the start-up action of the program options. Then shows the
    // "Project Details" page; the project counts as unmodified.
    void start(const std::optional<std::string>& commandLineProject);

    project::TProject* project() const { return project_.get(); }
    // Modified: the project differs from its file. The history knows when
    // it returns to the saved state; a project never saved, or whose save
    // failed, counts as modified until it is saved.
    bool isModified() const { return !history_.isClean(); }
    void setModified(bool modified);
    const std::string& currentPage() const { return currentPage_; }
    // While the compile engine runs the window takes no input: its menus,
    // toolbar and pages are disabled and it cannot be closed. The window
    // itself stays enabled, so that the message boxes it owns can be answered.
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    const std::string& pendingMessage() const { return pendingMessage_; }
    // A message for the user once the application is idle (the compile
    // progress window hands its messages over this way).
    void setPendingMessage(std::string text) { pendingMessage_ = std::move(text); }

    // False for a key that names no page.
    bool ShowPage(const std::string& key);
    void UpdateCaption();

    // The project commands. Each asks its questions before anything changes.
    void NewProject();
    bool NewProjectFromWizard();
    bool OpenProjectFile(const std::string& path);
    bool SaveProject();
    // What the commands that read the saved file (compile, preview, export)
    // run first: ends an edit still open on a page, then saves when the
    // pages hold changes. False when a save was needed and did not happen.
    bool saveIfModified();
    void FileOpen();
    void FileSaveAs();
    void ProjectCompile();
    void ProjectPreview();
    void ToolsLaunch();
    void openOutputFolder();
    void HelpContents();
    void openWebSite();
    void HelpAbout();
    void ProjectDefault();
    void ToolsOptions();
    void showTaskList();
    void openRecentFile(int place);

    // Checks and values read from the pages' fields, not from the project.
    bool CheckProjectFilePlace(const std::string& path);
    bool CheckOutputFolder();
    std::string OutputPath() const;
    bool CanCompile() const { return whyNotCompilable().isEmpty(); }
    // What keeps Compile and Preview disabled, for the author: the first
    // field CanCompile finds missing, and the page that holds it; empty when
    // nothing does.
    QString whyNotCompilable() const;

    // What the window does whenever the application is idle: re-evaluates
    // which commands are enabled and shows the pending message.
    void idle();
    // An error escaped the event loop: offers to save the project first.
    void answerEscapedError();

    // PageHost.
    platform::WindowHandle dialogOwner() const override;
    std::string sourceFolder() const override;
    std::string startPage() const override { return pages_->draft().start_page; }
    bool splashOnScreen() const override;
    QUndoStack& history() override { return history_; }

    // IProjectUI. References do not govern the window's lifetime.
    void QB_STDCALL ProjectLoaded(project::TProject* project) override;
    bool QB_STDCALL WriteToc(tinyxml2::XMLDocument* document,
                             tinyxml2::XMLElement* element) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();

public:
    // The command's action by its name ("FileSave", "ToolsLaunch", ...); the
    // recent-file entries are "FileRecent1" to "FileRecent4".
    QAction* action(const std::string& name) const;
    // Fills the recent-file entries of the File menu; runs whenever it opens.
    void rebuildRecentMenu();

private:
    // What came of a save: written; given up by the author (a cancelled
    // dialog, a refused overwrite); or failed while writing, which the author
    // has been told.
    enum class SaveOutcome { Saved, Declined, Failed };
    SaveOutcome save();
    // Stores the pages and writes the project to `file`, which becomes its
    // file name and the first recent file. A failed write keeps the former
    // file name and the changes marked.
    SaveOutcome writeProject(const std::string& file);
    // The save dialog: a project never saved is proposed above its source
    // folder, the nearest place it may go; a name inside the source folder is
    // refused and the dialog shown again.
    std::optional<std::string> chooseProjectFile(std::string title, std::string filter);
    // Gives the open project the table `qbc toc --from-folder` makes of its
    // source folder (pages by their titles, in natural order), shown in the
    // reader; nothing when the folder holds no page.
    void addTableFromFolder();
    void updateCommands();
    // Enables the command `name`; a disabled one says why in its tooltip.
    void enableCommand(const char* name, const QString& whyNot);
    void openAtStart(const std::string& path);
    // Loads `fresh`, whose ProjectLoaded makes it the open project; on an
    // error shows its text and frees it, as it frees a document that is not
    // valid. True when it was adopted.
    bool loadAndAdopt(std::unique_ptr<project::TProject> fresh);
    // Asks before a new project replaces unsaved changes.
    bool confirmDiscardForNew();
    void plainMessage(const std::string& text);
    void informationMessage(const std::string& text);

    QAction* addAction(const char* name, const QString& text, Glyph glyph,
                       std::function<void()> command);

    EditorStores& stores_;
    const EditorExports exports_;
    std::unique_ptr<project::TProject> project_;
    ProjectFileGuard fileGuard_;  // the project file as loaded or last saved
    QUndoStack history_;          // of the open project, kept across saves
    std::string currentPage_;
    std::string pendingMessage_;
    bool inIdle_ = false;
    bool busy_ = false;
    QPointer<TFormSplash> splash_;
    NavigationPane* navigation_ = nullptr;
    QLabel* pageHeading_ = nullptr;
    QStackedWidget* pageArea_ = nullptr;
    PageSet* pages_ = nullptr;
    std::map<std::string, QAction*> actions_;
    QMenu* fileMenu_ = nullptr;
    // The status bar's account of a Compile that cannot run.
    QLabel* compileState_ = nullptr;
    std::vector<QAction*> recentActions_;
};

}  // namespace editor
