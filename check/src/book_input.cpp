/*
 * Turns a source folder, a project or a compiled book into the one CheckInput the checker works
 * on. loadForCheck looks at a path and picks the loader; loadProject reads the project and hands
 * its settings and contents entries to loadDraft, which also serves settings held in memory.
 * Behind each input stands a BookContent, either files on disk or entries of a package, whose
 * files are listed once on construction and afterwards read by their index in that list. Paths
 * from every source are brought to one spelling, relative to the book's root with forward slashes,
 * so that they can be compared as strings. A source that cannot be loaded ends in a CheckError.
 */
#include "check/book_input.h"

#include "check/link_check.h"
#include "package/zpk_reader.h"
#include "platform/file_io.h"
#include "platform/path.h"
#include "project/project.h"
#include "project/standalone_project_ui.h"
#include "vocabulary/project_file_words.h"
#include "vocabulary/reader_keys.h"

#include <tinyxml2.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace check {

namespace {

class FolderContent final : public BookContent {
public:
    explicit FolderContent(const std::string& folder) : folder_(folder) {
        std::error_code error;
        if (!fs::is_directory(folder_, error)) throw CheckError("no such folder: " + folder);
        // A failure part way through the walk ends the loop with `error` set, and the test after
        // it throws, so a partly listed folder never passes for a whole one.
        fs::recursive_directory_iterator it(folder_, error);
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            // Kept apart from `error` so that one odd file does not end the walk: an entry whose
            // type cannot be read is skipped, one whose size cannot be read is listed with size 0.
            std::error_code statError;
            if (!it->is_regular_file(statError)) continue;
            const auto size = it->file_size(statError);
            files_.push_back(
                {it->path().lexically_relative(folder_).generic_string(), statError ? 0 : size});
        }
        if (error) throw CheckError("cannot list the folder " + folder + ": " + error.message());
        // Directory iteration has no specified order; sorting makes the indexes the same from run
        // to run. It must happen before the first read(), which finds a file by its index.
        std::sort(files_.begin(), files_.end(),
                  [](const BookFile& a, const BookFile& b) { return a.path < b.path; });
    }

    platform::Expected<std::string> read(std::size_t index) const override {
        return platform::readFileBytes((folder_ / files_.at(index).path).string());
    }

private:
    fs::path folder_;
};

// The files of a compiled book. The reader is a member because the node pointers come from it and
// read() goes back to it for the bytes.
class PackageContent final : public BookContent {
public:
    explicit PackageContent(const std::string& bookFile) {
        if (!book_.open(bookFile)) throw CheckError(bookFile + ": " + book_.failure().reason);
        for (const package::ZpkNode* entry : book_.entries()) {
            if (!entry->isFile()) continue;
            // Drops the leading separator, so "\img\logo.gif" becomes "img/logo.gif"; the path
            // must not be empty, or substr throws.
            std::string path = entry->bookPath().substr(1);
            std::replace(path.begin(), path.end(), '\\', '/');
            const auto record = book_.recordInfo(*entry);
            files_.push_back({std::move(path), record ? record->rawLength : 0});
            // Added in the same pass as the files_ entry, after folders are skipped; an entry in
            // one list without the other would make read() return a different file's bytes.
            nodes_.push_back(entry);
        }
    }

    platform::Expected<std::string> read(std::size_t index) const override {
        package::ZpkExpected<std::string> bytes = book_.readFile(*nodes_.at(index));
        if (!bytes) return platform::Failure{bytes.reason()};
        return std::move(*bytes);
    }

    const package::ZpkReader& book() const { return book_; }

private:
    package::ZpkReader book_;
    std::vector<const package::ZpkNode*> nodes_;  // beside files_, index for index
};

// "\img\logo.gif" or "/img/logo.gif" as the checker spells book paths.
std::string fromBookPath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    // Runs after the replacement so that leading backslashes go too. For an empty path or one of
    // slashes alone the search gives npos, and the erase leaves an empty string.
    path.erase(0, path.find_first_not_of('/'));
    return path;
}

// A full path from a project file as a path from the source folder; a file
// outside it keeps its "../" so that the checker reports it as outside.
std::string fromSourceFolder(const std::string& folder, const std::string& file) {
    if (file.empty()) return {};
    std::string relative = platform::relativePath(folder, file);
    // With no relative path to be had, the full path is kept rather than lost.
    if (relative.empty()) return file;
    if (relative.starts_with("./")) relative.erase(0, 2);
    return relative;
}

