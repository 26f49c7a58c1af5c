#pragma once
// The shell's file copy, shared by the backends that copy for real.

#include "platform/ui.h"

namespace platform {

// Copies request.source into request.destinationFolder under its own name.
// A file of that name is replaced only when `asker` answers Yes to the
// overwrite question; failures are reported through `asker` too.
bool copyFileIntoFolder(UiBackend& asker, const ShellCopyRequest& request);

}  // namespace platform
