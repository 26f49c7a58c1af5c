#pragma once
// The project file as bytes: the layout the writer gives it and the reading
// of text and CDATA values.

#include <tinyxml2.h>

#include <memory>
#include <string>
#include <string_view>

namespace project::project_file_xml {

// The deepest element nesting the parser accepts, counting the root as 1.
inline constexpr int kMaxReadableDepth = TINYXML2_MAX_ELEMENT_DEPTH - 2;

// A new document that keeps whitespace inside text as it is.
std::unique_ptr<tinyxml2::XMLDocument> newDocument();

// The document's text: the declaration and CR LF, then every element on a
// line of its own, indented by its depth. The five predefined entities stand
// for `"` `&` `'` `<` `>`; other bytes are written as they are. Throws
// ProjectError when elements nest deeper than kMaxReadableDepth, so nothing
// is written that could not be read back.
std::string format(const tinyxml2::XMLDocument& document);

// The value of the element's first text child (CDATA sections are not text),
// or empty.
std::string_view firstText(const tinyxml2::XMLElement& element);

// The element's first CDATA section, continued by the sections that follow it
// directly (the writer splits a text holding "]]>" into adjacent sections);
// empty when there is none.
std::string cdataText(const tinyxml2::XMLElement& element);

}  // namespace project::project_file_xml
