#pragma once
// The IProjectUI of a program without a main window (qbc, tests): it holds the
// project's table of contents, filled when a project is loaded and written
// back when it is saved.

#include "project/project_ui.h"
#include "project/toc.h"

namespace project {

class StandaloneProjectUI final : public IProjectUI {
public:
    StandaloneProjectUI() = default;
    StandaloneProjectUI(const StandaloneProjectUI&) = delete;
    StandaloneProjectUI& operator=(const StandaloneProjectUI&) = delete;

    TocTree& toc() { return toc_; }
    const TocTree& toc() const { return toc_; }

    platform::HRESULT QB_STDCALL QueryInterface(const platform::IID& iid, void** object) override;
    // The object lives as long as its owner keeps it: the count is nominal.
    platform::ULONG QB_STDCALL AddRef() override { return 1; }
    platform::ULONG QB_STDCALL Release() override { return 1; }

    void QB_STDCALL ProjectLoaded(TProject* project) override;
    bool QB_STDCALL WriteToc(tinyxml2::XMLDocument* document,
                             tinyxml2::XMLElement* element) override;

private:
    TocTree toc_;
};

}  // namespace project
