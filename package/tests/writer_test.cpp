/*
 * Writes packages to disk through the writer, reads the raw bytes back and compares them with a
 * layout spelled out in the tests: a 44-byte header, records for files with content, enciphered
 * sections, a reserved word and, after a leading stub, a trailer. A typical test opens the writer,
 * adds files or settings, closes it and only then decodes the result, because the directory and
 * the other sections are written by close. The decoding helpers do their own position arithmetic
 * instead of relying on the package reader, so an error shared by reader and writer would still
 * show. The remaining tests cover refused input, size limits and write failures, and check what a
 * refused step leaves behind.
 */
#include "package/zpk_reader.h"
#include "package/zpk_writer.h"
#include "package_test_support.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <vector>

using namespace package;

namespace {

using namespace pkgtest;

// Has to stay the same GUID as testGuid(): this one is given to the writer, while the header check
// and the section deciphering use the other.
const platform::Guid kGuid{
    0x76543210, 0xBA98, 0xFEDC, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};

// A written package and its header fields.
struct Package {
    std::string bytes;
    // Length of the stub in front of the header, 0 for a plain book file. It is needed only to
    // find the header; the positions stored in the slots already count from the start of the file.
    std::uint32_t stub = 0;

    // Each slot is a 32-bit file position, and 0 means that the section is absent, so check for 0
    // before passing the index to section().
    std::uint32_t slot(int index) const { return u32At(bytes, stub + kZpkSlotsOffset + 4 * index); }
    std::string section(int index) const {
        return decipherSectionAt(bytes, slot(index), testGuid());
    }
    // The content of the record at `position`, mask still applied.
    std::string record(std::uint32_t position) const {
        // A record is the raw size, the stored size and then the compressed bytes, which is why
        // the data starts 8 bytes after the position.
        const std::uint32_t raw = u32At(bytes, position);
        const std::uint32_t stored = u32At(bytes, position + 4);
        std::string out(raw, '\0');
        std::uint32_t length = raw;
        ZpkCodecPtr codec = createCodec(kZpkCodecDefault);
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions can only be used in
        // functions that return void. After a failure the returned string is not meaningful.
        EXPECT_EQ(codec->decompress(
                      reinterpret_cast<std::uint8_t*>(out.data()), &length,
                      reinterpret_cast<const std::uint8_t*>(bytes.data()) + position + 8, stored),
                  0);
        return out;
    }
    // Records lie back to back, so the end of one is the start of the next, or of the directory
    // after the last one.
    std::uint32_t recordEnd(std::uint32_t position) const {
        return position + 8 + u32At(bytes, position + 4);
    }
};

// GoogleTest builds a new fixture for every test, so each one has its own scratch folder and
// path() never refers to another test's package.
class ZpkWriterTest : public ::testing::Test {
protected:
    std::string path() const { return scratch_ / "book.ebk"; }

    // An empty stub is passed as a null pointer with size 0, which produces a plain book file
    // without a trailer.
    bool open(ZpkWriter& writer, const std::string& stub = {}) {
        return writer.open(
            path(), stub.empty() ? nullptr : reinterpret_cast<const std::uint8_t*>(stub.data()),
            static_cast<std::uint32_t>(stub.size()), kZpkCodecDefault, &kGuid);
    }

    // Takes the content by value because addFile masks the buffer it is given. The caller's string
    // stays plain and can still be compared through masked().
    static bool add(ZpkWriter& writer, const std::string& bookPath, std::string content) {
        return writer.addFile(bookPath, reinterpret_cast<std::uint8_t*>(content.data()),
                              static_cast<std::uint32_t>(content.size()));
    }

    // Call this after close; `stub` must be the length of the stub given to open, or the slots are
    // read from the wrong place.
    Package written(std::uint32_t stub = 0) const { return Package{readWholeFile(path()), stub}; }

