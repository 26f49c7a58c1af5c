#include "epub/xhtml_page.h"

#include "text.h"

#include "package_files.h"

#include "html/document.h"
#include "html/page_encoding.h"
#include "html/page_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace epub {

namespace {

constexpr const char* kXhtmlNamespace = "http://www.w3.org/1999/xhtml";
constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr const char* kMathNamespace = "http://www.w3.org/1998/Math/MathML";

const GumboNode* childAt(const GumboVector& children, unsigned int index) {
    return static_cast<const GumboNode*>(children.data[index]);
}

const char* attributeOf(const GumboElement& element, const char* name) {
    const GumboAttribute* found = gumbo_get_attribute(&element.attributes, name);
    return found ? found->value : nullptr;
}

bool isVoid(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_BASEFONT:
    case GUMBO_TAG_BGSOUND:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_FRAME:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_KEYGEN:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_META:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_WBR: return true;
    default: return false;
    }
}

// A name XML accepts without a namespace prefix: letters, digits and
// ". - _" (bytes of other scripts are taken as letters), not starting with a
// digit, '.' or '-'.
bool isPlainXmlName(std::string_view name) {
    if (name.empty()) return false;
    const auto first = static_cast<unsigned char>(name.front());
    if (!(std::isalpha(first) || first == '_' || first >= 0x80)) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || u == '.' || u == '-' || u == '_' || u >= 0x80;
    });
}

// The element's name as XML spells it: SVG's mixed-case names restored;
// empty when XML has no name for it.
std::string elementName(const GumboElement& element) {
    std::string name;
    if (element.tag != GUMBO_TAG_UNKNOWN) {
        name = gumbo_normalized_tagname(element.tag);
    } else {
        GumboStringPiece original = element.original_tag;
        gumbo_tag_from_original_text(&original);
        name = lower(std::string_view(original.data, original.length));
    }
    if (element.tag_namespace == GUMBO_NAMESPACE_SVG) {
        const GumboStringPiece piece{name.data(), name.size()};
        if (const char* svgName = gumbo_normalize_svg_tagname(&piece)) name = svgName;
    }
    return isPlainXmlName(name) ? name : std::string();
}

// The attribute's name in the page's XML; empty for one XML cannot carry or
// that the page is given anew (namespace declarations).
std::string attributeName(const GumboAttribute& attribute) {
    const std::string_view name = attribute.name;
    switch (attribute.attr_namespace) {
    case GUMBO_ATTR_NAMESPACE_XLINK: return "xlink:" + std::string(name);
    case GUMBO_ATTR_NAMESPACE_XML: return "xml:" + std::string(name);
    case GUMBO_ATTR_NAMESPACE_XMLNS: return {};
    case GUMBO_ATTR_NAMESPACE_NONE: break;
    }
    if (name == "xmlns") return {};
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos) return isPlainXmlName(name) ? std::string(name) : "";
    const std::string_view prefix = name.substr(0, colon);
    const std::string_view local = name.substr(colon + 1);
    if ((prefix == "xml" || prefix == "epub" || prefix == "xlink") && isPlainXmlName(local)) {
        return std::string(name);
    }
    return {};
}

// Appends `text` escaped for XML, without the characters XML forbids.
void appendEscaped(std::string& out, std::string_view text, bool inAttribute) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '&': out += "&amp;"; continue;
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
        case '"': out += inAttribute ? "&quot;" : "\""; continue;
        default: break;
        }
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        if (c == '\r') {
            out += "&#13;";
            continue;
        }
        // U+FFFE and U+FFFF are not characters in XML.
        if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE) {
            i += 2;
            continue;
        }
        out += static_cast<char>(c);
    }
}

// Script and style text as it is, in CDATA sections where it holds markup
// characters, so that the script reads the same.
void appendRawText(std::string& out, std::string_view text) {
    if (text.find_first_of("<&") == std::string_view::npos) {
        out += text;
        return;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("]]>", start);
        out += "<![CDATA[";
        if (end == std::string_view::npos) {
            out += text.substr(start);
            out += "]]>";
            return;
        }
        out += text.substr(start, end + 2 - start);  // "]]" here, ">" in the next section
        out += "]]>";
        start = end + 2;
    }
}

