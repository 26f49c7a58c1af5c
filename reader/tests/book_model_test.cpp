// The parts of the reader that need no window: the table of contents, book
// paths and lookups, the icon resource image.

#include "book_source.h"
#include "book_web.h"
#include "contents_panel.h"
#include "table_of_contents.h"
#include "test_support.h"

#include "platform/icon_file.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace reader;

// The table is read from XML in the test itself and walked through index(), parent(), link() and
// firstLinkingTo(). Elements named page and item both become entries, while the loose text, the
// empty config element and the XML comment add no row, so three rows are left at the top.
TEST(TableOfContents, NestedEntriesOfAnyNameKeepOrder) {
    ContentsModel model;
    model.setTable(readTableOfContents(
        "<project><config/><toc>text<page text=\"One\" url=\"/a.htm\">"
        "<item text=\"One.1\" url=\"sub\\B.htm#x\"><item text=\"One.1.1\"/></item>"
        "<page text=\"One.2\"/></page>"
        "<!-- note --><page text=\"Two\" url=\"http://example.org/\"/>"
        "<page text=\"Three\" url=\"/sub/b.htm\"/></toc></project>"));
    // An ASSERT, because the indexes below are built on these rows and checks on them would mean
    // nothing with a wrong count.
    ASSERT_EQ(model.rowCount(), 3);
    const QModelIndex one = model.index(0, 0);
    const QModelIndex oneOne = model.index(0, 0, one);
    const QModelIndex oneOneOne = model.index(0, 0, oneOne);
    EXPECT_EQ(one.data().toString(), "One");
    // The tooltip carries the link as the table wrote it, without the book: scheme that link()
    // adds.
    EXPECT_EQ(one.data(Qt::ToolTipRole).toString(), "/a.htm");
    ASSERT_EQ(model.rowCount(one), 2);
    EXPECT_EQ(oneOne.data().toString(), "One.1");
    EXPECT_EQ(oneOneOne.data().toString(), "One.1.1");
    EXPECT_EQ(model.rowCount(oneOneOne), 0);
    EXPECT_EQ(model.index(1, 0, one).data().toString(), "One.2");
    // One.2 has no url attribute, so its link is an invalid QUrl and not one to the root of the
    // book.
    EXPECT_FALSE(model.link(model.index(1, 0, one)).isValid());
    EXPECT_EQ(model.index(1, 0).data().toString(), "Two");
    // One has two children, rows 0 and 1; row 2 is just past the end and must give an invalid
    // index.
    EXPECT_FALSE(model.index(2, 0, one).isValid());
    // Parents lead back up, whatever the depth.
    EXPECT_EQ(model.parent(oneOneOne), oneOne);
    EXPECT_EQ(model.parent(oneOne), one);
    EXPECT_FALSE(model.parent(one).isValid());
    // Reading order, not the order of the levels: One.1 comes before Three.
    EXPECT_EQ(model.firstLinkingTo("/SUB/b.htm"), oneOne);
    // The table wrote sub\B.htm#x: the backslash becomes a slash, a leading slash is added, and
    // the fragment and letter case stay. The lookup of /SUB/b.htm found this entry all the same,
    // so neither case nor fragment counts there.
    EXPECT_EQ(model.link(oneOne), QUrl("book:/sub/B.htm#x"));
    EXPECT_EQ(model.firstLinkingTo("/a.htm"), one);
    EXPECT_FALSE(model.firstLinkingTo("/missing.htm").isValid());
}

namespace {

// The rows a model shows, depth first, each indented by its level.
QStringList outline(const ContentsModel& model, const QModelIndex& parent = {}, int depth = 0) {
    QStringList rows;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        // Checked at each row visited, so an outline also shows that parent() undoes index() under
        // the filter set at that moment.
        EXPECT_EQ(model.parent(index), parent);
        rows << QString(depth * 2, u' ') + index.data().toString();
        // Children follow their parent at once, which gives reading order. "Lantern oil" is
        // reached at depth 2 and so gets four spaces.
        rows << outline(model, index, depth + 1);
    }
    return rows;
}

}  // namespace

