#include "book_search.h"

#include "book_source.h"
#include "page_text.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace reader {
namespace {

bool isPage(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("htm") || suffix == QLatin1String("html")
        || suffix == QLatin1String("xhtml");
}

QStringList wordsOf(const QString& query) {
    return query.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

}  // namespace

std::vector<IndexedPage> indexPages(const BookSource& book) {
    std::vector<QString> pages = book.allFiles();
    std::erase_if(pages, [](const QString& path) { return !isPage(path); });
    const auto readPage = [&book](const QString& path) {
        const PageText text = extractPageText(book.readFile(path).value_or(QByteArray()));
        return IndexedPage{path, text.title.isEmpty() ? path : text.title, text.text};
    };
    return QtConcurrent::blockingMapped<std::vector<IndexedPage>>(pages, readPage);
}

std::vector<SearchHit> findPages(const std::vector<IndexedPage>& index, const QString& query) {
    const QStringList words = wordsOf(query.simplified());
    if (words.isEmpty())
        return {};
    std::vector<SearchHit> inTitle;
    std::vector<SearchHit> inText;
    for (const IndexedPage& page : index) {
        const bool holdsAll = std::all_of(words.begin(), words.end(), [&page](const QString& w) {
            return page.text.contains(w);
        });
        if (!holdsAll)
            continue;
        const bool titled = std::any_of(words.begin(), words.end(), [&page](const QString& w) {
            return page.title.contains(w, Qt::CaseInsensitive);
        });
        (titled ? inTitle : inText).push_back(SearchHit{page.path, page.title});
    }
    inTitle.insert(inTitle.end(), inText.begin(), inText.end());
    return inTitle;
}

BookSearch::BookSearch(const BookSource& book, QObject* parent) : QObject(parent), book_(book) {
    connect(&watcher_, &QFutureWatcher<Outcome>::finished, this, &BookSearch::deliver);
}

BookSearch::~BookSearch() { watcher_.waitForFinished(); }

void BookSearch::search(const QString& query) {
    if (watcher_.isRunning())
        pending_ = query;
    else
        start(query);
}

void BookSearch::start(const QString& query) {
    watcher_.setFuture(QtConcurrent::run([index = index_, &book = book_, query]() mutable {
        if (!index)
            index = std::make_shared<const std::vector<IndexedPage>>(indexPages(book));
        std::vector<SearchHit> hits = findPages(*index, query);
        return Outcome{query, std::move(index), std::move(hits)};
    }));
}

void BookSearch::deliver() {
    const Outcome outcome = watcher_.result();
    index_ = outcome.index;
    Q_EMIT finished(outcome.query, outcome.hits);
    if (!pending_.isEmpty())
        start(std::exchange(pending_, QString()));
}

}  // namespace reader
