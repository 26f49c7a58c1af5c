// libFuzzer entry over the one page parse of the tree and what is read from
// a page: the scan the link checker and the table-of-contents builder use
// (references, anchors, title, headings), the visible text of the search
// index and the title read alone. A crash, hang, sanitizer report or broken
// invariant is a finding; a page past the parser's budget is given up, which
// is fine.
#include "../fuzz_support.h"

#include "html/page_scan.h"
#include "html/page_text.h"

using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytesOf(data, size);
    const platform::Expected<html::Document> page = html::parse(bytes);
    if (!page) return 0;
    const html::PageScan scan = html::scanPage(*page);
    for (const html::Reference& reference : scan.references)
        require(reference.position.line >= 1 && reference.position.column >= 1);
    for (const html::Heading& heading : scan.headings)
        require(heading.level >= 1 && heading.level <= 3);
    require(scan.title == html::titleOf(*page));
    static_cast<void>(html::visibleText(*page));
    // The title read alone parses only the bytes up to the title's end.
    require(html::titleEnd(bytes) <= bytes.size());
    static_cast<void>(html::readTitle(bytes));
    return 0;
}
