// The site's name that most page titles end with.

#include "html/site_name.h"

#include <gtest/gtest.h>

namespace {

// An ending starts at a separator and must be shared by more than half of the titles: three of
// five are enough, two of four are not, nor is a single page. In the "wider" case " - x - S" ends
// two of three titles, a majority too, but " - S" ends all three and wins.
TEST(SiteName, TheEndingMostTitlesShareIsTheSitesName) {
    struct Case {
        const char* name;
        std::vector<std::string> titles;
        const char* ending;
    };
    const Case cases[] = {
        {"sphinx",
         {"ensurepip — Bootstrapping the pip installer — Python 3.11.2 documentation",
          "os — Miscellaneous operating system interfaces — Python 3.11.2 documentation",
          "Glossary — Python 3.11.2 documentation", "3.11.2 Documentation", ""},
         " — Python 3.11.2 documentation"},
        {"bar and hyphen",
         {"Home | Site", "About | Site", "Blog | Site", "A - B - Site", "Contact"},
         " | Site"},
        {"half is not most", {"A | Site", "B | Site", "C", "D"}, ""},
        {"one page alone", {"A | Site"}, ""},
        {"no separator", {"Chapter 1", "Chapter 2", "Chapter 3"}, ""},
        {"the wider ending wins over the longer", {"a - x - S", "b - y - S", "c - x - S"}, " - S"},
        {"a separator at the very end is no ending", {"A | ", "B | "}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(html::sharedTitleEnding(c.titles), c.ending) << c.name;
    }
}

TEST(SiteName, AnEndingIsTakenOffOnlyWhereWordsAreLeft) {
    const std::string ending = " — Python 3.11.2 documentation";
    EXPECT_EQ(html::withoutEnding("Glossary — Python 3.11.2 documentation", ending), "Glossary");
    // A title that is nothing but the ending stays whole, as cutting it would leave no words.
    EXPECT_EQ(html::withoutEnding(ending, ending), ending);
    // A title that does not close with the exact ending comes back unchanged.
    EXPECT_EQ(html::withoutEnding("3.11.2 Documentation", ending), "3.11.2 Documentation");
    EXPECT_EQ(html::withoutEnding("Glossary", ""), "Glossary");
}

}  // namespace
