#include "check/toc_builder.h"

#include "check/link_check.h"
#include "html/page_encoding.h"
#include "html/page_scan.h"
#include "html/site_name.h"
#include "page_pool.h"
#include "platform/path.h"
#include "platform/text_encoding.h"
#include "project/source_folder.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace check {

namespace {

// One matching pattern is enough to leave a path out; an empty list excludes nothing.
bool excluded(std::string_view path, const TocOptions& options) {
    return std::any_of(options.exclude.begin(), options.exclude.end(),
                       [&](const std::string& pattern) { return matchesGlob(pattern, path); });
}

// The pages of one folder of the book and its sub-folders.
struct PageFolder {
    std::string name;
    std::vector<std::size_t> pages;  // indexes into the book's files
    std::vector<PageFolder> folders;
};

// Sorts each page into the folder its path names, creating folders on first use. A folder
// therefore exists only if an accepted page lies somewhere beneath it. For "a/b/c.htm" the inner
// loop steps into "a", then "b", and the file's index is stored in "b".
PageFolder pageTree(const BookContent& content, const TocOptions& options) {
    const auto& files = content.files();
    PageFolder root;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!isPagePath(files[i].path) || excluded(files[i].path, options)) continue;
        PageFolder* folder = &root;
        std::string_view rest = files[i].path;
        for (std::size_t slash = rest.find('/'); slash != std::string_view::npos;
             slash = rest.find('/')) {
            const std::string_view name = rest.substr(0, slash);
            auto at = std::find_if(folder->folders.begin(), folder->folders.end(),
                                   [&](const PageFolder& sub) { return sub.name == name; });
            if (at == folder->folders.end()) {
                folder->folders.push_back({std::string(name), {}, {}});
                // The push may have moved the vector's elements, so the iterator is taken afresh.
                // `folder` itself stays valid, as it points to the parent and not into the vector
                // that grew.
                at = folder->folders.end() - 1;
            }
            folder = &*at;
            rest.remove_prefix(slash + 1);
        }
        folder->pages.push_back(i);
    }
    return root;
}

// Pages compare by full path, but those of one folder share the same prefix, so the file name
// decides. Folders compare by their own name, and each level is sorted by itself.
void sortNaturally(PageFolder& folder, const BookContent& content) {
    std::sort(folder.pages.begin(), folder.pages.end(), [&](std::size_t a, std::size_t b) {
        return naturalCompare(content.files()[a].path, content.files()[b].path) < 0;
    });
    std::sort(folder.folders.begin(), folder.folders.end(),
              [](const PageFolder& a, const PageFolder& b) {
                  return naturalCompare(a.name, b.name) < 0;
              });
    for (PageFolder& sub : folder.folders) sortNaturally(sub, content);
}

// A folder's own pages come before those of its sub-folders, the same order in which appendFolder
// adds entries.
void appendPagesInOrder(const PageFolder& folder, std::vector<std::size_t>& order) {
    order.insert(order.end(), folder.pages.begin(), folder.pages.end());
    for (const PageFolder& sub : folder.folders) appendPagesInOrder(sub, order);
}

// Book paths are stored without a leading slash; links in the table start at the book's root.
std::string linkTo(const BookFile& file) { return "/" + file.path; }

std::unique_ptr<project::TTOCItem> itemFor(std::string url) {
    auto item = std::make_unique<project::TTOCItem>();
    item->Url = std::move(url);
    return item;
}

// What a table needs of one page, read by a worker and kept while the
// table is made: far less than the page's scan.
struct PageOutline {
    std::string title;
    // Of the page's content; an anchor the page does not define is emptied,
    // so that its heading links to the page.
    std::vector<html::Heading> headings;
    // The book paths the page's content links to, in order: they set the
    // reading order.
    std::vector<std::string> links;
    std::string failure;  // why the page could not be read; empty when it was
};

// An unreadable page keeps an empty outline: its entry is captioned with its
// file name, and the failure says why. A page over the size bound is not
// read.
PageOutline outlinePage(const BookContent& content, std::size_t index,
                        std::string_view pageCodePage) {
    const BookFile& file = content.files()[index];
    PageOutline outline;
    if (const platform::Expected<void> admitted = html::admitPageSize(file.size); !admitted) {
        outline.failure = admitted.reason();
        return outline;
    }
    const platform::Expected<std::string> bytes = content.read(index);
    if (!bytes) {
        outline.failure = bytes.reason();
        return outline;
    }
    // Read as the reader reads the page: titles and headings in any
    // character set the page is in.
    platform::Expected<html::PageScan> page =
        html::scanPage(html::pageToUtf8(*bytes, pageCodePage).text);
    if (!page) {
        outline.failure = page.reason();
        return outline;
    }
    std::sort(page->anchors.begin(), page->anchors.end());
    for (html::Heading& heading : page->headings) {
        if (!std::binary_search(page->anchors.begin(), page->anchors.end(), heading.anchor)) {
            heading.anchor.clear();
        }
    }
    for (const html::Reference& reference : page->references) {
        if (reference.kind != html::ReferenceKind::link || reference.inLandmark) continue;
        if (std::optional<std::string> path = linkedBookPath(reference.target, file.path)) {
            outline.links.push_back(std::move(*path));
        }
    }
    outline.title = std::move(page->title);
    outline.headings = std::move(page->headings);
    return outline;
}

