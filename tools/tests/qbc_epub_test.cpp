// qbc build --epub and qbc import end to end: the sample becomes an EPUB,
// the EPUB a project again, and that project a book with every page and the
// table of contents.

#include "qbc_run.h"

namespace {

namespace fs = std::filesystem;

using QbcEpubTest = QbcTest;

TEST_F(QbcEpubTest, SampleGoesToEpubAndBackIntoABook) {
    const std::string project = sampleProject();
    const QbcResult onlyEpub = qbc({"build", project, "--epub"});
    ASSERT_EQ(onlyEpub.status, 0) << onlyEpub.err;
    const std::string epub = path("sample/out/bookmaking.epub");
    EXPECT_EQ(onlyEpub.out, epub + ": " + std::to_string(fs::file_size(epub)) + " bytes\n");
    EXPECT_FALSE(fs::exists(path("sample/out/bookmaking.ebk")));
    // The icon is carried, and named: readers do not show .ico files.
    EXPECT_NE(onlyEpub.err.find("qbc build: images/book.ico is in the EPUB"), std::string::npos)
        << onlyEpub.err;

    const QbcResult both = qbc({"build", project, "--epub", "--book", "--quiet"});
    ASSERT_EQ(both.status, 0) << both.err;
    EXPECT_TRUE(fs::exists(path("sample/out/bookmaking.ebk")));

    const QbcResult imported = qbc({"import", epub, "back.qbj"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, path("back.qbj") + ": 17 files in " + path("back") +
                                ", 13 entries in the table of contents\n");
    const QbcResult built = qbc({"build", "back.qbj", "--quiet"});
    ASSERT_EQ(built.status, 0) << built.err;
    const QbcResult listed = qbc({"list", "back.ebk"});
    for (const char* page : {"index.xhtml", "about.xhtml", "01-paper.xhtml", "03-binding.xhtml",
                             "glossary.xhtml", "splash.gif"}) {
        EXPECT_NE(listed.out.find(page), std::string::npos) << page << "\n" << listed.out;
    }
    const QbcResult toc = qbc({"toc", "back.qbj", "--show"});
    EXPECT_NE(toc.out.find("      Sewing the signatures -> /chapters/03-binding.xhtml#sewing\n"),
              std::string::npos)
        << toc.out;

    // Importing again would overwrite: refused, and the project stays.
    const std::string before = read(path("back.qbj"));
    const QbcResult again = qbc({"import", epub, "back.qbj"});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(read(path("back.qbj")), before);
}

TEST_F(QbcEpubTest, UsageErrors) {
    EXPECT_EQ(qbc({"build", "x.qbj", "--book"}).status, 2);
    EXPECT_EQ(qbc({"import", "only.epub"}).status, 2);
    const QbcResult notZip = qbc({"import", write("no.epub", "not a zip"), "p.qbj"});
    EXPECT_EQ(notZip.status, 1);
    EXPECT_NE(notZip.err.find("is not a ZIP archive"), std::string::npos) << notZip.err;
    EXPECT_FALSE(fs::exists(path("p.qbj")));
    EXPECT_FALSE(fs::exists(path("p")));
}

}  // namespace
