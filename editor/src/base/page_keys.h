#pragma once
// The page keys: the names by which the main window, its navigation pane and
// the task list choose a settings page.

namespace editor::page_key {

inline constexpr const char* kProjectDetails = "Project Details";
inline constexpr const char* kCompilerOptions = "Compiler Options";
inline constexpr const char* kFiles = "Files";
inline constexpr const char* kFonts = "Fonts";
inline constexpr const char* kIcon = "Icon";
inline constexpr const char* kToc = "TOC";
inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kWindowSizeStyle = "Window Size Style";
inline constexpr const char* kBars = "Bars";
inline constexpr const char* kAboutDialog = "About Dialog";
inline constexpr const char* kLogo = "Logo";

}  // namespace editor::page_key