// The cases run one after another on the same model, so a filter has to be matched against the
// whole table and not against the rows still shown: "LANTERN" hides Wicks, and "wick" right after
// it must bring Wicks back.
TEST(TableOfContents, AFilterKeepsTheEntriesHoldingItAndThoseAboveThem) {
    ContentsModel model;
    model.setTable(readTableOfContents(
        "<project><toc><page text=\"Lamps\" url=\"/a.htm\">"
        "<page text=\"Oil\" url=\"/b.htm\"><page text=\"Lantern oil\" url=\"/c.htm\"/></page>"
        "<page text=\"Wicks\" url=\"/d.htm\"/></page>"
        "<page text=\"Lanterns\" url=\"/e.htm\"/><page text=\"Candles\" url=\"/f.htm\"/>"
        "</toc></project>"));
    const QStringList everything{"Lamps",   "  Oil",    "    Lantern oil",
                                 "  Wicks", "Lanterns", "Candles"};
    const struct {
        const char* filter;
        QStringList shown;
    } cases[] = {
        {"LANTERN", {"Lamps", "  Oil", "    Lantern oil", "Lanterns"}},
        {"wick", {"Lamps", "  Wicks"}},
        {"oil", {"Lamps", "  Oil", "    Lantern oil"}},
        {"lamps", {"Lamps"}},  // a parent that holds it, without its children
        {"nothing like it", {}},
        {"", everything},
    };
    for (const auto& each : cases) {
        model.narrow(QString::fromUtf8(each.filter));
        EXPECT_EQ(outline(model), each.shown) << each.filter;
        // Only the empty filter starts with the terminating zero, and it must count as no filter.
        EXPECT_EQ(model.narrowed(), *each.filter != '\0') << each.filter;
    }
    // A hidden entry is not followed; a shown one is, at its narrowed row.
    model.narrow("lantern");
    // /d.htm belongs to Wicks, which "lantern" hides.
    EXPECT_FALSE(model.firstLinkingTo("/d.htm").isValid());
    // Lamps stays in row 0 as an ancestor of "Lantern oil", so Lanterns is in row 1.
    EXPECT_EQ(model.firstLinkingTo("/e.htm").row(), 1);
    EXPECT_EQ(model.firstLinkingTo("/e.htm").data().toString(), "Lanterns");
    // A new table shows whole.
    model.setTable(readTableOfContents("<project><toc><page text=\"New\"/></toc></project>"));
    // "lantern" was still set when the new table came, and "New" does not hold it. The row appears
    // only if setTable() drops the old filter.
    EXPECT_EQ(outline(model), QStringList{"New"});
}

// An empty text, a document cut off before its closing tags and a well-formed one without a toc
// element all end the same way, as an empty table.
TEST(TableOfContents, MissingOrBrokenDocumentsGiveNoTable) {
    EXPECT_TRUE(readTableOfContents("").empty());
    EXPECT_TRUE(readTableOfContents("<project><toc>").empty());
    EXPECT_TRUE(readTableOfContents("<project/>").empty());
}