void appendComment(std::string& out, std::string_view text) {
    std::string safe;
    for (char c : text) {
        if (c == '-' && !safe.empty() && safe.back() == '-') safe += ' ';
        safe += c;
    }
    if (!safe.empty() && safe.back() == '-') safe += ' ';
    out += "<!--" + safe + "-->";
}

bool isRemote(std::string_view url) {
    const std::string start = lower(url.substr(0, 8));
    return start.starts_with("http://") || start.starts_with("https://") || start.starts_with("//");
}

class XhtmlWriter {
public:
    XhtmlWriter(std::string_view pagePath, const PageRenames& renames)
        : pagePath_(pagePath), renames_(renames) {
        const auto renamed = renames.find(std::string(pagePath));
        archivePath_ = renamed == renames.end() ? std::string(pagePath) : renamed->second;
    }

    XhtmlPage write(const html::Document& page) {
        page_.xhtml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n";
        html::walk(
            page.document(), [this](const GumboNode& node) { return enter(node); },
            [this](const GumboNode& node) { leave(node); });
        page_.xhtml += '\n';
        page_.facts.title = html::titleOf(page);
        return std::move(page_);
    }

private:
    // Writes the node, or the start tag of an element; true when its
    // children are to be written.
    bool enter(const GumboNode& node) {
        switch (node.type) {
        case GUMBO_NODE_DOCUMENT: return true;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: return startElement(node);
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
            if (rawText_) {
                appendRawText(page_.xhtml, node.v.text.text);
            } else {
                appendEscaped(page_.xhtml, node.v.text.text, false);
            }
            return false;
        case GUMBO_NODE_CDATA: appendRawText(page_.xhtml, node.v.text.text); return false;
        case GUMBO_NODE_COMMENT: appendComment(page_.xhtml, node.v.text.text); return false;
        }
        return false;
    }

    // Writes the end tag of an element whose start tag is open.
    void leave(const GumboNode& node) {
        if (node.type != GUMBO_NODE_ELEMENT && node.type != GUMBO_NODE_TEMPLATE) return;
        rawText_ = false;
        const std::string name = std::move(openNames_.back());
        openNames_.pop_back();
        if (!name.empty()) page_.xhtml += "</" + name + '>';
    }

    // Writes the start tag and notes the name its end tag takes: empty for a
    // void element (written whole), an element left out, or one XML has no
    // name for (its children are written all the same).
    bool startElement(const GumboNode& node) {
        const GumboElement& element = node.v.element;
        openNames_.emplace_back();
        if (writeRemotePicture(element)) return false;
        noteFacts(element);
        if (isCharsetDeclaration(element)) return false;
        std::string name = elementName(element);
        if (name.empty()) return true;
        std::string& out = page_.xhtml;
        out += '<';
        out += name;
        writeNamespace(element);
        for (unsigned int i = 0; i < element.attributes.length; ++i) {
            const auto& attribute = *static_cast<const GumboAttribute*>(element.attributes.data[i]);
            const std::string attrName = attributeName(attribute);
            if (attrName.empty()) continue;
            out += ' ';
            out += attrName;
            out += "=\"";
            appendEscaped(out, rewritten(element, attrName, attribute.value), true);
            out += '"';
        }
        if (element.tag == GUMBO_TAG_HTML && element.tag_namespace == GUMBO_NAMESPACE_HTML) {
            writeLanguage(element);
        }
        const bool html = element.tag_namespace == GUMBO_NAMESPACE_HTML;
        if ((html && isVoid(element.tag)) || (!html && element.children.length == 0)) {
            out += " />";
            return false;
        }
        out += '>';
        rawText_ = element.tag == GUMBO_TAG_SCRIPT || element.tag == GUMBO_TAG_STYLE;
        if (element.tag == GUMBO_TAG_HEAD && !hasTitleElement(node)) {
            // A content document needs a title; the page's file name stands in.
            const std::size_t slash = pagePath_.rfind('/');
            out += "<title>";
            appendEscaped(out, pagePath_.substr(slash == std::string_view::npos ? 0 : slash + 1),
                          false);
            out += "</title>";
        }
        openNames_.back() = std::move(name);
        return true;
    }

