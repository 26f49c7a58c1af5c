#include "xhtml_writer.h"

#include "text.h"

#include "references.h"

#include "html/page_text.h"

#include <algorithm>
#include <cctype>

namespace epub {

namespace {

constexpr const char* kXhtmlNamespace = "http://www.w3.org/1999/xhtml";
constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr const char* kMathNamespace = "http://www.w3.org/1998/Math/MathML";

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
std::string elementName(const PageElement& element) {
    std::string name(element.name);
    if (element.space == GUMBO_NAMESPACE_SVG) {
        const GumboStringPiece piece{name.data(), name.size()};
        if (const char* svgName = gumbo_normalize_svg_tagname(&piece)) name = svgName;
    }
    return isPlainXmlName(name) ? name : std::string();
}

// The attribute's name in the page's XML; empty for one XML cannot carry or
// that the page is given anew (namespace declarations).
std::string attributeName(const PageAttribute& attribute) {
    const std::string_view name = attribute.name;
    switch (attribute.space) {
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

// The attributes whose value is a list of the IDs of other elements.
bool isIdReferences(std::string_view name) {
    return name == "aria-controls" || name == "aria-describedby" || name == "aria-labelledby" ||
           name == "aria-owns" || name == "aria-flowto" || name == "aria-activedescendant";
}

bool isTableCell(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_COLGROUP: return true;
    default: return false;
    }
}

// HTML 4's presentational attributes of tables and their cells, which
// XHTML 5 does not have: align, valign, width, height, bgcolor and nowrap.
bool isPresentational(const PageElement& element, std::string_view name) {
    if (element.space != GUMBO_NAMESPACE_HTML) return false;
    const bool table = element.tag == GUMBO_TAG_TABLE;
    const bool cell = isTableCell(element.tag);
    if (name == "align" || name == "bgcolor") return table || cell;
    if (name == "valign") return cell;
    if (name == "width") return table || cell;
    if (name == "height" || name == "nowrap") {
        return element.tag == GUMBO_TAG_TD || element.tag == GUMBO_TAG_TH;
    }
    return false;
}

// The CSS a presentational attribute stands for, as browsers render it;
// empty for any other attribute, or a value CSS would not read.
std::string presentationalStyle(const PageElement& element, std::string_view name,
                                std::string_view value) {
    if (!isPresentational(element, name)) return {};
    const std::string word = lower(value);
    if (name == "nowrap") return "white-space: nowrap; ";
    if (word.empty() || !std::all_of(word.begin(), word.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '#' || c == '%' || c == '.';
        })) {
        return {};
    }
    if (name == "align" && element.tag == GUMBO_TAG_TABLE) {
        if (word == "center") return "margin-left: auto; margin-right: auto; ";
        if (word == "left" || word == "right") return "float: " + word + "; ";
        return {};
    }
    if (name == "align") return "text-align: " + word + "; ";
    if (name == "valign") return "vertical-align: " + word + "; ";
    if (name == "bgcolor") return "background-color: " + word + "; ";
    const bool number = std::all_of(word.begin(), word.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '.';
    });
    return std::string(name) + ": " + word + (number ? "px" : "") + "; ";
}

bool isRemote(std::string_view url) {
    const std::string start = lower(url.substr(0, 8));
    return start.starts_with("http://") || start.starts_with("https://") || start.starts_with("//");
}

// The page is UTF-8 now and says so in its XML declaration: a <meta>
// naming another character set would be wrong.
bool isCharsetDeclaration(const PageElement& element) {
    if (element.tag != GUMBO_TAG_META) return false;
    if (element.attribute("charset")) return true;
    const auto equiv = element.attribute("http-equiv");
    return equiv && lower(*equiv) == "content-type";
}

}  // namespace

std::optional<std::string_view> PageElement::attribute(std::string_view attributeName) const {
    for (const PageAttribute& attribute : attributes) {
        if (attribute.name == attributeName) return attribute.value;
    }
    return std::nullopt;
}

XhtmlWriter::XhtmlWriter(std::string_view pagePath, const PageRenames& renames)
    : pagePath_(pagePath), renames_(renames) {
    const auto renamed = renames.find(std::string(pagePath));
    archivePath_ = renamed == renames.end() ? std::string(pagePath) : renamed->second;
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n";
}

