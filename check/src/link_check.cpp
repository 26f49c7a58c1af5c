/*
 * Checks the links of a book and lists what is wrong with them. The page pool first turns each
 * page and style sheet into references and anchors, held under the same index as the book's file
 * list. A resolver then turns each reference into a book path, looks it up, and records both a
 * finding and an edge of the link graph. The settings and the table of contents supply the roots
 * of that graph, so they must be resolved before reachability is asked. Findings are filtered and
 * sorted last, and the summary counts only those that remain.
 */
#include "check/link_check.h"

#include "html/css_scan.h"
#include "html/page_scan.h"
#include "page_pool.h"
#include "platform/path.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <new>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace check {

namespace {

using html::Reference;
using html::ReferenceKind;

enum class FileType { page, styleSheet, other };

FileType typeOf(std::string_view path) {
    if (isPagePath(path)) return FileType::page;
    return platform::equalsIgnoringCase(platform::extensionOf(path), ".css") ? FileType::styleSheet
                                                                             : FileType::other;
}

// Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for a
// negative char, which a byte above 127 can be.
std::string foldCase(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// A finding about a whole file.
Finding aboutFile(Severity severity, const char* code, const std::string& path,
                  std::string message) {
    // The path serves both as the file and as the subject of the finding. Line and column 0 sort
    // it ahead of the findings that have a position in the same file.
    return {severity, code, path, 0, 0, path, std::move(message)};
}

// What one worker learnt from one page or style sheet.
struct ScannedFile {
    std::vector<Reference> references;
    // The binary search in Resolver::lookUp depends on this order.
    std::vector<std::string> anchors;  // sorted
    std::optional<Finding> problem;    // unreadable, or beyond the parser's budget
};

// Runs on several threads at once, so it only reads the shared content and builds its own result.
// Running out of memory becomes a finding here because readInOrder requires a read that does not
// throw.
ScannedFile scanFile(const BookContent& content, std::size_t index) {
    ScannedFile scanned;
    const BookFile& file = content.files()[index];
    const auto notChecked = [&](const std::string& reason) {
        // Drops whatever was gathered before the failure, so a file reported as not checked adds
        // no partial references or anchors.
        scanned = {};
        scanned.problem =
            aboutFile(Severity::warning, "page-not-checked", file.path, "not checked: " + reason);
    };
    // A file over the bound is not even read.
    if (const platform::Expected<void> admitted = html::admitPageSize(file.size); !admitted) {
        notChecked(admitted.reason());
        return scanned;
    }
    try {
        const platform::Expected<std::string> read = content.read(index);
        // A failed read is an error, while a file that was refused or could not be parsed is only
        // a warning.
        if (!read) {
            scanned.problem = aboutFile(Severity::error, "unreadable-file", file.path,
                                        "cannot be read: " + read.reason());
            return scanned;
        }
        if (typeOf(file.path) == FileType::styleSheet) {
            for (html::CssReference& found : html::scanCss(*read)) {
                scanned.references.push_back(
                    {std::move(found.target), found.position, ReferenceKind::resource});
            }
            return scanned;
        }
        platform::Expected<html::PageScan> page = html::scanPage(*read);
        if (!page) {
            notChecked(page.reason());
            return scanned;
        }
        scanned.references = std::move(page->references);
        scanned.anchors = std::move(page->anchors);
        std::sort(scanned.anchors.begin(), scanned.anchors.end());
    } catch (const std::bad_alloc&) {
        notChecked("not enough memory");
    }
    return scanned;
}

// Reads and scans every page and style sheet on the page pool; empty when a
// stop was requested first.
std::optional<std::vector<ScannedFile>> scanAll(const BookContent& content,
                                                const CheckOptions& options) {
    const auto& files = content.files();
    std::vector<std::size_t> work;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (typeOf(files[i].path) != FileType::other) work.push_back(i);
    }
    // One slot for every file, not only those scanned, so that an index into the book's files is
    // valid here too. The slots of other files stay empty.
    std::vector<ScannedFile> scanned(files.size());
    std::size_t done = 0;
    // The second callback runs on the calling thread alone, so the slots and the progress count
    // need no lock.
    const bool finished = readInOrder(
        work, options.threads, options.stop,
        [&](std::size_t index) { return scanFile(content, index); },
        [&](std::size_t index, ScannedFile file) {
            scanned[index] = std::move(file);
            if (options.progress) options.progress(++done, work.size());
        });
    if (!finished) return std::nullopt;
    return scanned;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes once, from left to right: "%2F" gives 2 * 16 + 15 = 47, a '/', and "%2541" gives "%41",
// not "A". A '%' without two hex digits after it is kept as it stands.
std::string percentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// Where a reference leads.
struct Target {
    enum class Kind {
        ignored,   // mail, script, data and other schemes the checker cannot follow
        web,       // http:, https:, ftp:, or //host
        absolute,  // a path on the author's disk, or a file: URL
        outside,   // climbs above the book's root
        inBook,
    };
    // Also the answer for an empty target and for a scheme not recognised below; neither leads to
    // a finding.
    Kind kind = Kind::ignored;
    std::string path;      // inBook: the book path
    std::string fragment;  // after '#', decoded; empty when none
    // A page's link written from the book's root ("/license.html"): the
    // reader serves it from its own root, a browser reading the folder from
    // the disk's.
    bool fromRoot = false;
};

// `raw` as found in the file at `fromPath`; a book-relative link (start
// page, table of contents) is read from the book's root, its leading
// separator included.
Target resolveTarget(std::string_view raw, std::string_view fromPath, bool bookRelative) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!raw.empty() && isSpace(raw.front())) raw.remove_prefix(1);
    while (!raw.empty() && isSpace(raw.back())) raw.remove_suffix(1);
    Target target;
    if (raw.empty()) return target;
    // Must come before the test for a single leading separator, which "//host/a.png" would pass as
    // well and so be read as a path in the book.
    if (raw.starts_with("//") || raw.starts_with("\\\\")) {
        target.kind = Target::Kind::web;
        return target;
    }
    // A colon marks a scheme only before the first separator, '?' or '#': in "a/b:c.html" the
    // colon is at 3 and the slash at 1, so it is a path. When there is no separator, npos is the
    // largest value and the comparison still holds.
    const std::size_t schemeEnd = raw.find(':');
    const std::size_t pathStart = raw.find_first_of("/\\?#");
    if (schemeEnd != std::string_view::npos && schemeEnd < pathStart &&
        std::isalpha(static_cast<unsigned char>(raw.front()))) {
        const std::string scheme = foldCase(raw.substr(0, schemeEnd));
        if (scheme.size() == 1 || scheme == "file") {
            target.kind = Target::Kind::absolute;  // a drive letter, "C:\book\a.htm"
        } else if (scheme == "http" || scheme == "https" || scheme == "ftp") {
            target.kind = Target::Kind::web;
        }
        return target;
    }
    // In a page a single leading backslash makes the path absolute. A book-relative link goes on
    // instead, and the empty part before its separator is dropped further down.
    if (!bookRelative && raw.front() == '\\') {
        target.kind = Target::Kind::absolute;
        return target;
    }
    // From here the link is treated as book-relative, so the page's own folder is not put in
    // front: "/img/a.png" in "docs/p.html" gives "img/a.png".
    if (!bookRelative && raw.front() == '/') {
        target.fromRoot = true;
        bookRelative = true;
    }
    std::string_view path = raw;
    // The fragment is cut off before the query, since a '?' after the '#' belongs to the fragment:
    // "a.html#x?y" has the fragment "x?y".
    if (const std::size_t hash = path.find('#'); hash != std::string_view::npos) {
        target.fragment = percentDecoded(path.substr(hash + 1));
        path = path.substr(0, hash);
    }
    path = path.substr(0, path.find('?'));
    target.kind = Target::Kind::inBook;
    // A setting passes an empty fromPath, so "#part" there gives an empty path, which
    // FileIndex::find reads as the book's root folder.
    if (path.empty()) {
        target.path = fromPath;  // "#part" or "?query": the same page
        return target;
    }
    // Decoding waits until '#' and '?' have been split off, so "a%23b.html" names the file
    // "a#b.html". An encoded slash, by contrast, does separate folders, because the parts are
    // split after decoding.
    std::string decoded = percentDecoded(path);
    std::replace(decoded.begin(), decoded.end(), '\\', '/');
    std::vector<std::string> parts;
    if (!bookRelative) {
        // For "docs/a/p.html" this is "docs/a/", which gives the parts "docs" and "a". For a page
        // in the root rfind returns npos, and adding 1 wraps to 0, which leaves an empty folder.
        // The folder otherwise ends in '/', so the find in the loop succeeds.
        std::string_view folder = fromPath.substr(0, fromPath.rfind('/') + 1);
        for (std::size_t start = 0; start < folder.size();) {
            const std::size_t end = folder.find('/', start);
            parts.emplace_back(folder.substr(start, end - start));
            start = end + 1;
        }
    }
    std::size_t start = 0;
    // From "docs/a/p.html", "../img/x.png" starts with docs and a, drops a, then adds img and
    // x.png: "docs/img/x.png". The last part ends at the size, which sets start one past it and
    // ends the loop.
    while (start <= decoded.size()) {
        std::size_t end = decoded.find('/', start);
        if (end == std::string::npos) end = decoded.size();
        const std::string_view part = std::string_view(decoded).substr(start, end - start);
        if (part == "..") {
            // Climbing above the root counts as outside at once, even if later parts would lead
            // back into the book.
            if (parts.empty()) {
                target.kind = Target::Kind::outside;
                return target;
            }
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        start = end + 1;
    }
    // Splitting drops the empty part after a trailing slash, so it is noted here and put back:
    // "docs/" stays a folder for FileIndex::find. A bare "/" gives an empty path, which find also
    // takes as a folder.
    const bool namesFolder = decoded.ends_with('/');
    for (const std::string& part : parts) target.path += (target.path.empty() ? "" : "/") + part;
    if (namesFolder) target.path += target.path.empty() ? "" : "/";
    return target;
}

// The book's files by path, exactly and with ASCII case folded.
class FileIndex {
public:
    struct Match {
        std::size_t index = 0;
        bool exact = false;
    };

