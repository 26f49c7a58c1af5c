#pragma once
// The character set of a page's bytes and their conversion to UTF-8.

#include "platform/expected.h"

#include <optional>
#include <string>
#include <string_view>

namespace epub {

// "utf-8", "utf-16le" or "utf-16be" when the bytes start with that byte-order
// mark.
std::optional<std::string> charsetFromByteOrderMark(std::string_view bytes);

bool isUtf8(std::string_view bytes);
// Whether the label a page's <meta> names means UTF-8 (a <meta> that claims
// UTF-16 is read as UTF-8, as browsers do: bytes it could be read from would
// hold no such <meta>).
bool isUtf8Label(std::string_view label);

// The bytes in UTF-8, read in the character set `label` names (the labels
// browsers know; a byte-order mark is dropped); a byte that is no character
// of it becomes U+FFFD. A failure for a character set the system cannot
// convert.
platform::Expected<std::string> convertToUtf8(std::string_view bytes, std::string_view label);

}  // namespace epub