    TempFolder scratch_;
};

// A file in the directory stream is its name, a zero byte and the 32-bit position of its record.
// For "index.htm" that makes 9 + 1 + 4 = 14 bytes.
std::string fileEntry(const std::string& name, std::uint32_t position) {
    return name + std::string(1, '\0') + u32(position);
}

TEST_F(ZpkWriterTest, BookFileOfOneFileHasHeaderRecordDirectoryAndReservedWord) {
    const std::string page = randomBytes(100, 1);
    ZpkWriter writer;
    ASSERT_TRUE(open(writer));
    ASSERT_TRUE(add(writer, "\\index.htm", page));
    ASSERT_TRUE(writer.close());

    const Package package = written();
    const std::string& bytes = package.bytes;
    // The explicit length keeps the zero byte, which a plain literal would drop.
    EXPECT_EQ(bytes.substr(0, 4), std::string("ZPK\0", 4));
    EXPECT_EQ(u32At(bytes, 4), 12u);
    const ZpkGuidBytes guid = testGuid();
    EXPECT_EQ(bytes.substr(8, 16), std::string(guid.begin(), guid.end()));
    EXPECT_EQ(u32At(bytes, 24), 0xFFFFFFFFu);  // codec kind -1

    EXPECT_EQ(u32At(bytes, 44), 100u);
    EXPECT_EQ(package.record(44), masked(page));

    EXPECT_EQ(package.slot(0), package.recordEnd(44));
    EXPECT_EQ(package.section(0), fileEntry("index.htm", 44) + "\xFF");
    EXPECT_EQ(package.slot(1), 0u);
    EXPECT_EQ(package.slot(2), 0u);
    // A section is preceded by a 4-byte length, so the next one starts at its position + 4 +
    // length. Here the directory is 14 + 1 = 15 bytes and the reserved word follows 19 bytes after
    // slot 0.
    EXPECT_EQ(package.slot(3), package.slot(0) + 4 + u32At(bytes, package.slot(0)));
    EXPECT_EQ(u32At(bytes, package.slot(3)), 0u);
    EXPECT_EQ(bytes.size(), package.slot(3) + 4u);  // no trailer
}

TEST_F(ZpkWriterTest, SelfExecutingBookShiftsEveryPositionByTheStubAndEndsWithTheTrailer) {
    // 2 + 998 = 1000 bytes, so the header starts at 1000 and the first record at 1000 + 44 = 1044.
    const std::string stub = "MZ" + randomBytes(998, 2);
    const std::string page = randomBytes(100, 1);
    ZpkWriter writer;
    ASSERT_TRUE(open(writer, stub));
    ASSERT_TRUE(add(writer, "index.htm", page));
    ASSERT_TRUE(writer.close());

    const Package package = written(1000);
    const std::string& bytes = package.bytes;
    EXPECT_EQ(bytes.substr(0, 1000), stub);
    EXPECT_EQ(bytes.substr(1000, 4), std::string("ZPK\0", 4));
    EXPECT_EQ(package.record(1044), masked(page));
    EXPECT_EQ(package.slot(0), package.recordEnd(1044));
    EXPECT_EQ(package.section(0), fileEntry("index.htm", 1044) + "\xFF");
    // 4 bytes for the reserved word and 6 for the trailer, which is a two-byte mark followed by
    // the stub length.
    EXPECT_EQ(bytes.size(), package.slot(3) + 4u + 6u);
    EXPECT_EQ(bytes.substr(bytes.size() - 6), std::string("\xAA\x55", 2) + u32(1000));
}

// In the stream 0x01 opens a folder and is followed by its zero-terminated name, 0x02 closes the
// current folder and 0xFF ends the directory. Leaving img/icons for the root therefore takes two
// 0x02 bytes. The paths also show that both slashes separate folders and that a leading one is
// optional.
TEST_F(ZpkWriterTest, DirectoryStreamNestsFoldersInTheOrderFilesWereAdded) {
    ZpkWriter writer;
    ASSERT_TRUE(open(writer));
    ASSERT_TRUE(add(writer, "\\index.htm", "<html/>"));
    ASSERT_TRUE(add(writer, "\\img\\logo.gif", "GIF89a"));
    ASSERT_TRUE(add(writer, "/img/icons/a.png", "png"));
    ASSERT_TRUE(add(writer, "about.htm", "about"));
    ASSERT_TRUE(writer.close());

    const Package package = written();
    std::vector<std::uint32_t> positions{44};
    for (int i = 0; i < 3; ++i) positions.push_back(package.recordEnd(positions.back()));
    EXPECT_EQ(package.section(0), fileEntry("index.htm", positions[0]) + "\x01img" + '\0' +
                                      fileEntry("logo.gif", positions[1]) + "\x01icons" + '\0' +
                                      fileEntry("a.png", positions[2]) + "\x02\x02" +
                                      fileEntry("about.htm", positions[3]) + "\xFF");
}

// A size of 0 decides this, whether or not the pointer is null. Position 0 can't be mistaken for a
// record, since the header lies there.
TEST_F(ZpkWriterTest, EmptyFilesGetPositionZeroAndNoRecord) {
    ZpkWriter writer;
    ASSERT_TRUE(open(writer));
    ASSERT_TRUE(writer.addFile("\\empty.txt", nullptr, 0));
    std::string content = "ignored";
    ASSERT_TRUE(
        writer.addFile("\\sub\\empty.txt", reinterpret_cast<std::uint8_t*>(content.data()), 0));
    ASSERT_TRUE(writer.close());

    const Package package = written();
    EXPECT_EQ(package.slot(0), 44u);  // the directory follows the header at once
    EXPECT_EQ(package.section(0), fileEntry("empty.txt", 0) + "\x01sub" + '\0' +
                                      fileEntry("empty.txt", 0) + "\x02\xFF");
}

// Names are matched without regard to case, and the first entry keeps both its spelling and its
// position. The second content still takes up space in the file, but no directory entry points to
// it.
TEST_F(ZpkWriterTest, SecondNameDifferingOnlyInCaseWritesARecordButKeepsTheFirstEntry) {
    ZpkWriter writer;
    ASSERT_TRUE(open(writer));
    ASSERT_TRUE(add(writer, "\\Page.htm", "first"));
    ASSERT_TRUE(add(writer, "\\PAGE.HTM", "second"));
    ASSERT_TRUE(writer.close());

    const Package package = written();
    const std::uint32_t second = package.recordEnd(44);
    EXPECT_EQ(package.record(second), masked("second"));
    EXPECT_EQ(package.slot(0), package.recordEnd(second));
    EXPECT_EQ(package.section(0), fileEntry("Page.htm", 44) + "\xFF");
}

TEST_F(ZpkWriterTest, ConfigurationIsStoredInKeyOrderAndSkipsEmptyValues) {
    ZpkWriter writer;
    ASSERT_TRUE(open(writer));
    // Set first but expected last, and set again below, so the test covers both the ordering by
    // key and the replacement of an earlier value.
    EXPECT_TRUE(writer.setConfigValue("start_page", "\\old.htm"));
    EXPECT_TRUE(writer.setConfigValue("bookname", "\xCA\xE9 Book"));
    EXPECT_FALSE(writer.setConfigValue("logo_url", ""));
    EXPECT_FALSE(writer.setConfigValue("", "value"));
    EXPECT_TRUE(writer.setConfigValue("start_page", "\\index.htm"));
    ASSERT_TRUE(writer.close());

    const Package package = written();
    EXPECT_EQ(package.slot(1), 0u);
    const std::string block = package.section(2);
    // Key and value are each ended by 0x01: 8 + 1 + 7 + 1 bytes for bookname and 10 + 1 + 10 + 1
    // for start_page, 39 in all.
    const std::string expected = "bookname\x01\xCA\xE9 Book\x01start_page\x01\\index.htm\x01";
    // The block carries its raw and stored sizes before the compressed bytes, like a file record.
    // Both are asserted first so that the decompression below works with sizes known to match.
    ASSERT_EQ(u32At(block, 0), expected.size());
    ASSERT_EQ(u32At(block, 4), block.size() - 8);
    std::string raw(expected.size(), '\0');
    std::uint32_t length = static_cast<std::uint32_t>(raw.size());
    ZpkCodecPtr codec = createCodec(kZpkCodecDefault);
    ASSERT_EQ(codec->decompress(reinterpret_cast<std::uint8_t*>(raw.data()), &length,
                                reinterpret_cast<const std::uint8_t*>(block.data()) + 8,
                                static_cast<std::uint32_t>(block.size() - 8)),
              0);
    EXPECT_EQ(raw, expected);
    EXPECT_EQ(package.slot(3), package.slot(2) + 4 + block.size());
}

// 0x01 ends each key and value in the stored map, so "val\x01ue" would come back as two fields.
// The check happens in setConfigValue itself, even on a writer that was never opened.
TEST_F(ZpkWriterTest, RefusesConfigurationTheMapCannotCarry) {
    ZpkWriter writer;
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"key\x01", "value"},
                                     {"key", "val\x01ue"},
                                     {"key", std::string("val\0ue", 6)},
                                     {std::string("k\0", 2), "value"}}) {
        const auto refused = writer.setConfigValue(key, value);
        EXPECT_FALSE(refused) << key;
        EXPECT_NE(refused.reason().find("0x00 or 0x01"), std::string::npos) << refused.reason();
    }
}