// The pages of a table, each read once on the page pool, and their captions.
class ReadPages {
public:
    ReadPages(const BookContent& content, const std::vector<std::size_t>& pages,
              const TocOptions& options)
        : content_(content),
          outlines_(content.files().size()),
          captionCodePage_(options.captionCodePage.empty() ? platform::stringCodePage()
                                                           : options.captionCodePage) {
        const std::string& pageCodePage =
            options.pageCodePage.empty() ? html::bookCodePage() : options.pageCodePage;
        readInOrder(
            pages, options.threads, {},
            [&](std::size_t index) { return outlinePage(content, index, pageCodePage); },
            [&](std::size_t index, PageOutline outline) {
                if (!outline.failure.empty()) {
                    warnings_.push_back(content.files()[index].path + ": " + outline.failure);
                }
                outlines_[index] = std::move(outline);
            });
        std::vector<std::string> titles;
        for (const std::size_t index : pages) titles.push_back(outlines_[index].title);
        siteName_ = html::sharedTitleEnding(titles);
    }

    const PageOutline& outline(std::size_t index) const { return outlines_[index]; }

    // The page's title without the site's name, in UTF-8, or its file name.
    std::string caption(std::size_t index) const {
        const std::string& title = outlines_[index].title;
        return title.empty() ? platform::fileNameOf(content_.files()[index].path)
                             : html::withoutEnding(title, siteName_);
    }

    // A caption or heading of the table, as a project string.
    std::string entryText(std::string_view utf8) const {
        return project::ProjectString(utf8, captionCodePage_);
    }

    // Moves the list out, so it is meant to be called once, when the table is finished.
    std::vector<std::string> takeWarnings() { return std::move(warnings_); }

private:
    const BookContent& content_;
    std::vector<PageOutline> outlines_;  // by file index
    std::vector<std::string> warnings_;
    std::string siteName_;
    std::string captionCodePage_;
};

void appendFolder(const PageFolder& folder, const BookContent& content, const ReadPages& pages,
                  project::TocNode& node) {
    for (const std::size_t index : folder.pages) {
        node.appendChild(pages.entryText(pages.caption(index)),
                         itemFor(linkTo(content.files()[index])));
    }
    for (const PageFolder& sub : folder.folders) {
        appendFolder(sub, content, pages, node.appendChild(sub.name, nullptr));
    }
}

// `natural` in reading order: from the start page along the links of the
// pages' content, breadth first, then the pages no such link reaches.
std::vector<std::size_t> readingOrder(const BookContent& content,
                                      const std::vector<std::size_t>& natural,
                                      const ReadPages& pages, std::size_t start) {
    const auto& files = content.files();
    std::unordered_map<std::string_view, std::size_t> byPath;
    for (const std::size_t index : natural) byPath.emplace(files[index].path, index);
    const auto pageAt = [&](const std::string& path) -> std::optional<std::size_t> {
        const auto found = [&](const std::string& candidate) -> std::optional<std::size_t> {
            const auto at = byPath.find(candidate);
            return at == byPath.end() ? std::nullopt : std::optional(at->second);
        };
        if (!path.empty() && !path.ends_with('/')) return found(path);
        if (const auto index = found(path + "index.html")) return index;
        return found(path + "index.htm");
    };
    std::vector<std::size_t> order;
    std::unordered_set<std::size_t> met{start};
    order.push_back(start);
    for (std::size_t next = 0; next < order.size(); ++next) {
        for (const std::string& path : pages.outline(order[next]).links) {
            if (const auto to = pageAt(path); to && met.insert(*to).second) order.push_back(*to);
        }
    }
    for (const std::size_t index : natural) {
        if (met.insert(index).second) order.push_back(index);
    }
    return order;
}

}  // namespace

