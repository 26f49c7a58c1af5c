#pragma once
// LinkReport: the window "链接报告", opened from the task list. It runs the
// link check of `qbc check` on the project as the editor holds it: the
// settings and the table of contents with their unsaved edits, the pages as
// they are on disk (the editor does not edit pages). The check runs on a
// thread of its own, so the window and the main window stay responsive; its
// progress shows, and the findings are listed by severity with their file and
// line. A double click on a finding about a page or a file shows it in a
// preview of the source folder, served as the book will serve it; on one
// about the table it selects the entry on the table page; on one about the
// start page or a file the settings use it shows the Files page.

#include "check/link_check.h"

#include <QDialog>
#include <QPointer>

#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace editor {

class PageSet;

class LinkReport final : public QDialog {
    Q_OBJECT

public:
    // The main window's ShowPage, by page key.
    using ShowPage = std::function<void(const char* key)>;

    // `projectFile` names the project's ignore file (empty for a project
    // never saved). Non-modal, deleted when closed.
    LinkReport(PageSet& pages, ShowPage showPage, std::string projectFile, QWidget* owner);
    // Stops a check still running and waits for its thread.
    ~LinkReport() override;

    // Checks the project as it stands now, stopping a check still running.
    void start();
    // The project was saved as `projectFile`: the next check reads that
    // file's ignore file.
    void setProjectFile(std::string projectFile) { projectFile_ = std::move(projectFile); }
    bool running() const { return running_; }
    const std::vector<check::Finding>& findings() const { return findings_; }

    // What a double click on the finding does.
    void openFinding(const check::Finding& finding);

signals:
    // A check ended with its findings listed, or failed; not when stopped.
    void checkEnded();

private:
    void showProgress(unsigned run, std::size_t done, std::size_t total);
    // The check shown has ended, with findings or a failure.
    void endRun();
    void showResult(unsigned run, check::CheckResult result);
    void showFailure(unsigned run, const QString& reason);
    void showPreview(const check::Finding& finding);
    void selectTableEntry(const std::string& url);

    PageSet& pages_;
    ShowPage showPage_;
    std::string projectFile_;
    std::string sourceFolder_;  // of the check shown
    std::vector<check::Finding> findings_;
    unsigned run_ = 0;  // the check whose answers count; earlier ones' are dropped
    bool running_ = false;

    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QPushButton* again_ = nullptr;
    QPointer<QDialog> preview_;
    std::jthread check_;  // last: stopped and joined before the rest goes
};

// The report open over `owner`, or null. Its owner closes it when another
// project becomes the open one: its findings, and the pages and table entries
// they lead to, are of the project that was open.
LinkReport* linkReportOver(QWidget* owner);

// The report over `owner` (the one already open, else a new one), brought to
// the front with a fresh check.
LinkReport* showLinkReport(PageSet& pages, LinkReport::ShowPage showPage,
                           const std::string& projectFile, QWidget* owner);

}  // namespace editor
