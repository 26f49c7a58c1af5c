// The compile command: its checks before the engine, the engine's calling
// order, the progress window as sink with its Cancel question, the success
// question, and a real compilation of the sample book.

#include "shell_fixture.h"

#include "shell/form_compiling_progress.h"

#include "platform/host.h"
#include "platform/path.h"
#include "project/standalone_project_ui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace {

using platform::MessageAnswer;
using platform::RecordedUiCall;
using shelltest::local;

// Drives the main window's compile command against the fixture's scripted engine and recorded user
// interface. A test queues the answers it wants, sets the engine's load result or compile
// callback, calls ProjectCompile, then checks the recorded calls and the engine's counters. The
// callback runs inside ProjectCompile, so it is where the state during a run is observed, and it
// hands its findings out through locals captured by reference. The last test builds its own window
// on the real engine instead.
class CompileTest : public shelltest::ShellTest {
protected:
    // A started window on a compilable project saved on disk.
    editor::TFormMain& openProject(bool selfExecutable = false) {
        projectFile = writeProject(QStringLiteral("p.qbj"), selfExecutable);
        // Starting without a path opens the project through the recent files, so the entry must be
        // there before start.
        stores.recentFiles.Add(projectFile);
        window().start(std::nullopt);
        // Drops whatever startup recorded, so that index 0 in a test is the first call of the
        // compile command itself.
        ui.clear();
        return window();
    }

    // Null when no progress window exists. The window is destroyed by a deferred delete, so it can
    // still be found after ProjectCompile returns, until those events are sent.
    editor::TFormCompilingProgress* progressWindow() {
        return window().findChild<editor::TFormCompilingProgress*>();
    }

    std::string projectFile;
};

TEST_F(CompileTest, WithoutAProjectAsksToOpenOne) {
    window().ProjectCompile();
    EXPECT_EQ(messages(), std::vector{local(QStringLiteral("请首先打开一个方案。"))});
    EXPECT_EQ(ui.calls()[0].caption, local(QStringLiteral("错误")));
    EXPECT_EQ(ui.calls()[0].icon, platform::MessageIcon::Information);
    EXPECT_EQ(shelltest::enginesCreated, 0);
}

TEST_F(CompileTest, ADeclinedSaveStopsSilently) {
    window().start(std::nullopt);
    window().setModified(true);
    // No file name means the author cancelled the save dialog. The project has never been saved
    // here, so the compile cannot go on without a name.
    ui.chooseFileNext(std::nullopt);
    window().ProjectCompile();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(shelltest::enginesCreated, 0);
}

TEST_F(CompileTest, DecliningToOverwriteStartsNoEngine) {
    openProject();
    // The existing file at the output path is what brings up the question; the other tests start
    // without one.
    const std::string book = writeFile(QStringLiteral("out/test.ebk"), "old book");
    ui.answerNext(MessageAnswer::No);
    window().ProjectCompile();
    ASSERT_EQ(ui.calls().size(), 1u);
    EXPECT_EQ(ui.calls()[0].text, book + local(QStringLiteral(" 已经存在，覆盖它吗？")));
    EXPECT_EQ(ui.calls()[0].caption, local(QStringLiteral("确认覆盖")));
    EXPECT_EQ(ui.calls()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(ui.calls()[0].icon, platform::MessageIcon::None);
    EXPECT_EQ(shelltest::enginesCreated, 0);
}

TEST_F(CompileTest, AFailedLoadIsReportedAndTheEngineReleased) {
    openProject();
    // A negative load result must end the run before Compile, and the reference count must still
    // return to zero on this early way out.
    engine.loadResult = -1;
    window().ProjectCompile();
    EXPECT_EQ(messages(), std::vector{local(QStringLiteral("分析方案文件失败!"))});
    EXPECT_EQ(engine.compiles, 0);
    EXPECT_EQ(engine.references, 0);
}

TEST_F(CompileTest, SuccessRunsTheEngineInOrderAndOffersToOpenTheBook) {
    openProject();
    bool busyDuringCompile = false;
    bool progressShown = false;
    engine.compile = [&](IQBProgressSink& sink) {
        // Read during the run, because both states are already restored when ProjectCompile
        // returns.
        busyDuringCompile = window().isBusy() && !window().centralWidget()->isEnabled();
        progressShown = progressWindow() && progressWindow()->isVisible();
        sink.SetRange(2);
        sink.Step("/book/a.htm");
        sink.Step("/book/b.htm");
        // The scripted engine produces no book by itself, so the callback writes the file that Yes
        // then opens. Returning 0 reports success; the tests returning -1 get no success question.
        writeFile(QStringLiteral("out/test.ebk"));
        return 0;
    };
    ui.answerNext(MessageAnswer::Yes);
    window().ProjectCompile();

    EXPECT_EQ(engine.parent, &window());
    EXPECT_EQ(engine.loadedProject, projectFile);
    EXPECT_EQ(engine.compiles, 1);
    EXPECT_TRUE(busyDuringCompile);
    EXPECT_TRUE(progressShown);
    EXPECT_FALSE(window().isBusy());
    EXPECT_TRUE(window().centralWidget()->isEnabled());
    // At least two calls: the success question and the launch. The assertion also guards the
    // indexing below.
    ASSERT_GE(ui.calls().size(), 2u);
    EXPECT_EQ(ui.calls()[0].text, local(QStringLiteral("编译成功完成。现在打开它吗？")));
    EXPECT_EQ(ui.calls()[0].caption, local(QStringLiteral("编译完成")));
    // Yes launched the book as ToolsLaunch does: the reader with the book.
    const auto started = ui.calls(RecordedUiCall::Kind::ShellStart);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].arguments, std::vector{path(QStringLiteral("out/test.ebk"))});
    // The progress window goes once its events are handled; the engine
    // has been released by both holders.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(progressWindow(), nullptr);
    EXPECT_EQ(engine.references, 0);
}

