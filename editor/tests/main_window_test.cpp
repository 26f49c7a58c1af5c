// The main window as a shell: start-up, the project commands with their
// questions, the checks and values read from the pages, the File menu's
// recent files, the enabling rules and closing.

#include "shell_fixture.h"

#include "base/page_keys.h"
#include "options/store_dialogs.h"
#include "previews/about_previews.h"
#include "shell/form_compiling_progress.h"
#include "tasks/form_task_list.h"
#include "tasks/link_report.h"

#include "check/book_input.h"
#include "check/toc_builder.h"
#include "platform/host.h"
#include "platform/path.h"
#include "program_run.h"
#include "project/contents_settings.h"
#include "project/source_folder.h"
#include "project/standalone_project_ui.h"
#include "project/toc.h"

#include <tinyxml2.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <functional>

namespace {

using platform::MessageAnswer;
using platform::RecordedUiCall;
using shelltest::local;
using StartupAction = editor::StartupAction;

// Drives a main window through its commands and pages while `ui` records the messages, file
// dialogs and program starts and gives scripted answers. A test queues the answers first, runs a
// command, then compares the recorded calls, the project's settings, the recent files and the
// files on disk. `stores` lives outside the window, so it can be set before start() and read after
// the window has closed; closeWindow() lets a test begin again with a new window. UndoTest builds
// on the same fixture for the edit history, and the command line test runs the built program as a
// process of its own.
class MainWindowTest : public shelltest::ShellTest {
protected:
    // A started window whose open project is `file`.
    editor::TFormMain& openedOn(const std::string& file) {
        // Start-up without a command line project opens the first recent file, and Add puts the
        // newest name first. Files a test added earlier therefore move down by one place.
        stores.recentFiles.Add(file);
        window().start(std::nullopt);
        EXPECT_EQ(window().project()->FileName(), file);
        // Drops what start-up recorded, so that calls()[0] in a test is the first thing its own
        // commands asked.
        ui.clear();
        return window();
    }

