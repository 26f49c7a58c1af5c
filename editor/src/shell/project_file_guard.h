#pragma once
// ProjectFileGuard: whether the project file on disk is still what the editor
// loaded or last saved. Another editor or program may have written it since,
// and saving over it would drop that change without a word: the guard asks
// first.

#include "platform/ui.h"

#include <QCoreApplication>
#include <cstddef>
#include <optional>
#include <string>

namespace editor {

class ProjectFileGuard {
    Q_DECLARE_TR_FUNCTIONS(editor::ProjectFileGuard)

public:
    // Remembers the content of the project file at `path` as it is now (an
    // empty path or a missing file: nothing to guard).
    void remember(const std::string& path);

    // True when a save to `path` may go ahead: it is another file than the
    // one remembered (the save dialog asked about that one), the file is
    // unchanged or gone, or the author answers Yes to overwriting the change.
    bool allowsSaving(platform::WindowHandle owner, const std::string& path) const;

private:
    // A digest of the content, so that only a real change asks: a file
    // written again with the same bytes, or touched, is no change to lose.
    static std::optional<std::size_t> digestOf(const std::string& path);

    std::string path_;
    std::optional<std::size_t> digest_;
};

}  // namespace editor
