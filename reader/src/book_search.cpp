/*
 * Builds a word index of each page and answers queries against it. Workers take slots from a
 * shared queue, read and index the page without holding the lock, then publish it as an immutable
 * shared object, so a search can run on a snapshot while reading goes on. A query becomes lists of
 * lower-case words, which are translated into each page's own word ids, counted, and ranked. Pages
 * and queries must be split and lower-cased by the same rules, or words present in the text would
 * not be found.
 */
#include "book_search.h"

#include "book_source.h"
#include "page_text.h"

#include "html/document.h"
#include "platform/host.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <numeric>
#include <tuple>

namespace reader {
namespace {

// Characters of scripts written without spaces between words.
bool unspaced(QChar c) {
    // They all lie from U+2E80 up: most text needs no look-up of its script.
    if (c.unicode() < 0x2E80) return false;
    // Other characters from this range, such as Hangul, fall to the default and form words with
    // their neighbours.
    switch (c.script()) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana: return true;
    default: return false;
    }
}

// Marks count so that a combining accent does not split its word.
bool wordCharacter(QChar c) { return (c.isLetterOrNumber() || c.isMark()) && !unspaced(c); }

// Calls `word(start, end)` for every word of `text`.
template <typename WordFn>
void forEachWord(QStringView text, WordFn&& word) {
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (unspaced(c)) {
            // One word per character, so a run of such text becomes a phrase of adjacent words and
            // can be found from any character inside it.
            word(i, i + 1);
            ++i;
        } else if (wordCharacter(c)) {
            const qsizetype start = i;
            while (i < text.size() && wordCharacter(text[i])) ++i;
            word(start, i);
        } else {
            ++i;
        }
    }
}

// `word` in lower case, as QString::toLower() has it, into `out`; ASCII
// without a new string.
void lowerCaseInto(QString& out, QStringView word) {
    // Both branches must give what wordsOf() gives for the same word, since query words are looked
    // up in a vocabulary filled through this function.
    const bool ascii =
        std::all_of(word.begin(), word.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii) {
        out = word.toString().toLower();
        return;
    }
    // Reuses the buffer when it can. If the vocabulary shares the string after an insert, Qt
    // detaches `out` before writing, so the stored key keeps its value.
    out.resize(word.size());
    std::transform(word.begin(), word.end(), out.begin(), [](QChar c) {
        return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
    });
}

// Finds the end again from a word's start, as the index stores starts only. It has to follow the
// same rules as forEachWord, and `start` must be the start of a word.
qsizetype wordEnd(QStringView text, qsizetype start) {
    if (unspaced(text[start])) return start + 1;
    qsizetype end = start;
    while (end < text.size() && wordCharacter(text[end])) ++end;
    return end;
}

// Compares whole words in consecutive places. A phrase longer than `words` gives no iteration and
// so no match.
bool phraseIn(const QStringList& words, const QStringList& phrase) {
    for (qsizetype at = 0; at + phrase.size() <= words.size(); ++at)
        if (std::equal(phrase.begin(), phrase.end(), words.begin() + at)) return true;
    return false;
}

// How a page's title answers a query, weakest first.
enum class TitleMatch { none, leading, exact };

// Whether the title's words are the query's words, in order, or start with
// them ("asyncio — Asynchronous I/O" for "asyncio").
TitleMatch titleMatch(const QStringList& titleWords, const std::vector<QStringList>& terms) {
    // Terms are joined into one list, so quotes make no difference here: both `read file` and
    // `"read file"` lead the title "Read file objects".
    QStringList queryWords;
    for (const QStringList& term : terms) queryWords += term;
    if (titleWords.size() < queryWords.size() ||
        !std::equal(queryWords.begin(), queryWords.end(), titleWords.begin()))
        return TitleMatch::none;
    return titleWords.size() == queryWords.size() ? TitleMatch::exact : TitleMatch::leading;
}

// The words of every term as ids of one page's vocabulary.
using TermIds = std::vector<std::vector<int>>;

// Translates the query once per page so that the scan compares integers. A word missing from the
// vocabulary rules the page out before its text is scanned.
std::optional<TermIds> termIds(const IndexedPage& page, const std::vector<QStringList>& terms) {
    TermIds result;
    for (const QStringList& term : terms) {
        std::vector<int>& ids = result.emplace_back();
        for (const QString& word : term) {
            const auto id = page.vocabulary.constFind(word);
            if (id == page.vocabulary.constEnd()) return std::nullopt;
            ids.push_back(*id);
        }
    }
    return result;
}

