#pragma once
// "Search the book": every page holding all the words of a query. The text of
// the pages is gathered on first use, on worker threads, so opening a book
// costs nothing and the window stays responsive while a large book is read.

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace reader {

class BookSource;

struct SearchHit {
    QString path;
    QString title;
};

struct IndexedPage {
    QString path;
    QString title;
    QString text;  // lower case, as extractPageText gives it
};

// The book's HTML pages with their text.
std::vector<IndexedPage> indexPages(const BookSource& book);

// The pages holding every word of `query` (case ignored); pages with a word
// of the query in their title come first, otherwise book order is kept.
std::vector<SearchHit> findPages(const std::vector<IndexedPage>& index, const QString& query);

class BookSearch : public QObject {
    Q_OBJECT
public:
    explicit BookSearch(const BookSource& book, QObject* parent = nullptr);
    ~BookSearch() override;

    // Starts a search; `finished` follows. A query asked while another runs
    // replaces any query still waiting.
    void search(const QString& query);

Q_SIGNALS:
    void finished(const QString& query, const std::vector<reader::SearchHit>& hits);

private:
    struct Outcome {
        QString query;
        std::shared_ptr<const std::vector<IndexedPage>> index;
        std::vector<SearchHit> hits;
    };

    void start(const QString& query);
    void deliver();

    const BookSource& book_;
    std::shared_ptr<const std::vector<IndexedPage>> index_;
    QFutureWatcher<Outcome> watcher_;
    QString pending_;
};

}  // namespace reader
