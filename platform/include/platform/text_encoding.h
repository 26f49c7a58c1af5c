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

}  // namespace platform
