#include "project/standalone_project_ui.h"

#include "project/project.h"

namespace project {

platform::HRESULT StandaloneProjectUI::QueryInterface(const platform::IID& iid, void** object) {
    if (!object) return platform::E_POINTER;
    if (iid == platform::IID_IUnknown || iid == IID_IProjectUI) {
        *object = static_cast<IProjectUI*>(this);
        return platform::S_OK;
    }
    *object = nullptr;
    return platform::E_NOINTERFACE;
}

void StandaloneProjectUI::ProjectLoaded(TProject* project) {
    LoadTocTree(project->FindTocElement(), toc_);
}

bool StandaloneProjectUI::WriteToc(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* element) {
    WriteTocTree(toc_, document, element);
    return false;
}

}  // namespace project
