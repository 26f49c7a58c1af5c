#include "plain_page.h"

#include "xhtml_writer.h"

#include "platform/text_encoding.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace epub {

namespace {

// Deeper pages go to the parser, which holds them to its budget.
constexpr std::size_t kMaxDepth = 512;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool allSpace(std::string_view text) { return std::all_of(text.begin(), text.end(), isSpace); }

// The named references a plain page may use (with their ';'), and the text
// each stands for.
constexpr std::pair<std::string_view, std::string_view> kNamedReferences[] = {
    {"amp", "&"},
    {"lt", "<"},
    {"gt", ">"},
    {"quot", "\""},
    {"apos", "'"},
    {"nbsp", "\xC2\xA0"},
    {"copy", "\xC2\xA9"},
    {"reg", "\xC2\xAE"},
    {"trade", "\xE2\x84\xA2"},
    {"ndash", "\xE2\x80\x93"},
    {"mdash", "\xE2\x80\x94"},
    {"hellip", "\xE2\x80\xA6"},
    {"laquo", "\xC2\xAB"},
    {"raquo", "\xC2\xBB"},
    {"lsquo", "\xE2\x80\x98"},
    {"rsquo", "\xE2\x80\x99"},
    {"ldquo", "\xE2\x80\x9C"},
    {"rdquo", "\xE2\x80\x9D"},
    {"middot", "\xC2\xB7"},
    {"times", "\xC3\x97"},
    {"para", "\xC2\xB6"},
    {"sect", "\xC2\xA7"},
    {"larr", "\xE2\x86\x90"},
    {"rarr", "\xE2\x86\x92"},
};

void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A character the parser takes as it is: not a control character, which it
// replaces or maps to others, nor a surrogate or a non-character.
bool isPlainCharacter(std::uint32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c > 0x10FFFF) return false;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    return !(c >= 0xFDD0 && c <= 0xFDEF) && (c & 0xFFFE) != 0xFFFE;
}

// Whether the page holds a character the parser reads as U+FFFD: NUL and
// the other control characters but white space, and non-characters. The
// page is valid UTF-8.
bool hasCharacterTheParserReplaces(std::string_view page) {
    for (std::size_t i = 0; i < page.size(); ++i) {
        const auto byte = static_cast<unsigned char>(page[i]);
        if (byte < 0x80) {
            if ((byte < 0x20 && !isSpace(page[i]) && byte != '\r') || byte == 0x7F) return true;
            continue;
        }
        if (byte < 0xC0) continue;
        std::uint32_t c = byte >= 0xF0 ? byte & 0x07u : byte >= 0xE0 ? byte & 0x0Fu : byte & 0x1Fu;
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        for (std::size_t k = 1; k < length; ++k) {
            c = (c << 6) | (static_cast<unsigned char>(page[i + k]) & 0x3Fu);
        }
        if (!isPlainCharacter(c)) return true;
        i += length - 1;
    }
    return false;
}

// `raw` with its character references decoded into `out`; false for a
// reference outside the plain ones. A '&' that starts no reference is text.
bool decodeReferences(std::string_view raw, std::string& out) {
    out.clear();
    std::size_t at = 0;
    while (at < raw.size()) {
        const std::size_t amp = raw.find('&', at);
        out += raw.substr(at, amp - at);
        if (amp == std::string_view::npos) break;
        at = amp + 1;
        if (at == raw.size()) {
            out += '&';
            break;
        }
        if (raw[at] == '#') {
            const bool hex = at + 1 < raw.size() && (raw[at + 1] == 'x' || raw[at + 1] == 'X');
            std::size_t digit = at + (hex ? 2 : 1);
            std::uint32_t c = 0;
            const std::size_t first = digit;
            for (; digit < raw.size() && digit - first < 7; ++digit) {
                const char d = lowerCase(raw[digit]);
                if (isDigit(d)) {
                    c = c * (hex ? 16 : 10) + static_cast<std::uint32_t>(d - '0');
                } else if (hex && d >= 'a' && d <= 'f') {
                    c = c * 16 + static_cast<std::uint32_t>(d - 'a' + 10);
                } else {
                    break;
                }
            }
            if (digit == first || digit >= raw.size() || raw[digit] != ';' || !isPlainCharacter(c))
                return false;
            appendUtf8(out, c);
            at = digit + 1;
            continue;
        }
        if (!isLetter(raw[at]) && !isDigit(raw[at])) {
            out += '&';
            continue;
        }
        const std::size_t semicolon = raw.find(';', at);
        if (semicolon == std::string_view::npos) return false;
        const std::string_view name = raw.substr(at, semicolon - at);
        const auto* found = std::find_if(std::begin(kNamedReferences), std::end(kNamedReferences),
                                         [&](const auto& entry) { return entry.first == name; });
        if (found == std::end(kNamedReferences)) return false;
        out += found->second;
        at = semicolon + 1;
    }
    return true;
}

