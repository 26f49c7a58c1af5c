/*
 * Runs one compilation from start to end on the calling thread, as a chain of checks that each
 * return early, followed by the engine's run. The main window supplies the paths and the checks,
 * the engine does the work, and the progress window is shown in between. The main window is marked
 * busy for as long as the engine, the link summary and the final question take.
 */
#include "shell/compile_command.h"

#include "shell/form_compiling_progress.h"
#include "shell/main_window.h"
#include "shell/shell_text.h"

#include "platform/com.h"
#include "platform/ui.h"
#include "project/project.h"

#include <QCoreApplication>
#include <filesystem>

namespace editor {
namespace {

// The context of this file's texts in the translations.
struct CompileCommand {
    Q_DECLARE_TR_FUNCTIONS(editor::CompileCommand)
};

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

void errorMessage(TFormMain& window, const QString& text) {
    platform::showMessage(&window, local(text), local(CompileCommand::tr("错误")),
                          MessageButtons::Ok, MessageIcon::Information);
}

}  // namespace

void compileProject(TFormMain& window, IQBCore* (*createEngine)()) {
    if (!window.project()) {
        errorMessage(window, CompileCommand::tr("请首先打开一个方案。"));
        return;
    }
    // Saving comes before the rest because the engine is given a file name and not the project in
    // memory.
    if (!window.saveIfModified()) return;
    if (!window.CheckOutputFolder()) return;
    const std::string output = window.OutputPath();
    std::error_code error;
    // With an error code, exists() answers false instead of throwing, so a path that cannot be
    // looked up raises no question.
    if (!output.empty() && std::filesystem::exists(output, error) &&
        platform::showMessage(&window, output + local(CompileCommand::tr(" 已经存在，覆盖它吗？")),
                              local(CompileCommand::tr("确认覆盖")), MessageButtons::YesNo,
                              MessageIcon::None) != MessageAnswer::Yes) {
        return;
    }

    const platform::ComPtr<IQBCore> engine(createEngine());
    if (!engine) return;
    engine->SetParentWindow(&window);
    if (engine->LoadProject(window.project()->FileName().c_str()) < 0) {
        errorMessage(window, CompileCommand::tr("分析方案文件失败!"));
        return;
    }

    // The window holds its own reference on the engine until deleteLater() takes effect in the
    // event loop, after this function has returned.
    auto* progress = new TFormCompilingProgress(window, engine.get());
    progress->show();
    window.setBusy(true);
    try {
        if (engine->Compile(progress) == 0) {
            progress->showLinkSummary(window.project()->FileName());
            if (platform::showMessage(&window,
                                      local(CompileCommand::tr("编译成功完成。现在打开它吗？")),
                                      local(CompileCommand::tr("编译完成")), MessageButtons::YesNo,
                                      MessageIcon::Information) == MessageAnswer::Yes)
                window.ToolsLaunch();
        }
    } catch (const std::exception&) {
        // The engine has reported its failures; nothing more to say here.
    }
    // This stands after the handler so that an engine that throws does not leave the main window
    // disabled.
    window.setBusy(false);
    progress->deleteLater();
}

}  // namespace editor
