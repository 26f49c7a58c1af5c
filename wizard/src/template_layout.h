#pragma once
// Lays out a page's controls where its dialog template puts them, with Qt
// layouts measured in dialog units of the page's font, so the page keeps the
// template's order and proportions with any font.

#include "platform/qt/dialog_geometry.h"

#include <QString>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace wizard {

// A control's rectangle in the template, in dialog units.
struct TemplateRect {
    int x;
    int y;
    int width;
    int height;
};

// Creates the controls on the page. Controls are added from top to bottom;
// controls whose rectangles overlap vertically share a row. Edits and bullets
// keep the template's width; texts, buttons and check boxes take at least
// that width and grow when their text needs more.
class TemplateLayout {
public:
    explicit TemplateLayout(QWidget* page);

    QLabel* text(const QString& text, TemplateRect rect);
    // A small black square before a line of text.
    void bullet(TemplateRect rect);
    // `label`, when given, is the text that names the edit: to the keyboard
    // (its mnemonic) and to assistive technology.
    QLineEdit* edit(const char* name, TemplateRect rect, QLabel* label = nullptr);
    QPushButton* button(const QString& text, const char* name, TemplateRect rect);
    QCheckBox* checkBox(const QString& text, const char* name, TemplateRect rect);

    // Installs the layout on the page.
    void apply();

private:
    enum class Width { Exact, AtLeast };
    struct Cell {
        QWidget* control;
        TemplateRect rect;
    };
    struct Row {
        int top;
        int bottom;
        std::vector<Cell> cells;
    };

    void add(QWidget* control, TemplateRect rect, Width width);

    QWidget* page_;
    platform::DialogUnits units_;
    std::vector<Row> rows_;
};

}  // namespace wizard