    static bool hasTitleElement(const GumboNode& head) {
        const GumboVector& children = head.v.element.children;
        for (unsigned int i = 0; i < children.length; ++i) {
            const GumboNode& child = *childAt(children, i);
            if (child.type == GUMBO_NODE_ELEMENT && child.v.element.tag == GUMBO_TAG_TITLE) {
                return true;
            }
        }
        return false;
    }

    // The page is UTF-8 now and says so in its XML declaration: a <meta>
    // naming another character set would be wrong.
    static bool isCharsetDeclaration(const GumboElement& element) {
        if (element.tag != GUMBO_TAG_META) return false;
        if (attributeOf(element, "charset")) return true;
        const char* equiv = attributeOf(element, "http-equiv");
        return equiv && lower(equiv) == "content-type";
    }

    // Each namespace is declared on the element that opens it: <html>, <svg>
    // and <math>.
    void writeNamespace(const GumboElement& element) {
        const char* uri = nullptr;
        if (element.tag == GUMBO_TAG_HTML && element.tag_namespace == GUMBO_NAMESPACE_HTML) {
            uri = kXhtmlNamespace;
        } else if (element.tag == GUMBO_TAG_SVG && element.tag_namespace == GUMBO_NAMESPACE_SVG) {
            uri = kSvgNamespace;
        } else if (element.tag == GUMBO_TAG_MATH &&
                   element.tag_namespace == GUMBO_NAMESPACE_MATHML) {
            uri = kMathNamespace;
        }
        if (!uri) return;
        page_.xhtml += " xmlns=\"";
        page_.xhtml += uri;
        page_.xhtml += '"';
        if (uri == kXhtmlNamespace) page_.xhtml += " xmlns:epub=\"http://www.idpf.org/2007/ops\"";
        if (uri == kSvgNamespace) page_.xhtml += " xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
    }

    // The page's language goes to xml:lang too, which XML readers look at.
    void writeLanguage(const GumboElement& html) {
        const char* lang = attributeOf(html, "lang");
        if (!lang || !*lang) return;
        page_.facts.language = lang;
        if (gumbo_get_attribute(&html.attributes, "xml:lang")) return;
        page_.xhtml += " xml:lang=\"";
        appendEscaped(page_.xhtml, lang, true);
        page_.xhtml += '"';
    }

    void noteFacts(const GumboElement& element) {
        PageFacts& facts = page_.facts;
        switch (element.tag) {
        case GUMBO_TAG_SCRIPT:
        case GUMBO_TAG_FORM: facts.scripted = true; break;
        case GUMBO_TAG_SVG:
            facts.svg = facts.svg || element.tag_namespace == GUMBO_NAMESPACE_SVG;
            break;
        default: break;
        }
        for (unsigned int i = 0; i < element.attributes.length; ++i) {
            const auto& attribute = *static_cast<const GumboAttribute*>(element.attributes.data[i]);
            const std::string_view name = attribute.name;
            if (name.starts_with("on")) facts.scripted = true;
            const bool loads = name == "src" || name == "poster" ||
                               (name == "href" && element.tag == GUMBO_TAG_LINK);
            if (loads && isRemote(attribute.value)) facts.remoteResources = true;
        }
    }

