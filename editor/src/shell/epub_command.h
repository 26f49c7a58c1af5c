#pragma once
// Tools, "导出 EPUB...": the open project as an EPUB 3 publication beside its
// book, shown in the compile progress window, which can cancel it.

namespace editor {

class TFormMain;

void exportProjectEpub(TFormMain& window);

}  // namespace editor
