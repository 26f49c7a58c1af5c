/*
 * Finds out how a page's bytes are encoded and turns them into UTF-8. The checks look only at the
 * bytes or the label they are given and keep no state, so the choice between mark, label and UTF-8
 * test lies with the caller. The conversion maps the label to a name iconv knows and feeds the
 * bytes through in pieces, replacing what cannot be read instead of failing.
 */
#include "page_encoding.h"

#include "text.h"

#include <iconv.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <utility>

namespace epub {

namespace {

// What browsers read for a label where its name alone would mislead the
// system's converter: Latin-1 and ASCII mean windows-1252 on the web, the
// simplified Chinese labels GB18030's superset, and so on.
std::string converterName(std::string_view label) {
    static constexpr std::pair<const char*, const char*> kAliases[] = {
        {"iso-8859-1", "WINDOWS-1252"},
        {"latin1", "WINDOWS-1252"},
        {"us-ascii", "WINDOWS-1252"},
        {"ascii", "WINDOWS-1252"},
        {"gb2312", "GB18030"},
        {"gbk", "GB18030"},
        {"x-gbk", "GB18030"},
        {"shift_jis", "CP932"},
        {"sjis", "CP932"},
        {"euc-kr", "CP949"},
        {"big5", "BIG5-HKSCS"},
    };
    const std::string name = lower(label);
    for (const auto& [alias, converter] : kAliases) {
        if (name == alias) return converter;
    }
    // Other labels go to iconv in lower case, and iconv_open decides whether they are known.
    return name;
}

}  // namespace

std::optional<std::string> charsetFromByteOrderMark(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return "utf-8";
    if (bytes.starts_with("\xFF\xFE")) return "utf-16le";
    if (bytes.starts_with("\xFE\xFF")) return "utf-16be";
    return std::nullopt;
}

// Strict check of the whole input; empty and pure ASCII input pass. Each lead byte sets how many
// bytes follow and the lowest code that needs that length.
bool isUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t follow = 0;
        unsigned int lowest = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            follow = 1;
            lowest = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            follow = 2;
            lowest = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            follow = 3;
            lowest = 0x10000;
        } else {
            return false;
        }
        // The last byte of the sequence is at i + follow, so a character cut off at the end fails
        // here, before it is read.
        if (i + follow >= bytes.size()) return false;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes. E2 82 AC starts as 2, then becomes 0x82 and 0x20AC.
        unsigned int code = c & (0x3F >> follow);
        for (std::size_t k = 1; k <= follow; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Refuses overlong forms (C0 80 gives 0, below 0x80), codes past the end of Unicode, and
        // surrogates.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += follow + 1;
    }
    return true;
}

bool isUtf8Label(std::string_view label) {
    const std::string name = lower(label);
    return name == "utf-8" || name == "utf8" || name == "unicode-1-1-utf-8" || name == "utf-16" ||
           name == "utf-16le" || name == "utf-16be";
}

platform::Expected<std::string> convertToUtf8(std::string_view bytes, std::string_view label) {
    const std::string from = converterName(label);
    if (const auto mark = charsetFromByteOrderMark(bytes); mark && lower(label) == *mark) {
        // The UTF-8 mark is three bytes long, both UTF-16 marks two.
        bytes.remove_prefix(*mark == "utf-8" ? 3 : 2);
    }
    const iconv_t converter = iconv_open("UTF-8", from.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return platform::Failure{"unknown character set " + std::string(label)};
    }
    std::string out;
    out.reserve(bytes.size() * 2);
    std::array<char, 16384> chunk;
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        // The output window starts afresh each turn, so a full chunk (E2BIG) just means another
        // turn from where the input stopped.
        char* outNext = chunk.data();
        std::size_t outLeft = chunk.size();
        const std::size_t done = iconv(converter, &in, &inLeft, &outNext, &outLeft);
        // Comes before the error check, because iconv may have converted good text ahead of the
        // bad byte.
        out.append(chunk.data(), outNext);
        if (done != static_cast<std::size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // A byte that is no character, or a character cut off at the end.
        out += "\xEF\xBF\xBD";
        // iconv stops at the bad byte without passing it, so stepping over it by hand keeps the
        // loop from hanging.
        ++in;
        --inLeft;
        // Returns the converter to its initial shift state, so that text after the bad byte is
        // read afresh.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(converter);
    return out;
}

}  // namespace epub
