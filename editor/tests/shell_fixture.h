#pragma once
// The shell under test: a main window over stores kept in a temporary
// settings folder, dialogs answered by the test backend of the UI hooks, and
// a stand-in engine and wizard behind the editor's exports.

#include "options/stores.h"
#include "shell/main_window.h"
#include "shell/shell_text.h"

#include "engine/qbcore.h"
#include "platform/qt/local_text.h"
#include "platform/ui_test.h"
#include "project/project.h"
#include "wizard/qbwizard.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace shelltest {

using editor::local;

// An engine that records what the compile command asks of it; Compile runs
// the test's script with the sink it is given.
class FakeEngine final : public IQBCore {
public:
    platform::HRESULT QB_STDCALL QueryInterface(const platform::IID&, void** object) override {
        *object = nullptr;
        return platform::E_NOINTERFACE;
    }
    platform::ULONG QB_STDCALL AddRef() override { return ++references; }
    platform::ULONG QB_STDCALL Release() override { return --references; }
    platform::HRESULT QB_STDCALL LoadProject(const char* path) override {
        loadedProject = path;
        return loadResult;
    }
    platform::HRESULT QB_STDCALL Compile(IQBProgressSink* sink) override {
        ++compiles;
        return compile ? compile(*sink) : 0;
    }
    platform::HRESULT QB_STDCALL Cancel() override {
        ++cancels;
        return 0;
    }
    platform::HRESULT QB_STDCALL SetParentWindow(platform::WindowHandle window) override {
        parent = window;
        return 0;
    }

    int references = 0;
    int compiles = 0;
    int cancels = 0;
    platform::HRESULT loadResult = 0;
    std::string loadedProject;
    platform::WindowHandle parent = nullptr;
    std::function<platform::HRESULT(IQBProgressSink&)> compile;
};

// A wizard that finishes (or is cancelled) at once with the test's values.
class FakeWizard final : public IQBWizard {
public:
    platform::HRESULT QB_STDCALL QueryInterface(const platform::IID&, void** object) override {
        *object = nullptr;
        return platform::E_NOINTERFACE;
    }
    platform::ULONG QB_STDCALL AddRef() override { return ++references; }
    platform::ULONG QB_STDCALL Release() override { return --references; }
    std::int32_t QB_STDCALL Run(platform::WindowHandle) override {
        ++runs;
        return runResult;
    }
    std::int32_t QB_STDCALL GetValue(const char* key, char* buffer, std::int32_t size) override {
        std::fill(buffer, buffer + size, '\0');
        const auto found = values.find(key);
        if (found == values.end()) return -1;
        found->second.copy(buffer, static_cast<std::size_t>(size));
        lastSize = size;
        return 0;
    }

    int references = 0;
    int runs = 0;
    int lastSize = 0;
    std::int32_t runResult = 1;
    std::map<std::string, std::string> values;
};

// The exports are plain functions: they hand out the fixture's objects.
inline FakeEngine* currentEngine = nullptr;
inline FakeWizard* currentWizard = nullptr;
inline int enginesCreated = 0;
inline IQBCore* createFakeEngine() {
    ++enginesCreated;
    return currentEngine;
}
inline IQBWizard* createFakeWizard() { return currentWizard; }

class ShellTest : public testing::Test {
protected:
    ShellTest() : scopedUi_(ui) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder_.path());
        currentEngine = &engine;
        currentWizard = &wizard;
        enginesCreated = 0;
    }
    ~ShellTest() override {
        window_.reset();
        currentEngine = nullptr;
        currentWizard = nullptr;
    }

    // The window, created on first use from the stores as they are then.
    editor::TFormMain& window() {
        if (!window_)
            window_ = std::make_unique<editor::TFormMain>(
                stores, editor::EditorExports{&createFakeEngine, &createFakeWizard});
        return *window_;
    }
    void closeWindow() { window_.reset(); }

    // A path below the test's own folder (created when `folder`).
    std::string path(const QString& relative) const {
        return local(QDir(workFolder_.path()).filePath(relative));
    }
    std::string makeFolder(const QString& relative) const {
        QDir(workFolder_.path()).mkpath(relative);
        return path(relative);
    }
    std::string writeFile(const QString& relative, const QByteArray& content = "x") const {
        const QString full = QDir(workFolder_.path()).filePath(relative);
        QDir().mkpath(QFileInfo(full).path());
        QFile file(full);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return local(full);
    }

    // A compilable project saved under the work folder: a source folder
    // "book" with a start page and an output folder "out".
    std::string writeProject(const QString& name, bool selfExecutable = false) {
        editor::TFormMain& owner = window();
        project::TProject project(owner);
        project::ApplyProjectDefaults(project, stores.defaults);
        project.settings.title = "Test book";
        project.settings.ebook_directory = makeFolder(QStringLiteral("book"));
        project.settings.start_page = writeFile(QStringLiteral("book/index.htm"), "<p>hi</p>");
        project.settings.target_directory = makeFolder(QStringLiteral("out"));
        project.settings.ebk_filename = "test";
        project.settings.self_executable = selfExecutable;
        project.setFileName(path(name));
        project.Save();
        return project.FileName();
    }

    // A field or check box of the window's pages, set as the author would.
    void setField(const char* name, const std::string& text) {
        auto* edit = window().findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        edit->setText(QString::fromLocal8Bit(text));
    }
    void setChecked(const char* name, bool checked) {
        auto* button = window().findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->setChecked(checked);
    }

    // The texts of the message boxes shown, in order.
    std::vector<std::string> messages() const { return ui.messages(); }

    platform::TestUiBackend ui;
    editor::EditorStores stores;
    FakeEngine engine;
    FakeWizard wizard;

private:
    QTemporaryDir settingsFolder_;
    QTemporaryDir workFolder_;
    platform::ScopedUiBackend scopedUi_;
    std::unique_ptr<editor::TFormMain> window_;
};

}  // namespace shelltest