// The window ends with the one line `qbc build` prints on the book's links.
TEST_F(CompileTest, ProgressWindowEndsWithTheLinkSummary) {
    const struct {
        const char* page;
        QString line;
    } cases[] = {
        {"<p>hi</p>", QStringLiteral("没有失效的链接")},
        {"<a href=\"gone.htm\">x</a><img src=\"none.png\">",
         QStringLiteral("2 个失效的链接 — 详见 qbc check")},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh window, so no progress window or label text is left over from the
        // case before.
        closeWindow();
        openProject();
        // The second page names two targets that do not exist, gone.htm and none.png, hence the
        // count of 2 in its expected line.
        writeFile(QStringLiteral("book/index.htm"), c.page);
        window().ProjectCompile();
        // The window goes once its events are handled; until then it shows
        // what it ended with.
        ASSERT_NE(progressWindow(), nullptr);
        EXPECT_EQ(progressWindow()->findChild<QLabel*>(QStringLiteral("LabelFile"))->text(), c.line)
            << c.page;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CompileTest, AModifiedProjectIsSavedBeforeTheEngineReadsIt) {
    openProject();
    setField("EditProjectTitle", "Saved first");
    window().setModified(true);
    // The file is read back through a separate project object at the moment the engine would read
    // it, so a title held only in the window's memory would not pass.
    engine.compile = [&](IQBProgressSink&) {
        project::StandaloneProjectUI standalone;
        project::TProject onDisk(standalone);
        onDisk.setFileName(projectFile);
        onDisk.Load();
        EXPECT_EQ(onDisk.settings.title, "Saved first");
        return -1;
    };
    window().ProjectCompile();
    // Without this the test would pass even if the callback, and the expectation inside it, never
    // ran.
    EXPECT_EQ(engine.compiles, 1);
}

TEST_F(CompileTest, CancelAsksAndOnlyYesStopsTheEngine) {
    openProject();
    engine.compile = [&](IQBProgressSink& sink) {
        sink.SetRange(3);
        auto* cancel = progressWindow()->findChild<QPushButton*>(QStringLiteral("BtnCancel"));
        // One answer is queued per click: after No the engine's cancel count stays 0, after Yes it
        // becomes 1 and the callback returns -1.
        ui.answerNext(MessageAnswer::No);
        cancel->click();
        sink.Step("/book/a.htm");
        EXPECT_EQ(engine.cancels, 0);
        ui.answerNext(MessageAnswer::Yes);
        cancel->click();
        sink.Step("/book/b.htm");
        return engine.cancels > 0 ? -1 : 0;
    };
    window().ProjectCompile();
    EXPECT_EQ(engine.cancels, 1);
    const auto questions = ui.calls(RecordedUiCall::Kind::Message);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text, local(QStringLiteral("你真的想取消正在编译的 eBook 吗？")));
    EXPECT_EQ(questions[0].caption, local(QStringLiteral("C取消 eBook 编译吗？")));
    EXPECT_EQ(questions[0].icon, platform::MessageIcon::Question);
    // No success question after a cancelled run.
    EXPECT_EQ(questions[1].text, questions[0].text);
}

