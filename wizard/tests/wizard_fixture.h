#pragma once
// A wizard frame on screen with the test backend of the UI hooks answering
// its dialogs, and the values reset around each test.

#include "platform/qt/local_text.h"
#include "platform/ui_test.h"
#include "wizard_frame.h"
#include "wizard_page.h"
#include "wizard_state.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace wizardtest {

enum Page { Welcome, SourceFolder, Title, StartPage, Output, Finish };

// The test backend, also keeping the last file dialog request whole.
class UiBackend : public platform::TestUiBackend {
public:
    std::optional<std::string> openFile(const platform::FileDialogRequest& request) override {
        lastOpenFile = request;
        return TestUiBackend::openFile(request);
    }

    platform::FileDialogRequest lastOpenFile;
};

inline std::string local(const QString& text) { return platform::toLocalText(text); }

// A key pressed where the focus is, as the user would; `window` takes it when
// nothing has the focus.
inline void pressKey(QWidget& window, Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : &window, key);
}

class WizardTest : public testing::Test {
protected:
    WizardTest() : scope_(ui) { wizard::resetWizardState(); }
    ~WizardTest() override { wizard::resetWizardState(); }

    wizard::WizardFrame& frame() {
        if (!frame_) {
            frame_ = std::make_unique<wizard::WizardFrame>(nullptr);
            frame_->show();
            frame_->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
        }
        return *frame_;
    }

    QWidget* pageWindow() { return frame().page(frame().currentIndex())->window(); }

    template <typename Control>
    Control* control(const char* name) {
        auto* found = pageWindow()->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QLineEdit* edit(const char* name) { return control<QLineEdit>(name); }

    QPushButton* frameButton(const char* name) {
        return frame().findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Types into an edit as a user does: select all, then the keys.
    void type(const char* name, const QString& text) {
        QLineEdit* field = edit(name);
        field->setFocus();
        field->selectAll();
        if (text.isEmpty()) QTest::keyClick(field, Qt::Key_Delete);
        // Key events carrying the text, so Chinese characters type too.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    void press(Qt::Key key) { pressKey(frame(), key); }

    void clickNext() { frameButton("next")->click(); }
    void clickBack() { frameButton("back")->click(); }

    // Walks from the welcome page to `page` through Next with valid values.
    void goTo(Page page) {
        wizard::WizardState& state = wizard::wizardState();
        if (state.sourceFolder.empty()) state.sourceFolder = local(folder.path());
        if (state.title.empty()) state.title = "Sample";
        if (state.startPage.empty()) state.startPage = local(folder.filePath("index.htm"));
        if (state.outputFolder.empty()) state.outputFolder = local(folder.path());
        frame();
        while (frame().currentIndex() < page) {
            const int before = frame().currentIndex();
            clickNext();
            ASSERT_GT(frame().currentIndex(), before) << "stuck on page " << before;
        }
    }

    std::vector<platform::RecordedUiCall> messages() const {
        return ui.calls(platform::RecordedUiCall::Kind::Message);
    }

    QString makeFile(const QString& relative) {
        const QString path = folder.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    UiBackend ui;
    QTemporaryDir folder;

private:
    platform::ScopedUiBackend scope_;
    std::unique_ptr<wizard::WizardFrame> frame_;
};

}  // namespace wizardtest
