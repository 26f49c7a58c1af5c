/*
 * Gives the pages their common behaviour. The frame calls create once per page, which stores the
 * frame, makes the window and has the derived page fill it; the other helpers rely on that having
 * happened. Texts go to the frame as QString but are converted to local 8-bit strings for the
 * platform's dialogs.
 */
#include "wizard_page.h"

#include "platform/path.h"
#include "platform/qt/local_text.h"
#include "platform/ui.h"
#include "wizard_frame.h"

#include <QWidget>

namespace wizard {

void WizardPage::create(QWidget* frameWindow, IWizardFrame* frame) {
    // Both members are set before addControls, so a derived page can already use frame() and
    // window() there. The layout is applied once all controls are in it.
    frame_ = frame;
    window_ = new QWidget(frameWindow);
    TemplateLayout layout(window_);
    addControls(layout);
    layout.apply();
}

void WizardPage::showPageTexts(const PageTexts& texts) const {
    frame_->setCaption(texts.caption);
    frame_->setHeaderTitle(texts.title);
    frame_->setHeaderDescription(texts.description);
    frame_->enableBack(texts.backEnabled);
    frame_->setFinishCaption(texts.finishCaption);
    // Switched on again for each page shown, so a page that disabled the button does not affect
    // the next.
    frame_->enableFinish(true);
    frame_->setNextCaption(tr("下一步>>"));
}

void WizardPage::showInformation(const QString& text, const QString& caption) const {
    platform::showMessage(window_, platform::toLocalText(text), platform::toLocalText(caption),
                          platform::MessageButtons::Ok, platform::MessageIcon::Information);
}

std::optional<std::string> WizardPage::chooseFile(const QString& filter,
                                                  const std::string& initialFolder) const {
    platform::FileDialogRequest request;
    request.owner = window_;
    request.filter = platform::toLocalText(filter);
    request.initialFolder = initialFolder;
    return platform::ui().openFile(request);
}

std::optional<std::string> WizardPage::chooseFolder(const QString& title) const {
    platform::FolderDialogRequest request;
    request.owner = window_;
    request.title = platform::toLocalText(title);
    return platform::ui().browseFolder(request);
}

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

bool liesInSourceFolder(const std::string& file, const std::string& sourceFolder) {
    // The folder goes first here, the reverse of this function's own parameter order.
    return platform::pathBelowFolder(sourceFolder, file).has_value();
}

}  // namespace wizard
