#include "template_layout.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <algorithm>

namespace wizard {

TemplateLayout::TemplateLayout(QWidget* page) : page_(page), units_(page->font()) {}

QLabel* TemplateLayout::text(const QString& text, TemplateRect rect) {
    auto* label = new QLabel(text, page_);
    label->setTextFormat(Qt::PlainText);
    add(label, rect, Width::AtLeast);
    return label;
}

void TemplateLayout::bullet(TemplateRect rect) {
    auto* square = new QFrame(page_);
    square->setAutoFillBackground(true);
    QPalette palette = square->palette();
    palette.setColor(QPalette::Window, Qt::black);
    square->setPalette(palette);
    add(square, rect, Width::Exact);
}

QLineEdit* TemplateLayout::edit(const char* name, TemplateRect rect, QLabel* label) {
    auto* edit = new QLineEdit(page_);
    edit->setObjectName(QString::fromLatin1(name));
    if (label) label->setBuddy(edit);
    add(edit, rect, Width::Exact);
    return edit;
}

QPushButton* TemplateLayout::button(const QString& text, const char* name, TemplateRect rect) {
    auto* button = new QPushButton(text, page_);
    button->setObjectName(QString::fromLatin1(name));
    add(button, rect, Width::AtLeast);
    return button;
}

QCheckBox* TemplateLayout::checkBox(const QString& text, const char* name, TemplateRect rect) {
    auto* box = new QCheckBox(text, page_);
    box->setObjectName(QString::fromLatin1(name));
    add(box, rect, Width::AtLeast);
    return box;
}

void TemplateLayout::add(QWidget* control, TemplateRect rect, Width width) {
    control->setFixedHeight(units_.y(rect.height));
    if (width == Width::Exact)
        control->setFixedWidth(units_.x(rect.width));
    else
        control->setMinimumWidth(units_.x(rect.width));

    const int bottom = rect.y + rect.height;
    // A control opens a new row only when it starts at or below the last row's bottom. On the
    // title page the splash edit spans 110 to 124, so the button at 111 joins its row and moves
    // the bottom to 125.
    if (rows_.empty() || rect.y >= rows_.back().bottom)
        rows_.push_back({rect.y, bottom, {}});
    else
        rows_.back().bottom = std::max(rows_.back().bottom, bottom);
    rows_.back().cells.push_back({control, rect});
}

void TemplateLayout::apply() {
    auto* column = new QVBoxLayout(page_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    int y = 0;
    for (Row& row : rows_) {
        // Cells are in the order of adding, which need not be left to right: the finish page adds
        // a text at 53 before its bullet at 43.
        std::sort(row.cells.begin(), row.cells.end(),
                  [](const Cell& a, const Cell& b) { return a.rect.x < b.rect.x; });
        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        int x = 0;
        for (const Cell& cell : row.cells) {
            line->addSpacing(units_.x(std::max(cell.rect.x - x, 0)));
            line->addWidget(cell.control, 0, Qt::AlignVCenter);
            // This is the template's right edge, not the widget's real one, so a text that grew
            // pushes its neighbours right and keeps the gap.
            x = cell.rect.x + cell.rect.width;
        }
        line->addStretch(1);
        column->addSpacing(units_.y(row.top - y));
        column->addLayout(line);
        y = row.bottom;
    }
    column->addStretch(1);
}

}  // namespace wizard
