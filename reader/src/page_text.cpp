#include "page_text.h"

#include "page_encoding.h"

#include <gumbo.h>

#include <QStringConverter>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace reader {
namespace {

using ParsedPage = std::unique_ptr<GumboOutput, void (*)(GumboOutput*)>;

ParsedPage parse(const QByteArray& utf8) {
    return ParsedPage(
        gumbo_parse_with_options(&kGumboDefaultOptions, utf8.constData(),
                                 static_cast<size_t>(utf8.size())),
        [](GumboOutput* output) { gumbo_destroy_output(&kGumboDefaultOptions, output); });
}

// Elements whose content a reader never sees as text.
bool hidden(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_TITLE: return true;
    default: return false;
    }
}

// Elements that run on inside a line of text; every other element parts the
// words on either side ("a</p><p>b" is two words, "<b>bold</b>ly" one).
bool inlineElement(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_A:
    case GUMBO_TAG_ABBR:
    case GUMBO_TAG_B:
    case GUMBO_TAG_BDI:
    case GUMBO_TAG_BDO:
    case GUMBO_TAG_BIG:
    case GUMBO_TAG_CITE:
    case GUMBO_TAG_CODE:
    case GUMBO_TAG_DFN:
    case GUMBO_TAG_EM:
    case GUMBO_TAG_FONT:
    case GUMBO_TAG_I:
    case GUMBO_TAG_KBD:
    case GUMBO_TAG_MARK:
    case GUMBO_TAG_Q:
    case GUMBO_TAG_RUBY:
    case GUMBO_TAG_S:
    case GUMBO_TAG_SAMP:
    case GUMBO_TAG_SMALL:
    case GUMBO_TAG_SPAN:
    case GUMBO_TAG_STRIKE:
    case GUMBO_TAG_STRONG:
    case GUMBO_TAG_SUB:
    case GUMBO_TAG_SUP:
    case GUMBO_TAG_TT:
    case GUMBO_TAG_U:
    case GUMBO_TAG_VAR: return true;
    default: return false;
    }
}

// The text of the nodes under `node` as UTF-8, white space as it stands,
// with a space wherever an element parts the words on either side.
void collectText(const GumboNode* node, std::string& out) {
    switch (node->type) {
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_CDATA:
    case GUMBO_NODE_WHITESPACE: out += node->v.text.text; return;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: {
        const GumboElement& element = node->v.element;
        if (hidden(element.tag)) return;
        const bool parts = !inlineElement(element.tag);
        if (parts) out += ' ';
        for (unsigned i = 0; i < element.children.length; ++i)
            collectText(static_cast<const GumboNode*>(element.children.data[i]), out);
        if (parts) out += ' ';
        return;
    }
    default: return;
    }
}

// Runs of white space as one space, none at either end.
QString folded(const std::string& utf8) {
    QString text = QString::fromStdString(utf8);
    qsizetype length = 0;  // folded in place: what is kept never runs ahead
    bool afterSpace = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!c.isSpace())
            text[length++] = c;
        else if (!afterSpace)
            text[length++] = QLatin1Char(' ');
        afterSpace = c.isSpace();
    }
    if (length > 0 && afterSpace) --length;
    text.truncate(length);
    return text;
}

const GumboNode* findTitle(const GumboNode* node) {
    if (node->type != GUMBO_NODE_ELEMENT) return nullptr;
    if (node->v.element.tag == GUMBO_TAG_TITLE) return node;
    if (node->v.element.tag == GUMBO_TAG_BODY) return nullptr;  // a title belongs in the head
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i)
        if (const GumboNode* title = findTitle(static_cast<const GumboNode*>(children.data[i])))
            return title;
    return nullptr;
}

QString titleText(const GumboNode* title) {
    std::string text;
    const GumboVector& children = title->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE)
            text += child->v.text.text;
    }
    return folded(text);
}

// The page as the parser reads it: UTF-8, without a byte-order mark. Most
// pages are in it already.
QByteArray asUtf8(const QByteArray& html) {
    const QByteArray charset = declaredCharset(html);
    const bool utf8 = charset.isEmpty() ? QByteArrayView(html).isValidUtf8()
                                        : QStringConverter::encodingForName(charset.constData()) ==
                                              QStringConverter::Utf8;
    if (!utf8) return decodePage(html).toUtf8();
    return html.startsWith("\xef\xbb\xbf") ? html.sliced(3) : html;
}

// Where the first title's end tag ends: what follows adds nothing to the title.
qsizetype titleEnd(const QByteArray& html) {
    constexpr std::string_view endTag = "</title";
    const auto at =
        std::search(html.begin(), html.end(), endTag.begin(), endTag.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
    const qsizetype close = html.indexOf('>', at - html.begin());
    return close < 0 ? html.size() : close + 1;
}

}  // namespace

QString extractPageTitle(const QByteArray& html) {
    const ParsedPage page = parse(asUtf8(html.first(titleEnd(html))));
    const GumboNode* title = findTitle(page->root);
    return title ? titleText(title) : QString();
}

PageText extractPageText(const QByteArray& html) {
    const ParsedPage page = parse(asUtf8(html));
    PageText result;
    if (const GumboNode* title = findTitle(page->root)) result.title = titleText(title);
    std::string text;
    collectText(page->root, text);
    result.text = folded(text);
    return result;
}

}  // namespace reader
