/*
 * Tests parsing and walking at their limits: page size, extreme nesting, the order of visits, and
 * a tree's life beyond later parses. Page text functions serve as probes, since a damaged tree
 * would show in the title or visible text they return.
 */
#include "html/document.h"
#include "html/page_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(Document, SizeBoundComesBeforeAnyReading) {
    EXPECT_TRUE(html::admitPageSize(0));
    EXPECT_TRUE(html::admitPageSize(html::kMaxPageBytes));
    // The shift is done in 64 bits because 2 << 30 does not fit a 32-bit int. No page of that size
    // is built: admitPageSize() needs only the number.
    const platform::Expected<void> refused = html::admitPageSize(std::uint64_t{2} << 30);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.reason(), "2147483648 bytes, more than the 16777216 a page may have");
    // parse() holds to the same bound: a page one byte over is not parsed.
    const std::string over(html::kMaxPageBytes + 1, ' ');
    const auto parsed = html::parse(over);
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.reason().find("more than the"), std::string::npos);
}

// A million nested elements: the parser gives up within its budget, or the
// tree is walked and dropped without recursion (gumbo's own teardown ran off
// the stack here).
TEST(Document, MillionLevelNestingEndsWithinTheBudget) {
    const std::pair<const char*, std::string> pages[] = {
        {"divs", repeated("<div>", 1'000'000)},
        {"objects (scope markers: no quadratic scope search)", repeated("<object>", 1'000'000)},
        {"spans in 2 950 bytes", repeated("<span>", 490)},
    };
    for (const auto& [label, page] : pages) {
        const platform::Expected<html::Document> parsed = html::parse(page);
        // Either outcome passes, but a refusal has to name the budget, so a failure for another
        // reason is still caught.
        if (!parsed) {
            EXPECT_NE(parsed.reason().find("budget"), std::string::npos) << label;
            continue;
        }
        std::size_t entered = 0;
        std::size_t left = 0;
        std::size_t depth = 0;
        std::size_t deepest = 0;
        html::walk(
            parsed->document(),
            [&](const GumboNode&) {
                ++entered;
                // Depth rises on entering and falls on leaving, so its peak is the deepest nesting
                // reached.
                deepest = std::max(deepest, ++depth);
                return true;
            },
            [&](const GumboNode&) {
                ++left;
                --depth;
            });
        EXPECT_EQ(entered, left) << label;
        // Shows that the nesting was kept and not flattened. A million divs make 5,000,000 bytes,
        // so the depth must exceed 500,000; 490 spans make 2,940 bytes and must exceed 294.
        EXPECT_GT(deepest, page.size() / 10) << label;
        // The divs add spaces on entering and leaving, which must all collapse to nothing.
        EXPECT_EQ(html::visibleText(*parsed), "") << label;
    }
}

TEST(Document, WalkVisitsInDocumentOrderAndSkipsWhatEnterRefuses) {
    const auto page = html::parse("<p>a<b>b</b></p><script>s</script><p>c</p>");
    ASSERT_TRUE(page);
    std::string trace;
    html::walk(
        page->root(),
        [&](const GumboNode& node) {
            if (node.type == GUMBO_NODE_TEXT) trace += node.v.text.text;
            if (node.type != GUMBO_NODE_ELEMENT) return false;
            trace += std::string("<") + gumbo_normalized_tagname(node.v.element.tag);
            // Refusing the script skips its text but not its leave call: the trace has "<script>"
            // with the closing sign and no "s".
            return node.v.element.tag != GUMBO_TAG_SCRIPT;
        },
        [&](const GumboNode& node) {
            if (node.type == GUMBO_NODE_ELEMENT) trace += ">";
        });
    EXPECT_EQ(trace, "<html<head><body<pa<bb>><script><pc>>>");
}

TEST(Document, OutlivesOtherParsesOnItsThread) {
    auto first = html::parse("<title>First</title>");
    ASSERT_TRUE(first);
    // The tree is moved before the other parses, so it must survive both a change of owner and
    // three further pages of 130,000 bytes each.
    html::Document kept = std::move(*first);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(html::parse(repeated("<p>other page", 10'000)));
    EXPECT_EQ(html::titleOf(kept), "First");
}

}  // namespace