// The writer removes the first config element from the caller's own document, which is why
// printing that document after close gives the expected text. The section is the text's length
// followed by the text. The removed bookname does not become configuration either, so slot 2 stays
// 0.
TEST_F(ZpkWriterTest, DocumentSectionHoldsTheDocumentWithoutItsFirstConfig) {
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse("<project><config><bookname>B</bookname></config><version>1</version>"
                             "<toc><page text=\"One\" url=\"/one.htm\"/></toc><config/></project>"),
              tinyxml2::XML_SUCCESS);
    ZpkWriter writer;
    ASSERT_TRUE(open(writer));
    writer.setProjectDocument(&document);
    ASSERT_TRUE(writer.close());

    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    const std::string text = printer.CStr();
    EXPECT_EQ(text.find("bookname"), std::string::npos);   // the first config is gone
    EXPECT_NE(text.find("<config/>"), std::string::npos);  // the second stays
    const Package package = written();
    EXPECT_EQ(package.section(1), u32(static_cast<std::uint32_t>(text.size())) + text);
    EXPECT_EQ(package.slot(2), 0u);
}

TEST_F(ZpkWriterTest, EmptyDocumentAndNoConfigurationLeaveTheirSlotsAtZero) {
    tinyxml2::XMLDocument empty;
    ZpkWriter writer;
    ASSERT_TRUE(open(writer));
    writer.setProjectDocument(&empty);
    ASSERT_TRUE(writer.close());

    const Package package = written();
    EXPECT_EQ(package.slot(0), 44u);
    EXPECT_EQ(package.section(0), "\xFF");  // a package without files
    EXPECT_EQ(package.slot(1), 0u);
    EXPECT_EQ(package.slot(2), 0u);
    // The directory is a 4-byte length and the single end byte, so the reserved word starts at 44
    // + 5 = 49 and the file ends at 53.
    EXPECT_EQ(package.slot(3), 44u + 4 + 1);
    EXPECT_EQ(package.bytes.size(), 44u + 5 + 4);
}

