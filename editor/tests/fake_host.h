#pragma once
// The main window as the pages see it, for tests and screenshots: no owner
// for dialogs, the source folder from the Files page, and a switch for the
// start-up splash.

#include "pages/page_set.h"

#include "project/project_ui.h"

#include <QUndoStack>

namespace editortest {

class FakeHost final : public editor::PageHost, public project::IProjectUI {
public:
    platform::WindowHandle dialogOwner() const override { return nullptr; }
    std::string sourceFolder() const override { return pages ? pages->sourceFolder() : ""; }
    std::string startPage() const override { return pages ? pages->draft().start_page : ""; }
    bool splashOnScreen() const override { return splash; }
    QUndoStack& history() override { return steps; }

    platform::HRESULT QB_STDCALL QueryInterface(const platform::IID&, void** object) override {
        *object = nullptr;
        return platform::E_NOINTERFACE;
    }
    platform::ULONG QB_STDCALL AddRef() override { return 1; }
    platform::ULONG QB_STDCALL Release() override { return 1; }
    void QB_STDCALL ProjectLoaded(project::TProject*) override {}
    bool QB_STDCALL WriteToc(tinyxml2::XMLDocument*, tinyxml2::XMLElement*) override {
        return false;
    }

    QUndoStack steps;
    const editor::PageSet* pages = nullptr;
    bool splash = false;
};

}  // namespace editortest