// While the engine waits for its workers it calls Reserved, and the window
// answers a click on Cancel there, between two Steps.
TEST_F(CompileTest, CancelIsAnsweredWhileTheEngineWaits) {
    openProject();
    // Starts at -1 so that a callback that never ran differs from a run with 0 cancels.
    int cancelsAnswered = -1;
    engine.compile = [&](IQBProgressSink& sink) {
        sink.SetRange(2);
        sink.Step("/book/a.htm");
        auto* cancel = progressWindow()->findChild<QPushButton*>(QStringLiteral("BtnCancel"));
        ui.answerNext(MessageAnswer::Yes);
        // The click is posted, not made directly, so it is delivered only when Reserved handles
        // events. The count is taken right after that call, before the run ends.
        QMetaObject::invokeMethod(cancel, &QPushButton::click, Qt::QueuedConnection);
        sink.Reserved();
        cancelsAnswered = engine.cancels;
        return -1;
    };
    window().ProjectCompile();
    EXPECT_EQ(cancelsAnswered, 1);
}

TEST_F(CompileTest, ProgressWindowRefusesToCloseAndPassesMessagesOn) {
    openProject();
    // Starts true so that the test fails if the callback never runs. Each attempt below may only
    // turn it back to true after the first close is refused.
    bool closed = true;
    engine.compile = [&](IQBProgressSink& sink) {
        editor::TFormCompilingProgress* progress = progressWindow();
        closed = progress->close();
        QTest::keyClick(progress, Qt::Key_Escape);
        closed = closed || !progress->isVisible();
        // The main window cannot be closed meanwhile either.
        closed = closed || window().close();
        sink.Message("From the engine");
        return -1;
    };
    window().ProjectCompile();
    EXPECT_FALSE(closed);
    // The engine's message is held during the run and shown only by the window's next idle call.
    EXPECT_TRUE(messages().empty());
    window().idle();
    EXPECT_EQ(messages(), std::vector<std::string>{"From the engine"});
}

// The sample book compiled by the real engine from the editor, then checked
// by `qbc verify`.
TEST_F(CompileTest, SampleBookCompiledFromTheEditorVerifies) {
    const std::string book = std::string(QB_SOURCE_DIR) + "/examples/sample/book";
    const std::string project = path(QStringLiteral("sample.qbj"));
    {
        project::StandaloneProjectUI standalone;
        project::TProject sample(standalone);
        sample.setFileName(std::string(QB_SOURCE_DIR) + "/examples/sample/sample.qbj");
        ASSERT_TRUE(sample.Load());
        project::ProjectSettings& settings = sample.settings;
        settings.ebook_directory = book;
        settings.start_page = book + "/index.htm";
        settings.ebook_icon = book + "/images/book.ico";
        settings.splash_image = book + "/images/splash.gif";
        settings.logo_image = book + "/images/logo.gif";
        settings.about_dialog_content_file = book + "/about.htm";
        settings.target_directory = makeFolder(QStringLiteral("out"));
        settings.self_executable = true;
        // The new name is set before saving, so the sample in the source tree stays unchanged.
        sample.setFileName(project);
        ASSERT_TRUE(sample.Save());
    }
    // This window is given the real engine's factory, while the wizard remains the fake one.
    editor::TFormMain main(stores, {&QBCore, &shelltest::createFakeWizard});
    main.start(project);
    ui.clear();
    // No keeps the finished self-executable book from being launched.
    ui.answerNext(MessageAnswer::No);
    main.ProjectCompile();
    ASSERT_EQ(messages(), std::vector{local(QStringLiteral("编译成功完成。现在打开它吗？"))});

    // The path is asked from the window because a self-executable book need not have the .ebk name
    // used above.
    const QString output = QString::fromLocal8Bit(main.OutputPath());
    const QString qbc =
        QString::fromLocal8Bit(platform::combinePath(platform::hostFolder(), "qbc"));
    QProcess verify;
    verify.start(qbc, {QStringLiteral("verify"), output, QString::fromLocal8Bit(book)});
    // Fails if the tool could not be started or runs longer than 60 seconds, so the exit code
    // below belongs to a finished process.
    ASSERT_TRUE(verify.waitForFinished(60000));
    EXPECT_EQ(verify.exitCode(), 0) << verify.readAllStandardError().toStdString();
}

}  // namespace
