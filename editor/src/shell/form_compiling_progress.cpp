/*
 * Shows the progress of a compilation or an export and collects the user's wish to cancel. The
 * work runs on in its caller, which reports through SetRange, Step and Reserved; the last two
 * process pending events, and that is what keeps the window painting and its button alive. A click
 * on Cancel is therefore handled inside such a call, and the caller learns of it through the
 * engine's Cancel or through cancelRequested(). After a successful compilation the same window
 * also shows the result of the link check.
 */
#include "shell/form_compiling_progress.h"

#include "base/glyphs.h"
#include "shell/main_window.h"
#include "shell/shell_text.h"

#include "check/link_check.h"
#include "platform/qt/dialog_geometry.h"
#include "platform/qt/fonts.h"
#include "platform/qt/local_text.h"
#include "platform/ui.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <future>

namespace editor {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

TFormCompilingProgress::TFormCompilingProgress(TFormMain& owner, IQBCore* engine)
    : QDialog(&owner, platform::kDialogFlags | Qt::MSWindowsFixedSizeDialogHint),
      owner_(owner),
      engine_(engine) {
    if (engine_) engine_->AddRef();
    setObjectName(QStringLiteral("TFormCompilingProgress"));
    setWindowTitle(tr("正在编译 EBook..."));
    setFont(platform::chineseDialogFont());

    QWidget* band = platform::whiteBand(this);
    band->setFixedHeight(53);
    auto* heading = new QLabel(tr("eBook 正在编译处理中..."), band);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* hint = new QLabel(tr(" 单击[取消]按钮停止。"), band);
    auto* picture = new QLabel(band);
    picture->setPixmap(glyphIcon(Glyph::Compile).pixmap(40, 40));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(heading);
    texts->addWidget(hint);
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(14, 6, 10, 6);
    bandRow->addLayout(texts, 1);
    bandRow->addWidget(picture);

    fileLabel_ = new QLabel(this);
    fileLabel_->setObjectName(QStringLiteral("LabelFile"));
    fileLabel_->setTextFormat(Qt::PlainText);
    fileLabel_->setFixedWidth(352);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(tr("编译:"), this));
    fileRow->addWidget(fileLabel_);
    fileRow->addStretch();

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);

    cancel_ = new QPushButton(tr("取消(&C)"), this);
    cancel_->setObjectName(QStringLiteral("BtnCancel"));
    connect(cancel_, &QPushButton::clicked, this, &TFormCompilingProgress::cancelPressed);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(cancel_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->addWidget(band);
    column->addWidget(platform::etchedLine(this));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 10, 16, 0);
    body->setSpacing(12);
    body->addLayout(fileRow);
    body->addWidget(progress_);
    body->addStretch();
    body->addLayout(buttonRow);
    column->addLayout(body, 1);
    column->activate();
    // The size is fixed but grows beyond 447 by 202 when translated texts need more room. The
    // layout is activated first so that the hint is up to date, and centring comes last because it
    // depends on the size.
    setFixedSize(QSize(447, 202).expandedTo(minimumSizeHint()));
    platform::centreOverOwner(this, &owner);
}

TFormCompilingProgress::~TFormCompilingProgress() {
    if (engine_) engine_->Release();
}

// A count of 0 makes minimum and maximum equal, which Qt shows as a busy indicator without a known
// end.
platform::HRESULT TFormCompilingProgress::SetRange(std::int32_t count) {
    progress_->setRange(0, count);
    progress_->setValue(0);
    return platform::S_OK;
}

platform::HRESULT TFormCompilingProgress::Step(const char* path) {
    const QString file = platform::fromLocalText(path ? path : "");
    // The label shows a path shortened in the middle to its fixed width, so the full path goes
    // into the tooltip.
    fileLabel_->setToolTip(file);
    fileLabel_->setText(
        fileLabel_->fontMetrics().elidedText(file, Qt::ElideMiddle, fileLabel_->width()));
    // QProgressBar ignores values outside its range. With a range of 3, a fourth step stays at 3.
    progress_->setValue(std::min(progress_->value() + 1, progress_->maximum()));
    QCoreApplication::processEvents();
    return platform::S_OK;
}

platform::HRESULT TFormCompilingProgress::Reserved() {
    QCoreApplication::processEvents();
    return platform::S_OK;
}

platform::HRESULT TFormCompilingProgress::Message(const char* text) {
    owner_.setPendingMessage(text ? text : "");
    return platform::S_OK;
}

void TFormCompilingProgress::showLinkSummary(const std::string& projectFile) {
    cancel_->setEnabled(false);
    fileLabel_->setText(tr("正在检查链接..."));
    // The check reads the pages on threads of its own.
    std::future<platform::Expected<std::size_t>> counted =
        std::async(std::launch::async, [projectFile] { return check::brokenLinks(projectFile); });
    // Waiting in slices of 50 milliseconds lets this thread handle events between them while the
    // check runs elsewhere.
    while (counted.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        QCoreApplication::processEvents();
    // get() throws again whatever the check threw, and compileProject() catches it if it is a
    // std::exception.
    const platform::Expected<std::size_t> broken = counted.get();
    // The three outcomes are a check that could not be made, with its reason, no broken links, and
    // a count such as 3.
    const QString line = !broken
                             ? tr("链接未检查：%1").arg(platform::fromLocalText(broken.reason()))
                         : *broken == 0 ? tr("没有失效的链接")
                                        : tr("%1 个失效的链接 — 详见 qbc check").arg(*broken);
    fileLabel_->setText(line);
    fileLabel_->setToolTip(line);
}

void TFormCompilingProgress::closeEvent(QCloseEvent* event) { event->ignore(); }

// During a run this is reached from the event processing in Step() or Reserved(), so that call
// does not return until the question is answered. The flag is set with or without an engine; an
// engine is told as well.
void TFormCompilingProgress::cancelPressed() {
    if (platform::showMessage(this, local(tr("你真的想取消正在编译的 eBook 吗？")),
                              local(tr("C取消 eBook 编译吗？")), MessageButtons::YesNo,
                              MessageIcon::Question) == MessageAnswer::Yes) {
        cancelRequested_ = true;
        if (engine_) engine_->Cancel();
    }
}

}  // namespace editor
