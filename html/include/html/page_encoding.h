#pragma once
// How the bytes of a page become UTF-8: the one rule of every program that
// reads pages (the reader's web view, search index and titles, the EPUB
// export). A page that names its character set is read in it; one that
// names none is read as UTF-8 when its bytes are valid UTF-8, and otherwise
// in the book's code page, the one its pages were written in on the desktop
// the book was made for. Bytes not valid in the character set read become
// replacement characters: a page is always read whole.
//
// Names are taken as the reader's web view takes them, so that every
// program reads the text the reader shows: "iso-8859-1" and "us-ascii" are
// windows-1252, "gb2312" and "gbk" are GB18030, "big5" is Big5-HKSCS,
// "shift_jis" is Windows' Shift_JIS (CP932), "euc-kr" Windows' Korean
// (CP949), and a meta element naming UTF-16, found by reading the page's
// bytes as ASCII, means UTF-8.

#include "platform/text_encoding.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace html {

// How far into a page a meta element may name its character set, as far as
// browsers look.
inline constexpr std::size_t kCharsetPrescanBytes = 1024;

// The character set a page is read in when it names one: its byte-order
// mark ("UTF-8", "UTF-16LE", "UTF-16BE"), else the first <meta charset> or
// <meta http-equiv="Content-Type" content="...; charset=..."> within its
// first kCharsetPrescanBytes that names one the converter knows, by the name
// it is read in ("GB18030" for "gb2312"). Empty when the page names none.
std::string declaredCharset(std::string_view page);

// The code page of pages that name no character set and are not UTF-8: the
// locale's own character set when it is a legacy one ("GBK" in zh_CN.GBK),
// otherwise the code page the desktops of the locale's language wrote in
// ("GB18030", a superset of GBK, for simplified Chinese; "Big5" for
// traditional; "windows-1252" when nothing else fits).
std::string codePageOf(const platform::CharacterLocale& locale);

// The code page of the running program's locale, read once.
const std::string& bookCodePage();

struct Utf8Page {
    std::string text;       // the page in UTF-8, without a byte-order mark
    std::string charset;    // the character set it was read in
    bool declared = false;  // named by the page itself (declaredCharset)
};

// The page in UTF-8, read as described above. `codePage` is read by the
// names of the web view; one the converter does not know reads as UTF-8.
Utf8Page pageToUtf8(std::string_view page, std::string_view codePage = bookCodePage());

// The same text, without a copy where the page is valid UTF-8 and read as
// UTF-8 already (a large page is then held once, not twice): a view of
// `page` then, else of `converted`, which receives the conversion.
std::string_view pageTextInUtf8(std::string_view page, std::string& converted,
                                std::string_view codePage = bookCodePage());

}  // namespace html
