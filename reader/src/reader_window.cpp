/*
 * Builds the reader's main window around one web view and drives it from the toolbar, menus,
 * contents and search results. The constructor builds the parts in a fixed order, because later
 * ones use the view, actions and docks made earlier. A page is asked for through the view, and the
 * answer comes back in onUrlChanged() and onLoadFinished(), which carry out what was noted before
 * the load: scroll, focus, marked words. The settings decide what is shown and usable, memory_
 * keeps what outlasts the window, and search_ answers from as much of the book as has been read.
 */
#include "reader_window.h"

#include "about_dialog.h"
#include "book_source.h"
#include "book_web.h"
#include "contents_panel.h"
#include "focus_mark.h"
#include "search_results.h"
#include "splash_window.h"
#include "window_geometry.h"

#include "platform/qt/local_text.h"
#include "platform/ui.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineFindTextResult>
#include <QWebEngineHistory>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <algorithm>

namespace reader {
namespace {

// Text size steps count from the factor 1.0 at kNormalZoomIndex: step -5 is 0.5 and step 7 is 3.0.
// A factor put in below 1.0 must move the index too. The step is what gets saved, not the factor,
// so a changed table gives a saved step another size.
constexpr std::array<double, 13> kZoomFactors{0.5,  0.6, 0.7,  0.8, 0.9, 1.0, 1.1,
                                              1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
constexpr int kNormalZoomIndex = 5;
// How often search results grow while the book is still being read.
constexpr int kSearchUpdateMs = 500;
constexpr QSize kDefaultWindowSize{1024, 740};

// The text is the untranslated source string. QT_TRANSLATE_NOOP marks it for the translation tools
// under this class's context, and buildActions passes it to tr() when the action is made.
struct ButtonLook {
    const char* text;
    QStyle::StandardPixmap icon;
    QKeySequence shortcut;
};

// The entries must stand in the order of ToolbarButton: buildActions stores the action of entry i
// in actions_[i], and applyButtonStates reads that same i as a ToolbarButton. The table is built
// at the first call, when the application that resolves the standard keys exists.
const std::array<ButtonLook, kToolbarButtonCount>& buttonLooks() {
    static const std::array<ButtonLook, kToolbarButtonCount> looks{{
        {QT_TRANSLATE_NOOP("reader::ReaderWindow", "Back"), QStyle::SP_ArrowBack,
         QKeySequence::Back},
        {QT_TRANSLATE_NOOP("reader::ReaderWindow", "Forward"), QStyle::SP_ArrowForward,
         QKeySequence::Forward},
        {QT_TRANSLATE_NOOP("reader::ReaderWindow", "Stop"), QStyle::SP_BrowserStop,
         QKeySequence(Qt::Key_Escape)},
        {QT_TRANSLATE_NOOP("reader::ReaderWindow", "Refresh"), QStyle::SP_BrowserReload,
         QKeySequence::Refresh},
        {QT_TRANSLATE_NOOP("reader::ReaderWindow", "Home"), QStyle::SP_DirHomeIcon,
         QKeySequence(Qt::ALT | Qt::Key_Home)},
        {QT_TRANSLATE_NOOP("reader::ReaderWindow", "Print"), QStyle::SP_DialogSaveButton,
         QKeySequence::Print},
        {QT_TRANSLATE_NOOP("reader::ReaderWindow", "Text Size"), QStyle::SP_FileDialogDetailedView,
         QKeySequence()},  // a menu of commands with their own keys
        {QT_TRANSLATE_NOOP("reader::ReaderWindow", "Full Screen"), QStyle::SP_TitleBarMaxButton,
         QKeySequence(Qt::Key_F11)},
        {QT_TRANSLATE_NOOP("reader::ReaderWindow", "Contents"), QStyle::SP_FileDialogListView,
         QKeySequence(Qt::CTRL | Qt::Key_T)},
        {QT_TRANSLATE_NOOP("reader::ReaderWindow", "Bookmarks"), QStyle::SP_DialogApplyButton,
         QKeySequence()},  // a menu, as Text Size
        {QT_TRANSLATE_NOOP("reader::ReaderWindow", "Exit"), QStyle::SP_DialogCloseButton,
         QKeySequence(Qt::CTRL | Qt::Key_Q)},
    }};
    return looks;
}

// The book path of a URL with its fragment, as a bookmark keeps it.
QString bookmarkPath(const QUrl& url) {
    // openBookPath() takes the two apart again at the first '#'.
    QString path = bookPathOf(url);
    if (url.hasFragment()) path += QLatin1Char('#') + url.fragment();
    return path;
}

// Marks every match of `pattern` (a JavaScript regular expression) in the
// page's text and brings the first into view.
QString markScript(const QString& pattern) {
    // JSON does the quoting, so quotes and backslashes in the pattern cannot end the script's
    // string early. A JSON document needs an array or object at its top, hence the wrapping: \bcat
    // becomes ["\\bcat"], and the [0] at the end of the script takes the string out again.
    const QString literal =
        QString::fromUtf8(QJsonDocument(QJsonArray{pattern}).toJson(QJsonDocument::Compact));
    // The text nodes are gathered before one is replaced, since replacing nodes during the walk
    // would disturb it. A node is then cut up at its matches: "a cat sat" with a match for "cat"
    // at 2 becomes "a ", a mark element and, from done = 5, " sat". A match must lie within one
    // text node. matchAll needs the g flag and throws without it.
    return QStringLiteral(R"((function(pattern) {
    const expression = new RegExp(pattern, 'giu');
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, {
        acceptNode: node => /^(SCRIPT|STYLE|TEXTAREA)$/.test(node.parentNode.nodeName)
            ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT });
    const texts = [];
    while (walker.nextNode())
        texts.push(walker.currentNode);
    let first = null;
    for (const node of texts) {
        const text = node.nodeValue;
        const pieces = document.createDocumentFragment();
        let done = 0;
        for (const match of text.matchAll(expression)) {
            pieces.append(text.slice(done, match.index));
            const mark = document.createElement('mark');
            mark.className = 'quillbind-hit';
            mark.textContent = match[0];
            pieces.append(mark);
            first = first || mark;
            done = match.index + match[0].length;
        }
        if (done > 0) {
            pieces.append(text.slice(done));
            node.replaceWith(pieces);
        }
    }
    if (first)
        first.scrollIntoView({block: 'center'});
})(%1[0]))")
        .arg(literal);
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order written here.
// settings_ reads book_, memory_ reads both and search_ refers to the book, so the declarations
// must keep book_ first and settings_ before memory_.
ReaderWindow::ReaderWindow(std::unique_ptr<BookSource> book)
    : book_(std::move(book)),
      settings_(ReaderSettings::fromConfig(book_->config())),
      memory_(settings_.guid, book_->location()),
      search_(*book_) {
    setWindowTitle(settings_.bookName.isEmpty() ? QFileInfo(book_->location()).completeBaseName()
                                                : settings_.bookName);
    // Comes first: the page load, the dark pages setting and the actions below need web_, view_ or
    // page_.
    buildView();
    reader::setDarkPages(web_->profile(), BookMemory::darkPages());
    // The web engine fetches the first page while the rest is built.
    const std::optional<ReadingPosition> left = placeToReopen();
    if (left) {
        // Noted before the load starts, so that onLoadFinished() finds it when the page is there.
        scrollOnLoad_ = left->scrollY;
        openBookPath(left->path);
    } else {
        goHome();
    }
    // The order matters from here on. The menus and bars place the actions, the contents dock ties
    // itself to its button, the results dock is tabbed with the contents dock, the logo goes into
    // the toolbar, and the tab order and button states need to know which of these parts exist.
    buildActions();
    buildMenus();
    buildToolBar();
    buildSearchBar();
    buildContents();
    // What the reader meets first is searchable first: the first page, then
    // those of the author's table.
    std::vector<QString> readFirst =
        contents_ ? contents_->contentsModel().tablePages() : std::vector<QString>();
    // The fragment is cut off because the search reads whole pages: "/a.htm#p2" is put in front as
    // "/a.htm".
    readFirst.insert(readFirst.begin(),
                     (left ? left->path : settings_.startPage).section(QLatin1Char('#'), 0, 0));
    search_.readNext(readFirst);
    buildSearchResults();
    buildLogo();
    setTabOrders();
    applyButtonStates();
    statusBar()->setVisible(settings_.statusBar);
    // Zero steps apply the saved size to the view, clamped to the table, without writing it back
    // to memory_.
    textSizeStep_ = memory_.textSizeStep();
    changeTextSize(0);
    // Results found while the book was still being read grow as it is read,
    // and are complete once it has been.
    searchUpdates_ = new QTimer(this);
    // The timer is set up but not started; showBookSearch() starts it when a search finds the book
    // not yet read through, and stops it once it is.
    searchUpdates_->setInterval(kSearchUpdateMs);
    connect(searchUpdates_, &QTimer::timeout, this, [this] { showBookSearch(true); });
    // Pages may have been read since the last tick, so the result shown is brought up to date once
    // more. An empty shownQuery_ means that nothing has been searched for yet.
    connect(&search_, &BookSearch::indexComplete, this, [this] {
        searchUpdates_->stop();
        if (!shownQuery_.isEmpty()) showBookSearch(true);
    });
}

ReaderWindow::~ReaderWindow() {
    // The views (also that of an about box) go before the book they show.
    delete web_;
}

// The view and its page are made by web_, so that comes first. FocusMark puts the view into its
// own layout, which makes the mark the central widget and the view its child.
void ReaderWindow::buildView() {
    web_ = new platform::OfflineWeb(std::make_unique<BookContent>(*book_), this);
    offerDownloadsForSaving(web_->profile());
    view_ = web_->createView(this);
    view_->setAccessibleName(tr("Page"));
    page_ = platform::OfflineWeb::pageOf(view_);
    setCentralWidget(new FocusMark(view_, this));
    connect(page_, &QWebEnginePage::urlChanged, this, &ReaderWindow::onUrlChanged);
    connect(page_, &QWebEnginePage::loadStarted, this, [this] {
        loading_ = true;
        updateNavigation();
    });
    connect(page_, &QWebEnginePage::loadFinished, this, &ReaderWindow::onLoadFinished);
    connect(page_, &QWebEnginePage::linkHovered, this,
            [this](const QString& link) { statusBar()->showMessage(link); });
    // A refused link loads nothing, so the message is the sole sign that the click was noticed.
    connect(page_, &platform::OfflinePage::navigationRefused, this, [this](const QUrl& url) {
        statusBar()->showMessage(
            tr("This link leaves the book and was not opened: %1").arg(url.toString()), 8000);
    });
}

// Makes the actions that menus, toolbar and shortcuts share, so a state set on one of them shows
// in all these places. The handlers may name widgets that are built later, such as searchField_,
// because they run on a trigger and not here.
void ReaderWindow::buildActions() {
    const auto& looks = buttonLooks();
    for (std::size_t i = 0; i < kToolbarButtonCount; ++i) {
        auto* action = new QAction(style()->standardIcon(looks[i].icon), tr(looks[i].text), this);
        action->setShortcut(looks[i].shortcut);
        actions_[i] = action;
    }
    // Esc stops a load through the window's own Esc, which also leaves full
    // screen; Stop only lists the key, so the two never compete for it.
    action(kButtonStop)->setShortcutContext(Qt::WidgetShortcut);
    connect(action(kButtonBack), &QAction::triggered, view_, &QWebEngineView::back);
    connect(action(kButtonForward), &QAction::triggered, view_, &QWebEngineView::forward);
    connect(action(kButtonStop), &QAction::triggered, view_, &QWebEngineView::stop);
    connect(action(kButtonRefresh), &QAction::triggered, view_, &QWebEngineView::reload);
    connect(action(kButtonHome), &QAction::triggered, this, &ReaderWindow::goHome);
    connect(action(kButtonPrint), &QAction::triggered, this, &ReaderWindow::print);
    connect(action(kButtonFullscreen), &QAction::triggered, this, &ReaderWindow::toggleFullScreen);
    connect(action(kButtonExit), &QAction::triggered, this, &QWidget::close);

    textSizeMenu_ = new QMenu(this);
    textSizeMenu_->addAction(tr("Larger"), QKeySequence::ZoomIn, this,
                             [this] { changeTextSize(1); });
    textSizeMenu_->addAction(tr("Smaller"), QKeySequence::ZoomOut, this,
                             [this] { changeTextSize(-1); });
    // Taking the current step away from itself lands on step 0, the factor 1.0.
    textSizeMenu_->addAction(tr("Normal"), QKeySequence(Qt::CTRL | Qt::Key_0), this,
                             [this] { changeTextSize(-textSizeStep_); });
    action(kButtonTextSize)->setMenu(textSizeMenu_);

    auto* buttonMenu = new QMenu(this);
    // Filled when it is about to open, so it lists the bookmarks as they are then. The Bookmarks
    // menu in the menu bar is a second menu, filled the same way.
    connect(buttonMenu, &QMenu::aboutToShow, this,
            [this, buttonMenu] { fillBookmarksMenu(buttonMenu); });
    action(kButtonBookmarks)->setMenu(buttonMenu);

    action(kButtonContents)->setCheckable(true);
    action(kButtonFullscreen)->setCheckable(true);

    aboutAction_ = new QAction(tr("&About This Book..."), this);
    aboutAction_->setShortcut(QKeySequence::HelpContents);
    connect(aboutAction_, &QAction::triggered, this, &ReaderWindow::showAbout);
    pdfAction_ = new QAction(tr("Save as &PDF..."), this);
    pdfAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(pdfAction_, &QAction::triggered, this, &ReaderWindow::saveAsPdf);
    addBookmarkAction_ = new QAction(tr("Add Bookmark"), this);
    addBookmarkAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(addBookmarkAction_, &QAction::triggered, this, &ReaderWindow::addBookmark);
    addBookmarkAction_->setEnabled(usable(kButtonBookmarks));

    // Without a search bar findActions_ is not filled in, so code that uses it must test searchBar
    // first, as buildMenus and buildSearchBar do. The positions are fixed: 0 finds in the page, 1
    // goes to the next match, 2 to the previous one, 3 searches the book.
    if (settings_.searchBar) {
        findActions_ = {
            new QAction(tr("&Find in Page..."), this),
            new QAction(tr("Find &Next"), this),
            new QAction(tr("Find &Previous"), this),
            new QAction(tr("&Search the Book"), this),
        };
        findActions_[0]->setShortcut(QKeySequence::Find);
        findActions_[1]->setShortcut(QKeySequence::FindNext);
        findActions_[2]->setShortcut(QKeySequence::FindPrevious);
        findActions_[3]->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
        findActions_[1]->setIconText(tr("Next"));
        findActions_[2]->setIconText(tr("Previous"));
        findActions_[3]->setIconText(tr("Search the Book"));
        connect(findActions_[0], &QAction::triggered, this, [this] {
            searchField_->setFocus(Qt::ShortcutFocusReason);
            searchField_->selectAll();
        });
        connect(findActions_[1], &QAction::triggered, this,
                [this] { findInPage(searchField_->text()); });
        connect(findActions_[2], &QAction::triggered, this,
                [this] { findInPage(searchField_->text(), true); });
        // With nothing to look for yet, the keyboard goes to the field.
        connect(findActions_[3], &QAction::triggered, this, [this] {
            if (searchField_->text().trimmed().isEmpty())
                findActions_[0]->trigger();
            else
                searchBook(searchField_->text());
        });
        addActions({findActions_.begin(), findActions_.end()});
    }

    focusContentsAction_ = new QAction(tr("Go to the &Contents"), this);
    focusContentsAction_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
    focusContentsAction_->setEnabled(settings_.contentsEnabled);
    connect(focusContentsAction_, &QAction::triggered, this, &ReaderWindow::focusContents);
    nextPaneAction_ = new QAction(tr("Next Pane"), this);
    nextPaneAction_->setShortcut(QKeySequence(Qt::Key_F6));
    connect(nextPaneAction_, &QAction::triggered, this, [this] { focusNextPane(); });
    previousPaneAction_ = new QAction(tr("Previous Pane"), this);
    previousPaneAction_->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
    connect(previousPaneAction_, &QAction::triggered, this, [this] { focusNextPane(true); });
    darkPagesAction_ = new QAction(tr("&Dark Pages"), this);
    darkPagesAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    darkPagesAction_->setCheckable(true);
    // Set before the connection is made, so that showing the saved state does not count as a
    // change and run setDarkPages().
    darkPagesAction_->setChecked(BookMemory::darkPages());
    connect(darkPagesAction_, &QAction::toggled, this, &ReaderWindow::setDarkPages);

    auto* escapeAction = new QAction(this);
    escapeAction->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escapeAction, &QAction::triggered, this, &ReaderWindow::escape);

