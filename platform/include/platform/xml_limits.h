#pragma once
// A guard run before an XML text reaches the parser. The parser compares
// each attribute of an element with every one before it, so an element with
// very many attributes costs time that grows with the square of their
// number: a third of a megabyte took seconds. No element of a project file
// or a book's document has more than a few dozen, so such texts are refused.

#include "platform/expected.h"
#include "platform/export.h"

#include <cstddef>
#include <string_view>

namespace platform {

inline constexpr std::size_t kMaxXmlAttributes = 256;

// Whether `xml` may be parsed; otherwise why not ("the element at line 3 has
// more than 256 attributes"). Takes time in proportion to the text's length;
// comments, CDATA sections, processing instructions and declarations are
// passed over as the parser does.
QB_PLATFORM_API Expected<void> admitXml(std::string_view xml);

}  // namespace platform
