/*
 * Checks how a page's character set is chosen and its text brought to UTF-8, and which legacy code
 * page a locale stands for. Each row of the main table goes through pageToUtf8, declaredCharset
 * and pageTextInUtf8, which have to agree with one another. The other tests cover how far into a
 * page a declaration counts, and the fallback by locale name and codeset.
 */
#include "html/page_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace std::string_literals;

// Not valid UTF-8: D6, D0 and CE each call for a continuation byte and are followed by another
// lead byte, and C4 ends the string. Undeclared, it therefore falls to the code page, and read as
// UTF-8 it gives four replacement characters, one for each byte.
const std::string kChineseGbk = "<p>\xD6\xD0\xCE\xC4";  // "<p>中文" in GBK

// The rows fix the order of choice: a byte-order mark or a known declared name, then UTF-8 if the
// bytes are valid as such, then the code page. An unknown name is passed over as if it were not
// there.
TEST(PageEncodingTest, DeclaredThenUtf8ThenTheCodePage) {
    const struct {
        const char* what;
        // A std::string, as the UTF-16 rows hold zero bytes at which a C string would end; their
        // literals carry the s suffix for the same reason.
        std::string page;
        const char* codePage;
        std::string text;
        // Compared with regard to case. A page naming gbk or gb2312 is reported as "GB18030",
        // while the last two rows, which name gb18030 and utf-8, expect the lower-case spelling.
        const char* charset;
        bool declared;
    } cases[] = {
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF<p>中文", "GB18030", "<p>中文", "UTF-8", true},
        {"UTF-16LE byte-order mark", "\xFF\xFE<\0p\0>\0-N\x87\x65"s, "GB18030", "<p>中文",
         "UTF-16LE", true},
        {"UTF-16BE byte-order mark", "\xFE\xFF\0<\0p\0>N-e\x87"s, "GB18030", "<p>中文", "UTF-16BE",
         true},
        {"meta charset, quoted", "<meta charset=\"gb2312\">" + kChineseGbk, "windows-1252",
         "<meta charset=\"gb2312\"><p>中文", "GB18030", true},
        {"meta charset, unquoted", "<META CHARSET=windows-1252/><p>\x93q\x94", "GB18030",
         "<META CHARSET=windows-1252/><p>“q”", "windows-1252", true},
        {"meta http-equiv",
         "<meta http-equiv=\"content-type\" content=\"text/html; charset=GBK\">" + kChineseGbk,
         "windows-1252",
         "<meta http-equiv=\"content-type\" content=\"text/html; charset=GBK\"><p>中文", "GB18030",
         true},
        {"meta http-equiv, charset quoted in the content",
         "<meta http-equiv='Content-Type' content='text/html;charset=\"big5\"'><p>\xA4\xA4",
         "GB18030", "<meta http-equiv='Content-Type' content='text/html;charset=\"big5\"'><p>中",
         "BIG5-HKSCS", true},
        {"Latin-1 read as the web view does", "<meta charset=iso-8859-1>Caf\xE9 \x93q\x94",
         "GB18030", "<meta charset=iso-8859-1>Café “q”", "windows-1252", true},
        {"UTF-16 named in an ASCII page", "<meta charset=utf-16><p>中文", "GB18030",
         "<meta charset=utf-16><p>中文", "UTF-8", true},
        {"an unknown name, then a known one",
         "<meta charset=x-nonsense><meta charset=gbk>" + kChineseGbk, "windows-1252",
         "<meta charset=x-nonsense><meta charset=gbk><p>中文", "GB18030", true},
        {"only an unknown name", "<meta charset=\"x-nonsense\"><p>中文", "GB18030",
         "<meta charset=\"x-nonsense\"><p>中文", "UTF-8", false},
        {"a content charset without http-equiv",
         "<meta name=description content=\"charset=gbk\"><p>中文", "GB18030",
         "<meta name=description content=\"charset=gbk\"><p>中文", "UTF-8", false},
        {"a meta element in a comment", "<!-- <meta charset=gbk> --><p>中文", "windows-1252",
         "<!-- <meta charset=gbk> --><p>中文", "UTF-8", false},
        {"undeclared UTF-8", "<p>中文", "GB18030", "<p>中文", "UTF-8", false},
        {"undeclared GBK in the GB18030 code page", kChineseGbk, "GB18030", "<p>中文", "GB18030",
         false},
        {"a code page read as the web view does", kChineseGbk, "gbk", "<p>中文", "GB18030", false},
        {"undeclared windows-1252", "<p>\x93q\x94", "windows-1252", "<p>“q”", "windows-1252",
         false},
        {"an unknown code page reads as UTF-8", kChineseGbk, "x-nonsense",
         "<p>\uFFFD\uFFFD\uFFFD\uFFFD", "UTF-8", false},
        {"bytes the declared set lacks", "<meta charset=gb18030><p>\xD6\xD0\xFF\xCE\xC4",
         "windows-1252", "<meta charset=gb18030><p>中\uFFFD文", "gb18030", true},
        {"declared UTF-8 with a stray byte", "<meta charset=utf-8><p>中\xFF文", "GB18030",
         "<meta charset=utf-8><p>中\uFFFD文", "utf-8", true},
    };
    for (const auto& c : cases) {
        const html::Utf8Page page = html::pageToUtf8(c.page, c.codePage);
        EXPECT_EQ(page.text, c.text) << c.what;
        EXPECT_EQ(page.charset, c.charset) << c.what;
        EXPECT_EQ(page.declared, c.declared) << c.what;
        // Empty for an undeclared page, even though pageToUtf8 still reports the set it settled
        // on, such as "UTF-8".
        EXPECT_EQ(html::declaredCharset(c.page), c.declared ? c.charset : "") << c.what;
        // The same text without a copy: a view of the page itself where it
        // is UTF-8 as it stands, past its byte-order mark.
        std::string converted;
        const std::string_view text = html::pageTextInUtf8(c.page, converted, c.codePage);
        EXPECT_EQ(text, c.text) << c.what;
        // True when the returned view lies wholly within the page's own bytes. The check after it
        // ties this to the buffer: either the view is into the page and converted stayed empty, or
        // converted was filled.
        const bool asItStands = text.data() >= c.page.data() &&
                                text.data() + text.size() <= c.page.data() + c.page.size();
        EXPECT_EQ(asItStands, converted.empty()) << c.what;
        // Picks the rows where no copy is needed: the expected text is the tail of the page. The
        // UTF-8 byte-order mark row is among them, its view starting after the three mark bytes.
        // The row with an unknown code page is not, as its bytes were replaced.
        if (std::string_view(c.charset) == "UTF-8" && c.page.ends_with(c.text)) {
            EXPECT_TRUE(asItStands) << c.what;
        }
    }
}