    // A shortcut works only while its action is on a shown widget; the
    // window always is, whatever menu or bar the book hides or was never
    // opened.
    for (QAction* each : actions_) addAction(each);
    addActions(textSizeMenu_->actions());
    addActions({aboutAction_, pdfAction_, addBookmarkAction_, focusContentsAction_, nextPaneAction_,
                previousPaneAction_, darkPagesAction_, escapeAction});
}

// Arranges the actions that buildActions made, so it must run after it. Hiding the menu bar at the
// end leaves the shortcuts working, since the actions were added to the window as well.
void ReaderWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(action(kButtonPrint));
    file->addAction(pdfAction_);
    file->addSeparator();
    file->addAction(action(kButtonExit));

    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->addAction(action(kButtonContents));
    view->addAction(focusContentsAction_);
    view->addActions({nextPaneAction_, previousPaneAction_});
    view->addSeparator();
    view->addAction(action(kButtonTextSize));
    view->addAction(darkPagesAction_);
    view->addAction(action(kButtonFullscreen));

    QMenu* go = menuBar()->addMenu(tr("&Go"));
    for (ToolbarButton which :
         {kButtonBack, kButtonForward, kButtonHome, kButtonStop, kButtonRefresh})
        go->addAction(action(which));
    go->addSeparator();
    QAction* atStart = go->addAction(tr("Always Open at the Start Page"));
    atStart->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H));
    // This action is made after buildActions added the others to the window, so it has to be added
    // by itself; otherwise its shortcut would stop with a hidden menu bar.
    addAction(atStart);
    atStart->setCheckable(true);
    // As with the dark pages, the state is set before connecting, so it is not written straight
    // back.
    atStart->setChecked(BookMemory::opensAtStartPage());
    connect(atStart, &QAction::toggled, this, &BookMemory::setOpensAtStartPage);

    if (settings_.searchBar) {
        QMenu* search = menuBar()->addMenu(tr("&Search"));
        search->addActions({findActions_.begin(), findActions_.end()});
        // The separator goes in front of the given action, parting the search of the whole book
        // from the three that look in the page.
        search->insertSeparator(findActions_[3]);
    }

    QMenu* bookmarks = menuBar()->addMenu(tr("&Bookmarks"));
    connect(bookmarks, &QMenu::aboutToShow, this,
            [this, bookmarks] { fillBookmarksMenu(bookmarks); });
    // A menu's entry in the bar is its menuAction(); hiding or disabling the entry is done there
    // and not on the QMenu, which is the popup itself.
    bookmarks->menuAction()->setVisible(settings_.button(kButtonBookmarks) != kButtonHidden);
    bookmarks->menuAction()->setEnabled(usable(kButtonBookmarks));

    menuBar()->addMenu(tr("&Help"))->addAction(aboutAction_);
    menuBar()->setVisible(settings_.menuBar);
}

