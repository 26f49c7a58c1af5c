#pragma once
// The link checker: reads every page and style sheet of a book on a small
// pool of worker threads, then resolves each reference against the book's
// files and reports what will break in the reader.
//
// Codes (docs/link-check.md says what each means and how to fix it):
//   error    missing-file, case-mismatch, case-conflict, absolute-path,
//            missing-start-page, missing-toc-target, unreadable-file
//   warning  missing-anchor, remote-resource, page-not-checked
//   note     unreachable-page, unreferenced-file, root-relative

#include "check/book_input.h"

#include "platform/expected.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace check {

enum class Severity { error, warning, note };

const char* severityName(Severity severity);

struct Finding {
    Severity severity = Severity::error;
    std::string code;
    // The page or style sheet holding the reference, as a book path; empty
    // for the book's own settings (start page, table of contents).
    std::string file;
    unsigned line = 0;  // 0 for a finding about a whole file
    unsigned column = 0;
    std::string target;  // the reference as written, or the file concerned
    std::string message;

    friend bool operator==(const Finding&, const Finding&) = default;
};

struct CheckSummary {
    std::size_t errors = 0;
    std::size_t warnings = 0;
    std::size_t notes = 0;
    std::size_t files = 0;
    std::size_t pages = 0;
    std::uint64_t unreferencedBytes = 0;  // the total size of unreferenced files
};

struct CheckResult {
    std::vector<Finding> findings;  // by file, line and column
    CheckSummary summary;
    // The check was stopped before it read every page: no findings, nothing
    // counted.
    bool stopped = false;
};

// Every code a finding may have, in the order above.
inline constexpr std::string_view kFindingCodes[] = {
    "missing-file",       "case-mismatch",      "case-conflict",    "absolute-path",
    "missing-start-page", "missing-toc-target", "unreadable-file",  "missing-anchor",
    "remote-resource",    "page-not-checked",   "unreachable-page", "unreferenced-file",
    "root-relative",
};

bool isFindingCode(std::string_view code);

struct CheckOptions {
    bool notes = true;
    unsigned threads = 0;  // 0: one per usable processor
    // Called on the calling thread as each page or style sheet is read, in
    // order, with the files read so far and their total.
    std::function<void(std::size_t done, std::size_t total)> progress;
    // Findings of these codes are left out and not counted, as are those of
    // the input's own list.
    std::vector<std::string> ignoredCodes;
    // Ends the check at the next page (from any thread); the result is then
    // `stopped`.
    std::stop_token stop;
};

CheckResult checkBook(const CheckInput& input, const CheckOptions& options = {});

// The links of a project's book in one number, as a compilation reports them
// ("3 broken links — qbc check for details"): the errors `qbc check` reports
// for the project, its ignored codes left out. The reason when the project
// cannot be checked.
platform::Expected<std::size_t> brokenLinks(const std::string& projectFile);

// The book path a page's link leads to, resolved as the checker resolves it:
// "library/os.html" for "../library/os.html#x" on "tutorial/a.html", read from
// the book's root for "/x"; a path ending in '/' names a folder. nullopt for
// the web, other schemes, absolute paths and what climbs above the root.
std::optional<std::string> linkedBookPath(std::string_view target, std::string_view fromPage);

// Whether a book path names a page (.htm, .html, .xhtml, .xht).
bool isPagePath(std::string_view path);

}  // namespace check
