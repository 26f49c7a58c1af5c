// Tools, "导出 EPUB...": the open project as an EPUB beside its book, in the
// compile progress window, whose Cancel stops the export and leaves nothing.

#include "shell_fixture.h"

#include "shell/form_compiling_progress.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

namespace {

using platform::MessageAnswer;
using platform::RecordedUiCall;
using shelltest::local;

class EpubCommandTest : public shelltest::ShellTest {
protected:
    editor::TFormMain& openProject() {
        const std::string project = writeProject(QStringLiteral("p.qbj"));
        for (int i = 0; i < 40; ++i) {
            writeFile(QStringLiteral("book/page%1.htm").arg(i), "<title>A page</title><p>text</p>");
        }
        stores.recentFiles.Add(project);
        window().start(std::nullopt);
        ui.clear();
        return window();
    }
};

TEST_F(EpubCommandTest, ToolsMenuExportsTheEpubBesideTheBook) {
    openProject().action("ToolsExportEpub")->trigger();
    const std::string epub = path(QStringLiteral("out/test.epub"));
    ASSERT_TRUE(std::filesystem::exists(epub));
    EXPECT_EQ(messages(), std::vector{epub + local(QStringLiteral(" 已导出。"))});
    EXPECT_EQ(ui.calls()[0].caption, local(QStringLiteral("导出完成")));
    EXPECT_EQ(window().action("ToolsExportEpub")->text(), QStringLiteral("导出 EPUB..."));
    // The engine is not involved.
    EXPECT_EQ(shelltest::enginesCreated, 0);
}

TEST_F(EpubCommandTest, CancelInTheProgressWindowLeavesNoEpub) {
    openProject();
    // Pressed while the first files go by; the question is answered Yes.
    QTimer::singleShot(0, &window(), [this] {
        auto* progress = window().findChild<editor::TFormCompilingProgress*>();
        ASSERT_NE(progress, nullptr);
        ui.answerNext(MessageAnswer::Yes);
        progress->findChild<QPushButton*>(QStringLiteral("BtnCancel"))->click();
    });
    window().action("ToolsExportEpub")->trigger();
    EXPECT_FALSE(std::filesystem::exists(path(QStringLiteral("out/test.epub"))));
    // The Cancel question only: no message of a finished export.
    EXPECT_EQ(messages(), std::vector{local(QStringLiteral("你真的想取消正在编译的 eBook 吗？"))});
}

TEST_F(EpubCommandTest, WithoutAProjectAsksToOpenOne) {
    window().action("ToolsExportEpub")->trigger();
    EXPECT_EQ(messages(), std::vector{local(QStringLiteral("请首先打开一个方案。"))});
}

}  // namespace
