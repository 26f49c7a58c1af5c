/*
 * Converts one HTML page to XHTML and resolves the URLs written in a page to paths within the
 * book. convertToXhtml brings the bytes to UTF-8, checks the size, and tries the one-pass reader
 * first; if that declines, it parses the page and replays the tree into a new writer through
 * writeParsedPage. Both routes drive the same XhtmlWriter interface. resolveReference works on
 * text alone: it does not check that the file exists.
 */
#include "epub/xhtml_page.h"

#include "plain_page.h"
#include "text.h"
#include "xhtml_writer.h"

#include "html/document.h"
#include "html/page_encoding.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace epub {

namespace {

// Gives -1 for a character that is no hex digit, which callers must test before using the value.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> resolveReference(std::string_view url, std::string_view fromPath) {
    url = url.substr(0, std::min(url.find_first_of("?#"), url.size()));
    // Leading and trailing spaces do not count in a URL.
    while (!url.empty() && std::isspace(static_cast<unsigned char>(url.front())))
        url.remove_prefix(1);
    while (!url.empty() && std::isspace(static_cast<unsigned char>(url.back())))
        url.remove_suffix(1);
    // Two leading slashes name a host, not a file of the book.
    if (url.empty() || url.starts_with("//") || url.starts_with("\\\\")) return std::nullopt;
    // A path from the book's root leaves the page's folder behind.
    const bool fromRoot = url.front() == '/' || url.front() == '\\';
    if (fromRoot) fromPath = {};
    const std::size_t colon = url.find(':');
    if (colon != std::string_view::npos && url.find('/') > colon) return std::nullopt;
    std::string decoded;
    for (std::size_t i = 0; i < url.size(); ++i) {
        // A '%' without two hex digits after it is kept as it stands.
        if (url[i] == '%' && i + 2 < url.size() && hexValue(url[i + 1]) >= 0 &&
            hexValue(url[i + 2]) >= 0) {
            decoded += static_cast<char>(hexValue(url[i + 1]) * 16 + hexValue(url[i + 2]));
            i += 2;
        } else {
            decoded += url[i] == '\\' ? '/' : url[i];
        }
    }
    std::vector<std::string> names;
    const std::size_t slash = fromPath.rfind('/');
    // Decoding comes before the split into names, so "%2e%2e" counts as "..". For the page
    // "docs/a/p.html", "../img/x%20y.png" joins to "docs/a/../img/x y.png" and ends as "docs/img/x
    // y.png".
    std::string joined =
        (slash == std::string_view::npos ? std::string()
                                         : std::string(fromPath.substr(0, slash + 1))) +
        decoded;
    std::size_t start = 0;
    while (start <= joined.size()) {
        const std::size_t end = std::min(joined.find('/', start), joined.size());
        const std::string name = joined.substr(start, end - start);
        if (name == "..") {
            // More steps up than there are folders would leave the book, so there is no target.
            if (names.empty()) return std::nullopt;
            names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        // After the last name this passes the size and ends the loop. Empty names are dropped, so
        // "img/" and "img" give the same path.
        start = end + 1;
    }
    std::string path;
    for (const std::string& name : names) path += (path.empty() ? "" : "/") + name;
    return path;
}

void writeParsedPage(const GumboNode& document, XhtmlWriter& writer) {
    // Both buffers are reused from element to element, so the views passed to startElement hold
    // only until the next element is entered.
    std::vector<PageAttribute> attributes;
    std::string unknownName;
    html::walk(
        document,
        [&](const GumboNode& node) {
            switch (node.type) {
            case GUMBO_NODE_DOCUMENT: return true;
            case GUMBO_NODE_ELEMENT:
            case GUMBO_NODE_TEMPLATE: {
                const GumboElement& element = node.v.element;
                attributes.clear();
                for (unsigned i = 0; i < element.attributes.length; ++i) {
                    const auto& attribute =
                        *static_cast<const GumboAttribute*>(element.attributes.data[i]);
                    attributes.push_back(
                        {attribute.name, attribute.attr_namespace, attribute.value});
                }
                std::string_view name;
                if (element.tag != GUMBO_TAG_UNKNOWN) {
                    name = gumbo_normalized_tagname(element.tag);
                } else {
                    // Gumbo has no normalized name for an unknown tag, so the name is cut from the
                    // source text. The call narrows the piece in place, hence the copy.
                    GumboStringPiece original = element.original_tag;
                    gumbo_tag_from_original_text(&original);
                    unknownName = lower(std::string_view(original.data, original.length));
                    name = unknownName;
                }
                return writer.startElement({element.tag, element.tag_namespace, name, attributes});
            }
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_WHITESPACE: writer.text(node.v.text.text); return false;
            case GUMBO_NODE_CDATA: writer.cdata(node.v.text.text); return false;
            case GUMBO_NODE_COMMENT: writer.comment(node.v.text.text); return false;
            }
            return false;
        },
        [&](const GumboNode& node) {
            // Matches the node types that called startElement above, so that text and comments
            // close nothing.
            if (node.type == GUMBO_NODE_ELEMENT || node.type == GUMBO_NODE_TEMPLATE) {
                writer.endElement();
            }
        });
}

platform::Expected<XhtmlPage> convertToXhtml(std::string_view bytes, std::string_view pagePath,
                                             const PageRenames& renames) {
    std::string converted;
    // `utf8` may point into `converted`, which therefore has to live until the page is written.
    const std::string_view utf8 = html::pageTextInUtf8(bytes, converted);
    if (auto admitted = html::admitPageSize(utf8.size()); !admitted) {
        return platform::Failure{admitted.reason()};
    }
    // The XHTML of a page is about as long as the page: its tags closed,
    // some characters escaped, a few attributes dropped.
    const std::size_t expected = utf8.size() + utf8.size() / 8 + 4096;
    {
        // This writer has its own scope because a declined page leaves it partly filled; the
        // parser's route must start with an empty one.
        XhtmlWriter writer(pagePath, renames);
        writer.expect(expected);
        if (writePlainPage(utf8, writer)) return writer.finish();
    }
    platform::Expected<html::Document> parsed = html::parse(utf8);
    if (!parsed) return platform::Failure{parsed.reason()};
    XhtmlWriter writer(pagePath, renames);
    writer.expect(expected);
    writeParsedPage(parsed->document(), writer);
    return writer.finish();
}

}  // namespace epub
