/*
 * Turns an XML document into the bytes of a project file and supplies the parser settings for
 * reading one. Formatting walks the top-level nodes and then recurses through the elements, with
 * all output appended to one string. Text, attributes and CDATA sections are each escaped in their
 * own way, so that the parser gives back the same values. Declarations, elements, text and CDATA
 * are written; other nodes, such as comments, are passed over.
 */
#include "project_file_xml.h"

#include "project/project_error.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace project::project_file_xml {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A carriage return is written as a reference: the parser turns a raw one
// into a line feed.
void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '\r': out += "&#13;"; break;
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
}

// The cast matters because isspace is undefined for negative values, which bytes above 127 have
// where char is signed.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The parser drops text made of whitespace alone, so such a text is written
// as character references.
void appendText(std::string& out, std::string_view text) {
    // Empty text needs its own test, since all_of is true for an empty range. A text of two spaces
    // becomes "&#32;&#32;", while "a b" goes through the ordinary escaping.
    if (text.empty() || !std::all_of(text.begin(), text.end(), isBlank)) {
        appendEscaped(out, text);
        return;
    }
    for (const char c : text) {
        out += "&#" + std::to_string(static_cast<unsigned char>(c)) + ';';
    }
}

// "]]>" cannot stand inside a CDATA section: the section ends between "]]"
// and ">" and a new one continues the text.
void appendCdata(std::string& out, std::string_view text) {
    constexpr std::string_view kEnd = "]]>";
    out += "<![CDATA[";
    std::size_t from = 0;
    for (std::size_t at = text.find(kEnd); at != std::string_view::npos;
         at = text.find(kEnd, from)) {
        // For "a]]>b" the match is at 1, so "a]]" closes the first section and the search goes on
        // at 3 with ">b" in the next one.
        out += text.substr(from, at + 2 - from);
        out += "]]><![CDATA[";
        from = at + 2;
    }
    out += text.substr(from);
    out += kEnd;
}

void startLine(std::string& out, int depth) {
    // After text the output does not end in a line feed, so a line end is added; after an element
    // it already does. Depth 1 gets no indent and depth 3 gets four spaces.
    if (!out.empty() && out.back() != '\n') out += kLineEnd;
    out.append(static_cast<std::size_t>(2 * (depth - 1)), ' ');
}

void writeElement(std::string& out, const tinyxml2::XMLElement& element, int depth) {
    // Checked before the element is written, and the exception discards the whole string, so the
    // caller gets no partial text.
    if (depth > kMaxReadableDepth) {
        throw ProjectError("elements are nested more than " + std::to_string(kMaxReadableDepth) +
                           " levels deep; such a project file could not be read back");
    }
    startLine(out, depth);
    out += '<';
    out += element.Name();
    for (const auto* attribute = element.FirstAttribute(); attribute;
         attribute = attribute->Next()) {
        out += ' ';
        out += attribute->Name();
        out += "=\"";
        appendEscaped(out, attribute->Value());
        out += '"';
    }
    if (element.NoChildren()) {
        out += "/>";
        out += kLineEnd;
        return;
    }
    out += '>';
    bool endsWithElement = false;
    for (const auto* child = element.FirstChild(); child; child = child->NextSibling()) {
        if (const auto* childElement = child->ToElement()) {
            writeElement(out, *childElement, depth + 1);
            endsWithElement = true;
        } else if (const auto* text = child->ToText()) {
            text->CData() ? appendCdata(out, text->Value()) : appendText(out, text->Value());
            endsWithElement = false;
        }
    }
    // The closing tag gets its own line only after a child element. After text it must follow
    // directly, because an added line break would become part of the value.
    if (endsWithElement) startLine(out, depth);
    out += "</";
    out += element.Name();
    out += '>';
    out += kLineEnd;
}

}  // namespace

std::unique_ptr<tinyxml2::XMLDocument> newDocument() {
    // The first argument turns on entity decoding, which the escapes written above depend on.
    return std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
}

std::string format(const tinyxml2::XMLDocument& document) {
    std::string out;
    for (const auto* node = document.FirstChild(); node; node = node->NextSibling()) {
        if (const auto* declaration = node->ToDeclaration()) {
            out += "<?";
            out += declaration->Value();
            out += "?>";
            out += kLineEnd;
        } else if (const auto* element = node->ToElement()) {
            writeElement(out, *element, 1);
        }
    }
    return out;
}

// The view points into the document, so it must be copied if it is to outlive the element.
std::string_view firstText(const tinyxml2::XMLElement& element) {
    for (const auto* node = element.FirstChild(); node; node = node->NextSibling()) {
        if (const auto* text = node->ToText(); text && !text->CData()) return text->Value();
    }
    return {};
}

}  // namespace project::project_file_xml
