/*
 * Builds a fixed-size modal dialog and walks it through its pages. The constructor lays out
 * header, page area and buttons, then adds the pages, creates their windows and activates page 0.
 * Pages set texts, buttons and result through IWizardFrame while they become active, so the labels
 * and buttons must exist by then. Back and Next ask the current page for leave, pick the pending
 * page or the neighbour, and switch through goToPage. The finish button, Esc and the close box all
 * end in finish, which closes with result_.
 */
#include "wizard_frame.h"

#include "platform/qt/dialog_geometry.h"
#include "platform/qt/fonts.h"
#include "platform/qt/translations.h"
#include "wizard_icon.h"
#include "wizard_pages.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>

namespace wizard {

namespace {

// The frame follows a dialog template of 355 x 226 dialog units: the header
// band from 1 to 37, the page area from 42 to 194, a line at 198 and the
// buttons at 206.
constexpr int kWidth = 355;
constexpr int kHeight = 226;
// From 42 to 194 in the template: 194 - 42 = 152 units.
constexpr int kPageAreaHeight = 152;

QLabel* headerLabel(QWidget* parent, const char* name, bool bold) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QPushButton* frameButton(const QString& text, const char* name, const platform::DialogUnits& units,
                         QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumWidth(units.x(66));
    button->setFixedHeight(units.y(14));
    return button;
}

}  // namespace

WizardFrame::WizardFrame(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    // The frame and its pages speak the product language of the moment.
    platform::useProductLanguage(QStringLiteral("qbwizard"));
    // Must come before units is made below from font(); a later change of font would leave the
    // sizes measured from the old one.
    setFont(platform::chineseDialogFont());
    setWindowTitle(tr("Quillbind 向导"));
    setWindowIcon(wizardIcon());
    const platform::DialogUnits units(font());

    pageArea_ = new QWidget(this);
    pageArea_->setObjectName(QStringLiteral("pageArea"));
    pageArea_->setFixedSize(units.size(kWidth, kPageAreaHeight));
    pageStack_ = new QStackedLayout(pageArea_);

    auto* column = new QVBoxLayout(this);
    // The buttons start at 206 and are 14 high, so they end at 220; the bottom margin is the
    // remaining 226 - 220 = 6 units.
    column->setContentsMargins(0, 0, 0, units.y(kHeight - 220));
    column->setSpacing(0);
    column->addWidget(platform::etchedLine(this));
    column->addWidget(buildHeader(units));
    column->addWidget(platform::etchedLine(this));
    column->addSpacing(units.y(42 - 39));
    column->addWidget(pageArea_);
    column->addSpacing(units.y(198 - 194));
    auto* lowerLine = new QHBoxLayout;
    lowerLine->setContentsMargins(units.x(6), 0, 0, 0);
    lowerLine->addWidget(platform::etchedLine(this));
    column->addLayout(lowerLine);
    column->addSpacing(units.y(206 - 199));
    column->addLayout(buildButtons(units));
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // The order of these calls gives the page indexes, 0 for the welcome page to 5 for the finish
    // page. Passing this makes the frame the QObject parent that deletes them; pages_ holds plain
    // pointers.
    addPage(new WelcomePage(this));
    addPage(new SourceFolderPage(this));
    addPage(new TitlePage(this));
    addPage(new StartPagePage(this));
    addPage(new OutputPage(this));
    addPage(new FinishPage(this));
    createPages();
    // Comes last because it runs the first page's onSetActive, which needs that page's window and
    // the frame's labels and buttons. current_ is still -1, so no page is asked to save.
    goToPage(0);
}

QWidget* WizardFrame::buildHeader(const platform::DialogUnits& units) {
    QWidget* band = platform::whiteBand(this);
    band->setObjectName(QStringLiteral("headerBand"));
    band->setFixedHeight(units.y(36));

    headerTitle_ = headerLabel(band, "headerTitle", true);
    headerDescription_ = headerLabel(band, "headerDescription", false);
    headerIcon_ = new QLabel(band);
    headerIcon_->setObjectName(QStringLiteral("headerIcon"));
    // Set before setHeaderIcon is called at the end, which renders the pixmap at this size.
    headerIconSize_ = units.y(20);
    headerIcon_->setFixedSize(headerIconSize_, headerIconSize_);

    // Title at 6,5; description indented to 17,17; icon at the right end.
    auto* description = new QHBoxLayout;
    // The row's left margin is already 6 units, so 11 more bring the description to 17.
    description->addSpacing(units.x(17 - 6));
    description->addWidget(headerDescription_, 1);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(headerTitle_);
    texts->addSpacing(units.y(17 - 13));
    texts->addLayout(description);
    texts->addStretch(1);
    auto* icon = new QVBoxLayout;
    icon->addSpacing(units.y(9 - 5));
    icon->addWidget(headerIcon_);
    icon->addStretch(1);

    auto* row = new QHBoxLayout(band);
    // Template positions count from the frame's top but the band starts at 1, hence 5 - 1 = 4
    // units above the title. On the right, 355 - 345 leaves 10 units beside the icon.
    row->setContentsMargins(units.x(6), units.y(5 - 1), units.x(kWidth - 345), 0);
    row->addLayout(texts, 1);
    row->addLayout(icon);
    setHeaderIcon(windowIcon());
    return band;
}

QLayout* WizardFrame::buildButtons(const platform::DialogUnits& units) {
    back_ = frameButton(tr("<< 返回(&B)"), "back", units, this);
    next_ = frameButton(tr("下一步 >>"), "next", units, this);
    finish_ = frameButton(tr("完成(&F)"), "finish", units, this);
    // Enter presses Next while it is enabled.
    next_->setDefault(true);
    connect(back_, &QPushButton::clicked, this, &WizardFrame::back);
    connect(next_, &QPushButton::clicked, this, &WizardFrame::next);
    connect(finish_, &QPushButton::clicked, this, &WizardFrame::finish);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    // Leaves 355 - 348 = 7 units to the right of the finish button; the stretch below pushes all
    // three buttons to that end.
    row->setContentsMargins(0, 0, units.x(kWidth - 348), 0);
    row->addStretch(1);
    row->addWidget(back_);
    row->addWidget(next_);
    row->addSpacing(units.x(282 - 278));
    row->addWidget(finish_);
    return row;
}

// A page's window() is null until its create has run, so each page is created before its window
// joins the stack.
void WizardFrame::createPages() {
    for (IWizardPage* page : pages_) {
        page->create(pageArea_, this);
        pageStack_->addWidget(page->window());
    }
}

// exec's own return value is dropped, since result_ already holds what finish closed with: -1
// unless setWizardResult was called.
int WizardFrame::run() {
    platform::centreOverOwner(this, parentWidget());
    exec();
    return result_;
}

// A page that refuses stops the move before the pending page is taken, so that choice stays for
// the next attempt. On page 0 without a pending page the target is -1 and nothing happens.
void WizardFrame::back() {
    if (current_ < 0 || !page(current_)->onBack()) return;
    const int target = takePendingOr(current_ - 1);
    if (target >= 0) goToPage(target);
}

void WizardFrame::next() {
    if (current_ < 0 || !page(current_)->onNext()) return;
    const int target = takePendingOr(current_ + 1);
    if (target < pageCount()) goToPage(target);
}

// Uses up the pending page, so it redirects one move. On page 2 with pending_ 4, Next goes to 4
// rather than 3, and the Next after that goes to 5. A negative pending_ means there is none.
int WizardFrame::takePendingOr(int neighbour) {
    const int target = pending_ >= 0 ? pending_ : neighbour;
    pending_ = -1;
    return target;
}

void WizardFrame::setCaption(const QString& caption) { setWindowTitle(caption); }

void WizardFrame::setHeaderTitle(const QString& title) { headerTitle_->setText(title); }

void WizardFrame::setHeaderDescription(const QString& description) {
    headerDescription_->setText(description);
}

void WizardFrame::setHeaderIcon(const QIcon& icon) {
    headerIcon_->setPixmap(icon.pixmap(headerIconSize_, headerIconSize_));
}

// An index out of range is ignored. The leaving page saves before the new one fills its controls,
// so the new page sees fresh values. current_ is still the old index during onKillActive and
// already the new one during onSetActive. Going to the current index saves and refills the same
// page.
void WizardFrame::goToPage(int index) {
    if (index < 0 || index >= pageCount()) return;
    IWizardPage* leaving = current_ >= 0 ? page(current_) : nullptr;
    pageStack_->setCurrentWidget(page(index)->window());
    if (leaving) leaving->onKillActive();
    current_ = index;
    page(index)->onSetActive();
}

void WizardFrame::setPendingPage(int index) { pending_ = index; }

void WizardFrame::enableNext(bool enabled) { next_->setEnabled(enabled); }

void WizardFrame::enableBack(bool enabled) { back_->setEnabled(enabled); }

void WizardFrame::enableFinish(bool enabled) { finish_->setEnabled(enabled); }

void WizardFrame::addPage(IWizardPage* page) { pages_.push_back(page); }

// A page can keep the frame open by returning false from onFinish. onKillActive is not called
// here, so saving on the way out is up to the page's earlier edits or its onFinish.
void WizardFrame::finish() {
    if (current_ >= 0 && !page(current_)->onFinish()) return;
    done(result_);
}

void WizardFrame::setFinishCaption(const QString& caption) { finish_->setText(caption); }

void WizardFrame::setNextCaption(const QString& caption) { next_->setText(caption); }

void WizardFrame::setBackCaption(const QString& caption) { back_->setText(caption); }

void WizardFrame::setWizardResult(int result) { result_ = result; }

// QDialog calls this for Esc and for the close box. Not calling QDialog::reject keeps the page's
// veto and the wizard's result; done does not come back here, so there is no recursion.
void WizardFrame::reject() { finish(); }

}  // namespace wizard
