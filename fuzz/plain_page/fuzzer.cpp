// libFuzzer entry over the plain reading of pages (epub/src/plain_page.h):
// any bytes as a page. The invariant: a page the plain reader takes gives
// the XHTML and the facts the HTML5 parser's tree gives; one past the
// parser's budget is left out.
#include "../fuzz_support.h"

#include "plain_page.h"
#include "xhtml_writer.h"

#include "html/document.h"

using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytesOf(data, size);
    const epub::PageRenames renames{{"a.htm", "a.xhtml"}, {"b c.png", "b_c.png"}};
    epub::XhtmlWriter plain("sub/p.htm", renames);
    if (!epub::writePlainPage(bytes, plain)) return 0;
    const platform::Expected<html::Document> page = html::parse(bytes);
    if (!page) return 0;
    epub::XhtmlWriter tree("sub/p.htm", renames);
    epub::writeParsedPage(page->document(), tree);
    const epub::XhtmlPage fromPlain = plain.finish();
    const epub::XhtmlPage fromTree = tree.finish();
    require(fromPlain.xhtml == fromTree.xhtml);
    require(fromPlain.facts.title == fromTree.facts.title);
    require(fromPlain.facts.language == fromTree.facts.language);
    require(fromPlain.facts.scripted == fromTree.facts.scripted);
    require(fromPlain.facts.svg == fromTree.facts.svg);
    require(fromPlain.facts.remoteResources == fromTree.facts.remoteResources);
    require(fromPlain.facts.remotePictures == fromTree.facts.remotePictures);
    return 0;
}
