#pragma once
// Texts of the shell: its sources are UTF-8, the UI hooks take the locale's
// 8-bit text.

#include "platform/qt/local_text.h"

#include <QString>

#include <string>

namespace editor {

// The application title: the main window's caption and that of plain messages.
inline constexpr const char* kAppTitle = "Quillbind";

inline std::string local(const QString& text) { return platform::toLocalText(text); }

}  // namespace editor