// Returns a negative, zero or positive value, and only the sign has meaning. Runs of digits are
// compared as whole numbers and other characters without regard to case, so "page2" comes before
// "page10" although '2' is greater than '1'.
int naturalCompare(std::string_view a, std::string_view b) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Numbers compare by value: leading zeros skipped, then the
            // longer run is the larger, then digit by digit.
            while (i < a.size() && a[i] == '0') ++i;
            while (j < b.size() && b[j] == '0') ++j;
            std::size_t endA = i;
            std::size_t endB = j;
            while (endA < a.size() && isDigit(a[endA])) ++endA;
            while (endB < b.size() && isDigit(b[endB])) ++endB;
            // Comparing lengths first avoids converting to an integer, so runs of any length work
            // without overflow. The value zero has an empty run left after its zeros are skipped,
            // and so is less than any other number.
            if (endA - i != endB - j) return endA - i < endB - j ? -1 : 1;
            if (const int digits = a.substr(i, endA - i).compare(b.substr(j, endB - j))) {
                return digits;
            }
            i = endA;
            j = endB;
            continue;
        }
        // std::tolower is undefined for negative values other than EOF, which a signed char gives
        // for bytes above 0x7F, hence the casts.
        const int left = std::tolower(static_cast<unsigned char>(a[i]));
        const int right = std::tolower(static_cast<unsigned char>(b[j]));
        if (left != right) return left < right ? -1 : 1;
        ++i;
        ++j;
    }
    // One text ran out first, so the shorter one sorts first: "page" before "page2".
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return a.compare(b);  // equal but for case or leading zeros: still a fixed order
}

// A pattern without a slash is tested against the file name alone, so "*.htm" also matches
// "a/b.htm". With no slash in the path, rfind gives npos, and adding 1 wraps to 0, which keeps the
// whole path.
bool matchesGlob(std::string_view pattern, std::string_view path) {
    if (pattern.find('/') == std::string_view::npos) path = path.substr(path.rfind('/') + 1);
    // Backtracking over the last star, as the usual wildcard match does; a
    // "**" may cross folders, a '*' may not.
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starT = 0;
    bool starCrosses = false;
    while (t < path.size()) {
        // A star first matches nothing; its place in pattern and path is remembered so that it can
        // take more later.
        if (p < pattern.size() && pattern[p] == '*') {
            starCrosses = p + 1 < pattern.size() && pattern[p + 1] == '*';
            p += starCrosses ? 2 : 1;
            starP = p;
            starT = t;
        } else if (p < pattern.size() &&
                   (pattern[p] == path[t] || (pattern[p] == '?' && path[t] != '/'))) {
            ++p;
            ++t;
        } else if (starP != std::string_view::npos && (starCrosses || path[starT] != '/')) {
            // On a mismatch the last star takes one more character and matching resumes behind it.
            // With "*.htm" and "a.b.htm", the first dot matches but 'b' is not 'h', so the star
            // grows until it covers "a.b".
            p = starP;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<std::string> tocFromFolder(const BookContent& content, project::TocTree& tree,
                                       const TocOptions& options) {
    PageFolder root = pageTree(content, options);
    sortNaturally(root, content);
    std::vector<std::size_t> natural;
    appendPagesInOrder(root, natural);
    ReadPages pages(content, natural, options);
    // Nothing of the old table remains; the scans it is refilled from are complete by now.
    tree.clear();
    appendFolder(root, content, pages, tree.root());
    return pages.takeWarnings();
}

std::vector<std::string> tocFromHeadings(const BookContent& content, const std::string& startPage,
                                         project::TocTree& tree, const TocOptions& options) {
    PageFolder root = pageTree(content, options);
    sortNaturally(root, content);
    std::vector<std::size_t> order;
    appendPagesInOrder(root, order);
    const auto& files = content.files();
    ReadPages pages(content, order, options);
    const auto start = std::find_if(order.begin(), order.end(), [&](std::size_t index) {
        return files[index].path == startPage;
    });
    if (start != order.end()) {
        if (options.order == PageOrder::links) {
            order = readingOrder(content, order, pages, *start);
        } else {
            std::rotate(order.begin(), start, start + 1);
        }
    }
    tree.clear();
    for (const std::size_t index : order) {
        const PageOutline& page = pages.outline(index);
        const std::string link = linkTo(files[index]);
        const std::string caption = pages.caption(index);
        project::TocNode& pageEntry =
            tree.root().appendChild(pages.entryText(caption), itemFor(link));
        // The open headings, innermost last; the page itself stands at level 0.
        std::vector<std::pair<int, project::TocNode*>> open{{0, &pageEntry}};
        for (const html::Heading& heading : page.headings) {
            if (heading.text.empty() || heading.level < options.fromLevel ||
                heading.level > options.toLevel) {
                continue;
            }
            // A first heading that repeats the caption is the page's own entry.
            if (open.size() == 1 && pageEntry.childCount() == 0 && heading.text == caption) {
                open.emplace_back(heading.level, &pageEntry);
                continue;
            }
            while (open.back().first >= heading.level) open.pop_back();
            project::TocNode& entry = open.back().second->appendChild(
                pages.entryText(heading.text),
                itemFor(heading.anchor.empty() ? link : link + "#" + heading.anchor));
            open.emplace_back(heading.level, &entry);
        }
    }
    return pages.takeWarnings();
}

}  // namespace check
