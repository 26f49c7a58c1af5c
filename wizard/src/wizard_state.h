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
    // What the source folder last proposed, told apart from what the author
    // typed, so that another folder replaces only its own proposals.
    std::string proposedStartPage;
    std::string proposedTitle;
};

WizardState& wizardState();
// Puts every value back to its default.
void resetWizardState();

// The start page and title the source folder proposes (as `qbc new` does),
// put in place of whichever of the two is empty or still an earlier proposal.
void proposeFromSourceFolder(WizardState& state);

// The text of a result key (matched ignoring letter case), or nullopt for a
// key the wizard does not know.
std::optional<std::string> wizardValue(const WizardState& state, std::string_view key);

}  // namespace wizard
