// qbc show: every setting of a project file and its table of contents.
#include "cli.h"

#include "project/project.h"
#include "project/settings_by_name.h"
#include "project/standalone_project_ui.h"

#include <iostream>

using project::loadExistingProject;
using project::StandaloneProjectUI;
using project::TocNode;
using project::TProject;
namespace settings_by_name = project::settings_by_name;

namespace {

// Loads an existing project and prints its settings, then its table of contents, without saving
// anything. The two parts come from different objects: settings from the project, the table from
// the window object the project was built on. Both are read after loadExistingProject has
// succeeded, so a project that cannot be loaded prints no partial listing.
int runShow(const std::vector<std::string>& args);

const qbc::Verb kShow{
    "show",
    QBC_TRANSLATE_NOOP("qbc", "print a project file's settings and table of contents"),
    QBC_TRANSLATE_NOOP(
        "qbc",
        "usage: qbc show PROJECT.qbj\n"
        "\n"
        "Prints every setting as 'name = value' in the order of the project file\n"
        "(attributes as element.attribute; the names qbc set takes), then the table\n"
        "of contents as an indented tree with each entry's link after '->'. Lines\n"
        "of a value that holds line breaks continue indented.\n"),
    runShow,
};
QBC_VERB(kShow);

void printSetting(const settings_by_name::NamedValue& setting) {
    std::cout << setting.name << " = ";
    // Text after a line break is indented four spaces, while a setting's name starts at the
    // margin. A value of two lines "a" and "b" prints as "name = a" and then "b" four spaces in.
    for (const char c : qbc::printable(setting.value, true)) {
        std::cout << c;
        if (c == '\n') std::cout << "    ";
    }
    std::cout << '\n';
}

int runShow(const std::vector<std::string>& args) {
    const qbc::Arguments options(args, {}, {});
    if (!options.scanned()) return qbc::usageError(kShow, options.scanned().reason());
    if (options.wantsHelp()) return qbc::printUsage(kShow);
    if (options.positional().size() != 1)
        return qbc::usageError(kShow, qbc::tr("expected one PROJECT.qbj"));

    StandaloneProjectUI window;
    TProject project(window);
    // The file name must be set before loadExistingProject, which receives nothing but the
    // project.
    project.setFileName(options.positional().front());
    if (const auto loaded = loadExistingProject(project); !loaded)
        return qbc::failure(kShow.name, loaded.reason());

    for (const auto& setting : settings_by_name::list(project.settings)) printSetting(setting);
    std::cout << (window.toc().empty() ? "toc: (empty)\n" : "toc:\n");
    qbc::printTocEntries(std::cout, window.toc().root());
    return qbc::kExitOk;
}

}  // namespace
