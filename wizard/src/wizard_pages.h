#pragma once
// The six pages of the wizard, in the order the frame shows them.

#include "wizard_page.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace wizard {

class WelcomePage final : public WizardPage {
    Q_OBJECT
public:
    using WizardPage::WizardPage;
    void onSetActive() override;

protected:
    void addControls(TemplateLayout& layout) override;
};

// Step 1: the source folder, saved on every edit.
class SourceFolderPage final : public WizardPage {
    Q_OBJECT
public:
    using WizardPage::WizardPage;
    bool onNext() override;
    void onSetActive() override;
    void onKillActive() override;

protected:
    void addControls(TemplateLayout& layout) override;

private:
    void store() const;
    void folderEdited();
    void browse();

    QLineEdit* folder_ = nullptr;
};

// Step 2: title, icon, and the splash window with its image.
class TitlePage final : public WizardPage {
    Q_OBJECT
public:
    using WizardPage::WizardPage;
    void onSetActive() override;
    void onKillActive() override;

protected:
    void addControls(TemplateLayout& layout) override;

private:
    void fill();
    void store() const;
    void updateNext() const;
    void enableSplashImage();
    void browseIcon();
    void browseSplashImage();

    QLineEdit* title_ = nullptr;
    QLineEdit* icon_ = nullptr;
    QCheckBox* showSplash_ = nullptr;
    QLineEdit* splashImage_ = nullptr;
    QPushButton* browseSplashImage_ = nullptr;
};

// Step 3: the start page.
class StartPagePage final : public WizardPage {
    Q_OBJECT
public:
    using WizardPage::WizardPage;
    void onSetActive() override;
    bool onNext() override;
    void onKillActive() override;

protected:
    void addControls(TemplateLayout& layout) override;

private:
    void store() const;
    void browse();

    QLineEdit* startPage_ = nullptr;
};

// Step 4: the book's file name, the output folder and the kind of book.
class OutputPage final : public WizardPage {
    Q_OBJECT
public:
    using WizardPage::WizardPage;
    bool onNext() override;
    void onSetActive() override;
    void onKillActive() override;

protected:
    void addControls(TemplateLayout& layout) override;

private:
    void fill();
    void store() const;
    void browse();

    QLineEdit* fileName_ = nullptr;
    QLineEdit* outputFolder_ = nullptr;
    QCheckBox* selfExecutable_ = nullptr;
};

class FinishPage final : public WizardPage {
    Q_OBJECT
public:
    using WizardPage::WizardPage;
    bool onNext() override { return false; }
    bool onFinish() override;
    void onSetActive() override;

protected:
    void addControls(TemplateLayout& layout) override;
};

}  // namespace wizard
