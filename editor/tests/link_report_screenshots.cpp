// Takes screenshots of the link report for a person to look at: the main
// window with the report opened from the task list, while the check runs and
// once it has ended, then the preview a double click on the first error
// opens; at the default window size and at 1280x900. Prints how long the
// check took in the window, from the click to the findings listed. Run by
// scripts/link-report-screenshots.sh under a virtual X server; the user's settings are not touched.
//
// usage: editor_report_screenshots OUTPUT_FOLDER PROJECT.qbj

#include "options/stores.h"
#include "shell/main_window.h"
#include "tasks/form_task_list.h"
#include "tasks/link_report.h"

#include "platform/qt/offline_web.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

namespace {

void save(QWidget* window, const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (window->grab().save(path)) {
        std::printf("%s\n", qPrintable(path));
    } else {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
}

// The report as the author opens it: task list, then its link "链接报告".
editor::LinkReport* openFromTaskList(editor::TFormMain& window, const QString& folder) {
    QTimer::singleShot(300, [&window, folder] {
        if (auto* list = window.findChild<editor::TFormTaskList*>()) {
            save(list, folder, QStringLiteral("task-list"));
            list->findChild<QPushButton*>(QStringLiteral("liLinkReport"))->click();
        }
    });
    window.action("ProjectTaskList")->trigger();
    return window.findChild<editor::LinkReport*>();
}

}  // namespace

int main(int argc, char** argv) {
    platform::prepareOfflineWeb();
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: editor_report_screenshots OUTPUT_FOLDER PROJECT.qbj\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir work;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, work.path());

    editor::EditorStores stores;
    editor::TFormMain window(stores);
    window.start(std::string(argv[2]));
    window.show();
    window.idle();

    const struct {
        QSize size;
        QString suffix;
    } sizes[] = {{window.size(), QStringLiteral("default")},
                 {QSize(1280, 900), QStringLiteral("1280x900")}};
    for (const auto& [size, suffix] : sizes) {
        window.resize(size);
        editor::LinkReport* report = openFromTaskList(window, folder);
        // The check started as the task list closed.
        QElapsedTimer timer;
        timer.start();
        if (!report) {
            std::fprintf(stderr, "the task list opened no link report\n");
            return 1;
        }
        report->resize(size.width() * 5 / 6, size.height() * 5 / 6);
        QSignalSpy ended(report, &editor::LinkReport::checkEnded);
        QTest::qWait(150);
        save(report, folder, QStringLiteral("link-report-checking-") + suffix);
        if (ended.isEmpty() && !ended.wait(60'000)) {
            std::fprintf(stderr, "the check did not end\n");
            return 1;
        }
        std::printf("%s: check started to findings listed in %lld ms, %zu findings\n",
                    qPrintable(suffix), static_cast<long long>(timer.elapsed()),
                    report->findings().size());
        QTest::qWait(200);
        save(report, folder, QStringLiteral("link-report-") + suffix);
        save(&window, folder, QStringLiteral("link-report-main-") + suffix);
        if (!report->findings().empty()) {
            auto* list = report->findChild<QTreeWidget*>(QStringLiteral("tvLinkReport"));
            QTreeWidgetItem* first = list->topLevelItem(0)->child(0);
            list->setCurrentItem(first);
            emit list->itemDoubleClicked(first, 0);
            QTest::qWait(1500);
            if (auto* preview = report->findChild<QDialog*>(QStringLiteral("LinkReportPreview"))) {
                save(preview, folder, QStringLiteral("link-report-preview-") + suffix);
                preview->close();
            }
        }
        report->close();
        QTest::qWait(100);
    }
    return 0;
}