TEST(TableOfContents, LinksResolveInsideTheBookOrToTheWeb) {
    struct Case {
        const char* link;
        const char* url;
    };
    const Case cases[] = {
        {"/sub/intro.htm", "book:/sub/intro.htm"},
        {"sub\\intro.htm", "book:/sub/intro.htm"},
        {"/a.htm#part2", "book:/a.htm#part2"},
        {"https://example.org/x", "https://example.org/x"},
        {"mailto:author@example.org", "mailto:author@example.org"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolveTocLink(QString::fromUtf8(c.link)).toString(), QString::fromUtf8(c.url))
            << c.link;
    // A null link must stay distinguishable from a link to the book's root, so it resolves to an
    // invalid URL.
    EXPECT_FALSE(resolveTocLink(QString()).isValid());
}

TEST(FolderBookSource, FindsFilesIgnoringCaseAndStaysInsideTheFolder) {
    testing_support::SampleBook sample;
    sample.addFile("/Sub/Mixed.HTM", "mixed");
    const FolderBookSource book(sample.folder(), {}, {});
    EXPECT_EQ(book.readFile("/sub/mixed.htm").value_or(""), "mixed");
    // The path comes back in the spelling used on disk, whatever case was asked for.
    EXPECT_EQ(book.canonicalPath("/SUB/MIXED.htm").value_or(""), "/Sub/Mixed.HTM");
    EXPECT_TRUE(book.readFile("/index.htm").has_value());
    EXPECT_FALSE(book.readFile("/missing.htm").has_value());
    // /sub exists but is a folder, so it has no content to give.
    EXPECT_FALSE(book.readFile("/sub").has_value());
    EXPECT_FALSE(book.readFile("/../source/index.htm").has_value());
    // This path goes down one level and up two, which ends above the folder.
    EXPECT_FALSE(book.readFile("/sub/../../etc/passwd").has_value());
    const auto files = book.allFiles();
    EXPECT_NE(std::find(files.begin(), files.end(), "/sub/page2.htm"), files.end());
}

TEST(FolderBookSource, APageTakesABufferOfItsOwnSize) {
    testing_support::SampleBook sample;
    sample.addFile("/small.htm", "small");
    const FolderBookSource book(sample.folder(), {}, {});
    // Kept in a variable because the last check is on the capacity of this very buffer, not on its
    // content.
    const std::optional<QByteArray> page = book.readFile("/small.htm");
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(*page, "small");
    // A buffer as large as the size bound for every page would fail where
    // memory is not overcommitted.
    EXPECT_LT(page->capacity(), 4096);
}

TEST(FolderBookSource, LinkedFoldersAreLeftOutAsACompilationLeavesThem) {
    testing_support::SampleBook sample;
    // A link back to the source folder would otherwise be walked for ever.
    ASSERT_TRUE(QFile::link(sample.folder(), sample.folder() + "/loop"));
    ASSERT_TRUE(QFile::link(sample.folder() + "/about.htm", sample.folder() + "/linked.htm"));
    const FolderBookSource book(sample.folder(), {}, {});
    // A null result shows that the linked folder is missing from the tree itself, and is not
    // merely unreadable.
    EXPECT_EQ(book.findFile("/loop/index.htm"), nullptr);
    EXPECT_FALSE(book.readFile("/loop/index.htm").has_value());
    // A linked file is a file of the book, as it is for the compiler.
    EXPECT_TRUE(book.readFile("/linked.htm").has_value());
}

#ifdef Q_OS_UNIX
// All the links have names like ordinary pages; what decides is the target each resolves to.
TEST(FolderBookSource, ServesOnlyRegularFilesThatResolveInsideTheFolder) {
    testing_support::SampleBook sample;
    // The path climbs out of the book's folder, so the file lies beside it, where the relative
    // target ../outside.htm leads.
    sample.addFile("/../outside.htm", "outside");
    const QString fifo = sample.path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        const char* name;
        QString target;
    } links[] = {
        {"/pipe.htm", fifo},                             // would wait for a writer for ever
        {"/zero.htm", "/dev/zero"},                      // would never end
        {"/out.htm", sample.path("outside.htm")},        // outside the folder
        {"/up.htm", "../outside.htm"},                   // outside, relatively
        {"/in.htm", sample.folder() + "/sub/page2.htm"}  // inside: served
    };
    // An ASSERT, because a link that was not created would also give no content, and the refusals
    // below would pass for the wrong reason.
    for (const auto& link : links)
        ASSERT_TRUE(QFile::link(link.target, sample.folder() + link.name)) << link.name;
    const FolderBookSource book(sample.folder(), {}, {});
    // One side of the name comparison is a std::string, since == on two char pointers would
    // compare addresses and not text.
    for (const auto& link : links)
        EXPECT_EQ(book.readFile(link.name).has_value(), link.name == std::string("/in.htm"))
            << link.name;
}
#endif

