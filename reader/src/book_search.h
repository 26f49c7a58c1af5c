#pragma once
// "Search the book". From the moment a book opens, the text of its pages is
// read on worker threads, page by page in book order; a search looks at
// every page read so far, so the first answers come at once and the rest
// follow when the book has been read through.
//
// A query is a list of terms, every one of which a page must hold. A term is
// a whole word, a "quoted phrase", or a run of Chinese (or Japanese) text,
// which needs no spaces: each of its characters is a word and the run a
// phrase. Case is ignored, punctuation between the words of a phrase too.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace reader {

class BookSource;

// A page as the search sees it.
struct IndexedPage {
    QString path;
    QString title;  // the page's title, or its path when it has none
    QString text;   // its content as the reader sees it (PageText::text), white space folded
    bool readable = true;
    // The page's words in reading order, as ids into `vocabulary` (lower
    // case), with where each starts in `text`.
    QHash<QString, int> vocabulary;
    std::vector<int> words;
    std::vector<int> wordStarts;
    QStringList titleWords;
    std::size_t contentHash = 0;  // of title and text, to find copies of a page
};

IndexedPage indexPage(const QString& path, const std::optional<QByteArray>& html);

// The words of a piece of text, lower case: runs of letters and digits, and
// every Chinese or Japanese character on its own.
QStringList wordsOf(QStringView text);

// The terms of a query, each as its words; quotes removed.
std::vector<QStringList> queryTerms(const QString& query);

// A JavaScript regular expression (flags "giu") finding the terms of `query`
// in a page's text as the search matched them.
QString highlightPattern(const QString& query);

struct SearchHit {
    QString path;
    QString title;
    int hits = 0;                            // occurrences of the query's terms on the page
    QString snippet;                         // the text around the first hit
    std::vector<std::pair<int, int>> marks;  // [start, end) of each hit within `snippet`
};

// The pages holding every term of `query` in their content, best first: the
// page whose title is the query, then those whose title starts with it, then
// those with more of its terms in their title, then those with more hits,
// then in book order. Pages with the same title and text (copies of one
// page) are listed once.
std::vector<SearchHit> findPages(const std::vector<std::shared_ptr<const IndexedPage>>& pages,
                                 const QString& query);

// The HTML pages of a book, in book order.
std::vector<QString> bookPages(const BookSource& book);

// Reads and indexes the pages of a book on `threads` worker threads, started
// at once. Until the first page is shown they run at a lower priority than
// the window, so they never hold it up; then as many workers at the window's
// priority take over. Pages are read in book order, except those asked for
// next.
class BookIndex {
public:
    BookIndex(const BookSource& book, int threads);
    ~BookIndex();
    BookIndex(const BookIndex&) = delete;
    BookIndex& operator=(const BookIndex&) = delete;

    std::size_t pageCount() const { return paths_.size(); }
    // The pages indexed so far, in book order.
    std::vector<std::shared_ptr<const IndexedPage>> pages() const;
    bool complete() const { return indexed_.load() == paths_.size(); }
    // Called once, on a worker thread, when the last page has been indexed.
    void whenComplete(std::function<void()> done);
    // The pages of `bookPaths` not yet taken up are read next, in this order
    // (book paths, any case; others are left out).
    void readNext(const std::vector<QString>& bookPaths);
    // The first page is shown: reading goes on at full speed.
    void pageShown();

private:
    void run(bool background);
    // The slot of the page to read next; none when every page is taken.
    std::optional<std::size_t> takeNext();
    // The page's bytes; nullopt, with a warning, for one over the size bound.
    std::optional<QByteArray> readPage(std::size_t slot) const;

    const BookSource& book_;
    const std::vector<QString> paths_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<const IndexedPage>> slots_;  // by book order; null until read
    std::vector<std::size_t> queue_;                         // slots in the order they are read
    std::size_t taken_ = 0;  // queue_[0, taken_) has been handed to workers
    std::function<void()> done_;
    std::atomic<std::size_t> indexed_{0};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> pageShown_{false};  // background workers retire
    const int threads_;
    std::vector<std::thread> workers_;  // last: they use everything above
};

struct SearchOutcome {
    std::vector<SearchHit> hits;
    std::size_t pagesSearched = 0;
    std::size_t pagesInBook = 0;
    std::size_t unreadablePages = 0;
};

class BookSearch : public QObject {
    Q_OBJECT
public:
    explicit BookSearch(const BookSource& book, int threads = 2, QObject* parent = nullptr);

    // Searches the pages read so far.
    SearchOutcome search(const QString& query) const;
    bool complete() const { return index_.complete(); }
    // The pages the reader is likely to look at first are searchable first.
    void readNext(const std::vector<QString>& bookPaths) { index_.readNext(bookPaths); }
    void pageShown() { index_.pageShown(); }

Q_SIGNALS:
    // Every page has been read: a search now covers the whole book.
    void indexComplete();

private:
    BookIndex index_;
};

}  // namespace reader