// Where the page's parts stand, as the parser's modes of the same names.
enum class Mode { beforeHtml, beforeHead, inHead, afterHead, inBody, afterBody, afterHtml };

// What a start tag in the body does to the tree beyond opening its element.
enum class Rule {
    nests,          // opens its element, nothing else
    endsParagraph,  // the parser ends an open <p> first (declined then)
    heading,        // as endsParagraph, and ends an open heading
    listItem,       // as endsParagraph, and ends an open item unless in its list
    definition,     // the same for <dt> and <dd>
    preformatted,   // as endsParagraph, and drops a line break that follows
    form,           // as endsParagraph; a form inside a form is dropped
    table,          // as endsParagraph; its sections follow
    voidElement,    // no end tag, no children
    ruleLine,       // <hr>: void, and ends an open <p>
    once,           // <a>, <button>, <nobr>: one inside another is ended first
    rawText,        // <script>, <style>: text up to the end tag
    svg,
    declined,
};

Rule bodyRule(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_DIR:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_HGROUP:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_MENU:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_P:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_UL: return Rule::endsParagraph;
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6: return Rule::heading;
    case GUMBO_TAG_LI: return Rule::listItem;
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DT: return Rule::definition;
    case GUMBO_TAG_PRE: return Rule::preformatted;
    case GUMBO_TAG_FORM: return Rule::form;
    case GUMBO_TAG_TABLE: return Rule::table;
    case GUMBO_TAG_HR: return Rule::ruleLine;
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_META:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_WBR: return Rule::voidElement;
    case GUMBO_TAG_A:
    case GUMBO_TAG_BUTTON:
    case GUMBO_TAG_NOBR: return Rule::once;
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE: return Rule::rawText;
    case GUMBO_TAG_SVG: return Rule::svg;
    case GUMBO_TAG_ABBR:
    case GUMBO_TAG_ACRONYM:
    case GUMBO_TAG_AUDIO:
    case GUMBO_TAG_B:
    case GUMBO_TAG_BDI:
    case GUMBO_TAG_BDO:
    case GUMBO_TAG_BIG:
    case GUMBO_TAG_CANVAS:
    case GUMBO_TAG_CITE:
    case GUMBO_TAG_CODE:
    case GUMBO_TAG_DATA:
    case GUMBO_TAG_DEL:
    case GUMBO_TAG_DFN:
    case GUMBO_TAG_EM:
    case GUMBO_TAG_FONT:
    case GUMBO_TAG_I:
    case GUMBO_TAG_INS:
    case GUMBO_TAG_KBD:
    case GUMBO_TAG_LABEL:
    case GUMBO_TAG_MARK:
    case GUMBO_TAG_Q:
    case GUMBO_TAG_S:
    case GUMBO_TAG_SAMP:
    case GUMBO_TAG_SMALL:
    case GUMBO_TAG_SPAN:
    case GUMBO_TAG_STRIKE:
    case GUMBO_TAG_STRONG:
    case GUMBO_TAG_SUB:
    case GUMBO_TAG_SUP:
    case GUMBO_TAG_TIME:
    case GUMBO_TAG_TT:
    case GUMBO_TAG_U:
    case GUMBO_TAG_VAR:
    case GUMBO_TAG_VIDEO:
    case GUMBO_TAG_UNKNOWN: return Rule::nests;
    default: return Rule::declined;
    }
}