TEST(PageEncodingTest, OnlyTheFirstBytesMayNameTheCharacterSet) {
    // Longer than the searched stretch by its tags, so a declaration placed after it begins beyond
    // the limit, and one placed before it within.
    const std::string filler = "<p>" + std::string(html::kCharsetPrescanBytes, 'x') + "</p>";
    EXPECT_EQ(html::declaredCharset("<meta charset=gbk>" + filler), "GB18030");
    // The late big5 has to be ignored. The bytes at the end are GBK and not valid UTF-8, so the
    // code page decides, and the Chinese text comes out right only if GB18030 was used.
    const html::Utf8Page late =
        html::pageToUtf8(filler + "<meta charset=big5>" + kChineseGbk, "GB18030");
    EXPECT_FALSE(late.declared);
    EXPECT_EQ(late.charset, "GB18030");
    EXPECT_TRUE(late.text.ends_with("<p>中文"));
}

// A codeset that is itself a known legacy one is taken as it is. With UTF-8 in either case, ASCII,
// an unknown name or none, the language decides, and for Chinese the territory too: TW and HK give
// Big5, while SG or no territory gives GB18030. Modifiers such as @latin and @euro change nothing,
// and a language without an entry of its own ends at windows-1252.
TEST(PageEncodingTest, TheCodePageOfTheLocale) {
    const struct {
        const char* name;
        const char* codeset;
        const char* codePage;
    } cases[] = {
        {"zh_CN.GBK", "GBK", "GBK"},  // a legacy locale's own
        {"pl_PL", "ISO-8859-2", "ISO-8859-2"},
        {"zh_CN.UTF-8", "UTF-8", "GB18030"},  // its language's desktops'
        {"zh_CN.GBK", "", "GB18030"},         // not installed
        {"zh_SG.UTF-8", "UTF-8", "GB18030"},
        {"zh", "UTF-8", "GB18030"},
        {"zh_TW.UTF-8", "UTF-8", "Big5"},
        {"zh_HK.UTF-8", "UTF-8", "Big5"},
        {"ja_JP.UTF-8", "utf-8", "Shift_JIS"},
        {"ko_KR.UTF-8", "UTF-8", "EUC-KR"},
        {"ru_RU.UTF-8", "UTF-8", "windows-1251"},
        {"sr_RS@latin", "UTF-8", "windows-1251"},
        {"cs_CZ.UTF-8", "UTF-8", "windows-1250"},
        {"el_GR.UTF-8", "UTF-8", "windows-1253"},
        {"tr_TR.UTF-8", "UTF-8", "windows-1254"},
        {"de_DE.UTF-8@euro", "UTF-8", "windows-1252"},
        {"C", "ANSI_X3.4-1968", "windows-1252"},
        {"xx_YY.ODD", "ODD-UNKNOWN", "windows-1252"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(html::codePageOf({c.name, c.codeset}), c.codePage) << c.name << " " << c.codeset;
}

}  // namespace
