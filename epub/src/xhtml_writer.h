#pragma once
// A page as the XHTML of an EPUB content document, written as its parse goes
// by: the start of each element, its text and comments, and its end, in
// document order. Two readers feed it: the walk of the HTML5 parser's tree,
// and the plain reading of a page that parser would only nest
// (plain_page.h); both give the same calls for such a page, so the XHTML
// does not depend on the route.

#include "epub/xhtml_page.h"

#include <gumbo.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace epub {

// An attribute as the HTML5 parser gives it: the name in lower case (SVG's
// mixed-case names restored), a namespace prefix the parser recognised
// taken off into `space`, and references in the value decoded.
struct PageAttribute {
    std::string_view name;
    GumboAttributeNamespaceEnum space = GUMBO_ATTR_NAMESPACE_NONE;
    std::string_view value;
};

struct PageElement {
    GumboTag tag = GUMBO_TAG_UNKNOWN;
    GumboNamespaceEnum space = GUMBO_NAMESPACE_HTML;
    std::string_view name;  // in lower case, as the page spells it
    std::span<const PageAttribute> attributes;

    std::optional<std::string_view> attribute(std::string_view attributeName) const;
    bool isHtml(GumboTag htmlTag) const { return space == GUMBO_NAMESPACE_HTML && tag == htmlTag; }
};

class XhtmlWriter {
public:
    // `pagePath` (the page's path in the source folder) and `renames` must
    // outlive the writer.
    XhtmlWriter(std::string_view pagePath, const PageRenames& renames);
    XhtmlWriter(std::string_view pagePath, PageRenames&& renames) = delete;
    XhtmlWriter(const XhtmlWriter&) = delete;
    XhtmlWriter& operator=(const XhtmlWriter&) = delete;

    // Every start is followed by its end, after the element's children when
    // it returns true; false (void elements, pictures from the web, the
    // character set's declaration) when the element takes no children.
    bool startElement(const PageElement& element);
    void endElement();
    void text(std::string_view text);
    void cdata(std::string_view text);
    void comment(std::string_view text);

    // Room for about `bytes` of XHTML, so that a large page's text is not
    // copied over and over as it grows.
    void expect(std::size_t bytes) { out_.reserve(bytes); }

    // The XHTML and the facts, once every element has ended.
    XhtmlPage finish();

private:
    // Ends an open start tag: a foreign element is written "<name/>" when its
    // end comes next.
    void closeStartTag();
    void writeAttributes(const PageElement& element);
    void dropDanglingIdReferences();
    void writeNamespace(const PageElement& element);
    void writeLanguage(const PageElement& html);
    void noteFacts(const PageElement& element);
    bool writeRemotePicture(const PageElement& element);
    std::string rewritten(const PageElement& element, std::string_view name,
                          std::string_view value) const;

    std::string_view pagePath_;
    const PageRenames& renames_;
    std::string archivePath_;
    XhtmlPage page_;
    std::string& out_ = page_.xhtml;
    // The names the end tags take, innermost last: empty for an element
    // written without tags.
    std::vector<std::string> openNames_;
    // Text written as it is: a script's, or a style's with its references
    // rewritten.
    enum class RawText { none, script, style };
    bool startTagOpen_ = false;  // a foreign element's start tag, without its '>'
    RawText startTagRawText_ = RawText::none;
    RawText rawText_ = RawText::none;
    // Where the <head> element's children begin, and whether one is a
    // <title>: a page without one is given one there when its head ends.
    std::size_t headDepth_ = 0;
    std::size_t headChildrenAt_ = 0;
    bool headHasTitle_ = false;
    // The first HTML <title> outside a template, whose text is the page's
    // title.
    std::size_t templateDepth_ = 0;
    std::size_t titleDepth_ = 0;
    bool titleSeen_ = false;
    std::string titleText_;
    // The page's IDs, and where attributes that name some of them stand.
    struct IdReferences {
        std::size_t start;  // of the attribute's text in the XHTML, with its space
        std::size_t end;
        std::string ids;
    };
    std::unordered_set<std::string> ids_;
    std::vector<IdReferences> idReferences_;
};

// Writes the tree of a page the HTML5 parser read, from its document node.
void writeParsedPage(const GumboNode& document, XhtmlWriter& writer);

}  // namespace epub
