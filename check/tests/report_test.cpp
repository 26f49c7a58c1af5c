/*
 * Formats one fixed result, with an error, a warning and a note, as text lines and as JSON and
 * checks both. ReportNames supplies the folder put before a finding's file and the name shown when
 * that file is empty. The sample holds quotes, a tab, a control character and bytes that are not
 * UTF-8, so that escaping is tested along with the layout.
 */
#include "check/report.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using check::Finding;
using check::Severity;

check::CheckResult sampleResult() {
    check::CheckResult result;
    result.findings = {
        {Severity::error, "missing-toc-target", "", 7, 0, "/lost.htm", "entry 'Lost'"},
        {Severity::warning, "missing-anchor", "a.htm", 3, 9, "b.htm#x", "no \"x\"\tin b.htm"},
        {Severity::note, "unreferenced-file", "img/\xD6\xD0.png", 0, 0, "img/\xD6\xD0.png",
         "control \x01 and \xE4\xB8\xAD"},
    };
    // The order is errors, warnings, notes, files, pages and unreferenced bytes, as the JSON
    // summary below spells out.
    result.summary = {1, 1, 1, 12, 5, 4096};
    return result;
}

TEST(Report, LinesNamePathLineAndColumnAsCompilersDo) {
    const check::ReportNames names{"book/", "book.qbj"};
    // Binding a reference to a member of the temporary keeps the whole result alive until the end
    // of the test.
    const auto& findings = sampleResult().findings;
    EXPECT_EQ(check::findingLine(findings[0], names),
              "book.qbj:7: error: entry 'Lost' [missing-toc-target]");
    EXPECT_EQ(check::findingLine(findings[1], names),
              "book/a.htm:3:9: warning: no \"x\"\tin b.htm [missing-anchor]");
    EXPECT_EQ(check::findingLine(findings[2], {"", "x.ebk"}).substr(0, 16),
              "img/\xD6\xD0.png: note");
    EXPECT_EQ(check::summaryLine(sampleResult().summary),
              "1 error, 1 warning, 1 note in 12 files (5 pages); unreferenced files hold 4096 "
              "bytes");
}

TEST(Report, JsonParsesBackToTheFindings) {
    const check::CheckResult result = sampleResult();
    // This folder has no trailing slash, yet the path must still come out as src/a.htm.
    const auto json = nlohmann::json::parse(check::toJson(result, {"src", "p.qbj"}));
    ASSERT_EQ(json["findings"].size(), 3u);
    const auto& anchor = json["findings"][1];
    EXPECT_EQ(anchor["severity"], "warning");
    EXPECT_EQ(anchor["code"], "missing-anchor");
    EXPECT_EQ(anchor["file"], "src/a.htm");
    EXPECT_EQ(anchor["line"], 3);
    EXPECT_EQ(anchor["column"], 9);
    EXPECT_EQ(anchor["target"], "b.htm#x");
    EXPECT_EQ(anchor["message"], "no \"x\"\tin b.htm");
    EXPECT_EQ(json["findings"][0]["file"], "p.qbj");
    // Bytes that are not UTF-8 become U+FFFD; control characters are escaped.
    EXPECT_EQ(json["findings"][2]["file"], "src/img/\xEF\xBF\xBD\xEF\xBF\xBD.png");
    EXPECT_EQ(json["findings"][2]["message"], "control \x01 and \xE4\xB8\xAD");
    EXPECT_EQ(json["summary"],
              nlohmann::json::parse(R"({"errors":1,"warnings":1,"notes":1,"files":12,
                                        "pages":5,"unreferencedBytes":4096})"));
}

}  // namespace
