// The reader window on a book written by the package writer, in a headless
// WebEngine.

#include "reader_window.h"
#include "about_dialog.h"
#include "book_memory.h"
#include "book_opener.h"
#include "book_web.h"
#include "contents_panel.h"
#include "focus_mark.h"
#include "search_results.h"
#include "test_support.h"
#include "window_geometry.h"

#include "html/document.h"

#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWebEngineView>

#include <gtest/gtest.h>

using namespace reader;
using testing_support::evaluate;
using testing_support::pollFor;
using testing_support::SampleBook;
using testing_support::startAndWait;
using testing_support::testUi;
using testing_support::waitForUrl;

namespace {

// Each test has its own SampleBook. The helpers write it with a given configuration, open it
// through openBookFile() and hand the resulting book over to a new window. Pages a test needs must
// be added before open() or openAndWait(), since these write the book. A test may call them again
// to compare configurations or to act out a restart.
class ReaderWindowTest : public ::testing::Test {
protected:
    // Builds the window without starting it. A failed opening is reported with the opener's own
    // message through EXPECT, because an ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<ReaderWindow> open(const ConfigPairs& config) {
        OpenedBook opened = openBookFile(sample_.writeBook(config));
        EXPECT_TRUE(opened.book) << opened.error.toStdString();
        return std::make_unique<ReaderWindow>(std::move(opened.book));
    }

    // The pairs in `extra` go into the sample's configuration; the window is then started and
    // waited for, so a test can question the page at once.
    std::unique_ptr<ReaderWindow> openAndWait(
        const std::map<std::string, std::string>& extra = {}) {
        auto window = open(sample_.config(extra));
        EXPECT_TRUE(startAndWait(*window));
        return window;
    }

    void SetUp() override {
        // The recorder of desktop calls is shared by the whole process, so calls from an earlier
        // test would spoil the counts.
        testUi().clear();
        // Every sample book has one GUID: no test starts where another left it.
        QSettings("morvane software", "Quillbind").remove("Lectorin");
    }

    SampleBook sample_;
};

bool visibleIn(const QToolBar* bar, QAction* action) {
    // widgetForAction() gives null for an action that is not on the bar, so a missing button and a
    // hidden one both count as not visible.
    const QWidget* button = bar->widgetForAction(action);
    return button && button->isVisible();
}

}  // namespace

TEST_F(ReaderWindowTest, OpensAtTheStartPageWithTitleAndText) {
    auto window = openAndWait();
    // The window carries the title of the book, while "Welcome" below is the title of the page.
    EXPECT_EQ(window->windowTitle(), "The Sample Book");
    EXPECT_EQ(bookPathOf(window->page()->url()), "/index.htm");
    EXPECT_EQ(evaluate(window->page(), "document.title").toString(), "Welcome");
    EXPECT_TRUE(
        evaluate(window->page(), "document.body.innerText").toString().contains("Hello reader"));
}

TEST_F(ReaderWindowTest, RelativeLinksAndImagesResolve) {
    auto window = openAndWait();
    // The "|| null" turns false and a width of 0, the answers of a picture not loaded yet, into
    // null, so that polling can go on until there is a real width.
    EXPECT_EQ(pollFor(window->page(),
                      "document.getElementById('dot').complete && "
                      "document.getElementById('dot').naturalWidth || null")
                  .toInt(),
              16);
    // A click made by a script is enough here, because the link stays inside the book.
    evaluate(window->page(), "document.getElementById('next').click()");
    ASSERT_TRUE(waitForUrl(*window, "/sub/page2.htm"));
    EXPECT_EQ(evaluate(window->page(), "document.title").toString(), "Second & Last");
    // This page lies one folder down, so its picture and its link back have to resolve from /sub/.
    EXPECT_EQ(
        pollFor(window->page(), "document.getElementById('dot').naturalWidth || null").toInt(), 16);
    evaluate(window->page(), "document.getElementById('back').click()");
    EXPECT_TRUE(waitForUrl(*window, "/index.htm"));
}

