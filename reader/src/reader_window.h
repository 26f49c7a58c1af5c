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

class QDockWidget;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QToolBar;
class QWebEngineProfile;
class QWebEngineView;

namespace reader {

class BookPage;
class BookSource;
class ContentsPanel;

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
    BookPage* page() const { return page_; }
    ContentsPanel* contents() const { return contents_; }
    QDockWidget* contentsDock() const { return contentsDock_; }
    QToolBar* searchBar() const { return searchBar_; }
    QToolBar* toolBar() const { return toolBar_; }
    QAction* action(ToolbarButton which) const { return actions_[static_cast<std::size_t>(which)]; }
    QWidget* splash() const { return splash_; }

    void openBookPath(const QString& bookPath);
    void goHome();
    void addBookmark();
    void openBookmark(const Bookmark& bookmark);
    void changeTextSize(int steps);  // 0 restores the normal size
    void findInPage(const QString& text, bool backwards = false);
    void searchBook(const QString& query);
    QDialog* showAbout();

Q_SIGNALS:
    // The first page of this window finished loading (ok: it loaded).
    void firstPageLoaded(bool ok);
    void bookSearchShown(int hits);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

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
    void placeWindow();
    void fillBookmarksMenu(QMenu* menu);
    void showBookSearchResults(const QString& query, const std::vector<SearchHit>& hits);
    void print();
    void saveAsPdf();
    void toggleFullScreen();
    void onUrlChanged(const QUrl& url);
    void onLoadFinished(bool ok);
    QPixmap bookPicture(const QString& bookPath) const;
    bool usable(ToolbarButton which) const;

    std::unique_ptr<BookSource> book_;
    ReaderSettings settings_;
    BookMemory memory_;
    QWebEngineProfile* profile_ = nullptr;
    QWebEngineView* view_ = nullptr;
    BookPage* page_ = nullptr;
    std::array<QAction*, kToolbarButtonCount> actions_{};
    QAction* aboutAction_ = nullptr;
    QAction* pdfAction_ = nullptr;
    QMenu* textSizeMenu_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QToolBar* searchBar_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QDockWidget* contentsDock_ = nullptr;
    ContentsPanel* contents_ = nullptr;
    QDockWidget* resultsDock_ = nullptr;
    QListWidget* results_ = nullptr;
    BookSearch search_;
    QPointer<QWidget> splash_;
    int textSizeStep_ = 0;
    bool loading_ = false;
    bool firstLoadReported_ = false;
};

}  // namespace reader
