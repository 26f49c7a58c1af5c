// The engine's own progress window in a GUI process: Compile without a sink,
// with the Qt backend of the UI hooks installed, shows the Qt progress window
// for the whole compilation, and its Cancel button stops the compilation.

#include "engine/qbcore.h"
#include "modal.h"
#include "platform/qt/qt_ui_backend.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Also finds a window that is merely hidden, so a null result shows that it is gone from the
// top-level widgets.
QWidget* progressWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("progressWindow")) return window;
    }
    return nullptr;
}

// What the progress window showed while the engine worked, sampled every
// time the window let events through.
struct Observed {
    bool visible = false;
    QWidget* owner = nullptr;
    // Starts at a value no real progress range has, so a window that never appeared fails the
    // checks.
    int maximum = -1;
    int lastValue = -1;
    std::set<std::string> files;
};

class EngineProgressWindow : public testing::Test {
protected:
    // The backend is declared before the scope that installs it, so it exists at installation and
    // is destroyed only after the scope has ended.
    EngineProgressWindow() : scope_(backend_) {
        QDir root(work_.path());
        root.mkpath(QStringLiteral("src"));
        root.mkpath(QStringLiteral("out"));
        for (int i = 0; i < 50; ++i) {
            QFile page(root.filePath(QStringLiteral("src/page%1.htm").arg(i)));
            EXPECT_TRUE(page.open(QIODevice::WriteOnly));
            page.write("<html><title>page</title></html>");
        }
        owner_.show();
    }

    std::string writeProject() const {
        const QString project = QDir(work_.path()).filePath(QStringLiteral("book.qbj"));
        QFile file(project);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            QStringLiteral(
                "<?xml version=\"1.0\"?>\r\n<project>\r\n<config>\r\n"
                "<guid>{6B29FC40-CA47-1067-B31D-00DD010662DA}</guid>\r\n"
                "<title>Qt Book</title>\r\n<ebook_directory>%1/src</ebook_directory>\r\n"
                "<target_directory>%1/out</target_directory>\r\n"
                "<ebk_filename>book</ebk_filename>\r\n<self_executable>no</self_executable>\r\n"
                "</config>\r\n<toc></toc>\r\n</project>\r\n")
                .arg(work_.path())
                .toLocal8Bit());
        // The QFile closes on return, which flushes the project to disk before LoadProject reads
        // it.
        return project.toLocal8Bit().toStdString();
    }

    // Compiles without a sink; `whileShown` runs every time the window lets
    // events through.
    platform::HRESULT compile(const std::function<void(QWidget*)>& whileShown) {
        QTimer sampler;
        // An interval of zero fires whenever events are processed. Compile blocks this thread, so
        // the sampler gets its turn only when the progress window lets events through.
        sampler.setInterval(0);
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            if (QWidget* window = progressWindow()) whileShown(window);
        });
        sampler.start();
        IQBCore* core = QBCore();
        // The reference taken here is given back below whether loading or compiling succeeds or
        // fails.
        core->AddRef();
        core->SetParentWindow(&owner_);
        platform::HRESULT result = core->LoadProject(writeProject().c_str());
        if (result == 0) result = core->Compile(nullptr);
        core->Release();
        return result;
    }

    bool outputExists() const { return QFile::exists(QDir(work_.path()).filePath("out/book.ebk")); }

    // The folder and the owner window are declared before the backend, so both outlive it.
    QTemporaryDir work_;
    QWidget owner_;

private:
    platform::QtUiBackend backend_;
    platform::ScopedUiBackend scope_;
};

TEST_F(EngineProgressWindow, ShowsEveryFileOfA50FileCompileAndGoesAwayAfter) {
    Observed seen;
    // Each sample overwrites the previous one, leaving the last state of the window, while the
    // file names accumulate.
    const platform::HRESULT result = compile([&](QWidget* window) {
        auto* bar = window->findChild<QProgressBar*>(QStringLiteral("progressBar"));
        auto* file = window->findChild<QLabel*>(QStringLiteral("currentFile"));
        seen.visible = window->isVisible();
        seen.owner = window->parentWidget();
        seen.maximum = bar->maximum();
        seen.lastValue = bar->value();
        // The set counts a file once however often it is sampled. An empty tool tip is skipped
        // because it would raise the count to 51.
        if (!file->toolTip().isEmpty()) seen.files.insert(file->toolTip().toStdString());
    });

    EXPECT_EQ(result, 0);
    EXPECT_TRUE(outputExists());
    EXPECT_TRUE(seen.visible);
    EXPECT_EQ(seen.owner, &owner_);
    EXPECT_EQ(seen.maximum, 50);
    // Holds only if the window lets events through once more after the bar has reached its end.
    EXPECT_EQ(seen.lastValue, 50);
    EXPECT_EQ(seen.files.size(), 50u);
    EXPECT_EQ(progressWindow(), nullptr);
}

TEST_F(EngineProgressWindow, CancelStopsTheCompileAndRemovesThePartialBook) {
    QString message;
    // Must be arranged before compiling: the message box is modal, and Compile would not return
    // until someone closed it.
    qbtest::whenModalShows([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        message = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    int lastValue = 0;
    const platform::HRESULT result = compile([&](QWidget* window) {
        lastValue = window->findChild<QProgressBar*>(QStringLiteral("progressBar"))->value();
        auto* cancel = window->findChild<QPushButton*>(QStringLiteral("cancel"));
        // Several samples can see the value 3, so the button is clicked only while it is enabled.
        if (lastValue == 3 && cancel->isEnabled()) cancel->click();
    });

    EXPECT_EQ(result, -1);
    EXPECT_EQ(message, QStringLiteral("Compiling is canceled by user."));
    // The bar stopped short of the 50 pages, so the cancel took effect during the work and not
    // after it.
    EXPECT_LT(lastValue, 50);
    EXPECT_FALSE(outputExists());
    EXPECT_EQ(progressWindow(), nullptr);
}

}  // namespace