void ReaderWindow::buildToolBar() {
    toolBar_ = addToolBar(tr("Toolbar"));
    toolBar_->setObjectName(QStringLiteral("toolbar"));
    toolBar_->setMovable(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (QAction* each : actions_) toolBar_->addAction(each);
    // These two actions have a menu and no handler of their own. InstantPopup opens the menu at a
    // plain click, where the default mode would wait for the button to be held down.
    for (ToolbarButton menuButton : {kButtonTextSize, kButtonBookmarks})
        if (auto* button =
                qobject_cast<QToolButton*>(toolBar_->widgetForAction(action(menuButton))))
            button->setPopupMode(QToolButton::InstantPopup);
    toolBar_->setVisible(settings_.toolBar);
}

void ReaderWindow::buildSearchBar() {
    // Puts the search bar on a row of its own, below the toolbar.
    addToolBarBreak();
    searchBar_ = addToolBar(tr("Search"));
    searchBar_->setObjectName(QStringLiteral("searchbar"));
    searchBar_->setMovable(false);
    auto* findLabel = new QLabel(tr(" Find: "), searchBar_);
    searchBar_->addWidget(findLabel);
    searchField_ = new QLineEdit(searchBar_);
    searchField_->setAccessibleName(tr("Find"));
    findLabel->setBuddy(searchField_);
    searchField_->setClearButtonEnabled(true);
    searchField_->setPlaceholderText(tr("Words to find"));
    searchField_->setMaximumWidth(320);
    searchBar_->addWidget(searchField_);
    connect(searchField_, &QLineEdit::returnPressed, this,
            [this] { findInPage(searchField_->text()); });
    searchBar_->setVisible(settings_.searchBar);
    // The field exists even when its bar is hidden, but the find actions do not, so this return
    // must stay ahead of them.
    if (!settings_.searchBar) return;
    searchBar_->addAction(findActions_[1]);
    searchBar_->addAction(findActions_[2]);
    searchBar_->addSeparator();
    searchBar_->addAction(findActions_[3]);
}

void ReaderWindow::buildContents() {
    // A book without contents gets no dock, filter or panel. Other methods therefore test
    // contentsDock_ or contents_ before they use them, and new code has to do the same.
    if (!settings_.contentsEnabled) return;
    contentsDock_ = new QDockWidget(tr("Contents"), this);
    contentsDock_->setObjectName(QStringLiteral("contents"));
    contentsDock_->setFeatures(QDockWidget::DockWidgetClosable);
    auto* pane = new QWidget(contentsDock_);
    contentsFilter_ = new QLineEdit(pane);
    contentsFilter_->setClearButtonEnabled(true);
    contentsFilter_->setPlaceholderText(tr("Filter the contents"));
    contentsFilter_->setAccessibleName(tr("Filter the contents"));
    contents_ = new ContentsPanel(pane);
    contents_->setAccessibleName(tr("Contents"));
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(contentsFilter_);
    layout->addWidget(new FocusMark(contents_, pane));
    // followPage() otherwise runs when the URL changes, and typing a filter does not change it, so
    // the page being read is looked up again here, after the list has been narrowed.
    connect(contentsFilter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        contents_->narrow(text.trimmed());
        contents_->followPage(bookPathOf(page_->url()));
    });
    // From the filter, the arrow keys go on into what it left.
    connect(contentsFilter_, &QLineEdit::returnPressed, this, [this] {
        // With no row current the first one is taken, so the arrow keys have a place to start
        // from.
        if (!contents_->currentIndex().isValid())
            contents_->setCurrentIndex(contents_->model()->index(0, 0));
        contents_->setFocus(Qt::OtherFocusReason);
    });
    ContentsTree table = readTableOfContents(book_->documentXml());
    // A book without a table of its own still has its folders to show.
    if (settings_.directoryTree || table.empty())
        contents_->showFolderTree(*book_);
    else
        contents_->showTable(std::move(table));
    contentsDock_->setWidget(pane);
    addDockWidget(Qt::LeftDockWidgetArea, contentsDock_);
    resizeDocks({contentsDock_}, {260}, Qt::Horizontal);
    contentsDock_->setVisible(settings_.contentsAtStartup);
    // Button and dock follow each other: a toggle shows or hides the dock, and a dock closed by
    // its own box unchecks the button. This does not go round in circles, because setChecked()
    // with the state already held emits nothing. isHidden() is asked instead of using the signal's
    // value, since a dock tabbed behind the search results also reports itself as not visible, yet
    // it is still open and its button must stay checked.
    QAction* const button = action(kButtonContents);
    button->setChecked(settings_.contentsAtStartup);
    connect(button, &QAction::toggled, contentsDock_, &QWidget::setVisible);
    // The button, not the window, hears this: the dock hides once more when
    // QWidget's destructor closes the window, after this class is gone.
    connect(contentsDock_, &QDockWidget::visibilityChanged, button,
            [button, dock = contentsDock_](bool) { button->setChecked(!dock->isHidden()); });
    // The focus request is noted before the load, for onLoadFinished() to carry out. A link out of
    // the book loads nothing here, so it must not leave such a request behind for a later page.
    connect(contents_, &ContentsPanel::linkActivated, this, [this](const QUrl& url) {
        if (isBookUrl(url)) {
            focusPageOnLoad_ = true;
            view_->load(url);
        } else {
            openExternally(url, this);
        }
    });
}

