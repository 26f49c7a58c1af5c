// Searching a book: the text of a page, how its bytes are read, the index
// built on worker threads, and queries, ranking and snippets.

#include "book_search.h"
#include "book_source.h"
#include "page_encoding.h"
#include "page_text.h"
#include "search_results.h"
#include "test_support.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using namespace reader;

namespace {

// Builds a page as the index would hold it, without a book or worker threads, so that findPages
// can be tested on its own.
std::shared_ptr<const IndexedPage> page(const QString& path, const QString& html) {
    return std::make_shared<const IndexedPage>(indexPage(path, html.toUtf8()));
}

// Shows the marks of a hit as brackets in its snippet: a mark from 2 to 6 in "a lamp" gives "a
// [lamp]". The marks must be in ascending order and must not overlap.
QString marked(const SearchHit& hit) {
    QString out = hit.snippet;
    // Working from the last mark back, and putting in the closing bracket before the opening one,
    // keeps the positions still to be used valid.
    for (auto it = hit.marks.rbegin(); it != hit.marks.rend(); ++it)
        out.insert(it->second, QLatin1Char(']')).insert(it->first, QLatin1Char('['));
    return out;
}

std::vector<QString> pathsOf(const std::vector<SearchHit>& hits) {
    std::vector<QString> paths;
    for (const SearchHit& hit : hits) paths.push_back(hit.path);
    return paths;
}

}  // namespace

// Block elements such as p and div separate words, but inline ones do not: "<b>bold</b>ly" must
// come out as one word. Named, decimal and hexadecimal character references are all decoded, and
// runs of white space, the no-break space included, shrink to one space.
TEST(PageText, WhatTheReaderSeesWithoutMarkupScriptsOrStyles) {
    const PageText text = *extractPageText(
        "<html><head><title>Fish &amp;\n Chips</title><style>p{color:red}</style></head>"
        "<body><script>var secret = '<p>hidden</p>';</script><p>Fried   FISH&nbsp;and&#32;chips"
        "</p><p>&#x4E2D;&#25991;</p><div>one</div><div>two</div><p><b>bold</b>ly "
        "<!-- a comment --><noscript>no script</noscript>"
        "<p>unclosed <li>item</body></html>");
    // The title is kept apart from the text, so its words do not turn up in the text below.
    EXPECT_EQ(text.title, "Fish & Chips");
    EXPECT_EQ(text.text,
              QString::fromUtf8("Fried FISH and chips 中文 one two boldly unclosed item"));
}

// The short way to a title must agree with full extraction on awkward pages too: a space in the
// closing tag, a title never closed, no title at all, and a title inside an svg drawing. The test
// compares the two functions and does not spell out the titles.
TEST(PageText, TitleAloneIsTheTitleOfTheWholePage) {
    for (const char* html :
         {"<html><head><title>Fish &amp; Chips</title></head><body><p>x</p></body></html>",
          "<TITLE>Loud</TITLE ><p>x</p>", "<title>Open to the end", "<p>no title</p>",
          "<body><svg><title>in the body</title></svg></body>"})
        EXPECT_EQ(extractPageTitle(html), extractPageText(html)->title) << html;
}

TEST(PageText, ReadInTheCharacterSetThePageDeclares) {
    // The GB2312 case is encoded with GB18030, which contains GB2312, so for these characters the
    // bytes are the same.
    const QString chinese = QString::fromUtf8("中文");
    const struct {
        const char* what;
        QByteArray html;
        QString text;
    } cases[] = {
        {"undeclared UTF-8", "<p>" + chinese.toUtf8(), chinese},
        {"byte-order mark", "\xef\xbb\xbf<p>" + chinese.toUtf8(), chinese},
        {"declared UTF-8", "<meta charset=\"UTF-8\"><p>" + chinese.toUtf8(), chinese},
        {"declared Latin-1", "<meta charset=\"iso-8859-1\"><p>Caf\xe9", QString::fromUtf8("Café")},
        {"declared GB2312",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"><p>" +
             QStringEncoder("GB18030").encode(chinese),
         chinese},
    };
    // The name of the case is printed on failure, since the bytes themselves would say little.
    for (const auto& c : cases) EXPECT_EQ(extractPageText(c.html)->text, c.text) << c.what;
}

