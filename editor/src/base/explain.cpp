#include "base/explain.h"

#include "platform/qt/local_text.h"

#include <QAction>
#include <QWidget>

namespace editor {
namespace {

QString disabledTip(QString caption, const QString& whyNot) {
    caption.remove(QLatin1Char('&'));
    return caption + QLatin1Char('\n') + whyNot;
}

}  // namespace

void enableCommand(QAction& command, const QString& whyNot, const QString& usualTip) {
    command.setEnabled(whyNot.isEmpty());
    command.setToolTip(whyNot.isEmpty() ? usualTip : disabledTip(command.iconText(), whyNot));
}

void enableControl(QWidget& control, const QString& caption, const QString& whyNot,
                   const QString& usualTip) {
    control.setEnabled(whyNot.isEmpty());
    control.setToolTip(whyNot.isEmpty() ? usualTip : disabledTip(caption, whyNot));
}

std::string listedLines(const std::vector<std::string>& lines, const QString& moreText) {
    // A folder of many such lines would make the box taller than the screen.
    constexpr std::size_t kLinesShown = 12;
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < kLinesShown; ++i) text += "\n" + lines[i];
    if (lines.size() > kLinesShown)
        text += "\n" + platform::toLocalText(moreText.arg(lines.size() - kLinesShown));
    return text;
}

}  // namespace editor