// Built for every book and hidden until the first search, so results_ and resultsDock_ can be used
// without a test, unlike the contents.
void ReaderWindow::buildSearchResults() {
    resultsDock_ = new QDockWidget(tr("Search Results"), this);
    resultsDock_->setObjectName(QStringLiteral("results"));
    resultsDock_->setFeatures(QDockWidget::DockWidgetClosable);
    results_ = new SearchResultsList(resultsDock_);
    results_->setAccessibleName(tr("Search Results"));
    resultsDock_->setWidget(new FocusMark(results_, resultsDock_));
    addDockWidget(Qt::LeftDockWidgetArea, resultsDock_);
    if (contentsDock_) tabifyDockWidget(contentsDock_, resultsDock_);
    resultsDock_->hide();
    connect(results_, &SearchResultsList::pageChosen, this, [this](const QString& path) {
        // Worked out from the query whose results are listed, not from the search field, which may
        // have been edited since. It must be set before the page is opened, as onLoadFinished()
        // uses it once and clears it.
        highlightPattern_ = highlightPattern(shownQuery_);
        openChosenPage(path);
    });
}

void ReaderWindow::buildLogo() {
    // Without a picture that can be read there is no button at all, rather than an empty one.
    if (!settings_.customLogo || settings_.logoImage.isEmpty()) return;
    const QPixmap picture = bookPicture(settings_.logoImage);
    if (picture.isNull()) return;
    auto* logo = new QToolButton(this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setIcon(QIcon(logoPicture(picture)));
    logo->setIconSize(QSize(28, 28));
    logo->setAutoRaise(true);
    logo->setToolTip(settings_.logoTooltip);
    logo->setAccessibleName(settings_.logoTooltip.isEmpty() ? tr("Logo") : settings_.logoTooltip);
    // An external address goes to openExternally(); anything else that is not empty is taken as a
    // path in the book and brought into the reader's form first. With no address a click does
    // nothing.
    connect(logo, &QToolButton::clicked, this, [this] {
        const QUrl url(settings_.logoUrl);
        if (isExternalUrl(url))
            openExternally(url, this);
        else if (!settings_.logoUrl.isEmpty())
            openBookPath(normaliseBookPath(settings_.logoUrl));
    });
    // The expanding spacer takes up the free room and so pushes the logo to the far end of the
    // toolbar. With the toolbar off, the logo goes into the corner of the menu bar instead.
    if (settings_.toolBar) {
        auto* spacer = new QWidget(toolBar_);
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        toolBar_->addWidget(spacer);
        toolBar_->addWidget(logo);
    } else {
        menuBar()->setCornerWidget(logo);
    }
}

void ReaderWindow::setTabOrders() {
    // As laid out: the search bar above, then the contents on the left, the
    // page, and the search results where the contents are.
    QWidget* chain[] = {searchField_, contentsFilter_, contents_, view_, results_};
    QWidget* before = nullptr;
    for (QWidget* each : chain) {
        // setTabOrder() links two widgets at a time, so a missing one is stepped over and its
        // neighbours are joined: for a book without contents the chain is search field, page,
        // results.
        if (!each) continue;
        if (before) setTabOrder(before, each);
        before = each;
    }
}

// Shows the dock if it was closed and raises it if it is tabbed behind the results, since a hidden
// widget cannot take the focus. A current row is made sure of as well, so that the arrow keys work
// at once.
void ReaderWindow::focusContents() {
    if (!contentsDock_) return;
    contentsDock_->show();
    contentsDock_->raise();
    if (!contents_->currentIndex().isValid())
        contents_->setCurrentIndex(contents_->model()->index(0, 0));
    contents_->setFocus(Qt::ShortcutFocusReason);
}

// The page is in the list whatever else is closed, so the list is not empty and the division below
// has a count of at least 1.
void ReaderWindow::focusNextPane(bool backwards) {
    // A pane tabified behind another is not visible, so it is not in turn.
    std::vector<QWidget*> panes;
    // The dock's whole content is the pane, not just the list, so that with the focus in the
    // filter field the contents still count as the current pane.
    if (contentsDock_ && contents_->isVisible()) panes.push_back(contentsDock_->widget());
    panes.push_back(view_);
    if (results_->isVisible()) panes.push_back(results_);
    const QWidget* focused = QApplication::focusWidget();
    const auto holder = std::find_if(panes.begin(), panes.end(), [focused](QWidget* pane) {
        return pane == focused || pane->isAncestorOf(focused);
    });
    const auto count = static_cast<std::ptrdiff_t>(panes.size());
    std::ptrdiff_t next = 0;
    // Going back is done by adding count - 1, which keeps the number from turning negative: with
    // three panes, back from the first is (0 + 2) % 3 = 2, the last. When no pane holds the focus,
    // as in the search field, forwards starts at the first pane and backwards at the last.
    if (holder != panes.end())
        next = ((holder - panes.begin()) + (backwards ? count - 1 : 1)) % count;
    else if (backwards)
        next = count - 1;
    QWidget* pane = panes[static_cast<std::size_t>(next)];
    // The contents pane is a plain container, so the focus goes to its list through
    // focusContents().
    if (contentsDock_ && pane == contentsDock_->widget())
        focusContents();
    else
        pane->setFocus(Qt::ShortcutFocusReason);
}

// Three places need the choice: the memory for later sessions, the profile for pages still to be
// loaded, and a script for the page already on show. The reader:: is needed because this method's
// name hides the free function.
void ReaderWindow::setDarkPages(bool dark) {
    BookMemory::setDarkPages(dark);
    reader::setDarkPages(web_->profile(), dark);
    page_->runJavaScript(darkPagesNow(dark), QWebEngineScript::ApplicationWorld);
}

// False for a hidden button as well as a disabled one, so hiding a button also turns off its
// shortcut.
bool ReaderWindow::usable(ToolbarButton which) const {
    return settings_.button(which) == kButtonEnabled;
}

// Runs after the contents are built, because a missing dock overrides the book's setting for its
// button. updateNavigation() comes last, since the loop has just enabled Back, Forward and Stop by
// the settings alone. PDF saving has no button and follows that of Print.
void ReaderWindow::applyButtonStates() {
    for (std::size_t i = 0; i < kToolbarButtonCount; ++i) {
        const auto which = static_cast<ToolbarButton>(i);
        actions_[i]->setVisible(settings_.button(which) != kButtonHidden);
        actions_[i]->setEnabled(usable(which));
    }
    if (!contentsDock_) {
        QAction* contents = action(kButtonContents);
        contents->setEnabled(false);
        // A disabled button still shows its tip: it says why it is off.
        const QString why = tr("This book has no table of contents.");
        contents->setToolTip(why);
        contents->setStatusTip(why);
    }
    pdfAction_->setEnabled(usable(kButtonPrint));
    pdfAction_->setVisible(settings_.button(kButtonPrint) != kButtonHidden);
    updateNavigation();
}

// The book's setting and the state of the view must both allow a button. Called when a load starts
// or ends and when the URL changes, which is when the history or loading_ may differ.
void ReaderWindow::updateNavigation() {
    QWebEngineHistory* history = page_->history();
    action(kButtonBack)->setEnabled(usable(kButtonBack) && history->canGoBack());
    action(kButtonForward)->setEnabled(usable(kButtonForward) && history->canGoForward());
    action(kButtonStop)->setEnabled(usable(kButtonStop) && loading_);
}

// With a splash picture the window appears when the splash reports that it has finished. If the
// splash is off or its picture cannot be read, the window is shown at once, so a damaged picture
// does not keep the book from opening.
void ReaderWindow::start(bool withSplash) {
    if (withSplash && settings_.showSplash) {
        const QPixmap picture = bookPicture(settings_.splashImage);
        if (!picture.isNull()) {
            auto* splash = new SplashWindow(picture, settings_);
            connect(splash, &SplashWindow::finished, this, &ReaderWindow::showWindow);
            splash_ = splash;
            splash->show();
            return;
        }
    }
    showWindow();
}

// A second call does nothing once the window is on screen. The flags come first, because setting
// them hides a window and may make it anew; size and place follow, and showing comes last. Size
// and place are set for a maximised or full-screen start too, as that is what the window goes back
// to.
void ReaderWindow::showWindow() {
    if (isVisible()) return;
    applyWindowFlags();
    resize(initialSize());
    placeWindow();
    switch (settings_.sizeMode) {
    case WindowSizeMode::FullScreen:
        showFullScreen();
        // setChecked() does not emit triggered, so this brings the button in line without calling
        // toggleFullScreen().
        action(kButtonFullscreen)->setChecked(true);
        break;
    case WindowSizeMode::Maximized: showMaximized(); break;
    default: show(); break;
    }
}

void ReaderWindow::applyWindowFlags() {
    Qt::WindowFlags flags = Qt::Window;
    switch (settings_.border) {
    case BorderStyle::None: setWindowFlags(Qt::Window | Qt::FramelessWindowHint); return;
    case BorderStyle::ToolWindow:
    case BorderStyle::SizeableToolWindow: flags = Qt::Tool; break;
    default: break;
    }
    // CustomizeWindowHint turns off the default title bar hints, so the bar gets just the parts
    // named here and below.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // As on the desktop the book was made for, the minimise and maximise
    // boxes come with the close box (the system menu) only.
    if (settings_.closeBox) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (settings_.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
        if (settings_.maximizeBox) flags |= Qt::WindowMaximizeButtonHint;
    }
    setWindowFlags(flags);
}

QSize ReaderWindow::initialSize() const {
    QSize size = kDefaultWindowSize;
    // Leaves some of the screen free: with 1024 by 768 available the limit is 942 by 707, so the
    // default 1024 by 740 shrinks to that. On a larger screen, say 1920 by 1080, the default
    // stands.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.92);
    // Custom sides replace the default one by one: 800 by 0 gives a width of 800 and keeps the
    // height worked out above. They are not limited here; placeWindow() fits the result on the
    // screen.
    if (settings_.sizeMode == WindowSizeMode::Custom) {
        if (settings_.customSize.width() > 0) size.setWidth(settings_.customSize.width());
        if (settings_.customSize.height() > 0) size.setHeight(settings_.customSize.height());
    }
    return size;
}

QMargins ReaderWindow::expectedFrame() const {
    if (settings_.border == BorderStyle::None) return {};
    // The window system draws the frame only once the window is shown; the
    // style's measures stand in for it until then.
    const int edge = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    // With an edge of 4 and a title bar of 24 this gives 4 on the left, right and bottom and 28 at
    // the top.
    return {edge, edge + titleBar, edge, edge};
}

void ReaderWindow::placeWindow() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QMargins frame = expectedFrame();
    // Placing and fitting are done on the outer rectangle, so that title bar and edges count too:
    // with margins of 4, 28, 4 and 4 a window of 1024 by 740 takes up 1032 by 772. The margins
    // come off again before resize(), which sets the inner size.
    QRect window = QRect(QPoint(), size()).marginsAdded(frame);
    // With no screen to ask, the window's own rectangle stands in as the room available.
    const QRect available = screen ? screen->availableGeometry() : window;
    if (settings_.placement == WindowPos::Customize)
        window.moveTopLeft(settings_.customPosition);
    else if (settings_.placement == WindowPos::ScreenCenter)
        window.moveCenter(available.center());
    window = fitOnScreen(window, available);
    resize(window.marginsRemoved(frame).size());
    // Qt places a window by its frame.
    if (settings_.placement != WindowPos::Default) move(window.topLeft());

    // A border that cannot be dragged means a fixed size. It is taken after the last resize(), so
    // it holds the fitted size, and left out for maximised and full-screen starts, which need the
    // window to grow.
    const bool fixedBorder =
        settings_.border == BorderStyle::Thin || settings_.border == BorderStyle::ToolWindow;
    const bool windowed = settings_.sizeMode == WindowSizeMode::Normal ||
                          settings_.sizeMode == WindowSizeMode::Custom;
    if (fixedBorder && windowed) setFixedSize(size());
}

