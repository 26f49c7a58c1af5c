// qbc verify: checks that every record of a book expands, and optionally that
// the book holds exactly the files of a source folder.
#include "cli.h"

#include "package/zpk_reader.h"
#include "platform/file_io.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

using package::ZpkNode;
using package::ZpkReader;

namespace fs = std::filesystem;

namespace {

// Expands each file of a book and, when a folder is given, compares the two sets of files in both
// directions. The folder is listed first into a map keyed by book path. Entries that match are
// taken out of the map as the book is walked, so what remains at the end is what the book lacks.
// Problems are printed as they are found and counted, and the count alone decides between failure
// and success once the comparison has begun.
int runVerify(const std::vector<std::string>& args);

const qbc::Verb kVerify{
    "verify",
    QBC_TRANSLATE_NOOP("qbc", "check a book's records, and compare it with its source folder"),
    QBC_TRANSLATE_NOOP("qbc",
                       "usage: qbc verify BOOK [SOURCE_DIR]\n"
                       "\n"
                       "Expands every file of the book and checks that it gives its stored size.\n"
                       "With SOURCE_DIR, also checks that every file of the folder (sub-folders\n"
                       "included) is in the book under the same book path, byte for byte, and\n"
                       "that the book holds no other file. Prints one line per problem; fails\n"
                       "when there is any.\n"),
    runVerify,
};
QBC_VERB(kVerify);

// Every regular file below `folder` by book path ("\a\b.htm"); nullopt when
// the folder cannot be listed.
std::optional<std::map<std::string, fs::path>> sourceFiles(const fs::path& folder) {
    // Being a sorted map, it makes the files missing from the book come out in path order.
    std::map<std::string, fs::path> files;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, error);
    // Uses increment with an error_code, because the plain ++ would throw. A folder that cannot be
    // opened sets the error at once and the loop does not run.
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        std::string bookPath;
        // Rebuilds the path from its parts with backslashes, whatever separator the platform uses:
        // for folder "src", the file "src/a/b.htm" becomes "\a\b.htm", the form entry->bookPath()
        // is looked up in.
        for (const fs::path& part : it->path().lexically_relative(folder)) {
            bookPath += '\\' + part.string();
        }
        files.emplace(bookPath, it->path());
    }
    // A partial list is discarded, since files absent from it would be reported as not being in
    // the source folder.
    if (error) return std::nullopt;
    return files;
}

// Printing and counting happen in one call, so the total in the final message matches the lines
// printed.
class Problems {
public:
    void add(const std::string& kind, const std::string& bookPath, const std::string& detail = {}) {
        std::cout << kind << ": " << qbc::printable(bookPath)
                  << (detail.empty() ? "" : ": " + qbc::printable(detail)) << '\n';
        ++count_;
    }
    std::size_t count() const { return count_; }

private:
    std::size_t count_ = 0;
};

int runVerify(const std::vector<std::string>& args) {
    const qbc::Arguments options(args, {}, {});
    if (!options.scanned()) return qbc::usageError(kVerify, options.scanned().reason());
    if (options.wantsHelp()) return qbc::printUsage(kVerify);
    const auto& positional = options.positional();
    if (positional.empty() || positional.size() > 2) {
        return qbc::usageError(kVerify, qbc::tr("expected a BOOK and at most one SOURCE_DIR"));
    }
    ZpkReader book;
    if (!book.open(positional[0])) {
        return qbc::failure(kVerify.name, positional[0] + ": " + book.failure().reason);
    }
    // No value means that no folder was given, which differs from an empty map: with an empty
    // folder, each file in the book is reported as not in it.
    std::optional<std::map<std::string, fs::path>> source;
    if (positional.size() == 2) {
        source = sourceFiles(positional[1]);
        if (!source)
            return qbc::failure(kVerify.name,
                                qbc::tr("cannot list the folder %1", {positional[1]}));
    }

    Problems problems;
    std::size_t files = 0;
    for (const ZpkNode* entry : book.entries()) {
        if (!entry->isFile()) continue;
        ++files;
        const std::string bookPath = entry->bookPath();
        // A damaged file does not end the pass. It is still looked up and removed from the map
        // below, or it would also be reported as missing from the book.
        const auto bytes = book.readFile(*entry);
        if (!bytes) {
            problems.add("damaged", bookPath, bytes.reason());
        }
        if (!source) continue;
        const auto sourceFile = source->find(bookPath);
        if (sourceFile == source->end()) {
            problems.add("not in the source folder", bookPath);
            continue;
        }
        const auto original = platform::readFileBytes(sourceFile->second.string());
        if (!original) {
            problems.add("cannot read the source file", bookPath);
        } else if (bytes && *bytes != *original) {
            problems.add("differs from the source file", bookPath);
        }
        // Erased even when the contents differ or the source file could not be read, because the
        // path does exist in the book. A second entry with the same path would then be reported as
        // not in the source folder.
        source->erase(sourceFile);
    }
    if (source) {
        for (const auto& [bookPath, file] : *source)
            problems.add("missing from the book", bookPath);
    }
    // Counts problems, not files: one file can add two, being damaged in the book and unreadable
    // in the folder.
    if (problems.count() > 0) {
        const std::string count = std::to_string(problems.count());
        return qbc::failure(kVerify.name, problems.count() == 1 ? qbc::tr("%1 problem", {count})
                                                                : qbc::tr("%1 problems", {count}));
    }
    const std::string count = std::to_string(files);
    std::cout << (files == 1 ? qbc::tr("verified %1 file: OK", {count})
                             : qbc::tr("verified %1 files: OK", {count}))
              << '\n';
    return qbc::kExitOk;
}

}  // namespace