bool XhtmlWriter::startElement(const PageElement& element) {
    closeStartTag();
    openNames_.emplace_back();
    const std::size_t depth = openNames_.size();
    if (headDepth_ != 0 && depth == headDepth_ + 1 && element.tag == GUMBO_TAG_TITLE) {
        headHasTitle_ = true;
    }
    if (templateDepth_ == 0 && element.isHtml(GUMBO_TAG_TEMPLATE)) templateDepth_ = depth;
    if (!titleSeen_ && templateDepth_ == 0 && element.isHtml(GUMBO_TAG_TITLE)) {
        titleSeen_ = true;
        titleDepth_ = depth;
    }
    if (writeRemotePicture(element)) return false;
    noteFacts(element);
    if (isCharsetDeclaration(element)) return false;
    std::string name = elementName(element);
    if (name.empty()) return true;
    out_ += '<';
    out_ += name;
    writeNamespace(element);
    writeAttributes(element);
    if (element.isHtml(GUMBO_TAG_HTML)) writeLanguage(element);
    openNames_.back() = std::move(name);
    const RawText rawText = element.tag == GUMBO_TAG_SCRIPT  ? RawText::script
                            : element.tag == GUMBO_TAG_STYLE ? RawText::style
                                                             : RawText::none;
    if (element.space != GUMBO_NAMESPACE_HTML) {
        // Written whole, "<name ... />", should its end come next.
        startTagOpen_ = true;
        startTagRawText_ = rawText;
        return true;
    }
    if (isVoid(element.tag)) {
        out_ += " />";
        openNames_.back().clear();
        return false;
    }
    out_ += '>';
    rawText_ = rawText;
    if (element.isHtml(GUMBO_TAG_HEAD) && headDepth_ == 0) {
        headDepth_ = depth;
        headChildrenAt_ = out_.size();
    }
    return true;
}

void XhtmlWriter::closeStartTag() {
    if (!startTagOpen_) return;
    out_ += '>';
    startTagOpen_ = false;
    rawText_ = startTagRawText_;
}

void XhtmlWriter::endElement() {
    const std::size_t depth = openNames_.size();
    const std::string name = std::move(openNames_.back());
    openNames_.pop_back();
    rawText_ = RawText::none;
    if (depth == titleDepth_) titleDepth_ = 0;
    if (depth == templateDepth_) templateDepth_ = 0;
    if (startTagOpen_) {
        out_ += " />";
        startTagOpen_ = false;
        return;
    }
    if (depth == headDepth_ && !headHasTitle_) {
        // A content document needs a title; the page's file name stands in.
        const std::size_t slash = pagePath_.rfind('/');
        std::string title = "<title>";
        appendEscaped(title, pagePath_.substr(slash == std::string_view::npos ? 0 : slash + 1),
                      false);
        title += "</title>";
        out_.insert(headChildrenAt_, title);
        for (IdReferences& reference : idReferences_) {
            if (reference.start >= headChildrenAt_) {
                reference.start += title.size();
                reference.end += title.size();
            }
        }
        headHasTitle_ = true;
    }
    if (!name.empty()) {
        out_ += "</";
        out_ += name;
        out_ += '>';
    }
}

void XhtmlWriter::text(std::string_view text) {
    closeStartTag();
    if (titleDepth_ != 0 && openNames_.size() == titleDepth_) titleText_ += text;
    if (rawText_ == RawText::style) {
        appendRawText(out_, renameInStyleSheet(text, {pagePath_, archivePath_, renames_}));
    } else if (rawText_ == RawText::script) {
        appendRawText(out_, text);
    } else {
        appendEscaped(out_, text, false);
    }
}

void XhtmlWriter::cdata(std::string_view text) {
    closeStartTag();
    if (titleDepth_ != 0 && openNames_.size() == titleDepth_) titleText_ += text;
    appendRawText(out_, text);
}

void XhtmlWriter::comment(std::string_view text) {
    closeStartTag();
    std::string safe;
    for (char c : text) {
        if (c == '-' && !safe.empty() && safe.back() == '-') safe += ' ';
        safe += c;
    }
    if (!safe.empty() && safe.back() == '-') safe += ' ';
    out_ += "<!--" + safe + "-->";
}

XhtmlPage XhtmlWriter::finish() {
    dropDanglingIdReferences();
    out_ += '\n';
    page_.facts.title = html::collapseBlanks(titleText_);
    return std::move(page_);
}

void XhtmlWriter::writeAttributes(const PageElement& element) {
    // What HTML 4's presentational attributes, which XHTML 5 no longer has,
    // asked for goes to the style attribute, before the page's own style,
    // which overrides them as it does in a browser.
    std::string presentation;
    for (const PageAttribute& attribute : element.attributes) {
        presentation += presentationalStyle(element, attribute.name, attribute.value);
    }
    bool styled = presentation.empty();
    for (const PageAttribute& attribute : element.attributes) {
        const std::string name = attributeName(attribute);
        if (name.empty() || isPresentational(element, name)) continue;
        // An ID given twice names the first element, as links find it;
        // XML allows it once.
        if (name == "id" && !ids_.emplace(attribute.value).second) continue;
        if (isIdReferences(name)) {
            idReferences_.push_back({out_.size(), 0, std::string(attribute.value)});
        }
        out_ += ' ';
        out_ += name;
        out_ += "=\"";
        std::string value = rewritten(element, name, attribute.value);
        if (name == "style" && !styled) {
            value = presentation + value;
            styled = true;
        }
        appendEscaped(out_, value, true);
        out_ += '"';
        if (isIdReferences(name)) idReferences_.back().end = out_.size();
    }
    if (!styled) {
        out_ += " style=\"";
        appendEscaped(out_, presentation, true);
        out_ += '"';
    }
}