// Splits at the first '#': "/a.htm#p2" loads "/a.htm" with the fragment "p2". Without a '#' the
// index is -1, for which left() returns the whole path.
void ReaderWindow::openBookPath(const QString& bookPath) {
    const qsizetype hash = bookPath.indexOf(QLatin1Char('#'));
    QUrl url = bookUrl(bookPath.left(hash));
    if (hash >= 0) url.setFragment(bookPath.mid(hash + 1));
    view_->load(url);
}

// For a page picked from a list, where the keyboard should move on into the page. Other ways of
// opening a page leave the focus where it is.
void ReaderWindow::openChosenPage(const QString& bookPath) {
    focusPageOnLoad_ = true;
    openBookPath(bookPath);
}

void ReaderWindow::goHome() { openBookPath(settings_.startPage); }

// Gives nullopt, and so the start page, when the reader asked for that or when no position was
// saved. The path may carry a fragment, which is cut off for the lookup but kept in what is
// returned.
std::optional<ReadingPosition> ReaderWindow::placeToReopen() const {
    if (BookMemory::opensAtStartPage()) return std::nullopt;
    std::optional<ReadingPosition> left = memory_.readingPosition();
    // A newer edition of the book may have lost the page.
    if (left && !book_->findFile(left->path.section(QLatin1Char('#'), 0, 0))) return std::nullopt;
    return left;
}