    std::vector<RecordedUiCall> starts() const {
        return ui.calls(RecordedUiCall::Kind::ShellStart);
    }
};

TEST_F(MainWindowTest, StartupActionsGiveAnUnmodifiedProjectOnTheDetailsPage) {
    const std::string saved = writeProject(QStringLiteral("saved.qbj"));
    const struct {
        const char* name;
        StartupAction action;
        bool recentFile;
        bool opensFile;
    } cases[] = {
        {"last opened, empty list", StartupAction::LastOpened, false, false},
        {"last opened", StartupAction::LastOpened, true, true},
        {"new", StartupAction::New, true, false},
    };
    for (const auto& c : cases) {
        closeWindow();
        // Reset after the old window has closed and not before: closing records the open project
        // as a recent file, which would otherwise reach the next case and turn an empty list into
        // a filled one.
        stores = {};
        stores.options.startup = c.action;
        stores.defaults.author = "Default author";
        if (c.recentFile) stores.recentFiles.Add(saved);
        editor::TFormMain& main = window();
        main.start(std::nullopt);
        ASSERT_NE(main.project(), nullptr) << c.name;
        EXPECT_FALSE(main.isModified()) << c.name;
        EXPECT_EQ(main.currentPage(), editor::page_key::kProjectDetails) << c.name;
        EXPECT_EQ(main.project()->FileName(), c.opensFile ? saved : "") << c.name;
        EXPECT_EQ(main.windowTitle(),
                  c.opensFile ? QStringLiteral("Quillbind - ") + QString::fromLocal8Bit(saved)
                              : QStringLiteral("Quillbind"))
            << c.name;
        if (!c.opensFile) {
            EXPECT_EQ(main.project()->settings.author, "Default author") << c.name;
            // 32 hexadecimal digits, 4 hyphens and 2 braces make the 38 characters of a GUID in
            // its braced form.
            EXPECT_EQ(main.project()->settings.guid.size(), 38u) << c.name;
        }
        EXPECT_TRUE(messages().empty()) << c.name;
    }
}

TEST_F(MainWindowTest, UnreadableLastProjectShowsTheParserTextAndStartsANewOne) {
    // Both elements are left open, so the XML parser rejects the text. Its message is the parser's
    // own, which is why the test asks only that there is one.
    const std::string broken = writeFile(QStringLiteral("broken.qbj"), "<project><config>");
    stores.recentFiles.Add(broken);
    window().start(std::nullopt);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_FALSE(messages()[0].empty());
    EXPECT_EQ(ui.calls()[0].caption, "Quillbind");
    ASSERT_NE(window().project(), nullptr);
    EXPECT_EQ(window().project()->FileName(), "");
    EXPECT_FALSE(window().isModified());
}

TEST_F(MainWindowTest, CommandLineProjectOpensInsteadOfTheStartupAction) {
    const std::string saved = writeProject(QStringLiteral("saved.qbj"));
    // The wizard is set as the start-up action so that its run count would betray the action
    // running beside the command line project.
    stores.options.startup = StartupAction::NewWizard;
    window().start(saved);
    EXPECT_EQ(wizard.runs, 0);
    EXPECT_EQ(window().project()->FileName(), saved);

    closeWindow();
    ui.clear();
    window().start(path(QStringLiteral("gone.qbj")));
    EXPECT_EQ(messages(),
              std::vector{path(QStringLiteral("gone.qbj")) + local(QStringLiteral(" 不存在!"))});
    EXPECT_EQ(window().project()->FileName(), "");
    EXPECT_FALSE(window().isModified());

    // A file without a project starts a new, unnamed one, so that no save
    // overwrites the file.
    closeWindow();
    ui.clear();
    const std::string empty = writeFile(QStringLiteral("empty.qbj"), "<?xml version=\"1.0\"?>");
    window().start(empty);
    EXPECT_EQ(messages(), std::vector<std::string>{"Project Data is invalid!"});
    EXPECT_EQ(window().project()->FileName(), "");
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Quillbind"));
    EXPECT_FALSE(window().isModified());
}

TEST_F(MainWindowTest, WizardAtStartupLeavesAnUnmodifiedProjectThatCannotBeAnalysed) {
    stores.options.startup = StartupAction::NewWizard;
    // The wizard hands over strings by name. The icon is filled and the splash is empty, and the
    // two settings that depend on them come out on and off below.
    wizard.values = {{"source_dir", "/src"},       {"title", "T"},
                     {"icon", "/src/i.ico"},       {"splash", ""},
                     {"start_page", "/src/a.htm"}, {"filename", "book"},
                     {"output_folder", "/out"},    {"self_executable", "true"}};
    window().start(std::nullopt);
    ASSERT_EQ(wizard.runs, 1);
    // By the time start() returns no reference to the wizard is held any more.
    EXPECT_EQ(wizard.references, 0);
    EXPECT_EQ(wizard.lastSize, 512);
    const project::ProjectSettings& settings = window().project()->settings;
    EXPECT_EQ(settings.ebook_directory, "/src");
    EXPECT_EQ(settings.title, "T");
    EXPECT_TRUE(settings.customize_ebook_icon);
    EXPECT_FALSE(settings.show_splash);
    EXPECT_EQ(settings.start_page, "/src/a.htm");
    EXPECT_EQ(settings.ebk_filename, "book");
    EXPECT_EQ(settings.target_directory, "/out");
    EXPECT_TRUE(settings.self_executable);
    EXPECT_FALSE(window().isModified());

    // The real engine reads the file on disk, and there is none.
    closeWindow();
    {
        // The real engine takes the place of the recording one, while the wizard stays the
        // fixture's. This is a second window beside the fixture's, so it gets its own start and
        // its own close.
        editor::TFormMain main(stores, {&QBCore, &shelltest::createFakeWizard});
        main.start(std::nullopt);
        ui.clear();
        // The project counts as unmodified, so the compile opens no save dialog and goes straight
        // to the engine. The engine's failure is therefore the first call recorded.
        main.ProjectCompile();
        EXPECT_EQ(messages(), std::vector{local(QStringLiteral("分析方案文件失败!"))});
        EXPECT_EQ(ui.calls()[0].caption, local(QStringLiteral("错误")));
        EXPECT_TRUE(main.close());
        // Still the one message from the compile: closing an unmodified project asks nothing.
        EXPECT_EQ(messages().size(), 1u);
    }
}

TEST_F(MainWindowTest, WizardValuesTurnOnTheirSettingsExactlyAsTheRulesSay) {
    // The three values act independently: a filled icon or splash turns its setting on, an empty
    // one turns it off. The executable flag is compared exactly, so "true" sets it and "TRUE" does
    // not.
    const struct {
        const char* icon;
        const char* splash;
        const char* selfExecutable;
        bool customIcon;
        bool showSplash;
        bool exe;
    } cases[] = {
        {"", "/s.gif", "TRUE", false, true, false},
        {"/i.ico", "", "false", true, false, false},
        {"", "", "true", false, false, true},
    };
    window().start(std::nullopt);
    for (const auto& c : cases) {
        wizard.values = {
            {"icon", c.icon}, {"splash", c.splash}, {"self_executable", c.selfExecutable}};
        ASSERT_TRUE(window().NewProjectFromWizard());
        EXPECT_TRUE(window().isModified());
        const project::ProjectSettings& settings = window().project()->settings;
        EXPECT_EQ(settings.customize_ebook_icon, c.customIcon) << c.icon;
        EXPECT_EQ(settings.show_splash, c.showSplash) << c.splash;
        EXPECT_EQ(settings.self_executable, c.exe) << c.selfExecutable;
        // The new project counts as modified, so without this the next pass would be asked whether
        // to replace it, and no answer is queued for that.
        window().setModified(false);
    }
    // A wizard that ends with this result makes no project. The pointer is compared, since a new
    // project would be another object.
    wizard.runResult = -1;
    project::TProject* before = window().project();
    EXPECT_FALSE(window().NewProjectFromWizard());
    EXPECT_EQ(window().project(), before);
}

TEST_F(MainWindowTest, NewProjectAsksBeforeReplacingChanges) {
    window().start(std::nullopt);
    project::TProject* before = window().project();
    window().setModified(true);
    ui.answerNext(MessageAnswer::No);
    window().NewProject();
    EXPECT_EQ(window().project(), before);
    EXPECT_TRUE(window().isModified());
    ASSERT_EQ(ui.calls().size(), 1u);
    EXPECT_EQ(ui.calls()[0].text,
              local(QStringLiteral("当前更改没有保存，你想创建一个新方案吗？")));
    EXPECT_EQ(ui.calls()[0].caption, local(QStringLiteral("新建方案")));
    EXPECT_EQ(ui.calls()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(ui.calls()[0].icon, platform::MessageIcon::Information);

    ui.answerNext(MessageAnswer::Yes);
    window().NewProject();
    // A project made by command counts as modified from the start, unlike the one made at
    // start-up. That is why the wizard below has something to ask about.
    EXPECT_NE(window().project(), before);
    EXPECT_TRUE(window().isModified());
    // The wizard asks the same question; No runs no wizard.
    ui.answerNext(MessageAnswer::No);
    EXPECT_FALSE(window().NewProjectFromWizard());
    EXPECT_EQ(wizard.runs, 0);
}

TEST_F(MainWindowTest, OpeningAsksToSaveChangesFirst) {
    const std::string first = writeProject(QStringLiteral("first.qbj"));
    const std::string second = writeProject(QStringLiteral("second.qbj"));
    openedOn(first);
    setField("EditProjectTitle", "changed");
    window().setModified(true);
    // Yes saves without a file dialog because the project already has a name; opening goes on only
    // after that save.
    ui.answerNext(MessageAnswer::Yes);
    EXPECT_TRUE(window().OpenProjectFile(second));
    EXPECT_EQ(ui.calls()[0].text, local(QStringLiteral("你的方案已经更改。你想保存更改吗？")));
    EXPECT_EQ(ui.calls()[0].caption, local(QStringLiteral("保存方案")));
    EXPECT_EQ(window().project()->FileName(), second);
    EXPECT_FALSE(window().isModified());
    // The first file was saved with the change.
    ASSERT_TRUE(window().OpenProjectFile(first));
    EXPECT_EQ(window().project()->settings.title, "changed");

    setField("EditProjectTitle", "discarded");
    window().setModified(true);
    ui.answerNext(MessageAnswer::No);
    // The detour over the second file makes the title below come from disk and not from what the
    // window still showed.
    ASSERT_TRUE(window().OpenProjectFile(second));
    ASSERT_TRUE(window().OpenProjectFile(first));
    EXPECT_EQ(window().project()->settings.title, "changed");
}

TEST_F(MainWindowTest, OpeningAMissingOrBrokenFileKeepsTheOpenProjectAndItsEdits) {
    const std::string first = writeProject(QStringLiteral("first.qbj"));
    openedOn(first);
    project::TProject* open = window().project();
    setField("EditProjectTitle", "unsaved edit");
    window().setModified(true);
    // The save question comes before the file is looked for, so No is needed even though the open
    // then fails. It gives up the edits only if the other project really opens.
    ui.answerNext(MessageAnswer::No);
    const std::string missing = path(QStringLiteral("missing.qbj"));
    EXPECT_FALSE(window().OpenProjectFile(missing));
    EXPECT_EQ(messages().back(), missing + local(QStringLiteral(" 不存在!")));
    // The same object and not merely the same name: a failed open must not replace the project,
    // because the pages still show its unsaved edits.
    EXPECT_EQ(window().project(), open);
    EXPECT_TRUE(window().isModified());

    ui.answerNext(MessageAnswer::No);
    const std::string broken = writeFile(QStringLiteral("broken.qbj"), "<project><config>");
    EXPECT_FALSE(window().OpenProjectFile(broken));
    EXPECT_EQ(window().project(), open);
    EXPECT_EQ(window().project()->FileName(), first);
    EXPECT_EQ(window().windowTitle(),
              QStringLiteral("Quillbind - ") + QString::fromLocal8Bit(first));
    EXPECT_TRUE(window().isModified());
    EXPECT_EQ(window().findChild<QLineEdit*>(QStringLiteral("EditProjectTitle"))->text(),
              QStringLiteral("unsaved edit"));

    // Yes to saving, and the save fails: nothing is opened either.
    ui.answerNext(MessageAnswer::Yes);
    QFile::remove(QString::fromLocal8Bit(first));
    // A folder now stands under the project's own name, so writing the file fails. The failed save
    // has to stop the open before the second project is loaded.
    QDir().mkpath(QString::fromLocal8Bit(first));
    EXPECT_FALSE(window().OpenProjectFile(writeProject(QStringLiteral("second.qbj"))));
    EXPECT_EQ(window().project(), open);
    EXPECT_TRUE(window().isModified());
}

// A file the parser reads but that holds no project (no root element) is
// refused like a broken one, by the Open dialog and by the recent files: the
// open project keeps its edits, and a save goes to its own file.
TEST_F(MainWindowTest, OpeningAFileWithoutAProjectKeepsTheOpenProjectAndItsEdits) {
    const std::string first = writeProject(QStringLiteral("first.qbj"));
    const std::string empty = writeFile(QStringLiteral("empty.qbj"), "<!-- no project -->");
    for (const bool fromRecentFiles : {false, true}) {
        closeWindow();
        stores = {};
        // Added before openedOn() adds the first file, so the file without a project ends up
        // second in the list.
        stores.recentFiles.Add(empty);
        editor::TFormMain& main = openedOn(first);
        project::TProject* open = main.project();
        setField("EditProjectTitle", "unsaved edit");
        main.setModified(true);
        ui.answerNext(MessageAnswer::No);
        if (fromRecentFiles) {
            main.rebuildRecentMenu();
            // The list counts from 0 and the menu items from 1, so index 1 is the item FileRecent2
            // triggered next.
            ASSERT_EQ(stores.recentFiles.Get(1), empty);
            main.action("FileRecent2")->trigger();
        } else {
            ui.chooseFileNext(empty);
            main.FileOpen();
        }
        const auto shown = ui.calls(RecordedUiCall::Kind::Message);
        // The save question is the first message and the refusal the second, on both ways of
        // opening.
        ASSERT_EQ(shown.size(), 2u) << fromRecentFiles;
        EXPECT_EQ(shown[1].text, "Project Data is invalid!");
        EXPECT_EQ(shown[1].caption, "Error");
        EXPECT_EQ(main.project(), open) << fromRecentFiles;
        EXPECT_EQ(main.windowTitle(),
                  QStringLiteral("Quillbind - ") + QString::fromLocal8Bit(first));
        EXPECT_TRUE(main.isModified()) << fromRecentFiles;
        EXPECT_EQ(main.findChild<QLineEdit*>(QStringLiteral("EditProjectTitle"))->text(),
                  QStringLiteral("unsaved edit"));
        // A refused file does not move up in the list; the open project stays in front.
        EXPECT_EQ(stores.recentFiles.Get(0), first) << fromRecentFiles;

        // Saving now is the real test of the refusal: had the window taken over the other file's
        // name, this would write the edits there. The bytes of both files are compared to see
        // which one was written.
        EXPECT_TRUE(main.SaveProject());
        const auto bytesOf = [](const std::string& file) {
            QFile read(QString::fromLocal8Bit(file));
            return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
        };
        EXPECT_EQ(bytesOf(empty), QByteArray("<!-- no project -->"));
        EXPECT_TRUE(bytesOf(first).contains("unsaved edit"));
    }
}

// The first save proposes the folder above the source folder; a name inside
// the source folder is refused and the dialog comes back, for the save and
// for the compile that needs it.
TEST_F(MainWindowTest, SavingANewProjectIntoItsSourceFolderReturnsToTheDialog) {
    const std::string expected = local(QStringLiteral("方案文件不能保存到 eBook 源目录。")) +
                                 std::string(21, ' ') + "\r" +
                                 local(QStringLiteral("请更改目录并重试!"));
    // The folder that holds `book`, and so the one every dialog should propose, also after a
    // refused name.
    const std::string work = platform::removeFileName(path(QStringLiteral("p.qbj")));
    for (const bool compile : {false, true}) {
        closeWindow();
        ui.clear();
        stores.recentFiles = {};
        window().start(std::nullopt);
        setField("EditEbkSourceDir", makeFolder(QStringLiteral("book")));
        makeFolder(QStringLiteral("book/sub"));
        window().setModified(true);
        // Three choices for three dialogs: directly in the source folder, in a subfolder of it,
        // and beside it. The first two are refused with the same message and the third is taken.
        // Refusing the subfolder shows that a comparison with the source folder alone would not
        // do.
        ui.chooseFileNext(path(QStringLiteral("book/p.qbj")));
        ui.chooseFileNext(path(QStringLiteral("book/sub/p.qbj")));
        ui.chooseFileNext(path(QStringLiteral("p.qbj")));
        if (compile)
            window().ProjectCompile();
        else
            EXPECT_TRUE(window().SaveProject());
        // At least two and not exactly two, since a compile goes on after the save and may have
        // messages of its own.
        ASSERT_GE(messages().size(), 2u);
        EXPECT_EQ(messages()[0], expected);
        EXPECT_EQ(messages()[1], expected);
        const auto dialogs = ui.calls(RecordedUiCall::Kind::SaveFile);
        ASSERT_EQ(dialogs.size(), 3u) << compile;
        for (const RecordedUiCall& dialog : dialogs) {
            EXPECT_EQ(dialog.text, local(QStringLiteral("保存 eBook 方案文件")));
            EXPECT_EQ(dialog.filter,
                      local(QStringLiteral("eBook 方案文件 (*.qbj)|*.qbj|所有文件 (*.*)|*.*")));
            EXPECT_EQ(dialog.folder, work) << compile;
        }
        EXPECT_EQ(window().project()->FileName(), path(QStringLiteral("p.qbj")));
        EXPECT_TRUE(QFile::exists(QString::fromLocal8Bit(path(QStringLiteral("p.qbj")))));
        EXPECT_FALSE(window().isModified());
        EXPECT_EQ(stores.recentFiles.Get(0), path(QStringLiteral("p.qbj"))) << compile;
        // The compile went on with the saved file.
        EXPECT_EQ(engine.loadedProject, compile ? path(QStringLiteral("p.qbj")) : "");
    }
}

// Save As writes a copy under the new name, which becomes the open file and
// the first recent file; the book keeps its ID.
TEST_F(MainWindowTest, SaveAsRoundTripsAndBecomesTheFirstRecentFile) {
    const std::string original = writeProject(QStringLiteral("p.qbj"));
    openedOn(original);
    // Read before Save As, to be compared with the ID found in the copy after it has been loaded
    // from disk.
    const std::string guid = window().project()->settings.guid;
    setField("EditProjectTitle", "the copy");
    const std::string copy = path(QStringLiteral("copy.qbj"));
    ui.chooseFileNext(copy);
    window().FileSaveAs();
    ASSERT_EQ(ui.calls(RecordedUiCall::Kind::SaveFile).size(), 1u);
    EXPECT_EQ(ui.calls(RecordedUiCall::Kind::SaveFile)[0].folder, platform::removeFileName(copy));
    EXPECT_EQ(window().project()->FileName(), copy);
    EXPECT_EQ(window().windowTitle(),
              QStringLiteral("Quillbind - ") + QString::fromLocal8Bit(copy));
    EXPECT_EQ(stores.recentFiles.Get(0), copy);
    EXPECT_EQ(stores.recentFiles.Get(1), original);

    // No answer is queued: Save As leaves the project unmodified, so nothing is asked here. The
    // original still has its old title, as the edit went into the copy alone.
    ASSERT_TRUE(window().OpenProjectFile(original));
    EXPECT_EQ(window().project()->settings.title, "Test book");
    ASSERT_TRUE(window().OpenProjectFile(copy));
    EXPECT_EQ(window().project()->settings.title, "the copy");
    EXPECT_EQ(window().project()->settings.guid, guid);
}

TEST_F(MainWindowTest, OutputFolderMustNotBeTheSourceFolder) {
    window().start(std::nullopt);
    // The two paths differ only in case and count as the same folder.
    setField("EditEbkSourceDir", "/Books/Source");
    setField("EditTargetDir", "/books/source");
    EXPECT_FALSE(window().CheckOutputFolder());
    EXPECT_EQ(messages(), std::vector{local(QStringLiteral("eBook 输出目录不能设置到源目录。")) +
                                      std::string(34, ' ') + "\r" +
                                      local(QStringLiteral("请更改 eBook 输出目录并重试!"))});
    setField("EditTargetDir", "/books/out");
    EXPECT_TRUE(window().CheckOutputFolder());
    // An empty output folder passes this check; that a compile needs one is the concern of the
    // enabling rules.
    setField("EditTargetDir", "");
    EXPECT_TRUE(window().CheckOutputFolder());
}

TEST_F(MainWindowTest, OutputPathFromNameFolderAndKind) {
    // Only the extension of the chosen kind counts as already present, in any case: BOOK.EXE stays
    // as typed, while book.ebk as an executable becomes book.ebk.exe. Blanks around folder and
    // name are trimmed and a closing slash is not doubled, so "/out " with " book " gives
    // /out/book.ebk. Without a folder, or with a name of blanks, there is no path at all.
    const struct {
        const char* folder;
        const char* name;
        bool selfExecutable;
        std::string expected;
    } cases[] = {
        {"/out", "book", false, "/out/book.ebk"},
        {"/out", "book", true, "/out/book.exe"},
        {"/out", "BOOK.EXE", true, "/out/BOOK.EXE"},
        {"/out", "book.ebk", true, "/out/book.ebk.exe"},
        {"/out", "book.Ebk", false, "/out/book.Ebk"},
        {"/out ", " book ", false, "/out/book.ebk"},
        {"/out/", "book", false, "/out/book.ebk"},
        {"", "book", false, ""},
        {"/out", "  ", true, ""},
    };
    window().start(std::nullopt);
    for (const auto& c : cases) {
        setField("EditTargetDir", c.folder);
        setField("EditEbkFileName", c.name);
        setChecked("ChkSelfExecutable", c.selfExecutable);
        EXPECT_EQ(window().OutputPath(), c.expected) << c.folder << "|" << c.name;
    }
}

TEST_F(MainWindowTest, RecentFilesInTheFileMenu) {
    const std::string first = writeProject(QStringLiteral("first.qbj"));
    const std::string second = writeProject(QStringLiteral("second.qbj"));
    // Added first, so that openedOn() puts the other file above it: `first` becomes item 1 and
    // `second` item 2.
    stores.recentFiles.Add(second);
    editor::TFormMain& main = openedOn(first);
    main.rebuildRecentMenu();
    EXPECT_EQ(main.action("FileRecent1")->text(),
              QStringLiteral("&1 ") + QString::fromLocal8Bit(first));
    EXPECT_EQ(main.action("FileRecent2")->text(),
              QStringLiteral("&2 ") + QString::fromLocal8Bit(second));
    EXPECT_TRUE(main.action("FileRecent2")->isVisible());
    // The action exists without a file to show and is merely hidden, so it can be looked up at any
    // time.
    EXPECT_FALSE(main.action("FileRecent3")->isVisible());

    // The open file does nothing, not even the save question.
    main.setModified(true);
    main.action("FileRecent1")->trigger();
    EXPECT_TRUE(ui.calls().empty());
    EXPECT_EQ(main.project()->FileName(), first);

    ui.answerNext(MessageAnswer::No);
    main.action("FileRecent2")->trigger();
    EXPECT_EQ(main.project()->FileName(), second);
    // The opened file moves to the front and the one open before drops to second place.
    EXPECT_EQ(stores.recentFiles.Get(0), second);
    EXPECT_EQ(stores.recentFiles.Get(1), first);
}

// The link report left open follows the project: after Save As its next
// check reads the new file's ignore file; another project closes it.
TEST_F(MainWindowTest, TheLinkReportFollowsTheOpenProject) {
    const std::string first = writeProject(QStringLiteral("first.qbj"));
    writeFile(QStringLiteral("book/index.htm"), "<a href=\"gone.htm\">gone</a>");
    editor::TFormMain& main = openedOn(first);
    // Triggering the task list below does not return until the dialog has closed. The click is
    // therefore queued beforehand and runs inside the dialog's own event loop, where the list can
    // be found.
    QTimer::singleShot(0, [&main] {
        main.findChild<editor::TFormTaskList*>()
            ->findChild<QPushButton*>(QStringLiteral("liLinkReport"))
            ->click();
    });
    main.action("ProjectTaskList")->trigger();
    // A guarded pointer, because the window deletes the report later in the test; it turns null
    // then, where a plain pointer would dangle.
    QPointer<editor::LinkReport> report = main.findChild<editor::LinkReport*>();
    ASSERT_NE(report, nullptr);
    // Waits for a check that has just been started and returns its codes. Nothing may process
    // events between the start and this call, or the signal could be gone before the spy exists.
    const auto checked = [&report] {
        QSignalSpy ended(report.data(), &editor::LinkReport::checkEnded);
        EXPECT_TRUE(ended.wait(10'000));
        std::vector<std::string> codes;
        for (const check::Finding& finding : report->findings()) codes.push_back(finding.code);
        return codes;
    };
    EXPECT_EQ(checked(), std::vector<std::string>{"missing-file"});

    const std::string renamed = path(QStringLiteral("renamed.qbj"));
    // Named after the file that Save As is about to create. The page still has its broken link, so
    // an empty result can come only from a check that has taken over the new project name.
    writeFile(QStringLiteral("renamed.qbj.check-ignore"), "missing-file\n");
    ui.chooseFileNext(renamed);
    main.FileSaveAs();
    ASSERT_EQ(main.project()->FileName(), renamed);
    report->findChild<QPushButton*>(QStringLiteral("BtnCheckAgain"))->click();
    EXPECT_EQ(checked(), std::vector<std::string>{});

    const std::string second = writeProject(QStringLiteral("second.qbj"));
    ASSERT_TRUE(main.OpenProjectFile(second));
    // Already null when the open returns, so the report is destroyed and not just hidden.
    EXPECT_TRUE(report.isNull()) << "the report of the project that was open is closed";
}

TEST_F(MainWindowTest, CommandsAreEnabledByTheirRules) {
    const std::string file = writeProject(QStringLiteral("p.qbj"));
    editor::TFormMain& main = openedOn(file);
    // Idle time is when these commands are enabled or disabled, so a change has to be followed by
    // idle() before isEnabled() means anything.
    main.idle();
    EXPECT_FALSE(main.action("FileSave")->isEnabled());
    EXPECT_TRUE(main.action("ProjectCompile")->isEnabled());
    EXPECT_TRUE(main.action("ProjectPreview")->isEnabled());
    EXPECT_FALSE(main.action("ToolsLaunch")->isEnabled());

    // An edit on any page marks the project modified.
    setField("EditProjectTitle", "Another title");
    // The compiled book need only exist for the launch command to be enabled; its content is not
    // looked at here.
    writeFile(QStringLiteral("out/test.ebk"));
    main.idle();
    EXPECT_TRUE(main.isModified());
    EXPECT_TRUE(main.action("FileSave")->isEnabled());
    EXPECT_TRUE(main.action("ToolsLaunch")->isEnabled());

    setField("EditEbkStartPage", path(QStringLiteral("book/none.htm")));
    main.idle();
    EXPECT_FALSE(main.action("ProjectCompile")->isEnabled());
    // The start page is put right again first, so that the customised About box is the one thing
    // left to disable the preview.
    setField("EditEbkStartPage", path(QStringLiteral("book/index.htm")));
    setChecked("RadioAboutUserCustomized", true);
    main.idle();
    EXPECT_FALSE(main.action("ProjectPreview")->isEnabled());
}

// A disabled command says why in its tooltip; a Compile that cannot run says
// it in the status bar too.
TEST_F(MainWindowTest, DisabledCommandsSayWhy) {
    const std::string file = writeProject(QStringLiteral("p.qbj"));
    editor::TFormMain& main = openedOn(file);
    auto* compileState = main.findChild<QLabel*>(QStringLiteral("CompileState"));
    ASSERT_NE(compileState, nullptr);
    main.idle();
    EXPECT_EQ(main.action("FileSave")->toolTip(), QStringLiteral("保存(S)\n没有未保存的更改。"));
    EXPECT_EQ(main.action("EditUndo")->toolTip(), QStringLiteral("撤销\n没有可以撤销的编辑。"));
    EXPECT_EQ(main.action("EditRedo")->toolTip(), QStringLiteral("重做\n没有可以重做的编辑。"));
    EXPECT_EQ(main.action("ToolsLaunch")->toolTip(),
              QStringLiteral("打开 eBook\n还没有编译的 eBook：%1 不存在。")
                  .arg(QString::fromLocal8Bit(path(QStringLiteral("out/test.ebk")))));
    // An enabled command has its plain caption as tooltip; the reason comes after a line break, so
    // no break means no reason is given.
    EXPECT_FALSE(main.action("ProjectCompile")->toolTip().contains(QLatin1Char('\n')));
    EXPECT_EQ(compileState->text(), QString());

    // Each case spoils one condition of a project that could otherwise compile, so the reason
    // shown is that condition's own. Compile, preview and the status bar must all give the same
    // reason, each after its own lead-in.
    const struct {
        const char* field;  // a field emptied or pointed nowhere, or a radio button checked
        const char* text;
        const char* reason;
    } cases[] = {
        {"EditProjectTitle", "", "eBook 没有标题：请在“方案详细信息”页填写。"},
        {"EditTargetDir", "", "没有 eBook 输出文件夹：请在“编译程序选项”页选择。"},
        {"EditEbkFileName", "", "没有 eBook 文件名：请在“编译程序选项”页填写。"},
        {"EditEbkSourceDir", "/nowhere", "eBook 源文件夹不存在：请在“文件”页选择。"},
        {"EditEbkStartPage", "/nowhere.htm", "开始页不存在：请在“文件”页选择。"},
        {"RadioAboutUserCustomized", nullptr,
         "自定义的关于对话框缺少内容文件、宽度或高度：请在“关于对话框”页填写。"},
    };
    for (const auto& c : cases) {
        // Reopening drops the edit of the previous case. The second half of the condition accepts
        // an open that returns false as long as the right project is the open one.
        ASSERT_TRUE(main.OpenProjectFile(file) || main.project()->FileName() == file);
        if (c.text)
            setField(c.field, c.text);
        else
            setChecked(c.field, true);
        main.idle();
        const QString reason = QString::fromUtf8(c.reason);
        EXPECT_FALSE(main.action("ProjectCompile")->isEnabled()) << c.field;
        EXPECT_EQ(main.action("ProjectCompile")->toolTip(), QStringLiteral("编译\n") + reason);
        EXPECT_EQ(main.action("ProjectPreview")->toolTip(), QStringLiteral("预览\n") + reason);
        EXPECT_EQ(compileState->text(), QStringLiteral("不能编译：") + reason);
        // Answers the save question that the next pass meets when it reopens the file with this
        // case's edit unsaved.
        ui.answerNext(MessageAnswer::No);
    }
}

// After the wizard's Finish Compile can run, or the window says why not.
TEST_F(MainWindowTest, AfterTheWizardCompileRunsOrSaysWhyNot) {
    const std::string book = makeFolder(QStringLiteral("book"));
    // The folders and the start page are created while the values are built, as Compile is enabled
    // only if they really exist.
    wizard.values = {{"source_dir", book},
                     {"title", "Wizard book"},
                     {"start_page", writeFile(QStringLiteral("book/index.htm"), "<p>x</p>")},
                     {"filename", "wizard"},
                     {"output_folder", makeFolder(QStringLiteral("out"))},
                     {"self_executable", "false"}};
    window().start(std::nullopt);
    ASSERT_TRUE(window().NewProjectFromWizard());
    window().idle();
    EXPECT_TRUE(window().action("ProjectCompile")->isEnabled());

    // Only the output folder changes, so it must be the reason. The modified mark is cleared below
    // because the wizard would otherwise ask before replacing the first book.
    wizard.values["output_folder"] = "";
    window().setModified(false);
    ASSERT_TRUE(window().NewProjectFromWizard());
    window().idle();
    EXPECT_FALSE(window().action("ProjectCompile")->isEnabled());
    EXPECT_TRUE(
        window().action("ProjectCompile")->toolTip().contains(QStringLiteral("输出文件夹")));
    EXPECT_TRUE(window()
                    .findChild<QLabel*>(QStringLiteral("CompileState"))
                    ->text()
                    .contains(QStringLiteral("输出文件夹")));
}

// The wizard's book has the table `qbc toc --from-folder` makes of its
// folder, and shows it.
TEST_F(MainWindowTest, TheWizardsBookShowsATableMadeFromItsFolder) {
    const std::string book = makeFolder(QStringLiteral("book"));
    writeFile(QStringLiteral("book/index.htm"), "<title>Welcome</title>");
    // The file names and titles are picked for the comparisons at the end: a number of two digits,
    // which tests the order, and an escaped ampersand, which tests the title text.
    writeFile(QStringLiteral("book/page10.htm"), "<title>Ten &amp; more</title>");
    writeFile(QStringLiteral("book/page2.htm"), "<title>Two</title>");
    writeFile(QStringLiteral("book/more/notes.htm"), "<title>Notes</title>");
    wizard.values = {{"source_dir", book},
                     {"title", "Wizard book"},
                     {"start_page", path(QStringLiteral("book/index.htm"))},
                     {"filename", "wizard"},
                     {"output_folder", makeFolder(QStringLiteral("out"))}};
    window().start(std::nullopt);
    ASSERT_TRUE(window().NewProjectFromWizard());
    EXPECT_TRUE(window().isModified());
    // The settings as the pages hold them, before any save, so the table is seen to be switched on
    // in the window and not only in the file.
    const project::ProjectSettings settings = window().findChild<editor::PageSet*>()->draft();
    EXPECT_TRUE(project::ShowsCustomTable(settings));
    EXPECT_TRUE(window().findChild<QAbstractButton*>(QStringLiteral("ChkEnableTOC"))->isChecked());

    ui.chooseFileNext(path(QStringLiteral("wizard.qbj")));
    ASSERT_TRUE(window().SaveProject());
    // Turns a table into compact XML text, so that two trees can be compared as strings with their
    // order, nesting and titles. The document owns the element and has to outlive the printing.
    const auto tableOf = [](const project::TocTree& tree) {
        tinyxml2::XMLDocument document;
        tinyxml2::XMLElement* toc = document.NewElement("toc");
        document.InsertEndChild(toc);
        project::WriteTocTree(tree, &document, toc);
        tinyxml2::XMLPrinter printer(nullptr, true);
        document.Print(&printer);
        return std::string(printer.CStr());
    };
    project::TocTree expected;
    check::tocFromFolder(*check::loadFolder(book).content, expected);
    // The saved file is loaded by a project outside the window, so what is compared is what
    // reached the disk and not what the window remembers.
    project::StandaloneProjectUI standalone;
    project::TProject saved(standalone);
    saved.setFileName(path(QStringLiteral("wizard.qbj")));
    ASSERT_TRUE(project::loadExistingProject(saved));
    EXPECT_EQ(tableOf(standalone.toc()), tableOf(expected));
    // The page's &amp; was read as a plain ampersand and escaped once on writing; a title taken
    // over raw would show the escape doubled.
    EXPECT_NE(tableOf(expected).find("Ten &amp; more"), std::string::npos) << tableOf(expected);
    // page2.htm comes before page10.htm: the numbers in the names are compared as numbers. By
    // plain characters page10 would come first.
    EXPECT_LT(tableOf(expected).find("Two"), tableOf(expected).find("Ten"));
}

TEST_F(MainWindowTest, LaunchPreviewAndOutputFolderStartTheRightProgram) {
    const std::string file = writeProject(QStringLiteral("p.qbj"));
    editor::TFormMain& main = openedOn(file);
    const std::string book = path(QStringLiteral("out/test.ebk"));
    // The book has not been compiled yet, so launching names the expected path in a message and
    // starts nothing.
    main.ToolsLaunch();
    EXPECT_EQ(messages(),
              std::vector{book + local(QStringLiteral(" 不存在，请编译你的 eBook 并重试!"))});
    EXPECT_TRUE(starts().empty());

    writeFile(QStringLiteral("out/test.ebk"));
    main.ToolsLaunch();
    writeFile(QStringLiteral("out/test.exe"));
    setChecked("ChkSelfExecutable", true);
    main.ToolsLaunch();
    main.ProjectPreview();
    main.openOutputFolder();
    const auto started = starts();
    ASSERT_EQ(started.size(), 4u);
    // A plain book is opened by the reader, with the book as argument, while an executable book is
    // started itself and gets no arguments. The preview gives the reader the project file instead
    // of a compiled book, and the output folder is opened as a folder.
    EXPECT_EQ(started[0].text, project::ReaderPath());
    EXPECT_EQ(started[0].arguments, std::vector{book});
    EXPECT_EQ(started[1].text, path(QStringLiteral("out/test.exe")));
    EXPECT_TRUE(started[1].arguments.empty());
    EXPECT_EQ(started[2].text, project::ReaderPath());
    EXPECT_EQ(started[2].arguments, std::vector{file});
    EXPECT_EQ(started[3].text, path(QStringLiteral("out")));
    EXPECT_EQ(started[3].number, static_cast<int>(platform::ShellStartKind::Folder));

    ui.clear();
    setField("EditTargetDir", path(QStringLiteral("nowhere")));
    main.openOutputFolder();
    EXPECT_EQ(messages(),
              std::vector{local(QStringLiteral("文件夹 ")) + path(QStringLiteral("nowhere")) +
                          local(QStringLiteral(" 不存在。"))});
}

TEST_F(MainWindowTest, PreviewOfAModifiedProjectNeedsTheSaveFirst) {
    window().start(std::nullopt);
    window().setModified(true);
    // No file chosen means the save dialog is cancelled. The project then has no file the reader
    // could open, so the preview must stop there and leave the changes marked.
    ui.chooseFileNext(std::nullopt);
    window().ProjectPreview();
    EXPECT_TRUE(starts().empty());
    EXPECT_TRUE(window().isModified());
}

TEST_F(MainWindowTest, PendingMessageIsShownOnceWhenIdle) {
    window().start(std::nullopt);
    window().setPendingMessage("Compiling is canceled by user.");
    window().idle();
    // The second idle pass must find nothing left: showing the message also clears it.
    window().idle();
    ASSERT_EQ(ui.calls().size(), 1u);
    EXPECT_EQ(ui.calls()[0].text, "Compiling is canceled by user.");
    EXPECT_EQ(ui.calls()[0].caption, "Quillbind");
    EXPECT_EQ(ui.calls()[0].icon, platform::MessageIcon::Information);
    EXPECT_EQ(window().pendingMessage(), "");
}

TEST_F(MainWindowTest, ShowPageKnowsOnlyThePageKeys) {
    window().start(std::nullopt);
    EXPECT_TRUE(window().ShowPage(editor::page_key::kToc));
    EXPECT_EQ(window().currentPage(), "TOC");
    // Keys are compared with their case, and an unknown one leaves the current page as it was.
    EXPECT_FALSE(window().ShowPage("toc"));
    EXPECT_EQ(window().currentPage(), "TOC");
    EXPECT_TRUE(window().ShowPage("TOC"));
}

TEST_F(MainWindowTest, ClosingWithChangesAsksFirst) {
    window().start(std::nullopt);
    window().setModified(true);
    // Cancel keeps the window open with its changes, so the same window can be asked again below.
    ui.answerNext(MessageAnswer::Cancel);
    EXPECT_FALSE(window().close());
    EXPECT_EQ(ui.calls()[0].text,
              local(QStringLiteral("你的 eBook 设置已经更改，你想在退出前保存它吗？")));
    EXPECT_EQ(ui.calls()[0].caption, local(QStringLiteral("退出确认")));
    EXPECT_EQ(ui.calls()[0].buttons, platform::MessageButtons::YesNoCancel);

    // Yes, then a cancelled save dialog: closes without saving.
    ui.answerNext(MessageAnswer::Yes);
    ui.chooseFileNext(std::nullopt);
    EXPECT_TRUE(window().close());
    EXPECT_EQ(ui.calls(RecordedUiCall::Kind::SaveFile).size(), 1u);
    // The window object is still there after close(), which is why its project can be read; it
    // never received a file name.
    EXPECT_EQ(window().project()->FileName(), "");
}

// Exit, Yes, and the write fails: the window stays open with the changes,
// and the file that could not be written is not a recent file.
TEST_F(MainWindowTest, ClosingStaysOpenWhenTheSaveFailsToWrite) {
    window().start(std::nullopt);
    setField("EditProjectTitle", "kept");
    window().setModified(true);
    // The folder in this path does not exist, so the file cannot be created. Unlike a cancelled
    // dialog, a failed write has to keep the window open.
    const std::string unwritable = path(QStringLiteral("missing folder/p.qbj"));
    ui.answerNext(MessageAnswer::Yes);
    ui.chooseFileNext(unwritable);
    EXPECT_FALSE(window().close());
    // Only the start of the message is compared; whatever follows it is left open.
    EXPECT_EQ(messages().back().rfind(local(QStringLiteral("保存方案失败!")), 0), 0u);
    EXPECT_TRUE(window().isModified());
    EXPECT_EQ(window().project()->FileName(), "");
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Quillbind"));

    // The save of an opened project fails the same way.
    const std::string file = writeProject(QStringLiteral("p.qbj"));
    ui.answerNext(MessageAnswer::No);
    ASSERT_TRUE(window().OpenProjectFile(file));
    setField("EditProjectTitle", "kept");
    ui.chooseFileNext(unwritable);
    window().FileSaveAs();
    // The project keeps its old name after the failed Save As, so the next plain save goes to the
    // file that exists.
    EXPECT_EQ(window().project()->FileName(), file);
    EXPECT_TRUE(window().isModified());
    closeWindow();
    // Read after the window has gone, because closing records the open project too. The name that
    // could not be written must not have come in by either way.
    EXPECT_EQ(stores.recentFiles.Get(0), file);
    EXPECT_NE(stores.recentFiles.Get(1), unwritable);
}

// A caption still being typed in the table (its editor open) is what every
// save path stores.
TEST_F(MainWindowTest, EverySaveStoresTheCaptionBeingTyped) {
    const struct {
        const char* name;
        std::function<void()> save;
        const char* savedAs;
    } cases[] = {
        {"Save", [this] { window().action("FileSave")->trigger(); }, "p.qbj"},
        {"Save As",
         [this] {
             ui.chooseFileNext(path(QStringLiteral("as.qbj")));
             window().FileSaveAs();
         },
         "as.qbj"},
        {"Compile", [this] { window().ProjectCompile(); }, "p.qbj"},
        {"Exit, Yes",
         [this] {
             ui.answerNext(MessageAnswer::Yes);
             EXPECT_TRUE(window().close());
         },
         "p.qbj"},
    };
    for (const auto& c : cases) {
        // A new window and a rewritten p.qbj for every case, so a caption found in the file was
        // put there by this case's save.
        closeWindow();
        const std::string file = writeProject(QStringLiteral("p.qbj"));
        editor::TFormMain& main = openedOn(file);
        main.ShowPage(editor::page_key::kToc);
        // Gives the table a row to edit. It is saved at once, so that the project is unmodified
        // when the typing begins.
        main.findChild<QAction*>(QStringLiteral("TOCInsertSibling"))->trigger();
        ASSERT_TRUE(main.SaveProject());
        // A click on the selected page opens its editor, which is no edit yet.
        auto* tree = main.findChild<QTreeView*>(QStringLiteral("ContentTree"));
        const QModelIndex page = tree->model()->index(0, 0);
        tree->setCurrentIndex(page);
        tree->edit(page);
        // The editor is a child of the tree's viewport while it is open. Setting its text does not
        // commit it, so the model still holds the old caption and the project counts as
        // unmodified.
        auto* editor = tree->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << c.name;
        editor->setText(QStringLiteral("第一章"));
        ASSERT_FALSE(main.isModified()) << c.name;
        // Ctrl+S and 保存 take the open editor for a change.
        main.idle();
        // The idle pass has to look at the open editor as well as the modified mark. A disabled
        // action ignores trigger(), so the Save case would otherwise store nothing.
        EXPECT_TRUE(main.action("FileSave")->isEnabled()) << c.name;

        // Every path has to commit the open editor before it decides whether there is anything to
        // save; asking the modified mark first would find false and lose the caption.
        c.save();
        EXPECT_FALSE(main.isModified()) << c.name;
        QFile saved(QString::fromLocal8Bit(path(QString::fromLatin1(c.savedAs))));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_TRUE(QString::fromLocal8Bit(saved.readAll()).contains(QStringLiteral("第一章")))
            << c.name;
    }
}

TEST_F(MainWindowTest, ClosingAnsweredNoKeepsTheFileAndRecordsItAsRecent) {
    const std::string file = writeProject(QStringLiteral("p.qbj"));
    openedOn(file);
    // Emptied while the project is open, so only the closing can bring the file back into the
    // list.
    stores.recentFiles = {};
    setField("EditProjectTitle", "unsaved");
    window().setModified(true);
    ui.answerNext(MessageAnswer::No);
    EXPECT_TRUE(window().close());
    closeWindow();
    EXPECT_EQ(stores.recentFiles.Get(0), file);
    QFile saved(QString::fromLocal8Bit(file));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_FALSE(saved.readAll().contains("unsaved"));
}

TEST_F(MainWindowTest, EscapedErrorSavesOnlyChanges) {
    const std::string file = writeProject(QStringLiteral("p.qbj"));
    openedOn(file);
    setField("EditProjectTitle", "rescued");
    window().setModified(true);
    // One answer is enough: the project has a file, so Yes saves it there and no dialog follows.
    ui.answerNext(MessageAnswer::Yes);
    window().answerEscapedError();
    EXPECT_EQ(ui.calls()[0].text,
              local(QStringLiteral("检测到发生异常错误。你想在退出前保存方案数据吗？")));
    EXPECT_EQ(ui.calls()[0].caption, local(QStringLiteral("临界错误")));
    EXPECT_FALSE(window().isModified());
    EXPECT_EQ(ui.calls(RecordedUiCall::Kind::Message).size(), 1u);
}

// Two editors on one project: the one that saves second learns that the file
// changed since it opened it; No keeps the other's change, Yes overwrites it.
TEST_F(MainWindowTest, SavingOverAProjectFileChangedOnDiskAsksFirst) {
    const std::string file = writeProject(QStringLiteral("p.qbj"));
    // Reads the file afresh at each call, so it tells whose title is on disk at that moment.
    const auto fileHolds = [&file](const char* text) {
        QFile saved(QString::fromLocal8Bit(file));
        return saved.open(QIODevice::ReadOnly) && saved.readAll().contains(text);
    };
    openedOn(file);
    // Shares `stores` with the first window, so it opens the same recent file, and its questions
    // land in the same `ui`. Both windows have now loaded the same state of the file.
    editor::TFormMain other(
        stores, editor::EditorExports{&shelltest::createFakeEngine, &shelltest::createFakeWizard});
    other.start(std::nullopt);
    ASSERT_EQ(other.project()->FileName(), file);
    other.findChild<QLineEdit*>(QStringLiteral("EditProjectTitle"))
        ->setText(QStringLiteral("theirs"));
    other.setModified(true);
    // From here on the first window's knowledge of the file is out of date, although nothing in
    // that window has changed.
    ASSERT_TRUE(other.SaveProject());
    ui.clear();

    setField("EditProjectTitle", "mine");
    window().setModified(true);
    ui.answerNext(MessageAnswer::No);
    // The save is refused, not just skipped: the edit stays marked as unsaved and the other
    // editor's title stays on disk.
    EXPECT_FALSE(window().SaveProject());
    ASSERT_EQ(ui.calls().size(), 1u);
    EXPECT_EQ(ui.calls()[0].text,
              local(QStringLiteral("方案文件 ")) + file +
                  local(QStringLiteral(" 在打开或上次保存之后已被其他程序更改。\n"
                                       "保存将覆盖这些更改，你想保存吗？")));
    EXPECT_EQ(ui.calls()[0].caption, "Quillbind");
    EXPECT_EQ(ui.calls()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(ui.calls()[0].icon, platform::MessageIcon::Question);
    EXPECT_TRUE(window().isModified());
    EXPECT_TRUE(fileHolds("theirs"));

    ui.answerNext(MessageAnswer::Yes);
    EXPECT_TRUE(window().SaveProject());
    EXPECT_TRUE(fileHolds("mine"));
    EXPECT_FALSE(window().isModified());

    // The file is this editor's own again: saving asks nothing; the other
    // editor, whose copy is now the older one, is asked in its turn.
    ui.clear();
    window().setModified(true);
    // The save above also renewed what this window knows of the file. Without that, its own write
    // would look like a foreign change and be asked about.
    EXPECT_TRUE(window().SaveProject());
    EXPECT_TRUE(ui.calls().empty());
    other.setModified(true);
    // No answer is queued, and the unanswered question does not count as consent: the save fails
    // and the file keeps the first editor's title.
    EXPECT_FALSE(other.SaveProject());
    EXPECT_EQ(ui.calls(RecordedUiCall::Kind::Message).size(), 1u);
    EXPECT_TRUE(fileHolds("mine"));
}

// At the window's default size every page shows every command whole: no bar
// hides one behind its overflow button, no button is cut by the window.
TEST_F(MainWindowTest, EveryCommandOfEveryPageIsVisibleAtTheDefaultSize) {
    const std::string file = writeProject(QStringLiteral("p.qbj"));
    editor::TFormMain& main = openedOn(file);
    // Visibility and positions mean something only once the window is on screen and laid out, so
    // the test waits for that before it looks at any page.
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    for (const editor::SettingsPage* page : main.findChildren<editor::SettingsPage*>()) {
        main.ShowPage(page->key());
        // Lets the page just shown be laid out; before that its bars and buttons could still have
        // stale sizes.
        QApplication::processEvents();
        for (const QToolBar* bar : page->findChildren<QToolBar*>()) {
            // The name Qt itself gives to a bar's overflow button. It is visible when the bar is
            // too narrow for its actions; a bar without such a button passes.
            const auto* overflow =
                bar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
            EXPECT_FALSE(overflow && overflow->isVisible()) << page->key();
            for (QAction* action : bar->actions()) {
                const QWidget* button = bar->widgetForAction(action);
                EXPECT_TRUE(!button || action->isSeparator() || button->isVisible())
                    << page->key() << " " << qPrintable(action->text());
            }
        }
        for (const QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
            if (!button->isVisible()) continue;
            // The position is converted to the window's coordinates, because a button's own are
            // relative to its parent, which may be nested deeply.
            const QRect shown(button->mapTo(&main, QPoint(0, 0)), button->size());
            EXPECT_TRUE(main.rect().contains(shown))
                << page->key() << " " << qPrintable(button->text());
        }
    }
    // The table's commands among them.
    const auto* tocPage = main.findChild<editor::SettingsPage*>(QStringLiteral("TOC"));
    main.ShowPage(editor::page_key::kToc);
    QApplication::processEvents();
    for (const char* name : {"TOCOutdent", "TOCAddFiles", "TOCAddFolder"}) {
        const auto* action = tocPage->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        bool shown = false;
        // An action has no place on screen of its own, so the test looks for a visible button that
        // has it as default action.
        for (const QToolButton* button : tocPage->findChildren<QToolButton*>())
            shown = shown || (button->defaultAction() == action && button->isVisible());
        EXPECT_TRUE(shown) << name;
    }
}

// Every dialog of the editor asks the window manager for a caption and a
// close box only.
TEST_F(MainWindowTest, DialogsHaveNoMinimiseOrMaximiseBox) {
    window().start(std::nullopt);
    // The dialogs are built but never shown: the flags are set by their constructors and can be
    // read straight away.
    editor::TFormOptions options(stores.options, &window());
    editor::TFormProjectDefaultSetting defaults(stores.defaults, &window());
    editor::TFormCompilingProgress progress(window(), nullptr);
    editor::TFormTaskList tasks(
        *window().findChild<editor::PageSet*>(), [](const char*) {}, std::string(), &window());
    TFormAboutPreview about(&window(), {}, {});
    TFormAboutDlgUser custom(&window(), "400", "300", {}, {});
    for (const QDialog* dialog : std::initializer_list<const QDialog*>{
             &options, &defaults, &progress, &tasks, &about, &custom}) {
        const Qt::WindowFlags flags = dialog->windowFlags();
        // This hint turns off Qt's default title bar buttons, so that just the ones named in the
        // flags are asked for. It must stay set together with the close box.
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << qPrintable(dialog->objectName());
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint)) << qPrintable(dialog->objectName());
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
            << qPrintable(dialog->objectName());
    }
}

TEST_F(MainWindowTest, HelpStartsTheGuideBesideTheEditor) {
    window().start(std::nullopt);
    window().HelpContents();
    const auto started = starts();
    ASSERT_EQ(started.size(), 1u);
    // The path is formed from the folder of the running program, so the guide is found whatever
    // the current folder is.
    EXPECT_EQ(started[0].text, platform::combinePath(platform::hostFolder(), "qbhelp.exe"));
    EXPECT_EQ(started[0].number, static_cast<int>(platform::ShellStartKind::Program));
    EXPECT_TRUE(messages().empty());
}

}  // namespace

// The editor's help and version need no display; without one it says it
// needs a desktop session instead of aborting.
TEST(EditorCommandLine, AnswersWithoutADisplayAndSaysWhatItNeeds) {
    // Output and errors are compared as parts of the text, so the wording around them may change.
    // Help and version succeed without a display, while a start with or without a project ends
    // with code 1.
    const struct {
        QStringList arguments;
        int exitCode;
        QString output;
        QString errors;
    } cases[] = {
        {{"--help"}, 0, "[project]", ""},
        {{"--version"}, 0, "quillbind " QB_VERSION, ""},
        {{}, 1, "", "quillbind needs a desktop session"},
        {{"book.qbj"}, 1, "", "xvfb-run"},
    };
    for (const auto& c : cases) {
        const programrun::ProgramRun run =
            programrun::runWithoutDesktop(QUILLBIND_PATH, c.arguments);
        const QString shown = c.arguments.join(' ');
        EXPECT_EQ(run.exitCode, c.exitCode) << qPrintable(shown) << qPrintable(run.errors);
        EXPECT_TRUE(run.output.contains(c.output)) << qPrintable(shown) << qPrintable(run.output);
        EXPECT_TRUE(run.errors.contains(c.errors)) << qPrintable(shown) << qPrintable(run.errors);
        // Qt logs its platform plugin trouble under this category. Its absence shows that the
        // program noticed the missing display itself before Qt could complain.
        EXPECT_FALSE(run.errors.contains("qt.qpa")) << qPrintable(run.errors);
    }
}

namespace {

// Uses the title field as the example of an edit that can be undone. The field is looked up at
// every call, so no pointer is kept across a window that has been replaced.
class UndoTest : public MainWindowTest {
protected:
    QLineEdit* title() {
        return window().findChild<QLineEdit*>(QStringLiteral("EditProjectTitle"));
    }
    // Goes through the action and not the history behind it, so a wrongly disabled command shows
    // up as a step that does nothing.
    void trigger(const char* name) { window().action(name)->trigger(); }
};

TEST_F(UndoTest, ModifiedIsExactlyTheDistanceFromTheSavedState) {
    struct Case {
        const char* name;
        std::vector<const char*> steps;  // "edit", "save", "undo", "redo"
        bool modified;
    };
    // Think of a position in the history and a mark where it was last saved; modified means the
    // two differ. For edit, save, undo the mark is at 1 and the position back at 0, so the project
    // is modified, and redo returns to 1 and clears it. For edit, save, edit, undo the position
    // goes to 2 and back to the mark at 1.
    const Case cases[] = {
        {"edit", {"edit"}, true},
        {"edit, undo", {"edit", "undo"}, false},
        {"edit, undo, redo", {"edit", "undo", "redo"}, true},
        {"edit, save", {"edit", "save"}, false},
        {"edit, save, undo", {"edit", "save", "undo"}, true},
        {"edit, save, undo, redo", {"edit", "save", "undo", "redo"}, false},
        {"edit, save, edit, undo", {"edit", "save", "edit", "undo"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window is not closed between cases: it is started again on a rewritten file and must
        // come up unmodified, whatever the last case left behind.
        openedOn(writeProject(QStringLiteral("p.qbj")));
        EXPECT_FALSE(window().isModified());
        // Numbers the titles, since setting the text a field already holds is no change and would
        // leave no step to undo.
        int edits = 0;
        for (const std::string step : c.steps) {
            if (step == "edit")
                title()->setText(QStringLiteral("edit %1").arg(++edits));
            else if (step == "save")
                ASSERT_TRUE(window().SaveProject());
            else
                trigger(step == "undo" ? "EditUndo" : "EditRedo");
        }
        EXPECT_EQ(window().isModified(), c.modified);
        window().idle();
        EXPECT_EQ(window().action("FileSave")->isEnabled(), c.modified);
    }
}

TEST_F(UndoTest, TheHistoryOutlivesASaveAndEndsWithTheProject) {
    const std::string file = writeProject(QStringLiteral("p.qbj"));
    openedOn(file);
    const QString saved = title()->text();
    title()->setText(QStringLiteral("Changed"));
    ASSERT_TRUE(window().SaveProject());
    EXPECT_TRUE(window().action("EditUndo")->isEnabled());
    // Goes back past the save, to the title the project was opened with. That leaves the project
    // modified, which is why opening another one below needs an answer.
    trigger("EditUndo");
    EXPECT_EQ(title()->text(), saved);
    EXPECT_TRUE(window().action("EditRedo")->isEnabled());

    // Another project: nothing to undo, and its fill left no step.
    ui.answerNext(MessageAnswer::No);
    ASSERT_TRUE(window().OpenProjectFile(writeProject(QStringLiteral("q.qbj"))));
    EXPECT_FALSE(window().action("EditUndo")->isEnabled());
    EXPECT_FALSE(window().action("EditRedo")->isEnabled());
    EXPECT_FALSE(window().isModified());
}

TEST_F(UndoTest, ANewProjectStaysModifiedWhateverIsUndone) {
    window().start(std::nullopt);
    // Asks nothing, as the project from start-up is unmodified. The new one has never been saved,
    // so there is no saved state that undoing could lead back to.
    window().NewProject();
    EXPECT_TRUE(window().isModified());
    title()->setText(QStringLiteral("x"));
    trigger("EditUndo");
    EXPECT_TRUE(window().isModified());
}

TEST_F(UndoTest, TheEditMenuFollowsTheFileMenuWithTheUndoKeys) {
    window().start(std::nullopt);
    QStringList menus;
    for (QAction* menu : window().menuBar()->actions()) menus << menu->text();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("文件(&F)"), QStringLiteral("编辑(&E)"),
                                  QStringLiteral("方案(&P)"), QStringLiteral("工具(&T)"),
                                  QStringLiteral("帮助(&H)")}));
    EXPECT_EQ(window().action("EditUndo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(window().action("EditRedo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    auto* bar = window().findChild<QToolBar*>(QStringLiteral("ToolBar"));
    EXPECT_TRUE(bar->actions().contains(window().action("EditUndo")));
    EXPECT_TRUE(bar->actions().contains(window().action("EditRedo")));

    // Ctrl+Z in a field undoes the author's step, not the field's typing.
    window().show();
    // Shortcuts reach a window only while it is the active one, so it is made active here instead
    // of waiting for the desktop to do it.
    QApplication::setActiveWindow(&window());

    // The field has to be on the visible page before it can take the focus and the keys.
    window().ShowPage("Project Details");
    title()->setFocus();
    const QString before = title()->text();
    QTest::keyClicks(title(), "abc");
    QTest::keyClick(title(), Qt::Key_Z, Qt::ControlModifier);
    // Three key presses, one undo: typing in a field is gathered into a single step. One Ctrl+Y
    // likewise brings back all three letters.
    EXPECT_EQ(title()->text(), before);
    QTest::keyClick(title(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(title()->text(), before + QStringLiteral("abc"));
}

}  // namespace
