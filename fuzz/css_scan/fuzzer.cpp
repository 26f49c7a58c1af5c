// libFuzzer entry over the style-sheet scanner: any bytes as a style sheet,
// and as the style of an element that starts elsewhere in its page. A crash,
// hang, sanitizer report or broken invariant is a finding.
#include "../fuzz_support.h"

#include "html/css_scan.h"

using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view css = fuzz::bytesOf(data, size);
    const std::vector<html::CssReference> sheet = html::scanCss(css);
    for (const html::CssReference& reference : sheet) {
        require(reference.position.line >= 1 && reference.position.column >= 1);
        require(reference.target.size() <= css.size());
    }
    // Inside a page the same text gives the same targets, moved by its start
    // on its first line and down by its line on the others.
    const html::SourcePosition start{7, 5};
    const std::vector<html::CssReference> inPage = html::scanCss(css, start);
    require(inPage.size() == sheet.size());
    for (std::size_t i = 0; i < sheet.size(); ++i) {
        const html::SourcePosition& alone = sheet[i].position;
        const html::SourcePosition& moved = inPage[i].position;
        require(inPage[i].target == sheet[i].target);
        require(moved.line == alone.line + start.line - 1);
        require(moved.column == (alone.line == 1 ? alone.column + start.column - 1 : alone.column));
    }
    return 0;
}
