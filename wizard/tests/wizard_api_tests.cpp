// The wizard through its binary interface only, as the editor uses it:
// QBWizard, AddRef, Run, GetValue, Release. This program has no QApplication
// of its own, so every Run brings one up and takes it down again; a routine
// that Qt calls whenever an application object is created drives the dialog.

#include "platform/ui_test.h"
#include "wizard/qbwizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The wizard's texts as the tests know them: the Chinese of a Chinese desktop,
// whatever the machine's locale.
class ChineseDesktop : public testing::Environment {
public:
    void SetUp() override {
        // Global environments are set up before the first test, so the locale is in place before a
        // Run creates its application.
        QLocale::setDefault(
            QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China));
    }
};
const testing::Environment* const kChineseDesktop =
    testing::AddGlobalTestEnvironment(new ChineseDesktop);

// What the current test does with the wizard once it is on screen.
std::function<void(QDialog&)> driveWizard;

// Run blocks in the dialog's own event loop, so the test has to act from inside it. The timer
// fires there every 5 ms until a visible modal dialog turns up. As a child of the application
// object it is deleted with it, and the next Run gets a new one.
void startDriving() {
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        // Stopped before driving: a click may open a nested message box, whose event loop would
        // otherwise fire the timer again and drive the box as if it were the wizard.
        poll->stop();
        if (driveWizard) driveWizard(*dialog);
    });
    poll->start();
}

// Qt calls startDriving whenever an application object is created.
void driveEveryRun() {
    // The static's initialiser runs once however many tests call this, so the routine is not added
    // twice. The comma expression supplies a value because qAddPreRoutine returns void.
    static const bool installed = (qAddPreRoutine(startDriving), true);
    (void)installed;
}

// All pages exist at the same time in the frame's stack, so a search by name also reaches controls
// on hidden pages; the visible one belongs to the current page.
template <typename Control>
Control* visible(QDialog& wizard, const char* name) {
    for (Control* control : wizard.findChildren<Control*>(QString::fromLatin1(name))) {
        if (control->isVisible()) return control;
    }
    ADD_FAILURE() << "no visible " << name;
    return nullptr;
}

void click(QDialog& wizard, const char* button) { visible<QPushButton>(wizard, button)->click(); }

void type(QDialog& wizard, const char* edit, const QString& text) {
    // setText emits textChanged but not textEdited, so a page notices this through the former.
    visible<QLineEdit>(wizard, edit)->setText(text);
}

std::string value(IQBWizard* wizard, const char* key) {
    // One byte larger than the size passed and filled with zeros, so the text stays terminated
    // even if all 512 bytes are written.
    char buffer[513] = {};
    EXPECT_EQ(wizard->GetValue(key, buffer, 512), 0) << key;
    return buffer;
}

class WizardInterface : public testing::Test {
protected:
    static void SetUpTestSuite() { driveEveryRun(); }

    WizardInterface() : scope_(ui_) {
        // A new object starts with a count of 0, so the fixture takes the first reference itself
        // and gives it back in the destructor. That last Release also resets the shared values for
        // the next test.
        wizard_ = QBWizard();
        wizard_->AddRef();
    }
    ~WizardInterface() override {
        // The stored lambdas may capture a test's locals by reference, and those are gone by now.
        driveWizard = nullptr;
        wizard_->Release();
    }

    platform::TestUiBackend ui_;
    // Declared after ui_, so it is built from a finished backend and destroyed before it.
    platform::ScopedUiBackend scope_;
    IQBWizard* wizard_;
    QTemporaryDir folder_;
};

// Five clicks on Next lead from page 0 to the finish page, 5, where finish closes with 1. The file
// name is not typed, so the folder's own name is expected for it. The self-executable box starts
// checked, so one click turns it to "false".
TEST_F(WizardInterface, AFinishedRunHandsBackEveryValue) {
    const QString source = folder_.path();
    driveWizard = [&](QDialog& wizard) {
        click(wizard, "next");
        type(wizard, "sourceFolder", source + QStringLiteral("/"));
        click(wizard, "next");
        type(wizard, "title", QStringLiteral("我的第一本书"));
        click(wizard, "next");
        type(wizard, "startPage", source + QStringLiteral("/index.htm"));
        click(wizard, "next");
        type(wizard, "outputFolder", source);
        visible<QCheckBox>(wizard, "selfExecutable")->click();
        click(wizard, "next");
        click(wizard, "finish");
    };
    EXPECT_EQ(wizard_->Run(nullptr), 1);

    EXPECT_EQ(value(wizard_, "source_dir"), (source + "/").toStdString());
    EXPECT_EQ(value(wizard_, "title"), QStringLiteral("我的第一本书").toStdString());
    EXPECT_EQ(value(wizard_, "icon"), "");
    EXPECT_EQ(value(wizard_, "splash"), "");
    EXPECT_EQ(value(wizard_, "start_page"), (source + "/index.htm").toStdString());
    EXPECT_EQ(value(wizard_, "filename"), QDir(source).dirName().toStdString());
    EXPECT_EQ(value(wizard_, "output_folder"), source.toStdString());
    EXPECT_EQ(value(wizard_, "self_executable"), "false");
}

