/*
 * Rewrites the URLs in style sheets, srcset attributes and refresh contents to match the files'
 * names and places in the archive. The three text functions find where each URL starts and ends,
 * hand it to renamedReference and copy the text around it unchanged. renamedReference resolves the
 * URL against the source path, looks the result up in the renames and builds a new path relative
 * to the archive path. Its nullopt tells the callers to keep the URL as written.
 */
#include "references.h"

#include "text.h"

#include "package_files.h"

#include "html/css_scan.h"

#include <algorithm>

namespace epub {

namespace {

// The path from the folder of `from` to `to`, both archive paths.
std::string relativePath(std::string_view from, std::string_view to) {
    std::size_t common = 0;  // the length of the folders both share, with their slashes
    for (std::size_t i = 0; i < from.size() && i < to.size() && from[i] == to[i]; ++i) {
        if (from[i] == '/') common = i + 1;
    }
    std::string path;
    // One step up for each folder of `from` below the shared ones: from "text/a/p.xhtml" to
    // "text/img/x.png" the shared part is "text/", one slash is left, and the result is
    // "../img/x.png".
    for (std::size_t i = common; i < from.size(); ++i) {
        if (from[i] == '/') path += "../";
    }
    return path + std::string(to.substr(common));
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

}  // namespace

std::optional<std::string> renamedReference(std::string_view reference, const ReferenceSite& site) {
    const std::optional<std::string> target = resolveReference(reference, site.sourcePath);
    // The target is empty when the reference leads to the book's root folder, as "./" does from a
    // top-level page.
    if (!target || target->empty()) return std::nullopt;
    const auto renamed = site.renames.find(*target);
    // resolveReference ignores leading blanks, so the test for a root slash must skip them too.
    const std::string_view trimmed =
        reference.substr(std::min(reference.find_first_not_of(" \t\n\r\f"), reference.size()));
    const bool fromRoot = trimmed.starts_with('/') || trimmed.starts_with('\\');
    const std::string& archivePath = renamed == site.renames.end() ? *target : renamed->second;
    // A query selects nothing in the archive, and some reading systems look
    // for a file named with it ("a.css?v=2"): it goes, but from links to
    // pages, whose scripts may read it.
    const std::size_t pathEnd = std::min(reference.find_first_of("?#"), reference.size());
    std::string_view rest = reference.substr(pathEnd);
    const bool dropsQuery = rest.starts_with('?') && !lower(archivePath).ends_with("html") &&
                            !lower(archivePath).ends_with(".htm");
    // The fragment outlives the query: "a.css?v=2#top" keeps "#top", and without a '#' nothing is
    // left.
    if (dropsQuery) rest = rest.substr(std::min(rest.find('#'), rest.size()));
    if (renamed == site.renames.end() && !fromRoot && !dropsQuery) return std::nullopt;
    return escapeHref(relativePath(site.archivePath, archivePath)) + std::string(rest);
}

std::string renameInStyleSheet(std::string_view css, const ReferenceSite& site) {
    std::string out;
    std::size_t copied = 0;
    for (const html::CssReference& reference : html::scanCss(css)) {
        // A CSS escape in the reference would need CSS's own decoding.
        if (reference.target.find('\\') != std::string::npos) continue;
        const std::optional<std::string> renamed = renamedReference(reference.target, site);
        if (!renamed) continue;
        // `copied` is the end of the source text already dealt with. This relies on references
        // coming in source order, with each target exactly as long as its text in the sheet.
        out += css.substr(copied, reference.offset - copied);
        // Quotes and parentheses would end the reference early.
        for (const char c : *renamed) {
            if (c == '(') {
                out += "%28";
            } else if (c == ')') {
                out += "%29";
            } else if (c == '\'') {
                out += "%27";
            } else {
                out += c;
            }
        }
        copied = reference.offset + reference.target.size();
    }
    // An empty target is never renamed, so zero here means that no reference changed.
    if (copied == 0) return std::string(css);
    out += css.substr(copied);
    return out;
}

std::string renameInSourceSet(std::string_view srcset, const ReferenceSite& site) {
    std::string out;
    std::size_t at = 0;
    while (at < srcset.size()) {
        std::size_t start = at;
        while (start < srcset.size() && (isBlank(srcset[start]) || srcset[start] == ',')) ++start;
        out += srcset.substr(at, start - at);
        std::size_t end = start;
        while (end < srcset.size() && !isBlank(srcset[end])) ++end;
        // A URL's trailing commas part it from the next candidate.
        std::size_t urlEnd = end;
        while (urlEnd > start && srcset[urlEnd - 1] == ',') --urlEnd;
        const std::string_view url = srcset.substr(start, urlEnd - start);
        const std::optional<std::string> renamed = renamedReference(url, site);
        out += renamed ? std::string_view(*renamed) : url;
        // Commas cut off the URL are left for the next round, which copies them as separators.
        // Otherwise the descriptor is copied up to the next comma: in "a.png 1x, b.png 2x" the URL
        // ends at 5, " 1x" follows, and the next round starts at 8.
        const std::size_t next =
            urlEnd < end ? urlEnd : std::min(srcset.find(',', end), srcset.size());
        out += srcset.substr(urlEnd, next - urlEnd);
        at = next;
    }
    return out;
}

std::string renameInRefresh(std::string_view content, const ReferenceSite& site) {
    // Folding keeps the length, so a position found here is valid in `content` as well.
    const std::string folded = lower(content);
    std::size_t url = folded.find("url");
    if (url == std::string::npos) return std::string(content);
    url += 3;
    while (url < content.size() && isBlank(content[url])) ++url;
    if (url >= content.size() || content[url] != '=') return std::string(content);
    ++url;
    while (url < content.size() && isBlank(content[url])) ++url;
    std::size_t end = content.size();
    if (url < content.size() && (content[url] == '"' || content[url] == '\'')) {
        // The closing quote is sought before `url` moves past the opening one; if it is missing,
        // the URL runs to the end. Both quotes stay outside the replaced range.
        end = std::min(content.find(content[url], url + 1), content.size());
        ++url;
    }
    const std::optional<std::string> renamed =
        renamedReference(content.substr(url, end - url), site);
    if (!renamed) return std::string(content);
    return std::string(content.substr(0, url)) + *renamed + std::string(content.substr(end));
}

}  // namespace epub
