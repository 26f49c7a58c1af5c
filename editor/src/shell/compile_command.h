#pragma once
// The compile command. The editor does not compile itself: it saves the
// project when needed, checks the output settings, asks before overwriting a
// book, and hands the saved project file to a fresh compile engine, with
// TFormCompilingProgress as the engine's progress sink.

#include "engine/qbcore.h"

namespace editor {

class TFormMain;

// Compiles the open project of `window` with an engine from `createEngine`,
// which is asked for a new engine on every run and released at its end.
void compileProject(TFormMain& window, IQBCore* (*createEngine)());

}  // namespace editor