// The finish button on step 1 acts as cancel, so Run gives -1, yet the folder was saved as it was
// edited. The second Run builds a new frame but reads the same shared values, because wizard_
// still holds its reference.
TEST_F(WizardInterface, ACancelledRunKeepsWhatWasSavedAndTheNextRunShowsIt) {
    driveWizard = [](QDialog& wizard) {
        click(wizard, "next");
        type(wizard, "sourceFolder", QStringLiteral("/books/draft"));
        click(wizard, "finish");
    };
    EXPECT_EQ(wizard_->Run(nullptr), -1);
    EXPECT_EQ(value(wizard_, "source_dir"), "/books/draft");

    QString shown;
    driveWizard = [&](QDialog& wizard) {
        click(wizard, "next");
        shown = visible<QLineEdit>(wizard, "sourceFolder")->text();
        wizard.reject();
    };
    EXPECT_EQ(wizard_->Run(nullptr), -1);
    EXPECT_EQ(shown, QStringLiteral("/books/draft"));
}

TEST_F(WizardInterface, ReleasingTheLastObjectStartsTheNextWizardEmpty) {
    driveWizard = [](QDialog& wizard) {
        click(wizard, "next");
        type(wizard, "sourceFolder", QStringLiteral("/books/draft"));
        wizard.reject();
    };
    wizard_->Run(nullptr);
    // Drops the only reference, which resets the shared values. The new object goes into wizard_
    // so that the fixture's destructor releases that one. Defaults are then expected: an empty
    // folder and selfExecutable 1, read as "true".
    wizard_->Release();
    wizard_ = QBWizard();
    wizard_->AddRef();
    EXPECT_EQ(value(wizard_, "source_dir"), "");
    EXPECT_EQ(value(wizard_, "self_executable"), "true");
}

TEST_F(WizardInterface, WithoutAWindowSystemRunReportsFailureInsteadOfAborting) {
    // Kept so they can be put back, since later tests in this process need the window system
    // again.
    const QByteArray platformName = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    qunsetenv("QT_QPA_PLATFORM");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    // With all three variables unset, no application is created and runWizard returns -1 before it
    // builds a frame. The result is held until the environment is restored.
    const std::int32_t result = wizard_->Run(nullptr);
    qputenv("QT_QPA_PLATFORM", platformName);
    if (!display.isEmpty()) qputenv("DISPLAY", display);
    if (!wayland.isEmpty()) qputenv("WAYLAND_DISPLAY", wayland);
    EXPECT_EQ(result, -1);
}

// A caller built apart from the library sees only the table of slots:
// QueryInterface, AddRef, Release, Run, GetValue, in this order.
TEST(WizardInterfaceSlots, AreInTheOrderOfTheBinaryInterface) {
    IQBWizard* wizard = QBWizard();
    using AddRefSlot = platform::ULONG (*)(IQBWizard*);
    using GetValueSlot = std::int32_t (*)(IQBWizard*, const char*, char*, std::int32_t);
    // The object's first word points to its table of slots; each call then passes the object
    // explicitly as the first argument, as a C caller would.
    void** table = *reinterpret_cast<void***>(wizard);
    // Returns 1 because a new object's count starts at 0; the Release in slot 2 at the end brings
    // it back to 0.
    EXPECT_EQ(reinterpret_cast<AddRefSlot>(table[1])(wizard), 1u);
    char buffer[8] = {};
    EXPECT_EQ(reinterpret_cast<GetValueSlot>(table[4])(wizard, "self_executable", buffer, 7), 0);
    EXPECT_STREQ(buffer, "true");
    EXPECT_EQ(reinterpret_cast<AddRefSlot>(table[2])(wizard), 0u);
}

// A caller that never installed a UI backend still gets real message boxes.
TEST(WizardInterfaceWithoutHooks, ShowsItsMessagesInQtMessageBoxes) {
    // Repeated here because this test does not use the fixture and may be run on its own.
    driveEveryRun();
    IQBWizard* wizard = QBWizard();
    wizard->AddRef();
    QString shown;
    driveWizard = [&](QDialog& dialog) {
        click(dialog, "next");
        type(dialog, "sourceFolder", QStringLiteral("/no/such/folder"));
        // Scheduled before the click, because Next shows the message box modally and does not
        // return until it is closed. The timer fires inside the box's event loop, reads the text
        // and accepts it. The step is then still current, and reject ends the run with -1.
        QTimer::singleShot(50, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        click(dialog, "next");
        dialog.reject();
    };
    EXPECT_EQ(wizard->Run(nullptr), -1);
    driveWizard = nullptr;
    wizard->Release();
    EXPECT_EQ(shown, QStringLiteral("/no/such/folder 是一个无效目录名。"));
}

}  // namespace
