/*
 * Exports the open project to an EPUB file whose path is derived from the book's output path. It
 * passes the same checks as a compilation and borrows the same progress window, but without an
 * engine, so three callbacks carry the exporter's progress to the window and the user's Cancel
 * back to the exporter. The result is reported after the main window is usable again.
 */
#include "shell/epub_command.h"

#include "shell/form_compiling_progress.h"
#include "shell/main_window.h"
#include "shell/shell_text.h"

#include "base/explain.h"

#include "epub/epub_export.h"
#include "platform/host.h"
#include "platform/qt/local_text.h"
#include "platform/ui.h"
#include "project/project.h"

#include <QCoreApplication>
#include <filesystem>

namespace editor {
namespace {

// The context of this file's texts in the translations.
struct EpubCommand {
    Q_DECLARE_TR_FUNCTIONS(editor::EpubCommand)
};

}  // namespace

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

void exportProjectEpub(TFormMain& window) {
    if (!window.project()) {
        platform::showMessage(&window, local(EpubCommand::tr("请首先打开一个方案。")),
                              local(EpubCommand::tr("错误")), MessageButtons::Ok,
                              MessageIcon::Information);
        return;
    }
    // The saved project is what is exported, as for a compilation.
    if (!window.saveIfModified()) return;
    if (!window.CheckOutputFolder()) return;
    const std::string epubFile = epub::epubPathFor(window.OutputPath());
    std::error_code error;
    if (std::filesystem::exists(epubFile, error) &&
        platform::showMessage(&window, epubFile + local(EpubCommand::tr(" 已经存在，覆盖它吗？")),
                              local(EpubCommand::tr("确认覆盖")), MessageButtons::YesNo,
                              MessageIcon::None) != MessageAnswer::Yes) {
        return;
    }

    // Without an engine a confirmed Cancel does nothing but set the window's flag, which the
    // callbacks below read.
    auto* progress = new TFormCompilingProgress(window, nullptr);
    progress->setWindowTitle(EpubCommand::tr("正在导出 EPUB..."));
    progress->show();
    window.setBusy(true);
    epub::ExportProgress steps;
    // The callbacks hold the bare pointer, so the window must outlive exportEpub(); it is given to
    // deleteLater() after that call.
    steps.setRange = [progress](int count) { progress->SetRange(count); };
    steps.step = [progress](const std::string& file) {
        progress->Step(file.c_str());
        // Step() has just processed the pending events, so a Cancel confirmed during this very
        // step is already seen here; false tells the exporter about it.
        return !progress->cancelRequested();
    };
    steps.stillWorking = [progress] {
        // This lets the window paint and take clicks without moving the bar.
        progress->Reserved();
        return !progress->cancelRequested();
    };
    const auto workers = static_cast<int>(platform::usableProcessorCount());
    const auto exported = epub::exportEpub(*window.project(), epubFile, steps, workers);
    window.setBusy(false);
    progress->deleteLater();

    if (!exported) {
        platform::showMessage(&window, exported.reason(), local(EpubCommand::tr("错误")),
                              MessageButtons::Ok, MessageIcon::Error);
        return;
    }
    // A cancelled export is a successful result with its own mark, and it ends without a message
    // because the user asked for it.
    if (exported->cancelled) return;
    const std::string text = epubFile + local(EpubCommand::tr(" 已导出。")) +
                             listedLines(exported->notes, EpubCommand::tr("另有 %1 条说明。"));
    platform::showMessage(&window, text, local(EpubCommand::tr("导出完成")), MessageButtons::Ok,
                          MessageIcon::Information);
}

}  // namespace editor
