#pragma once
// How the editor explains itself: a disabled command says why in its
// tooltip, and a message lists what went wrong without outgrowing the screen.

#include <QString>

#include <string>
#include <vector>

class QAction;
class QWidget;

namespace editor {

// Enables `command` when `whyNot` is empty, with `usualTip` as its tooltip
// (none: Qt shows the caption); else disables it with a tooltip of its
// caption and the reason on the next line.
void enableCommand(QAction& command, const QString& whyNot, const QString& usualTip = {});
// The same for a control that is not a command, captioned `caption`.
void enableControl(QWidget& control, const QString& caption, const QString& whyNot,
                   const QString& usualTip = {});

// The first dozen of `lines`, each on a line of its own after a line break,
// then a line that counts the rest by `moreText` (its "%1" the count). The
// text is the locale's, for the UI hooks.
std::string listedLines(const std::vector<std::string>& lines, const QString& moreText);

}  // namespace editor
