// libFuzzer entry over the page scanner the link checker and the table of
// contents builder read pages with: references, anchors, title and headings
// of any bytes as a page. A crash, hang, sanitizer report or broken invariant
// is a finding; a page past the parser's budget is given up, which is fine.
#include "../fuzz_support.h"

#include "check/html_scan.h"

using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<check::HtmlPage> page = check::scanHtml(fuzz::bytesOf(data, size));
    if (!page) return 0;
    for (const check::Reference& reference : page->references)
        require(reference.position.line >= 1 && reference.position.column >= 1);
    for (const check::Heading& heading : page->headings)
        require(heading.level >= 1 && heading.level <= 3);
    return 0;
}