TEST_F(ReaderWindowTest, ContentsPanelShowsTheAuthorsTableAndFollowsThePage) {
    auto window = openAndWait();
    ContentsPanel* contents = window->contents();
    ASSERT_NE(contents, nullptr);
    EXPECT_TRUE(window->contentsDock()->isVisible());
    const ContentsModel& model = contents->contentsModel();
    ASSERT_EQ(model.rowCount(), 2);
    const QModelIndex welcome = model.index(0, 0);
    const QModelIndex lanterns = model.index(0, 0, welcome);
    const QModelIndex web = model.index(1, 0);
    EXPECT_EQ(welcome.data().toString(), "Welcome");
    EXPECT_EQ(lanterns.data().toString(), "Lanterns");
    EXPECT_EQ(web.data().toString(), "Web site");
    // The branch of the start page is open, so its child is in view without a click.
    EXPECT_TRUE(contents->isExpanded(welcome));
    // The selection already follows the page shown, although nothing was chosen in the panel.
    EXPECT_EQ(contents->currentIndex(), welcome);

    // Emitting the signal stands for a mouse click and spares the test the position of the row.
    Q_EMIT contents->clicked(lanterns);
    ASSERT_TRUE(waitForUrl(*window, "/sub/page2.htm"));
    EXPECT_EQ(contents->currentIndex(), lanterns);

    Q_EMIT contents->clicked(web);
    // Checked without waiting: the web entry must be handed to the desktop before the emit
    // returns.
    ASSERT_EQ(testUi().calls(platform::RecordedUiCall::Kind::ShellStart).size(), 1u);
}

TEST_F(ReaderWindowTest, DirectoryTreeAndHiddenPanel) {
    auto tree = openAndWait({{"show_directory_tree", "true"}, {"show_toc_at_startup", "false"}});
    EXPECT_FALSE(tree->contentsDock()->isVisible());
    EXPECT_FALSE(tree->action(kButtonContents)->isChecked());
    // The panel and its model are there and filled although the dock is hidden.
    const ContentsModel& model = tree->contents()->contentsModel();
    QStringList names;
    for (int i = 0; i < model.rowCount(); ++i)
        names << model.index(i, 0).data(Qt::ToolTipRole).toString();
    // With the directory tree on, the book's folders and files take the place of the author's
    // table, folders first.
    EXPECT_EQ(names, (QStringList{"img", "sub", "about.htm", "index.htm"}));
    tree->action(kButtonContents)->trigger();
    EXPECT_TRUE(tree->contentsDock()->isVisible());

    // Different from a panel hidden at startup: here no panel is made, so contents() is null and
    // has to be checked before use. The button stays but is disabled, and its tooltip says why.
    auto none = openAndWait({{"enable_contenttree", "false"}});
    EXPECT_EQ(none->contents(), nullptr);
    EXPECT_FALSE(none->action(kButtonContents)->isEnabled());
    EXPECT_EQ(none->action(kButtonContents)->toolTip(), "This book has no table of contents.");
}

TEST_F(ReaderWindowTest, BarsFollowTheBook) {
    auto plain = openAndWait();
    EXPECT_TRUE(plain->menuBar()->isVisible());
    EXPECT_TRUE(plain->toolBar()->isVisible());
    EXPECT_TRUE(plain->searchBar()->isVisible());
    EXPECT_TRUE(plain->statusBar()->isVisible());

    // Each bar has a setting of its own, and without them, as in the window above, the bars are
    // shown.
    auto bare = openAndWait({{"enable_menubar", "false"},
                             {"enable_toolbar", "false"},
                             {"enable_searchbar", "false"},
                             {"enable_statusbar", "false"}});
    EXPECT_FALSE(bare->menuBar()->isVisible());
    EXPECT_FALSE(bare->toolBar()->isVisible());
    EXPECT_FALSE(bare->searchBar()->isVisible());
    EXPECT_FALSE(bare->statusBar()->isVisible());
}

TEST_F(ReaderWindowTest, EachToolbarButtonStateTakesEffect) {
    // The order must be that of the ToolbarButton values, because the loop below uses one index
    // for both. A new button needs its key at the same place here.
    const char* keys[] = {"tbo_back",     "tbo_forward",   "tbo_stop",     "tbo_refresh",
                          "tbo_home",     "tbo_print",     "tbo_textsize", "tbo_fullscreen",
                          "tbo_contents", "tbo_bookmarks", "tbo_exit"};
    // State 1 leaves a button visible but disabled; state 2 takes it off the bar as well.
    for (const char* state : {"1", "2"}) {
        std::map<std::string, std::string> extra;
        for (const char* key : keys) extra[key] = state;
        auto window = openAndWait(extra);
        for (std::size_t i = 0; i < kToolbarButtonCount; ++i) {
            QAction* action = window->action(static_cast<ToolbarButton>(i));
            EXPECT_FALSE(action->isEnabled()) << keys[i] << "=" << state;
            EXPECT_EQ(visibleIn(window->toolBar(), action), *state == '1') << keys[i];
        }
    }
    // The same buttons without any tbo_ setting, to show that the states above came from the
    // configuration.
    auto shown = openAndWait();
    for (ToolbarButton which :
         {kButtonHome, kButtonRefresh, kButtonPrint, kButtonExit, kButtonBookmarks}) {
        EXPECT_TRUE(shown->action(which)->isEnabled());
        EXPECT_TRUE(visibleIn(shown->toolBar(), shown->action(which)));
    }
    // Back becomes usable once there is somewhere to go back to.
    EXPECT_FALSE(shown->action(kButtonBack)->isEnabled());
    shown->openBookPath("/sub/page2.htm");
    ASSERT_TRUE(waitForUrl(*shown, "/sub/page2.htm"));
    // The move to the second page put the start page into the history.
    EXPECT_TRUE(shown->action(kButtonBack)->isEnabled());
    shown->action(kButtonHome)->trigger();
    EXPECT_TRUE(waitForUrl(*shown, "/index.htm"));
}