// The length test comes first: a phrase may begin near the end of the page with too few words left
// to compare.
bool occursAt(const std::vector<int>& words, const std::vector<int>& ids, std::size_t at) {
    return at + ids.size() <= words.size() &&
           std::equal(ids.begin(), ids.end(), words.begin() + static_cast<std::ptrdiff_t>(at));
}

struct Hit {
    std::size_t word;   // index of its first word
    std::size_t count;  // words in it
};

struct PageHits {
    int total = 0;
    // The largest index as a start value lets any real hit replace it.
    Hit first{std::numeric_limits<std::size_t>::max(), 0};
};

// How often the terms occur on the page and where the first hit is; nothing
// when a term is missing.
std::optional<PageHits> countHits(const IndexedPage& page, const TermIds& terms) {
    PageHits hits;
    for (const std::vector<int>& ids : terms) {
        int count = 0;
        for (std::size_t at = 0; at < page.words.size(); ++at) {
            // Comparing the first id here avoids the full comparison at most positions. It relies
            // on each term having at least one word, which queryTerms ensures.
            if (page.words[at] != ids.front() || !occursAt(page.words, ids, at)) continue;
            // Only a term's first occurrence can be its earliest, so later ones just count. The
            // strict comparison keeps the earlier term when two start at the same word.
            if (count++ == 0 && at < hits.first.word) hits.first = Hit{at, ids.size()};
        }
        if (count == 0) return std::nullopt;
        hits.total += count;
    }
    return hits;
}

// The hits starting among the words [from, to), in reading order.
std::vector<Hit> hitsBetween(const IndexedPage& page, const TermIds& terms, std::size_t from,
                             std::size_t to) {
    std::vector<Hit> hits;
    // Positions form the outer loop, which yields reading order across terms. A phrase that starts
    // before `to` may end after it.
    for (std::size_t at = from; at < to; ++at)
        for (const std::vector<int>& ids : terms)
            if (occursAt(page.words, ids, at)) hits.push_back(Hit{at, ids.size()});
    return hits;
}

// Lengths in UTF-16 units of `text`, measured from the start and the end of the first hit.
constexpr qsizetype kSnippetBefore = 60;
constexpr qsizetype kSnippetAfter = 100;
constexpr qsizetype kBoundarySearch = 15;  // how far a snippet's edge moves to a space

// Text around the first hit, cut at spaces where there are any near the
// edges, with every hit inside it marked.
void fillSnippet(SearchHit& result, const IndexedPage& page, const TermIds& terms,
                 const Hit& first) {
    const QString& text = page.text;
    const auto span = [&](const Hit& hit) {
        // Turns a hit counted in words into a [start, end) range of characters. The end comes from
        // the hit's last word, so the punctuation inside a phrase is covered.
        const qsizetype start = page.wordStarts[hit.word];
        const qsizetype lastStart = page.wordStarts[hit.word + hit.count - 1];
        return std::pair<qsizetype, qsizetype>(start, wordEnd(text, lastStart));
    };
    const auto [firstStart, firstEnd] = span(first);
    qsizetype from = std::max<qsizetype>(0, firstStart - kSnippetBefore);
    if (from > 0) {
        const qsizetype space = text.indexOf(QLatin1Char(' '), from);
        // Moves the edge past a nearby space, but never into the hit. For a hit at 200 the edge
        // starts at 140; a space at 146 moves it to 147, while one at 155 is too far and leaves
        // the cut at 140.
        if (space >= 0 && space < from + kBoundarySearch && space < firstStart) from = space + 1;
    }
    qsizetype to = std::min(text.size(), firstEnd + kSnippetAfter);
    if (to < text.size()) {
        const qsizetype space = text.lastIndexOf(QLatin1Char(' '), to);
        // The same at the other end, moving backwards: a hit ending at 207 gives 307, and a space
        // at 300 shortens the snippet to end there. The first hit thus stays whole.
        if (space > to - kBoundarySearch && space > firstEnd) to = space;
    }
    const QString lead = from > 0 ? QStringLiteral("…") : QString();
    result.snippet =
        lead + text.mid(from, to - from) + (to < text.size() ? QStringLiteral("…") : QString());

    // The first word starting at or after `offset`. The binary search works because `wordStarts`
    // is filled in ascending order.
    const auto wordAt = [&](qsizetype offset) {
        return static_cast<std::size_t>(
            std::lower_bound(page.wordStarts.begin(), page.wordStarts.end(), offset) -
            page.wordStarts.begin());
    };
    qsizetype marked = from;  // hits of two terms may overlap: the first is marked
    for (const Hit& hit : hitsBetween(page, terms, wordAt(from), wordAt(to))) {
        const auto [start, end] = span(hit);
        // Skips a hit that overlaps one already marked, and one that the snippet's end would cut
        // through.
        if (start < marked || end > to) continue;
        // Offsets count from the start of the snippet, including the ellipsis when there is one:
        // with `from` at 147, a hit at 200 to 207 is marked 54 to 61.
        result.marks.emplace_back(static_cast<int>(start - from + lead.size()),
                                  static_cast<int>(end - from + lead.size()));
        marked = end;
    }
}

