#pragma once
// The progress window of the UI hooks, drawn with Qt widgets.

#include "platform/ui.h"

#include <memory>

namespace platform {

// Creates the window, centres it over the request's owner and shows it.
std::unique_ptr<ProgressWindow> createQtProgressWindow(const ProgressWindowRequest& request);

}  // namespace platform
