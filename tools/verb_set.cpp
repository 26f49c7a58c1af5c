// qbc set: changes settings of a project file by their names.
#include "cli.h"

#include "project/project.h"
#include "project/settings_by_name.h"
#include "project/standalone_project_ui.h"

#include <iostream>

using project::loadExistingProject;
using project::ProjectError;
using project::StandaloneProjectUI;
using project::TProject;
namespace settings_by_name = project::settings_by_name;

namespace {

// Applies a list of assignments to a loaded project and writes the result with a single Save. The
// arguments are split before the project is opened, so a malformed one is reported without reading
// the file. Assignments then change the settings in memory, and the first refusal returns before
// Save, leaving the file as it was even when earlier assignments succeeded.
int runSet(const std::vector<std::string>& args);

const qbc::Verb kSet{
    "set",
    QBC_TRANSLATE_NOOP("qbc", "change settings of a project file"),
    QBC_TRANSLATE_NOOP(
        "qbc",
        "usage: qbc set PROJECT.qbj NAME=VALUE...\n"
        "\n"
        "Sets each named setting and saves the project, keeping its table of\n"
        "contents. Names and values are those 'qbc show' prints: 'yes'/'no' or\n"
        "'true'/'false' as the setting is spelled, the words of an enumeration\n"
        "(window_size=maximize), button states 0 (enabled), 1 (disabled) and\n"
        "2 (hidden). Relative paths are taken from the current folder. When a name is\n"
        "unknown or a value is refused, nothing is saved.\n"),
    runSet,
};
QBC_VERB(kSet);

int runSet(const std::vector<std::string>& args) {
    const qbc::Arguments options(args, {}, {});
    if (!options.scanned()) return qbc::usageError(kSet, options.scanned().reason());
    if (options.wantsHelp()) return qbc::printUsage(kSet);
    const std::vector<std::string>& positional = options.positional();
    if (positional.size() < 2) {
        return qbc::usageError(kSet, qbc::tr("expected PROJECT.qbj and at least one NAME=VALUE"));
    }
    std::vector<std::pair<std::string, std::string>> assignments;
    // Starts at the second argument, since the first is the project; the size check above
    // guarantees that there is one.
    for (auto assignment = positional.begin() + 1; assignment != positional.end(); ++assignment) {
        // Splits at the first '=', so a value may contain more of them: "title=a=b" sets title to
        // "a=b". "title=" passes an empty value on to assign.
        const std::size_t equals = assignment->find('=');
        if (equals == std::string::npos) {
            return qbc::usageError(kSet, qbc::tr("expected NAME=VALUE, got '%1'", {*assignment}));
        }
        assignments.emplace_back(assignment->substr(0, equals), assignment->substr(equals + 1));
    }

    StandaloneProjectUI window;
    TProject project(window);
    project.setFileName(positional.front());
    if (const auto loaded = loadExistingProject(project); !loaded)
        return qbc::failure(kSet.name, loaded.reason());

    const std::string here = qbc::currentFolder();
    // Pairs are applied in command-line order, repeated names included, so the later value is
    // assigned last. Relative paths in values are resolved against the current folder, not the
    // project's.
    for (const auto& [name, value] : assignments) {
        if (const auto assigned = settings_by_name::assign(project.settings, name, value, here);
            !assigned) {
            return qbc::failure(kSet.name, qbc::tr("%1; nothing saved", {assigned.reason()}));
        }
    }
    try {
        project.Save();
    } catch (const ProjectError& failure) {
        return qbc::failure(kSet.name, failure.what());
    }
    return qbc::kExitOk;
}

}  // namespace
