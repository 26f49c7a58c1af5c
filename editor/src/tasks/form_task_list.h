#pragma once
// TFormTaskList: the window "任务列表". The author ticks the features the
// book should have; the list shows what is still missing for them, and
// "开始" (or a double click) takes the author to the page and control where
// it is fixed. The ticked features go back into the main window's features
// copy when the window is destroyed. "链接报告" closes it and opens the link
// report (tasks/link_report.h) over the main window.

#include "tasks/task_list.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace editor {

class PageSet;

class TFormTaskList final : public QDialog {
    Q_OBJECT

public:
    // The main window's ShowPage, by page key.
    using ShowPage = std::function<void(const char* key)>;

    // `pages` supplies the features copy and the controls the tasks read and
    // focus; `projectFile` (empty when never saved) is the project the link
    // report checks with its ignore file.
    TFormTaskList(PageSet& pages, ShowPage showPage, std::string projectFile, QWidget* owner);
    // Writes the ticked features into the features copy, a step of the
    // history when the copy changes.
    ~TFormTaskList() override;

private:
    std::uint8_t wantedFeatures() const;
    // Rebuilds the list when the wanted features differ from those it shows.
    void buildList();
    void showStatus();
    void selectionChanged();
    void goToTask(int row);

    PageSet& pages_;
    ShowPage showPage_;
    std::string projectFile_;
    std::vector<Task> tasks_;
    std::optional<std::uint8_t> builtFor_;

    struct FeatureBox {
        QCheckBox* box;
        std::uint8_t bit;
    };
    std::vector<FeatureBox> features_;
    QTreeWidget* list_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* go_ = nullptr;
};

// Opens the task list modally over `owner` and destroys it when it closes.
void showTaskList(PageSet& pages, TFormTaskList::ShowPage showPage, const std::string& projectFile,
                  QWidget* owner);

}  // namespace editor
