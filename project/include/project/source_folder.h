#pragma once
// Helpers around the rule that everything in a book lies in its source folder.
// Paths are 8-bit strings; file names compare the way the host's file system
// does (case-sensitive here).

#include "platform/expected.h"
#include "platform/text_encoding.h"

#include <optional>
#include <string>
#include <string_view>

namespace project {

// Full path of the reader program Lectorin.exe, beside the running program.
std::string ReaderPath();

// The text between the page's <title> and </title> tags, byte for byte, or
// empty. Only the all-lower-case and all-upper-case tags are recognised, and
// the search stops at the first zero byte. Throws ProjectError when the file
// cannot be read.
std::string HtmlTitle(const std::string& htmlFile);

// The page a book of `sourceFolder` opens with when the author names none:
// index.htm, else index.html (names compared ignoring case), else the only
// .htm/.html page directly in the folder; none when there is no such page or
// several.
std::optional<std::string> defaultStartPage(const std::string& sourceFolder);

// The title a reader sees on the page at `htmlFile`, in UTF-8: its bytes read
// in the page's character set (`pageCodePage` for a page that names none and
// is not UTF-8), its first <title>, character references decoded and blanks
// collapsed (html::readPageTitle); empty when it has none or cannot be read.
// Without `pageCodePage`, html::bookCodePage().
std::string PageTitleUtf8(const std::string& htmlFile, std::string_view pageCodePage);
std::string PageTitleUtf8(const std::string& htmlFile);

// The same title as a project string, in `stringCodePage` (ProjectString).
// Without code pages, those of the running program.
std::string PageTitle(const std::string& htmlFile, std::string_view pageCodePage,
                      std::string_view stringCodePage);
std::string PageTitle(const std::string& htmlFile);

// UTF-8 text as a project string, in `stringCodePage`: a character that code
// page cannot hold becomes '?' (platform::convertFromUtf8).
std::string ProjectString(std::string_view utf8,
                          std::string_view stringCodePage = platform::stringCodePage());

// What a new book of `sourceFolder` starts with when the author names
// neither: its start page (defaultStartPage) and that page's PageTitle. Empty
// strings for what cannot be found or read; never throws. `qbc new` and the
// wizard both propose these.
struct ProposedBook {
    std::string startPage;  // full path
    std::string title;
};
ProposedBook proposeBook(const std::string& sourceFolder);

// The path of `file` relative to `folder`: "./sub/a.htm" inside the folder,
// "../x/a.htm" outside it, empty when either argument is empty or the two
// share no root.
std::string RelativePath(const std::string& file, const std::string& folder);

// True when `folder` exists and `file` lies inside it, at any depth.
bool IsInFolder(const std::string& file, const std::string& folder);

// Whether a project file may be placed at `projectFile`: not inside the
// source folder, where the compile would pack it, with the author's own
// paths, into the book. The refusal is the editor's message "方案文件不能保存到
// eBook 源目录。" and "请更改目录并重试!" on one line. Admitted when either
// path is empty.
platform::Expected<void> AdmitProjectFilePlace(const std::string& projectFile,
                                               const std::string& sourceFolder);

// Brings `file` into `folder`: a file already inside stays where it is; any
// other file is copied in after the author agrees. The file's path inside the
// folder, or nullopt when the folder is missing, the author declines or the
// copy fails.
std::optional<std::string> CopyIntoFolder(const std::string& file, const std::string& folder);

// Copies `source` into `destinationFolder` with the shell's copy service,
// which shows its own questions; true when the copy succeeded.
bool ShellCopyFile(const std::string& source, const std::string& destinationFolder);

}  // namespace project
