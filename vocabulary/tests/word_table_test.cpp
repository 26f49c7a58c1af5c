// Word tables: every value has its word and every word finds its value again;
// other spellings find nothing.
#include "vocabulary/reader_keys.h"
#include "vocabulary/settings_words.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vocabulary;

// Goes from value to word and back. find returns the first match, so a word listed twice would
// give the lower value and fail here, although the table's constructor accepts it.
template <typename Enum, std::size_t N>
void expectRoundTrip(const WordTable<Enum, N>& table) {
    for (std::size_t i = 0; i < N; ++i) {
        const auto value = static_cast<Enum>(i);
        EXPECT_EQ(table.find(table[value]), value) << table[value];
        EXPECT_EQ(std::string(table.c_str(value)), table[value]);
    }
}

TEST(WordTable, EveryWordFindsItsValue) {
    expectRoundTrip(kCompressOptionWords);
    expectRoundTrip(kWindowSizeWords);
    expectRoundTrip(kWindowPosWords);
    expectRoundTrip(kBorderStyleWords);
    expectRoundTrip(kToolbarButtonNames);
    expectRoundTrip(reader_key::kToolbarButtons);
}

TEST(WordTable, OtherSpellingsFindNothing) {
    // These are near misses of real words: wrong case, a trailing or inner space, one letter too
    // many. find must not trim, fold case or match a prefix.
    for (const char* text : {"", "Sizeable", "sizeable ", "tool window", "sizeable_toolwindowx"}) {
        EXPECT_FALSE(kBorderStyleWords.find(text).has_value()) << '"' << text << '"';
    }
}

}  // namespace