// Checks the order in which an encoding is chosen, and what the web view is then given. A page
// with a usable declaration or a byte-order mark goes out under plain "text/html"; the others are
// served as UTF-8 with the charset named. A charset nobody knows counts as no declaration.
TEST(PageEncoding, DeclaredThenUtf8ThenTheBookCodePage) {
    const QByteArray chineseUtf8 = QString::fromUtf8("<p>中文</p>").toUtf8();
    // These bytes are not valid UTF-8, so without a declaration the choice has to fall through to
    // the book's code page.
    const QByteArray chineseGbk =
        QStringEncoder("GB18030").encode(QString::fromUtf8("<p>中文</p>"));
    const struct {
        const char* what;
        QByteArray html;
        QString text;
        QByteArray mimeType;
    } cases[] = {
        {"declared charset", "<meta charset=\"iso-8859-1\"><p>Caf\xe9", QString::fromUtf8("Café"),
         "text/html"},
        {"declared in http-equiv",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">" + chineseGbk,
         QString::fromUtf8("中文"), "text/html"},
        {"byte-order mark", "\xef\xbb\xbf" + chineseUtf8, QString::fromUtf8("中文"), "text/html"},
        {"undeclared UTF-8", chineseUtf8, QString::fromUtf8("中文"), "text/html;charset=utf-8"},
        {"undeclared code page", chineseGbk, QString::fromUtf8("中文"), "text/html;charset=utf-8"},
        {"unknown charset falls back", "<meta charset=\"x-nonsense\">" + chineseUtf8,
         QString::fromUtf8("中文"), "text/html;charset=utf-8"},
    };
    for (const auto& c : cases) {
        // "GB18030" plays the part of the book's code page here, and must matter only for the
        // undeclared page that is not UTF-8.
        const std::string text = html::pageToUtf8(c.html.toStdString(), "GB18030").text;
        EXPECT_TRUE(QString::fromStdString(text).contains(c.text)) << c.what;
        const ServedPage served = servePage(c.html, "GB18030");
        EXPECT_EQ(served.mimeType, c.mimeType) << c.what;
        // What the web view gets reads the same.
        if (c.mimeType.contains("utf-8")) {
            EXPECT_TRUE(QString::fromUtf8(served.bytes).contains(c.text)) << c.what;
        } else {
            // A page that names its own encoding must reach the web view byte for byte; converting
            // it would make its declaration untrue.
            EXPECT_EQ(served.bytes, c.html) << c.what;
        }
    }
}

