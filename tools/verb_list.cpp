// qbc list: the folders and files of a book with their sizes.
#include "cli.h"

#include "package/zpk_reader.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

using package::ZpkNode;
using package::ZpkReader;

namespace {

// Walks the book's entries once, in the order the reader gives them, printing a row for each and
// summing sizes for the closing line. The heading, folders and files go through the same row
// function, which keeps the columns aligned. A record that cannot be read does not stop the walk:
// it is reported on standard error, remembered in a flag, and turned into a failing exit code
// after the totals.
int runList(const std::vector<std::string>& args);

const qbc::Verb kList{
    "list",
    QBC_TRANSLATE_NOOP("qbc", "list the folders and files of a book with their sizes"),
    QBC_TRANSLATE_NOOP(
        "qbc",
        "usage: qbc list BOOK\n"
        "\n"
        "Prints the folder tree of a book file (.ebk) or self-executing book (.exe)\n"
        "in stored order: for each file its size, its stored (compressed) size and\n"
        "the ratio of the two, then the totals. Fails when a record is damaged.\n"),
    runList,
};
QBC_VERB(kList);

// Stored size as a percentage of the raw size: 250 of 1000 gives "25.0%". An empty file gives "-",
// which avoids dividing by zero.
std::string ratio(std::uint64_t stored, std::uint64_t size) {
    if (size == 0) return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%",
                  100.0 * static_cast<double>(stored) / static_cast<double>(size));
    return text;
}

// Text as wide as the column or wider is returned unpadded; without the comparison the unsigned
// subtraction would wrap to a huge count.
std::string rightAligned(const std::string& text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

std::string row(const std::string& size, const std::string& stored, const std::string& share,
                const std::string& name) {
    return rightAligned(size, 12) + rightAligned(stored, 12) + rightAligned(share, 8) + "  " +
           qbc::printable(name);
}

// Starts at -1 so that the root does not count as a level: a file directly under the root has one
// ancestor and depth 0. The root itself would give -1, which runList could not use as an indent,
// so pass nodes below it.
int depthOf(const ZpkNode& node) {
    int depth = -1;
    for (const ZpkNode* parent = node.parent(); parent; parent = parent->parent()) ++depth;
    return depth;
}

int runList(const std::vector<std::string>& args) {
    const qbc::Arguments options(args, {}, {});
    if (!options.scanned()) return qbc::usageError(kList, options.scanned().reason());
    if (options.wantsHelp()) return qbc::printUsage(kList);
    if (options.positional().size() != 1)
        return qbc::usageError(kList, qbc::tr("expected one BOOK"));
    const std::string& bookPath = options.positional().front();

    ZpkReader book;
    if (!book.open(bookPath))
        return qbc::failure(kList.name, bookPath + ": " + book.failure().reason);

    std::uint64_t files = 0, folders = 0, totalSize = 0, totalStored = 0;
    bool damaged = false;
    std::cout << row("SIZE", "STORED", "RATIO", "PATH") << '\n';
    for (const ZpkNode* entry : book.entries()) {
        const std::string name = std::string(2 * depthOf(*entry), ' ') + entry->name();
        if (entry->isFolder()) {
            ++folders;
            std::cout << row("", "", "", name + "\\") << '\n';
            continue;
        }
        ++files;
        const auto record = book.recordInfo(*entry);
        if (!record) {
            // The file has already been counted, but its sizes are unknown and stay out of both
            // totals.
            damaged = true;
            std::cerr << "qbc list: " << qbc::printable(record.reason()) << '\n';
            std::cout << row("?", "?", "", name) << '\n';
            continue;
        }
        totalSize += record->rawLength;
        totalStored += record->storedLength;
        std::cout << row(std::to_string(record->rawLength), std::to_string(record->storedLength),
                         ratio(record->storedLength, record->rawLength), name)
                  << '\n';
    }
    // The last ratio is taken from the sums, not averaged over rows: 100 of 1000 and 50 of 100
    // give 13.6%, not 30%.
    std::cout << files << (files == 1 ? " file, " : " files, ") << folders
              << (folders == 1 ? " folder: " : " folders: ") << totalSize << " bytes, "
              << totalStored << " stored (" << ratio(totalStored, totalSize) << ")\n";
    return damaged ? qbc::kExitFailure : qbc::kExitOk;
}

}  // namespace
