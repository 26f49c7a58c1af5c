#pragma once
// What the EPUB tests share: a project written for a source folder, and
// epubcheck's verdict on an EPUB.

#include "temp_folder.h"

#include "project/project.h"
#include "project/standalone_project_ui.h"
#include "project/toc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace epubtest {

// Debian's epubcheck, run through Java itself: /usr/bin/epubcheck relies on
// binfmt, which containers lack.
inline constexpr const char* kEpubcheckJar = "/usr/share/java/epubcheck.jar";

inline bool haveEpubcheck() { return std::filesystem::exists(kEpubcheckJar); }

// epubcheck's messages (errors, warnings and the summary) for `epub`.
inline std::string epubcheck(const std::string& epub) {
    const std::string command = std::string("java -jar ") + kEpubcheckJar + " '" + epub + "' 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, pipe)) {
            output.append(chunk, got);
        }
        pclose(pipe);
    }
    return output;
}

struct TocEntry {
    std::string caption;
    std::string url;
    std::vector<TocEntry> children;
};

inline void addEntries(project::TocNode& parent, const std::vector<TocEntry>& entries) {
    for (const TocEntry& entry : entries) {
        project::TocNode& node = parent.appendChild(
            entry.caption, entry.url.empty()
                               ? nullptr
                               : std::make_unique<project::TTOCItem>(project::TTOCItem{entry.url}));
        addEntries(node, entry.children);
    }
}

// The table below `node` as indented "caption -> url" lines.
inline std::string tocText(const project::TocNode& node, int depth = 0) {
    std::string text;
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        const project::TocNode& child = node.child(i);
        text += std::string(depth * 2, ' ') + child.caption + " -> " + child.url() + "\n";
        text += tocText(child, depth + 1);
    }
    return text;
}

// Writes a project file for `source` with the given settings and table.
inline void writeProject(const std::string& file, const std::string& source,
                         const std::string& startPage, const std::vector<TocEntry>& toc) {
    project::StandaloneProjectUI window;
    project::TProject project(window);
    project.Load();
    project.settings.guid = "{5E0C7A41-2B9D-4F3E-8A16-C0D2B7E49F58}";
    project.settings.title = "Tricky cases";
    project.settings.author = "The Quillbind authors";
    project.settings.description = "Every case an EPUB export must get right.";
    project.settings.copyright = "Free to copy.";
    project.settings.ebook_directory = source;
    project.settings.start_page = source + "/" + startPage;
    project.settings.target_directory = std::filesystem::path(file).parent_path().string();
    project.settings.ebk_filename = std::filesystem::path(file).stem().string();
    project.settings.enable_toc = !toc.empty();
    addEntries(window.toc().root(), toc);
    project.setFileName(file);
    project.Save();
}

}  // namespace epubtest
