#pragma once
// TProject: one book project in memory, read from and written to its project
// file (.qbj), an XML document in the system's 8-bit code page.

#include "platform/expected.h"
#include "project/project_error.h"
#include "project/project_settings.h"
#include "project/project_ui.h"

#include <memory>
#include <string>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace project {

// The filter of the file dialogs that choose a project file.
inline constexpr const char* kProjectFileFilter =
    "eBook Project File (*.qbj)|*.qbj|All Files (*.*)|*.*";

// What TProject::Load does with a document the parser completes but finds not
// valid, after saying "Project Data is invalid!".
enum class InvalidDocument {
    useEmptyProject,  // the empty project document is loaded in its place
    keepProject,      // the project stays as it was and is not handed over
};

class TProject {
public:
    // All settings at their creation values and an empty XML document.
    explicit TProject(IProjectUI& projectUI);
    ~TProject();
    TProject(const TProject&) = delete;
    TProject& operator=(const TProject&) = delete;

    ProjectSettings settings;

    // Full path of the project file; empty for a project never saved.
    const std::string& FileName() const { return fileName_; }
    void setFileName(std::string fileName) { fileName_ = std::move(fileName); }
    IProjectUI& ProjectUI() const { return projectUI_; }
    // The document parsed by the last Load or rebuilt by the last Save.
    tinyxml2::XMLDocument& Document() { return *document_; }

    // Reads FileName (the empty project document when FileName is empty or
    // names no file) into Document and the settings, then hands the project
    // to ProjectUI().ProjectLoaded. A document the parser completes but that
    // has no root element is not valid: "Project Data is invalid!" is shown
    // and Load returns false, having loaded the empty project document in its
    // place, or, with InvalidDocument::keepProject, having changed nothing and
    // called no ProjectLoaded. Throws ProjectError, with the parser's
    // message, when the file cannot be read or the parser rejects it; the
    // project is then unchanged.
    bool Load(InvalidDocument invalid = InvalidDocument::useEmptyProject);

    // Rebuilds Document from the settings and the window's table of contents
    // and replaces FileName with it. Returns false, writing nothing, when
    // FileName is empty. Throws ProjectError when the file cannot be written
    // (its previous content survives) or the table of contents is nested
    // deeper than a project file can be read back.
    bool Save();

    // The root's first `toc` child, created empty when missing; null while the
    // document has no root.
    tinyxml2::XMLElement* FindTocElement();
    // Replaces the root's `toc` element by `element`, which must have been
    // created in Document(); does nothing for null.
    void ReplaceTocElement(tinyxml2::XMLElement* element);

private:
    void readConfig();
    void buildDocument();

    IProjectUI& projectUI_;
    std::string fileName_;
    std::unique_ptr<tinyxml2::XMLDocument> document_;
};

// Loads the project file named by the project's FileName for a program without
// a main window, where falling back to an empty project would lose the file's
// content. Fails when the file is missing, cannot be read, is rejected by the
// parser or is not valid; the caller must not save then.
platform::Expected<void> loadExistingProject(TProject& project);

}  // namespace project
