/*
 * Exercises ZpkReader from two sides. Books written by ZpkWriter through writeBook are opened and
 * compared with their input, which covers round trips, lookup, listing and reading from several
 * threads. Packages assembled by HandMadePackage are then damaged one field or byte stream at a
 * time, and each must be refused with a given ZpkError. Damage to the header, directory, document
 * or configuration is expected when the package opens, through expectRefused, while damage inside
 * a record is expected at readFile, after a successful open. The damage tables rely on the byte
 * layout that HandMadePackage::bytes() produces, so a change of format has to be carried into
 * their offsets.
 */
#include "package/zpk_reader.h"
#include "package_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

using namespace package;

namespace {

using namespace pkgtest;

// Written little-endian, these fields give the bytes of testGuid(): 0x76543210 becomes 10 32 54
// 76, and 0xBA98 becomes 98 BA.
const platform::Guid kGuid{
    0x76543210, 0xBA98, 0xFEDC, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};

// Every file under `folder`, by book path, read through the reader.
void collect(const ZpkReader& reader, const ZpkNode& folder, BookFiles& files) {
    for (const auto& child : folder.children()) {
        if (child->isFolder()) {
            collect(reader, *child, files);
            continue;
        }
        const auto bytes = reader.readFile(*child);
        // A fatal assertion needs a function returning void, which is why the files come back
        // through a reference. It leaves just this call: when it fires in a subfolder, the caller
        // goes on with its next child, and the final comparison of the maps shows what is missing.
        ASSERT_TRUE(bytes) << bytes.reason();
        files[child->bookPath()] = *bytes;
    }
}

class ZpkReaderTest : public ::testing::Test {
protected:
    // Writes `files` (in map order) with the writer; returns the package path.
    std::string writeBook(const BookFiles& files, std::int32_t mode = kZpkModeBest,
                          const std::string& stub = {}) {
        // The name depends only on whether there is a stub, so a second call of the same kind
        // within a test reuses the path of the first book.
        const std::string path = scratch_ / (stub.empty() ? "book.ebk" : "book.exe");
        // The fields follow the order of BookExtras: stub, mode, documentXml, bookName. The
        // document carries both a config and a toc element so that a test can tell which of them
        // survives in the stored XML.
        const BookExtras extras{stub, mode,
                                "<project><config><a/></config><toc><page text=\"Start\" "
                                "url=\"/index.htm\"/></toc></project>",
                                "Round Trip"};
        // The function returns a value, so a fatal assertion cannot be used here; a failed write
        // is recorded and the test carries on with the path.
        EXPECT_TRUE(writeTestBook(path, files, extras, kGuid));
        return path;
    }

    // Opens hand-made package bytes and expects `code`.
    static void expectRefused(const std::string& bytes, ZpkError code, const std::string& label) {
        ZpkReader reader;
        // A refusal means four things together: openBytes returns false, the code is the expected
        // one, a reason is given, and the reader does not count as open afterwards. The label
        // names the table row in the output.
        EXPECT_FALSE(reader.openBytes(bytes)) << label;
        EXPECT_EQ(reader.failure().code, code)
            << label << ": " << zpkErrorName(reader.failure().code) << " - "
            << reader.failure().reason;
        EXPECT_FALSE(reader.failure().reason.empty()) << label;
        EXPECT_FALSE(reader.isOpen()) << label;
    }

    // Covers contents and paths that take different routes: a long run that compresses well,
    // random bytes that hardly do, empty files at the root and in a folder, folders holding
    // nothing but another folder, and a folder name made of bytes outside ASCII.
    static BookFiles sampleFiles() {
        return {
            {"\\index.htm", "<html><body>" + std::string(2000, 'p') + "</body></html>"},
            {"\\empty.txt", ""},
            {"\\img\\logo.gif", randomBytes(5000, 21)},
            {"\\img\\deep\\er\\note.txt", "deep"},
            {"\\\xD6\xD0\xCE\xC4\\page.htm", "GBK folder"},
            {"\\img\\blank.dat", ""},
        };
    }

