#pragma once
// The references of a style sheet: every url(...) and @import, found by a
// small tokenizer that skips comments and strings the way CSS does.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace html {

// 1-based; line 0 means "no position" (a finding about a whole file).
struct SourcePosition {
    unsigned line = 0;
    unsigned column = 0;

    friend bool operator==(const SourcePosition&, const SourcePosition&) = default;
};

struct CssReference {
    std::string target;  // as written, without quotes
    SourcePosition position;
    std::size_t offset = 0;  // where `target` starts in the text scanned, in bytes
};

// The references of `css`, whose first character sits at `start` (a <style>
// element or style attribute inside a page; {1, 1} for a style sheet file).
// Columns count characters, not bytes, as the HTML parser does.
std::vector<CssReference> scanCss(std::string_view css, SourcePosition start = {1, 1});

}  // namespace html
