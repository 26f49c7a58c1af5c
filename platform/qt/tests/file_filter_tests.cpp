/*
 * Checks the conversion of filter strings, in which texts and patterns alternate between "|"
 * signs, into entries that pair the visible text with a filter in Qt's form.
 */
#include "platform/qt/file_filter.h"

#include <gtest/gtest.h>

namespace {

using platform::FileTypeFilter;
using platform::parseFileFilter;

struct FilterCase {
    const char* name;
    QString filter;
    // The second member repeats the visible text and appends the patterns in parentheses, even
    // where the text already ends with some.
    QList<FileTypeFilter> expected;

    friend void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.name; }
};

class ParseFileFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(ParseFileFilter, KeepsTheVisibleTextAndConvertsThePatterns) {
    EXPECT_EQ(parseFileFilter(GetParam().filter), GetParam().expected);
}

// "*.*" becomes "*", and semicolons become spaces. The empty text after "*.ebk" ends the list, so
// "Ignored" is not read. The pattern " ; " holds nothing and "Dangling" has none, so both entries
// are dropped.
const FilterCase kFilterCases[] = {
    {"SpacingOfTheTextIsKept",
     QStringLiteral("图标文件   (*.ico)|*.ico|所有文件  (*.*)|*.*"),
     {{QStringLiteral("图标文件   (*.ico)"), QStringLiteral("图标文件   (*.ico) (*.ico)")},
      {QStringLiteral("所有文件  (*.*)"), QStringLiteral("所有文件  (*.*) (*)")}}},
    {"SemicolonSeparatedPatternsBecomeOneList",
     QStringLiteral("HTML 文件  (*.htm, *.html)|*.htm; *.html"),
     {{QStringLiteral("HTML 文件  (*.htm, *.html)"),
       QStringLiteral("HTML 文件  (*.htm, *.html) (*.htm *.html)")}}},
    {"EmptyTextEndsTheList",
     QStringLiteral("Book (*.ebk)|*.ebk||Ignored|*.x"),
     {{QStringLiteral("Book (*.ebk)"), QStringLiteral("Book (*.ebk) (*.ebk)")}}},
    {"EntryWithoutPatternIsDropped",
     QStringLiteral("Nothing| ; |Text|*.txt|Dangling"),
     {{QStringLiteral("Text"), QStringLiteral("Text (*.txt)")}}},
    {"EmptyFilterHasNoEntries", QString(), {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ParseFileFilter, testing::ValuesIn(kFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
