// qbc extract: writes the files of a book into a folder.
#include "cli.h"

#include "package/zpk_reader.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

using package::ZpkFailure;
using package::ZpkNode;
using package::ZpkReader;

namespace fs = std::filesystem;

namespace {

int runExtract(const std::vector<std::string>& args);

const qbc::Verb kExtract{
    "extract",
    "write the files of a book into a folder",
    "usage: qbc extract BOOK [-C DIR] [BOOKPATH...] [--force]\n"
    "\n"
    "Writes the files of a book under DIR (default: the current folder), each\n"
    "at its book path, creating folders as needed. With BOOKPATHs only those\n"
    "files or folders are written (\\a\\b.htm, /a/b.htm and a/b.htm are the same;\n"
    "letter case does not matter). Nothing is written outside DIR or through a\n"
    "symbolic link. An existing file is overwritten only with --force; without\n"
    "it, or when anything else stands in the way, nothing at all is written.\n",
    runExtract,
};
QBC_VERB(kExtract);

// The entries to write: all of them, or the named files and folders with
// everything below the folders. Nullopt (after a message) for a missing name.
std::optional<std::vector<const ZpkNode*>> selectEntries(const ZpkReader& book,
                                                         const std::vector<std::string>& names) {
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
            qbc::failure(kExtract.name, "no file or folder " + name + " in the book");
            return std::nullopt;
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

fs::path targetOf(const fs::path& folder, const ZpkNode& entry) {
    fs::path target = folder;
    for (const std::string& name : namesOf(entry)) target /= name;
    return target;
}

// Why writing `entry` under `folder` could leave it or destroy something, or
// nullopt: an existing symbolic link on the way or at the target, a file
// where a folder belongs, or an existing file without --force.
std::optional<std::string> obstacleTo(const fs::path& folder, const ZpkNode& entry, bool force) {
    const std::vector<std::string> names = namesOf(entry);
    fs::path walked = folder;
    for (std::size_t i = 0; i < names.size(); ++i) {
        walked /= names[i];
        std::error_code error;
        const fs::file_status status = fs::symlink_status(walked, error);
        if (!fs::exists(status)) return std::nullopt;  // nothing below it exists either
        if (fs::is_symlink(status)) return walked.string() + " is a symbolic link";
        const bool isTarget = i + 1 == names.size();
        if ((!isTarget || entry.isFolder()) && !fs::is_directory(status)) {
            return walked.string() + " exists and is not a folder";
        }
        if (isTarget && entry.isFile()) {
            if (!fs::is_regular_file(status)) return walked.string() + " exists and is not a file";
            if (!force) return walked.string() + " exists (use --force to overwrite)";
        }
    }
    return std::nullopt;
}

bool writeEntry(const ZpkReader& book, const ZpkNode& entry, const fs::path& target) {
    std::error_code error;
    if (entry.isFolder()) {
        fs::create_directories(target, error);
        if (error) {
            qbc::failure(kExtract.name,
                         "cannot create " + target.string() + ": " + error.message());
        }
        return !error;
    }
    ZpkFailure failure;
    const auto bytes = book.readFile(entry, &failure);
    if (!bytes) {
        qbc::failure(kExtract.name, failure.message);
        return false;
    }
    fs::create_directories(target.parent_path(), error);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    out.close();
    if (error || !out) {
        qbc::failure(kExtract.name, "cannot write " + target.string());
        return false;
    }
    return true;
}

int runExtract(const std::vector<std::string>& args) {
    const qbc::Arguments options(args, {"-C"}, {"--force"});
    if (options.error()) return qbc::usageError(kExtract, *options.error());
    if (options.wantsHelp()) {
        std::cout << kExtract.usage;
        return qbc::kExitOk;
    }
    if (options.positional().empty()) return qbc::usageError(kExtract, "expected a BOOK");
    const std::string& bookPath = options.positional().front();
    const std::vector<std::string> names(options.positional().begin() + 1,
                                         options.positional().end());
    const fs::path folder = options.value("-C").value_or(".");
    const bool force = options.has("--force");

    ZpkReader book;
    if (!book.open(bookPath)) {
        return qbc::failure(kExtract.name, bookPath + ": " + book.failure().message);
    }
    const auto selected = selectEntries(book, names);
    if (!selected) return qbc::kExitFailure;

    // Every obstacle is found before the first byte is written.
    bool blocked = false;
    for (const ZpkNode* entry : *selected) {
        if (const auto obstacle = obstacleTo(folder, *entry, force)) {
            qbc::failure(kExtract.name, *obstacle);
            blocked = true;
        }
    }
    if (blocked) return qbc::kExitFailure;

    std::size_t written = 0;
    for (const ZpkNode* entry : *selected) {
        if (!writeEntry(book, *entry, targetOf(folder, *entry))) return qbc::kExitFailure;
        written += entry->isFile() ? 1 : 0;
    }
    std::cout << "extracted " << written << (written == 1 ? " file" : " files") << " to "
              << folder.string() << '\n';
    return qbc::kExitOk;
}

}  // namespace
