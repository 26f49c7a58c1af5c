// qbc toc: makes a project's table of contents from its pages, or shows it.
#include "cli.h"

#include "check/book_input.h"
#include "check/toc_builder.h"
#include "project/contents_settings.h"
#include "project/project.h"
#include "project/standalone_project_ui.h"

#include <iostream>

namespace {

int runToc(const std::vector<std::string>& args);

const qbc::Verb kToc{
    "toc",
    QBC_TRANSLATE_NOOP("qbc", "make a project's table of contents from its pages, or show it"),
    QBC_TRANSLATE_NOOP(
        "qbc",
        "usage: qbc toc PROJECT.qbj --from-folder | --from-headings | --show\n"
        "               [--replace] [--keep-settings]\n"
        "\n"
        "  --from-folder     one entry per page, captioned with its title, grouped\n"
        "                    by folder: in each folder its pages, then its\n"
        "                    sub-folders, both in natural order (page2 before page10)\n"
        "  --from-headings   one entry per page, the start page first, with the\n"
        "                    page's h1-h3 headings nested under it; a heading links\n"
        "                    to page#id when an id leads to it (its own, one inside\n"
        "                    it, or that of the section it opens), else to the page\n"
        "  --show            print the table as an indented tree\n"
        "  --replace         overwrite a table the project already has; without it\n"
        "                    a project with a table is left alone\n"
        "  --keep-settings   leave the book's contents settings as they are; without\n"
        "                    it, writing a table also turns on what shows it in the\n"
        "                    reader: the contents panel, open at start, with this\n"
        "                    table instead of the folder tree, and the Contents\n"
        "                    button enabled\n"
        "\n"
        "Links are paths from the source folder with a leading '/', as the project\n"
        "stores them.\n"),
    runToc,
};
QBC_VERB(kToc);

std::size_t countEntries(const project::TocNode& node) {
    std::size_t count = node.childCount();
    for (std::size_t i = 0; i < node.childCount(); ++i) count += countEntries(node.child(i));
    return count;
}

int runToc(const std::vector<std::string>& args) {
    const qbc::Arguments options(
        args, {}, {"--from-folder", "--from-headings", "--show", "--replace", "--keep-settings"});
    if (options.error()) return qbc::usageError(kToc, *options.error());
    if (options.wantsHelp()) return qbc::printUsage(kToc);
    if (options.positional().size() != 1)
        return qbc::usageError(kToc, qbc::tr("expected one PROJECT.qbj"));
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
    if (const auto problem = project::loadExistingProject(project))
        return qbc::failure(kToc.name, *problem);

    if (options.has("--show")) {
        qbc::printTocEntries(std::cout, window.toc().root());
        return qbc::kExitOk;
    }
    if (!window.toc().empty() && !options.has("--replace")) {
        return qbc::failure(
            kToc.name,
            qbc::tr("%1 already has a table of contents; --replace overwrites it", {projectFile}));
    }
    check::CheckInput book;
    try {
        book = check::loadProject(projectFile);
    } catch (const check::CheckError& error) {
        return qbc::failure(kToc.name, error.what());
    }
    const std::vector<std::string> unread =
        options.has("--from-folder")
            ? check::tocFromFolder(*book.content, window.toc())
            : check::tocFromHeadings(*book.content, book.startPage, window.toc());
    for (const std::string& page : unread) {
        std::cerr << "qbc toc: "
                  << qbc::tr("warning: %1; the page is captioned with its file name",
                             {qbc::printable(page)})
                  << '\n';
    }
    if (window.toc().empty()) {
        return qbc::failure(kToc.name, qbc::tr("no pages in the source folder %1", {book.folder}));
    }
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
