// qbc toc: makes a project's table of contents from its pages, or shows it.
#include "cli.h"

#include "check/book_input.h"
#include "check/toc_builder.h"
#include "project/contents_settings.h"
#include "project/project.h"
#include "project/standalone_project_ui.h"

#include <iostream>
#include <optional>
#include <tuple>
#include <utility>

namespace {

// Fills a project's table of contents from the pages of its source folder, or prints the table it
// has. Option values and the choice of mode are checked before any file is opened. The project is
// then loaded, and --show ends there without saving. Otherwise the builder writes into the table
// held by the window object, the settings are adjusted to display it, and Save stores both. Each
// failure on the way returns before Save, so the file keeps its earlier table.
int runToc(const std::vector<std::string>& args);

const qbc::Verb kToc{
    "toc",
    QBC_TRANSLATE_NOOP("qbc", "make a project's table of contents from its pages, or show it"),
    QBC_TRANSLATE_NOOP(
        "qbc",
        "usage: qbc toc PROJECT.qbj --from-folder | --from-headings | --show\n"
        "               [--replace] [--keep-settings] [--exclude GLOB...]\n"
        "               [--order links|natural] [--levels N-M]\n"
        "\n"
        "  --from-folder     one entry per page, grouped by folder: in each folder\n"
        "                    its pages, then its sub-folders, both in natural order\n"
        "                    (page2 before page10)\n"
        "  --from-headings   one entry per page with the headings of its content\n"
        "                    nested under it (not those of its navigation bars,\n"
        "                    sidebars, search, page header or footer); a heading\n"
        "                    links to page#id with the nearest id that leads to it\n"
        "                    (its own, one inside it, the one its permalink names,\n"
        "                    one just before it, that of the section it opens),\n"
        "                    else to the page\n"
        "  --show            print the table as an indented tree\n"
        "  --replace         overwrite a table the project already has; without it\n"
        "                    a project with a table is left alone\n"
        "  --keep-settings   leave the book's contents settings as they are; without\n"
        "                    it, writing a table also turns on what shows it in the\n"
        "                    reader: the contents panel, open at start, with this\n"
        "                    table instead of the folder tree, and the Contents\n"
        "                    button enabled\n"
        "  --exclude GLOB    leave out the pages GLOB matches; '*' any name part,\n"
        "                    '**' any path, '?' one character; a GLOB without '/'\n"
        "                    matches file names in any folder ('genindex*'); may\n"
        "                    be given again\n"
        "  --order links     (the default) pages in reading order: the start page,\n"
        "                    the pages its content links to, then theirs, breadth\n"
        "                    first; then the pages no link reaches, in natural order\n"
        "  --order natural   the start page, then the folder tree's natural order\n"
        "  --levels N-M      the heading levels taken, within 1-3 (default 1-3)\n"
        "\n"
        "Entries are captioned with the pages' titles, character references decoded,\n"
        "without the site's name most titles end with (' — Python 3.11.2\n"
        "documentation'); a page without a title with its file name. Links are paths\n"
        "from the source folder with a leading '/', as the project stores them.\n"),
    runToc,
};
QBC_VERB(kToc);

// Counts the descendants of a node, not the node itself, so the root is left out. For a root with
// two children, one of which has three leaves, it adds 2, then 3, then 0, and returns 5. A leaf
// gives 0.
std::size_t countEntries(const project::TocNode& node) {
    std::size_t count = node.childCount();
    for (std::size_t i = 0; i < node.childCount(); ++i) count += countEntries(node.child(i));
    return count;
}

// "N-M" or "N" within 1 to 3.
std::optional<std::pair<int, int>> headingLevels(const std::string& text) {
    // Zero stands for "not a level", which lets the same call serve as test and as conversion: '2'
    // gives 2, while '0', '4' and 'x' give 0.
    const auto level = [](char c) { return c >= '1' && c <= '3' ? c - '0' : 0; };
    // A single digit is a range of one level: "2" gives 2 to 2. The length is tested before a
    // character is read.
    if (text.size() == 1 && level(text[0])) return std::pair(level(text[0]), level(text[0]));
    // "1-3" gives 1 to 3. Comparing the characters is enough to refuse a reversed range such as
    // "3-1", since digits are ordered by value.
    if (text.size() == 3 && text[1] == '-' && level(text[0]) && level(text[2]) &&
        text[0] <= text[2]) {
        return std::pair(level(text[0]), level(text[2]));
    }
    return std::nullopt;
}

int runToc(const std::vector<std::string>& args) {
    // The options in the first list take a value. --exclude may be repeated, which is why it is
    // read with values() and the others with value().
    const qbc::Arguments options(
        args, {"--exclude", "--order", "--levels"},
        {"--from-folder", "--from-headings", "--show", "--replace", "--keep-settings"});
    if (!options.scanned()) return qbc::usageError(kToc, options.scanned().reason());
    if (options.wantsHelp()) return qbc::printUsage(kToc);
    // Fields whose option is absent keep the defaults of TocOptions.
    check::TocOptions built;
    built.exclude = options.values("--exclude");
    if (const auto order = options.value("--order")) {
        // Both words are checked first, so the choice below can treat whatever is not "links" as
        // "natural".
        if (*order != "links" && *order != "natural") {
            return qbc::usageError(kToc, qbc::tr("--order takes links or natural"));
        }
        built.order = *order == "links" ? check::PageOrder::links : check::PageOrder::natural;
    }
    if (const auto levels = options.value("--levels")) {
        const auto range = headingLevels(*levels);
        if (!range) return qbc::usageError(kToc, qbc::tr("--levels takes N-M within 1-3"));
        std::tie(built.fromLevel, built.toLevel) = *range;
    }
    if (options.positional().size() != 1)
        return qbc::usageError(kToc, qbc::tr("expected one PROJECT.qbj"));
    // Adds up the flags that are present. No mode gives 0 and two modes give 2, so one comparison
    // refuses both cases.
    const int modes =
        options.has("--from-folder") + options.has("--from-headings") + options.has("--show");
    if (modes != 1) {
        return qbc::usageError(kToc,
                               qbc::tr("expected one of --from-folder, --from-headings, --show"));
    }
    const std::string& projectFile = options.positional().front();
    project::StandaloneProjectUI window;
    project::TProject project(window);
    project.setFileName(projectFile);
    if (const auto loaded = project::loadExistingProject(project); !loaded)
        return qbc::failure(kToc.name, loaded.reason());

    if (options.has("--show")) {
        qbc::printTocEntries(std::cout, window.toc().root());
        return qbc::kExitOk;
    }
    // Asked before the pages are read, so a project whose table must stay is turned away without
    // that work.
    if (!window.toc().empty() && !options.has("--replace")) {
        return qbc::failure(
            kToc.name,
            qbc::tr("%1 already has a table of contents; --replace overwrites it", {projectFile}));
    }
    check::CheckInput book;
    try {
        // Reads the project file again, this time as the input the table builders need: the
        // content, the start page and the source folder. What gets saved is still the project
        // object loaded above.
        book = check::loadProject(projectFile);
    } catch (const check::CheckError& error) {
        return qbc::failure(kToc.name, error.what());
    }
    // The builders write their entries into window.toc() and return messages about pages they
    // could not read. The heading builder also needs the start page.
    const std::vector<std::string> unread =
        options.has("--from-folder")
            ? check::tocFromFolder(*book.content, window.toc(), built)
            : check::tocFromHeadings(*book.content, book.startPage, window.toc(), built);
    // These are warnings: the run goes on and the exit code is not affected.
    for (const std::string& page : unread) {
        std::cerr << "qbc toc: "
                  << qbc::tr("warning: %1; the page is captioned with its file name",
                             {qbc::printable(page)})
                  << '\n';
    }
    // A run that yields no entry stops before Save, so --replace does not exchange an existing
    // table for an empty one.
    if (window.toc().empty()) {
        return qbc::failure(kToc.name, qbc::tr("no pages in the source folder %1", {book.folder}));
    }
    // Changes settings in memory, so it has to come before Save to reach the file.
    if (!options.has("--keep-settings")) project::ShowCustomTable(project.settings);
    try {
        project.Save();
    } catch (const project::ProjectError& failure) {
        return qbc::failure(kToc.name, failure.what());
    }
    std::cout << qbc::tr("%1: %2 entries in the table of contents",
                         {qbc::printable(projectFile),
                          std::to_string(countEntries(window.toc().root()))})
              << '\n';
    return qbc::kExitOk;
}

}  // namespace
