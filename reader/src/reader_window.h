#pragma once
// The reader window: one book, its pages in a web view, and around it the
// bars, buttons, contents panel, search and about box the book asks for.

#include "book_memory.h"
#include "book_search.h"
#include "reader_settings.h"

#include <QMainWindow>
#include <QPointer>
#include <QUrl>

#include <array>
#include <memory>
#include <optional>

class QDockWidget;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;
class QToolBar;
class QWebEngineView;

namespace platform {
class OfflinePage;
class OfflineWeb;
}  // namespace platform

namespace reader {

class BookSource;
class ContentsPanel;
class SearchResultsList;

class ReaderWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ReaderWindow(std::unique_ptr<BookSource> book);
    ~ReaderWindow() override;

    // Shows the splash (when the book has one), then the window as the book
    // asks. The start page starts loading when the window is made.
    void start(bool withSplash = true);

    const ReaderSettings& settings() const { return settings_; }
    const BookSource& book() const { return *book_; }
    QWebEngineView* view() const { return view_; }
    platform::OfflinePage* page() const { return page_; }
    ContentsPanel* contents() const { return contents_; }
    QDockWidget* contentsDock() const { return contentsDock_; }
    QToolBar* searchBar() const { return searchBar_; }
    QToolBar* toolBar() const { return toolBar_; }
    QAction* action(ToolbarButton which) const { return actions_[static_cast<std::size_t>(which)]; }
    QWidget* splash() const { return splash_; }
    SearchResultsList* searchResults() const { return results_; }
    const BookSearch& bookSearch() const { return search_; }
    QLineEdit* searchField() const { return searchField_; }
    QLineEdit* contentsFilter() const { return contentsFilter_; }
    QAction* darkPagesAction() const { return darkPagesAction_; }

    void openBookPath(const QString& bookPath);
    void goHome();
    void addBookmark();
    void openBookmark(const Bookmark& bookmark);
    void changeTextSize(int steps);  // 0 restores the normal size
    void findInPage(const QString& text, bool backwards = false);
    // Searches the pages read so far; the results follow the rest of the
    // book as it is read.
    void searchBook(const QString& query);
    // Opens a page the reader chose from a list, ready for the keyboard.
    void openChosenPage(const QString& bookPath);
    QDialog* showAbout();
    // Shows the contents and gives them the keyboard.
    void focusContents();
    // Gives the keyboard to the next (or previous) of the panes shown: the
    // contents, the page, the search results.
    void focusNextPane(bool backwards = false);
    void setDarkPages(bool dark);

Q_SIGNALS:
    // The first page of this window finished loading (ok: it loaded).
    void firstPageLoaded(bool ok);
    void bookSearchShown(int hits);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildView();
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void buildSearchBar();
    void buildContents();
    void buildSearchResults();
    void buildLogo();
    void applyButtonStates();
    void updateNavigation();
    void showWindow();
    void applyWindowFlags();
    QSize initialSize() const;
    QMargins expectedFrame() const;
    void placeWindow();
    void fillBookmarksMenu(QMenu* menu);
    // `update`: the book has been read further since the results were shown.
    void showBookSearch(bool update = false);
    void highlightSearchTerms();
    void escape();
    std::optional<ReadingPosition> placeToReopen() const;
    void print();
    void saveAsPdf();
    void toggleFullScreen();
    void onUrlChanged(const QUrl& url);
    void onLoadFinished(bool ok);
    QPixmap bookPicture(const QString& bookPath) const;
    bool usable(ToolbarButton which) const;
    void setTabOrders();

    std::unique_ptr<BookSource> book_;
    ReaderSettings settings_;
    BookMemory memory_;
    platform::OfflineWeb* web_ = nullptr;
    QWebEngineView* view_ = nullptr;
    platform::OfflinePage* page_ = nullptr;
    std::array<QAction*, kToolbarButtonCount> actions_{};
    QAction* aboutAction_ = nullptr;
    QAction* pdfAction_ = nullptr;
    QAction* addBookmarkAction_ = nullptr;
    QAction* focusContentsAction_ = nullptr;
    QAction* nextPaneAction_ = nullptr;
    QAction* previousPaneAction_ = nullptr;
    QAction* darkPagesAction_ = nullptr;
    // Find in page, next, previous, search the book; null without a search bar.
    std::array<QAction*, 4> findActions_{};
    QMenu* textSizeMenu_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QToolBar* searchBar_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QDockWidget* contentsDock_ = nullptr;
    ContentsPanel* contents_ = nullptr;
    QLineEdit* contentsFilter_ = nullptr;
    QDockWidget* resultsDock_ = nullptr;
    SearchResultsList* results_ = nullptr;
    BookSearch search_;
    QString shownQuery_;                  // the query whose results are listed
    std::size_t shownHits_ = 0;           // pages listed for it
    QTimer* searchUpdates_ = nullptr;     // while the book is still being read
    QString highlightPattern_;            // to mark in the page that opens next
    std::optional<double> scrollOnLoad_;  // where the remembered page was left
    bool focusPageOnLoad_ = false;        // the reader chose the page from a list
    QPointer<QWidget> splash_;
    int textSizeStep_ = 0;
    bool loading_ = false;
    bool firstLoadReported_ = false;
};

}  // namespace reader