// The buffer passed to addFile must be writable and no longer holds the plain content afterwards;
// a caller who needs it again has to keep a copy.
TEST_F(ZpkWriterTest, AppliesTheContentMaskInPlace) {
    std::string content = "plain text";
    ZpkWriter writer;
    ASSERT_TRUE(open(writer));
    ASSERT_TRUE(writer.addFile("a.txt", reinterpret_cast<std::uint8_t*>(content.data()),
                               static_cast<std::uint32_t>(content.size())));
    EXPECT_EQ(content, masked("plain text"));
}

TEST_F(ZpkWriterTest, BothCompressionModesStoreTheSameContent) {
    // Half repetitive and half random, so both modes handle data that compresses well and data
    // that hardly compresses.
    const std::string page = std::string(3000, 'x') + randomBytes(3000, 4);
    for (std::int32_t mode : {kZpkModeFast, kZpkModeBest}) {
        ZpkWriter writer;
        writer.setCompressionMode(mode);
        ASSERT_TRUE(open(writer));
        ASSERT_TRUE(add(writer, "page.htm", page));
        ASSERT_TRUE(writer.close());
        EXPECT_EQ(written().record(44), masked(page)) << "mode " << mode;
    }
}

// An unknown mode is noticed only when there is content to compress. Setting it, opening, adding
// empty files and closing all still succeed.
TEST_F(ZpkWriterTest, UnknownCompressionModeFailsFilesWithContentOnly) {
    ZpkWriter writer;
    writer.setCompressionMode(2);
    ASSERT_TRUE(open(writer));
    EXPECT_FALSE(add(writer, "page.htm", "content"));
    EXPECT_TRUE(writer.addFile("empty.htm", nullptr, 0));
    ASSERT_TRUE(writer.close());
    EXPECT_EQ(written().section(0), fileEntry("empty.htm", 0) + "\xFF");
}