// An attribute naming elements of the page that are not there is dropped:
// it would point assistive software nowhere, and XHTML rejects it.
void XhtmlWriter::dropDanglingIdReferences() {
    for (auto reference = idReferences_.rbegin(); reference != idReferences_.rend(); ++reference) {
        std::size_t at = 0;
        bool dangling = false;
        const std::string& ids = reference->ids;
        while (at < ids.size()) {
            const std::size_t start = ids.find_first_not_of(" \t\n\f\r", at);
            if (start == std::string::npos) break;
            const std::size_t end = std::min(ids.find_first_of(" \t\n\f\r", start), ids.size());
            dangling = dangling || !ids_.contains(ids.substr(start, end - start));
            at = end;
        }
        if (dangling) out_.erase(reference->start, reference->end - reference->start);
    }
}

// Each namespace is declared on the element that opens it: <html>, <svg>
// and <math>.
void XhtmlWriter::writeNamespace(const PageElement& element) {
    const char* uri = nullptr;
    if (element.isHtml(GUMBO_TAG_HTML)) {
        uri = kXhtmlNamespace;
    } else if (element.tag == GUMBO_TAG_SVG && element.space == GUMBO_NAMESPACE_SVG) {
        uri = kSvgNamespace;
    } else if (element.tag == GUMBO_TAG_MATH && element.space == GUMBO_NAMESPACE_MATHML) {
        uri = kMathNamespace;
    }
    if (!uri) return;
    out_ += " xmlns=\"";
    out_ += uri;
    out_ += '"';
    if (uri == kXhtmlNamespace) out_ += " xmlns:epub=\"http://www.idpf.org/2007/ops\"";
    if (uri == kSvgNamespace) out_ += " xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
}

// The page's language goes to xml:lang too, which XML readers look at.
void XhtmlWriter::writeLanguage(const PageElement& html) {
    const auto lang = html.attribute("lang");
    if (!lang || lang->empty()) return;
    page_.facts.language = *lang;
    if (html.attribute("xml:lang")) return;
    out_ += " xml:lang=\"";
    appendEscaped(out_, *lang, true);
    out_ += '"';
}

void XhtmlWriter::noteFacts(const PageElement& element) {
    PageFacts& facts = page_.facts;
    switch (element.tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_FORM: facts.scripted = true; break;
    case GUMBO_TAG_SVG: facts.svg = facts.svg || element.space == GUMBO_NAMESPACE_SVG; break;
    default: break;
    }
    for (const PageAttribute& attribute : element.attributes) {
        const std::string_view name = attribute.name;
        if (name.starts_with("on")) facts.scripted = true;
        const bool loads =
            name == "src" || name == "poster" || (name == "href" && element.tag == GUMBO_TAG_LINK);
        if (loads && isRemote(attribute.value)) facts.remoteResources = true;
    }
}

// A picture from the web, which EPUB cannot show, becomes a link to it
// captioned with its alternative text.
bool XhtmlWriter::writeRemotePicture(const PageElement& element) {
    if (!element.isHtml(GUMBO_TAG_IMG)) return false;
    const auto src = element.attribute("src");
    if (!src || !isRemote(*src)) return false;
    const auto alt = element.attribute("alt");
    out_ += "<a href=\"";
    appendEscaped(out_, *src, true);
    out_ += "\">";
    appendEscaped(out_, alt && !alt->empty() ? *alt : *src, false);
    out_ += "</a>";
    page_.facts.remotePictures.emplace_back(*src);
    return true;
}

// A reference to a file the archive renames, leading to its new name:
// links, the URLs of a srcset and of a refresh, and the url() of styles.
std::string XhtmlWriter::rewritten(const PageElement& element, std::string_view name,
                                   std::string_view value) const {
    const ReferenceSite site{pagePath_, archivePath_, renames_};
    if (name == "style") return renameInStyleSheet(value, site);
    if (name == "srcset") return renameInSourceSet(value, site);
    if (name == "content" && element.tag == GUMBO_TAG_META) {
        const auto equiv = element.attribute("http-equiv");
        if (equiv && lower(*equiv) == "refresh") return renameInRefresh(value, site);
        return std::string(value);
    }
    const bool link = (name == "href" || name == "xlink:href" || name == "src" ||
                       name == "action" || name == "data" || name == "poster" || name == "cite" ||
                       name == "background" || name == "longdesc") &&
                      element.tag != GUMBO_TAG_BASE;
    if (!link) return std::string(value);
    return renamedReference(value, site).value_or(std::string(value));
}

}  // namespace epub
