#pragma once
// The settings pages in a plain window with a fake main window behind them,
// dialogs answered by the test backend of the UI hooks, and a source folder
// of the test's own.

#include "base/page_keys.h"
#include "fake_host.h"
#include "pages/page_set.h"

#include "platform/qt/local_text.h"
#include "platform/ui_test.h"
#include "project/project.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace editortest {

inline std::string local(const QString& text) { return platform::toLocalText(text); }

// The test backend, also keeping the last file and folder dialog requests.
class UiBackend : public platform::TestUiBackend {
public:
    std::optional<std::string> openFile(const platform::FileDialogRequest& request) override {
        lastOpenFile = request;
        return TestUiBackend::openFile(request);
    }
    std::optional<std::string> browseFolder(const platform::FolderDialogRequest& request) override {
        lastFolder = request;
        return TestUiBackend::browseFolder(request);
    }

    platform::FileDialogRequest lastOpenFile;
    platform::FolderDialogRequest lastFolder;
};

class PagesTest : public testing::Test {
protected:
    PagesTest() : scope_(ui), pages(host, &window), project(host) {
        host.pages = &pages;
        window.resize(760, 720);
    }

    // The page of `key`, shown in the window as the main window shows it.
    editor::SettingsPage& show(const char* key) {
        for (editor::SettingsPage* page : pages.pages()) page->hide();
        editor::SettingsPage* page = pages.page(key);
        page->setGeometry(window.rect());
        page->show();
        return *page;
    }

    template <typename Control>
    Control* control(const char* name) {
        auto* found = window.findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* edit(const char* name) { return control<QLineEdit>(name); }
    QAbstractButton* button(const char* name) { return control<QAbstractButton>(name); }
    QString text(const char* name) { return edit(name)->text(); }

    // A project whose source folder is the test's folder.
    void fillWithSourceFolder() {
        project.settings.ebook_directory = local(source.path());
        pages.fillAll(project);
    }

    QString makeFile(QDir folder, const QString& relative, const QByteArray& content = "x") {
        const QString path = folder.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    std::vector<std::string> messages() const { return ui.messages(); }

    UiBackend ui;
    FakeHost host;
    QWidget window;
    platform::ScopedUiBackend scope_;
    editor::PageSet pages;
    project::TProject project;
    QTemporaryDir source;
    QTemporaryDir elsewhere;
};

}  // namespace editortest
