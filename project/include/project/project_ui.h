#pragma once
// IProjectUI: what a project asks of the window that edits it.

#include "platform/com.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace project {

class TProject;

// {2598F04C-3249-4CAF-B362-76587FF342C9}
inline constexpr platform::IID IID_IProjectUI{
    0x2598F04C, 0x3249, 0x4CAF, {0xB3, 0x62, 0x76, 0x58, 0x7F, 0xF3, 0x42, 0xC9}};

// Implemented by the main window. A project keeps a plain pointer to it:
// references do not govern the window's lifetime.
struct IProjectUI : platform::IUnknown {
    // Called at the end of every TProject::Load with the loaded project.
    virtual void QB_STDCALL ProjectLoaded(TProject* project) = 0;
    // Appends the window's table-of-contents entries to the `toc` element,
    // creating them in `document`. The result is not used.
    virtual bool QB_STDCALL WriteToc(tinyxml2::XMLDocument* document,
                                     tinyxml2::XMLElement* element) = 0;

protected:
    ~IProjectUI() = default;
};

}  // namespace project
