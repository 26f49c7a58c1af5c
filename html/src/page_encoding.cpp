/*
 * Decides which character set a page's bytes are in and converts them to UTF-8. readingOf makes
 * the choice for both conversion functions: a byte-order mark first, then a meta element near the
 * start, then UTF-8 if the bytes are valid as such, then the caller's code page, and UTF-8 when
 * the converter does not know that one. Names from meta elements and the code page pass through
 * kReadAs before the converter is asked about them. The default code page comes from the locale
 * and is worked out once.
 */
#include "html/page_encoding.h"

#include "html/document.h"

#include <algorithm>
#include <utility>

namespace html {
namespace {

// Folds A to Z alone, whatever the C locale, and leaves the bytes of other characters as they are.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

// `from` may equal the text's size, which finds nothing, but must not exceed it.
std::size_t findIgnoringCase(std::string_view text, std::string_view word, std::size_t from) {
    const auto found =
        std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), word.begin(),
                    word.end(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
    return found == text.end() ? std::string_view::npos
                               : static_cast<std::size_t>(found - text.begin());
}

// Names the web view reads as a larger character set, or not at all.
constexpr struct {
    std::string_view label;
    std::string_view readAs;
} kReadAs[] = {
    {"iso-8859-1", "windows-1252"},
    {"iso8859-1", "windows-1252"},
    {"iso_8859-1", "windows-1252"},
    {"latin1", "windows-1252"},
    {"l1", "windows-1252"},
    {"cp819", "windows-1252"},
    {"us-ascii", "windows-1252"},
    {"ascii", "windows-1252"},
    {"ansi_x3.4-1968", "windows-1252"},
    {"gb2312", "GB18030"},
    {"gb_2312", "GB18030"},
    {"gb_2312-80", "GB18030"},
    {"csgb2312", "GB18030"},
    {"chinese", "GB18030"},
    {"gbk", "GB18030"},
    {"x-gbk", "GB18030"},
    {"big5", "BIG5-HKSCS"},
    {"cn-big5", "BIG5-HKSCS"},
    {"csbig5", "BIG5-HKSCS"},
    {"x-x-big5", "BIG5-HKSCS"},
    {"shift_jis", "CP932"},
    {"shift-jis", "CP932"},
    {"sjis", "CP932"},
    {"x-sjis", "CP932"},
    {"ms_kanji", "CP932"},
    {"csshiftjis", "CP932"},
    {"euc-kr", "CP949"},
    {"cseuckr", "CP949"},
    {"ks_c_5601-1987", "CP949"},
    {"ksc5601", "CP949"},
    {"ksc_5601", "CP949"},
    {"korean", "CP949"},
    // A meta element read as ASCII is in no wide character set.
    {"utf-16", "UTF-8"},
    {"utf-16le", "UTF-8"},
    {"utf-16be", "UTF-8"},
    {"unicode", "UTF-8"},
    {"ucs-2", "UTF-8"},
    {"utf-32", "UTF-8"},
    {"utf-32le", "UTF-8"},
    {"utf-32be", "UTF-8"},
    {"ucs-4", "UTF-8"},
};

// The result points into the table or is `label` itself, so it must not be used after the label's
// storage is gone.
std::string_view readingName(std::string_view label) {
    for (const auto& [name, readAs] : kReadAs)
        if (equalsIgnoringCase(label, name)) return readAs;
    return label;
}

// A length of 0 means the page has no mark.
struct ByteOrderMark {
    std::string_view charset;
    std::size_t length = 0;
};

ByteOrderMark byteOrderMarkOf(std::string_view page) {
    if (page.starts_with("\xEF\xBB\xBF")) return {"UTF-8", 3};
    if (page.starts_with("\xFF\xFE")) return {"UTF-16LE", 2};
    if (page.starts_with("\xFE\xFF")) return {"UTF-16BE", 2};
    return {};
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

bool isNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == ':';
}

// The name at the start of an attribute's value ("utf-8" of " utf-8/").
std::string_view charsetNameIn(std::string_view value) {
    const auto start = std::find_if_not(value.begin(), value.end(), isBlank);
    const auto end = std::find_if_not(start, value.end(), isNameCharacter);
    return {start, end};
}

// The charset of a Content-Type value ("text/html; charset=gb2312").
std::string_view charsetOfContentType(std::string_view content) {
    // Goes on to the next "charset" when no equals sign follows this one: in "charset
    // charset=gb2312" the first is passed over and the second gives "gb2312".
    for (std::size_t at = 0;;) {
        at = findIgnoringCase(content, "charset", at);
        if (at == std::string_view::npos) return {};
        at += std::string_view("charset").size();
        while (at < content.size() && isBlank(content[at])) ++at;
        if (at == content.size() || content[at] != '=') continue;
        ++at;
        while (at < content.size() && isBlank(content[at])) ++at;
        if (at < content.size() && (content[at] == '"' || content[at] == '\'')) {
            const std::size_t close = content.find(content[at], at + 1);
            // A quote that is not closed names no character set.
            if (close == std::string_view::npos) return {};
            return content.substr(at + 1, close - at - 1);
        }
        // This may carry more than the name, as in "gb2312; x"; charsetNameIn cuts it at the
        // semicolon.
        return content.substr(at);
    }
}

// A missing attribute and an empty one look the same here. The view points into the parsed tree
// and is valid only while its Document lives.
std::string_view attribute(const GumboElement& element, const char* name) {
    const GumboAttribute* found = gumbo_get_attribute(&element.attributes, name);
    return found ? std::string_view(found->value) : std::string_view();
}

// The first character set the converter knows that a meta element names.
std::string metaCharset(std::string_view page) {
    const std::string_view start = page.substr(0, kCharsetPrescanBytes);
    // Parsing costs far more than looking for the word every naming needs.
    if (findIgnoringCase(start, "charset", 0) == std::string_view::npos) return {};
    // Only the start of the page is parsed, so the cost does not grow with the page. If that parse
    // fails, the page counts as naming nothing.
    const platform::Expected<Document> head = parse(start);
    if (!head) return {};
    std::string found;
    walk(head->root(), [&](const GumboNode& node) {
        // Once a name is found, no later meta element can replace it.
        if (!found.empty()) return false;
        if (node.type != GUMBO_NODE_ELEMENT || node.v.element.tag != GUMBO_TAG_META) return true;
        const GumboElement& meta = node.v.element;
        std::string_view named = attribute(meta, "charset");
        // The charset attribute goes first; content is read only when that is missing or empty and
        // http-equiv is content-type.
        if (named.empty() && equalsIgnoringCase(attribute(meta, "http-equiv"), "content-type"))
            named = charsetOfContentType(attribute(meta, "content"));
        const std::string_view charset = readingName(charsetNameIn(named));
        // A name the converter does not know leaves `found` empty, so a later meta element can
        // still supply one. The name is copied because the tree it may point into goes away with
        // `head`.
        if (platform::knowsCharset(charset)) found = charset;
        return false;
    });
    return found;
}

// The converter may still fail to start (short of memory): the page is then
// read as UTF-8 rather than not at all.
std::string readIn(std::string_view bytes, std::string_view charset) {
    platform::Expected<std::string> text = platform::convertToUtf8(bytes, charset);
    return text ? std::move(*text) : *platform::convertToUtf8(bytes, "UTF-8");
}

// The code page the desktops of a language wrote in, for a locale named
// language_TERRITORY.codeset@modifier.
std::string_view languageCodePage(std::string_view locale) {
    // "sr_RS@latin" gives "sr"; a locale without any of these signs is taken whole.
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    if (language == "zh") {
        const std::string_view territory =
            locale.size() > 2 && locale[2] == '_' ? locale.substr(3, 2) : std::string_view();
        // "zh_TW.UTF-8" has the territory TW and gives Big5, while "zh" alone has none and gives
        // GB18030.
        const bool traditional = territory == "TW" || territory == "HK" || territory == "MO";
        return traditional ? "Big5" : "GB18030";
    }
    constexpr struct {
        std::string_view language;
        std::string_view codePage;
    } kCodePages[] = {
        {"ja", "Shift_JIS"},    {"ko", "EUC-KR"},       {"ru", "windows-1251"},
        {"uk", "windows-1251"}, {"bg", "windows-1251"}, {"sr", "windows-1251"},
        {"el", "windows-1253"}, {"tr", "windows-1254"}, {"pl", "windows-1250"},
        {"cs", "windows-1250"}, {"sk", "windows-1250"}, {"hu", "windows-1250"},
        {"hr", "windows-1250"}, {"sl", "windows-1250"}, {"ro", "windows-1250"},
    };
    for (const auto& [name, codePage] : kCodePages)
        if (language == name) return codePage;
    // Also the answer for locales that name no language, such as "C".
    return "windows-1252";
}

}  // namespace

// Reports only what the page itself says: empty when it has neither a mark nor a usable meta
// element, even if its bytes are valid UTF-8.
std::string declaredCharset(std::string_view page) {
    if (const ByteOrderMark mark = byteOrderMarkOf(page); mark.length)
        return std::string(mark.charset);
    return metaCharset(page);
}

std::string codePageOf(const platform::CharacterLocale& locale) {
    // The locale's legacy code page is that of its strings too.
    if (std::string own = platform::stringCodePageOf(locale); own != "UTF-8") return own;
    return std::string(languageCodePage(locale.name));
}

const std::string& bookCodePage() {
    // Set on the first call, even when several threads make it at once; a later change of locale
    // has no effect.
    static const std::string codePage = codePageOf(platform::characterLocale());
    return codePage;
}

namespace {

// How a page is read: in which character set, whether the page names it,
// and how many bytes of byte-order mark come before its text.
struct Reading {
    std::string charset;
    // True for a mark or a meta element, false when the character set was inferred.
    bool declared = false;
    std::size_t markLength = 0;
};

Reading readingOf(std::string_view page, std::string_view codePage) {
    if (const ByteOrderMark mark = byteOrderMarkOf(page); mark.length)
        return {std::string(mark.charset), true, mark.length};
    if (std::string charset = metaCharset(page); !charset.empty())
        return {std::move(charset), true};
    // Tested before the code page because legacy text with non-ASCII letters is seldom valid UTF-8
    // by chance, while nearly any bytes can be read in a single-byte code page. Plain ASCII ends
    // here too.
    if (platform::isValidUtf8(page)) return {"UTF-8", false};
    // The code page may be a web label: "Shift_JIS" becomes "CP932" here.
    const std::string_view charset = readingName(codePage);
    if (platform::knowsCharset(charset)) return {std::string(charset), false};
    return {"UTF-8", false};
}

}  // namespace

Utf8Page pageToUtf8(std::string_view page, std::string_view codePage) {
    Reading reading = readingOf(page, codePage);
    // The mark is cut off so that it does not become a character of the text. This must come
    // before the next line, which moves the charset away.
    std::string text = readIn(page.substr(reading.markLength), reading.charset);
    return {std::move(text), std::move(reading.charset), reading.declared};
}

// Avoids a copy where it can: the result points into `page`, with `converted` untouched, or into
// `converted`. Both must outlive the result.
std::string_view pageTextInUtf8(std::string_view page, std::string& converted,
                                std::string_view codePage) {
    const Reading reading = readingOf(page, codePage);
    const std::string_view text = page.substr(reading.markLength);
    const bool utf8 =
        equalsIgnoringCase(reading.charset, "UTF-8") || equalsIgnoringCase(reading.charset, "UTF8");
    // A page may declare UTF-8 and still hold invalid bytes, so a declaration alone is not enough
    // to return its bytes unconverted.
    if (utf8 && platform::isValidUtf8(text)) return text;
    converted = readIn(text, reading.charset);
    return converted;
}

}  // namespace html
