#pragma once
// The pages of the wizard: the operations every page offers its frame, and
// the common ground of the six pages.

#include "template_layout.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace wizard {

class IWizardFrame;

// Every page, in slot order.
class IWizardPage {
public:
    // Creates the page's window as a child of the frame; called once, when
    // the frame opens.
    virtual void create(QWidget* frameWindow, IWizardFrame* frame) = 0;
    // Whether the frame may leave the page backwards, go on, or close.
    virtual bool onBack() = 0;
    virtual bool onNext() = 0;
    virtual bool onFinish() = 0;
    // Fills the controls from the wizard's values and sets the frame's texts
    // and buttons.
    virtual void onSetActive() = 0;
    // Saves the controls into the wizard's values.
    virtual void onKillActive() = 0;
    virtual QWidget* window() const = 0;

protected:
    ~IWizardPage() = default;
};

// What the frame shows while a page is active.
struct PageTexts {
    QString caption;
    QString title;
    QString description;
    bool backEnabled;
    QString finishCaption;
};

// A page whose window is laid out from its dialog template. Pages are owned
// by the frame as its QObject children.
class WizardPage : public QObject, public IWizardPage {
    Q_OBJECT
public:
    explicit WizardPage(QObject* frame) : QObject(frame) {}

    void create(QWidget* frameWindow, IWizardFrame* frame) final;
    bool onBack() override { return true; }
    bool onNext() override { return true; }
    bool onFinish() override { return true; }
    void onKillActive() override {}
    QWidget* window() const final { return window_; }

protected:
    // Creates the page's controls on window() and adds them to `layout`.
    virtual void addControls(TemplateLayout& layout) = 0;

    IWizardFrame& frame() const { return *frame_; }
    // Caption, header texts, Back and the finish-or-cancel button of the
    // page; Next's caption is the same on every page, its state is the page's.
    void showPageTexts(const PageTexts& texts) const;
    // A message box with an information icon and OK, owned by the page.
    void showInformation(const QString& text, const QString& caption) const;
    // Browse dialogs owned by the page; nullopt when the user cancels.
    std::optional<std::string> chooseFile(const QString& filter,
                                          const std::string& initialFolder) const;
    std::optional<std::string> chooseFolder(const QString& title) const;

private:
    QWidget* window_ = nullptr;
    IWizardFrame* frame_ = nullptr;
};

// "Blank" is empty once leading and trailing white space is removed.
bool isBlank(const QString& text);

// Whether `file` lies inside the source folder (platform::pathBelowFolder).
bool liesInSourceFolder(const std::string& file, const std::string& sourceFolder);

}  // namespace wizard