    // A link to a file the archive renames, pointing at its new name from
    // the page's own place in the archive, and a link from the book's root
    // ("/style.css", which the reader resolves in the book and EPUB does
    // not) made relative; every other value as it is.
    std::string rewritten(const GumboElement& element, std::string_view name,
                          std::string_view value) const {
        const bool link = (name == "href" || name == "xlink:href" || name == "src" ||
                           name == "action" || name == "data" || name == "poster") &&
                          element.tag != GUMBO_TAG_BASE;
        if (!link) return std::string(value);
        const std::optional<std::string> target = resolveReference(value, pagePath_);
        if (!target || target->empty()) return std::string(value);
        const auto renamed = renames_.find(*target);
        const std::string_view trimmed =
            value.substr(std::min(value.find_first_not_of(" \t\n\r\f"), value.size()));
        const bool fromRoot = trimmed.starts_with('/') || trimmed.starts_with('\\');
        if (renamed == renames_.end() && !fromRoot) return std::string(value);
        const std::size_t pathEnd = std::min(value.find_first_of("?#"), value.size());
        return escapeHref(relativePath(archivePath_,
                                       renamed == renames_.end() ? *target : renamed->second)) +
               std::string(value.substr(pathEnd));
    }

    // The path from the folder of `from` to `to`, both archive paths.
    static std::string relativePath(std::string_view from, std::string_view to) {
        std::size_t common = 0;  // the length of the folders both share, with their slashes
        for (std::size_t i = 0; i < from.size() && i < to.size() && from[i] == to[i]; ++i) {
            if (from[i] == '/') common = i + 1;
        }
        std::string path;
        for (std::size_t i = common; i < from.size(); ++i) {
            if (from[i] == '/') path += "../";
        }
        return path + std::string(to.substr(common));
    }

    // A picture from the web, which EPUB cannot show, becomes a link to it
    // captioned with its alternative text.
    bool writeRemotePicture(const GumboElement& element) {
        if (element.tag != GUMBO_TAG_IMG || element.tag_namespace != GUMBO_NAMESPACE_HTML) {
            return false;
        }
        const char* src = attributeOf(element, "src");
        if (!src || !isRemote(src)) return false;
        const char* alt = attributeOf(element, "alt");
        page_.xhtml += "<a href=\"";
        appendEscaped(page_.xhtml, src, true);
        page_.xhtml += "\">";
        appendEscaped(page_.xhtml, alt && *alt ? alt : src, false);
        page_.xhtml += "</a>";
        page_.facts.remotePictures.emplace_back(src);
        return true;
    }

    std::string_view pagePath_;
    const PageRenames& renames_;
    std::string archivePath_;
    XhtmlPage page_;
    std::vector<std::string> openNames_;  // of the elements entered, innermost last
    bool rawText_ = false;
};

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
    if (url.empty() || url.starts_with("//") || url.starts_with("\\\\")) return std::nullopt;
    // A path from the book's root leaves the page's folder behind.
    const bool fromRoot = url.front() == '/' || url.front() == '\\';
    if (fromRoot) fromPath = {};
    const std::size_t colon = url.find(':');
    if (colon != std::string_view::npos && url.find('/') > colon) return std::nullopt;
    std::string decoded;
    for (std::size_t i = 0; i < url.size(); ++i) {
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
    std::string joined =
        (slash == std::string_view::npos ? std::string()
                                         : std::string(fromPath.substr(0, slash + 1))) +
        decoded;
    std::size_t start = 0;
    while (start <= joined.size()) {
        const std::size_t end = std::min(joined.find('/', start), joined.size());
        const std::string name = joined.substr(start, end - start);
        if (name == "..") {
            if (names.empty()) return std::nullopt;
            names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = end + 1;
    }
    std::string path;
    for (const std::string& name : names) path += (path.empty() ? "" : "/") + name;
    return path;
}

platform::Expected<XhtmlPage> convertToXhtml(std::string_view bytes, std::string_view pagePath,
                                             const PageRenames& renames) {
    const html::Utf8Page utf8 = html::pageToUtf8(bytes);
    platform::Expected<html::Document> parsed = html::parse(utf8.text);
    if (!parsed) return platform::Failure{parsed.reason()};
    return XhtmlWriter(pagePath, renames).write(*parsed);
}

}  // namespace epub
