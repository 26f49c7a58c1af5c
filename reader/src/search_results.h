#pragma once
// The list of pages a book search found: each page's title, its number of
// hits and a snippet of its text with the words of the query highlighted.

#include "book_search.h"

#include <QListWidget>

namespace reader {

// The rich text of one result: the title, the hits, and the snippet with
// its marks in bold on a highlight.
QString resultHtml(const SearchHit& hit);

class SearchResultsList : public QListWidget {
    Q_OBJECT
public:
    explicit SearchResultsList(QWidget* parent = nullptr);

    // Lists `hits` with the first current, or, to `keepPlace`, the one that
    // was current before when it is still listed.
    void showHits(const std::vector<SearchHit>& hits, bool keepPlace = false);

Q_SIGNALS:
    // The reader chose a result, by mouse or keyboard.
    void pageChosen(const QString& bookPath);
};

}  // namespace reader
