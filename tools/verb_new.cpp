// qbc new: creates a project file with the values a new project gets in the
// editor, then the values given on the command line.
#include "cli.h"

#include "project/project.h"
#include "project/project_defaults.h"
#include "project/settings_by_name.h"
#include "project/source_folder.h"
#include "project/standalone_project_ui.h"

#include "platform/path.h"
#include "vocabulary/project_file_words.h"
#include "vocabulary/settings_words.h"

#include <filesystem>
#include <iostream>
#include <system_error>

using project::ApplyProjectDefaults;
using project::ProjectDefaults;
using project::ProjectError;
using project::ProjectSettings;
using project::StandaloneProjectUI;
using project::TProject;
namespace settings_by_name = project::settings_by_name;

namespace {

// Builds a project in memory layer by layer and writes it at the end. Editor defaults come first,
// then the loaded empty document, then the settings named by options, and last the values derived
// for fields that are still empty. That order matters: the derived values use emptiness as the
// sign that nothing was given. Contradictory options and unsuitable paths are refused before the
// project object is made, and a refused setting returns before Save.
int runNew(const std::vector<std::string>& args);

const qbc::Verb kNew{
    "new",
    QBC_TRANSLATE_NOOP("qbc", "create a project file for a source folder"),
    QBC_TRANSLATE_NOOP(
        "qbc",
        "usage: qbc new PROJECT.qbj --source DIR [--title T] [--start-page FILE]\n"
        "               [--output-folder DIR] [--name NAME] [--exe | --ebk]\n"
        "               [--fast | --better] [--force]\n"
        "\n"
        "Creates PROJECT.qbj for the book whose pages lie in DIR. The project starts\n"
        "with the values of a new project in the editor (a new GUID, a normal sizeable\n"
        "reader window with every bar and border icon, the source tree as contents,\n"
        "a book file compressed for the better ratio); the options then set:\n"
        "  --source DIR          the source folder (required, must exist)\n"
        "  --title T             the book's title\n"
        "  --start-page FILE     the page the book opens with\n"
        "  --output-folder DIR   where the book is written\n"
        "  --name NAME           the book's file name\n"
        "  --exe | --ebk         a self-executing book, or a book file (default)\n"
        "  --fast | --better     compress for speed, or for ratio (default)\n"
        "  --force               replace an existing PROJECT.qbj\n"
        "PROJECT.qbj may not lie inside DIR, where the book would carry it. Relative\n"
        "paths are taken from the current folder. Without the options the\n"
        "project still builds: the start page is DIR's index.htm, index.html or only\n"
        "page, the title that page's <title>, and the book PROJECT.ebk (or .exe) is\n"
        "written beside PROJECT.qbj.\n"),
    runNew,
};
QBC_VERB(kNew);

// The settings the options name, in the order they are applied.
std::vector<std::pair<std::string, std::string>> requestedSettings(const qbc::Arguments& options) {
    std::vector<std::pair<std::string, std::string>> settings;
    namespace el = vocabulary::element;
    // Maps each option that takes a value to the project-file name that settings_by_name::assign
    // expects. The order of the rows is the order of assignment, so the source folder is set
    // before the start page.
    const std::pair<const char*, const char*> valueOptions[] = {
        {"--source", el::kEbookDirectory}, {"--title", el::kTitle},
        {"--start-page", el::kStartPage},  {"--output-folder", el::kTargetDirectory},
        {"--name", el::kEbkFilename},
    };
    for (const auto& [option, setting] : valueOptions) {
        // An option that was not given produces no pair, so the value the project already has
        // stays in place.
        if (const auto value = options.value(option)) settings.emplace_back(setting, *value);
    }
    // --ebk and --better need no pair, because they name what a new project starts with.
    if (options.has("--exe")) settings.emplace_back(el::kSelfExecutable, vocabulary::kYes);
    if (options.has("--fast")) {
        settings.emplace_back(
            el::kCompressOption,
            vocabulary::kCompressOptionWords[vocabulary::CompressOption::FastSpeed]);
    }
    return settings;
}

// What the options left empty, filled so that the project builds as it is:
// the start page and title the source folder proposes (the title of the
// start page given when one is), and a book named after the project file,
// beside it.
void fillBuildableDefaults(ProjectSettings& settings, const std::string& projectFile) {
    // Must run after the options are assigned. The folder is searched for a proposal when no start
    // page was given, and a title from the command line survives it: with just --title T, the page
    // is proposed and T is kept. With a start page but no title, the title comes from that page
    // instead of the proposal.
    if (settings.start_page.empty()) {
        const project::ProposedBook proposed = project::proposeBook(settings.ebook_directory);
        settings.start_page = proposed.startPage;
        if (settings.title.empty()) settings.title = proposed.title;
    } else if (settings.title.empty()) {
        settings.title = project::PageTitle(settings.start_page);
    }
    if (settings.target_directory.empty()) {
        settings.target_directory = platform::removeFileName(projectFile);
    }
    if (settings.ebk_filename.empty()) {
        // The stem drops the folder and the last extension: "/work/guide.qbj" gives "guide", and
        // "guide.v2.qbj" gives "guide.v2".
        settings.ebk_filename = std::filesystem::path(projectFile).stem().string();
    }
}

int runNew(const std::vector<std::string>& args) {
    // The first list holds options that take a value, the second plain flags. An option added to
    // the usage text must also be entered in the right one.
    const qbc::Arguments options(
        args, {"--source", "--title", "--start-page", "--output-folder", "--name"},
        {"--exe", "--ebk", "--fast", "--better", "--force"});
    if (!options.scanned()) return qbc::usageError(kNew, options.scanned().reason());
    if (options.wantsHelp()) return qbc::printUsage(kNew);
    if (options.positional().size() != 1)
        return qbc::usageError(kNew, qbc::tr("expected one PROJECT.qbj"));
    if (!options.value("--source"))
        return qbc::usageError(kNew, qbc::tr("--source DIR is required"));
    // Checked here because requestedSettings looks just at --exe and --fast; given both options of
    // a pair, it would silently follow that one.
    if (options.has("--exe") && options.has("--ebk")) {
        return qbc::usageError(kNew, qbc::tr("%1 and %2 exclude each other", {"--exe", "--ebk"}));
    }
    if (options.has("--fast") && options.has("--better")) {
        return qbc::usageError(kNew,
                               qbc::tr("%1 and %2 exclude each other", {"--fast", "--better"}));
    }

    const std::string here = qbc::currentFolder();
    const std::string file = platform::combinePath(here, options.positional().front());
    // Passing an error_code makes the filesystem queries below report through their result instead
    // of throwing, as they stand outside the try block. A source folder that cannot be examined is
    // thus reported as missing.
    std::error_code error;
    if (std::filesystem::exists(file, error) && !options.has("--force")) {
        return qbc::failure(kNew.name, qbc::tr("%1 exists; --force replaces it", {file}));
    }
    // Joined to the same current folder as the project file, so AdmitProjectFilePlace compares two
    // paths with a common base.
    const std::string source = platform::combinePath(here, *options.value("--source"));
    if (!std::filesystem::is_directory(source, error)) {
        return qbc::failure(kNew.name, qbc::tr("no such source folder: %1", {source}));
    }
    if (const auto admitted = project::AdmitProjectFilePlace(file, source); !admitted) {
        return qbc::failure(kNew.name, admitted.reason());
    }

    // Declared before the project that is built on it, so it is destroyed after the project.
    StandaloneProjectUI window;
    TProject project(window);
    ApplyProjectDefaults(project, ProjectDefaults{});
    // Load and Save report by throwing ProjectError, while assign returns its reason; both ways
    // end in the same failure message form.
    try {
        project.Load();  // the empty project document, as the editor's new project
        for (const auto& [name, value] : requestedSettings(options)) {
            if (const auto assigned = settings_by_name::assign(project.settings, name, value, here);
                !assigned) {
                return qbc::failure(kNew.name, assigned.reason());
            }
        }
        fillBuildableDefaults(project.settings, file);
        // The name is set after Load, unlike in the verbs that open an existing project, which set
        // it first and then load. Here it tells Save where to write.
        project.setFileName(file);
        project.Save();
    } catch (const ProjectError& failure) {
        return qbc::failure(kNew.name, failure.what());
    }
    return qbc::kExitOk;
}

}  // namespace