// Elements that end the search for an open <p> the parser would end (the
// "button scope").
bool boundsParagraphSearch(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_APPLET:
    case GUMBO_TAG_BUTTON:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_HTML:
    case GUMBO_TAG_MARQUEE:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_TH: return true;
    default: return false;
    }
}

bool isHeading(GumboTag tag) { return tag >= GUMBO_TAG_H1 && tag <= GUMBO_TAG_H6; }

// The drawing elements of SVG the reader takes: none has a mixed-case name,
// none is one at which the parser returns to HTML.
bool isPlainSvgElement(std::string_view name) {
    constexpr std::string_view kNames[] = {"circle", "defs",    "ellipse",  "g",    "line",
                                           "path",   "polygon", "polyline", "rect", "symbol"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// The SVG attributes the reader takes, in lower case: the parser keeps each
// name as it is but viewBox, which it spells in mixed case.
bool isPlainSvgAttribute(std::string_view name) {
    constexpr std::string_view kNames[] = {"aria-hidden",
                                           "class",
                                           "cx",
                                           "cy",
                                           "d",
                                           "fill",
                                           "fill-opacity",
                                           "fill-rule",
                                           "focusable",
                                           "height",
                                           "id",
                                           "opacity",
                                           "points",
                                           "r",
                                           "role",
                                           "rx",
                                           "ry",
                                           "stroke",
                                           "stroke-linecap",
                                           "stroke-linejoin",
                                           "stroke-width",
                                           "style",
                                           "transform",
                                           "viewbox",
                                           "width",
                                           "x",
                                           "x1",
                                           "x2",
                                           "xmlns",
                                           "y",
                                           "y1",
                                           "y2"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

class PlainReader {
public:
    PlainReader(std::string_view page, XhtmlWriter& writer) : page_(page), writer_(writer) {}

    bool read() {
        if (!platform::isValidUtf8(page_) || hasCharacterTheParserReplaces(page_)) return false;
        while (at_ < page_.size()) {
            const bool dropNewline = std::exchange(dropNewline_, false);
            const bool markup = page_[at_] == '<' && at_ + 1 < page_.size() &&
                                (isLetter(page_[at_ + 1]) || page_[at_ + 1] == '/' ||
                                 page_[at_ + 1] == '!' || page_[at_ + 1] == '?');
            bool read = false;
            if (!markup) {
                read = readText(dropNewline);
            } else if (page_.substr(at_).starts_with("<!--")) {
                read = readComment();
            } else if (page_[at_ + 1] == '!') {
                read = readDoctype();
            } else if (page_[at_ + 1] == '/') {
                read = readEndTag();
            } else if (page_[at_ + 1] != '?') {
                read = readStartTag();
            }
            if (!read) return false;
        }
        // The page may end inside its body, once every element there has ended.
        const bool bodyEnded = mode_ == Mode::inBody && open_.empty();
        if (!bodyEnded && mode_ != Mode::afterBody && mode_ != Mode::afterHtml) return false;
        // The body's end tag ends nothing: white space after it is the
        // body's last text.
        flushText();
        writer_.endElement();  // body
        writer_.endElement();  // html
        return true;
    }

private:
    struct Open {
        GumboTag tag;
        bool svg;
        std::string name;
        bool implied = false;  // a <tbody> the parser adds around rows
    };

    bool readText(bool dropNewline) {
        const std::size_t end = std::min(page_.find('<', at_ + 1), page_.size());
        std::string_view text = page_.substr(at_, end - at_);
        at_ = end;
        if (text.find('&') != std::string_view::npos) {
            if (!decodeReferences(text, decoded_)) return false;
            text = decoded_;
        }
        if (dropNewline && text.starts_with('\n')) text.remove_prefix(1);
        if (text.empty()) return true;
        switch (mode_) {
        case Mode::beforeHtml:
        case Mode::beforeHead: return allSpace(text);  // dropped by the parser
        case Mode::inBody:
            if (inTableStructure() && !allSpace(text)) return false;  // moved out of the table
            pendingText_ += text;
            return true;
        case Mode::inHead:
        case Mode::afterHead:
        case Mode::afterBody:
        case Mode::afterHtml: break;
        }
        if (!allSpace(text)) return false;
        pendingText_ += text;
        return true;
    }

    // Text goes into the tree when the next element, end or comment comes,
    // into the element that is current then, as the parser puts it.
    void flushText() {
        if (pendingText_.empty()) return;
        writer_.text(pendingText_);
        pendingText_.clear();
    }

    bool readComment() {
        const std::size_t start = at_ + 4;
        const std::size_t end = page_.find("-->", start);
        if (end == std::string_view::npos) return false;
        const std::string_view text = page_.substr(start, end - start);
        if (text.starts_with('>') || text.starts_with("->") ||
            text.find("--!>") != std::string_view::npos ||
            text.find("<!--") != std::string_view::npos) {
            return false;
        }
        if (mode_ == Mode::afterBody || mode_ == Mode::afterHtml) return false;
        at_ = end + 3;
        flushText();
        writer_.comment(text);
        return true;
    }

    // Whether the page's text at `i` is `word` in any case.
    bool spells(std::size_t i, std::string_view word) const {
        if (page_.size() - i < word.size()) return false;
        for (std::size_t k = 0; k < word.size(); ++k) {
            if (lowerCase(page_[i + k]) != word[k]) return false;
        }
        return true;
    }

    // "<!DOCTYPE html", then only the keywords PUBLIC and SYSTEM and quoted
    // identifiers without '>', which would end the doctype inside them.
    bool readDoctype() {
        if (mode_ != Mode::beforeHtml || seenDoctype_ || !spells(at_, "<!doctype")) return false;
        std::size_t i = at_ + 9;
        if (i >= page_.size() || !isSpace(page_[i])) return false;
        while (i < page_.size() && isSpace(page_[i])) ++i;
        if (!spells(i, "html")) return false;
        i += 4;
        if (i < page_.size() && !isSpace(page_[i]) && page_[i] != '>') return false;
        for (;;) {
            while (i < page_.size() && isSpace(page_[i])) ++i;
            if (i >= page_.size()) return false;
            if (page_[i] == '>') break;
            if (spells(i, "public") || spells(i, "system")) {
                i += 6;
            } else if (page_[i] == '"' || page_[i] == '\'') {
                const std::size_t close = page_.find(page_[i], i + 1);
                if (close == std::string_view::npos ||
                    page_.substr(i, close - i).find('>') != std::string_view::npos) {
                    return false;
                }
                i = close + 1;
            } else {
                return false;
            }
        }
        at_ = i + 1;
        seenDoctype_ = true;
        return true;
    }

    // The tag's name in lower case; false when it holds more than letters,
    // digits and '-'.
    bool readName(std::size_t& i, std::string& name) const {
        name.clear();
        while (i < page_.size() && (isLetter(page_[i]) || isDigit(page_[i]) || page_[i] == '-')) {
            name += lowerCase(page_[i++]);
        }
        return i < page_.size() && (isSpace(page_[i]) || page_[i] == '/' || page_[i] == '>');
    }

    bool readEndTag() {
        std::size_t i = at_ + 2;
        if (i >= page_.size() || !isLetter(page_[i]) || !readName(i, name_)) return false;
        // Only "</name>": the parser does not always end an element whose end
        // tag holds blanks (an <svg> inside a form stays open), so such a page
        // is its to read.
        if (i >= page_.size() || page_[i] != '>') return false;
        at_ = i + 1;
        switch (mode_) {
        case Mode::inHead:
            if (name_ != "head") return false;
            flushText();
            writer_.endElement();
            mode_ = Mode::afterHead;
            return true;
        case Mode::inBody:
            if (open_.empty()) {
                if (name_ != "body") return false;
                mode_ = Mode::afterBody;  // the body ends with the page
                return true;
            }
            if (name_ == "table" && open_.back().implied) {
                flushText();
                writer_.endElement();  // the rows' <tbody>
                open_.pop_back();
            }
            if (open_.back().name != name_) return false;
            open_.pop_back();
            // The parser takes a form off its open elements without placing
            // the text it holds: that text follows the form.
            if (name_ != "form") flushText();
            writer_.endElement();
            return true;
        case Mode::afterBody:
            if (name_ != "html") return false;
            mode_ = Mode::afterHtml;
            return true;
        default: return false;
        }
    }

    // Reads the start tag at at_ into name_, attributes_ and selfClosing_.
    bool readTag(bool inSvg) {
        std::size_t i = at_ + 1;
        if (!readName(i, name_)) return false;
        const bool svg = inSvg || name_ == "svg";
        selfClosing_ = false;
        std::size_t count = 0;
        for (;;) {
            const std::size_t before = i;
            while (i < page_.size() && isSpace(page_[i])) ++i;
            if (i >= page_.size()) return false;
            if (page_[i] == '>') {
                ++i;
                break;
            }
            if (page_[i] == '/') {
                if (i + 1 >= page_.size() || page_[i + 1] != '>') return false;
                selfClosing_ = true;
                i += 2;
                break;
            }
            if (i == before) return false;  // attributes run together
            if (!readAttribute(i, count, svg)) return false;
        }
        at_ = i;
        attributes_.clear();
        for (std::size_t k = 0; k < count; ++k) {
            attributes_.push_back({names_[k], spaces_[k], values_[k]});
        }
        tag_ = gumbo_tagn_enum(name_.data(), static_cast<unsigned>(name_.size()));
        return true;
    }

    bool readAttribute(std::size_t& i, std::size_t& count, bool svg) {
        if (count == names_.size()) {
            names_.emplace_back();
            values_.emplace_back();
            spaces_.emplace_back();
        }
        std::string& name = names_[count];
        name.clear();
        const char first = page_[i];
        if (!isLetter(first) && first != '_' && first != ':') return false;
        while (i < page_.size() &&
               (isLetter(page_[i]) || isDigit(page_[i]) ||
                std::string_view("_:.-").find(page_[i]) != std::string_view::npos)) {
            name += lowerCase(page_[i++]);
        }
        const std::size_t afterName = i;
        while (i < page_.size() && isSpace(page_[i])) ++i;
        std::string& value = values_[count];
        value.clear();
        if (i < page_.size() && page_[i] == '=') {
            ++i;
            while (i < page_.size() && isSpace(page_[i])) ++i;
            if (i >= page_.size()) return false;
            std::string_view raw;
            if (page_[i] == '"' || page_[i] == '\'') {
                const std::size_t close = page_.find(page_[i], i + 1);
                if (close == std::string_view::npos) return false;
                raw = page_.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const std::size_t start = i;
                while (i < page_.size() && !isSpace(page_[i]) && page_[i] != '>') {
                    if (std::string_view("\"'<=`").find(page_[i]) != std::string_view::npos)
                        return false;
                    ++i;
                }
                raw = page_.substr(start, i - start);
            }
            if (!decodeReferences(raw, value)) return false;
        } else {
            i = afterName;
        }
        GumboAttributeNamespaceEnum space = GUMBO_ATTR_NAMESPACE_NONE;
        if (svg) {
            // SVG's attributes as the parser adjusts them.
            if (!isPlainSvgAttribute(name)) return false;
            if (name == "viewbox") name = "viewBox";
            if (name == "xmlns") space = GUMBO_ATTR_NAMESPACE_XMLNS;
        }
        for (std::size_t k = 0; k < count; ++k) {
            if (names_[k] == name) return false;  // the parser keeps the first
        }
        spaces_[count] = space;
        ++count;
        return true;
    }

    bool startElement(GumboNamespaceEnum space) {
        return writer_.startElement({tag_, space, name_, attributes_});
    }

    bool readStartTag() {
        const bool inSvg = mode_ == Mode::inBody && !open_.empty() && open_.back().svg;
        if (!readTag(inSvg)) return false;
        flushText();
        switch (mode_) {
        case Mode::beforeHtml: return opens(GUMBO_TAG_HTML, Mode::beforeHead);
        case Mode::beforeHead: return opens(GUMBO_TAG_HEAD, Mode::inHead);
        case Mode::afterHead: return opens(GUMBO_TAG_BODY, Mode::inBody);
        case Mode::inHead: return readHeadElement();
        case Mode::inBody: return inSvg ? readSvgElement() : readBodyElement();
        default: return false;
        }
    }

    // The element that opens the next part of the page.
    bool opens(GumboTag tag, Mode next) {
        if (tag_ != tag || selfClosing_ || !startElement(GUMBO_NAMESPACE_HTML)) return false;
        mode_ = next;
        return true;
    }

    bool readHeadElement() {
        switch (tag_) {
        case GUMBO_TAG_META:
        case GUMBO_TAG_LINK:
        case GUMBO_TAG_BASE: return writeVoid();
        case GUMBO_TAG_TITLE: return !selfClosing_ && readTextElement(true);
        case GUMBO_TAG_STYLE:
        case GUMBO_TAG_SCRIPT: return !selfClosing_ && readTextElement(false);
        default: return false;
        }
    }

    bool writeVoid() {
        startElement(GUMBO_NAMESPACE_HTML);
        writer_.endElement();
        return true;
    }

    // A <title> (references decoded), <style> or <script>: their text up to
    // their end tag, which must follow.
    bool readTextElement(bool references) {
        std::size_t end = at_;
        for (;;) {
            end = page_.find("</", end);
            if (end == std::string_view::npos) return false;
            const std::size_t after = end + 2 + name_.size();
            bool named = after < page_.size();
            for (std::size_t i = 0; named && i < name_.size(); ++i) {
                named = lowerCase(page_[end + 2 + i]) == name_[i];
            }
            if (named && (isSpace(page_[after]) || page_[after] == '/' || page_[after] == '>'))
                break;
            end += 2;
        }
        std::string_view text = page_.substr(at_, end - at_);
        if (tag_ == GUMBO_TAG_SCRIPT && text.find("<!--") != std::string_view::npos) return false;
        if (references && !decodeReferences(text, decoded_)) return false;
        if (references) text = decoded_;
        if (!startElement(GUMBO_NAMESPACE_HTML)) return false;
        if (!text.empty()) writer_.text(text);
        std::size_t i = end + 2 + name_.size();
        while (i < page_.size() && isSpace(page_[i])) ++i;
        if (i >= page_.size() || page_[i] != '>') return false;
        at_ = i + 1;
        writer_.endElement();
        return true;
    }

    // Whether the current element is a table or one of its sections or rows,
    // where the parser takes only the table's own elements and moves text.
    bool inTableStructure() const {
        if (open_.empty()) return false;
        switch (open_.back().tag) {
        case GUMBO_TAG_TABLE:
        case GUMBO_TAG_THEAD:
        case GUMBO_TAG_TBODY:
        case GUMBO_TAG_TFOOT:
        case GUMBO_TAG_TR:
        case GUMBO_TAG_COLGROUP: return true;
        default: return false;
        }
    }

    // The elements a table's structure takes where the current one is.
    bool readTableElement() {
        const GumboTag current = open_.back().tag;
        if (current == GUMBO_TAG_COLGROUP) return tag_ == GUMBO_TAG_COL && writeVoid();
        if (tag_ == GUMBO_TAG_SCRIPT || tag_ == GUMBO_TAG_STYLE) {
            return !selfClosing_ && readTextElement(false);
        }
        if (current == GUMBO_TAG_TABLE && tag_ == GUMBO_TAG_TR) {
            // Rows straight inside a table: the parser puts them in a <tbody>
            // it adds, which ends with the table.
            if (selfClosing_ || open_.size() >= kMaxDepth ||
                !writer_.startElement({GUMBO_TAG_TBODY, GUMBO_NAMESPACE_HTML, "tbody", {}})) {
                return false;
            }
            open_.push_back({GUMBO_TAG_TBODY, false, "tbody", true});
        }
        bool fits = false;
        switch (open_.back().tag) {
        case GUMBO_TAG_TABLE:
            fits = tag_ == GUMBO_TAG_CAPTION || tag_ == GUMBO_TAG_COLGROUP ||
                   tag_ == GUMBO_TAG_THEAD || tag_ == GUMBO_TAG_TBODY || tag_ == GUMBO_TAG_TFOOT;
            break;
        case GUMBO_TAG_THEAD:
        case GUMBO_TAG_TBODY:
        case GUMBO_TAG_TFOOT: fits = tag_ == GUMBO_TAG_TR; break;
        case GUMBO_TAG_TR: fits = tag_ == GUMBO_TAG_TD || tag_ == GUMBO_TAG_TH; break;
        default: break;
        }
        return fits && push(GUMBO_NAMESPACE_HTML);
    }

    bool push(GumboNamespaceEnum space) {
        if (selfClosing_ || open_.size() >= kMaxDepth || !startElement(space)) return false;
        open_.push_back({tag_, space == GUMBO_NAMESPACE_SVG, name_});
        return true;
    }

    bool isOpen(GumboTag tag) const {
        return std::any_of(open_.begin(), open_.end(),
                           [&](const Open& open) { return open.tag == tag && !open.svg; });
    }

    // Whether the parser would end an open <p> before this element.
    bool paragraphOpen() const {
        for (auto open = open_.rbegin(); open != open_.rend(); ++open) {
            if (open->tag == GUMBO_TAG_P) return true;
            if (boundsParagraphSearch(open->tag)) return false;
        }
        return false;
    }

    GumboTag currentTag() const { return open_.empty() ? GUMBO_TAG_BODY : open_.back().tag; }

    bool readBodyElement() {
        if (inTableStructure()) return readTableElement();
        const Rule rule = bodyRule(tag_);
        switch (rule) {
        case Rule::endsParagraph:
        case Rule::heading:
        case Rule::listItem:
        case Rule::definition:
        case Rule::preformatted:
        case Rule::form:
        case Rule::table:
        case Rule::ruleLine:
            if (paragraphOpen()) return false;
            break;
        default: break;
        }
        const GumboTag current = currentTag();
        switch (rule) {
        case Rule::nests:
        case Rule::endsParagraph:
        case Rule::table: return push(GUMBO_NAMESPACE_HTML);
        case Rule::heading: return !isHeading(current) && push(GUMBO_NAMESPACE_HTML);
        case Rule::listItem:
            return (current == GUMBO_TAG_UL || current == GUMBO_TAG_OL ||
                    current == GUMBO_TAG_MENU || current == GUMBO_TAG_DIR) &&
                   push(GUMBO_NAMESPACE_HTML);
        case Rule::definition: return current == GUMBO_TAG_DL && push(GUMBO_NAMESPACE_HTML);
        case Rule::preformatted: dropNewline_ = push(GUMBO_NAMESPACE_HTML); return dropNewline_;
        case Rule::form:
        case Rule::once: return !isOpen(tag_) && push(GUMBO_NAMESPACE_HTML);
        case Rule::voidElement:
        case Rule::ruleLine: return writeVoid();
        case Rule::rawText: return !selfClosing_ && readTextElement(false);
        case Rule::svg: return readSvgElement();
        case Rule::declined: return false;
        }
        return false;
    }

    bool readSvgElement() {
        if (tag_ != GUMBO_TAG_SVG && !isPlainSvgElement(name_)) return false;
        if (tag_ == GUMBO_TAG_SVG && !open_.empty() && open_.back().svg) return false;
        if (!selfClosing_) return push(GUMBO_NAMESPACE_SVG);
        startElement(GUMBO_NAMESPACE_SVG);
        writer_.endElement();
        return true;
    }

    std::string_view page_;
    XhtmlWriter& writer_;
    std::size_t at_ = 0;
    Mode mode_ = Mode::beforeHtml;
    bool seenDoctype_ = false;
    bool dropNewline_ = false;
    std::vector<Open> open_;  // the body's open elements, innermost last
    std::string pendingText_;
    std::string decoded_;
    // The start tag read last; the strings of its attributes are kept from
    // tag to tag.
    std::string name_;
    GumboTag tag_ = GUMBO_TAG_UNKNOWN;
    bool selfClosing_ = false;
    std::vector<std::string> names_;
    std::vector<std::string> values_;
    std::vector<GumboAttributeNamespaceEnum> spaces_;
    std::vector<PageAttribute> attributes_;
};

}  // namespace

bool writePlainPage(std::string_view utf8, XhtmlWriter& writer) {
    if (utf8.find('\r') == std::string_view::npos) return PlainReader(utf8, writer).read();
    // Line breaks as the parser reads them: CR LF and a lone CR are LF.
    std::string lines;
    lines.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '\r') {
            lines += utf8[i];
        } else if (i + 1 == utf8.size() || utf8[i + 1] != '\n') {
            lines += '\n';
        }
    }
    return PlainReader(lines, writer).read();
}

}  // namespace epub
