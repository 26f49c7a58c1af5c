// libFuzzer entry over the plain reading of pages (epub/src/plain_page.h):
// any bytes as a page, and the same bytes as the body of a plain page, so
// that most inputs reach the body's rules. The invariant: a page the plain
// reader takes gives the XHTML and the facts the HTML5 parser's tree gives;
// one past the parser's budget is left out.
#include "../fuzz_support.h"

#include "plain_page.h"
#include "xhtml_writer.h"

#include "html/document.h"

#include <string>

using fuzz::require;

namespace {

void requireBothRoutesAgree(std::string_view page) {
    const epub::PageRenames renames{{"a.htm", "a.xhtml"}, {"b c.png", "b_c.png"}};
    epub::XhtmlWriter plain("sub/p.htm", renames);
    if (!epub::writePlainPage(page, plain)) return;
    const platform::Expected<html::Document> parsed = html::parse(page);
    if (!parsed) return;
    epub::XhtmlWriter tree("sub/p.htm", renames);
    epub::writeParsedPage(parsed->document(), tree);
    const epub::XhtmlPage fromPlain = plain.finish();
    const epub::XhtmlPage fromTree = tree.finish();
    require(fromPlain.xhtml == fromTree.xhtml);
    require(fromPlain.facts.title == fromTree.facts.title);
    require(fromPlain.facts.language == fromTree.facts.language);
    require(fromPlain.facts.scripted == fromTree.facts.scripted);
    require(fromPlain.facts.svg == fromTree.facts.svg);
    require(fromPlain.facts.remoteResources == fromTree.facts.remoteResources);
    require(fromPlain.facts.remotePictures == fromTree.facts.remotePictures);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytesOf(data, size);
    requireBothRoutesAgree(bytes);
    requireBothRoutesAgree("<!DOCTYPE html><html><head><title>t</title></head><body>" +
                           std::string(bytes) + "</body></html>");
    return 0;
}