bool isPage(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("htm") || suffix == QLatin1String("html") ||
           suffix == QLatin1String("xhtml");
}

}  // namespace

// Used for queries and titles, where the words themselves are needed rather than ids.
QStringList wordsOf(QStringView text) {
    QStringList words;
    forEachWord(text, [&](qsizetype start, qsizetype end) {
        words.append(text.mid(start, end - start).toString().toLower());
    });
    return words;
}

std::vector<QStringList> queryTerms(const QString& query) {
    std::vector<QStringList> terms;
    const auto add = [&terms](QStringView piece) {
        // A piece without any word, such as a lone "-", is dropped, so no term is ever empty.
        // Callers rely on this when they take a term's first word.
        if (QStringList words = wordsOf(piece); !words.isEmpty()) terms.push_back(std::move(words));
    };
    // Quoted parts are phrases; between them every space-separated piece is a
    // term of its own ("os.path" and a run of Chinese are phrases too).
    const QStringList parts = query.split(QLatin1Char('"'));
    // Splitting at quotes puts the quoted parts at odd indexes: `open "read only" file` gives
    // `open `, `read only` and ` file`, hence three terms. An unclosed quote makes the rest of the
    // query a phrase.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i % 2 == 1)
            add(parts[i]);
        else
            for (const QString& piece : parts[i].split(QLatin1Char(' '), Qt::SkipEmptyParts))
                add(piece);
    }
    return terms;
}

// For "os.path" the pattern is "os", one or more characters that are neither letter nor digit,
// then "path", with no letter or digit allowed directly before or after. A query without words
// gives an empty string.
QString highlightPattern(const QString& query) {
    static const QString letter = QStringLiteral("[\\p{L}\\p{N}]");
    static const QString between = QStringLiteral("[^\\p{L}\\p{N}]");
    QStringList alternatives;
    for (const QStringList& term : queryTerms(query)) {
        // Words hold letters, digits and marks only: nothing to escape.
        QString pattern;
        // Unspaced scripts get no boundary test, because their words normally stand directly
        // against other letters.
        if (!unspaced(term.front().front())) pattern += QStringLiteral("(?<!%1)").arg(letter);
        for (qsizetype i = 0; i < term.size(); ++i) {
            if (i > 0) {
                // Two ordinary words need something between them, or they would be one word. Next
                // to an unspaced character the gap may be empty.
                const bool spaced = !unspaced(term[i - 1].front()) && !unspaced(term[i].front());
                pattern += between + (spaced ? QLatin1Char('+') : QLatin1Char('*'));
            }
            pattern += term[i];
        }
        if (!unspaced(term.back().front())) pattern += QStringLiteral("(?!%1)").arg(letter);
        alternatives.append(pattern);
    }
    return alternatives.join(QLatin1Char('|'));
}

// Returns a page even when there is nothing to index. Such a page has no words and so matches no
// query, but its `readable` flag lets the search report it.
IndexedPage indexPage(const QString& path, const std::optional<QByteArray>& html) {
    IndexedPage page;
    page.path = path;
    platform::Expected<PageText> read =
        html ? extractPageText(*html) : platform::Failure{"it cannot be read"};
    // Warns only about content that was read but could not be parsed; absent bytes are passed over
    // here without a message.
    if (html && !read)
        qWarning("%s is not searched: %s", qUtf8Printable(path), read.reason().c_str());
    page.readable = static_cast<bool>(read);
    const PageText text = std::move(read).value_or(PageText{});
    page.title = text.title.isEmpty() ? path : text.title;
    page.text = text.text;
    QString word;  // reused: most words are in the vocabulary already
    forEachWord(page.text, [&](qsizetype start, qsizetype end) {
        lowerCaseInto(word, QStringView(page.text).sliced(start, end - start));
        auto id = page.vocabulary.constFind(word);
        // Ids are dense and follow first appearance: "the cat the" gives the words 0, 1, 0 with
        // the starts 0, 4, 8.
        if (id == page.vocabulary.constEnd())
            id = page.vocabulary.insert(word, static_cast<int>(page.vocabulary.size()));
        page.words.push_back(*id);
        page.wordStarts.push_back(static_cast<int>(start));
    });
    page.titleWords = wordsOf(page.title);
    // The fixed seed gives equal pages equal hashes whichever thread indexes them.
    page.contentHash = qHashMulti(0, page.title, page.text);
    return page;
}

