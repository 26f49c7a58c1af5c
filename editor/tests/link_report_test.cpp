// The link report: the check of `qbc check` on the project as the editor
// holds it, run on a thread of its own, its findings by severity, and where a
// double click leads.

#include "tasks/link_report.h"
#include "base/page_keys.h"
#include "page_fixture.h"
#include "tab_order.h"
#include "tasks/form_task_list.h"
#include "toc/toc_model.h"

#include "project/project.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>
#include <QTreeWidget>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using editor::LinkReport;

// Checks the findings, the tree and the double clicks of a link report over a two-page source
// folder and a project whose table names one page that does not exist. The fixture writes both to
// disk, loads the project and fills the settings pages from it; openReport() then puts a report
// over those pages and waits for the first check. The callback handed to the report collects page
// keys in `shown`, which is how a test sees where a double click led. After a page is edited the
// check has to be started again and waited for before its findings are read.
class LinkReportTest : public editortest::PagesTest {
protected:
    LinkReportTest() {
        makeFile(source.path(), "index.htm",
                 "<title>Start</title>\n<a href=\"gone.htm\">Gone</a>\n"
                 "<a href=\"next.htm#nowhere\">Next</a>");
        makeFile(source.path(), "next.htm", "<title>Next</title>");
        projectFile = editortest::local(elsewhere.filePath(QStringLiteral("book.qbj")));
        const std::string folder = editortest::local(source.path());
        // The stream is a temporary, closed at the end of the statement, so the whole file is on
        // disk before the project is loaded below.
        std::ofstream(projectFile) << "<?xml version=\"1.0\"?><project><config>"
                                      "<ebook_directory>"
                                   << folder << "</ebook_directory><start_page>" << folder
                                   << "/index.htm</start_page></config><toc>"
                                      "<page text=\"Start\" url=\"/index.htm\"/>"
                                      "<page text=\"Lost\" url=\"/lost.htm\"/></toc></project>";
        project.setFileName(projectFile);
        EXPECT_TRUE(project::loadExistingProject(project));
        pages.fillAll(project);
    }

    // A report over the window, its first check ended.
    LinkReport& openReport() {
        report = editor::showLinkReport(
            pages, [this](const char* key) { shown.push_back(key); }, projectFile, &window);
        waitForCheck();
        return *report;
    }

    // The spy sees only what is emitted after it is made. Call this straight after a check starts,
    // with no event processing in between, or the end of the check may already have passed.
    void waitForCheck() {
        QSignalSpy ended(report, &LinkReport::checkEnded);
        EXPECT_TRUE(report->running()) << "the findings come from the check's thread";
        EXPECT_TRUE(ended.wait(10'000));
    }

    // "code file:line" of every finding, in the report's order.
    std::vector<std::string> listed() const {
        std::vector<std::string> rows;
        for (const check::Finding& finding : report->findings())
            rows.push_back(finding.code + " " + finding.file + ":" + std::to_string(finding.line));
        return rows;
    }

    QTreeWidget& list() const { return *report->findChild<QTreeWidget*>("tvLinkReport"); }

    std::string projectFile;
    // Owned by `window`, its parent; a test deletes it only to see what closing does.
    LinkReport* report = nullptr;
    std::vector<std::string> shown;
};

TEST_F(LinkReportTest, ListsTheFindingsOfTheCheckBySeverity) {
    openReport();
    EXPECT_EQ(listed(),
              (std::vector<std::string>{"missing-toc-target :0", "missing-file index.htm:2",
                                        "missing-anchor index.htm:3"}));
    QTreeWidget& tree = list();
    // A severity without findings gets no heading, though the status line below still counts it as
    // 0.
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("错误 (2)"));
    EXPECT_EQ(tree.topLevelItem(1)->text(0), QStringLiteral("警告 (1)"));
    const QTreeWidgetItem& broken = *tree.topLevelItem(0)->child(1);
    EXPECT_EQ(broken.text(0), QStringLiteral("index.htm"));
    EXPECT_EQ(broken.text(1), QStringLiteral("2"));
    EXPECT_TRUE(broken.text(2).endsWith(QStringLiteral("[missing-file]")));
    // The table's entry has no page to name, so its first column shows the project file.
    EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), QString::fromStdString(projectFile));
    EXPECT_EQ(report->findChild<QLabel*>("LabelReportStatus")->text(),
              QStringLiteral("2 个错误，1 个警告，0 个提示，共 2 个文件（2 个页面）"));
}

