#include "check/toc_builder.h"

#include "check/link_check.h"
#include "html/page_scan.h"
#include "platform/path.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>
#include <vector>

namespace check {

namespace {

// The pages of one folder of the book and its sub-folders.
struct PageFolder {
    std::string name;
    std::vector<std::size_t> pages;  // indexes into the book's files
    std::vector<PageFolder> folders;
};

PageFolder pageTree(const BookContent& content) {
    const auto& files = content.files();
    PageFolder root;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!isPagePath(files[i].path)) continue;
        PageFolder* folder = &root;
        std::string_view rest = files[i].path;
        for (std::size_t slash = rest.find('/'); slash != std::string_view::npos;
             slash = rest.find('/')) {
            const std::string_view name = rest.substr(0, slash);
            auto at = std::find_if(folder->folders.begin(), folder->folders.end(),
                                   [&](const PageFolder& sub) { return sub.name == name; });
            if (at == folder->folders.end()) {
                folder->folders.push_back({std::string(name), {}, {}});
                at = folder->folders.end() - 1;
            }
            folder = &*at;
            rest.remove_prefix(slash + 1);
        }
        folder->pages.push_back(i);
    }
    return root;
}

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

void appendPagesInOrder(const PageFolder& folder, std::vector<std::size_t>& order) {
    order.insert(order.end(), folder.pages.begin(), folder.pages.end());
    for (const PageFolder& sub : folder.folders) appendPagesInOrder(sub, order);
}

std::string linkTo(const BookFile& file) { return "/" + file.path; }

std::unique_ptr<project::TTOCItem> itemFor(std::string url) {
    auto item = std::make_unique<project::TTOCItem>();
    item->Url = std::move(url);
    return item;
}

// The page's scan, or an empty one when it cannot be read or parsed: its
// entry is then captioned with its file name, and the warning says why. A
// page over the size bound is not read.
html::PageScan readPage(const BookContent& content, std::size_t index,
                        std::vector<std::string>& warnings) {
    const BookFile& file = content.files()[index];
    const auto skipped = [&](const std::string& reason) {
        warnings.push_back(file.path + ": " + reason);
        return html::PageScan{};
    };
    if (const platform::Expected<void> admitted = html::admitPageSize(file.size); !admitted) {
        return skipped(admitted.reason());
    }
    const platform::Expected<std::string> read = content.read(index);
    if (!read) return skipped(read.reason());
    platform::Expected<html::PageScan> page = html::scanPage(*read);
    if (!page) return skipped(page.reason());
    return std::move(*page);
}

std::string captionOf(const html::PageScan& page, const BookFile& file) {
    return page.title.empty() ? platform::fileNameOf(file.path) : page.title;
}

void appendFolder(const PageFolder& folder, const BookContent& content, project::TocNode& node,
                  std::vector<std::string>& warnings) {
    for (const std::size_t index : folder.pages) {
        const BookFile& file = content.files()[index];
        node.appendChild(captionOf(readPage(content, index, warnings), file),
                         itemFor(linkTo(file)));
    }
    for (const PageFolder& sub : folder.folders) {
        appendFolder(sub, content, node.appendChild(sub.name, nullptr), warnings);
    }
}

}  // namespace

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
            if (endA - i != endB - j) return endA - i < endB - j ? -1 : 1;
            if (const int digits = a.substr(i, endA - i).compare(b.substr(j, endB - j))) {
                return digits;
            }
            i = endA;
            j = endB;
            continue;
        }
        const int left = std::tolower(static_cast<unsigned char>(a[i]));
        const int right = std::tolower(static_cast<unsigned char>(b[j]));
        if (left != right) return left < right ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return a.compare(b);  // equal but for case or leading zeros: still a fixed order
}

std::vector<std::string> tocFromFolder(const BookContent& content, project::TocTree& tree) {
    PageFolder root = pageTree(content);
    sortNaturally(root, content);
    tree.clear();
    std::vector<std::string> warnings;
    appendFolder(root, content, tree.root(), warnings);
    return warnings;
}

std::vector<std::string> tocFromHeadings(const BookContent& content, const std::string& startPage,
                                         project::TocTree& tree) {
    PageFolder root = pageTree(content);
    sortNaturally(root, content);
    std::vector<std::size_t> order;
    appendPagesInOrder(root, order);
    const auto& files = content.files();
    std::stable_partition(order.begin(), order.end(),
                          [&](std::size_t index) { return files[index].path == startPage; });
    tree.clear();
    std::vector<std::string> warnings;
    for (const std::size_t index : order) {
        const html::PageScan page = readPage(content, index, warnings);
        const std::string link = linkTo(files[index]);
        const std::string caption = captionOf(page, files[index]);
        project::TocNode& pageEntry = tree.root().appendChild(caption, itemFor(link));
        // The open headings, innermost last; the page itself stands at level 0.
        std::vector<std::pair<int, project::TocNode*>> open{{0, &pageEntry}};
        for (const html::Heading& heading : page.headings) {
            if (heading.text.empty()) continue;
            // A first heading that repeats the title is the page's own entry.
            if (open.size() == 1 && pageEntry.childCount() == 0 && heading.text == caption) {
                open.emplace_back(heading.level, &pageEntry);
                continue;
            }
            while (open.back().first >= heading.level) open.pop_back();
            project::TocNode& entry = open.back().second->appendChild(
                heading.text, itemFor(heading.anchor.empty() ? link : link + "#" + heading.anchor));
            open.emplace_back(heading.level, &entry);
        }
    }
    return warnings;
}

}  // namespace check
