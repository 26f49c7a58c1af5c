#pragma once
// Text in other character sets, made UTF-8 by the system's converter, and
// the locale that says which character set text on this machine is in.

#include "platform/expected.h"
#include "platform/export.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The length of the longest prefix of `bytes` that is valid UTF-8: no
// overlong forms, surrogates or code points past U+10FFFF, and no sequence
// cut off at the end. `bytes.size()` when they are valid throughout.
QB_PLATFORM_API std::size_t validUtf8Prefix(std::string_view bytes);

inline bool isValidUtf8(std::string_view bytes) { return validUtf8Prefix(bytes) == bytes.size(); }

// Whether the converter reads the character set `charset` ("GB18030",
// "windows-1252", "UTF-16LE"; case is ignored). Only names made of letters,
// digits and "-_.:" are taken.
QB_PLATFORM_API bool knowsCharset(std::string_view charset);

// `bytes`, written in `charset`, as UTF-8. A sequence that is not valid in
// that character set, or cut off at the end, becomes one replacement
// character (U+FFFD) and reading goes on after it; nothing is dropped. A
// byte-order mark is text like any other (U+FEFF). Fails only for a
// character set the converter does not know.
QB_PLATFORM_API Expected<std::string> convertToUtf8(std::string_view bytes,
                                                    std::string_view charset);

// UTF-8 `text` written in `charset`. A character that `charset` cannot hold
// becomes one '?', as the system writes it into an 8-bit string: the text
// stays readable and no word runs into the next. An invalid UTF-8 sequence
// counts as one such character. Fails only for a character set the converter
// does not know.
QB_PLATFORM_API Expected<std::string> convertFromUtf8(std::string_view text,
                                                      std::string_view charset);

// The locale of the character type, as setlocale takes it from the
// environment.
struct CharacterLocale {
    // LC_ALL, else LC_CTYPE, else LANG ("zh_CN.GBK", "de_DE.UTF-8"); "C"
    // when none is set.
    std::string name;
    // The character set the locale writes text in ("GBK", "UTF-8",
    // "ANSI_X3.4-1968" for "C"); empty when the locale is not installed.
    std::string codeset;
};

QB_PLATFORM_API CharacterLocale characterLocale();

// The character set of the programs' 8-bit strings (a project's settings and
// table, paths) on a machine of `locale`: the locale's own when it is a legacy
// one the converter knows ("GBK" in zh_CN.GBK), else "UTF-8" (a UTF-8 locale,
// and the C locale, whose strings the desktop writes in UTF-8).
QB_PLATFORM_API std::string stringCodePageOf(const CharacterLocale& locale);

// That of the running program's locale, read once.
QB_PLATFORM_API const std::string& stringCodePage();

}  // namespace platform
