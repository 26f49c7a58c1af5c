/*
 * Holds the wizard's answers in one process-wide record, fills in suggestions from the source
 * folder and looks answers up by key. Callers pass the record in, so the proposal and lookup
 * functions work on any WizardState.
 */
#include "wizard_state.h"

#include "platform/path.h"
#include "project/source_folder.h"

namespace wizard {

namespace {

struct ResultKey {
    std::string_view key;
    std::string (*text)(const WizardState&);
};

// In the order the keys are tested.
const ResultKey kResultKeys[] = {
    {"source_dir", [](const WizardState& s) { return s.sourceFolder; }},
    {"title", [](const WizardState& s) { return s.title; }},
    {"icon", [](const WizardState& s) { return s.iconFile; }},
    {"splash", [](const WizardState& s) { return s.splashImage; }},
    {"start_page", [](const WizardState& s) { return s.startPage; }},
    {"filename", [](const WizardState& s) { return s.fileName; }},
    {"output_folder", [](const WizardState& s) { return s.outputFolder; }},
    {"self_executable",
     [](const WizardState& s) { return std::string(s.selfExecutable == 1 ? "true" : "false"); }},
};

}  // namespace

WizardState& wizardState() {
    static WizardState state;
    return state;
}

// Assigns into the existing object, so references from wizardState() stay valid.
void resetWizardState() { wizardState() = WizardState(); }

void proposeFromSourceFolder(WizardState& state) {
    const project::ProposedBook proposed = project::proposeBook(state.sourceFolder);
    const auto replace = [](std::string& value, std::string& lastProposal,
                            const std::string& proposal) {
        // If "A" was proposed and left alone, a new proposal "B" replaces it; a typed "Mine"
        // stays. The last proposal is updated in both cases, so the next comparison is against
        // "B".
        if (value.empty() || value == lastProposal) value = proposal;
        lastProposal = proposal;
    };
    replace(state.startPage, state.proposedStartPage, proposed.startPage);
    replace(state.title, state.proposedTitle, proposed.title);
}

std::optional<std::string> wizardValue(const WizardState& state, std::string_view key) {
    for (const ResultKey& entry : kResultKeys) {
        if (platform::equalsIgnoringCase(key, entry.key)) return entry.text(state);
    }
    return std::nullopt;
}

}  // namespace wizard
