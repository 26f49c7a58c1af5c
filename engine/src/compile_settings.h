#pragma once
// CompileSettings: the engine's record of everything it needs from a project
// file, and the rules that read it from the file's config element.

#include "vocabulary/settings_words.h"

#include <array>
#include <cstdint>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace engine {

struct CompileSettings {
    std::string bookTitle;
    bool customIcon = false;
    std::string iconFile;
    std::string sourceFolder;
    std::string outputFolder;
    std::string bookFileName;
    bool selfExecutable = true;
    bool showSplash = false;
    std::string splashImage;
    std::string splashDelay;
    bool splashClosesByMouse = false;
    bool splashClosesByKey = false;
    bool customLogo = false;
    std::string logoImage;
    std::string logoLink;
    std::string logoTooltip;
    // "better ratio"; any other compress_option text means fast.
    bool betterCompression = true;
    std::string startPage;
    bool menuBar = true;
    bool toolBar = true;
    bool searchBar = true;
    bool statusBar = true;
    vocabulary::WindowSize windowSize = vocabulary::WindowSize::Normal;
    std::string windowWidth;
    std::string windowHeight;
    std::string borderStyle;
    std::string closeBox;
    std::string minimiseBox;
    std::string maximiseBox;
    bool contentsTree = true;
    bool sourceTree = true;
    bool contentsAtStartup = false;
    bool standardAboutDialog = true;
    std::string aboutBackgroundImage;
    std::string aboutContentFile;
    std::string aboutWidth;
    std::string aboutHeight;
    std::string author;
    std::string homePage;
    std::string email;
    std::string copyright;
    std::string comments;
    std::string bookGuid;
    // Indexed by vocabulary::ToolbarButton.
    std::array<std::int32_t, vocabulary::kToolbarButtonCount> toolbarButtonOptions{};
    std::string windowPosition;
    std::string windowLeft;
    std::string windowTop;
};

// Applies every child element of `config`, in document order, to `settings`.
// Elements the engine does not know are skipped; settings whose elements are
// absent keep their values.
void readSettings(const tinyxml2::XMLElement& config, CompileSettings& settings);

// Like the C library's atoi: optional leading white space and sign, then
// decimal digits; anything else gives 0. Saturates at the 32-bit limits.
std::int32_t parseLeadingInteger(const char* text);

// The two settings fixes applied before anything uses the settings: the
// source folder, output folder and file name lose surrounding white space,
// and an empty title becomes "My New Book".
void normaliseSettings(CompileSettings& settings);

}  // namespace engine