// Expects `pages` in book order: that order decides which copy of a page is kept and breaks ties
// in the ranking.
std::vector<SearchHit> findPages(const std::vector<std::shared_ptr<const IndexedPage>>& pages,
                                 const QString& query) {
    const std::vector<QStringList> terms = queryTerms(query);
    if (terms.empty()) return {};
    struct Ranked {
        SearchHit hit;
        TitleMatch title;
        int termsInTitle;
        std::size_t order;
    };
    std::vector<Ranked> ranked;
    QMultiHash<std::size_t, const IndexedPage*> listed;
    for (std::size_t order = 0; order < pages.size(); ++order) {
        const IndexedPage& page = *pages[order];
        const std::optional<TermIds> ids = termIds(page, terms);
        const std::optional<PageHits> hits = ids ? countHits(page, *ids) : std::nullopt;
        if (!hits) continue;
        const auto copies = listed.equal_range(page.contentHash);
        // An equal hash merely suggests a copy; the texts are compared before a page is dropped.
        if (std::any_of(copies.first, copies.second, [&](const IndexedPage* other) {
                return other->title == page.title && other->text == page.text;
            }))
            continue;
        listed.insert(page.contentHash, &page);
        SearchHit hit{page.path, page.title, hits->total, {}, {}};
        fillSnippet(hit, page, *ids, hits->first);
        // Counts terms found anywhere in the title, which ranks pages whose title does not begin
        // with the query.
        const auto termsInTitle = static_cast<int>(std::count_if(
            terms.begin(), terms.end(),
            [&](const QStringList& term) { return phraseIn(page.titleWords, term); }));
        ranked.push_back(
            Ranked{std::move(hit), titleMatch(page.titleWords, terms), termsInTitle, order});
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        const auto key = [](const Ranked& r) {
            // Negated values put larger ones first in an ascending sort. `order` differs for every
            // page, so the result is the same each time although std::sort is not stable.
            return std::tuple(-static_cast<int>(r.title), -r.termsInTitle, -r.hit.hits, r.order);
        };
        return key(a) < key(b);
    });
    std::vector<SearchHit> result;
    result.reserve(ranked.size());
    for (Ranked& each : ranked) result.push_back(std::move(each.hit));
    return result;
}

std::vector<QString> bookPages(const BookSource& book) {
    std::vector<QString> pages = book.allFiles();
    std::erase_if(pages, [](const QString& path) { return !isPage(path); });
    return pages;
}

// Keeps a reference to `book`, which must outlive the index. `paths_` is initialised before the
// members sized from it, and the queue is filled before any thread starts.
BookIndex::BookIndex(const BookSource& book, int threads)
    : book_(book),
      paths_(bookPages(book)),
      slots_(paths_.size()),
      queue_(paths_.size()),
      threads_(threads) {
    std::iota(queue_.begin(), queue_.end(), std::size_t{0});
    for (int i = 0; i < threads_; ++i) workers_.emplace_back([this] { run(true); });
}

BookIndex::~BookIndex() {
    // Workers look at the flag between pages, so the joins wait for the pages in hand to be
    // finished.
    stopping_ = true;
    for (std::thread& worker : workers_) worker.join();
}

// Copies pointers under the lock, not pages. The caller can then search at length without holding
// up the workers.
std::vector<std::shared_ptr<const IndexedPage>> BookIndex::pages() const {
    std::vector<std::shared_ptr<const IndexedPage>> ready;
    const std::lock_guard lock(mutex_);
    ready.reserve(slots_.size());
    for (const auto& page : slots_)
        if (page) ready.push_back(page);
    return ready;
}

void BookIndex::whenComplete(std::function<void()> done) {
    // The test and the storing of `done` share the lock under which run() counts pages, so the
    // last page cannot slip in between and leave the callback uncalled.
    std::unique_lock lock(mutex_);
    if (!complete()) {
        done_ = std::move(done);
        return;
    }
    // Already complete, as with a book that has no pages: the callback runs on the calling thread,
    // outside the lock so that it may use the index.
    lock.unlock();
    done();
}