// Each inner list is one term, whose words must stand next to each other; the outer list holds the
// terms a page must all contain. So "os.path" is a phrase even without quotes, a run of Chinese
// becomes a phrase of single characters, an open quote runs to the end, and empty quotes or bare
// punctuation give no term.
TEST(BookSearch, QueriesAreWordsPhrasesAndRunsOfChinese) {
    const struct {
        const char* query;
        std::vector<QStringList> terms;
    } cases[] = {
        {"  Tuples LISTS ", {{"tuples"}, {"lists"}}},
        {"\"Hello,  World\" again", {{"hello", "world"}, {"again"}}},
        {"os.path", {{"os", "path"}}},
        {"中文文本 utf8", {{"中", "文", "文", "本"}, {"utf8"}}},
        {"\"unclosed quote", {{"unclosed", "quote"}}},
        {"\"\" ... ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(queryTerms(QString::fromUtf8(c.query)), c.terms) << c.query;
}

// The pages hold near misses on purpose. "list" must not match "Lists" or "listing", "path of os"
// must not satisfy the phrase "path os", and the characters of 文中 are both in the Chinese page but
// never in that order side by side.
TEST(BookSearch, MatchesWholeWordsPhrasesAndChineseWithoutSpaces) {
    const std::vector<std::shared_ptr<const IndexedPage>> pages{
        page("/a.htm", "<p>Lists hold items; tuples too. The listing follows.</p>"),
        page("/b.htm", "<p>Say hello, world! Then hello there, world.</p>"),
        page("/c.htm", QString::fromUtf8("<p>这是中文文本的\n例子。</p>")),
        page("/d.htm", "<p>os.path joins; the path of os</p>"),
    };
    const struct {
        const char* query;
        std::vector<QString> paths;
    } cases[] = {
        {"list", {}},                  // whole words only
        {"LISTS tuples", {"/a.htm"}},  // case ignored, every word needed
        {"lists dicts", {}},
        {"\"hello world\"", {"/b.htm"}},  // punctuation between words ignored
        {"\"world hello\"", {}},          // order matters in a phrase
        {"\"hello then\"", {}},
        {"中文文本", {"/c.htm"}},    // no spaces needed
        {"文本的例子", {"/c.htm"}},  // a line break inside is no gap
        {"文中", {}},
        {"os.path", {"/d.htm"}},
        {"\"path os\"", {}},
    };
    // Comparing whole lists of paths also catches pages that should not have been found.
    for (const auto& c : cases)
        EXPECT_EQ(pathsOf(findPages(pages, QString::fromUtf8(c.query))), c.paths) << c.query;
}

// The titled page has the word only once in its text but goes first because its title has it too.
// The rest follow by number of hits: 3, 2, 1.
TEST(BookSearch, RankedByTitleThenHitsWithCopiesFolded) {
    const std::vector<std::shared_ptr<const IndexedPage>> pages{
        page("/one.htm", "<title>Intro</title><p>lanterns</p>"),
        page("/many.htm", "<title>Lamps</title><p>lanterns, lanterns and lanterns</p>"),
        page("/titled.htm", "<title>All About Lanterns</title><p>a lanterns page</p>"),
        page("/copy.htm", "<title>Lamps</title><p>lanterns, lanterns and lanterns</p>"),
        page("/two.htm", "<title>Other</title><p>lanterns lanterns</p>"),
    };
    const std::vector<SearchHit> hits = findPages(pages, "lanterns");
    // /copy.htm has the same title and text as /many.htm, so only the earlier of the two is
    // listed.
    EXPECT_EQ(pathsOf(hits),
              (std::vector<QString>{"/titled.htm", "/many.htm", "/two.htm", "/one.htm"}));
    // Three, not six: folding a copy away does not add its hits to the page that stays.
    EXPECT_EQ(hits[1].hits, 3);
    EXPECT_EQ(hits[1].title, "Lamps");
}

namespace {

// A documentation page as generators write them: a breadcrumb above the
// content and a sidebar of links beside it, both naming other pages.
QString docPage(const QString& title, const QString& content, const QString& sidebar = {}) {
    // The title is repeated in the breadcrumb, and the word asyncio stands there on each page, so
    // a search that counted navigation would find it everywhere.
    return "<title>" + title +
           "</title><body><div class=\"related\" role=\"navigation\">"
           "Documentation » asyncio » " +
           title + "</div><div class=\"body\" role=\"main\">" + content +
           "</div><div class=\"sphinxsidebar\" role=\"navigation\">" + sidebar +
           "</div><footer>Last updated</footer></body>";
}

}  // namespace

// The expected order shows how titles weigh: a title equal to the query, then one that starts with
// it, then one that merely contains it, and last the pages matched by text alone. The four hits of
// /about.htm do not lift it over the single hit of /asyncio.htm.
TEST(BookSearch, ContentAloneMakesHitsAndSnippetsTitleMatchesFirst) {
    const QString sidebar = QStringLiteral("Previous topic: asyncio streams. Next topic: asyncio");
    const std::vector<std::shared_ptr<const IndexedPage>> pages{
        page("/sidebar-only.htm", docPage("Sockets", "<p>Low-level networking.</p>", sidebar)),
        page("/tasks.htm",
             docPage("Coroutines and Tasks",
                     "<p>Tasks schedule coroutines; asyncio runs them. asyncio.run() and "
                     "asyncio.create_task() start them.</p>",
                     sidebar)),
        page("/about.htm",
             docPage("About asyncio", "<p>asyncio, asyncio, asyncio and asyncio.</p>", sidebar)),
        page("/all-nav.htm", "<title>Index</title><nav><a href=\"a.htm\">asyncio</a></nav>"),
        page("/asyncio.htm",
             docPage("asyncio — Asynchronous I/O", "<h1>asyncio — Asynchronous I/O</h1>", sidebar)),
        page("/exact.htm", docPage("Asyncio", "<p>The asyncio package.</p>", sidebar)),
    };
    const std::vector<SearchHit> hits = findPages(pages, "asyncio");
    // /sidebar-only.htm is missing from the list because its breadcrumb and sidebar name asyncio
    // but its content does not.
    EXPECT_EQ(pathsOf(hits), (std::vector<QString>{"/exact.htm", "/asyncio.htm", "/about.htm",
                                                   "/tasks.htm", "/all-nav.htm"}));
    // /tasks.htm has the word three times in its content; the breadcrumb and the sidebar would add
    // more, so a count of 3 proves that they were left out.
    const struct {
        const char* path;
        int hits;
        const char* snippet;
    } cases[] = {
        {"/asyncio.htm", 1, "[asyncio] — Asynchronous I/O"},
        {"/tasks.htm", 3,
         "Tasks schedule coroutines; [asyncio] runs them. [asyncio].run() and "
         "[asyncio].create_task() start them."},
        // A page that is nothing but furniture is read whole.
        {"/all-nav.htm", 1, "[asyncio]"},
    };
    for (const auto& c : cases) {
        // Hits are looked up by path, so that a change in ranking fails the check above and not
        // these as well.
        const auto hit = std::find_if(hits.begin(), hits.end(),
                                      [&](const SearchHit& each) { return each.path == c.path; });
        // An assertion, not an expectation, because the next lines dereference the iterator.
        ASSERT_NE(hit, hits.end()) << c.path;
        EXPECT_EQ(hit->hits, c.hits) << c.path;
        EXPECT_EQ(marked(*hit), QString::fromUtf8(c.snippet)) << c.path;
    }
    // Words of the furniture alone find nothing.
    EXPECT_TRUE(findPages(pages, "topic").empty());
    // The footer counts as furniture too, even for an exact phrase.
    EXPECT_TRUE(findPages(pages, "\"last updated\"").empty());
}

TEST(BookSearch, SnippetsShowTheFirstHitWithEveryVisibleHitMarked) {
    // Thirty times five characters on each side give about 320 in all, far more than the 200
    // allowed below, so the snippet has to be cut at both ends.
    const QString filler = QStringLiteral("word ").repeated(30);
    const std::vector<std::shared_ptr<const IndexedPage>> pages{
        page("/short.htm", "<p>Light the Lantern; lanterns glow.</p>"),
        page("/long.htm", "<p>" + filler + "the green lamp glows " + filler + "</p>"),
        page("/zh.htm", QString::fromUtf8("<p>灯笼在夜里发光，灯笼很美。</p>")),
    };
    // A null snippet means that only the number of hits is checked here; the long page is examined
    // in pieces further down. The first three queries show that only words matching as a whole are
    // marked, and that a phrase gets one mark across all its words.
    const struct {
        const char* query;
        const char* snippet;
    } cases[] = {
        {"lantern", "Light the [Lantern]; lanterns glow."},
        {"lantern lanterns", "Light the [Lantern]; [lanterns] glow."},
        {"\"the lantern\"", "Light [the Lantern]; lanterns glow."},
        {"green", nullptr},
        {"灯笼", "[灯笼]在夜里发光，[灯笼]很美。"},
    };
    for (const auto& c : cases) {
        const std::vector<SearchHit> hits = findPages(pages, QString::fromUtf8(c.query));
        // Exactly one hit is required before hits[0] is used.
        ASSERT_EQ(hits.size(), 1u) << c.query;
        if (c.snippet) {
            EXPECT_EQ(marked(hits[0]), QString::fromUtf8(c.snippet)) << c.query;
        }
    }
    // A long page: cut at spaces on both sides, the hit kept whole.
    const SearchHit green = findPages(pages, "green").front();
    // A full "word" beside each ellipsis shows that the cut fell on a space and not inside a word.
    EXPECT_TRUE(green.snippet.startsWith(QString::fromUtf8("…word ")));
    EXPECT_TRUE(green.snippet.endsWith(QString::fromUtf8(" word…")));
    EXPECT_TRUE(marked(green).contains("the [green] lamp glows"));
    EXPECT_LT(green.snippet.size(), 200);
}

// The pattern has to follow the rules of the search. Letters and digits around a word are excluded
// by lookarounds, words of a phrase may have any punctuation or space between them but need at
// least one such character, and Chinese characters may also touch. Separate terms become
// alternatives, as in "中文 a".
TEST(BookSearch, HighlightPatternFindsWhatTheSearchFound) {
    const struct {
        const char* query;
        const char* pattern;
    } cases[] = {
        {"lantern", "(?<![\\p{L}\\p{N}])lantern(?![\\p{L}\\p{N}])"},
        {"\"hello world\"", "(?<![\\p{L}\\p{N}])hello[^\\p{L}\\p{N}]+world(?![\\p{L}\\p{N}])"},
        {"中文 a", "中[^\\p{L}\\p{N}]*文|(?<![\\p{L}\\p{N}])a(?![\\p{L}\\p{N}])"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(highlightPattern(QString::fromUtf8(c.query)), QString::fromUtf8(c.pattern))
            << c.query;
}

TEST(BookIndex, WorkerThreadsGiveWhatOneThreadGives) {
    testing_support::SampleBook sample;
    // These 40 pages, with the sample's own, make the 43 counted below, and give several workers
    // enough to do at once.
    for (int i = 0; i < 40; ++i)
        sample.addFile(QStringLiteral("/more/p%1.htm").arg(i),
                       QStringLiteral("<title>Page %1</title><p>lanterns %1</p>").arg(i).toUtf8());
    const FolderBookSource book(sample.folder(), {}, {});
    // The yardstick: the same pages indexed one after another on this thread, in the order of
    // bookPages.
    std::vector<IndexedPage> alone;
    for (const QString& path : bookPages(book))
        alone.push_back(indexPage(path, book.readFile(path)));

    BookIndex index(book, 3);
    // Workers at full speed take over from the background ones half way.
    while (index.pages().size() < 10) std::this_thread::yield();
    index.pageShown();
    while (!index.complete()) std::this_thread::yield();
    const auto pages = index.pages();
    // The sizes must agree before the loop uses one index for both lists.
    ASSERT_EQ(pages.size(), alone.size());
    EXPECT_EQ(pages.size(), 43u);  // pictures are no pages
    // Comparing by position also demands that the result stays in the order of the book, whichever
    // worker finishes first.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i]->path, alone[i].path);
        EXPECT_EQ(pages[i]->title, alone[i].title);
        EXPECT_EQ(pages[i]->text, alone[i].text);
        EXPECT_EQ(pages[i]->words, alone[i].words);
    }
}

TEST(BookIndex, PagesAskedForAreReadNext) {
    // One worker, held at its first page while the order changes.
    class HeldBook final : public BookSource {
    public:
        HeldBook()
            : BookSource("held.ebk",
                         BookNode{"",
                                  true,
                                  {{"a.htm", false, {}},
                                   {"b.htm", false, {}},
                                   {"c.htm", false, {}},
                                   {"d.htm", false, {}}}},
                         {}, {}) {}
        // The path is noted before the wait, so the test can see that the worker has begun its
        // first page while that page is still held back.
        std::optional<QByteArray> readFile(const QString& path) const override {
            std::unique_lock lock(mutex_);
            read_.push_back(path);
            // Waiting gives up the mutex, so read() and release() can get in meanwhile. The
            // predicate covers a release that came before the wait, and wake-ups without a cause.
            released_.wait(lock, [this] { return free_; });
            return QByteArray("<p>lanterns</p>");
        }
        // Returns a copy made under the lock, since the worker may be adding to the list at that
        // moment.
        std::vector<QString> read() const {
            const std::lock_guard lock(mutex_);
            return read_;
        }
        void release() {
            {
                // The flag changes under the mutex, so a worker cannot test it, miss the
                // notification and then sleep for good. The lock is dropped before notifying, so
                // the woken worker can take it at once.
                const std::lock_guard lock(mutex_);
                free_ = true;
            }
            released_.notify_all();
        }

    private:
        // Mutable because readFile is const in the base class but has to lock, wait and record.
        mutable std::mutex mutex_;
        mutable std::condition_variable released_;
        mutable std::vector<QString> read_;
        bool free_ = false;
    };
    // Declared before the index, so that it is destroyed after the index that reads from it.
    HeldBook book;
    BookIndex index(book, 1);
    while (book.read().empty()) std::this_thread::yield();
    // The request names a page in another case, the page already being read and a page the book
    // does not have, to show that none of these upsets the order.
    index.readNext({"/D.HTM", "/a.htm", "/missing.htm", "/c.htm"});
    book.release();
    while (!index.complete()) std::this_thread::yield();
    // /a.htm was under way and is not read twice, then come the requested /d.htm and /c.htm, and
    // /b.htm, which nobody asked for, is left for last.
    EXPECT_EQ(book.read(), (std::vector<QString>{"/a.htm", "/d.htm", "/c.htm", "/b.htm"}));
    std::vector<QString> listed;
    for (const auto& page : index.pages()) listed.push_back(page->path);
    // The reading order must not show: the finished pages are listed in the order of the book.
    EXPECT_EQ(listed, (std::vector<QString>{"/a.htm", "/b.htm", "/c.htm", "/d.htm"}));
}

TEST(SearchResultsList, GrowingResultsKeepTheReadersPlace) {
    // Builds results that differ only in their path, which also serves as the title.
    const auto hits = [](std::initializer_list<const char*> paths) {
        std::vector<SearchHit> list;
        for (const char* path : paths) list.push_back(SearchHit{path, path, 1, "lanterns", {}});
        return list;
    };
    SearchResultsList results;
    results.showHits(hits({"/a.htm", "/b.htm"}));
    EXPECT_EQ(results.currentRow(), 0);
    results.setCurrentRow(1);
    // The flag says that this is the same query with more results. /b.htm was selected in row 1
    // and is now in row 2, so the selection has to follow the page and not the row number.
    results.showHits(hits({"/c.htm", "/a.htm", "/b.htm"}), true);
    // The tooltip holds the path, which is how the test tells which page is selected.
    EXPECT_EQ(results.currentItem()->toolTip(), "/b.htm");
    // A result no longer listed, or a new query, starts at the top.
    results.showHits(hits({"/c.htm", "/a.htm"}), true);
    EXPECT_EQ(results.currentRow(), 0);
    // Row 1 is /a.htm, which the next list still contains; without the flag the selection goes to
    // the top all the same.
    results.setCurrentRow(1);
    results.showHits(hits({"/c.htm", "/a.htm"}));
    EXPECT_EQ(results.currentRow(), 0);
}

TEST(BookSearch, DamagedPagesAreCountedNotSearched) {
    class DamagedBook final : public BookSource {
    public:
        DamagedBook()
            : BookSource("damaged.ebk",
                         BookNode{"", true, {{"a.htm", false, {}}, {"bad.htm", false, {}}}}, {},
                         {}) {}
        std::optional<QByteArray> readFile(const QString& path) const override {
            // No value means that the page could not be read; an empty page would be a value with
            // no bytes.
            if (path == "/bad.htm") return std::nullopt;
            return QByteArray("<p>lanterns</p>");
        }
    };
    const DamagedBook book;
    BookSearch search(book);
    while (!search.complete()) std::this_thread::yield();
    const SearchOutcome outcome = search.search("lanterns");
    EXPECT_EQ(pathsOf(outcome.hits), std::vector<QString>{"/a.htm"});
    // The unreadable page counts as searched, so the number reaches that of the book and the
    // search can end; unreadablePages tells how many of them gave nothing.
    EXPECT_EQ(outcome.pagesSearched, 2u);
    EXPECT_EQ(outcome.pagesInBook, 2u);
    EXPECT_EQ(outcome.unreadablePages, 1u);
}

// Pages the index cannot take: one over the size bound is not even read, one
// nested a million deep (a 2 950-byte book of such took the index past 3 GB)
// is given up within the parser's budget or read without recursion.
TEST(BookSearch, HugeAndDeeplyNestedPagesAreLeftOutWithinBounds) {
    class HostileBook final : public BookSource {
    public:
        HostileBook()
            : BookSource(
                  "hostile.ebk",
                  BookNode{
                      "",
                      true,
                      {{"a.htm", false, {}}, {"deep.htm", false, {}}, {"huge.htm", false, {}}}},
                  {}, {}) {}
        std::optional<QByteArray> readFile(const QString& path) const override {
            // Records a failure without throwing or returning, so the index can still finish and
            // the remaining checks run.
            if (path == "/huge.htm") ADD_FAILURE() << "the page over the bound was read";
            // None of the million elements is closed, so each lies inside the one before. At 13
            // bytes apiece that makes 13 MB.
            if (path == "/deep.htm") return QByteArray("<div>lanterns").repeated(1'000'000);
            return QByteArray("<p>lanterns</p>");
        }
        std::optional<std::uint64_t> fileSize(const QString& path) const override {
            return path == "/huge.htm" ? std::uint64_t{2} << 30 : 16;
        }
    };
    const HostileBook book;
    BookSearch search(book);
    while (!search.complete()) std::this_thread::yield();
    const SearchOutcome outcome = search.search("lanterns");
    // All three count as searched, including those left out.
    EXPECT_EQ(outcome.pagesSearched, 3u);
    // At least one, because /huge.htm is certain to be left out, while /deep.htm may be either
    // given up or read.
    EXPECT_GE(outcome.unreadablePages, 1u);
    // Only the first hit is fixed, as /deep.htm may follow it if it could be read.
    EXPECT_EQ(pathsOf(outcome.hits).front(), "/a.htm");
    // The title reader of the contents panel stops at the title.
    EXPECT_EQ(extractPageTitle("<title>Deep</title>" + QByteArray("<div>").repeated(1'000'000)),
              "Deep");
}