TEST_F(ReaderWindowTest, WindowSizePositionAndBorder) {
    // An empty border_icon_min removes the minimize button alone; the close and maximize buttons
    // keep their defaults.
    auto custom = openAndWait({{"window_size_cx", "640"},
                               {"window_size_cy", "480"},
                               {"window_pos", "customize"},
                               {"window_left", "30"},
                               {"window_top", "20"},
                               {"border_style", "thin"},
                               {"border_icon_min", ""}});
    EXPECT_EQ(custom->size(), QSize(640, 480));
    EXPECT_EQ(custom->pos(), QPoint(30, 20));
    EXPECT_EQ(custom->minimumSize(), custom->maximumSize());  // a thin border does not resize
    const Qt::WindowFlags flags = custom->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);

    auto frameless = openAndWait({{"border_style", "none"}, {"window_maximize", "true"}});
    EXPECT_TRUE(frameless->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(frameless->isMaximized());

    // The configuration takes away just the close button, yet the maximize button is gone too, as
    // it does not belong on a tool window.
    auto tool = openAndWait({{"border_style", "sizeable_toolwindow"},
                             {"border_icon_close", ""},
                             {"fullscreen", "true"}});
    // The window types share bits, so Qt::Tool has to be compared as a whole under the mask; a
    // plain & would be true for an ordinary window too.
    EXPECT_EQ(tool->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(tool->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(tool->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(tool->isFullScreen());
}

TEST_F(ReaderWindowTest, BookmarksAndTextSizePersistAcrossARestart) {
    {
        // The window is destroyed at the end of this block, so the next one can know the bookmark
        // and the text size only from what was stored.
        auto window = openAndWait();
        window->openBookPath("/sub/page2.htm");
        ASSERT_TRUE(waitForUrl(*window, "/sub/page2.htm"));
        window->addBookmark();
        window->changeTextSize(2);
    }
    auto window = openAndWait();
    // A fresh BookMemory, keyed by the book's GUID and location, reads the stored list without
    // going through the window.
    const std::vector<Bookmark> bookmarks =
        BookMemory(window->settings().guid, window->book().location()).bookmarks();
    ASSERT_EQ(bookmarks.size(), 1u);
    // The title comes from the page that was shown, as addBookmark() was given neither title nor
    // path.
    EXPECT_EQ(bookmarks[0].title, "Second & Last");
    EXPECT_EQ(bookmarks[0].path, "/sub/page2.htm");
    // Two steps up lead from the normal size to 1.25, and the new window starts with it.
    EXPECT_DOUBLE_EQ(window->view()->zoomFactor(), 1.25);
    window->openBookmark(bookmarks[0]);
    EXPECT_TRUE(waitForUrl(*window, "/sub/page2.htm"));
    BookMemory(window->settings().guid, window->book().location()).removeBookmark("/sub/page2.htm");
    EXPECT_TRUE(BookMemory(window->settings().guid, window->book().location()).bookmarks().empty());
    // Takes back the two steps made before the restart.
    window->changeTextSize(-2);
}

// Both ways a script can ask for a file are tried. fetch() reports through a promise and the
// synchronous XMLHttpRequest through an exception, so each leaves its outcome in a property of the
// page for the test to read; "read:" with a length would mean that a file got through.
TEST_F(ReaderWindowTest, PageScriptsCannotReadLocalFiles) {
    auto window = openAndWait();
    evaluate(window->page(),
             "fetch('file:///etc/passwd').then(r => r.text()).then("
             "  t => window.fetchResult = 'read:' + t.length, e => window.fetchResult = 'failed');"
             "try { const x = new XMLHttpRequest(); x.open('GET', 'file:///etc/passwd', false);"
             "  x.send(); window.xhrResult = 'read:' + x.responseText.length; }"
             "catch (e) { window.xhrResult = 'failed'; }");
    EXPECT_EQ(pollFor(window->page(), "window.fetchResult || null").toString(), "failed");
    EXPECT_EQ(pollFor(window->page(), "window.xhrResult || null").toString(), "failed");
    // A link to a local file is refused, not followed.
    evaluate(window->page(), "document.getElementById('file').click()");
    // Nothing signals that a navigation did not happen, so the test gives it time and then looks
    // at the address.
    QTest::qWait(300);
    EXPECT_EQ(bookPathOf(window->page()->url()), "/index.htm");
}

TEST_F(ReaderWindowTest, WebLinksGoToTheDesktop) {
    auto window = openAndWait();
    // A script sending the page away is refused, and nothing reaches the desktop.
    evaluate(window->page(), "location.href = 'https://example.org/script'");
    QTest::qWait(300);
    EXPECT_TRUE(testUi().calls(platform::RecordedUiCall::Kind::ShellStart).empty());

    // The reader's own click on a web link hands it to the desktop.
    const QVariantList box = evaluate(window->page(),
                                      "(() => { const r = document.getElementById('web')"
                                      ".getBoundingClientRect(); return [r.x + 3, r.y + 3]; })()")
                                 .toList();
    // The script answers with a point 3 pixels inside the link's top left corner; with fewer than
    // two numbers there is nowhere to click.
    ASSERT_EQ(box.size(), 2);
    const QPoint at(box[0].toInt(), box[1].toInt());
    // The event goes to the focus proxy, the inner widget that takes the input for the web view. A
    // real mouse event is needed, because a script's own attempt was refused just above.
    QTest::mouseClick(window->view()->focusProxy(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return !testUi().calls(platform::RecordedUiCall::Kind::ShellStart).empty(); }, 5000));
    EXPECT_EQ(testUi().calls(platform::RecordedUiCall::Kind::ShellStart)[0].text,
              "https://example.org/more");
    EXPECT_EQ(bookPathOf(window->page()->url()), "/index.htm");

    // That click is used up: a link the page sends out after it stays here.
    window->page()->openFromNewWindow(QUrl("mailto:author@example.org"));
    QTest::qWait(300);
    // Still the one call from the click above: the mailto link was not passed on.
    EXPECT_EQ(testUi().calls(platform::RecordedUiCall::Kind::ShellStart).size(), 1u);
}

TEST_F(ReaderWindowTest, MissingPagesShowAMessage) {
    // A missing start page does not keep the window from starting. The configuration writes the
    // path with a backslash, and the message names it with a slash.
    auto window = openAndWait({{"start_page", "\\gone.htm"}});
    EXPECT_EQ(evaluate(window->page(), "document.title").toString(), "Page not found");
    EXPECT_TRUE(evaluate(window->page(), "document.body.innerText")
                    .toString()
                    .contains("/gone.htm is not in this book"));
}

TEST_F(ReaderWindowTest, DamagedPagesSayTheyAreDamaged) {
    // This book lists bad.htm in its tree but has no bytes for it. That is what sets a damaged
    // page apart from a missing one, which the tree does not know.
    class DamagedBook final : public BookSource {
    public:
        // The tree is an unnamed root folder with one file in it; the flag after each name tells
        // folder from file.
        explicit DamagedBook(ConfigPairs config)
            : BookSource("damaged.ebk", BookNode{"", true, {{"bad.htm", false, {}}}},
                         std::move(config), {}) {}
        std::optional<QByteArray> readFile(const QString&) const override { return {}; }
    };
    // The window is given the source directly, as no package file stands behind this book.
    ReaderWindow window(
        std::make_unique<DamagedBook>(sample_.config({{"start_page", "\\bad.htm"}})));
    ASSERT_TRUE(startAndWait(window));
    EXPECT_EQ(evaluate(window.page(), "document.title").toString(), "Page damaged");
    EXPECT_TRUE(evaluate(window.page(), "document.body.innerText").toString().contains("damaged"));
}

// A page larger than the reader lays out is refused with a page of the
// reader's own, without being expanded; the search passes it by.
TEST_F(ReaderWindowTest, PagesTooLargeToShowSayHowLargeTheyAre) {
    QByteArray huge = "<html><head><title>Huge</title></head><body><p>elephants</p>";
    // Pads the page to one byte over the limit: the current size plus (limit - size + 1) is limit
    // + 1. The limit is made a qsizetype first, so the subtraction is done in the signed type of
    // size().
    huge.append(qsizetype{html::kMaxPageBytes} - huge.size() + 1, ' ');
    sample_.addFile("/huge.htm", huge);
    auto window = openAndWait({{"start_page", "\\huge.htm"}});
    EXPECT_EQ(evaluate(window->page(), "document.title").toString(), "Page too large");
    const QString text = evaluate(window->page(), "document.body.innerText").toString();
    EXPECT_TRUE(text.contains("/huge.htm is 16")) << qPrintable(text);
    // The search gathers its pages in the background, and no hits means nothing until it is
    // complete.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->bookSearch().complete(); }, 20000));
    // The word stands at the very start of the page, so it would be found if the page had been
    // taken in.
    EXPECT_TRUE(window->bookSearch().search("elephants").hits.empty());
}

TEST_F(ReaderWindowTest, PagesWithoutACharsetAreReadAsUtf8) {
    // The bytes are UTF-8 and the page has no charset declaration, so a reader that guessed
    // another encoding would show other characters.
    sample_.addFile("/zh.htm", QString::fromUtf8("<title>中文</title><p>你好，读者</p>").toUtf8());
    auto window = openAndWait({{"start_page", "\\zh.htm"}});
    EXPECT_EQ(evaluate(window->page(), "document.body.innerText").toString(),
              QString::fromUtf8("你好，读者"));
}

TEST_F(ReaderWindowTest, BookSearchFromTheKeyboardOpensTheHitHighlighted) {
    auto window = openAndWait();
    window->activateWindow();
    // Key events and focus checks depend on the window being active, which the window system
    // grants only after a while.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // A search before this point could miss the page that the test expects to find.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->bookSearch().complete(); }));

    // With nothing typed yet, "Search the Book" goes to the field.
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(window->searchField()->hasFocus());
    // Typed in capitals although the page has the word in small letters: the search ignores case,
    // and the mark below shows the page's own spelling.
    QTest::keyClicks(window->searchField(), "LANTERNS");
    // The same shortcut as before, but with text in the field it runs the search.
    QTest::keyClick(window->searchField(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);

    SearchResultsList* results = window->searchResults();
    ASSERT_EQ(results->count(), 1);
    EXPECT_TRUE(results->item(0)->text().contains("speaks of lanterns"));
    // The keyboard must have moved to the results by itself, or the Return below would not open
    // the hit.
    ASSERT_TRUE(results->hasFocus());
    QTest::keyClick(results, Qt::Key_Return);
    ASSERT_TRUE(waitForUrl(*window, "/sub/page2.htm"));
    EXPECT_EQ(
        pollFor(window->page(), "document.querySelector('mark.quillbind-hit')?.textContent ?? null")
            .toString(),
        "lanterns");
    EXPECT_TRUE(window->view()->hasFocus());
}

TEST_F(ReaderWindowTest, KeyboardFollowsThePageTheReaderChose) {
    // 400 lines make the page taller than the window, so that Page Down has something to scroll.
    sample_.addFile("/long.htm", "<p>Top</p>" + QByteArray("<p>line</p>").repeated(400));
    auto window = openAndWait();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The keyboard starts in the contents, so finding it in the page afterwards proves that it was
    // moved.
    window->contents()->setFocus();

    window->contents()->linkActivated(bookUrl("/long.htm"));
    ASSERT_TRUE(waitForUrl(*window, "/long.htm"));
    // The page's keyboard focus sits on a widget inside the web view, so the test asks whether the
    // view is an ancestor of it.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused && window->view()->isAncestorOf(focused));
    QTest::keyClick(focused, Qt::Key_PageDown);
    EXPECT_TRUE(pollFor(window->page(), "window.scrollY > 0 || null").toBool());

    // Menu shortcuts work from the page before any menu was opened.
    QTest::keyClick(focused, Qt::Key_D, Qt::ControlModifier);
    // Ctrl+D was sent to the page's widget; the stored bookmark shows that the window's command
    // received it.
    const std::vector<Bookmark> bookmarks =
        BookMemory(window->settings().guid, window->book().location()).bookmarks();
    ASSERT_EQ(bookmarks.size(), 1u);
    EXPECT_EQ(bookmarks[0].path, "/long.htm");

    window->action(kButtonFullscreen)->trigger();
    // The change to full screen may take effect only after events have been handled, so both
    // directions are waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isFullScreen(); }));
    // The focused widget is asked for anew, as the switch to full screen may have changed it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isFullScreen(); }));
}

TEST_F(ReaderWindowTest, KeyboardAloneOpensTheContentsChoosesAChapterAndSearches) {
    auto window = openAndWait({{"show_toc_at_startup", "false"}});
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The search near the end of the test needs the whole book taken in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->bookSearch().complete(); }));
    window->view()->setFocus();
    // True for the pane itself or a widget inside it, since the web view keeps its focus on an
    // inner widget.
    const auto focusIn = [](QWidget* pane) {
        QWidget* focused = QApplication::focusWidget();
        return focused && (focused == pane || pane->isAncestorOf(focused));
    };

    // Alt+C shows the hidden contents and gives them the keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(window->contentsDock()->isVisible());
    ASSERT_TRUE(window->contents()->hasFocus());
    // The entry of the page shown is already current, so Down goes from Welcome to its child
    // Lanterns, which leads to the second page.
    EXPECT_EQ(window->contents()->currentIndex().data().toString(), "Welcome");
    QTest::keyClick(window->contents(), Qt::Key_Down);
    QTest::keyClick(window->contents(), Qt::Key_Return);
    ASSERT_TRUE(waitForUrl(*window, "/sub/page2.htm"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return focusIn(window->view()); }));

    // F6 goes round the panes shown, Shift+F6 the other way; the pane with
    // the keyboard is marked.
    const auto marked = [](QWidget* pane) {
        // The mark is the pane's parent widget. A pane without such a parent gives null here and
        // counts as not marked.
        const auto* mark = qobject_cast<const FocusMark*>(pane->parentWidget());
        return mark && mark->marked();
    };
    // The search results are not shown yet, so the round has two stops: F6 goes from the page to
    // the contents and then back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_TRUE(window->contents()->hasFocus());
    EXPECT_TRUE(marked(window->contents()));
    EXPECT_FALSE(marked(window->view()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_TRUE(focusIn(window->view()));
    EXPECT_TRUE(marked(window->view()));
    EXPECT_FALSE(marked(window->contents()));
    // From the page, the other way round also ends at the contents, as there are just two panes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(window->contents()->hasFocus());

    // Typed into the filter, the table narrows; Enter goes on into it.
    QTest::keyClick(window->contents(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(window->contentsFilter()->hasFocus());
    // Only "Web site" holds this text, so Welcome and its child both disappear and one row is
    // left.
    QTest::keyClicks(window->contentsFilter(), "web");
    // A reference to the panel's own model, so the row count after the filter is cleared is read
    // from the same object.
    const ContentsModel& model = window->contents()->contentsModel();
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0, 0).data().toString(), "Web site");
    QTest::keyClick(window->contentsFilter(), Qt::Key_Return);
    EXPECT_TRUE(window->contents()->hasFocus());
    // Enter both moves the keyboard and makes the first entry left the current one, ready to be
    // opened.
    EXPECT_EQ(window->contents()->currentIndex().data().toString(), "Web site");
    window->contentsFilter()->clear();
    EXPECT_EQ(model.rowCount(), 2);

    // The search results join the round once they are shown.
    QTest::keyClick(window->contents(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(window->searchField()->hasFocus());
    QTest::keyClicks(window->searchField(), "hello");
    QTest::keyClick(window->searchField(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(window->searchResults()->hasFocus());
    // Backwards from the results comes the page, and F6 returns from there, so the results follow
    // the page in the round.
    QTest::keyClick(window->searchResults(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(focusIn(window->view()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_TRUE(window->searchResults()->hasFocus());
}

// Two commands must not share a key, since Qt treats a shortcut with two owners as ambiguous and
// triggers neither.
TEST_F(ReaderWindowTest, EveryMenuCommandHasAKeyOfItsOwn) {
    auto window = openAndWait();
    QMap<QKeySequence, QString> owners;
    std::vector<QMenu*> menus;
    for (QAction* top : window->menuBar()->actions())
        if (top->menu()) menus.push_back(top->menu());
    // The list grows while it is walked, because submenus are added at its end. Hence the index
    // and the size read anew each time: push_back() may invalidate iterators.
    for (std::size_t i = 0; i < menus.size(); ++i) {
        // The bookmarks themselves are the reader's own list, not commands.
        Q_EMIT menus[i]->aboutToShow();
        for (QAction* command : menus[i]->actions()) {
            if (command->isSeparator()) continue;
            if (command->menu()) {
                menus.push_back(command->menu());
                continue;
            }
            EXPECT_FALSE(command->shortcut().isEmpty()) << command->text().toStdString();
            // Already reported above. Going on would enter the empty key into the map and make the
            // next command without one look like a clash.
            if (command->shortcut().isEmpty()) continue;
            const QString owner = owners.value(command->shortcut());
            // The same text under the same key is let through, so a command may stand in more than
            // one menu.
            EXPECT_TRUE(owner.isEmpty() || owner == command->text())
                << command->shortcut().toString().toStdString() << ": " << owner.toStdString()
                << ", " << command->text().toStdString();
            owners.insert(command->shortcut(), command->text());
        }
    }
    // Keeps the test from passing on nothing: with no menus found, the loop would not check a
    // single command.
    EXPECT_GE(owners.size(), 20);
}

TEST_F(ReaderWindowTest, DarkPagesDarkenEveryFrameLeaveThePicturesAndAreRemembered) {
    // The page sets white and black in its own style attribute, so the dark colours have to win
    // over the author's, and the frame brings in a second document.
    sample_.addFile("/framed.htm",
                    "<body style=\"background:#fff;color:#000\"><p>Outside</p>"
                    "<iframe src=\"index.htm\"></iframe></body>");
    const QString background = QStringLiteral("getComputedStyle(document.body).backgroundColor");
    // Gives null until the frame's document is complete and has a body, so that the colour is not
    // read from the empty document a frame starts with.
    const QString frameText = QStringLiteral(
        "(() => { const d = document.querySelector('iframe')?.contentDocument;"
        " return d && d.readyState === 'complete' && d.body"
        " ? getComputedStyle(d.body).color : null; })()");
    {
        // Closed at the end of the block, so the later window can know the choice only from what
        // was stored.
        auto window = openAndWait();
        EXPECT_FALSE(window->darkPagesAction()->isChecked());
        window->darkPagesAction()->trigger();
        // The page shown darkens at once, without being loaded again.
        EXPECT_EQ(pollFor(window->page(),
                          "getComputedStyle(document.documentElement).backgroundColor === "
                          "'rgb(28, 28, 30)' || null")
                      .toBool(),
                  true);
        // A picture without a filter shows that pages are darkened by their colours and not by
        // inverting everything.
        EXPECT_EQ(evaluate(window->page(), "getComputedStyle(document.querySelector('img')).filter")
                      .toString(),
                  "none");
        window->openBookPath("/framed.htm");
        ASSERT_TRUE(waitForUrl(*window, "/framed.htm"));
        EXPECT_EQ(pollFor(window->page(), frameText).toString(), "rgb(218, 218, 218)");
        // The body's white has become transparent, which lets the dark background of the root
        // element show through.
        EXPECT_EQ(evaluate(window->page(), background).toString(), "rgba(0, 0, 0, 0)");
    }
    // The choice is asked for without naming a book, so it belongs to the reader as a whole.
    EXPECT_TRUE(BookMemory::darkPages());
    auto again = openAndWait();
    EXPECT_TRUE(again->darkPagesAction()->isChecked());
    // The first page of the new window is dark without the command being triggered again.
    EXPECT_EQ(evaluate(again->page(), "getComputedStyle(document.body).color").toString(),
              "rgb(218, 218, 218)");
    again->darkPagesAction()->trigger();
    EXPECT_FALSE(BookMemory::darkPages());
    // Switching off also reaches the page already shown, without loading it again.
    EXPECT_TRUE(pollFor(again->page(),
                        "getComputedStyle(document.body).color !== 'rgb(218, 218, 218)' || null")
                    .toBool());
    again->openBookPath("/framed.htm");
    ASSERT_TRUE(waitForUrl(*again, "/framed.htm"));
    EXPECT_EQ(pollFor(again->page(), frameText).toString() == "rgb(218, 218, 218)", false);
    // The author's #fff is back, so the page's own style was overridden and not changed for good.
    EXPECT_EQ(evaluate(again->page(), background).toString(), "rgb(255, 255, 255)");
}

TEST_F(ReaderWindowTest, ReopensWhereTheBookWasLeftUnlessToldNotTo) {
    // Long enough to be scrolled 900 pixels down.
    sample_.addFile("/long.htm", "<p>Top</p>" + QByteArray("<p>line</p>").repeated(400));
    {
        auto window = openAndWait();
        window->openBookPath("/long.htm");
        ASSERT_TRUE(waitForUrl(*window, "/long.htm"));
        evaluate(window->page(), "window.scrollTo(0, 900)");
        // The position known to the page object follows the script with a delay. Closing earlier
        // could store an older one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->page()->scrollPosition().y() >= 900; }));
        window->close();
    }
    {
        auto window = openAndWait();
        EXPECT_EQ(bookPathOf(window->page()->url()), "/long.htm");
        // Polled, because the place can be restored only once the page is laid out.
        EXPECT_TRUE(pollFor(window->page(), "window.scrollY >= 900 || null").toBool());
    }
    // The place is still stored at this point; the setting must win over it.
    BookMemory::setOpensAtStartPage(true);
    auto window = openAndWait();
    EXPECT_EQ(bookPathOf(window->page()->url()), "/index.htm");
    // The setting is not tied to a book, so it is put back for whatever runs next.
    BookMemory::setOpensAtStartPage(false);
}

TEST_F(ReaderWindowTest, WindowLargerThanTheScreenIsKeptOnIt) {
    auto window = openAndWait({{"window_size_cx", "5000"},
                               {"window_size_cy", "4000"},
                               {"window_pos", "customize"},
                               {"window_left", "-300"},
                               {"window_top", "-200"}});
    const QRect screen = window->screen()->availableGeometry();
    // geometry() leaves out the window frame, while y() in the next check includes it; that is why
    // the title bar is checked separately.
    EXPECT_TRUE(screen.contains(window->geometry())) << window->geometry().width();
    EXPECT_GE(window->y(), screen.top());  // the title bar stays reachable
}

TEST(WindowGeometry, FitOnScreenShrinksThenMovesInside) {
    const QRect screen(0, 0, 800, 600);
    // In the third case the right edge would be at 1000 and the bottom at 800, each 200 too far,
    // so the window moves to 400, 300 and keeps its size. In the last one the height shrinks from
    // 2000 to 600 and the top moves to 0, while the left edge and the width stay.
    const struct {
        QRect window;
        QRect fitted;
    } cases[] = {
        {{100, 100, 400, 300}, {100, 100, 400, 300}},  // fits: untouched
        {{-50, -20, 400, 300}, {0, 0, 400, 300}},      // off the top left
        {{600, 500, 400, 300}, {400, 300, 400, 300}},  // off the bottom right
        {{10, 10, 1920, 1080}, {0, 0, 800, 600}},      // larger than the screen
        {{300, -500, 200, 2000}, {300, 0, 200, 600}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitOnScreen(c.window, screen), c.fitted) << c.window.x() << "," << c.window.y();
    // A screen to the left of the main one has negative coordinates. This one ends where x = 0
    // begins, so a window 100 wide has to move to -100; taking 0 as the smallest place would leave
    // it off the screen.
    EXPECT_EQ(fitOnScreen({0, 0, 100, 100}, {-1920, 0, 1920, 1080}), QRect(-100, 0, 100, 100));
}

TEST_F(ReaderWindowTest, AboutBoxShowsTheAuthorsPage) {
    auto window = openAndWait({{"about_dlg_sys", "false"},
                               {"about_dlg_contentfile", "\\about.htm"},
                               {"about_dlg_cx", "420"},
                               {"about_dlg_cy", "260"}});
    QDialog* about = window->showAbout();
    // The cast tells the two kinds of about box apart: the author's page here, the reader's own
    // box further down.
    ASSERT_NE(qobject_cast<AboutPageDialog*>(about), nullptr);
    EXPECT_EQ(about->size(), QSize(420, 260));
    auto* view = about->findChild<QWebEngineView*>();
    ASSERT_NE(view, nullptr);
    // The page loads after the dialog is shown, and its title is the sign that it has arrived.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->title() == "About the sample"; }, 10000));
    about->close();

    // Without the about_dlg settings the reader's own box appears.
    auto system = openAndWait();
    QDialog* box = system->showAbout();
    EXPECT_NE(qobject_cast<AboutDialog*>(box), nullptr);
    box->close();
}

TEST_F(ReaderWindowTest, SaveAsPdfTellsWhetherTheFileWasWritten) {
    auto window = openAndWait();
    QAction* saveAsPdf = nullptr;
    // The command is found by its text, so the & of its access key and the three dots belong to
    // the comparison.
    for (QAction* each : window->findChildren<QAction*>())
        if (each->text() == "Save as &PDF...") saveAsPdf = each;
    ASSERT_NE(saveAsPdf, nullptr);
    const QString written = sample_.path("page.pdf");
    const QString unwritable = sample_.path("no such folder/page.pdf");
    // The second path lies in a folder that does not exist, so writing there must fail; both
    // outcomes have to name the file in the status bar.
    for (const QString& file : {written, unwritable}) {
        // Set before the trigger, as it is the answer the file dialog will get.
        testUi().chooseFileNext(QFile::encodeName(file).toStdString());
        // Cleared so that the message waited for comes from this round.
        window->statusBar()->clearMessage();
        saveAsPdf->trigger();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->statusBar()->currentMessage().contains(file); }, 20000))
            << file.toStdString();
        EXPECT_EQ(window->statusBar()->currentMessage().startsWith("Cannot"), file == unwritable);
    }
    // The success message alone is not enough; the file must have content.
    EXPECT_TRUE(QFile(written).size() > 0);
}
