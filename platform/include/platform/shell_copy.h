#pragma once
// The shell's file copy, shared by every backend that copies for real.

#include "platform/ui.h"

namespace platform {

// Copies request.source into request.destinationFolder under its own name.
// A file of that name is replaced only when `asker` answers Yes to the
// overwrite question; failures are reported through `asker` too. A file
// that already is the target counts as copied.
QB_PLATFORM_API bool copyFileIntoFolder(UiBackend& asker, const ShellCopyRequest& request);

}  // namespace platform