// Neither the file nor a folder its path would have created reaches the
// directory.
TEST_F(ZpkWriterTest, RefusedFileLeavesNoFolderBehind) {
    // 300 random bytes can't be squeezed into the 100 left after the header, so the first file
    // fails on size and the second on the mode. The directory that remains needs only 22 bytes
    // plus its length and the reserved word, so close still fits.
    ZpkWriter writer(kZpkHeaderSize + 100);
    ASSERT_TRUE(open(writer));
    EXPECT_FALSE(add(writer, "\\big\\page.bin", randomBytes(300, 9)));
    writer.setCompressionMode(2);
    EXPECT_FALSE(add(writer, "\\odd\\mode.htm", "content"));
    EXPECT_TRUE(writer.addFile("\\kept\\empty.htm", nullptr, 0));
    ASSERT_TRUE(writer.close());
    // The zero byte is a std::string here because the expression starts with a literal: adding the
    // character '\0' to it would be pointer arithmetic and append nothing.
    EXPECT_EQ(written().section(0),
              "\x01kept" + std::string(1, '\0') + fileEntry("empty.htm", 0) + "\x02\xFF");
}

TEST_F(ZpkWriterTest, RefusesPathsThatTheDirectoryCannotCarry) {
    // Names starting with 0x01, 0x02 or 0xFF would read as stream markers, and an embedded zero
    // byte would end the name early. The octal escapes are needed because a hex escape would
    // swallow the following "a" as another digit.
    const std::string refused[] = {
        "",           "\\",        "//",        std::string("a\0b", 3),
        "\001a",      "sub\\\x02", "\377a",     ".",
        "a/../b.htm", "a/./b.htm", "tab\there", "del\x7F",
    };
    ZpkWriter writer;
    ASSERT_TRUE(open(writer));
    for (const std::string& path : refused) EXPECT_FALSE(add(writer, path, "x")) << path;
    ASSERT_TRUE(add(writer, "\\\xD6\xD0\xCE\xC4.htm", "GBK name"));  // bytes above 0x7F are fine
    ASSERT_TRUE(writer.close());

    const Package package = written();
    // Position 44 also proves that none of the refused paths left a record behind.
    EXPECT_EQ(package.section(0), fileEntry("\xD6\xD0\xCE\xC4.htm", 44) + "\xFF");
}

// The limit counts folders, not the file name: kZpkMaxNesting levels are accepted and one more is
// refused. Reading the package back with ZpkReader confirms that both sides agree on the limit.
TEST_F(ZpkWriterTest, StoresFoldersAsDeepAsAReaderAcceptsAndNoDeeper) {
    std::string deepest;
    for (int level = 0; level < kZpkMaxNesting; ++level) deepest += "\\d";
    ZpkWriter writer;
    ASSERT_TRUE(open(writer));
    EXPECT_TRUE(add(writer, deepest + "\\page.htm", "deep"));
    EXPECT_FALSE(add(writer, deepest + "\\d\\page.htm", "too deep"));
    ASSERT_TRUE(writer.close());

    ZpkReader reader;
    ASSERT_TRUE(reader.open(path())) << reader.failure().reason;
    EXPECT_NE(reader.findFile(deepest + "\\page.htm"), nullptr);
}

TEST_F(ZpkWriterTest, GeneratesAGuidWhenNoneIsGiven) {
    ZpkWriter writer;
    ASSERT_TRUE(writer.open(path(), nullptr, 0, kZpkCodecDefault, nullptr));
    ASSERT_TRUE(writer.close());
    const std::string guid = readWholeFile(path()).substr(8, 16);
    EXPECT_NE(guid, std::string(16, '\0'));
    // Data3 is stored low byte first, so its version digit is in byte 7. The cast stops a byte of
    // 0x80 or more from being sign-extended before the shift.
    EXPECT_EQ(static_cast<std::uint8_t>(guid[7]) >> 4, 4);  // version 4 (Data3's high byte)
}

// Stands for a subclass that rejects the package in its hook: open must then return false and
// leave the writer closed, so later files are refused.
class RefusingWriter : public ZpkWriter {
protected:
    bool afterOpenHook() override { return false; }
};

TEST_F(ZpkWriterTest, OpenFailsForBadArguments) {
    ZpkWriter writer;
    EXPECT_FALSE(writer.open("", nullptr, 0, kZpkCodecDefault, &kGuid));
    // The folder doesn't exist, and open fails instead of creating it.
    EXPECT_FALSE(writer.open(scratch_ / "missing/book.ebk", nullptr, 0, kZpkCodecDefault, &kGuid));
    EXPECT_FALSE(writer.open(path(), nullptr, 0, 0, &kGuid));
    EXPECT_FALSE(add(writer, "a.htm", "x"));  // still closed
    // Closing a writer that isn't open counts as success.
    EXPECT_TRUE(writer.close());

    RefusingWriter refusing;
    EXPECT_FALSE(refusing.open(path(), nullptr, 0, kZpkCodecDefault, &kGuid));
    EXPECT_FALSE(add(refusing, "a.htm", "x"));
}

