#pragma once
// A link-styled caption with an icon to its left: the entries of the
// navigation pane and the "确定"/"取消" of the editor's dialogs. A click on
// the text or the icon, or Enter/Space while it has the focus, activates it.
// It takes the focus by Tab, not by a click, and shows it with the style's
// focus frame; assistive technology reads it as a link named by its text,
// which its press action activates.

#include "base/glyphs.h"

#include <QWidget>

namespace editor {

class LinkCaption : public QWidget {
    Q_OBJECT

public:
    LinkCaption(const QString& text, Glyph glyph, QWidget* parent = nullptr);

    const QString& text() const { return text_; }

signals:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

}  // namespace editor
