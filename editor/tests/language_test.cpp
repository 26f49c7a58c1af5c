// The editor's language: on an English desktop every page, menu and button
// of the main window speaks English and Help opens the English guide; on a
// Chinese one the product's own texts stay, whatever ran before. And the
// editor's own link captions as assistive technology reads them.

#include "shell_fixture.h"

#include "base/link_caption.h"
#include "base/page_keys.h"
#include "platform/host.h"
#include "platform/path.h"
#include "platform/qt/translations.h"
#include "tasks/task_list.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>

namespace {

using platform::RecordedUiCall;

// Matches one character from CJK punctuation, the unified ideographs or the full-width forms. With
// no anchor or quantifier, a single such character anywhere is enough: "文件(&F)" matches and
// "&File" does not.
const QRegularExpression kChinese(
    QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));

// The commands of a menu and of the menus under it.
void addMenuTexts(const QList<QAction*>& actions, QStringList& texts) {
    // Submenus are walked by recursion, so nested commands are read without opening any menu.
    // Separators and commands without text add empty strings, which shownTexts drops at the end.
    for (const QAction* action : actions) {
        texts << action->text() << action->toolTip();
        if (action->menu()) addMenuTexts(action->menu()->actions(), texts);
    }
}

// Every text the window shows: its title, menus, labels, buttons, lists,
// hints and the names assistive technology reads.
QStringList shownTexts(QMainWindow& window) {
    QStringList texts{window.windowTitle()};
    addMenuTexts(window.menuBar()->actions(), texts);
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show with the window, so widgets on a page
        // that is not current are skipped. A caller must therefore switch to each page before
        // reading its texts.
        if (!widget->isVisibleTo(&window)) continue;
        texts << widget->toolTip() << widget->accessibleName() << widget->windowTitle();
        if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) texts << edit->placeholderText();
        if (auto* group = qobject_cast<QGroupBox*>(widget)) texts << group->title();
        // Entries of a closed list are not on screen, yet the user meets them on opening it, so
        // all of them are read.
        if (auto* list = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
    }
    // Many widgets have no tooltip or accessible name. Their empty strings would otherwise count
    // towards the minimum the page test expects.
    texts.removeAll(QString());
    return texts;
}

class EditorLanguage : public shelltest::ShellTest {
protected:
    // The default locale belongs to the whole process, so Chinese is put back after each test
    // here, including one that stopped at a failed assertion.
    ~EditorLanguage() override { speak(platform::simplifiedChinese()); }

    // ASSERT_TRUE needs a function returning void, and its failure leaves only this function, not
    // the test that called it. useProductLanguage is given no locale, so the default has to be set
    // before it.
    static void speak(const QLocale& language) {
        QLocale::setDefault(language);
        ASSERT_TRUE(platform::useProductLanguage(QStringLiteral("quillbind")));
    }
};

TEST_F(EditorLanguage, AnEnglishDesktopMeetsNoChineseOnAnyPage) {
    speak(QLocale(QLocale::English, QLocale::UnitedKingdom));
    window().start(std::nullopt);
    window().show();
    using namespace editor::page_key;
    for (const char* key : {kProjectDetails, kCompilerOptions, kFiles, kFonts, kIcon, kToc, kSplash,
                            kWindowSizeStyle, kBars, kAboutDialog, kLogo}) {
        // If the switch failed, the texts read next would be those of the page before, so the test
        // stops here.
        ASSERT_TRUE(window().ShowPage(key)) << key;
        const QStringList texts = shownTexts(window());
        // Guards against an empty pass: with nothing collected, the loop below would check
        // nothing. Repeated texts count, so this is no number of distinct ones.
        EXPECT_GT(texts.size(), 40) << key;
        for (const QString& text : texts)
            EXPECT_FALSE(text.contains(kChinese)) << key << ": " << text.toStdString();
    }
    EXPECT_EQ(window().menuBar()->actions().first()->text(), "&File");

    window().HelpContents();
    const auto started = ui.calls(RecordedUiCall::Kind::ShellStart);
    // Stops before started[0] is read from an empty list.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].text, platform::combinePath(platform::hostFolder(), "qbhelp_en.exe"));
}

TEST_F(EditorLanguage, MessagesAndTasksSpeakEnglishToo) {
    speak(QLocale(QLocale::English, QLocale::UnitedStates));
    // Only the path is made and no file is written there, so start has to report it missing.
    const std::string gone = path(QStringLiteral("gone.qbj"));
    window().start(gone);
    EXPECT_EQ(messages(), std::vector{gone + " does not exist!"});
    // Every task of an empty project, with every feature on.
    const std::vector<editor::Task> tasks = editor::buildTasks(0x1f, editor::TaskFields{});
    // Keeps front() valid and the loop from passing over an empty list.
    ASSERT_GE(tasks.size(), 8u);
    EXPECT_EQ(tasks.front().text, "Set the project title");
    for (const editor::Task& task : tasks) {
        EXPECT_FALSE(task.text.contains(kChinese)) << task.text.toStdString();
        EXPECT_FALSE(task.hint.contains(kChinese)) << task.hint.toStdString();
    }
}

TEST_F(EditorLanguage, AChineseDesktopKeepsTheProductsTextsAfterEnglish) {
    speak(QLocale(QLocale::English, QLocale::UnitedStates));
    // The second call has to undo the first; an English text left behind would show in the menu
    // title or the guide's name below.
    speak(platform::simplifiedChinese());
    window().start(std::nullopt);
    EXPECT_EQ(window().menuBar()->actions().first()->text(), QStringLiteral("文件(&F)"));
    window().HelpContents();
    const auto started = ui.calls(RecordedUiCall::Kind::ShellStart);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].text, platform::combinePath(platform::hostFolder(), "qbhelp.exe"));
}

TEST(LinkCaptionAccess, IsALinkNamedByItsTextThatAPressActivates) {
    editor::LinkCaption caption(QStringLiteral("Project Details"), editor::Glyph::Details);
    // The spy has to be connected before the press, as it records only later signals.
    QSignalSpy activated(&caption, &editor::LinkCaption::activated);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&caption);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Link);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Project Details");
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    // The press goes through the accessibility interface, with no mouse or key event. A count of
    // exactly 1 also rules out a doubled signal.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(activated.count(), 1);
}

}  // namespace
