#pragma once
// The name of a site that most of its page titles end with, after a
// separator ("ensurepip — … — Python 3.11.2 documentation"): a table of
// contents, the contents panel or an EPUB's navigation need not repeat it
// under every entry.

#include <string>
#include <string_view>
#include <vector>

namespace html {

// The ending, separator included (" — Python 3.11.2 documentation"), that
// more than half of the titles with text share, at least two of them; the
// most shared one, the longer when two are shared as widely. Separators are
// " — ", " – ", " - ", " | ", " · " and " :: ". Empty when none is shared so
// widely.
std::string sharedTitleEnding(const std::vector<std::string>& titles);

// `title` without `ending` when it ends with it and words are left before it.
std::string withoutEnding(std::string_view title, std::string_view ending);

}  // namespace html
