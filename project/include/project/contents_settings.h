#pragma once
// Whether a book shows the table of contents its author made, and the
// settings that make it do so. The reader shows the folder tree instead when
// the contents are off or the folder tree is asked for, and a table nobody
// can open is as good as none.

#include "project/project_settings.h"

namespace project {

// True when the reader of a book with these settings shows the project's own
// table: the contents are on, the folder tree does not take its place, and
// the panel can be opened (the Contents button is usable, or the panel shows
// at start).
bool ShowsCustomTable(const ProjectSettings& settings);

// Sets what ShowsCustomTable asks for: the contents on and shown at start,
// the folder tree off, a disabled Contents button enabled (a hidden one stays
// hidden: the author chose the toolbar's look), and the table's tasks in the
// editor's task list.
void ShowCustomTable(ProjectSettings& settings);

}  // namespace project
