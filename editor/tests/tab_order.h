#pragma once
// Tab walks a window's or a page's controls in reading order.

#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editortest {

// Each control Tab reaches inside `root` is further down than the one before,
// or to its right (the next control of a row, the top of the next column),
// never back up and to the left.
inline void expectTabFollowsLayout(QWidget& root, const std::string& where) {
    std::vector<QWidget*> chain;
    QWidget* next = root.nextInFocusChain();
    for (int guard = 0; next != &root && guard < 500; ++guard, next = next->nextInFocusChain())
        if (next->isVisibleTo(&root) && root.isAncestorOf(next) &&
            (next->focusPolicy() & Qt::TabFocus))
            chain.push_back(next);
    EXPECT_FALSE(chain.empty()) << where << ": no control takes Tab";
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const QRect before(chain[i - 1]->mapTo(&root, QPoint()), chain[i - 1]->size());
        const QRect after(chain[i]->mapTo(&root, QPoint()), chain[i]->size());
        EXPECT_TRUE(after.top() >= before.bottom() || after.left() >= before.right())
            << where << ": " << chain[i - 1]->objectName().toStdString() << " then "
            << chain[i]->objectName().toStdString();
    }
}

}  // namespace editortest
