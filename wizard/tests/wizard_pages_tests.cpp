// The four steps: their checks, messages, browse dialogs and when they save
// their values.

#include "wizard_fixture.h"

namespace wizardtest {
namespace {

using platform::MessageButtons;
using platform::MessageIcon;
using platform::RecordedUiCall;
using wizard::wizardState;

// A message of the wizard: information icon, OK, owned by the page shown.
void expectMessage(const RecordedUiCall& call, const QString& text, const QString& caption,
                   QWidget* page) {
    // Recorded calls hold text in the local encoding, so the expected strings are converted the
    // same way before comparing.
    EXPECT_EQ(call.text, local(text));
    EXPECT_EQ(call.caption, local(caption));
    EXPECT_EQ(call.buttons, MessageButtons::Ok);
    EXPECT_EQ(call.icon, MessageIcon::Information);
    // This compares window pointers, so the caller passes the window that was showing the page
    // when the message came up.
    EXPECT_EQ(call.owner, page);
}

// Step 1

using SourceFolderStep = WizardTest;

// Blanks count as empty, but a single letter is enough to enable Next. Whether the folder exists
// is not looked at while typing.
TEST_F(SourceFolderStep, BlankFolderKeepsNextDisabled) {
    goTo(SourceFolder);
    type("sourceFolder", QStringLiteral("   "));
    EXPECT_FALSE(frameButton("next")->isEnabled());
    type("sourceFolder", QStringLiteral("x"));
    EXPECT_TRUE(frameButton("next")->isEnabled());
}

TEST_F(SourceFolderStep, EveryEditIsSavedAtOnceAndSurvivesCancel) {
    goTo(SourceFolder);
    type("sourceFolder", QStringLiteral("/books/新书"));
    EXPECT_EQ(wizardState().sourceFolder, local(QStringLiteral("/books/新书")));
    // The state lives outside the frame, so the saved folder is still there after a cancelled run.
    // The title in step 2 behaves differently and is lost on cancel.
    press(Qt::Key_Escape);
    EXPECT_EQ(frame().result(), -1);
    EXPECT_EQ(wizardState().sourceFolder, local(QStringLiteral("/books/新书")));
}

TEST_F(SourceFolderStep, MissingFolderIsReportedWithItsText) {
    goTo(SourceFolder);
    const QString missing = folder.filePath(QStringLiteral("不存在"));
    type("sourceFolder", missing);
    // Next is enabled for a folder that does not exist. The check comes with the move, which is
    // then refused with a message and leaves the page as it was.
    ASSERT_TRUE(frameButton("next")->isEnabled());
    clickNext();
    EXPECT_EQ(frame().currentIndex(), SourceFolder);
    ASSERT_EQ(messages().size(), 1u);
    expectMessage(messages()[0], missing + QStringLiteral(" 是一个无效目录名。"),
                  QStringLiteral("错误"), pageWindow());
}

TEST_F(SourceFolderStep, EmptyFolderIsRefusedSilently) {
    goTo(SourceFolder);
    type("sourceFolder", QString());
    // With an empty field Next is disabled and a click would do nothing, so next() is called
    // directly to reach the step's own check.
    frame().next();
    EXPECT_EQ(frame().currentIndex(), SourceFolder);
    EXPECT_TRUE(messages().empty());
}

TEST_F(SourceFolderStep, BrowsedFolderIsShownStoredAndEnablesNext) {
    wizardState().sourceFolder = "";
    // goTo is avoided because it would replace the empty source folder with the temporary one, and
    // Next would then start out enabled.
    frame();
    clickNext();
    ASSERT_FALSE(frameButton("next")->isEnabled());
    // The answer is set before the click, since the click opens the dialog and waits for its
    // result.
    ui.chooseFolderNext(local(folder.path()));
    control<QPushButton>("browseSourceFolder")->click();

    const auto browsed = ui.calls(RecordedUiCall::Kind::BrowseFolder);
    ASSERT_EQ(browsed.size(), 1u);
    EXPECT_EQ(browsed[0].text, local(QStringLiteral("选择 eBook 源文件文件夹")));
    EXPECT_EQ(browsed[0].owner, pageWindow());
    EXPECT_EQ(edit("sourceFolder")->text(), folder.path());
    EXPECT_EQ(wizardState().sourceFolder, local(folder.path()));
    EXPECT_TRUE(frameButton("next")->isEnabled());
    // The chosen folder exists, so it also passes the check made on leaving the step.
    clickNext();
    EXPECT_EQ(frame().currentIndex(), Title);
}

TEST_F(SourceFolderStep, CancelledBrowseChangesNothing) {
    goTo(SourceFolder);
    const QString before = edit("sourceFolder")->text();
    // No folder has been set as the dialog's answer, which stands for a user who cancels it.
    control<QPushButton>("browseSourceFolder")->click();
    EXPECT_EQ(edit("sourceFolder")->text(), before);
}

// Step 2

class TitleStep : public WizardTest {
protected:
    void SetUp() override {
        // The source is a subfolder of the temporary folder, so a test can put files inside the
        // source or beside it. It is set before goTo, which keeps values that are already filled,
        // and it must exist because goTo leaves step 1 through Next.
        wizardState().sourceFolder = local(folder.filePath(QStringLiteral("book")));
        QDir(folder.path()).mkdir(QStringLiteral("book"));
        goTo(Title);
    }