TEST_F(ZpkWriterTest, OpenTwiceFailsWithoutDisturbingThePackage) {
    ZpkWriter writer;
    ASSERT_TRUE(open(writer));
    EXPECT_FALSE(writer.open(scratch_ / "other.ebk", nullptr, 0, kZpkCodecDefault, &kGuid));
    ASSERT_TRUE(add(writer, "a.htm", "x"));
    EXPECT_TRUE(writer.close());
    EXPECT_EQ(written().section(0), fileEntry("a.htm", 44) + "\xFF");
}

// The inner scope ends the writer's life before the file is read. The trailer is the last thing in
// the file, so finding it with the stub length 4 shows that the whole closing sequence ran.
TEST_F(ZpkWriterTest, DestructorClosesAnOpenPackage) {
    {
        ZpkWriter writer;
        ASSERT_TRUE(open(writer, "STUB"));
        ASSERT_TRUE(add(writer, "a.htm", "x"));
    }
    const std::string bytes = readWholeFile(path());
    EXPECT_EQ(bytes.substr(bytes.size() - 6), std::string("\xAA\x55", 2) + u32(4));
}

// A package that would pass its size limit fails at the step that would
// cross it, without wrapping a 32-bit position.
TEST_F(ZpkWriterTest, SizeLimitFailsTheStepThatWouldCrossIt) {
    const std::string stub(1000, 'S');
    {
        // Stub and header need 1000 + 44 = 1044 bytes and the limit is 1043, so open itself fails.
        ZpkWriter writer(1000 + kZpkHeaderSize - 1);
        EXPECT_FALSE(open(writer, stub));
    }
    {
        ZpkWriter writer(1000 + kZpkHeaderSize + 200);
        ASSERT_TRUE(open(writer, stub));
        // Refusing a file for its size doesn't put the writer into a failed state: a smaller file
        // still goes in and close succeeds.
        EXPECT_FALSE(add(writer, "big.bin", randomBytes(300, 9)));
        EXPECT_TRUE(add(writer, "small.txt", "fits"));
        EXPECT_TRUE(writer.close());
    }
    {
        ZpkWriter writer(1000 + kZpkHeaderSize + 50);
        ASSERT_TRUE(open(writer, stub));
        EXPECT_TRUE(add(writer, "a.txt", "fits"));
        // Accepted because configuration isn't measured against the limit until close. Of the 50
        // bytes after the header, 8 go to the record's sizes, 15 to the directory, 12 to the
        // configuration's sizes, 4 to the reserved word and 6 to the trailer. That leaves 5 for
        // the compressed data of both, too few even for repetitive text.
        EXPECT_TRUE(writer.setConfigValue("bookname", std::string(200, 'n')));
        EXPECT_FALSE(writer.close());  // the sections do not fit
    }
}

// A full disk: the failure surfaces in addFile or at the latest in close,
// and close still releases everything.
TEST_F(ZpkWriterTest, FullDiskIsReportedNotShippedAsSuccess) {
    // On Linux every write to /dev/full fails with "no space left", while opening it works.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    {
        ZpkWriter writer;
        ASSERT_TRUE(writer.open("/dev/full", nullptr, 0, kZpkCodecDefault, &kGuid));
        // A megabyte of random data is too much to sit in the output buffer, so the error shows
        // inside addFile. Unlike a size refusal it is lasting: the next file and the first close
        // fail as well.
        EXPECT_FALSE(add(writer, "big.bin", randomBytes(1 << 20, 8)));
        EXPECT_FALSE(add(writer, "small.txt", "after the failure"));
        EXPECT_FALSE(writer.close());
        EXPECT_TRUE(writer.close());  // nothing left to release
    }
    {
        ZpkWriter writer;  // small writes only: the failure shows when the buffer is flushed
        ASSERT_TRUE(writer.open("/dev/full", nullptr, 0, kZpkCodecDefault, &kGuid));
        EXPECT_TRUE(add(writer, "small.txt", "tiny"));
        EXPECT_FALSE(writer.close());
    }
}

}  // namespace
