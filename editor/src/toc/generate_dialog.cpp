/*
 * Builds a small modal form and turns its controls into the options for generating a table of
 * contents. The constructor always makes the exclusion field, but makes the order and level
 * controls only for a table from headings. options() recognises the shorter form by the null
 * readingOrder_. askTocOptions() ties it together: it runs the dialog and reads the options only
 * after it was accepted.
 */
#include "toc/generate_dialog.h"

#include "platform/qt/local_text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

namespace editor {

GenerateDialog::GenerateDialog(bool fromHeadings, QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("GenerateDialog"));
    setWindowTitle(fromHeadings ? tr("从标题生成") : tr("从文件夹生成"));
    auto* form = new QFormLayout;
    exclude_ = new QLineEdit(this);
    exclude_->setObjectName(QStringLiteral("EditExclude"));
    exclude_->setPlaceholderText(tr("例如 genindex* _sources/**"));
    form->addRow(tr("排除的页"), exclude_);
    if (fromHeadings) {
        readingOrder_ = new QRadioButton(tr("阅读顺序"), this);
        readingOrder_->setObjectName(QStringLiteral("RadioReadingOrder"));
        readingOrder_->setToolTip(tr("开始页，然后是它链接的页，依次类推"));
        auto* naturalOrder = new QRadioButton(tr("自然顺序"), this);
        naturalOrder->setObjectName(QStringLiteral("RadioNaturalOrder"));
        naturalOrder->setToolTip(tr("开始页，然后按文件夹和文件名的自然顺序"));
        // Radio buttons with the same parent exclude each other, so one checked at the start keeps
        // exactly one checked. That is why naturalOrder needs no member: options() takes "not
        // reading order" as natural.
        readingOrder_->setChecked(true);
        auto* order = new QHBoxLayout;
        order->addWidget(readingOrder_);
        order->addWidget(naturalOrder);
        order->addStretch();
        form->addRow(tr("页的顺序"), order);

        fromLevel_ = new QSpinBox(this);
        fromLevel_->setObjectName(QStringLiteral("SpinFromLevel"));
        toLevel_ = new QSpinBox(this);
        toLevel_->setObjectName(QStringLiteral("SpinToLevel"));
        for (QSpinBox* level : {fromLevel_, toLevel_}) level->setRange(1, 3);
        // Set before the connection below, so the start is 1 to 3. Later, raising the first level
        // to 3 while the second is 2 lifts the second to 3 too.
        fromLevel_->setValue(1);
        toLevel_->setValue(3);
        // The range stays a range.
        connect(fromLevel_, &QSpinBox::valueChanged, toLevel_, &QSpinBox::setMinimum);
        auto* levels = new QHBoxLayout;
        levels->addWidget(fromLevel_);
        levels->addWidget(new QLabel(tr("到"), this));
        levels->addWidget(toLevel_);
        levels->addStretch();
        form->addRow(tr("标题级别"), levels);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

check::TocOptions GenerateDialog::options() const {
    check::TocOptions options;
    for (const QString& pattern :
         exclude_->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        options.exclude.push_back(platform::toLocalText(pattern));
    // Without these controls, order and levels keep the defaults of TocOptions.
    if (readingOrder_) {
        options.order =
            readingOrder_->isChecked() ? check::PageOrder::links : check::PageOrder::natural;
        options.fromLevel = fromLevel_->value();
        options.toLevel = toLevel_->value();
    }
    return options;
}

std::optional<check::TocOptions> askTocOptions(bool fromHeadings, QWidget* owner) {
    GenerateDialog dialog(fromHeadings, owner);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.options();
}

}  // namespace editor