void BookIndex::readNext(const std::vector<QString>& bookPaths) {
    if (bookPaths.empty()) return;
    // Built before locking: `paths_` never changes, and the workers need not wait for it.
    QHash<QString, std::size_t> slotOf;
    slotOf.reserve(static_cast<qsizetype>(paths_.size()));
    for (std::size_t slot = 0; slot < paths_.size(); ++slot)
        slotOf.insert(paths_[slot].toCaseFolded(), slot);

    const std::lock_guard lock(mutex_);
    const auto waiting = queue_.begin() + static_cast<std::ptrdiff_t>(taken_);
    std::vector<bool> stillWaiting(paths_.size(), false);
    // Slots before `taken_` stay false, so a page already handed out is not queued again.
    for (auto slot = waiting; slot != queue_.end(); ++slot) stillWaiting[*slot] = true;
    std::vector<std::size_t> order;
    order.reserve(static_cast<std::size_t>(queue_.end() - waiting));
    for (const QString& path : bookPaths) {
        const auto slot = slotOf.constFind(path.toCaseFolded());
        if (slot != slotOf.constEnd() && stillWaiting[*slot]) {
            order.push_back(*slot);
            // Clearing the flag makes a path named twice count once.
            stillWaiting[*slot] = false;
        }
    }
    for (auto slot = waiting; slot != queue_.end(); ++slot)
        if (stillWaiting[*slot]) order.push_back(*slot);
    // `order` holds exactly the waiting slots, rearranged, so it fills the same range. With the
    // queue 0 to 4 and two taken, asking for 4 and then 0 leaves 4, 2, 3.
    std::copy(order.begin(), order.end(), waiting);
}

void BookIndex::pageShown() {
    // A thread cannot raise its own priority again: new ones take over.
    if (pageShown_.exchange(true) || complete()) return;
    for (int i = 0; i < threads_; ++i) workers_.emplace_back([this] { run(false); });
}

// Runs without the lock, possibly on several workers at once, as `paths_` is constant. When the
// size is unknown the file is read anyway.
std::optional<QByteArray> BookIndex::readPage(std::size_t slot) const {
    const QString& path = paths_[slot];
    // A page too large to parse is not even read.
    if (const std::optional<std::uint64_t> size = book_.fileSize(path)) {
        if (const platform::Expected<void> admitted = html::admitPageSize(*size); !admitted) {
            qWarning("%s is not searched: %s", qUtf8Printable(path), admitted.reason().c_str());
            return std::nullopt;
        }
    }
    return book_.readFile(path);
}

// The only place that advances `taken_`, so each slot goes to one worker.
std::optional<std::size_t> BookIndex::takeNext() {
    const std::lock_guard lock(mutex_);
    if (taken_ == queue_.size()) return std::nullopt;
    return queue_[taken_++];
}

void BookIndex::run(bool background) {
    if (background) platform::lowerCallingThreadPriority();
    // The flags are tested before a slot is taken, never after: a slot once taken is always
    // indexed, and the count can reach the total.
    while (!stopping_ && !(background && pageShown_)) {
        const std::optional<std::size_t> slot = takeNext();
        if (!slot) return;
        auto page = std::make_shared<const IndexedPage>(indexPage(paths_[*slot], readPage(*slot)));
        std::function<void()> done;
        {
            const std::lock_guard lock(mutex_);
            slots_[*slot] = std::move(page);
            // Only the worker that publishes the last page picks up the callback. Moving it out
            // under the lock lets it run after the release, when it can call pages() without a
            // deadlock.
            if (++indexed_ == paths_.size()) done = std::move(done_);
        }
        if (done) done();
    }
}

BookSearch::BookSearch(const BookSource& book, int threads, QObject* parent)
    : QObject(parent), index_(book, threads) {
    index_.whenComplete([this] {
        // The callback may come from a worker, so the signal is queued to this object's thread.
        // Queuing also leaves the creator time to connect when the index is complete at once.
        QMetaObject::invokeMethod(this, &BookSearch::indexComplete, Qt::QueuedConnection);
    });
}

SearchOutcome BookSearch::search(const QString& query) const {
    // A single snapshot serves the hits and both page counts below, so they agree even while
    // workers add pages.
    const std::vector<std::shared_ptr<const IndexedPage>> pages = index_.pages();
    SearchOutcome outcome;
    outcome.hits = findPages(pages, query);
    outcome.pagesSearched = pages.size();
    outcome.pagesInBook = index_.pageCount();
    outcome.unreadablePages = static_cast<std::size_t>(std::count_if(
        pages.begin(), pages.end(), [](const auto& page) { return !page->readable; }));
    return outcome;
}

}  // namespace reader
