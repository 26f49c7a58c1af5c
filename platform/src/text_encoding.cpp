#include "platform/text_encoding.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

struct Utf8Sequence {
    std::size_t length;  // of the sequence, or of its longest start that could go on
    bool valid;
};

// The UTF-8 sequence at `at`. An invalid one spans its lead byte and the
// continuation bytes that fit it (one replacement character for "E4 B8"
// cut short, as browsers read it).
Utf8Sequence sequenceAt(const unsigned char* data, std::size_t size, std::size_t at) {
    const unsigned char lead = data[at];
    if (lead < 0x80) return {1, true};
    std::size_t length = 0;
    unsigned char low = 0x80;  // the range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return {1, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i == size) return {i, false};
        const unsigned char byte = data[at + i];
        if (i == 1 ? byte < low || byte > high : (byte & 0xC0) != 0x80) return {i, false};
    }
    return {length, true};
}

std::string utf8WithReplacements(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t valid = validUtf8Prefix(bytes);
        text.append(bytes.substr(0, valid));
        bytes.remove_prefix(valid);
        if (bytes.empty()) break;
        text.append(kReplacement);
        bytes.remove_prefix(
            sequenceAt(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0)
                .length);
    }
    return text;
}

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return upperAscii(a) == upperAscii(b); });
}

bool isUtf8Name(std::string_view charset) {
    return (charset.size() == 5 && startsWithIgnoringCase(charset, "UTF-8")) ||
           (charset.size() == 4 && startsWithIgnoringCase(charset, "UTF8"));
}

// The converter takes more than names: "//IGNORE" and the like change how it
// reads.
bool isCharsetName(std::string_view charset) {
    return !charset.empty() && charset.size() <= 64 &&
           std::all_of(charset.begin(), charset.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.' || c == ':';
           });
}

// What an unreadable sequence is skipped by: one code unit, so that UTF-16
// and UTF-32 text stays in step.
std::size_t codeUnitBytes(std::string_view charset) {
    for (const std::string_view wide : {"UTF-16", "UTF16", "UCS-2", "UCS2", "UNICODE"})
        if (startsWithIgnoringCase(charset, wide)) return 2;
    for (const std::string_view wide : {"UTF-32", "UTF32", "UCS-4", "UCS4"})
        if (startsWithIgnoringCase(charset, wide)) return 4;
    return 1;
}

class Converter {
public:
    explicit Converter(std::string_view from, std::string_view to = "UTF-8")
        : handle_(iconv_open(std::string(to).c_str(), std::string(from).c_str())) {}
    ~Converter() {
        if (*this) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    explicit operator bool() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return handle_; }

private:
    iconv_t handle_;
};

}  // namespace

std::size_t validUtf8Prefix(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t at = 0;
    while (at < size) {
        // Most text is ASCII: eight bytes at a time.
        std::uint64_t word;
        while (at + sizeof word <= size &&
               (std::memcpy(&word, data + at, sizeof word), (word & 0x8080808080808080u) == 0))
            at += sizeof word;
        if (at == size) break;
        const Utf8Sequence sequence = sequenceAt(data, size, at);
        if (!sequence.valid) return at;
        at += sequence.length;
    }
    return size;
}

bool knowsCharset(std::string_view charset) {
    return isUtf8Name(charset) || (isCharsetName(charset) && Converter(charset));
}

