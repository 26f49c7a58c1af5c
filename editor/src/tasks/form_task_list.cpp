/*
 * Shows the tasks still open for the ticked features and leads the user to the control that
 * settles each one. Ticking a box runs buildList(), which has the tasks computed from the wanted
 * feature bits and the current page fields, and gives each row its index into tasks_. Selection
 * and double click go back through that index to the hint and to goToTask(). The pages' features
 * copy is read once in the constructor and written once in the destructor, so while the window is
 * open the check boxes hold the choice.
 */
#include "tasks/form_task_list.h"

#include "pages/page_set.h"
#include "tasks/link_report.h"

#include "platform/qt/dialog_geometry.h"
#include "project/project_settings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace editor {
namespace {

// Item data under this role is the row's index into tasks_, so rows and tasks_ have to be replaced
// together.
constexpr int kTaskRole = Qt::UserRole;

QPushButton* linkButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setUnderline(true);
    button->setFont(font);
    return button;
}

}  // namespace

TFormTaskList::TFormTaskList(PageSet& pages, ShowPage showPage, std::string projectFile,
                             QWidget* owner)
    : QDialog(owner, platform::kDialogFlags),
      pages_(pages),
      showPage_(std::move(showPage)),
      projectFile_(std::move(projectFile)) {
    setObjectName(QStringLiteral("TFormTaskList"));
    setWindowTitle(tr("任务列表"));

    auto* featureGroup = new QGroupBox(tr("eBook 特征"), this);
    auto* featureLayout = new QVBoxLayout(featureGroup);
    const struct {
        const char* name;
        QString caption;
        std::uint8_t bit;
    } boxes[] = {
        {"chkBasic", tr("基本 eBook"), project::kFeatureBasic},
        {"chkTOC", tr("显示内容索引"), project::kFeatureToc},
        {"chkIcon", tr("自定义 eBook 图标"), project::kFeatureIcon},
        {"chkLogo", tr("自定义 eBook 标识"), project::kFeatureLogo},
        {"chkSplash", tr("显示闪屏"), project::kFeatureSplash},
    };
    for (const auto& entry : boxes) {
        auto* box = new QCheckBox(entry.caption, featureGroup);
        box->setObjectName(QString::fromLatin1(entry.name));
        // Basic is shown ticked whatever the copy says and cannot be changed. It stays out of
        // features_ because wantedFeatures() adds its bit itself.
        box->setChecked(entry.bit == project::kFeatureBasic || (pages_.featuresCopy() & entry.bit));
        featureLayout->addWidget(box);
        if (entry.bit == project::kFeatureBasic) {
            box->setEnabled(false);
            continue;
        }
        features_.push_back({box, entry.bit});
        connect(box, &QCheckBox::clicked, this, &TFormTaskList::buildList);
    }
    featureLayout->addStretch();

    auto* taskGroup = new QGroupBox(tr("任务列表"), this);
    auto* taskLayout = new QVBoxLayout(taskGroup);
    list_ = new QTreeWidget(taskGroup);
    list_->setObjectName(QStringLiteral("tvTaskList"));
    list_->setHeaderHidden(true);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    taskLayout->addWidget(list_);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &TFormTaskList::selectionChanged);
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { goToTask(item->data(0, kTaskRole).toInt()); });

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("LabelStatusText"));
    go_ = linkButton(tr("开始"), "liGo", this);
    go_->setEnabled(false);
    connect(go_, &QPushButton::clicked, this, [this] {
        const QList<QTreeWidgetItem*> selected = list_->selectedItems();
        if (!selected.isEmpty()) goToTask(selected.front()->data(0, kTaskRole).toInt());
    });
    QPushButton* report = linkButton(tr("链接报告"), "liLinkReport", this);
    connect(report, &QPushButton::clicked, this, [this, owner] {
        // accept() only hides the window and lets exec() return later, so the members are still
        // valid on the next line. The report gets the owner as its parent, not this window, which
        // is about to be destroyed.
        accept();
        showLinkReport(pages_, showPage_, projectFile_, owner);
    });
    QPushButton* close = linkButton(tr("关闭"), "liClose", this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* groups = new QHBoxLayout;
    groups->addWidget(featureGroup);
    groups->addWidget(taskGroup, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(go_);
    bottom->addWidget(report);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups, 1);
    layout->addLayout(bottom);

    // Needs features_ filled and the list, status label and button created, since it reads or
    // updates them.
    buildList();
    // The size is a minimum that grows with longer captions: a hint of 540 x 300 gives 540 x 315.
    // It is set before centring, which depends on it.
    setFixedSize(QSize(514, 315).expandedTo(minimumSizeHint()));
    platform::centreOverOwner(this, owner);
}

// Runs however the window was closed, Escape included, so there is no way to discard the ticks.
// The check boxes still exist here, as QWidget deletes its children only after this body.
TFormTaskList::~TFormTaskList() { pages_.setFeaturesCopy(wantedFeatures()); }

std::uint8_t TFormTaskList::wantedFeatures() const {
    std::uint8_t wanted = project::kFeatureBasic;
    for (const FeatureBox& feature : features_)
        if (feature.box->isChecked()) wanted |= feature.bit;
    return wanted;
}

void TFormTaskList::buildList() {
    const std::uint8_t wanted = wantedFeatures();
    // builtFor_ is empty before the first build, so the constructor's call gets past this even
    // when only Basic is wanted.
    if (builtFor_ == wanted) return;
    tasks_ = buildTasks(wanted, readTaskFields(pages_));
    list_->setUpdatesEnabled(false);
    list_->clear();
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        auto* item = new QTreeWidgetItem(list_, QStringList{tasks_[i].text});
        item->setData(0, kTaskRole, static_cast<int>(i));
    }
    list_->setUpdatesEnabled(true);
    builtFor_ = wanted;
    showStatus();
}

void TFormTaskList::showStatus() {
    status_->setText(tasks_.empty() ? tr("没有什么问题了，你现在可以编译你的 eBook。")
                                    : tr("选择任务列表项目获得更多信息。"));
}

void TFormTaskList::selectionChanged() {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    go_->setEnabled(!selected.isEmpty());
    // With nothing selected, the label returns from a task's hint to the general text for the
    // list.
    if (selected.isEmpty()) return showStatus();
    const Task& task =
        tasks_.at(static_cast<std::size_t>(selected.front()->data(0, kTaskRole).toInt()));
    status_->setText(task.hint.isEmpty() ? tr("单击[开始]做选定的任务项目。") : task.hint);
}

void TFormTaskList::goToTask(int row) {
    const Task& task = tasks_.at(static_cast<std::size_t>(row));
    // The modal window has to be out of the way before the main window changes page and a control
    // there takes the focus. The task reference stays valid, because accept() does not destroy the
    // dialog.
    accept();
    showPage_(task.pageKey);
    // A task without a control name ends at its page. A name that matches no child of the page
    // likewise leaves the focus alone.
    if (!task.focus) return;
    if (SettingsPage* page = pages_.page(task.pageKey))
        if (auto* control = page->findChild<QWidget*>(QString::fromLatin1(task.focus)))
            control->setFocus();
}

void showTaskList(PageSet& pages, TFormTaskList::ShowPage showPage, const std::string& projectFile,
                  QWidget* owner) {
    TFormTaskList window(pages, std::move(showPage), projectFile, owner);
    // Blocks until the window closes; the features copy is written when `window` goes out of scope
    // after this.
    window.exec();
}

}  // namespace editor
