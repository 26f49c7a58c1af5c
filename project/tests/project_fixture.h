#pragma once
// Shared by the project tests: a scratch folder removed after each test, the
// test UI backend installed for the test's duration, and a project whose
// window is a StandaloneProjectUI.

#include "project/project.h"
#include "project/standalone_project_ui.h"

#include "platform/ui_test.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

// The tree below `node` as text: each entry's caption, its link in angle
// brackets and its sub-entries in square brackets, ended by ';'.
inline std::string describeToc(const project::TocNode& node) {
    std::string text;
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        const project::TocNode& child = node.child(i);
        text += child.caption;
        if (!child.url().empty()) text += "<" + child.url() + ">";
        if (child.childCount() > 0) text += "[" + describeToc(child) + "]";
        text += ";";
    }
    return text;
}

class ProjectFixture : public ::testing::Test {
protected:
    ProjectFixture() : scopedUi_(ui) {}

    std::string path(const std::string& name) const { return folder_ / name; }
    const std::string& folder() const { return folder_.path(); }
    std::string write(const std::string& name, const std::string& bytes) const {
        return folder_.write(name, bytes);
    }

    static std::string read(const std::string& file) { return readWholeFile(file); }

    // A project of `window` reading `file`.
    std::unique_ptr<project::TProject> projectFor(const std::string& file) {
        auto project = std::make_unique<project::TProject>(window);
        project->setFileName(file);
        return project;
    }

    // Loads a project file holding `config` as the content of its config
    // element.
    std::unique_ptr<project::TProject> loadConfig(const std::string& config) {
        auto project = projectFor(write("config.qbj", "<?xml version=\"1.0\"?><project><config>" +
                                                          config + "</config></project>"));
        project->Load();
        return project;
    }

    platform::TestUiBackend ui;
    project::StandaloneProjectUI window;

private:
    platform::ScopedUiBackend scopedUi_;
    TempFolder folder_;
};
