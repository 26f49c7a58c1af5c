// The frame: what each page shows, how Back, Next, Enter, Esc, the close box
// and the finish-or-cancel button move through the pages and close the frame.

#include "wizard_fixture.h"

#include <QLabel>
#include <QTimer>

namespace wizardtest {
namespace {

// Drives a live wizard frame and checks what shows from outside it: captions, header texts, button
// states, current page and result. Two tables feed the parameterized tests, one row for each
// page's look and one for each way of closing, while the other tests walk the frame by hand. goTo
// fills gaps in the shared wizard state with valid values and clicks Next until the wanted page is
// reached, so it runs before the page checks. Where a button would be disabled, a test calls
// back() or next() directly.
struct PageLook {
    Page page;
    const char* caption;
    const char* title;
    const char* description;
    bool backEnabled;
    bool nextEnabled;
    const char* finishCaption;

    friend void PrintTo(const PageLook& look, std::ostream* out) { *out << look.caption; }
};

class PageLooks : public WizardTest, public testing::WithParamInterface<PageLook> {};

TEST_P(PageLooks, ShowTheirCaptionHeaderAndButtons) {
    const PageLook& look = GetParam();
    goTo(look.page);
    EXPECT_EQ(frame().windowTitle(), QString::fromUtf8(look.caption));
    EXPECT_EQ(frame().findChild<QLabel*>("headerTitle")->text(), QString::fromUtf8(look.title));
    EXPECT_EQ(frame().findChild<QLabel*>("headerDescription")->text(),
              QString::fromUtf8(look.description));
    EXPECT_EQ(frameButton("back")->isEnabled(), look.backEnabled);
    EXPECT_EQ(frameButton("next")->isEnabled(), look.nextEnabled);
    EXPECT_EQ(frameButton("next")->text(), QStringLiteral("下一步>>"));
    EXPECT_EQ(frameButton("finish")->text(), QString::fromUtf8(look.finishCaption));
    EXPECT_TRUE(frameButton("finish")->isEnabled());
    EXPECT_TRUE(frame().findChild<QLabel*>("headerTitle")->font().bold());
    EXPECT_FALSE(frame().findChild<QLabel*>("headerDescription")->font().bold());
}

// The texts are narrow UTF-8 literals, so the test decodes them with fromUtf8. Finish is the odd
// row: Next is off and the last button reads 完成 instead of 取消.
const PageLook kPageLooks[] = {
    {Welcome, "Quillbind 向导 - 欢迎使用", "欢迎使用 Quillbind 向导",
     "该向导将帮助你一步一步的创建你的 eBook。", false, true, "取消"},
    {SourceFolder, "Quillbind 向导 - 步骤 1/4", "选择 eBook 源文件文件夹",
     "浏览你的 eBook 源文件所在的文件夹。", true, true, "取消"},
    {Title, "Quillbind 向导 - 步骤 2/4", "eBook 标题", "输入你的 eBook 标题。", true, true, "取消"},
    {StartPage, "Quillbind 向导 - 步骤 3/4", "eBook 开始页", "选择打开 eBook 时的首页。", true,
     true, "取消"},
    {Output, "Quillbind 向导 - 步骤 4/4", "eBook 输出文件名", "为你的 eBook 设置文件名。", true,
     true, "取消"},
    {Finish, "Quillbind 向导 - 完成!", "你已经准备好编译你的 eBook 了!", "", true, false, "完成"},
};

INSTANTIATE_TEST_SUITE_P(Wizard, PageLooks, testing::ValuesIn(kPageLooks));

using FrameTest = WizardTest;

TEST_F(FrameTest, OpensOnTheWelcomePageWithTheIconInTheHeader) {
    EXPECT_EQ(frame().currentIndex(), Welcome);
    EXPECT_EQ(frame().pageCount(), 6);
    EXPECT_FALSE(frame().findChild<QLabel*>("headerIcon")->pixmap().isNull());
    EXPECT_FALSE(frame().windowIcon().isNull());
}

TEST_F(FrameTest, EnterOnTheWelcomePageGoesToStepOne) {
    frame();
    press(Qt::Key_Return);
    EXPECT_EQ(frame().currentIndex(), SourceFolder);
}

// The key goes to the focused edit. The frame must neither advance nor treat Enter as a press of
// the finish-or-cancel button, which would hide it.
TEST_F(FrameTest, EnterDoesNothingWhileNextIsDisabled) {
    goTo(SourceFolder);
    type("sourceFolder", QString());
    ASSERT_FALSE(frameButton("next")->isEnabled());
    press(Qt::Key_Return);
    EXPECT_EQ(frame().currentIndex(), SourceFolder);
    EXPECT_TRUE(frame().isVisible());
}

TEST_F(FrameTest, BackAndNextWalkThePagesInOrder) {
    goTo(Finish);
    for (int page = Output; page >= Welcome; --page) {
        clickBack();
        EXPECT_EQ(frame().currentIndex(), page);
    }
    // Back is disabled on the first page, so a click would do nothing. The direct call checks that
    // back() itself stops at page 0.
    frame().back();
    EXPECT_EQ(frame().currentIndex(), Welcome);
}

TEST_F(FrameTest, NextDoesNothingOnTheFinishPage) {
    goTo(Finish);
    frame().next();
    EXPECT_EQ(frame().currentIndex(), Finish);
}

TEST_F(FrameTest, APendingPageIsTheTargetOfTheNextMoveOnly) {
    // The pending page is used up by one move: next() jumps from 0 to 4, then back() goes to 3,
    // one before Output, not to the page the jump came from.
    frame().setPendingPage(Output);
    frame().next();
    EXPECT_EQ(frame().currentIndex(), Output);
    frame().back();
    EXPECT_EQ(frame().currentIndex(), StartPage);
}

TEST_F(FrameTest, BackKeepsTheCaptionTheFinishPageGaveIt) {
    goTo(Finish);
    EXPECT_EQ(frameButton("back")->text(), QStringLiteral("<< 返回"));
    clickBack();
    EXPECT_EQ(frame().currentIndex(), Output);
    EXPECT_EQ(frameButton("back")->text(), QStringLiteral("<< 返回"));
}

struct Closing {
    const char* name;
    Page page;
    void (*close)(wizard::WizardFrame& frame);
    int result;

