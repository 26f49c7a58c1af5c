/*
 * Runs the link check on a worker thread and lists its findings in a window that stays usable
 * meanwhile. start() copies settings, table and project file name on the GUI thread and hands them
 * to the worker, which touches no widget: it posts progress, result or failure back as queued
 * calls. Each call carries the number of its run, and the receiving methods drop those of earlier
 * runs. Rows refer to findings_ by index, and openFinding() turns a finding into a preview, a
 * table entry or the Files page.
 */
#include "tasks/link_report.h"

#include "base/page_keys.h"
#include "pages/page_set.h"
#include "toc/toc_page.h"

#include "check/book_input.h"
#include "platform/qt/dialog_geometry.h"
#include "platform/qt/local_text.h"
#include "platform/qt/offline_web.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <chrono>
#include <memory>
#include <utility>

namespace editor {
namespace {

// Item data under this role is the finding's index in findings_; group headings and the row for an
// empty result carry none.
constexpr int kFindingRole = Qt::UserRole;
// The progress shown at most this often: the check reads hundreds of pages a
// second.
constexpr auto kProgressInterval = std::chrono::milliseconds(50);

enum Column { FileColumn, LineColumn, MessageColumn };

// The first entry of the table linking to `url`, depth first; null for none.
const project::TocNode* entryLinkingTo(const project::TocNode& root, const std::string& url) {
    std::vector<const project::TocNode*> pending{&root};
    while (!pending.empty()) {
        const project::TocNode& entry = *pending.back();
        pending.pop_back();
        if (&entry != &root && entry.url() == url) return &entry;
        // Children are pushed last to first so that the first is popped next. For a root with A
        // (child A1) and B the visits are A, A1, B, the order in which the tree reads, so of
        // several entries with the same url the topmost wins.
        for (std::size_t i = entry.childCount(); i-- > 0;) pending.push_back(&entry.child(i));
    }
    return nullptr;
}

// Null when there is no such page or it is of another type; callers have to check.
TocPage* tocPageOf(const PageSet& pages) {
    return dynamic_cast<TocPage*>(pages.page(page_key::kToc));
}

}  // namespace

LinkReport::LinkReport(PageSet& pages, ShowPage showPage, std::string projectFile, QWidget* owner)
    : QDialog(owner, Qt::Window),
      pages_(pages),
      showPage_(std::move(showPage)),
      projectFile_(std::move(projectFile)) {
    setObjectName(QStringLiteral("LinkReport"));
    setWindowTitle(tr("链接报告"));
    // Closing destroys the window, and with it the check still running, so pointers to a report
    // must not be kept past its closing.
    setAttribute(Qt::WA_DeleteOnClose);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("LabelReportStatus"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ReportProgress"));
    progress_->setTextVisible(false);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("tvLinkReport"));
    list_->setHeaderLabels({tr("文件"), tr("行"), tr("说明")});
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->header()->setStretchLastSection(true);
    list_->setColumnWidth(FileColumn, 260);
    list_->setColumnWidth(LineColumn, 60);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const QVariant index = item->data(0, kFindingRole);
        if (index.isValid()) openFinding(findings_.at(index.toULongLong()));
    });

    again_ = new QPushButton(tr("重新检查(&R)"), this);
    again_->setObjectName(QStringLiteral("BtnCheckAgain"));
    connect(again_, &QPushButton::clicked, this, &LinkReport::start);
    auto* close = new QPushButton(tr("关闭"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* top = new QHBoxLayout;
    top->addWidget(status_, 1);
    top->addWidget(progress_);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(again_);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(list_, 1);
    layout->addLayout(bottom);

    resize(760, 480);
    platform::centreOverOwner(this, owner);
}

// Destroying check_ requests the stop and joins the thread. Calls it had already queued are
// discarded by Qt together with this object, their receiver.
LinkReport::~LinkReport() = default;

void LinkReport::start() {
    // Stopping a check does not recall answers already in the event queue. If run 1 queued its
    // result just before this line makes run_ 2, showResult(1, ...) finds the mismatch and
    // returns.
    const unsigned run = ++run_;
    running_ = true;
    // The draft and the links are taken here because pages and models belong to the GUI thread;
    // the worker sees only copies, and later edits do not reach it.
    const project::ProjectSettings settings = pages_.draft();
    std::vector<check::TocLink> table;
    if (const TocPage* toc = tocPageOf(pages_)) table = check::tocLinks(toc->model().tree());
    sourceFolder_ = settings.ebook_directory;
    findings_.clear();
    list_->clear();
    status_->setText(tr("正在检查链接..."));
    // A range of 0 to 0 makes the bar a busy indicator until the first progress call brings a
    // total.
    progress_->setRange(0, 0);
    progress_->show();
    again_->setEnabled(false);
    again_->setToolTip(tr("正在检查，检查结束后可以重新检查。"));
    // Assigning stops the check still running and waits for it: it ends at
    // its next page.
    check_ = std::jthread([this, run, settings, table = std::move(table),
                           projectFile = projectFile_](std::stop_token stop) mutable {
        try {
            const check::CheckInput input =
                check::loadDraft(settings, std::move(table), projectFile);
            check::CheckOptions options;
            options.stop = stop;
            // Set one interval back so that the first progress report is shown at once.
            auto shown = std::chrono::steady_clock::now() - kProgressInterval;
            options.progress = [&](std::size_t done, std::size_t total) {
                const auto now = std::chrono::steady_clock::now();
                // The final report passes whatever the time, so the bar can reach its end. With
                // the last update at 0 ms, a report at 20 ms is dropped and one at 60 ms is shown.
                if (done < total && now - shown < kProgressInterval) return;
                shown = now;
                // Widgets may be used only on the GUI thread, hence the queued call. It captures
                // its numbers by value, since it runs after this callback has returned.
                QMetaObject::invokeMethod(
                    this, [this, run, done, total] { showProgress(run, done, total); },
                    Qt::QueuedConnection);
            };
            check::CheckResult result = check::checkBook(input, options);
            // A stopped check reports nothing: either a newer run already owns the display or the
            // window is being destroyed.
            if (result.stopped) return;
            QMetaObject::invokeMethod(
                this,
                [this, run, result = std::move(result)]() mutable {
                    showResult(run, std::move(result));
                },
                Qt::QueuedConnection);
        } catch (const check::CheckError& error) {
            const QString reason = platform::fromLocalText(error.what());
            QMetaObject::invokeMethod(
                this, [this, run, reason] { showFailure(run, reason); }, Qt::QueuedConnection);
        }
    });
}

void LinkReport::showProgress(unsigned run, std::size_t done, std::size_t total) {
    if (run != run_) return;
    progress_->setRange(0, static_cast<int>(total));
    progress_->setValue(static_cast<int>(done));
    status_->setText(tr("正在检查链接... %1/%2").arg(done).arg(total));
}

// Both ways of ending a current run come through here; without it the button for a new check would
// stay disabled.
void LinkReport::endRun() {
    running_ = false;
    progress_->hide();
    again_->setEnabled(true);
    again_->setToolTip(QString());
}

void LinkReport::showResult(unsigned run, check::CheckResult result) {
    if (run != run_) return;
    endRun();
    // Stored before the rows are built, because they hold indexes into this vector.
    findings_ = std::move(result.findings);
    const check::CheckSummary& summary = result.summary;
    status_->setText(tr("%1 个错误，%2 个警告，%3 个提示，共 %4 个文件（%5 个页面）")
                         .arg(summary.errors)
                         .arg(summary.warnings)
                         .arg(summary.notes)
                         .arg(summary.files)
                         .arg(summary.pages));
    // The order here is the order of the groups in the list.
    const struct {
        check::Severity severity;
        QString caption;
        std::size_t count;
    } groups[] = {
        {check::Severity::error, tr("错误"), summary.errors},
        {check::Severity::warning, tr("警告"), summary.warnings},
        {check::Severity::note, tr("提示"), summary.notes},
    };
    const QString settingsName =
        projectFile_.empty() ? tr("方案设置") : platform::fromLocalText(projectFile_);
    list_->setUpdatesEnabled(false);
    for (const auto& group : groups) {
        if (group.count == 0) continue;
        auto* heading = new QTreeWidgetItem(
            list_, {QStringLiteral("%1 (%2)").arg(group.caption).arg(group.count)});
        // The view keeps the spanning and expanded states, so the heading has to be in the tree
        // before either is set; it is, having been created with list_ as parent.
        heading->setFirstColumnSpanned(true);
        QList<QTreeWidgetItem*> rows;
        // One pass per severity, keeping each finding's place in the whole vector: for error,
        // note, error the error rows carry 0 and 2, not 0 and 1.
        for (std::size_t i = 0; i < findings_.size(); ++i) {
            const check::Finding& finding = findings_[i];
            if (finding.severity != group.severity) continue;
            auto* row = new QTreeWidgetItem(
                {finding.file.empty() ? settingsName : platform::fromLocalText(finding.file),
                 finding.line ? QString::number(finding.line) : QString(),
                 platform::fromLocalText(finding.message + " [" + finding.code + "]")});
            row->setData(0, kFindingRole, static_cast<qulonglong>(i));
            row->setToolTip(MessageColumn, row->text(MessageColumn));
            rows.append(row);
        }
        heading->addChildren(rows);
        // Notes start collapsed so that errors and warnings stay in sight.
        heading->setExpanded(group.severity != check::Severity::note);
    }
    if (findings_.empty()) new QTreeWidgetItem(list_, {tr("没有发现问题。")});
    list_->setUpdatesEnabled(true);
    // Emitted last, so that a receiver finds running() false and the findings in place.
    emit checkEnded();
}

void LinkReport::showFailure(unsigned run, const QString& reason) {
    if (run != run_) return;
    endRun();
    // The list remains empty here, as start() cleared it along with findings_.
    status_->setText(tr("无法检查：%1").arg(reason));
    emit checkEnded();
}

void LinkReport::openFinding(const check::Finding& finding) {
    if (!finding.file.empty()) return showPreview(finding);
    // Only this code leads to the table page; other findings without a file go to the Files page.
    if (finding.code == "missing-toc-target") return selectTableEntry(finding.target);
    showPage_(page_key::kFiles);
}

void LinkReport::showPreview(const check::Finding& finding) {
    // preview_ is a QPointer and turns null once the closed preview is deleted. While the preview
    // is open, further findings load into the same window.
    if (!preview_) {
        preview_ = new QDialog(this, Qt::Window);
        preview_->setObjectName(QStringLiteral("LinkReportPreview"));
        preview_->setAttribute(Qt::WA_DeleteOnClose);
        auto* web = new platform::OfflineWeb(
            std::make_unique<platform::FolderWebContent>(platform::fromLocalText(sourceFolder_)),
            preview_);
        auto* layout = new QVBoxLayout(preview_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(web->createView(preview_));
        preview_->resize(800, 600);
    }
    const QString file = platform::fromLocalText(finding.file);
    preview_->setWindowTitle(tr("预览 - %1").arg(file));
    // The url path is rooted at the source folder: a finding in text/a.html loads /text/a.html.
    preview_->findChild<QWebEngineView*>()->load(platform::bookUrl(QLatin1Char('/') + file));
    preview_->show();
    preview_->raise();
}

void LinkReport::selectTableEntry(const std::string& url) {
    showPage_(page_key::kToc);
    TocPage* toc = tocPageOf(pages_);
    if (!toc) return;
    // Searches the table as it is now, not as it was checked. If the entry has been removed or its
    // link changed since, the user is left on the table page with the selection as it was.
    const project::TocNode* entry = entryLinkingTo(toc->model().tree().root(), url);
    // Found by object name, so renaming the view there would quietly end the selection here.
    auto* view = toc->findChild<QTreeView*>(QStringLiteral("ContentTree"));
    if (!entry || !view) return;
    const QModelIndex index = toc->model().indexOf(*entry);
    view->setCurrentIndex(index);
    view->scrollTo(index);
    view->setFocus();
}

LinkReport* linkReportOver(QWidget* owner) {
    // Direct children are enough, because a report is created with the owner as its parent.
    // Without an owner there is nothing to search, and showLinkReport() opens a new window each
    // time.
    return owner ? owner->findChild<LinkReport*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

LinkReport* showLinkReport(PageSet& pages, LinkReport::ShowPage showPage,
                           const std::string& projectFile, QWidget* owner) {
    LinkReport* report = linkReportOver(owner);
    if (report)
        report->setProjectFile(projectFile);  // it may have been saved under a new name
    else
        report = new LinkReport(pages, std::move(showPage), projectFile, owner);
    report->show();
    report->raise();
    // Comes after setProjectFile(), since start() copies the name for the worker; a reused report
    // thus checks under the new name. If its previous check is still running, this call stops it.
    report->start();
    return report;
}

}  // namespace editor