    TempFolder scratch_;
};

TEST_F(ZpkReaderTest, RoundTripsEveryFileInBothModesAndBothLayouts) {
    const BookFiles files = sampleFiles();
    // 4096 bytes in total, the two letters and 4094 random bytes, so the reader has to find the
    // header by way of the stub length and not at offset 0.
    const std::string stub = "MZ" + randomBytes(4094, 3);
    for (std::int32_t mode : {kZpkModeFast, kZpkModeBest}) {
        for (const std::string& prefix : {std::string(), stub}) {
            const std::string path = writeBook(files, mode, prefix);
            ZpkReader reader;
            ASSERT_TRUE(reader.open(path)) << reader.failure().reason;
            EXPECT_EQ(reader.isSelfExecuting(), !prefix.empty());
            EXPECT_EQ(reader.header().stubLength, prefix.size());
            EXPECT_EQ(ZpkReader::probe(path),
                      prefix.empty() ? ZpkFileKind::bookFile : ZpkFileKind::selfExecutingBook);
            // Must start empty for each of the four combinations of mode and layout, or files left
            // from an earlier pass could hide one that was not read.
            BookFiles read;
            collect(reader, reader.root(), read);
            EXPECT_EQ(read, files) << "mode " << mode << ", stub " << prefix.size();
        }
    }
}

TEST_F(ZpkReaderTest, GivesHeaderSectionsDocumentAndConfiguration) {
    const std::string path = writeBook({{"\\index.htm", "hello"}});
    ZpkReader reader;
    ASSERT_TRUE(reader.open(path)) << reader.failure().reason;
    EXPECT_EQ(reader.header().version, 12u);
    EXPECT_EQ(reader.header().guid, platform::guidToBytes(kGuid));
    EXPECT_EQ(reader.header().codecKind, -1);
    EXPECT_EQ(reader.directorySection().position, reader.header().slots[0]);
    EXPECT_TRUE(reader.documentSection().present());
    EXPECT_TRUE(reader.configurationSection().present());
    // Holds for a book without a stub, where the reserved word is the last four bytes. With a
    // stub, six more bytes follow it: two marker bytes and the stub length.
    EXPECT_EQ(reader.reservedWordPosition() + 4u, reader.fileSize());

    EXPECT_NE(reader.documentXml().find("<toc>"), std::string::npos);
    // The config element given to the writer is not kept in the stored document, and its child
    // does not turn up in the configuration either. That map holds exactly the two values
    // writeTestBook sets, in key order.
    EXPECT_EQ(reader.documentXml().find("<config>"), std::string::npos);
    EXPECT_EQ(reader.configuration(),
              (ZpkConfiguration{{"bookname", "Round Trip"}, {"start_page", "\\index.htm"}}));
    ASSERT_NE(reader.configValue("start_page"), nullptr);
    EXPECT_EQ(*reader.configValue("start_page"), "\\index.htm");
    EXPECT_EQ(reader.configValue("START_PAGE"), nullptr);  // keys are exact bytes
    EXPECT_EQ(reader.configValue("logo_url"), nullptr);
}

TEST_F(ZpkReaderTest, FindsFilesByBookPathInAnySpelling) {
    ZpkReader reader;
    ASSERT_TRUE(reader.open(writeBook(sampleFiles())));
    // The spellings mix separators, letter case and a missing leading separator. ZpkTree::find
    // starts a path without one at the current folder, so the third and fourth resolve only while
    // that is the root. Whatever the spelling, bookPath() is built from the stored names.
    for (const char* spelling :
         {"\\img\\logo.gif", "/img/logo.gif", "img/logo.gif", "IMG\\Logo.GIF", "/img\\logo.gif"}) {
        const ZpkNode* file = reader.findFile(spelling);
        ASSERT_NE(file, nullptr) << spelling;
        EXPECT_EQ(file->bookPath(), "\\img\\logo.gif");
    }
    // The kind is part of a lookup, so a folder's path gives null when a file is asked for.
    EXPECT_EQ(reader.findFile("/img"), nullptr);
    EXPECT_NE(reader.findFolder("/img/deep"), nullptr);

    const auto missing = reader.readFile("/missing.htm");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.failure().code, ZpkError::notFound);
    EXPECT_EQ(reader.readFile("/IMG/DEEP/ER/NOTE.TXT"), "deep");
}