    friend void PrintTo(const Closing& closing, std::ostream* out) { *out << closing.name; }
};

class ClosingTheFrame : public WizardTest, public testing::WithParamInterface<Closing> {};

TEST_P(ClosingTheFrame, EndsWithMinusOneOnAStepAndOneOnTheFinishPage) {
    goTo(GetParam().page);
    // The fixture still owns the frame after it closes, so its visibility and result can be read
    // afterwards.
    GetParam().close(frame());
    EXPECT_FALSE(frame().isVisible());
    EXPECT_EQ(frame().result(), GetParam().result);
}

void pressEscape(wizard::WizardFrame& frame) { pressKey(frame, Qt::Key_Escape); }
void closeBox(wizard::WizardFrame& frame) { frame.close(); }
void finishButton(wizard::WizardFrame& frame) { frame.findChild<QPushButton*>("finish")->click(); }

// The result follows the page, not the way of closing: the same button click gives -1 on Welcome
// and 1 on Finish.
const Closing kClosings[] = {
    {"CancelOnWelcome", Welcome, finishButton, -1},
    {"EscapeOnStep1", SourceFolder, pressEscape, -1},
    {"EscapeOnStep2", Title, pressEscape, -1},
    {"CloseBoxOnStep3", StartPage, closeBox, -1},
    {"CancelOnStep4", Output, finishButton, -1},
    {"FinishButton", Finish, finishButton, 1},
    {"EscapeOnFinish", Finish, pressEscape, 1},
    {"CloseBoxOnFinish", Finish, closeBox, 1},
};

// The row names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Wizard, ClosingTheFrame, testing::ValuesIn(kClosings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, RunCentresTheFrameOverItsOwnerAndReturnsTheResult) {
    QWidget owner;
    owner.setGeometry(40, 40, 900, 700);
    owner.show();
    wizard::WizardFrame modal(&owner);
    QRect placed;
    // run() blocks until the frame closes, so the timer is set first and fires inside its event
    // loop. The position is recorded before the click that ends the run.
    QTimer::singleShot(0, &modal, [&] {
        placed = modal.frameGeometry();
        modal.findChild<QPushButton*>("finish")->click();
    });
    EXPECT_EQ(modal.run(), -1);
    // The distance is horizontal plus vertical offset, so 5 and 3 pixels pass while 5 and 4 fail.
    EXPECT_LE((placed.center() - owner.frameGeometry().center()).manhattanLength(), 8);
}

}  // namespace
}  // namespace wizardtest