void ReaderWindow::onUrlChanged(const QUrl& url) {
    if (contents_) contents_->followPage(bookPathOf(url));
    updateNavigation();
}

// Carries out what was noted before the load: a scroll position, the focus, words to mark. These
// requests are cleared whether or not the load succeeded, so a failed page does not pass them on
// to the next. The scripts run in the ApplicationWorld, where they share the document with the
// page but not its JavaScript variables.
void ReaderWindow::onLoadFinished(bool ok) {
    loading_ = false;
    updateNavigation();
    // An empty path means the URL names no page of the book, so there is nothing to report as
    // missing.
    const QString path = bookPathOf(page_->url());
    if (!path.isEmpty() && !book_->findFile(path))
        statusBar()->showMessage(tr("The page %1 is not in this book.").arg(path));
    if (ok && scrollOnLoad_)
        page_->runJavaScript(QStringLiteral("window.scrollTo(0, %1)").arg(*scrollOnLoad_),
                             QWebEngineScript::ApplicationWorld);
    scrollOnLoad_.reset();
    // The web view makes a new widget for a new page, so the focus can only
    // be given once the page is there.
    if (std::exchange(focusPageOnLoad_, false)) view_->setFocus(Qt::OtherFocusReason);
    if (ok && !highlightPattern_.isEmpty())
        page_->runJavaScript(markScript(highlightPattern_), QWebEngineScript::ApplicationWorld);
    highlightPattern_.clear();
    // Told once, after the first load, even if that load failed: whoever waits for the signal gets
    // an answer through ok, and the search hears that the first page is done with.
    if (!firstLoadReported_) {
        firstLoadReported_ = true;
        search_.pageShown();
        Q_EMIT firstPageLoaded(ok);
    }
}

