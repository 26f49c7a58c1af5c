#pragma once
// The navigation pane on the left of the main window: three captioned groups
// of link-styled entries, one per settings page, each with its icon and a
// marker place before it; the entry of the page shown carries the marker.

#include <QWidget>

#include <string>
#include <vector>

class QLabel;

namespace editor {

class NavigationPane : public QWidget {
    Q_OBJECT

public:
    explicit NavigationPane(QWidget* parent = nullptr);

    // Clears every marker and puts it on the entry of `key`.
    void setCurrent(const std::string& key);

signals:
    // An entry was clicked.
    void pageChosen(const std::string& key);

private:
    struct Entry {
        std::string key;
        QLabel* marker;
    };
    std::vector<Entry> entries_;
};

}  // namespace editor