    explicit FileIndex(const std::vector<BookFile>& files) : files_(files) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            exact_.emplace(files[i].path, i);
            // emplace keeps the first entry, so of several paths that fold alike the earliest file
            // answers a lookup that ignores case.
            folded_.emplace(foldCase(files[i].path), i);
        }
    }

    // A path ending in '/' names a folder, which shows its index page.
    std::optional<Match> find(const std::string& path) const {
        if (path.empty() || path.ends_with('/')) {
            // The order matters: index.html wins when a folder holds both.
            for (const char* index : {"index.html", "index.htm"}) {
                if (auto match = findFile(path + index)) return match;
            }
            return std::nullopt;
        }
        return findFile(path);
    }

    const BookFile& file(std::size_t index) const { return files_[index]; }

private:
    std::optional<Match> findFile(const std::string& path) const {
        // The exact spelling is tried first, so a case mismatch is reported only when no file has
        // the path as written.
        if (const auto at = exact_.find(path); at != exact_.end()) return Match{at->second, true};
        if (const auto at = folded_.find(foldCase(path)); at != folded_.end()) {
            return Match{at->second, false};
        }
        return std::nullopt;
    }

    // Held by reference: the list must outlive the index and must not change, since both maps
    // store positions in it.
    const std::vector<BookFile>& files_;
    std::unordered_map<std::string, std::size_t> exact_;
    std::unordered_map<std::string, std::size_t> folded_;
};

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Names of one folder that differ only in letter case ("FAQ.html" beside
// "faq.html", or two folders "Img" and "img"): a book keeps the names of a
// folder unique ignoring case, so the compiler refuses the whole folder. One
// finding for each name spelt again, about the later spelling.
std::vector<Finding> caseConflicts(const std::vector<BookFile>& files) {
    std::vector<Finding> found;
    std::unordered_map<std::string, std::string> spelt;  // folded path, first spelling
    std::unordered_set<std::string> reported;
    for (const BookFile& file : files) {
        // Visits each leading folder, then the whole path: "Img/a.png" gives "Img", then
        // "Img/a.png", where npos makes substr take everything. If "img/b.png" follows, its first
        // step "img" finds "Img" already spelt and becomes the finding.
        for (std::size_t end = file.path.find('/');; end = file.path.find('/', end + 1)) {
            const std::string path = file.path.substr(0, end);
            const auto [first, added] = spelt.emplace(foldCase(path), path);
            if (!added && first->second != path) {
                // The set keeps a folder with many files to one finding for each spelling.
                if (reported.insert(path).second) {
                    found.push_back(aboutFile(Severity::error, "case-conflict", path,
                                              quoted(path) + " and " + quoted(first->second) +
                                                  " differ only in letter case: a book holds "
                                                  "only one of them, so none can be built"));
                }
                // Deeper names under a conflicting folder are not compared, as they would differ
                // in that same folder name again.
                break;
            }
            if (end == std::string::npos) break;
        }
    }
    return found;
}

// Resolves references into findings and the graph the notes need.
class Resolver {
public:
    // Both arguments are kept by reference and must outlive the resolver. The edges and the
    // referenced flags are sized to the files, so one file index fits all of these tables.
    Resolver(const std::vector<BookFile>& files, const std::vector<ScannedFile>& scanned)
        : index_(files), scanned_(scanned), edges_(files.size()), referenced_(files.size()) {}

    std::vector<Finding> findings;
    // May hold the same file more than once; reachable() copes with that.
    std::vector<std::size_t> roots;  // start page and table-of-contents targets

    void resolveFile(std::size_t from) {
        const std::string& path = index_.file(from).path;
        std::size_t fromRoot = 0;
        const Reference* firstFromRoot = nullptr;
        for (const Reference& reference : scanned_[from].references) {
            const Target target = resolveTarget(reference.target, path, false);
            // Links from the root are only counted here, and the first one kept, so that a page
            // gets a single note after the loop. The increment stands last so that only targets
            // inside the book are counted.
            if (target.fromRoot && target.kind == Target::Kind::inBook && fromRoot++ == 0) {
                firstFromRoot = &reference;
            }
            const std::string subject =
                quoted(reference.target) + (target.fromRoot ? " (from the book's root)" : "");
            // A fresh template for each reference, because report and lookUp move it into the
            // list.
            Finding finding{
                Severity::error,  "", path, reference.position.line, reference.position.column,
                reference.target, ""};
            const auto report = [&](Severity severity, const char* code, const char* text) {
                finding.severity = severity;
                finding.code = code;
                finding.message = subject + text;
                findings.push_back(std::move(finding));
            };
            switch (target.kind) {
            case Target::Kind::ignored: break;
            case Target::Kind::web:
                // A link to the web is fine: the reader hands it to the desktop.
                if (reference.kind == ReferenceKind::link) break;
                report(Severity::warning, "remote-resource",
                       " is loaded from the web, which the reader never does");
                break;
            case Target::Kind::absolute:
                report(Severity::error, "absolute-path",
                       " is an absolute path, which works only on the author's disk");
                break;
            case Target::Kind::outside:
                report(Severity::error, "missing-file", " leads outside the book");
                break;
            case Target::Kind::inBook:
                // The edge is added even when the letter case or the anchor is wrong, since lookUp
                // still returns the file. Images and style sheets give edges too, so the walk
                // passes through them.
                if (const auto to = lookUp(target, subject, finding, "missing-file")) {
                    edges_[from].push_back(*to);
                }
                break;
            }
        }
        if (firstFromRoot) {
            findings.push_back({Severity::note, "root-relative", path, firstFromRoot->position.line,
                                firstFromRoot->position.column, firstFromRoot->target,
                                std::to_string(fromRoot) + " link" + (fromRoot == 1 ? "" : "s") +
                                    " from the book's root, such as " +
                                    quoted(firstFromRoot->target) +
                                    ": the reader serves them, a browser opening the folder "
                                    "does not"});
        }
    }

    // The start page, a table-of-contents entry or a file the settings use,
    // read from the book's root; all of them are where a reader starts.
    void resolveSetting(const std::string& url, unsigned line, const char* missingCode,
                        const std::string& what) {
        const Target target = resolveTarget(url, "", true);
        const std::string subject = what + " " + quoted(url);
        // The file is left empty, which sorts these findings ahead of those about the book's
        // files.
        Finding finding{Severity::error, missingCode, "", line, 0, url, ""};
        // A web address, an empty value or another scheme gives neither a finding nor a root.
        if (target.kind == Target::Kind::web || target.kind == Target::Kind::ignored) return;
        if (target.kind != Target::Kind::inBook) {
            finding.message = subject + " lies outside the book";
            findings.push_back(std::move(finding));
            return;
        }
        if (const auto to = lookUp(target, subject, finding, missingCode)) roots.push_back(*to);
    }

    // Pages that a walk from the roots along the references reaches.
    std::vector<bool> reachable() const {
        std::vector<bool> seen(edges_.size());
        std::deque<std::size_t> pending(roots.begin(), roots.end());
        while (!pending.empty()) {
            const std::size_t at = pending.front();
            pending.pop_front();
            // A file can be queued several times before its first visit, so it is tested again
            // here. This also ends the walk when pages link in a circle.
            if (seen[at]) continue;
            seen[at] = true;
            for (const std::size_t to : edges_[at]) {
                if (!seen[to]) pending.push_back(to);
            }
        }
        return seen;
    }

    // True when any resolved reference or setting names the file, even one from an unreachable
    // page or from the file itself.
    bool referenced(std::size_t index) const { return referenced_[index]; }

private:
    // Finds the target's file, reporting a missing file, a different letter
    // case or a missing anchor; the file's index when it is in the book.
    std::optional<std::size_t> lookUp(const Target& target, const std::string& subject,
                                      Finding& finding, const char* missingCode) {
        const auto match = index_.find(target.path);
        if (!match) {
            finding.code = missingCode;
            finding.message = subject + " is not in the book";
            findings.push_back(std::move(finding));
            return std::nullopt;
        }
        // Set before the case and anchor checks, so a file reached by a misspelt link is not also
        // reported as unreferenced.
        referenced_[match->index] = true;
        const std::string& actual = index_.file(match->index).path;
        if (!match->exact) {
            // A copy, because the anchor check below may still need the original. It keeps the
            // error severity that both callers set.
            Finding mismatch = finding;
            mismatch.code = "case-mismatch";
            mismatch.message = subject + " is spelt " + quoted(actual) +
                               " in the book; the letter case must match";
            findings.push_back(std::move(mismatch));
        }
        // Browsers take "#top" as the start of the page without any anchor. A page that could not
        // be scanned has an empty anchor list, so testing it would report every fragment as
        // missing.
        if (!target.fragment.empty() && !platform::equalsIgnoringCase(target.fragment, "top") &&
            typeOf(actual) == FileType::page && !scanned_[match->index].problem) {
            const auto& anchors = scanned_[match->index].anchors;
            if (!std::binary_search(anchors.begin(), anchors.end(), target.fragment)) {
                finding.severity = Severity::warning;
                finding.code = "missing-anchor";
                finding.message = subject + ": " + quoted(actual) + " defines no anchor " +
                                  quoted(target.fragment);
                findings.push_back(std::move(finding));
            }
        }
        return match->index;
    }

    FileIndex index_;
    const std::vector<ScannedFile>& scanned_;
    std::vector<std::vector<std::size_t>> edges_;
    std::vector<bool> referenced_;
};

}  // namespace