// The step is kept between -5 and 7, the ends of the table: from 7, another step up stays at 7,
// which is index 12 and the factor 3.0. A call with 0 steps applies the present size and saves
// nothing.
void ReaderWindow::changeTextSize(int steps) {
    const int lowest = -kNormalZoomIndex;
    const int highest = static_cast<int>(kZoomFactors.size()) - 1 - kNormalZoomIndex;
    textSizeStep_ = std::clamp(textSizeStep_ + steps, lowest, highest);
    view_->setZoomFactor(kZoomFactors[static_cast<std::size_t>(textSizeStep_ + kNormalZoomIndex)]);
    if (steps != 0) memory_.setTextSizeStep(textSizeStep_);
}

void ReaderWindow::toggleFullScreen() {
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
    // Read back from the window because there are two ways in: a click has already flipped the
    // checkable action, while Esc has not touched it.
    action(kButtonFullscreen)->setChecked(isFullScreen());
}

void ReaderWindow::addBookmark() {
    // A page without a title is listed under its path, so that the menu entry is not blank.
    const QString title = page_->title().isEmpty() ? bookPathOf(page_->url()) : page_->title();
    memory_.addBookmark(Bookmark{title, bookmarkPath(page_->url())});
    statusBar()->showMessage(tr("Bookmark added: %1").arg(title), 4000);
}

void ReaderWindow::openBookmark(const Bookmark& bookmark) { openBookPath(bookmark.path); }

// Built anew at each opening. clear() deletes the entries the menu owns, while addBookmarkAction_
// belongs to the window and survives to be added again.
void ReaderWindow::fillBookmarksMenu(QMenu* menu) {
    menu->clear();
    menu->addAction(addBookmarkAction_);
    const std::vector<Bookmark> bookmarks = memory_.bookmarks();
    if (bookmarks.empty()) return;
    menu->addSeparator();
    // The handlers run after this method has returned, so they hold copies and not references into
    // the local list. Removal goes by path, not by title.
    for (const Bookmark& bookmark : bookmarks)
        menu->addAction(bookmark.title, this, [this, bookmark] { openBookmark(bookmark); });
    menu->addSeparator();
    QMenu* remove = menu->addMenu(tr("Delete Bookmark"));
    for (const Bookmark& bookmark : bookmarks)
        remove->addAction(bookmark.title, this,
                          [this, path = bookmark.path] { memory_.removeBookmark(path); });
}

// The result arrives later through the callback, which therefore keeps its own copy of the text.
// Empty text ends the search in the page, and the message goes with it.
void ReaderWindow::findInPage(const QString& text, bool backwards) {
    const QWebEnginePage::FindFlags flags =
        backwards ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags();
    page_->findText(text, flags, [this, text](const QWebEngineFindTextResult& result) {
        if (text.isEmpty())
            statusBar()->clearMessage();
        else if (result.numberOfMatches() == 0)
            statusBar()->showMessage(tr("\"%1\" is not on this page.").arg(text), 5000);
        else
            statusBar()->showMessage(
                tr("Match %1 of %2").arg(result.activeMatch()).arg(result.numberOfMatches()), 5000);
    });
}

