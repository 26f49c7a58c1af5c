#pragma once
// The IProjectUI of a program without a main window (qbc, tests): it holds the
// project's table of contents, filled when a project is loaded and written
// back when it is saved.

#include "platform/owned_com_object.h"
#include "project/project_ui.h"
#include "project/toc.h"

namespace project {

class StandaloneProjectUI final : public platform::OwnedComObject<IProjectUI, IID_IProjectUI> {
public:
    StandaloneProjectUI() = default;
    StandaloneProjectUI(const StandaloneProjectUI&) = delete;
    StandaloneProjectUI& operator=(const StandaloneProjectUI&) = delete;

    TocTree& toc() { return toc_; }
    const TocTree& toc() const { return toc_; }

    void QB_STDCALL ProjectLoaded(TProject* project) override;
    bool QB_STDCALL WriteToc(tinyxml2::XMLDocument* document,
                             tinyxml2::XMLElement* element) override;

private:
    TocTree toc_;
};

}  // namespace project