// Every entry of a project document's `toc` element, depth first in order.
std::vector<TocLink> tocLinks(const tinyxml2::XMLElement* toc) {
    std::vector<TocLink> links;
    if (!toc) return links;
    // A stack, so children are pushed last to first and come off in document order: for A (holding
    // A1, A2) and then B it yields A, A1, A2, B. Nesting depth costs no call stack.
    std::vector<const tinyxml2::XMLElement*> pending;
    for (auto* entry = toc->LastChildElement(); entry; entry = entry->PreviousSiblingElement()) {
        pending.push_back(entry);
    }
    while (!pending.empty()) {
        const tinyxml2::XMLElement* entry = pending.back();
        pending.pop_back();
        const char* url = entry->Attribute(vocabulary::attribute::kUrl);
        const char* caption = entry->Attribute(vocabulary::attribute::kText);
        // An entry without a target gives no link, but its children are still visited below.
        if (url && *url) {
            links.push_back(
                {caption ? caption : "", url, static_cast<unsigned>(entry->GetLineNum())});
        }
        for (auto* child = entry->LastChildElement(); child;
             child = child->PreviousSiblingElement()) {
            pending.push_back(child);
        }
    }
    return links;
}

}  // namespace

std::string ignoreFileOf(const std::string& projectFile) { return projectFile + ".check-ignore"; }

// A file that does not exist means no ignored codes, while one that cannot be read, or holds an
// unknown code, is a failure: a misspelt code is reported with its line instead of silently
// ignoring nothing. "missing-anchor, root-relative # later" gives two codes.
platform::Expected<std::vector<std::string>> readIgnoreFile(const std::string& ignoreFile) {
    std::error_code error;
    if (!fs::exists(ignoreFile, error)) return std::vector<std::string>{};
    const platform::Expected<std::string> text = platform::readFileBytes(ignoreFile);
    if (!text) return platform::Failure{text.reason()};
    std::vector<std::string> codes;
    unsigned lineNumber = 0;
    for (std::size_t start = 0; start < text->size();) {
        std::size_t end = text->find('\n', start);
        // A last line without a newline ends at the end of the text; `start` then passes the size
        // and the loop stops.
        if (end == std::string::npos) end = text->size();
        ++lineNumber;
        std::string_view line = std::string_view(*text).substr(start, end - start);
        line = line.substr(0, line.find('#'));
        // The '\r' lets files with Windows line ends through; otherwise it would stick to the last
        // code of each line.
        constexpr std::string_view kParting = " \t\r,";
        for (std::size_t at = line.find_first_not_of(kParting); at != std::string_view::npos;
             at = line.find_first_not_of(kParting, at)) {
            // A word that runs to the end of the line gives npos, which min turns into the line's
            // length.
            const std::size_t wordEnd = std::min(line.find_first_of(kParting, at), line.size());
            const std::string_view code = line.substr(at, wordEnd - at);
            if (!isFindingCode(code)) {
                return platform::Failure{ignoreFile + ":" + std::to_string(lineNumber) +
                                         ": no finding has the code '" + std::string(code) + "'"};
            }
            codes.emplace_back(code);
            at = wordEnd;
        }
        start = end + 1;
    }
    return codes;
}

CheckInput loadFolder(const std::string& folder) {
    CheckInput input;
    input.content = std::make_shared<FolderContent>(folder);
    input.folder = folder;
    // The first name found wins, so index.htm goes before index.html; the comparison is exact,
    // letter case included.
    for (const char* start : {"index.htm", "index.html"}) {
        const auto& files = input.content->files();
        if (std::any_of(files.begin(), files.end(),
                        [&](const BookFile& file) { return file.path == start; })) {
            input.startPage = start;
            break;
        }
    }
    return input;
}

