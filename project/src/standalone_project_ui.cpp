/*
 * Keeps the contents in toc_: loading a project fills it from the toc element, and saving writes
 * it back.
 */
#include "project/standalone_project_ui.h"

#include "project/project.h"

namespace project {

void StandaloneProjectUI::ProjectLoaded(TProject* project) {
    LoadTocTree(project->FindTocElement(), toc_);
}

bool StandaloneProjectUI::WriteToc(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* element) {
    WriteTocTree(toc_, document, element);
    return false;
}

}  // namespace project
