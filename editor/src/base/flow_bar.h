#pragma once
// FlowBar: a bar of command buttons that wraps onto another row where the page
// is too narrow for one, so that no command hides behind an overflow button.
// It is filled as a QToolBar is: QWidget::addAction and addActions give each
// action a button, in order; addSeparator puts a line between groups.

#include <QWidget>

namespace editor {

class FlowBar final : public QWidget {
public:
    explicit FlowBar(QWidget* parent = nullptr);

    void addSeparator();

protected:
    void actionEvent(QActionEvent* event) override;
};

}  // namespace editor