    QCheckBox* splashBox() { return control<QCheckBox>("showSplash"); }
};

TEST_F(TitleStep, NextNeedsATitleAndAnImageWhenTheSplashIsWanted) {
    type("title", QStringLiteral("  "));
    EXPECT_FALSE(frameButton("next")->isEnabled());
    type("title", QStringLiteral("我的书"));
    EXPECT_TRUE(frameButton("next")->isEnabled());

    // Once the splash is wanted, the title alone no longer suffices: Next also needs an image, and
    // the image field and its browse button become usable.
    splashBox()->click();
    EXPECT_FALSE(frameButton("next")->isEnabled());
    EXPECT_TRUE(edit("splashImage")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("browseSplashImage")->isEnabled());
    type("splashImage", QStringLiteral("/books/splash.gif"));
    EXPECT_TRUE(frameButton("next")->isEnabled());
    // Emptying the image field takes Next away again, although the title is still valid.
    type("splashImage", QString());
    EXPECT_FALSE(frameButton("next")->isEnabled());
}

TEST_F(TitleStep, UncheckingTheSplashKeepsTheImageInTheResult) {
    splashBox()->click();
    type("splashImage", QStringLiteral("/books/splash.gif"));
    // The second click unchecks the box. The field is disabled but keeps its text, so the path is
    // still saved when the step is left and still comes out as the splash value, with showSplash
    // at 0.
    splashBox()->click();
    EXPECT_FALSE(edit("splashImage")->isEnabled());
    EXPECT_EQ(edit("splashImage")->text(), QStringLiteral("/books/splash.gif"));
    clickNext();
    EXPECT_EQ(wizardState().showSplash, 0);
    EXPECT_EQ(wizard::wizardValue(wizardState(), "splash"), "/books/splash.gif");
}

TEST_F(TitleStep, EditsAreSavedWhenTheStepIsLeftNotBefore) {
    type("title", QStringLiteral("新标题"));
    // "Sample" is the title goTo put in. Typing changes the field but not yet the state, unlike
    // the source folder in step 1.
    EXPECT_EQ(wizardState().title, "Sample");
    // Going back saves the step as well, not just going on.
    clickBack();
    EXPECT_EQ(wizardState().title, local(QStringLiteral("新标题")));
}

TEST_F(TitleStep, CancelLosesTheUnsavedTitle) {
    type("title", QStringLiteral("新标题"));
    // Escape closes the frame without saving the step, so the title from before the typing
    // remains.
    press(Qt::Key_Escape);
    EXPECT_EQ(frame().result(), -1);
    EXPECT_EQ(wizardState().title, "Sample");
}

TEST_F(TitleStep, IconMayLieAnywhereAndTheControlsAreSavedBeforeBrowsing) {
    type("title", QStringLiteral("新标题"));
    // The icon lies outside the source folder and is accepted without a message check here,
    // whereas a browsed splash image or start page must lie inside it.
    ui.chooseFileNext("/elsewhere/book.ico");
    control<QPushButton>("browseIcon")->click();

    EXPECT_EQ(ui.lastOpenFile.filter,
              local(QStringLiteral("图标文件   (*.ico)|*.ico|所有文件  (*.*)|*.*")));
    // The icon dialog is given no folder to start in, while the splash dialog starts in the source
    // folder.
    EXPECT_EQ(ui.lastOpenFile.initialFolder, "");
    EXPECT_EQ(ui.lastOpenFile.owner, pageWindow());
    EXPECT_EQ(wizardState().iconFile, "/elsewhere/book.ico");
    // Browsing saves the typed title although the step has not been left, so the state and the
    // field both hold it afterwards.
    EXPECT_EQ(wizardState().title, local(QStringLiteral("新标题")));
    EXPECT_EQ(edit("iconFile")->text(), QStringLiteral("/elsewhere/book.ico"));
    EXPECT_EQ(edit("title")->text(), QStringLiteral("新标题"));
}

TEST_F(TitleStep, SplashImageInsideTheSourceFolderIsTaken) {
    splashBox()->click();
    // The image sits one level down, in book/img, which shows that subfolders of the source count
    // as inside. makeFile creates the missing folders on the way.
    const QString image = makeFile(QStringLiteral("book/img/splash.gif"));
    ui.chooseFileNext(local(image));
    control<QPushButton>("browseSplashImage")->click();

    EXPECT_EQ(ui.lastOpenFile.filter,
              local(QStringLiteral("GIF 文件  (*.gif)|*.gif|JPEG 文件  (*.jpg)|*.jpg|"
                                   "位图文件     (*.bmp)|*.bmp|WMF 文件  (*.wmf)|*.wmf|"
                                   "所有文件  (*.*)|*.*")));
    EXPECT_EQ(ui.lastOpenFile.initialFolder, wizardState().sourceFolder);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(wizardState().splashImage, local(image));
    // The checked box was saved along with the browsed image, before the step was left.
    EXPECT_EQ(wizardState().showSplash, 1);
    EXPECT_EQ(edit("splashImage")->text(), image);
    EXPECT_TRUE(frameButton("next")->isEnabled());
}

struct Outside {
    const char* name;
    const char* sourceFolder;  // empty: the test's book folder
    const char* chosen;        // empty: a file beside the book folder