TEST(ContentsModel, FolderTreeInNaturalOrderWithPageTitles) {
    testing_support::SampleBook sample;
    for (const char* name : {"/c/page10.htm", "/c/page2.htm", "/c/notes.txt", "/c/Untitled.htm",
                             "/c/b/x.htm", "/c/A10/x.htm", "/c/a2/x.htm", "/c/a02x.htm"})
        sample.addFile(name, "<html><body>no title</body></html>");
    // The line break and the outer spaces in this title test the clean-up: the panel must show
    // "The first".
    sample.addFile("/c/Page1.htm", "<html><head><title> The\n first </title></head></html>");
    const FolderBookSource book(sample.folder(), {}, {});
    ContentsModel model;
    model.setFolderTree(book);
    // The sample has entries of its own beside c, so the folder is looked up by name and not by a
    // fixed row.
    QModelIndex folder;
    for (int i = 0; i < model.rowCount() && !folder.isValid(); ++i)
        if (model.index(i, 0).data().toString() == "c") folder = model.index(i, 0);
    ASSERT_TRUE(folder.isValid());
    QStringList names, shown;
    for (int i = 0; i < model.rowCount(folder); ++i) {
        // The tooltip keeps the file name where the text shown may be the page's title, so the two
        // lists differ in one row, Page1.htm.
        names << model.index(i, 0, folder).data(Qt::ToolTipRole).toString();
        shown << model.index(i, 0, folder).data().toString();
    }
    // Folders come before files, case is ignored and digits compare as numbers: a2 before A10, and
    // page2 before page10, which plain text order would reverse.
    EXPECT_EQ(names, (QStringList{"a2", "A10", "b", "a02x.htm", "notes.txt", "Page1.htm",
                                  "page2.htm", "page10.htm", "Untitled.htm"}));
    EXPECT_EQ(shown, (QStringList{"a2", "A10", "b", "a02x.htm", "notes.txt", "The first",
                                  "page2.htm", "page10.htm", "Untitled.htm"}));
    const QModelIndex page2 = model.firstLinkingTo("/C/PAGE2.htm");
    // Row 6 follows the three folders, a02x.htm, notes.txt and Page1.htm.
    EXPECT_EQ(page2, model.index(6, 0, folder));
    EXPECT_EQ(model.link(page2), bookUrl("/c/page2.htm"));
    EXPECT_FALSE(model.link(folder).isValid());
}

TEST(WindowIcon, IconResourceImageBecomesAnIcoFile) {
    // A 2 x 2, 32-bit icon image: header, colour pixels, mask rows.
    std::string image(40, '\0');
    // The fields set here are those of a BITMAPINFOHEADER, stored little-endian: its own size,
    // width, height, planes and bits per pixel. Each value fits in the low byte, and the other
    // bytes are already zero.
    image[0] = 40;
    image[4] = 2;
    image[8] = 4;  // twice the height
    image[12] = 1;
    image[14] = 32;
    // 2 x 2 pixels of 4 bytes each make 16 bytes.
    image.append(std::string(16, '\x7f'));
    // A mask row has one bit per pixel but is padded to 4 bytes, so two rows take 8.
    image.append(std::string(8, '\0'));
    const std::optional<std::string> ico = platform::iconFileOfImage(image);
    ASSERT_TRUE(ico);
    QImage decoded;
    // Qt's own decoder judges the result; naming the format keeps it from guessing another.
    ASSERT_TRUE(decoded.loadFromData(reinterpret_cast<const uchar*>(ico->data()),
                                     static_cast<int>(ico->size()), "ICO"));
    // The doubled height in the header counts colour and mask rows together, so the picture is 2
    // high and not 4.
    EXPECT_EQ(decoded.size(), QSize(2, 2));
}
