// The wizard's language: the product's Chinese texts under a Chinese locale,
// English ones under any other; and a name for every control the keyboard
// reaches, as assistive technology reads it.

#include "wizard_fixture.h"

#include "platform/qt/translations.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QRegularExpression>

namespace wizardtest {
namespace {

// Runs the wizard frame under a chosen default QLocale and checks the texts and keyboard order it
// then has. A test that picks a locale sets it before its first goTo, and WizardLanguage puts
// Simplified Chinese back when the test ends. shownTexts collects what the current page displays,
// and kChinese, which covers CJK punctuation, ideographs and full-width forms, must match none of
// it in English. The last two tests walk the widgets that take Tab focus instead.
const QRegularExpression kChinese(
    QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));

// Every text the frame shows on its current page: captions, labels, buttons,
// hints and the names assistive technology reads.
QStringList shownTexts(QWidget& frame) {
    QStringList texts{frame.windowTitle()};
    for (QWidget* widget : frame.findChildren<QWidget*>()) {
        // Asks whether the widget would show once the frame does, so this works on a frame not yet
        // shown, while widgets under a hidden page are left out.
        if (!widget->isVisibleTo(&frame)) continue;
        texts << widget->toolTip() << widget->accessibleName();
        if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) texts << edit->placeholderText();
    }
    // A null QString equals an empty one, so this drops every blank entry; otherwise widgets
    // without a tooltip or name would inflate the count the test checks.
    texts.removeAll(QString());
    return texts;
}

class WizardLanguage : public WizardTest {
protected:
    // Runs after each test, even one cut short by an ASSERT, so an English default does not leak
    // into the next test.
    ~WizardLanguage() override { QLocale::setDefault(platform::simplifiedChinese()); }
};

TEST_F(WizardLanguage, EveryPageSpeaksEnglishOutsideChineseDesktops) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    goTo(Welcome);
    EXPECT_EQ(frame().windowTitle(), "Quillbind Wizard - Welcome");
    EXPECT_EQ(frameButton("next")->text(), "Next >>");
    for (const Page page : {Welcome, SourceFolder, Title, StartPage, Output, Finish}) {
        goTo(page);
        const QStringList texts = shownTexts(frame());
        // Without a minimum, a page that yielded no texts would pass the loop below with nothing
        // checked.
        EXPECT_GT(texts.size(), 6) << page;
        for (const QString& text : texts)
            EXPECT_FALSE(text.contains(kChinese)) << page << ": " << text.toStdString();
    }
    EXPECT_EQ(frame().windowTitle(), "Quillbind Wizard - Done");
    // The messages too.
    clickBack();
    clickBack();
    clickBack();
    clickBack();
    // Four steps back from Finish go through Output, StartPage and Title to SourceFolder. The
    // check is fatal because the typing below needs that page's field.
    ASSERT_EQ(frame().currentIndex(), SourceFolder);
    type("sourceFolder", folder.filePath(QStringLiteral("missing")));
    clickNext();
    // Fatal, since the next checks index the first message.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text,
              local(folder.filePath(QStringLiteral("missing")) + " is not a valid folder name."));
    EXPECT_EQ(messages()[0].caption, "Error");
}

TEST_F(WizardLanguage, ChineseDesktopsKeepTheProductsTextsAfterAnEnglishRun) {
    // An English frame is built and destroyed before the switch, so any English text that outlived
    // it would show up in the Chinese checks below.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    { wizard::WizardFrame english(nullptr); }
    QLocale::setDefault(platform::simplifiedChinese());
    goTo(Welcome);
    EXPECT_EQ(frame().windowTitle(), QStringLiteral("Quillbind 向导 - 欢迎使用"));
    EXPECT_EQ(frameButton("back")->text(), QStringLiteral("<< 返回(&B)"));
}

TEST_F(WizardLanguage, EveryControlTheKeyboardReachesHasAName) {
    for (const Page page : {Welcome, SourceFolder, Title, StartPage, Output, Finish}) {
        goTo(page);
        int reached = 0;
        for (QWidget* widget : frame().findChildren<QWidget*>()) {
            // Widgets that take focus by click alone lack the TabFocus bit and are skipped.
            if (!widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus)) continue;
            ++reached;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(accessible, nullptr);
            EXPECT_FALSE(accessible->text(QAccessible::Name).trimmed().isEmpty())
                << "page " << page << ": " << widget->objectName().toStdString();
        }
        EXPECT_GE(reached, 3) << page;
    }
}

TEST_F(WizardLanguage, TabGoesThroughEachPageAsItIsLaidOut) {
    for (const Page page : {Welcome, SourceFolder, Title, StartPage, Output, Finish}) {
        goTo(page);
        // The chain is a ring: once round from the page's first control, or
        // from Back on a page without controls.
        QWidget* start = frameButton("back");
        for (QWidget* each : pageWindow()->findChildren<QWidget*>())
            if (each->focusPolicy() & Qt::TabFocus) {
                start = each;
                break;
            }
        std::vector<QWidget*> reached;
        for (QWidget* widget = start; reached.size() < 100; widget = widget->nextInFocusChain()) {
            if (widget->isVisible() && widget->isEnabled() &&
                (widget->focusPolicy() & Qt::TabFocus))
                reached.push_back(widget);
            // Tested before the loop advances, so the start is not recorded twice. The limit of
            // 100 ends the walk if the chain never returns to it.
            if (widget->nextInFocusChain() == start) break;
        }
        ASSERT_GE(reached.size(), 2u) << page;
        // Top to bottom, and left to right within a row.
        for (std::size_t i = 1; i < reached.size(); ++i) {
            // Neighbours in the chain can have different parents, so both are mapped to the
            // frame's coordinates before they are compared.
            const QRect before(reached[i - 1]->mapTo(&frame(), QPoint()), reached[i - 1]->size());
            const QRect after(reached[i]->mapTo(&frame(), QPoint()), reached[i]->size());
            // Rows are the same when the vertical spans overlap. With before at top 10 and height
            // 20, bottom() is 29: a widget at top 25 shares the row and must lie further right,
            // one at top 40 only has to be lower.
            const bool sameRow = after.top() < before.bottom() && before.top() < after.bottom();
            EXPECT_TRUE(sameRow ? after.left() > before.left() : after.top() > before.top())
                << "page " << page << ": " << reached[i - 1]->objectName().toStdString() << " then "
                << reached[i]->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace wizardtest