TEST_F(LinkReportTest, ChecksTheUnsavedEditsAndTheIgnoreFile) {
    std::ofstream(projectFile + ".check-ignore") << "missing-anchor\n";
    openReport();
    EXPECT_EQ(listed(),
              (std::vector<std::string>{"missing-toc-target :0", "missing-file index.htm:2"}));
    // A start page typed and not saved is the one checked.
    pages.page(editor::page_key::kFiles)
        ->findChild<QLineEdit*>("EditEbkStartPage")
        ->setText(source.filePath(QStringLiteral("absent.htm")));
    report->findChild<QPushButton*>("BtnCheckAgain")->click();
    waitForCheck();
    ASSERT_FALSE(report->findings().empty());
    EXPECT_EQ(report->findings().front().code, "missing-start-page");
    // A source folder that is not there: the reason, and no findings.
    pages.page(editor::page_key::kFiles)
        ->findChild<QLineEdit*>("EditEbkSourceDir")
        ->setText(elsewhere.filePath(QStringLiteral("absent")));
    // Started directly this time, not through the button, which must still be enabled once the
    // failed check has ended.
    report->start();
    waitForCheck();
    EXPECT_TRUE(report->findings().empty());
    EXPECT_TRUE(report->findChild<QLabel*>("LabelReportStatus")
                    ->text()
                    .startsWith(QStringLiteral("无法检查：no such folder")));
    EXPECT_TRUE(report->findChild<QPushButton*>("BtnCheckAgain")->isEnabled());
}

TEST_F(LinkReportTest, DoubleClicksLeadToTheTableEntryThePageOrTheFilesPage) {
    openReport();
    QTreeWidget& tree = list();
    // The table's broken entry: selected on the table page.
    emit tree.itemDoubleClicked(tree.topLevelItem(0)->child(0), 0);
    EXPECT_EQ(shown, std::vector<std::string>{editor::page_key::kToc});
    auto* contents = pages.page(editor::page_key::kToc)->findChild<QTreeView*>("ContentTree");
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->currentIndex().data(editor::TocModel::UrlRole).toString(),
              QStringLiteral("/lost.htm"));
    // A page's broken link: the page in a preview of the source folder.
    emit tree.itemDoubleClicked(tree.topLevelItem(0)->child(1), 0);
    auto* preview = report->findChild<QDialog*>("LinkReportPreview");
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    auto* view = preview->findChild<QWebEngineView*>();
    // The load ends through the event loop, so a spy made after the preview has opened still
    // catches it.
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    ASSERT_TRUE(loaded.wait(20'000));
    EXPECT_TRUE(loaded.front().front().toBool()) << "the page is served from the source folder";
    EXPECT_EQ(view->url().toString(), QStringLiteral("book:/index.htm"));
    // The start page: the Files page.
    report->openFinding({check::Severity::error, "missing-start-page", "", 0, 0, "/x.htm", ""});
    EXPECT_EQ(shown.back(), editor::page_key::kFiles);
    // Group headings lead nowhere.
    emit tree.itemDoubleClicked(tree.topLevelItem(1), 0);
    // One key from the table entry and one from the start page; the preview and the heading added
    // none.
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(LinkReportTest, ClosingStopsACheckStillRunning) {
    // Enough pages to keep the thread busy until the report is deleted; the assertion on running()
    // guards that.
    for (int i = 0; i < 3000; ++i) {
        makeFile(source.path(), QStringLiteral("many/p%1.htm").arg(i),
                 QByteArray(2000, 'x') + "<a href=\"../index.htm\">up</a>");
    }
    report = editor::showLinkReport(
        pages, [](const char*) {}, projectFile, &window);
    ASSERT_TRUE(report->running());
    // The thread is stopped and joined; what it still sends is dropped.
    delete report;
    QCoreApplication::processEvents();
    EXPECT_EQ(window.findChild<LinkReport*>(), nullptr);
}

TEST_F(LinkReportTest, TheTaskListOpensTheReport) {
    editor::TFormTaskList list(
        pages, [](const char*) {}, projectFile, &window);
    list.findChild<QPushButton*>("liLinkReport")->click();
    EXPECT_EQ(list.result(), QDialog::Accepted);
    // The report is a child of the window and not of the task list, so it outlives the dialog that
    // opened it.
    report = window.findChild<LinkReport*>();
    ASSERT_NE(report, nullptr);
    waitForCheck();
    EXPECT_EQ(report->findings().size(), 3u);
}

TEST_F(LinkReportTest, TabFollowsTheLayout) {
    editortest::expectTabFollowsLayout(openReport(), "link report");
}

}  // namespace
