/*
 * Checks conversion between UTF-8 and other character sets, and how the locale decides the
 * character set of strings. Each test walks a table of rows and compares exact bytes. Faulty input
 * does not make a conversion fail here: decoding puts U+FFFD in its place and encoding puts '?',
 * so the failures expected below all come from the character set's name. The last test changes the
 * environment of the whole process and relies on LocaleVariables to restore it.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using namespace std::string_literals;

// The count is in bytes and stops before the faulty sequence, not inside it. Two Chinese
// characters, a space and an emoji give 3 + 3 + 1 + 4 = 11; "a\xE4\xB8" gives 1, since E4 B8
// begins a character that never ends.
TEST(TextEncodingTest, ValidUtf8EndsAtTheFirstFaultySequence) {
    const std::string ascii(40, 'a');
    const struct {
        const char* what;
        std::string bytes;
        std::size_t valid;
    } cases[] = {
        {"nothing", "", 0},
        {"ASCII", ascii, 40},
        {"Chinese and an emoji", "中文 \xF0\x9F\x98\x80", 11},
        {"a fault after a long ASCII run", ascii + "\xFF" + ascii, 40},
        {"overlong slash", "a\xC0\xAF", 1},
        {"overlong three bytes", "\xE0\x80\xAF", 0},
        {"surrogate", "ab\xED\xA0\x80", 2},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"cut off at the end", "a\xE4\xB8", 1},
        {"a lone continuation byte", "ab\x80", 2},
        {"NUL is text", "a\0b"s, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::validUtf8Prefix(c.bytes), c.valid) << c.what;
        // Text is valid exactly when the prefix covers all of it, so the empty string is valid too
        // (0 == 0).
        EXPECT_EQ(platform::isValidUtf8(c.bytes), c.valid == c.bytes.size()) << c.what;
    }
}

// Bytes that could still begin a character count as one fault together, other bytes singly. E4 B8
// before z gives one U+FFFD; A0 cannot follow ED, so ED, A0 and 80 give three.
TEST(TextEncodingTest, ConvertedToUtf8WithAReplacementForEachFaultySequence) {
    const struct {
        const char* what;
        // The s suffix keeps zero bytes, which the UTF-16 rows need. Some literals are split
        // because an A or B right after a hex escape would be read as part of it.
        std::string bytes;
        const char* charset;
        std::string text;
    } cases[] = {
        {"GBK text read as GB18030", "\xD6\xD0\xCE\xC4", "GB18030", "中文"},
        {"case ignored in the name", "\xD6\xD0\xCE\xC4", "gb18030", "中文"},
        {"Big5", "\xA4\xA4\xA4\xE5", "Big5", "中文"},
        {"windows-1252 quotes and euro", "\x93q\x94\x80", "windows-1252", "“q”€"},
        {"Latin-1", "Caf\xE9", "ISO-8859-1", "Café"},
        {"UTF-16LE", "-N\x87\x65"s, "UTF-16LE", "中文"},
        {"UTF-16BE", "N-e\x87"s, "UTF-16BE", "中文"},
        {"a byte-order mark is text", "\xFF\xFE-N"s, "UTF-16LE", "\xEF\xBB\xBF中"},
        {"ISO-2022-JP shifts in and out", "\x1B$BCfJ8\x1B(Bx", "ISO-2022-JP", "中文x"},
        {"a byte GB18030 lacks", "\xD6\xD0\xFF\xCE\xC4", "GB18030", "中\uFFFD文"},
        {"GB18030 cut off at the end", "\xD6\xD0\xCE", "GB18030", "中\uFFFD"},
        {"a byte windows-1252 leaves out", "a\x81z", "windows-1252", "a\uFFFDz"},
        {"a lone surrogate keeps UTF-16 in step",
         "\x00\xD8"
         "A\x00"s,
         "UTF-16LE", "\uFFFDA"},
        {"UTF-16 cut off at the end",
         "A\x00"
         "B"s,
         "UTF-16LE", "A\uFFFD"},
        {"valid UTF-8 as it is", "中文\0x"s, "UTF-8", "中文\0x"s},
        {"a cut-off UTF-8 sequence is one fault", "a\xE4\xB8z", "utf8", "a\uFFFDz"},
        {"stray UTF-8 bytes", "\xFF\xFE\xC0\xAF", "UTF-8", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"UTF-8 surrogate", "\xED\xA0\x80", "UTF-8", "\uFFFD\uFFFD\uFFFD"},
        {"nothing", "", "GB18030", ""},
    };
    for (const auto& c : cases) {
        const platform::Expected<std::string> text = platform::convertToUtf8(c.bytes, c.charset);
        // Stops the test on a refusal, since the next line may dereference only a success.
        ASSERT_TRUE(text) << c.what << ": " << text.reason();
        EXPECT_EQ(*text, c.text) << c.what;
    }
    // Text many times its first guess of size.
    const std::string euros(10000, '\x80');
    // Each 0x80 byte is a euro sign, three bytes in UTF-8, so the last of the 30000 bytes' signs
    // starts at 29997.
    const platform::Expected<std::string> wide = platform::convertToUtf8(euros, "windows-1252");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->size(), 30000u);
    EXPECT_EQ(wide->substr(29997), "€");
}

TEST(TextEncodingTest, OnlyCharacterSetsTheConverterKnowsByTheirPlainName) {
    const struct {
        const char* charset;
        bool known;
    } cases[] = {
        {"GB18030", true},
        {"windows-1252", true},
        {"utf-8", true},
        {"UTF-16BE", true},
        {"Shift_JIS", true},
        {"x-nonsense", false},
        {"", false},
        {"UTF-8//IGNORE", false},
        {"GBK//TRANSLIT", false},
        {"ISO-8859-1,UTF-8", false},
        {"../../etc/x", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::knowsCharset(c.charset), c.known) << c.charset;
        // Success depends on the name alone: in UTF-16BE these three bytes are one unit and a
        // cut-off one, and the call still succeeds.
        const platform::Expected<std::string> text = platform::convertToUtf8("abc", c.charset);
        EXPECT_EQ(static_cast<bool>(text), c.known) << c.charset;
        if (!c.known) {
            EXPECT_NE(text.reason().find("is not known"), std::string::npos) << c.charset;
        }
    }
}

// Sets the locale variables for one case and puts them back after it.
class LocaleVariables {
public:
    // Copies the values, because a pointer from getenv may not outlive a later setenv. An unset
    // variable stays nullopt, distinct from an empty one.
    LocaleVariables() {
        for (std::size_t i = 0; i < std::size(kNames); ++i)
            if (const char* value = std::getenv(kNames[i])) saved_[i] = value;
    }
    ~LocaleVariables() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) set(kNames[i], saved_[i]);
    }
    // No value removes the variable, while an empty string sets it to empty; the locale test needs
    // both.
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    // Stands before saved_, which takes its size from it; a name and its saved value share an
    // index.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_CTYPE", "LANG"};

private:
    std::optional<std::string> saved_[std::size(kNames)];
};

// One mark stands for a whole character or fault, not for each byte. In ISO-2022-JP the escape
// back to ASCII must precede the mark, or '?' would be read as half of a two-byte character.
TEST(TextEncodingTest, WrittenFromUtf8WithAQuestionMarkForEachCharacterTheSetLacks) {
    const struct {
        const char* what;
        std::string text;
        const char* charset;
        std::string bytes;
    } cases[] = {
        {"GBK", "中文", "GBK", "\xD6\xD0\xCE\xC4"},
        {"a character GBK lacks, one mark for its four bytes", "中😀文", "GBK", "\xD6\xD0?\xCE\xC4"},
        {"GB18030 holds every character", "😀", "GB18030", "\x94\x39\xFC\x36"},
        {"windows-1252", "Café “q” €", "windows-1252", "Caf\xE9 \x93q\x94 \x80"},
        {"Latin-1 lacks Chinese", "Café 中文", "ISO-8859-1", "Caf\xE9 ??"},
        {"ISO-2022-JP shifts back before a mark", "中😀", "ISO-2022-JP", "\x1B$BCf\x1B(B?"},
        {"UTF-8 as it is", "中文\0x"s, "UTF-8", "中文\0x"s},
        {"faulty UTF-8 in UTF-8", "a\xE4\xB8z\xFF", "UTF-8", "a?z?"},
        {"faulty UTF-8 in GBK", "a\xE4\xB8z\xFF", "GBK", "a?z?"},
        {"nothing", "", "GBK", ""},
    };
    for (const auto& c : cases) {
        const platform::Expected<std::string> bytes = platform::convertFromUtf8(c.text, c.charset);
        ASSERT_TRUE(bytes) << c.what << ": " << bytes.reason();
        EXPECT_EQ(*bytes, c.bytes) << c.what;
    }
    // Puts a two-byte character after a long one-byte run: 10002 bytes are expected.
    const std::string many(10000, 'x');
    EXPECT_EQ(*platform::convertFromUtf8(many + "中", "GBK"), many + "\xD6\xD0");
    EXPECT_FALSE(platform::convertFromUtf8("x", "no-such-set"));
    EXPECT_FALSE(platform::convertFromUtf8("x", "GBK//TRANSLIT"));
}

// The codeset decides, not the locale's name: zh_CN.GBK with an empty codeset still gives UTF-8.
// Plain ASCII also gives UTF-8, which contains it.
TEST(TextEncodingTest, StringsAreInTheLocalesLegacyCharacterSetElseInUtf8) {
    const struct {
        platform::CharacterLocale locale;
        const char* codePage;
    } cases[] = {
        {{"zh_CN.GBK", "GBK"}, "GBK"},       {{"zh_TW.Big5", "BIG5"}, "BIG5"},
        {{"de_DE.UTF-8", "UTF-8"}, "UTF-8"}, {{"C", "ANSI_X3.4-1968"}, "UTF-8"},
        {{"zh_CN.GBK", ""}, "UTF-8"},  // not installed
        {{"xx", "NO-SUCH-SET"}, "UTF-8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::stringCodePageOf(c.locale), c.codePage) << c.locale.name;
}

// The first variable that is not empty wins even if its locale is not installed; the codeset is
// then empty and the next variable is not tried. The rows need a host that has C.UTF-8 but lacks
// zh_CN.GBK.
TEST(TextEncodingTest, TheCharacterLocaleIsLcAllThenLcCtypeThenLang) {
    using Value = std::optional<std::string>;
    const struct {
        Value lcAll, lcCtype, lang;
        const char* name;
        const char* codeset;
    } cases[] = {
        {{}, {}, {}, "C", "ANSI_X3.4-1968"},
        {{}, {}, "C.UTF-8", "C.UTF-8", "UTF-8"},
        {{}, "C.UTF-8", "zh_CN.GBK", "C.UTF-8", "UTF-8"},
        {"zh_CN.GBK", "C.UTF-8", {}, "zh_CN.GBK", ""},  // not installed here
        {"", "", "POSIX", "POSIX", "ANSI_X3.4-1968"},   // an empty variable counts as unset
    };
    // Must be a named object created before the loop: a temporary would restore the variables at
    // once.
    const LocaleVariables restore;
    for (const auto& c : cases) {
        // All three are set in each round, so nothing remains from the previous row.
        LocaleVariables::set("LC_ALL", c.lcAll);
        LocaleVariables::set("LC_CTYPE", c.lcCtype);
        LocaleVariables::set("LANG", c.lang);
        const platform::CharacterLocale locale = platform::characterLocale();
        EXPECT_EQ(locale.name, c.name);
        EXPECT_EQ(locale.codeset, c.codeset) << c.name;
    }
}

}  // namespace