Expected<std::string> convertToUtf8(std::string_view bytes, std::string_view charset) {
    if (isUtf8Name(charset)) return utf8WithReplacements(bytes);
    const Failure unknown{"The character set \"" + std::string(charset) + "\" is not known."};
    if (!isCharsetName(charset)) return unknown;
    const Converter converter(charset);
    if (!converter) return unknown;

    const std::size_t skip = codeUnitBytes(charset);
    std::string text(bytes.size() + bytes.size() / 2 + 16, '\0');
    std::size_t written = 0;
    char* in = const_cast<char*>(bytes.data());  // iconv does not write to it
    std::size_t inLeft = bytes.size();
    for (bool flushed = false; !flushed;) {
        char* out = text.data() + written;
        std::size_t outLeft = text.size() - written;
        // With the input done, a stateful character set may still owe its
        // return to the initial state.
        const bool flushing = inLeft == 0;
        const std::size_t result = flushing
                                       ? iconv(converter.handle(), nullptr, nullptr, &out, &outLeft)
                                       : iconv(converter.handle(), &in, &inLeft, &out, &outLeft);
        const int error = errno;
        written = static_cast<std::size_t>(out - text.data());
        if (result != static_cast<std::size_t>(-1)) {
            flushed = flushing;
        } else if (error == E2BIG) {
            text.resize(text.size() * 2);
        } else {
            // EILSEQ: a sequence the character set does not have; EINVAL: the
            // input ends inside a sequence.
            if (text.size() - written < kReplacement.size()) text.resize(text.size() * 2);
            std::memcpy(text.data() + written, kReplacement.data(), kReplacement.size());
            written += kReplacement.size();
            const std::size_t skipped = error == EINVAL ? inLeft : std::min(skip, inLeft);
            in += skipped;
            inLeft -= skipped;
        }
    }
    text.resize(written);
    return text;
}

Expected<std::string> convertFromUtf8(std::string_view text, std::string_view charset) {
    if (isUtf8Name(charset)) {
        std::string written;
        written.reserve(text.size());
        while (!text.empty()) {
            const std::size_t valid = validUtf8Prefix(text);
            written.append(text.substr(0, valid));
            text.remove_prefix(valid);
            if (text.empty()) break;
            written += '?';
            text.remove_prefix(
                sequenceAt(reinterpret_cast<const unsigned char*>(text.data()), text.size(), 0)
                    .length);
        }
        return written;
    }
    const Failure unknown{"The character set \"" + std::string(charset) + "\" is not known."};
    if (!isCharsetName(charset)) return unknown;
    const Converter converter("UTF-8", charset);
    if (!converter) return unknown;

    std::string written(text.size() + 16, '\0');
    std::size_t size = 0;
    // Converts `in` onto the end of `written`; false at a character the
    // character set lacks, or one cut off, with `in` left on it.
    const auto convert = [&](char*& in, std::size_t& inLeft, bool flush) {
        for (;;) {
            char* out = written.data() + size;
            std::size_t outLeft = written.size() - size;
            const std::size_t result =
                flush ? iconv(converter.handle(), nullptr, nullptr, &out, &outLeft)
                      : iconv(converter.handle(), &in, &inLeft, &out, &outLeft);
            const int error = errno;
            size = static_cast<std::size_t>(out - written.data());
            if (result != static_cast<std::size_t>(-1)) return true;
            if (error != E2BIG) return false;
            written.resize(written.size() * 2);
        }
    };
    char* in = const_cast<char*>(text.data());  // iconv does not write to it
    std::size_t inLeft = text.size();
    while (!convert(in, inLeft, false)) {
        // The '?' goes through the converter too, so that a character set
        // that shifts between states writes it in the right one.
        char mark[] = "?";
        char* markIn = mark;
        std::size_t markLeft = 1;
        convert(markIn, markLeft, false);
        const std::size_t skipped =
            sequenceAt(reinterpret_cast<const unsigned char*>(in), inLeft, 0).length;
        in += skipped;
        inLeft -= skipped;
    }
    char* none = nullptr;
    std::size_t noneLeft = 0;
    convert(none, noneLeft, true);
    written.resize(size);
    return written;
}

CharacterLocale characterLocale() {
    CharacterLocale locale{"C", {}};
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            locale.name = value;
            break;
        }
    }
    // The locale itself, without changing the program's own.
    if (const locale_t handle = newlocale(LC_CTYPE_MASK, locale.name.c_str(), locale_t{})) {
        locale.codeset = nl_langinfo_l(CODESET, handle);
        freelocale(handle);
    }
    return locale;
}

std::string stringCodePageOf(const CharacterLocale& locale) {
    const std::string& codeset = locale.codeset;
    const bool legacy =
        !codeset.empty() && !isUtf8Name(codeset) && codeset != "ANSI_X3.4-1968";  // the C locale's
    return legacy && knowsCharset(codeset) ? codeset : std::string("UTF-8");
}

const std::string& stringCodePage() {
    static const std::string codePage = stringCodePageOf(characterLocale());
    return codePage;
}

}  // namespace platform
