// qbc info: the layout of a book: header, sections, configuration, table of
// contents.
#include "cli.h"

#include "package/zpk_reader.h"
#include "platform/guid.h"
#include "vocabulary/project_file_words.h"

#include <tinyxml2.h>

#include <iostream>
#include <string>
#include <utility>
#include <vector>

using package::ZpkHeader;
using package::ZpkReader;
using package::ZpkSection;

namespace {

// Opens a book with ZpkReader and prints what the reader holds, from the header through sections
// and configuration to the contents tree. A book that cannot be opened ends the run before the
// first line of output; after that, the printing steps read from the same open reader. The
// contents are the exception to ready-made values: they arrive as XML text and are parsed here
// with tinyxml2. A document without usable contents is shown as such and does not fail the verb.
int runInfo(const std::vector<std::string>& args);

const qbc::Verb kInfo{
    "info",
    QBC_TRANSLATE_NOOP("qbc",
                       "show a book's header, sections, configuration and table of contents"),
    QBC_TRANSLATE_NOOP(
        "qbc",
        "usage: qbc info BOOK\n"
        "\n"
        "Prints what a book file (.ebk) or self-executing book (.exe) holds besides\n"
        "its files: the stub length, the header fields (version, GUID, codec kind,\n"
        "section slots), each section's position and size, the reader configuration\n"
        "as 'key = value' in stored order, and the table of contents as an indented\n"
        "tree with each entry's link after '->'.\n"),
    runInfo,
};
QBC_VERB(kInfo);

// Pads so that values line up after 18 characters: "book" has 4, plus the colon and 13 spaces. A
// name of 17 characters or more still gets one space, and the comparison keeps the unsigned
// subtraction from wrapping.
void printField(const std::string& name, const std::string& value) {
    std::cout << name << ':' << std::string(name.size() < 17 ? 17 - name.size() : 1, ' ')
              << qbc::printable(value) << '\n';
}

std::string describeSection(const ZpkSection& section) {
    if (!section.present()) return "absent";
    return "at " + std::to_string(section.position) + ", " + std::to_string(section.length) +
           " bytes";
}

// The entries of the document's `toc` element, two spaces per level.
void printTableOfContents(const std::string& documentXml) {
    // Declared outside the parsing block because toc and the pending entries point into it; it
    // must live until the walk ends.
    tinyxml2::XMLDocument document;
    const tinyxml2::XMLElement* toc = nullptr;
    // Empty text, text that does not parse, a missing root and a root without toc all leave the
    // pointer null, shown as "(none)". A toc element without children is "(empty)".
    if (!documentXml.empty() &&
        document.Parse(documentXml.c_str(), documentXml.size()) == tinyxml2::XML_SUCCESS) {
        if (const tinyxml2::XMLElement* root = document.RootElement()) {
            toc = root->FirstChildElement("toc");
        }
    }
    if (!toc || !toc->FirstChildElement()) {
        std::cout << "table of contents: " << (toc ? "(empty)" : "(none)") << '\n';
        return;
    }
    std::cout << "table of contents:\n";
    // An explicit stack replaces recursion. Siblings are pushed last to first so that they pop in
    // document order: for A (with A1, A2) and B, the stack holds B, A; A pops and pushes A2, A1;
    // the output is A, A1, A2, B.
    std::vector<std::pair<const tinyxml2::XMLElement*, int>> pending;
    for (auto* entry = toc->LastChildElement(); entry; entry = entry->PreviousSiblingElement()) {
        pending.emplace_back(entry, 1);
    }
    while (!pending.empty()) {
        // Copied out by value, since pop_back destroys the element and the pushes below may
        // reallocate the vector.
        const auto [entry, depth] = pending.back();
        pending.pop_back();
        const char* text = entry->Attribute(vocabulary::attribute::kText);
        const char* url = entry->Attribute(vocabulary::attribute::kUrl);
        std::cout << std::string(static_cast<std::size_t>(2 * depth), ' ')
                  << qbc::printable(text ? text : "");
        if (url && *url) std::cout << " -> " << qbc::printable(url);
        std::cout << '\n';
        for (auto* child = entry->LastChildElement(); child;
             child = child->PreviousSiblingElement()) {
            pending.emplace_back(child, depth + 1);
        }
    }
}

int runInfo(const std::vector<std::string>& args) {
    const qbc::Arguments options(args, {}, {});
    if (!options.scanned()) return qbc::usageError(kInfo, options.scanned().reason());
    if (options.wantsHelp()) return qbc::printUsage(kInfo);
    if (options.positional().size() != 1)
        return qbc::usageError(kInfo, qbc::tr("expected one BOOK"));
    const std::string& bookPath = options.positional().front();

    ZpkReader book;
    if (!book.open(bookPath))
        return qbc::failure(kInfo.name, bookPath + ": " + book.failure().reason);

    const ZpkHeader& header = book.header();
    printField("book", bookPath);
    printField("kind", book.isSelfExecuting() ? "self-executing book" : "book file");
    printField("file size", std::to_string(book.fileSize()) + " bytes");
    printField("stub length", std::to_string(header.stubLength) + " bytes");
    printField("version", std::to_string(header.version));
    printField("guid", platform::formatGuid(platform::guidFromBytes(header.guid)));
    printField("codec kind", std::to_string(header.codecKind));
    printField("slots", "directory " + std::to_string(header.slots[0]) + ", document " +
                            std::to_string(header.slots[1]) + ", configuration " +
                            std::to_string(header.slots[2]) + ", reserved word " +
                            std::to_string(header.slots[3]));
    std::cout << "sections:\n";
    printField("  directory", describeSection(book.directorySection()));
    printField("  document", describeSection(book.documentSection()));
    printField("  configuration", describeSection(book.configurationSection()));

    std::cout << "configuration:" << (book.configuration().empty() ? " (none)" : "") << '\n';
    for (const auto& [key, value] : book.configuration()) {
        std::cout << "  " << qbc::printable(key) << " = ";
        // Where a line break remains in the value, the following text is indented six spaces,
        // deeper than the two before a key, so it does not look like a new setting.
        for (const char c : qbc::printable(value, true)) {
            std::cout << c;
            if (c == '\n') std::cout << "      ";  // a value's next line
        }
        std::cout << '\n';
    }
    printTableOfContents(book.documentXml());
    return qbc::kExitOk;
}

}  // namespace
