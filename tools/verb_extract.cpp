// qbc extract: writes the files of a book into a folder.
#include "cli.h"

#include "package/zpk_reader.h"
#include "platform/file_io.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

using package::ZpkNode;
using package::ZpkReader;

namespace fs = std::filesystem;

namespace {

int runExtract(const std::vector<std::string>& args);

const qbc::Verb kExtract{
    "extract",
    QBC_TRANSLATE_NOOP("qbc", "write the files of a book into a folder"),
    QBC_TRANSLATE_NOOP(
        "qbc",
        "usage: qbc extract BOOK [-C DIR] [BOOKPATH...] [--force]\n"
        "\n"
        "Writes the files of a book under DIR (default: the current folder), each\n"
        "at its book path, creating folders as needed. With BOOKPATHs only those\n"
        "files or folders are written (\\a\\b.htm, /a/b.htm and a/b.htm are the same;\n"
        "letter case does not matter). Nothing is written outside DIR or through a\n"
        "symbolic link, also one made while the book is extracted. An existing file\n"
        "is replaced only with --force; without it, or when anything else stands in\n"
        "the way, nothing at all is written. A file that fails is not left behind.\n"),
    runExtract,
};
QBC_VERB(kExtract);

// The entries to write: all of them, or the named files and folders with
// everything below the folders. Fails on a name the book does not hold.
platform::Expected<std::vector<const ZpkNode*>> selectEntries(
    const ZpkReader& book, const std::vector<std::string>& names) {
    if (names.empty()) return book.entries();
    std::vector<const ZpkNode*> selected;
    for (const std::string& name : names) {
        if (const ZpkNode* file = book.findFile(name)) {
            selected.push_back(file);
        } else if (const ZpkNode* folder = book.findFolder(name); folder && folder->parent()) {
            selected.push_back(folder);
            const auto below = book.entries(folder);
            selected.insert(selected.end(), below.begin(), below.end());
        } else {
            return platform::Failure{qbc::tr("no file or folder %1 in the book", {name})};
        }
    }
    return selected;
}

// The names from the root down to `entry`. The reader has refused every
// name that is empty, ".", "..", or holds a separator, so joined below DIR
// they stay below DIR.
std::vector<std::string> namesOf(const ZpkNode& entry) {
    std::vector<std::string> names;
    for (const ZpkNode* node = &entry; node->parent(); node = node->parent()) {
        names.insert(names.begin(), node->name());
    }
    return names;
}

// Whether `entry` may be written under `folder`; otherwise what would lead the
// write out of it or destroy something: an existing symbolic link on the way
// or at the target, a file where a folder belongs, or an existing file
// without --force.
platform::Expected<void> admitEntry(const fs::path& folder, const ZpkNode& entry, bool force) {
    const std::vector<std::string> names = namesOf(entry);
    fs::path walked = folder;
    for (std::size_t i = 0; i < names.size(); ++i) {
        walked /= names[i];
        std::error_code error;
        const fs::file_status status = fs::symlink_status(walked, error);
        if (!fs::exists(status)) return {};  // nothing below it exists either
        if (fs::is_symlink(status))
            return platform::Failure{qbc::tr("%1 is a symbolic link", {walked.string()})};
        const bool isTarget = i + 1 == names.size();
        if ((!isTarget || entry.isFolder()) && !fs::is_directory(status)) {
            return platform::Failure{qbc::tr("%1 exists and is not a folder", {walked.string()})};
        }
        if (isTarget && entry.isFile()) {
            if (!fs::is_regular_file(status))
                return platform::Failure{qbc::tr("%1 exists and is not a file", {walked.string()})};
            if (!force)
                return platform::Failure{
                    qbc::tr("%1 exists (use --force to overwrite)", {walked.string()})};
        }
    }
    return {};
}

// Writes the entry below `root` through folder handles: each folder on the
// way is opened without following links, so a link planted while the book
// is extracted cannot lead outside DIR. A file is written whole under a name
// of its own and renamed into place, so --force replaces a file (a hard link
// keeps its other name's content) and a failure leaves nothing behind.
platform::Expected<void> writeEntry(const ZpkReader& book, const ZpkNode& entry,
                                    const platform::OpenFolder& root, bool force) {
    const std::vector<std::string> names = namesOf(entry);
    const std::size_t folders = entry.isFolder() ? names.size() : names.size() - 1;
    std::optional<platform::OpenFolder> folder;
    for (std::size_t i = 0; i < folders; ++i) {
        auto next = (folder ? *folder : root).subfolder(names[i]);
        if (!next) return next.failure();
        folder = std::move(*next);
    }
    if (entry.isFolder()) return {};
    const auto bytes = book.readFile(entry);
    if (!bytes) return platform::Failure{bytes.reason()};
    if (const auto written = (folder ? *folder : root).writeFile(names.back(), *bytes, force);
        !written)
        return written;
    return {};
}

int runExtract(const std::vector<std::string>& args) {
    const qbc::Arguments options(args, {"-C"}, {"--force"});
    if (!options.scanned()) return qbc::usageError(kExtract, options.scanned().reason());
    if (options.wantsHelp()) return qbc::printUsage(kExtract);
    if (options.positional().empty()) return qbc::usageError(kExtract, qbc::tr("expected a BOOK"));
    const std::string& bookPath = options.positional().front();
    const std::vector<std::string> names(options.positional().begin() + 1,
                                         options.positional().end());
    const fs::path folder = options.value("-C").value_or(".");
    const bool force = options.has("--force");

    ZpkReader book;
    if (!book.open(bookPath)) {
        return qbc::failure(kExtract.name, bookPath + ": " + book.failure().reason);
    }
    const auto selected = selectEntries(book, names);
    if (!selected) return qbc::failure(kExtract.name, selected.reason());

    // Every obstacle is found before the first byte is written.
    bool blocked = false;
    for (const ZpkNode* entry : *selected) {
        if (const auto admitted = admitEntry(folder, *entry, force); !admitted) {
            qbc::failure(kExtract.name, admitted.reason());
            blocked = true;
        }
    }
    if (blocked) return qbc::kExitFailure;

    std::error_code created;
    fs::create_directories(folder, created);
    const platform::Expected<platform::OpenFolder> root = platform::OpenFolder::open(folder);
    if (!root) return qbc::failure(kExtract.name, root.reason());
    std::size_t written = 0;
    for (const ZpkNode* entry : *selected) {
        if (const auto entryWritten = writeEntry(book, *entry, *root, force); !entryWritten) {
            return qbc::failure(kExtract.name, entryWritten.reason());
        }
        written += entry->isFile() ? 1 : 0;
    }
    const std::string count = std::to_string(written);
    const std::string shownFolder = qbc::printable(folder.string());
    std::cout << (written == 1 ? qbc::tr("extracted %1 file to %2", {count, shownFolder})
                               : qbc::tr("extracted %1 files to %2", {count, shownFolder}))
              << '\n';
    return qbc::kExitOk;
}

}  // namespace
