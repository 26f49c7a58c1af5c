#pragma once
// The defaults every new project receives (the editor keeps them in its
// settings store as the "project default" values).

#include <string>

namespace project {

class TProject;

struct ProjectDefaults {
    std::string author;
    std::string homepage;
    std::string email;
    std::string copyright;
    std::string target_directory;
    bool faster_compress_speed = false;
    bool self_executable = false;
};

// Gives a freshly created project a new GUID, the reader's usual look
// (normal sizeable window with all border icons and bars, built-in about
// dialog, the source tree shown) and the author, output and compression
// defaults. Everything else keeps its creation value.
void ApplyProjectDefaults(TProject& project, const ProjectDefaults& defaults);

}  // namespace project
