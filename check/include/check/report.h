#pragma once
// The link checker's findings as text lines in the form editors and build
// servers read ("path:line:column: severity: message [code]") and as one JSON
// object (docs/link-check.md gives its schema).

#include "check/link_check.h"

#include <string>
#include <string_view>

namespace check {

// Where the findings' paths are shown from: `folder` is put before each book
// path (empty for a compiled book), `settingsFile` names findings about the
// book's own settings (the project file or the book).
struct ReportNames {
    std::string folder;
    std::string settingsFile;
};

std::string findingLine(const Finding& finding, const ReportNames& names);
// "2 errors, 1 warning, 0 notes in 12 files (5 pages)", with the size of the
// unreferenced files when there are any.
std::string summaryLine(const CheckSummary& summary);
std::string toJson(const CheckResult& result, const ReportNames& names);

}  // namespace check
