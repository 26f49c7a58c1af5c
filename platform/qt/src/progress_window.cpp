/*
 * Shows a progress dialog while the caller does its work on the same thread. The outer window
 * object passes each range change and step on to the dialog and then processes pending events, so
 * repaints and clicks get through between steps. Cancelling disables the button and calls the
 * request's callback; the work itself goes on until the caller stops it. The dialog belongs to the
 * owner as a Qt child as well, so it is held through a pointer that turns null when the owner
 * destroys it.
 */
#include "progress_window.h"

#include "platform/qt/dialog_geometry.h"
#include "platform/qt/local_text.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace platform {

namespace {

// The window is laid out after a dialog template of 303 x 106 dialog units:
// a white heading band at the top, "Processing:" and the current file below
// it, the progress bar, and Cancel centred at the bottom.
constexpr int kWidth = 303;
constexpr int kHeight = 106;

// Plain text keeps Qt from reading a caption or file name that contains tags as rich text.
QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

class QtProgressDialog final : public QDialog {
    Q_OBJECT

public:
    explicit QtProgressDialog(const ProgressWindowRequest& request)
        : QDialog(static_cast<QWidget*>(request.owner),
                  Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
          onCancel_(request.onCancel) {
        setObjectName(QStringLiteral("progressWindow"));
        setWindowTitle(fromLocalText(request.caption));
        // Measured with the dialog's own font, so the layout grows with it. The differences passed
        // to units.y() below are distances between template rows: 44 - 28 leaves 16 units between
        // the heading and the file row.
        const DialogUnits units(font());
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, units.y(kHeight - 98));
        column->setSpacing(0);
        column->addWidget(etchedLine(this));
        column->addWidget(headingBand(fromLocalText(request.heading), units));
        column->addWidget(etchedLine(this));
        column->addSpacing(units.y(44 - 28));
        column->addLayout(fileRow(fromLocalText(request.label), units));
        column->addSpacing(units.y(55 - 52));
        column->addLayout(barRow(units));
        column->addSpacing(units.y(84 - 65));
        column->addLayout(buttonRow(fromLocalText(request.cancelText), units));
        column->activate();
        // The template size is a lower bound: a long heading or wide font can make the layout need
        // more, and the window then takes that instead of cutting it off.
        setFixedSize(units.size(kWidth, kHeight).expandedTo(column->minimumSize()));
    }

    // A count of zero or less gives the range 0 to 0, which Qt shows as a busy bar without a
    // position.
    void setRange(int count) {
        bar_->setRange(0, std::max(count, 0));
        bar_->setValue(0);
    }

    void step(const QString& file) {
        // The tooltip keeps the full name, since the label may show it shortened in the middle.
        fileLabel_->setToolTip(file);
        fileLabel_->setText(
            fileLabel_->fontMetrics().elidedText(file, Qt::ElideMiddle, fileLabel_->width()));
        // Steps beyond the count leave the bar full: with a range of 3, the fourth step sets
        // min(4, 3) = 3.
        bar_->setValue(std::min(bar_->value() + 1, bar_->maximum()));
    }

protected:
    // Esc and the close box cancel, like the Cancel button; the window itself
    // stays until its owner destroys it.
    void reject() override { cancel(); }

private:
    QWidget* headingBand(const QString& heading, const DialogUnits& units) {
        QWidget* band = whiteBand(this);
        band->setFixedHeight(units.y(25));

        auto* label = plainLabel(heading, band);
        label->setObjectName(QStringLiteral("heading"));
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setMinimumWidth(units.x(117));

        auto* row = new QHBoxLayout(band);
        row->setContentsMargins(units.x(39), units.y(7 - 2), units.x(8), 0);
        row->addWidget(label);
        return band;
    }

    QLayout* fileRow(const QString& caption, const DialogUnits& units) {
        auto* label = plainLabel(caption, this);
        label->setMinimumWidth(units.x(38));
        fileLabel_ = plainLabel(QString(), this);
        fileLabel_->setObjectName(QStringLiteral("currentFile"));
        fileLabel_->setMinimumWidth(units.x(226));
        // The label's text must not ask for width, or a long file name would push the layout; the
        // stretch in the row gives it the space that is left.
        fileLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

        auto* row = new QHBoxLayout;
        row->setContentsMargins(units.x(19), 0, units.x(kWidth - 284), 0);
        row->setSpacing(units.x(1));
        row->addWidget(label);
        row->addWidget(fileLabel_, 1);
        return row;
    }

    QLayout* barRow(const DialogUnits& units) {
        bar_ = new QProgressBar(this);
        bar_->setObjectName(QStringLiteral("progressBar"));
        bar_->setTextVisible(false);
        bar_->setFixedHeight(units.y(10));
        bar_->setMinimumWidth(units.x(268));

        auto* row = new QHBoxLayout;
        row->setContentsMargins(units.x(19), 0, units.x(kWidth - 287), 0);
        row->addWidget(bar_);
        return row;
    }

    QLayout* buttonRow(const QString& text, const DialogUnits& units) {
        cancelButton_ = new QPushButton(text, this);
        cancelButton_->setObjectName(QStringLiteral("cancel"));
        cancelButton_->setMinimumSize(units.size(50, 14));
        connect(cancelButton_, &QPushButton::clicked, this, &QtProgressDialog::cancel);

        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(cancelButton_);
        row->addStretch();
        return row;
    }

    // The button, Esc and the close box all end here. The flag is set before the callback runs, so
    // a second request, even one made during the callback, does nothing.
    void cancel() {
        if (cancelRequested_) return;
        cancelRequested_ = true;
        cancelButton_->setEnabled(false);
        if (onCancel_) onCancel_();
    }

    std::function<void()> onCancel_;
    // These three are set by the row builders that the constructor calls, and are owned by the
    // dialog as its children.
    QLabel* fileLabel_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    bool cancelRequested_ = false;
};

class QtProgressWindow final : public ProgressWindow {
public:
    explicit QtProgressWindow(const ProgressWindowRequest& request)
        : dialog_(new QtProgressDialog(request)) {
        // The dialog fixed its size in its constructor, so it can be placed before it is shown and
        // does not jump.
        centreOverOwner(dialog_, static_cast<QWidget*>(request.owner));
        dialog_->show();
        // Paint the window before the caller starts its work.
        QCoreApplication::processEvents();
    }

    // If the owner has destroyed the dialog already, the pointer is null and the delete does
    // nothing.
    ~QtProgressWindow() override { delete dialog_.data(); }

    QtProgressWindow(const QtProgressWindow&) = delete;
    QtProgressWindow& operator=(const QtProgressWindow&) = delete;

    void setRange(int count) override {
        if (dialog_) dialog_->setRange(count);
        QCoreApplication::processEvents();
    }

    // Processing pending events here is what lets Cancel reach the caller
    // while its work runs on this thread.
    void step(const std::string& text) override {
        if (dialog_) dialog_->step(fromLocalText(text));
        QCoreApplication::processEvents();
    }

    // Null once the dialog is gone.
    WindowHandle handle() const override { return dialog_.data(); }

private:
    // The owner may destroy the dialog with itself first.
    QPointer<QtProgressDialog> dialog_;
};

}  // namespace

std::unique_ptr<ProgressWindow> createQtProgressWindow(const ProgressWindowRequest& request) {
    return std::make_unique<QtProgressWindow>(request);
}

}  // namespace platform

#include "progress_window.moc"