    friend void PrintTo(const Outside& o, std::ostream* out) { *out << o.name; }
};

class SplashOutsideTheSourceFolder : public TitleStep,
                                     public testing::WithParamInterface<Outside> {};

TEST_P(SplashOutsideTheSourceFolder, IsRefusedAndNothingIsStored) {
    // SetUp has already passed step 1 with a real folder, so the replacement path need not exist.
    // Set any earlier, it would have been refused there.
    if (*GetParam().sourceFolder) wizardState().sourceFolder = GetParam().sourceFolder;
    // An empty entry means beside.gif in the temporary folder, next to book and therefore outside
    // the source. The file is made just for that row.
    const std::string chosen =
        *GetParam().chosen ? GetParam().chosen : local(makeFile(QStringLiteral("beside.gif")));
    splashBox()->click();
    ui.chooseFileNext(chosen);
    control<QPushButton>("browseSplashImage")->click();

    ASSERT_EQ(messages().size(), 1u);
    expectMessage(messages()[0], QStringLiteral("闪屏图像文件必须位于你的 eBook 源目录里!"),
                  QStringLiteral("错误"), pageWindow());
    // The refused choice reaches neither the state nor the field, so both remain empty as they
    // were before browsing.
    EXPECT_EQ(wizardState().splashImage, "");
    EXPECT_EQ(edit("splashImage")->text(), QString());
}

// The first row compares a file with its sibling folder. The second sets a drive path against a
// path from another root, where the two have no common beginning.
const Outside kOutside[] = {
    {"InTheParentFolder", "", ""},
    {"OnAnotherDrive", "D:\\books\\mybook", "/media/cdrom/splash.gif"},
};

INSTANTIATE_TEST_SUITE_P(Wizard, SplashOutsideTheSourceFolder, testing::ValuesIn(kOutside),
                         [](const auto& info) { return std::string(info.param.name); });

// Step 3

class StartPageStep : public WizardTest {
protected:
    // The book folder is made and stored before goTo walks on, because leaving step 1 needs a
    // folder that exists.
    void SetUp() override {
        QDir(folder.path()).mkdir(QStringLiteral("book"));
        wizardState().sourceFolder = local(folder.filePath(QStringLiteral("book")));
        goTo(StartPage);
    }
};

TEST_F(StartPageStep, BrowsedPageInsideTheSourceFolderIsTaken) {
    const QString page = makeFile(QStringLiteral("book/index.htm"));
    ui.chooseFileNext(local(page));
    control<QPushButton>("browseStartPage")->click();

    // The filter is a list of pairs, a description and its patterns, parted by bars. Several
    // patterns in one pair are parted by a semicolon.
    EXPECT_EQ(
        ui.lastOpenFile.filter,
        local(QStringLiteral("HTML 文件  (*.htm, *.html)|*.htm; *.html|所有文件  (*.*)|*.*")));
    EXPECT_EQ(ui.lastOpenFile.initialFolder, wizardState().sourceFolder);
    EXPECT_EQ(wizardState().startPage, local(page));
    EXPECT_EQ(edit("startPage")->text(), page);
}

TEST_F(StartPageStep, BrowsedPageOutsideTheSourceFolderIsRefused) {
    type("startPage", QStringLiteral("typed.htm"));
    ui.chooseFileNext(local(makeFile(QStringLiteral("outside.htm"))));
    control<QPushButton>("browseStartPage")->click();

    ASSERT_EQ(messages().size(), 1u);
    expectMessage(messages()[0], QStringLiteral("开始页必须位于你的 eBook 目录里!"),
                  QStringLiteral("错误"), pageWindow());
    // The typed text reached the state when browsing began, and the refused file did not replace
    // it. A relative path is accepted at this point because it is checked on Next.
    EXPECT_EQ(wizardState().startPage, "typed.htm");
    EXPECT_EQ(edit("startPage")->text(), QStringLiteral("typed.htm"));
}

TEST_F(StartPageStep, ABlankOrRelativePathIsRefusedATypedFullPathIsTaken) {
    struct Case {
        QString typed;
        QString message;  // empty: Next goes on
    };
    // The accepted path must come last, as it leaves the step while each refused one has to stay
    // on it. It neither exists nor lies in the book folder: a typed path just has to be a full
    // one, which is less strict than the check on a browsed file.
    const Case cases[] = {
        {QString(), QStringLiteral("请选择打开 eBook 时的首页!")},
        {QStringLiteral("   "), QStringLiteral("请选择打开 eBook 时的首页!")},
        {QStringLiteral("book/index.htm"),
         QStringLiteral("book/index.htm 不是完整路径。开始页必须位于你的 eBook 目录里!")},
        {QStringLiteral("/nowhere/start.htm"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(local(c.typed));
        // Messages recorded in the previous round are dropped, so the count of one below belongs
        // to this round alone.
        ui.clear();
        type("startPage", c.typed);
        clickNext();
        if (c.message.isEmpty()) {
            EXPECT_EQ(frame().currentIndex(), Output);
            EXPECT_TRUE(messages().empty());
            EXPECT_EQ(wizardState().startPage, local(c.typed));
            continue;
        }
        EXPECT_EQ(frame().currentIndex(), StartPage);
        ASSERT_EQ(messages().size(), 1u);
        expectMessage(messages()[0], c.message, QStringLiteral("错误"), pageWindow());
    }
}

// Leaving step 1 proposes what `qbc new` proposes for the folder.
TEST_F(WizardTest, TheSourceFolderProposesStartPageAndTitleInPlaceOfEarlierProposals) {
    // makeFile leaves an empty file, which is opened again here to write the page. The full path
    // is returned so that it can be compared with the proposed start page.
    const auto writePage = [&](const QString& relative, const QByteArray& bytes) {
        const QString path = makeFile(relative);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    // The entity in the title checks that the proposal is decoded text: &amp; must show as a plain
    // ampersand.
    const QString first = writePage(QStringLiteral("first/index.htm"),
                                    "<html><title>First &amp; Book</title></html>");
    // A second page with its own title makes the folder ambiguous, and index.htm has to win.
    writePage(QStringLiteral("first/other.htm"), "<title>Other</title>");
    // This folder has no index page, so its one page, cover.html, is expected as the proposal.
    const QString second =
        writePage(QStringLiteral("second/cover.html"), "<title>Second Book</title>");
    wizardState().sourceFolder = local(folder.filePath(QStringLiteral("first")));
    // goTo is not used because it would fill in a title and a start page, and the proposals could
    // not be seen.
    frame();
    clickNext();
    // The first click leaves the welcome page. This one leaves step 1, which is when the proposals
    // are made.
    clickNext();
    ASSERT_EQ(frame().currentIndex(), Title);
    EXPECT_EQ(edit("title")->text(), QStringLiteral("First & Book"));
    clickNext();
    EXPECT_EQ(edit("startPage")->text(), first);

    // The author's own title stays when another folder is chosen; the
    // proposed start page follows the folder.
    clickBack();
    // The title now differs from the proposed one, which marks it as the author's own. The start
    // page is left exactly as proposed.
    type("title", QStringLiteral("我的书"));
    clickBack();
    type("sourceFolder", folder.filePath(QStringLiteral("second")));
    clickNext();
    EXPECT_EQ(edit("title")->text(), QStringLiteral("我的书"));
    clickNext();
    EXPECT_EQ(edit("startPage")->text(), second);

    // A folder proposing nothing leaves no stale proposal behind.
    clickBack();
    clickBack();
    // The temporary folder holds the folders first and second but no page directly in it, so it
    // proposes nothing. The earlier start page must go, while the typed title still lets Next pass
    // step 2.
    type("sourceFolder", folder.path());
    clickNext();
    clickNext();
    EXPECT_EQ(edit("startPage")->text(), QString());
    EXPECT_TRUE(messages().empty());
}

// Step 4

struct Proposal {
    const char* name;
    const char* sourceFolder;
    // Empty when no name can be taken from the source folder.
    const char* fileName;
    // The name of the edit expected to have the focus when the page opens.
    const char* focused;

    friend void PrintTo(const Proposal& p, std::ostream* out) { *out << p.name; }
};

class FileNameProposal : public WizardTest, public testing::WithParamInterface<Proposal> {};

TEST_P(FileNameProposal, ComesFromTheLastFolderOfTheSource) {
    wizardState().sourceFolder = GetParam().sourceFolder;
    wizardState().title = "Sample";
    // These source folders do not exist on the test machine, so Next would refuse them in step 1.
    // goToPage jumps straight to the last step.
    frame().goToPage(Output);
    EXPECT_EQ(edit("fileName")->text(), QString::fromUtf8(GetParam().fileName));
    // The proposal is stored as soon as the page is shown, without waiting for the step to be
    // left.
    EXPECT_EQ(wizardState().fileName, GetParam().fileName);
    // The output folder is empty in these cases. Focus goes to the file name if that is empty too,
    // and otherwise to the folder.
    EXPECT_EQ(QApplication::focusWidget(), edit(GetParam().focused));
}

const Proposal kProposals[] = {
    {"TrailingBackslash", "D:\\books\\mybook\\", "mybook", "outputFolder"},
    {"NoTrailingSeparator", "/home/author/books/novel", "novel", "outputFolder"},
    {"DriveRoot", "C:\\", "", "fileName"},
};

INSTANTIATE_TEST_SUITE_P(Wizard, FileNameProposal, testing::ValuesIn(kProposals),
                         [](const auto& info) { return std::string(info.param.name); });

class OutputStep : public WizardTest {};

TEST_F(OutputStep, AStoredFileNameIsNotReplacedByTheProposal) {
    // goTo sets the source to the temporary folder, whose own name would be proposed if nothing
    // were stored.
    wizardState().fileName = "chosen";
    goTo(Output);
    EXPECT_EQ(edit("fileName")->text(), QStringLiteral("chosen"));
}

TEST_F(OutputStep, ChecksFileNameThenFolderThenThatTheFolderExists) {
    // A drive root proposes no file name, and skipping goTo leaves the output folder empty, so
    // both checks have something to refuse. They must report one at a time, the file name first.
    wizardState().sourceFolder = "C:\\";
    frame().goToPage(Output);
    QWidget* page = pageWindow();

    frame().next();
    ASSERT_EQ(messages().size(), 1u);
    expectMessage(messages()[0], QStringLiteral("请为你的 eBook 输入文件名。"),
                  QStringLiteral("eBook 文件名"), page);
    EXPECT_EQ(QApplication::focusWidget(), edit("fileName"));

    type("fileName", QStringLiteral("book"));
    frame().next();
    // Messages add up over this test, so each refused move raises the count by one and the newest
    // is the last.
    ASSERT_EQ(messages().size(), 2u);
    expectMessage(messages()[1], QStringLiteral("请选择一个输出文件夹。"),
                  QStringLiteral("输出文件夹"), page);
    EXPECT_EQ(QApplication::focusWidget(), edit("outputFolder"));

    const QString missing = folder.filePath(QStringLiteral("out"));
    type("outputFolder", missing);
    frame().next();
    ASSERT_EQ(messages().size(), 3u);
    expectMessage(messages()[2], missing + QStringLiteral(" 是一个无效的目录"),
                  QStringLiteral("错误"), page);
    EXPECT_EQ(frame().currentIndex(), Output);
    // The refusal must not create the folder it complains about.
    EXPECT_FALSE(QDir(missing).exists());

    // The folder is made outside the wizard and the field is left alone. The same text then
    // passes, so the check looks at the disk again on each move.
    QDir().mkpath(missing);
    frame().next();
    EXPECT_EQ(frame().currentIndex(), Finish);
    // The count stays at three, so the successful move brought no message.
    EXPECT_EQ(messages().size(), 3u);
}

TEST_F(OutputStep, SelfExecutableBoxFollowsTheValues) {
    goTo(Output);
    auto* box = control<QCheckBox>("selfExecutable");
    // The box starts checked after the state is reset.
    EXPECT_TRUE(box->isChecked());
    // This unchecks the box, and leaving the step saves it. goTo has filled in an existing output
    // folder, so Next is not refused.
    box->click();
    clickNext();
    EXPECT_EQ(wizard::wizardValue(wizardState(), "self_executable"), "false");
}

TEST_F(OutputStep, BrowsedFolderIsStoredWithTheTypedFileName) {
    goTo(Output);
    type("fileName", QStringLiteral("书名"));
    // The folder does not exist but is stored all the same, because that check belongs to Next.
    ui.chooseFolderNext("/books/out");
    control<QPushButton>("browseOutputFolder")->click();

    const auto browsed = ui.calls(RecordedUiCall::Kind::BrowseFolder);
    ASSERT_EQ(browsed.size(), 1u);
    EXPECT_EQ(browsed[0].text, local(QStringLiteral("选择 eBook 输出文件夹")));
    EXPECT_EQ(wizardState().outputFolder, "/books/out");
    // The file name typed beforehand is saved together with the browsed folder.
    EXPECT_EQ(wizardState().fileName, local(QStringLiteral("书名")));
    EXPECT_EQ(edit("outputFolder")->text(), QStringLiteral("/books/out"));
}

// Values shown again

TEST_F(WizardTest, ASecondRunShowsTheValuesOfTheFirst) {
    // These values stand in for an earlier run. They are set before the frame exists, and goTo
    // leaves them alone because it fills empty values only.
    wizardState().title = "Earlier";
    wizardState().showSplash = 1;
    wizardState().splashImage = "/books/s.gif";
    goTo(Title);
    EXPECT_EQ(edit("title")->text(), QStringLiteral("Earlier"));
    EXPECT_TRUE(control<QCheckBox>("showSplash")->isChecked());
    // The image field is usable from the start because the restored splash box is checked, without
    // a click.
    EXPECT_TRUE(edit("splashImage")->isEnabled());
    EXPECT_EQ(edit("splashImage")->text(), QStringLiteral("/books/s.gif"));
}

}  // namespace
}  // namespace wizardtest