TEST_F(ZpkReaderTest, ListsEntriesDepthFirstInStoredOrder) {
    ZpkReader reader;
    ASSERT_TRUE(reader.open(writeBook(
        {{"\\b.htm", "b"}, {"\\a\\x\\y.htm", "y"}, {"\\a\\z.htm", "z"}, {"\\c.htm", "c"}})));
    std::vector<std::string> paths;
    for (const ZpkNode* entry : reader.entries()) paths.push_back(entry->bookPath());
    // Files were added in map order: \a\x\y.htm, \a\z.htm, \b.htm, \c.htm.
    EXPECT_EQ(paths, (std::vector<std::string>{"\\a", "\\a\\x", "\\a\\x\\y.htm", "\\a\\z.htm",
                                               "\\b.htm", "\\c.htm"}));
    std::vector<std::string> below;
    // Listing from a folder leaves the folder itself out, and still goes down into its subfolders.
    for (const ZpkNode* entry : reader.entries(reader.findFolder("a")))
        below.push_back(entry->name());
    EXPECT_EQ(below, (std::vector<std::string>{"x", "y.htm", "z.htm"}));
}

TEST_F(ZpkReaderTest, ReadsFilesFromSeveralThreadsAtOnce) {
    BookFiles files;
    // Each file has its own seed and its own length, 20,000 to 20,039 bytes, so a read that
    // returned another file's content or a mix of two would show up as a mismatch.
    for (int i = 0; i < 40; ++i) files["\\f" + std::to_string(i)] = randomBytes(20'000 + i, i);
    ZpkReader reader;
    ASSERT_TRUE(reader.open(writeBook(files, kZpkModeFast)));

    std::vector<std::thread> threads;
    // One counter per thread, sized before the threads start and read after they are joined, so
    // the counting needs no lock. Each thread makes 5 rounds over 40 files, 800 reads in all.
    std::vector<int> mismatches(4, 0);
    for (int t = 0; t < 4; ++t) {
        // The index is captured by value because the loop changes it while the threads run.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 5; ++round) {
                for (const auto& [path, content] : files) {
                    if (reader.readFile(path) != content) ++mismatches[t];
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

TEST_F(ZpkReaderTest, ProbeAndOpenTellWhatAFileIs) {
    const std::string text = scratch_ / "notes.txt";
    writeBytes(text, "just some text that is long enough to hold a header, but is not one");
    EXPECT_EQ(ZpkReader::probe(text), ZpkFileKind::notAPackage);
    // probe gives one answer for a missing file and for a file of another kind; open tells them
    // apart, as cannotOpen and notAPackage.
    EXPECT_EQ(ZpkReader::probe(scratch_ / "missing"), ZpkFileKind::notAPackage);

    // One reader goes through three failed opens. Each code is checked before the next attempt,
    // since failure() tells of the latest one, and after the last the reader must still answer
    // notOpen to a read.
    ZpkReader reader;
    EXPECT_FALSE(reader.open(scratch_ / "missing"));
    EXPECT_EQ(reader.failure().code, ZpkError::cannotOpen);
    EXPECT_FALSE(reader.open(scratch_.path()));  // a folder
    EXPECT_EQ(reader.failure().code, ZpkError::cannotOpen);
    EXPECT_FALSE(reader.open(text));
    EXPECT_EQ(reader.failure().code, ZpkError::notAPackage);
    const auto unopened = reader.readFile("/index.htm");
    EXPECT_FALSE(unopened);
    EXPECT_EQ(unopened.failure().code, ZpkError::notOpen);
}

TEST_F(ZpkReaderTest, ReadsAHandMadePackageWithEmptyFolders) {
    HandMadePackage package("STUB");
    // Positions count from the start of the package, stub included: 4 stub bytes and the 44-byte
    // header put this record at 48. In the directory, byte 1 opens a folder, byte 2 closes it and
    // 0xFF ends the stream. The folder mark is written in octal because a hex escape would swallow
    // the e of the name that follows.
    const std::uint32_t record = package.addRecord("content");
    package.directory = std::string("\001empty\0\x02", 8) + "a.txt" + '\0' + u32(record) + "\xFF";
    ZpkReader reader;
    ASSERT_TRUE(reader.openBytes(package.bytes())) << reader.failure().reason;
    EXPECT_EQ(reader.readFile("a.txt"), "content");
    ASSERT_NE(reader.findFolder("empty"), nullptr);
    EXPECT_TRUE(reader.findFolder("empty")->children().empty());
    EXPECT_TRUE(reader.documentXml().empty());
    EXPECT_TRUE(reader.configuration().empty());
}

TEST_F(ZpkReaderTest, RefusesDamagedHeadersAndLayouts) {
    // 53 bytes: the header of 44, the directory section of 5 (a length word and the end mark) and
    // the reserved word of 4. The version is at offset 4, the codec kind at 24 and the four
    // section slots at 28, 32, 36 and 40; offset 44 is the directory's length word, which is
    // stored plain and can be patched directly.
    const std::string good = HandMadePackage().bytes();
    const std::string goodExe = HandMadePackage("STUB").bytes();
    const auto patched = [](std::string bytes, std::size_t at, std::uint32_t value) {
        putU32(bytes, at, value);
        return bytes;
    };
    // Several rows also fix which check comes first. A directory length of 1,000,000 merely runs
    // past the end and gives badSection, but one above the bound gives sectionTooLarge although it
    // runs past the end too. In the trailer rows the last four bytes are the stub length: 3 points
    // one byte before the real header. Cutting six bytes removes the whole trailer, and what is
    // left begins with the stub instead of the magic.
    const struct {
        const char* label;
        std::string bytes;
        ZpkError code;
    } cases[] = {
        {"empty file", "", ZpkError::notAPackage},
        {"too short", good.substr(0, 40), ZpkError::notAPackage},
        {"bad magic", "ZPX" + good.substr(3), ZpkError::notAPackage},
        {"trailer stub too long", goodExe.substr(0, goodExe.size() - 4) + u32(0x7FFFFFFF),
         ZpkError::badTrailer},
        {"trailer misses the header", goodExe.substr(0, goodExe.size() - 4) + u32(3),
         ZpkError::badTrailer},
        {"version 11", patched(good, 4, 11), ZpkError::unsupportedVersion},
        {"version 13", patched(good, 4, 13), ZpkError::unsupportedVersion},
        {"codec kind 0", patched(good, 24, 0), ZpkError::unknownCodec},
        {"no directory slot", patched(good, 28, 0), ZpkError::badSection},
        {"directory inside the header", patched(good, 28, 20), ZpkError::badSection},
        {"directory beyond the end", patched(good, 28, 1'000'000), ZpkError::badSection},
        {"directory length beyond the end", patched(good, 44, 1'000'000), ZpkError::badSection},
        {"directory length beyond its bound", patched(good, 44, kZpkMaxDirectorySize + 1),
         ZpkError::sectionTooLarge},
        {"document slot beyond the end", patched(good, 32, 0xFFFFFFFF), ZpkError::badSection},
        {"configuration slot in the header", patched(good, 36, 4), ZpkError::badSection},
        {"reserved word beyond the end", patched(good, 40, static_cast<std::uint32_t>(good.size())),
         ZpkError::badSection},
        {"stub package cut before its trailer", goodExe.substr(0, goodExe.size() - 6),
         ZpkError::notAPackage},
    };
    for (const auto& c : cases) expectRefused(c.bytes, c.code, c.label);
}

TEST_F(ZpkReaderTest, RefusesDamagedDirectories) {
    HandMadePackage base;
    const std::uint32_t record = base.addRecord("x");
    const auto entry = [&](const std::string& name, std::uint32_t position) {
        return name + std::string(1, '\0') + u32(position);
    };
    // One folder more than the limit, each closed again and the stream properly ended, so depth is
    // the one thing wrong with it.
    std::string deep;
    for (int i = 0; i <= kZpkMaxNesting; ++i) deep += std::string("\001d", 2) + '\0';
    deep += std::string(kZpkMaxNesting + 1, '\x02') + "\xFF";

    // Literals holding a zero byte give their length explicitly, since a string built from a plain
    // pointer would stop at the zero. The duplicate file row also names one record twice, yet
    // duplicateName is expected, so the name has to be checked before the shared position.
    const struct {
        const char* label;
        std::string stream;
        ZpkError code;
    } cases[] = {
        {"empty stream", "", ZpkError::badDirectory},
        {"no end mark", entry("a.htm", record), ZpkError::badDirectory},
        {"folder end at the root", "\x02\xFF", ZpkError::badDirectory},
        {"ends inside a folder", std::string("\001f", 2) + '\0' + "\xFF", ZpkError::badDirectory},
        {"bytes after the end mark", "\xFF\xFF", ZpkError::badDirectory},
        {"unterminated name", "abc", ZpkError::badDirectory},
        {"position cut short", std::string("a.htm\0\x01\x02", 8), ZpkError::badDirectory},
        {"empty file name", entry("", record) + "\xFF", ZpkError::badName},
        {"empty folder name", std::string("\x01\0\x02\xFF", 4), ZpkError::badName},
        {"dot-dot folder", std::string("\x01..\0\x02\xFF", 6), ZpkError::badName},
        {"dot file", entry(".", record) + "\xFF", ZpkError::badName},
        {"slash in a name", entry("../../etc/passwd", record) + "\xFF", ZpkError::badName},
        {"backslash in a name", entry("..\\x", record) + "\xFF", ZpkError::badName},
        {"control byte", entry("a\nb", record) + "\xFF", ZpkError::badName},
        {"unknown mark", entry("\x03", record) + "\xFF", ZpkError::badName},
        {"duplicate file", entry("A.htm", record) + entry("a.HTM", record) + "\xFF",
         ZpkError::duplicateName},
        {"duplicate folder", std::string("\001f\0\x02\001F\0\x02\xFF", 9), ZpkError::duplicateName},
        {"nesting too deep", deep, ZpkError::nestingTooDeep},
        {"record inside the header", entry("a.htm", 10) + "\xFF", ZpkError::badRecordPosition},
        {"record beyond the end", entry("a.htm", 0xFFFFFFFF) + "\xFF", ZpkError::badRecordPosition},
    };
    for (const auto& c : cases) {
        // The copy keeps the body of the base, so the record position worked out above stays valid
        // in each row and only the directory differs.
        HandMadePackage package = base;
        package.directory = c.stream;
        expectRefused(package.bytes(), c.code, c.label);
    }
}

TEST_F(ZpkReaderTest, RefusesDamagedDocumentAndConfiguration) {
    HandMadePackage withDocument;
    withDocument.document = "<project/>";
    std::string badDocument = withDocument.bytes();
    // The document's text length opens its section's plain content.
    patchSectionU32(badDocument, 32, 0, 5);
    expectRefused(badDocument, ZpkError::badDocument, "document length");
    HandMadePackage crowded;
    crowded.document = "<project><toc><page";
    // The attribute names all differ, a0 to a19999, which keeps the XML well-formed; it is the
    // number of attributes that has to be refused.
    for (int i = 0; i < 20000; ++i) crowded.document += " a" + std::to_string(i) + "=\"\"";
    crowded.document += "/></toc></project>";
    expectRefused(crowded.bytes(), ZpkError::badDocument, "element with too many attributes");

    // A map is a run of keys and values, each ended by byte 1, with keys in ascending order and
    // none repeated. Some literals are split after the escape because a following digit or letter
    // from a to f would be read as part of it.
    const struct {
        const char* label;
        std::string map;
    } cases[] = {
        {"unterminated value", "key\x01value"},
        {"unterminated key", "key"},
        {"empty key", "\x01value\x01"},
        {"empty value", "key\x01\x01"},
        {"unsorted keys",
         "b\x01"
         "1\x01"
         "a\x01"
         "2\x01"},
        {"repeated key",
         "a\x01"
         "1\x01"
         "a\x01"
         "2\x01"},
        {"zero byte", std::string("k\0\x01v\x01", 5)},
    };
    for (const auto& c : cases) {
        HandMadePackage package;
        package.configuration = c.map;
        expectRefused(package.bytes(), ZpkError::badConfiguration, c.label);
    }
}

// A dozen stored bytes must not make the reader hold a gigabyte.
TEST_F(ZpkReaderTest, RefusesSectionsBeyondTheirBounds) {
    HandMadePackage withConfiguration;
    withConfiguration.configuration = "k\x01v\x01";
    std::string configurationBomb = withConfiguration.bytes();
    // The section's plain content is a compressed block that opens with its raw length. The patch
    // claims 0x40000000 bytes, one gigabyte, and has to go through the cipher, which
    // patchSectionU32 does with the test GUID.
    patchSectionU32(configurationBomb, 36, 0, 0x40000000);
    expectRefused(configurationBomb, ZpkError::sectionTooLarge, "configuration raw length");

    HandMadePackage withDocument;
    withDocument.document = "<project/>";
    std::string documentClaim = withDocument.bytes();
    // The word at offset 32 gives the section's position, and the length stored there is plain.
    // The 4 stands for the text length word inside the section, so the claimed text is one byte
    // over its bound.
    putU32(documentClaim, u32At(documentClaim, 32), 4 + kZpkMaxDocumentSize + 1);
    expectRefused(documentClaim, ZpkError::sectionTooLarge, "document length");
}

// One record read by many files, or records that run into each other, let a
// small book expand to gigabytes: refused at opening or at reading.
TEST_F(ZpkReaderTest, RefusesSharedAndOverlappingRecords) {
    const std::string content(4000, 'x');
    {
        HandMadePackage package;
        const std::uint32_t record = package.addRecord(content);
        package.directory =
            std::string("a") + '\0' + u32(record) + "b" + '\0' + u32(record) + "\xFF";
        expectRefused(package.bytes(), ZpkError::badRecordPosition, "shared record");
    }
    {
        HandMadePackage package;
        const std::uint32_t first = package.addRecord(content);
        const std::uint32_t second = package.addRecord(content);
        // The second entry starts inside the first record.
        package.directory = std::string("a") + '\0' + u32(first) + "b" + '\0' + u32(first + 4) +
                            "c" + '\0' + u32(second) + "\xFF";
        ZpkReader reader;
        ASSERT_TRUE(reader.openBytes(package.bytes())) << reader.failure().reason;
        // The entry for b starts four bytes into the first record, on its stored length word, so
        // the bytes of a run past the start of the next record. Opening still succeeds; the
        // overlap is reported when a is read, and c, which begins where the first record ends, is
        // unaffected.
        const auto damaged = reader.readFile("a");
        EXPECT_FALSE(damaged);
        EXPECT_EQ(damaged.failure().code, ZpkError::badRecord) << damaged.reason();
        EXPECT_EQ(reader.readFile("c"), content);
    }
}

// Records are checked when read: the book opens, the damaged file fails.
TEST_F(ZpkReaderTest, RefusesDamagedRecordsWhenRead) {
    // A record is a raw length, a stored length and the stream. Lengths that cannot be right give
    // badRecord: 100,000 bytes from 8 is a ratio of 12,500 to 1, while 0xFFFFFFFF from 16 MiB
    // stays just under 256 to 1 and is refused for its size. Plausible lengths with a stream that
    // does not yield exactly the raw length give badStream, as when 5 bytes are declared as 6, or
    // 11 as 3.
    const struct {
        const char* label;
        std::string record;
        ZpkError code;
    } cases[] = {
        {"stored length beyond the end", u32(10) + u32(0x7FFFFFFF), ZpkError::badRecord},
        {"raw length beyond the ratio", u32(100'000) + u32(8) + std::string(8, '\0'),
         ZpkError::badRecord},
        {"raw length beyond the cap", u32(0xFFFFFFFF) + u32(1 << 24) + std::string(1 << 24, 'a'),
         ZpkError::badRecord},
        {"garbage stream", u32(100) + u32(20) + randomBytes(20, 1), ZpkError::badStream},
        {"raw length longer than the stream gives", compressedBlock("short").replace(0, 4, u32(6)),
         ZpkError::badStream},
        {"raw length shorter than the stream gives",
         compressedBlock("longer text").replace(0, 4, u32(3)), ZpkError::badStream},
    };
    for (const auto& c : cases) {
        HandMadePackage package;
        const std::uint32_t good = package.addRecord("fine");
        const std::uint32_t bad = package.addRaw(c.record);
        package.directory =
            std::string("good") + '\0' + u32(good) + "bad" + '\0' + u32(bad) + "\xFF";
        ZpkReader reader;
        ASSERT_TRUE(reader.openBytes(package.bytes()))
            << c.label << ": " << reader.failure().reason;
        // The neighbouring record must still read correctly, which shows that the damage stays
        // with its own file.
        EXPECT_EQ(reader.readFile("good"), "fine") << c.label;
        const auto badFile = reader.readFile("bad");
        EXPECT_FALSE(badFile) << c.label;
        EXPECT_EQ(badFile.failure().code, c.code) << c.label << ": " << badFile.reason();
        // The reason has to carry the book path, so a message tells which file of the book failed.
        EXPECT_NE(badFile.reason().find("\\bad"), std::string::npos) << badFile.reason();
    }
}

}  // namespace