// A query without terms changes nothing, so the earlier results stay. shownQuery_ must be set
// before showBookSearch(), which reads it. The focus moves to the list just when there is
// something in it to choose.
void ReaderWindow::searchBook(const QString& query) {
    if (queryTerms(query).empty()) return;
    shownQuery_ = query;
    showBookSearch();
    if (results_->count() > 0) results_->setFocus(Qt::OtherFocusReason);
}

// Runs for a new query and, with update set, from the timer and at the end of reading. An update
// does not show or raise the dock, so a reader who has closed it or gone back to the contents is
// not disturbed.
void ReaderWindow::showBookSearch(bool update) {
    const SearchOutcome outcome = search_.search(shownQuery_);
    const bool complete = outcome.pagesSearched == outcome.pagesInBook;
    // Listing anew costs a layout of every result: only when more were found.
    if (!update || outcome.hits.size() != shownHits_) {
        results_->showHits(outcome.hits, update);
        shownHits_ = outcome.hits.size();
    }
    resultsDock_->setWindowTitle(tr("Search Results (%1)").arg(outcome.hits.size()));
    if (!update) {
        resultsDock_->show();
        resultsDock_->raise();
    }
    // The timer runs just while pages are left to read: at 12 of 40 it is started, at 40 of 40 it
    // is stopped.
    if (complete)
        searchUpdates_->stop();
    else if (!searchUpdates_->isActive())
        searchUpdates_->start();
    QString summary = outcome.hits.empty()
                          ? tr("No page holds \"%1\".").arg(shownQuery_)
                          : tr("%1 pages hold \"%2\".").arg(outcome.hits.size()).arg(shownQuery_);
    if (outcome.pagesSearched < outcome.pagesInBook)
        summary += tr(" Still reading the book: %1 of %2 pages searched.")
                       .arg(outcome.pagesSearched)
                       .arg(outcome.pagesInBook);
    if (outcome.unreadablePages > 0)
        summary += tr(" %1 damaged pages could not be searched.").arg(outcome.unreadablePages);
    statusBar()->showMessage(summary);
    // Sent for updates as well, so a listener may hear it several times for one query, with the
    // number of hits found so far.
    Q_EMIT bookSearchShown(static_cast<int>(outcome.hits.size()));
}

void ReaderWindow::print() {
    // Printing goes on after this method returns, so the printer cannot be a local object. It is
    // deleted in one of two places: here if the dialog is cancelled, or when the view reports the
    // end of the job.
    auto* printer = new QPrinter(QPrinter::HighResolution);
    QPrintDialog dialog(printer, this);
    dialog.setWindowTitle(tr("Print"));
    if (dialog.exec() != QDialog::Accepted) {
        delete printer;
        return;
    }
    // Connected before print() is called, and for one signal only: a lasting connection would
    // delete the same printer again at the end of the next job.
    connect(
        view_, &QWebEngineView::printFinished, this,
        [this, printer](bool ok) {
            statusBar()->showMessage(ok ? tr("Printed.") : tr("Printing failed."), 5000);
            delete printer;
        },
        Qt::SingleShotConnection);
    view_->print(printer);
}

// Suggests the window title as the file name. A cancelled dialog gives no path and ends the matter
// without a message.
void ReaderWindow::saveAsPdf() {
    platform::FileDialogRequest request;
    request.owner = this;
    request.title = tr("Save as PDF").toLocal8Bit().toStdString();
    request.filter = "PDF Files (*.pdf)|*.pdf";
    request.defaultExtension = "pdf";
    request.fileName = platform::toLocalText(windowTitle() + QStringLiteral(".pdf"));
    const std::optional<std::string> path = platform::ui().saveFile(request);
    if (!path) return;
    // Like printing, the file is written later; only then is it known whether
    // it could be.
    connect(
        page_, &QWebEnginePage::pdfPrintingFinished, this,
        [this](const QString& file, bool ok) {
            const QString shown = QDir::toNativeSeparators(file);
            statusBar()->showMessage(
                ok ? tr("Saved as %1.").arg(shown) : tr("Cannot save the PDF file %1.").arg(shown),
                5000);
        },
        Qt::SingleShotConnection);
    page_->printToPdf(platform::fromLocalText(*path));
}

// The book's own page is used when the system box is switched off and a page is named; otherwise
// the built-in box appears, so there is something to show in either case. open() returns at once,
// which lets the caller have the dialog, but it deletes itself on closing and the pointer must not
// be used after that.
QDialog* ReaderWindow::showAbout() {
    QDialog* dialog = nullptr;
    if (!settings_.systemAbout && !settings_.aboutPage.isEmpty()) {
        dialog = new AboutPageDialog(settings_, *web_, this);
    } else {
        const QPixmap logo = settings_.customLogo ? bookPicture(settings_.logoImage) : QPixmap();
        // A logo that is switched off, missing or unreadable comes back as a null pixmap, and the
        // window's icon takes its place.
        dialog = new AboutDialog(settings_, bookPicture(settings_.aboutBackgroundImage),
                                 logo.isNull() ? windowIcon().pixmap(28, 28) : logo, this);
    }
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

// Gives a null pixmap for an empty path, a file that cannot be read or data that is no picture, so
// callers test isNull() instead of handling an error.
QPixmap ReaderWindow::bookPicture(const QString& bookPath) const {
    QPixmap picture;
    if (!bookPath.isEmpty())
        if (const std::optional<QByteArray> bytes = book_->readFile(bookPath))
            picture.loadFromData(*bytes);
    return picture;
}

// One press does one thing, full screen first: a reader in full screen with a page still loading
// leaves full screen at the first press and stops the load at the second. A button the book has
// switched off is not worked through this key either.
void ReaderWindow::escape() {
    if (isFullScreen() && usable(kButtonFullscreen))
        toggleFullScreen();
    else if (loading_ && usable(kButtonStop))
        view_->stop();
}

void ReaderWindow::closeEvent(QCloseEvent* event) {
    if (splash_) splash_->close();
    // The position is saved just for a page the book holds; with anything else on show, the one
    // saved earlier stays. The fragment is kept along with the scroll offset, and placeToReopen()
    // reads both at the next start.
    if (const QString path = bookPathOf(page_->url()); book_->findFile(path))
        memory_.setReadingPosition(
            ReadingPosition{bookmarkPath(page_->url()), page_->scrollPosition().y()});
    QMainWindow::closeEvent(event);
}

}  // namespace reader
