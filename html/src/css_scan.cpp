/*
 * Finds the files a style sheet refers to in one forward pass, without building a CSS tree.
 * scanCss reads a comment, a string, a name or a single other character at a time, and Cursor
 * keeps line, column and byte offset in step with what has been read. Two things give a reference:
 * url(...) and the string after @import. Comments and other strings are consumed whole, so a url(
 * inside them is not reported.
 */
#include "html/css_scan.h"

#include <cctype>

namespace html {

namespace {

// Bytes from 0x80 up count as name characters, so a name with non-ASCII letters is read whole and
// "éurl(" is not mistaken for "url(".
bool isNameChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || c == '-' || c == '_' || byte >= 0x80;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Only `text` is folded, so `lower` must be given in lower case.
bool equalsLower(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) return false;
    }
    return true;
}

// Walks the text keeping the line and column of the next character.
class Cursor {
public:
    Cursor(std::string_view text, SourcePosition start) : text_(text), position_(start) {}

    bool atEnd() const { return at_ >= text_.size(); }
    // Past the end this gives '\0', so looking ahead needs no bounds check.
    char peek(std::size_t ahead = 0) const {
        return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
    }
    SourcePosition position() const { return position_; }
    std::size_t offset() const { return at_; }
    std::string_view slice(std::size_t from) const { return text_.substr(from, at_ - from); }

    // Reads without a bounds check, so callers make sure first that a character is left.
    void advance() {
        const char c = text_[at_++];
        if (c == '\n') {
            ++position_.line;
            position_.column = 1;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++position_.column;  // UTF-8 continuation bytes share their character's column
        }
    }
    void skipSpaces() {
        while (!atEnd() && isSpace(peek())) advance();
    }
    // From just after an opening quote to the closing one (consumed); a line
    // break ends a broken string as it does in CSS.
    std::string_view quoted(char quote) {
        const std::size_t from = at_;
        while (!atEnd() && peek() != quote && peek() != '\n') {
            // A backslash takes the next character along, so an escaped quote or line break does
            // not end the string. The backslash stays in the result.
            if (peek() == '\\' && at_ + 1 < text_.size()) advance();
            advance();
        }
        const std::string_view inside = slice(from);
        if (!atEnd() && peek() == quote) advance();
        return inside;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    SourcePosition position_;
};

}  // namespace

// Line and column count on from `start`, while offsets count from the beginning of `css`. Targets
// are copied, so they outlive it.
std::vector<CssReference> scanCss(std::string_view css, SourcePosition start) {
    std::vector<CssReference> references;
    Cursor cursor(css, start);
    // After "@import" the next string is a reference too.
    bool importPending = false;
    while (!cursor.atEnd()) {
        const char c = cursor.peek();
        if (c == '/' && cursor.peek(1) == '*') {
            cursor.advance();
            cursor.advance();
            while (!cursor.atEnd() && !(cursor.peek() == '*' && cursor.peek(1) == '/')) {
                cursor.advance();
            }
            if (!cursor.atEnd()) {
                cursor.advance();
                cursor.advance();
            }
        } else if (c == '"' || c == '\'') {
            cursor.advance();
            // Taken before quoted() moves the cursor, so both point at the first character inside
            // the quotes.
            const SourcePosition position = cursor.position();
            const std::size_t offset = cursor.offset();
            const std::string_view text = cursor.quoted(c);
            if (importPending) references.push_back({std::string(text), position, offset});
            importPending = false;
        } else if (c == '@' || isNameChar(c)) {
            const bool atRule = c == '@';
            if (atRule) cursor.advance();
            const std::size_t from = cursor.offset();
            while (!cursor.atEnd() && isNameChar(cursor.peek())) cursor.advance();
            const std::string_view name = cursor.slice(from);
            // Whatever name comes next ends the wait for a string, so @import url("a.css") is
            // reported once, by the url branch below.
            importPending = atRule && equalsLower(name, "import");
            if (atRule || !equalsLower(name, "url") || cursor.peek() != '(') continue;
            cursor.advance();
            cursor.skipSpaces();
            SourcePosition position = cursor.position();
            std::size_t offset = cursor.offset();
            std::string_view target;
            if (cursor.peek() == '"' || cursor.peek() == '\'') {
                const char quote = cursor.peek();
                cursor.advance();
                position = cursor.position();
                offset = cursor.offset();
                target = cursor.quoted(quote);
            } else {
                while (!cursor.atEnd() && cursor.peek() != ')' && !isSpace(cursor.peek())) {
                    cursor.advance();
                }
                target = cursor.slice(offset);
            }
            // In `a{b:url( "x.png" )}` the offset is 11, the x, past the blank and the quote. The
            // closing parenthesis is left to the main loop.
            if (!target.empty()) references.push_back({std::string(target), position, offset});
        } else {
            // White space keeps @import waiting for its string; other punctuation, such as a
            // semicolon, ends the wait.
            if (!isSpace(c)) importPending = false;
            cursor.advance();
        }
    }
    return references;
}

}  // namespace html