// `projectFile` may be empty for settings not tied to a file: messages then carry no file name and
// no ignore file is looked for.
CheckInput loadDraft(const project::ProjectSettings& settings, std::vector<TocLink> toc,
                     const std::string& projectFile) {
    if (settings.ebook_directory.empty()) {
        throw CheckError((projectFile.empty() ? "" : projectFile + ": ") +
                         "the project names no source folder");
    }
    CheckInput input;
    input.content = std::make_shared<FolderContent>(settings.ebook_directory);
    input.folder = settings.ebook_directory;
    // A book without a start page opens its index.htm.
    input.startPage = settings.start_page.empty()
                          ? "index.htm"
                          : fromSourceFolder(settings.ebook_directory, settings.start_page);
    input.toc = std::move(toc);
    // The files the reader shows from the settings; the icon is not among
    // them, it goes into the program instead.
    const std::pair<bool, const std::string*> used[] = {
        {settings.show_splash, &settings.splash_image},
        {settings.customized_logo, &settings.logo_image},
        {!settings.about_dialog_sys, &settings.about_dialog_content_file},
        {settings.about_dialog_sys, &settings.about_dialog_defdlg_background_image},
    };
    // A file is taken only when its switch is on and it is named. The last two rows test the same
    // switch in opposite senses, so at most one of the two about dialog files is added.
    for (const auto& [inUse, file] : used) {
        if (inUse && !file->empty()) {
            input.settingFiles.push_back(fromSourceFolder(settings.ebook_directory, *file));
        }
    }
    if (projectFile.empty()) return input;
    platform::Expected<std::vector<std::string>> ignored =
        readIgnoreFile(ignoreFileOf(projectFile));
    if (!ignored) throw CheckError(ignored.reason());
    input.ignoredCodes = std::move(*ignored);
    return input;
}

// The same order as the overload for XML elements, but from a tree in memory, which has no line
// numbers, hence 0. The root only holds the top entries and is never a link itself.
std::vector<TocLink> tocLinks(const project::TocTree& tree) {
    std::vector<TocLink> links;
    std::vector<const project::TocNode*> pending{&tree.root()};
    while (!pending.empty()) {
        const project::TocNode& entry = *pending.back();
        pending.pop_back();
        if (&entry != &tree.root() && !entry.url().empty()) {
            links.push_back({entry.caption, entry.url(), 0});
        }
        for (std::size_t i = entry.childCount(); i-- > 0;) pending.push_back(&entry.child(i));
    }
    return links;
}

CheckInput loadProject(const std::string& projectFile) {
    project::StandaloneProjectUI window;
    project::TProject project(window);
    // The name has to be set before loading, since the loader is given nothing but the project.
    project.setFileName(projectFile);
    if (const auto loaded = project::loadExistingProject(project); !loaded)
        throw CheckError(loaded.reason());
    // Reads the contents from the project's XML element, so each link keeps its line in the
    // project file.
    return loadDraft(project.settings, tocLinks(project.FindTocElement()), projectFile);
}

CheckInput loadBook(const std::string& bookFile) {
    auto content = std::make_shared<PackageContent>(bookFile);
    // Refers into the object `content` owns; moving the shared pointer into the input at the end
    // leaves that object where it is.
    const package::ZpkReader& book = content->book();
    CheckInput input;
    if (const std::string* start = book.configValue(vocabulary::reader_key::kStartPage)) {
        input.startPage = fromBookPath(*start);
    }
    namespace key = vocabulary::reader_key;
    for (const char* key : {key::kSplashImage, key::kLogoImage, key::kAboutDlgContentFile,
                            key::kDefaultAboutDialogBackgroundImage}) {
        // A key the book does not have gives null and adds nothing.
        if (const std::string* file = book.configValue(key)) {
            input.settingFiles.push_back(fromBookPath(*file));
        }
    }
    // A book whose document is empty or does not parse gets no contents links; its files, start
    // page and settings are still checked.
    tinyxml2::XMLDocument document;
    if (!book.documentXml().empty() &&
        document.Parse(book.documentXml().data(), book.documentXml().size()) ==
            tinyxml2::XML_SUCCESS &&
        document.RootElement()) {
        // Lines of the document inside the book would point nowhere the
        // author can open.
        for (TocLink& link :
             tocLinks(document.RootElement()->FirstChildElement(vocabulary::element::kToc))) {
            link.line = 0;
            input.toc.push_back(std::move(link));
        }
    }
    input.content = std::move(content);
    return input;
}

// The order matters: folders are settled first, then a path that does not exist gets its own
// message before the probe, and whatever is not a package is loaded as a project.
CheckInput loadForCheck(const std::string& path) {
    std::error_code error;
    if (fs::is_directory(path, error)) return loadFolder(path);
    if (!fs::exists(path, error)) throw CheckError("no such file or folder: " + path);
    if (package::ZpkReader::probe(path) != package::ZpkFileKind::notAPackage) return loadBook(path);
    return loadProject(path);
}

}  // namespace check
