#pragma once
// HistoryStep: a step of the undo history made of what undoes it and what
// does it again, for a change that needs no more than two closures.

#include <QUndoCommand>

#include <functional>
#include <utility>

namespace editor {

class HistoryStep final : public QUndoCommand {
public:
    HistoryStep(std::function<void()> undo, std::function<void()> redo)
        : undo_(std::move(undo)), redo_(std::move(redo)) {}

    void undo() override { undo_(); }
    void redo() override { redo_(); }

private:
    std::function<void()> undo_;
    std::function<void()> redo_;
};

}  // namespace editor
