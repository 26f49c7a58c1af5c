/*
 * Tells whether a project file changed on disk by comparing a hash of its bytes, taken by
 * remember(), with a fresh one taken before a save. remember() has to follow each load and save,
 * or the comparison runs against stale content.
 */
#include "shell/project_file_guard.h"

#include "shell/shell_text.h"

#include "platform/file_io.h"

#include <functional>

namespace editor {

void ProjectFileGuard::remember(const std::string& path) {
    path_ = path;
    digest_ = path.empty() ? std::nullopt : digestOf(path);
}

bool ProjectFileGuard::allowsSaving(platform::WindowHandle owner, const std::string& path) const {
    if (path.empty() || path != path_) return true;
    const std::optional<std::size_t> now = digestOf(path);
    // No digest now means the file is gone or unreadable, so there is nothing to compare.
    if (!now || now == digest_) return true;
    const std::string question =
        local(tr("方案文件 ")) + path +
        local(tr(" 在打开或上次保存之后已被其他程序更改。\n保存将覆盖这些更改，"
                 "你想保存吗？"));
    return platform::showMessage(owner, question, kAppTitle, platform::MessageButtons::YesNo,
                                 platform::MessageIcon::Question) == platform::MessageAnswer::Yes;
}

std::optional<std::size_t> ProjectFileGuard::digestOf(const std::string& path) {
    const platform::Expected<std::string> content = platform::readFileBytes(path);
    if (!content) return std::nullopt;
    return std::hash<std::string>{}(*content);
}

}  // namespace editor
