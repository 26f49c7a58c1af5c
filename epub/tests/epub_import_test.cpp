// EPUBs made elsewhere as projects, and hostile or damaged ones refused as a
// whole: nothing written outside the folder, nothing left half-written.
#include "epub/epub_import.h"

#include "epub_test_support.h"

#include "project/project.h"
#include "project/standalone_project_ui.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Packs small EPUBs with minizip, runs `epub::importEpub` on them in a scratch folder and checks
// both the returned result and what lies on disk afterwards. Each archive is a list of entries, so
// a test can give one a bad name, mark it as a symbolic link or leave a needed part out. The good
// archive is followed to its end: the project it becomes is loaded again and its settings and
// table of contents are compared. The bad ones must fail with a telling reason, and the folder's
// full listing shows whether the import left files or folders behind.
struct Entry {
    std::string name;
    std::string bytes;
    bool symlink = false;
};

// A ZIP of `entries`, written as told, whatever its names.
void writeZip(const std::string& path, const std::vector<Entry>& entries) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_TRUE(zip);
    for (const Entry& entry : entries) {
        zip_fileinfo info{};
        // The upper 16 bits of a ZIP entry's external attributes hold the Unix mode: 0120000 marks
        // a symbolic link and 0777 is its permissions. The entry's bytes are then the link's
        // target.
        if (entry.symlink) info.external_fa = 0120777ul << 16;
        // The high byte of "version made by" names the system, and 3 is Unix. Without it a reader
        // need not take the upper attribute bits for a Unix mode, and the link would pass for a
        // plain file.
        const unsigned long madeOnUnix = 3ul << 8;
        // The negative window size asks for bare deflate data without a zlib header, as ZIP stores
        // it. A failed ASSERT here returns from `writeZip` only; the calling test goes on.
        ASSERT_EQ(zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                          nullptr, Z_DEFLATED, 6, 0, -MAX_WBITS, 8,
                                          Z_DEFAULT_STRATEGY, nullptr, 0, madeOnUnix, 0, 0),
                  ZIP_OK);
        ASSERT_EQ(
            zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())),
            ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    // Closing writes the central directory, without which no reader could list the entries.
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// Names OEBPS/content.opf as the package, so it has to match the name of `kPackage`.
const Entry kContainer{"META-INF/container.xml",
                       "<?xml version='1.0'?><container version='1.0' "
                       "xmlns='urn:oasis:names:tc:opendocument:xmlns:container'><rootfiles>"
                       "<rootfile full-path='OEBPS/content.opf' "
                       "media-type='application/oebps-package+xml'/></rootfiles></container>"};

// An EPUB 2 as other makers write them: the package in a folder of its own,
// an NCX and no navigation document.
const Entry kPackage{
    "OEBPS/content.opf",
    "<?xml version='1.0'?><package xmlns='http://www.idpf.org/2007/opf' version='2.0' "
    "unique-identifier='id'><metadata xmlns:dc='http://purl.org/dc/elements/1.1/'>"
    "<dc:identifier id='isbn'>978-3-16-148410-0</dc:identifier>"
    "<dc:identifier id='id'>urn:uuid:0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d</dc:identifier>"
    "<dc:title>An  older\n book</dc:title><dc:creator>Someone</dc:creator>"
    "<dc:language>de</dc:language></metadata><manifest>"
    "<item id='ncx' href='toc.ncx' media-type='application/x-dtbncx+xml'/>"
    "<item id='c' href='text/cover.html' media-type='application/xhtml+xml'/>"
    "<item id='one' href='text/one.html' media-type='application/xhtml+xml'/>"
    "</manifest><spine toc='ncx'><itemref idref='c' linear='no'/><itemref idref='one'/>"
    "</spine></package>"};
