/*
 * Finds the ending that most titles of a site share, such as " - Manual", and cuts it off single
 * titles. An ending runs from a separator to the end of the title and includes the separator, so
 * the result of sharedTitleEnding() can go straight to withoutEnding(). An empty ending means none
 * was found and leaves titles unchanged.
 */
#include "html/site_name.h"

#include <cstddef>
#include <unordered_map>
#include <unordered_set>

namespace html {

namespace {

constexpr std::string_view kSeparators[] = {" — ", " – ", " - ", " | ", " · ", " :: "};

}  // namespace

std::string sharedTitleEnding(const std::vector<std::string>& titles) {
    // The keys are views into the caller's titles, which stay put during the call; only the winner
    // is copied.
    std::unordered_map<std::string_view, std::size_t> shared;
    std::size_t withText = 0;
    for (const std::string& title : titles) {
        if (title.empty()) continue;
        ++withText;
        // Each ending once a title, however many separators start it.
        std::unordered_set<std::string_view> endings;
        for (const std::string_view separator : kSeparators) {
            // Starting at 1 keeps a whole title from counting as its own ending.
            for (std::size_t at = title.find(separator, 1); at != std::string::npos;
                 at = title.find(separator, at + 1)) {
                if (at + separator.size() < title.size()) {
                    endings.insert(std::string_view(title).substr(at));
                }
            }
        }
        for (const std::string_view ending : endings) ++shared[ending];
    }
    std::string_view best;
    std::size_t bestCount = 0;
    for (const auto& [ending, count] : shared) {
        // The map has no fixed order, so ties need a rule: the longer ending wins, then the
        // smaller in byte order. If " - Docs - X" and " - X" both count 2, the first is chosen.
        const bool wider =
            count > bestCount ||
            (count == bestCount &&
             (ending.size() > best.size() || (ending.size() == best.size() && ending < best)));
        if (wider) {
            best = ending;
            bestCount = count;
        }
    }
    // At least two titles and more than half of the non-empty ones must agree: 2 of 3 pass, 2 of 4
    // do not.
    return bestCount >= 2 && 2 * bestCount > withText ? std::string(best) : std::string();
}

std::string withoutEnding(std::string_view title, std::string_view ending) {
    // A title that is nothing but the ending stays whole, so no title is emptied.
    if (ending.empty() || title.size() <= ending.size() || !title.ends_with(ending)) {
        return std::string(title);
    }
    return std::string(title.substr(0, title.size() - ending.size()));
}

}  // namespace html