const char* severityName(Severity severity) {
    switch (severity) {
    case Severity::error: return "error";
    case Severity::warning: return "warning";
    case Severity::note: return "note";
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new severity is not handled above.
    return "error";
}

// Resolves by text alone and does not look for the file. The result has no query or fragment, and
// it may be empty or end in '/' for a folder, so the caller has to find the index page itself.
std::optional<std::string> linkedBookPath(std::string_view target, std::string_view fromPage) {
    Target resolved = resolveTarget(target, fromPage, false);
    if (resolved.kind != Target::Kind::inBook) return std::nullopt;
    // The move is written out because returning a member of a local variable would otherwise copy
    // it.
    return std::move(resolved.path);
}

bool isFindingCode(std::string_view code) {
    return std::find(std::begin(kFindingCodes), std::end(kFindingCodes), code) !=
           std::end(kFindingCodes);
}

// Judges by the extension alone, ignoring case, so "A.HTM" is a page whatever it contains.
bool isPagePath(std::string_view path) {
    const std::string extension = platform::extensionOf(path);
    for (const char* page : {".htm", ".html", ".xhtml", ".xht"}) {
        if (platform::equalsIgnoringCase(extension, page)) return true;
    }
    return false;
}

CheckResult checkBook(const CheckInput& input, const CheckOptions& options) {
    // input.content must not be null.
    const std::vector<BookFile>& files = input.content->files();
    const std::optional<std::vector<ScannedFile>> scannedAll = scanAll(*input.content, options);
    if (!scannedAll) return {.findings = {}, .summary = {}, .stopped = true};
    const std::vector<ScannedFile>& scanned = *scannedAll;

    Resolver resolver(files, scanned);
    // Replaces the whole list, so it has to come before the first call that resolves anything.
    resolver.findings = caseConflicts(files);
    if (!input.startPage.empty()) {
        resolver.resolveSetting(input.startPage, 0, "missing-start-page", "the start page");
    }
    for (const TocLink& link : input.toc) {
        resolver.resolveSetting(link.url, link.line, "missing-toc-target",
                                "the table-of-contents entry " + quoted(link.caption));
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (scanned[i].problem) resolver.findings.push_back(*scanned[i].problem);
        // For a file that is neither page nor style sheet the reference list is empty, and this
        // adds nothing.
        resolver.resolveFile(i);
    }
    // These files become roots too and are marked as referenced, so this has to run before the
    // roots are tested and walked below.
    for (const std::string& file : input.settingFiles) {
        resolver.resolveSetting(file, 0, "missing-file", "the file the settings use");
    }

    const auto ignored = [&](std::string_view code) {
        const auto listed = [&](const std::vector<std::string>& codes) {
            return std::find(codes.begin(), codes.end(), code) != codes.end();
        };
        return listed(options.ignoredCodes) || listed(input.ignoredCodes);
    };
    CheckResult result;
    std::vector<Finding> notes;
    // Without a single root every page would count as unreachable, so those notes are left out
    // altogether.
    const bool anyRoot = !resolver.roots.empty();
    const std::vector<bool> reachable = resolver.reachable();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const bool page = typeOf(files[i].path) == FileType::page;
        result.summary.pages += page ? 1 : 0;
        if (page && anyRoot && !reachable[i]) {
            notes.push_back(
                aboutFile(Severity::note, "unreachable-page", files[i].path,
                          "no link leads here from the start page or the table of contents"));
        } else if (!page && !resolver.referenced(i)) {
            // Ignoring the code also keeps the bytes out of the summary, whereas turning notes off
            // hides the finding but still counts them.
            if (!ignored("unreferenced-file")) result.summary.unreferencedBytes += files[i].size;
            notes.push_back(aboutFile(Severity::note, "unreferenced-file", files[i].path,
                                      "nothing references this file: " +
                                          std::to_string(files[i].size) + " bytes of dead weight"));
        }
    }
    result.findings = std::move(resolver.findings);
    result.findings.insert(result.findings.end(), std::make_move_iterator(notes.begin()),
                           std::make_move_iterator(notes.end()));
    // Filtering comes before the counting below, so the totals match the findings handed back.
    std::erase_if(result.findings, [&](const Finding& finding) {
        return (!options.notes && finding.severity == Severity::note) || ignored(finding.code);
    });
    std::stable_sort(
        result.findings.begin(), result.findings.end(), [](const Finding& a, const Finding& b) {
            return std::tie(a.file, a.line, a.column) < std::tie(b.file, b.line, b.column);
        });
    result.summary.files = files.size();
    for (const Finding& finding : result.findings) {
        switch (finding.severity) {
        case Severity::error: ++result.summary.errors; break;
        case Severity::warning: ++result.summary.warnings; break;
        case Severity::note: ++result.summary.notes; break;
        }
    }
    return result;
}

// Counts every finding of error severity, so absolute paths, case conflicts and unreadable files
// are included, less the codes the project ignores. A CheckError from loading becomes a Failure;
// other exceptions pass through to the caller.
platform::Expected<std::size_t> brokenLinks(const std::string& projectFile) {
    CheckInput input;
    try {
        input = loadProject(projectFile);
    } catch (const CheckError& error) {
        return platform::Failure{error.what()};
    }
    CheckOptions options;
    options.notes = false;
    return checkBook(input, options).summary.errors;
}

}  // namespace check
