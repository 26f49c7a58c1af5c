// qbc's catalogue of translations and the choice of the user's language.

#include "texts.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

using Environment = std::map<std::string, std::string>;

// Runs messageLanguages on a map in place of the process environment, so the machine's own locale
// cannot sway a test. A name absent from the map gives null, while one mapped to "" gives an empty
// string, which lets the cases tell unset from empty. The pointers stay valid because the map
// outlives the call.
std::vector<std::string> languagesIn(const Environment& environment) {
    return qbc::messageLanguages([&](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    });
}

TEST(MessageLanguagesTest, FollowTheLocaleOfMessagesAndLanguageList) {
    struct Case {
        Environment environment;
        std::vector<std::string> languages;
    };
    // Each case pairs an environment with the languages expected, in order of preference. In
    // "::fr_FR.UTF-8:" the empty entries are skipped and fr_FR alone remains; LANG is not added
    // behind it. A list of just ":" names nothing, so the locale de_DE steps in.
    const Case cases[] = {
        {{}, {}},
        {{{"LANG", "zh_CN.UTF-8"}}, {"zh_CN"}},
        {{{"LANG", "de_DE@euro"}}, {"de_DE"}},
        {{{"LANG", "C.UTF-8"}}, {}},
        {{{"LANG", "POSIX"}}, {}},
        // LC_ALL, then LC_MESSAGES, then LANG; an empty one counts as unset.
        {{{"LC_ALL", "C"}, {"LANG", "zh_CN.UTF-8"}}, {}},
        {{{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "en_US.UTF-8"}}, {"zh_CN"}},
        {{{"LC_ALL", ""}, {"LANG", "zh_CN.UTF-8"}}, {"zh_CN"}},
        // LANGUAGE lists the choices, unless messages are in the C locale.
        {{{"LANGUAGE", "en:zh_CN"}, {"LANG", "zh_CN.UTF-8"}}, {"en", "zh_CN"}},
        {{{"LANGUAGE", "::fr_FR.UTF-8:"}, {"LANG", "de_DE"}}, {"fr_FR"}},
        {{{"LANGUAGE", ":"}, {"LANG", "de_DE"}}, {"de_DE"}},
        {{{"LANGUAGE", "zh_CN"}, {"LANG", "C"}}, {}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(languagesIn(test.environment), test.languages)
            << testing::PrintToString(test.environment);
    }
}

// One message for each way a translation can be read or left out: entities and a line break, a
// byte element, two types that are not finished, an empty text, and a message in another context.
constexpr std::string_view kTs = R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>qbc</name>
    <message>
        <source>unknown verb &apos;%1&apos;
try --help</source>
        <translation>未知的命令“%1”
请用 --help</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>制表<byte value="x9"/>符</translation>
    </message>
    <message>
        <source>draft</source>
        <translation type="unfinished">草稿</translation>
    </message>
    <message>
        <source>gone</source>
        <translation type="vanished">已删</translation>
    </message>
    <message>
        <source>empty</source>
        <translation></translation>
    </message>
</context>
<context>
    <name>other</name>
    <message>
        <source>elsewhere</source>
        <translation>别处</translation>
    </message>
</context>
</TS>
)";

TEST(TextCatalogueTest, HoldsTheFinishedTranslationsOfItsContext) {
    const std::optional<qbc::TextCatalogue> catalogue = qbc::TextCatalogue::fromTs(kTs, "qbc");
    ASSERT_TRUE(catalogue);
    // A source text that comes back unchanged means that its translation was left out of the
    // catalogue.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"unknown verb '%1'\ntry --help", "未知的命令“%1”\n请用 --help"},
        {"tab", "制表\t符"},
        {"draft", "draft"},
        {"gone", "gone"},
        {"empty", "empty"},
        {"elsewhere", "elsewhere"},
        {"never seen", "never seen"},
    };
    for (const auto& [source, shown] : cases) EXPECT_EQ(catalogue->translate(source), shown);
}

TEST(TextCatalogueTest, RefusesWhatIsNotATsFile) {
    // The first text fails as XML, its elements being unclosed; the second is well-formed but has
    // no TS root. Each takes a different early return in fromTs.
    EXPECT_FALSE(qbc::TextCatalogue::fromTs("<TS><context>", "qbc"));
    EXPECT_FALSE(qbc::TextCatalogue::fromTs("<html/>", "qbc"));
}

TEST(TextCatalogueTest, IsChosenForTheFirstLanguageServed) {
    const std::array builtIn{qbc::BuiltInCatalogue{"zh_CN", kTs}};
    // The single catalogue is for zh_CN, so "zh" matches it and "zh_TW" does not. In the third
    // case fr_FR finds no catalogue and the search moves on to zh_CN.
    const std::pair<std::vector<std::string>, std::string_view> cases[] = {
        {{"zh_CN"}, "制表\t符"},
        {{"zh"}, "制表\t符"},
        {{"fr_FR", "zh_CN"}, "制表\t符"},
        {{"zh_TW"}, "tab"},
        // English is the language of the source texts: it ends the search.
        {{"en_GB", "zh_CN"}, "tab"},
        {{"en", "zh"}, "tab"},
        {{}, "tab"},
    };
    for (const auto& [languages, shown] : cases) {
        const std::optional<qbc::TextCatalogue> catalogue =
            qbc::catalogueFor(languages, builtIn, "qbc");
        // No catalogue means that source texts show, so nullopt is compared as "tab" itself.
        EXPECT_EQ(catalogue ? catalogue->translate("tab") : "tab", shown)
            << testing::PrintToString(languages);
    }
}

}  // namespace
