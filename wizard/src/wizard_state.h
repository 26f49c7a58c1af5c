#pragma once
// The values the wizard collects: one record per process, created on first
// use, shared by every wizard object and reset when the last one goes.

#include <optional>
#include <string>
#include <string_view>

namespace wizard {

// All strings are 8-bit strings in the locale's code page.
struct WizardState {
    std::string sourceFolder;
    std::string title;
    std::string iconFile;
    int showSplash = 0;  // the step 2 check box, 0 or 1
    std::string splashImage;
    std::string startPage;
    std::string fileName;
    std::string outputFolder;
    int selfExecutable = 1;  // the step 4 check box, 0 or 1
};

WizardState& wizardState();
// Puts every value back to its default.
void resetWizardState();

// The text of a result key (matched ignoring letter case), or nullopt for a
// key the wizard does not know.
std::optional<std::string> wizardValue(const WizardState& state, std::string_view key);

}  // namespace wizard
