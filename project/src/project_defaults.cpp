/*
 * Gives a project its starting settings: fixed choices for window, bars and contents, and the
 * caller's defaults for author details, target and compression. Fields not assigned here keep
 * their values.
 */
#include "project/project_defaults.h"

#include "project/project.h"

#include "platform/guid.h"

namespace project {

void ApplyProjectDefaults(TProject& project, const ProjectDefaults& defaults) {
    ProjectSettings& settings = project.settings;
    // Each call creates a new GUID, so applying the defaults to an existing project changes its
    // identity.
    settings.guid = platform::formatGuid(platform::createGuid());
    settings.customize_ebook_icon = false;
    settings.enable_toc = false;
    // Together with enable_toc being false, this makes ShowsCustomTable return false.
    settings.show_ebk_source_tree = true;
    settings.show_splash = false;
    settings.window_size = WindowSize::Normal;
    settings.border_style = BorderStyle::Sizeable;
    settings.border_icon = kBorderIconClose | kBorderIconMinimize | kBorderIconMaximize;
    settings.ebook_bars = kBarMenu | kBarSearch | kBarTool | kBarStatus;
    settings.about_dialog_sys = true;
    settings.author = defaults.author;
    settings.homepage = defaults.homepage;
    settings.email = defaults.email;
    settings.copyright = defaults.copyright;
    settings.target_directory = defaults.target_directory;
    settings.self_executable = defaults.self_executable;
    settings.compress_option =
        defaults.faster_compress_speed ? CompressOption::FastSpeed : CompressOption::BetterRatio;
}

}  // namespace project