// The second navPoint sits inside the first, so the imported table must come out two levels deep.
// Both sources are relative to the NCX's own folder: text/one.html means OEBPS/text/one.html.
const Entry kNcx{
    "OEBPS/toc.ncx",
    "<?xml version='1.0'?><ncx xmlns='http://www.daisy.org/z3986/2005/ncx/' version='2005-1'>"
    "<navMap><navPoint id='a' playOrder='1'><navLabel><text>One</text></navLabel>"
    "<content src='text/one.html'/><navPoint id='b' playOrder='2'><navLabel><text>Part"
    "</text></navLabel><content src='text/one.html#part'/></navPoint></navPoint></navMap></ncx>"};
// In the manifest but linear='no' in the spine: the file has to be imported, yet must not become
// the start page.
const Entry kCover{"OEBPS/text/cover.html", "<html><body>cover</body></html>"};
// Its id is the target of the nested table entry, text/one.html#part.
const Entry kPage{"OEBPS/text/one.html", "<html><body><p id='part'>one</p></body></html>"};

class EpubImportTest : public ::testing::Test {
protected:
    // Every name in the scratch folder, at any depth.
    std::vector<std::string> everything() const {
        std::vector<std::string> names;
        // Folders are listed as well as files, so even an empty folder left by an import shows up.
        for (const auto& entry : fs::recursive_directory_iterator(folder_.path())) {
            names.push_back(fs::relative(entry.path(), folder_.path()).generic_string());
        }
        // Directory iteration has no fixed order; sorting makes the list comparable with a literal
        // one.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder_;
};

TEST_F(EpubImportTest, AnEpub2BecomesAProject) {
    const std::string epub = folder_ / "old.epub";
    writeZip(epub,
             {{"mimetype", "application/epub+zip"}, kContainer, kPackage, kNcx, kCover, kPage});
    const auto imported = epub::importEpub(epub, folder_ / "old.qbj");
    ASSERT_TRUE(imported) << imported.reason();
    // The cover and the page. The mimetype, container, package and NCX are neither counted nor, as
    // the listing below shows, written out.
    EXPECT_EQ(imported->files, 2u);
    // The content goes into a folder named like the project file without its extension, and keeps
    // the archive's own paths. In sorted order "old.epub" precedes "old/OEBPS" because '.' comes
    // before '/'.
    EXPECT_EQ(everything(),
              (std::vector<std::string>{"old", "old.epub", "old.qbj", "old/OEBPS", "old/OEBPS/text",
                                        "old/OEBPS/text/cover.html", "old/OEBPS/text/one.html"}));
    // The project works on this window, and loading fills the window's table of contents, which is
    // read at the end.
    project::StandaloneProjectUI window;
    project::TProject project(window);
    project.setFileName(folder_ / "old.qbj");
    ASSERT_TRUE(project::loadExistingProject(project));
    // The package has two blanks and a line break in the title; each run of white space becomes
    // one blank.
    EXPECT_EQ(project.settings.title, "An older book");
    EXPECT_EQ(project.settings.author, "Someone");
    // The ISBN comes first in the package, but unique-identifier='id' points to the second
    // identifier. Its urn:uuid: prefix goes, and the rest is put in capitals and braces.
    EXPECT_EQ(project.settings.guid, "{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}");
    // The first spine item is the cover, which is not linear, so the start page is the one after
    // it.
    EXPECT_EQ(project.settings.start_page, imported->folder + "/OEBPS/text/one.html");
    EXPECT_EQ(project.settings.ebook_directory, imported->folder);
    EXPECT_EQ(epubtest::tocText(window.toc().root()),
              "One -> /OEBPS/text/one.html\n  Part -> /OEBPS/text/one.html#part\n");
}

// Each archive is refused whole: no project file, no folder, nothing else.
TEST_F(EpubImportTest, HostileOrDamagedEpubsLeaveNothingBehind) {
    const Entry mimetype{"mimetype", "application/epub+zip"};
    const struct {
        const char* name;
        std::vector<Entry> entries;
        // Only a part of the message, so its wording may change around it.
        const char* reason;
        // In order: the number of entries, the bytes of one file, the bytes of all together. Each
        // case goes over one limit only: 5 entries against 4; 4097 bytes against 4096; or two
        // files of 3000, each under 4096 but 6000 together, against 5000.
        epub::ImportLimits limits;
    } cases[] = {
        {"a name with ..",
         {mimetype, kContainer, kPackage, {"OEBPS/../../evil.html", "x"}},
         "refused",
         {}},
        {"an absolute name",
         {mimetype, kContainer, kPackage, {"/tmp/evil.html", "x"}},
         "refused",
         {}},
        {"a backslash", {mimetype, kContainer, kPackage, {"..\\evil.html", "x"}}, "refused", {}},
        {"a symbolic link",
         {mimetype, kContainer, kPackage, {"OEBPS/link", "/etc/passwd", true}},
         "symbolic link",
         {}},
        {"too many files",
         {mimetype, kContainer, kPackage, kNcx, kCover},
         "more than 4",
         {4, 1 << 20, 1 << 20}},
        {"a file too large",
         {mimetype, kContainer, kPackage, {"big", std::string(4097, 'x')}},
         "limit",
         {100, 4096, 1 << 20}},
        {"too many bytes in all",
         {mimetype,
          kContainer,
          kPackage,
          {"a", std::string(3000, 'x')},
          {"b", std::string(3000, 'x')}},
         "limit",
         {100, 4096, 5000}},
        {"no container", {mimetype, kPackage, kPage}, "container.xml", {}},
        {"no package", {mimetype, kContainer, kPage}, "package document", {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string epub = folder_ / "hostile.epub";
        // Each case overwrites the same archive, so the listing below stays a single name for them
        // all.
        writeZip(epub, test.entries);
        const auto imported = epub::importEpub(epub, folder_ / "book.qbj", test.limits);
        ASSERT_FALSE(imported);
        EXPECT_NE(imported.reason().find(test.reason), std::string::npos) << imported.reason();
        // Compares the whole listing, not just book.qbj and book, so a stray temporary file would
        // fail it too.
        EXPECT_EQ(everything(), std::vector<std::string>{"hostile.epub"});
    }

    // Damaged bytes in the page: its checksum fails once the others are
    // written, and they go again.
    const std::string epub = folder_ / "hostile.epub";
    // The damaged page comes last, after the cover, so that there is something already written to
    // take back.
    writeZip(epub, {mimetype,
                    kContainer,
                    kPackage,
                    kNcx,
                    kCover,
                    {"OEBPS/text/one.html", std::string(4000, 'a')}});
    std::string bytes = readWholeFile(epub);
    // The first match is the name in the entry's local header; the central directory's copy comes
    // later in the file.
    const std::size_t page = bytes.find("OEBPS/text/one.html");
    ASSERT_NE(page, std::string::npos);
    // The name is 19 characters long and no extra field follows it, so page + 19 is the first byte
    // of the data. XOR with a nonzero value is certain to change the byte.
    bytes[page + 19 + 10] ^= 0x55;  // inside its deflated bytes
    folder_.write("hostile.epub", bytes);
    const auto damaged = epub::importEpub(epub, folder_ / "book.qbj");
    ASSERT_FALSE(damaged);
    EXPECT_NE(damaged.reason().find("damaged"), std::string::npos) << damaged.reason();
    EXPECT_EQ(everything(), std::vector<std::string>{"hostile.epub"});

    // An existing project or folder is never replaced.
    writeZip(epub, {mimetype, kContainer, kPackage, kPage});
    // This also makes the folder "book", the very one an import to book.qbj would fill.
    folder_.write("book/keep.txt", "mine");
    const auto taken = epub::importEpub(epub, folder_ / "book.qbj");
    ASSERT_FALSE(taken);
    EXPECT_EQ(readWholeFile(folder_ / "book/keep.txt"), "mine");
}

}  // namespace
