/*
 * Turns an EPUB into a new project: a project file and, beside it, a folder of the same name
 * without the extension that holds the book's files. Control runs from the archive's checked entry
 * list through the container document to the package document, whose manifest and spine give the
 * start page and the table's source. Archive paths with '/' between names are the common key, so
 * manifest, spine and entry names are compared as plain strings. Files are unpacked into a staging
 * folder, which is renamed once they are written; the project is saved last, and a guard removes
 * the folder if a step after its creation fails.
 */
#include "epub/epub_import.h"

#include "text.h"

#include "epub/xhtml_page.h"
#include "html/page_text.h"

#include "platform/file_io.h"
#include "platform/guid.h"
#include "project/project.h"
#include "project/project_defaults.h"
#include "project/project_error.h"
#include "project/source_folder.h"
#include "project/standalone_project_ui.h"
#include "project/toc.h"

#include <minizip/unzip.h>
#include <tinyxml2.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>

namespace fs = std::filesystem;
using tinyxml2::XMLElement;

namespace epub {

namespace {

// Filled by Archive::list and handed back to Archive::read: the position leads straight to the
// entry without a search by name, and the length has already passed the limits.
struct ArchiveEntry {
    std::string name;
    unz64_file_pos position{};
    std::uint64_t length = 0;
};

// Whether an entry's name may be written below the folder; otherwise how it
// could lead out of it or why no file may have it. Names are relative, '/'
// between single names.
platform::Expected<void> admitEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/') return platform::Failure{"an absolute name"};
    if (name.find('\\') != std::string_view::npos)
        return platform::Failure{"a backslash in the name"};
    // Tests the second character alone, so "c:x" is refused, and so is "c:/x".
    if (name.size() > 1 && name[1] == ':') return platform::Failure{"a drive letter in the name"};
    for (const char c : name) {
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there
        // and count as a control character.
        if (static_cast<unsigned char>(c) < 0x20)
            return platform::Failure{"a control character in the name"};
    }
    std::size_t start = 0;
    // The bound is <= so that a slash at the end is noticed: for "a/" the second round starts at
    // 2, the size, and finds an empty part. For "a/b" the parts are "a" and "b", and start becomes
    // 4, past the size of 3, which ends the loop.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return platform::Failure{"an empty, \".\" or \"..\" name"};
        start = end + 1;
    }
    return {};
}

// The archive, read entry by entry through minizip within the limits.
class Archive {
public:
    // The handle is owned by the Archive from here on and closed by its destructor. The
    // constructor is private, so std::make_unique could not call it.
    static platform::Expected<std::unique_ptr<Archive>> open(const std::string& path) {
        unzFile zip = unzOpen64(path.c_str());
        if (!zip) return platform::Failure{path + " is not a ZIP archive"};
        return std::unique_ptr<Archive>(new Archive(zip, path));
    }
    ~Archive() { unzClose(zip_); }
    // A copy would close the same minizip handle a second time.
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Every file entry (folders left out); entries that are links, or whose
    // names are refused, fail the whole archive.
    platform::Expected<std::vector<ArchiveEntry>> list(const ImportLimits& limits) {
        std::vector<ArchiveEntry> entries;
        std::uint64_t total = 0;
        for (int status = unzGoToFirstFile(zip_); status != UNZ_END_OF_LIST_OF_FILE;
             status = unzGoToNextFile(zip_)) {
            // The end of the list is the one status that ends the loop normally; another status
            // than UNZ_OK means the directory cannot be followed, and no partial list is returned.
            if (status != UNZ_OK) return damaged();
            unz_file_info64 info{};
            char name[4096];
            if (unzGetCurrentFileInfo64(zip_, &info, name, sizeof name, nullptr, 0, nullptr, 0) !=
                    UNZ_OK ||
                info.size_filename >= sizeof name) {
                // A name of 4095 bytes still fits; from 4096 on the buffer could hold only part of
                // it, and a shortened name must not be taken for the entry's own.
                return damaged();
            }
            // Built with the listed length and not up to the first zero byte, so a zero inside the
            // name is kept and then refused as a control character.
            const std::string entryName(name, info.size_filename);
            // Must come before the name check, which would refuse the empty part after the final
            // slash. Skipped folders do not count towards the limits either.
            if (entryName.ends_with('/')) continue;  // a folder: made with its files
            if (const auto admitted = admitEntryName(entryName); !admitted) {
                return platform::Failure{path_ + ": the entry " + entryName +
                                         " is refused: " + admitted.reason()};
            }
            // Made on a Unix system as a symbolic link.
            if ((info.version >> 8) == 3 && ((info.external_fa >> 16) & 0170000) == 0120000) {
                // The upper 16 bits of external_fa hold the Unix mode, and the mask 0170000 keeps
                // its file type: 0120777 gives 0120000, a link, while an ordinary file's 0100644
                // gives 0100000.
                return platform::Failure{path_ + ": the entry " + entryName +
                                         " is a symbolic link"};
            }
            // Compared before the entry is added: with a limit of 2, the third file fails.
            if (entries.size() == limits.entries) {
                return platform::Failure{path_ + " holds more than " +
                                         std::to_string(limits.entries) + " files"};
            }
            // These are the lengths the archive claims, so the limits apply before anything is
            // unpacked; read then holds the data to the same lengths. An entry over its own limit
            // is refused before it is added to the total.
            if (info.uncompressed_size > limits.entryBytes ||
                (total += info.uncompressed_size) > limits.totalBytes) {
                return platform::Failure{path_ + " unpacks to more than the limit"};
            }
            ArchiveEntry entry{entryName, {}, info.uncompressed_size};
            // Asks for the position of the current entry, so it has to run before the loop moves
            // on.
            if (unzGetFilePos64(zip_, &entry.position) != UNZ_OK) return damaged();
            entries.push_back(std::move(entry));
        }
        return entries;
    }

    // The entry's bytes: exactly the length the archive lists, with the
    // checksum it lists.
    platform::Expected<std::string> read(const ArchiveEntry& entry) {
        // Copied because minizip takes a pointer it could write through, while the entry is const.
        unz64_file_pos position = entry.position;
        if (unzGoToFilePos64(zip_, &position) != UNZ_OK || unzOpenCurrentFile(zip_) != UNZ_OK) {
            return damaged(entry.name);
        }
        // Allocated in one piece; for entries from list, limits.entryBytes bounds the size.
        std::string bytes(entry.length, '\0');
        std::size_t done = 0;
        while (done < bytes.size()) {
            // At most 1 MiB per call, since minizip takes an unsigned length and returns an int. A
            // call may return fewer bytes than asked for, so the loop counts what it got.
            const unsigned chunk =
                static_cast<unsigned>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
            const int got = unzReadCurrentFile(zip_, bytes.data() + done, chunk);
            // Zero means the data ended before the listed length, a negative value is a read
            // error; both make the entry damaged.
            if (got <= 0) {
                unzCloseCurrentFile(zip_);
                return damaged(entry.name);
            }
            done += static_cast<std::size_t>(got);
        }
        // One byte more is asked for after the listed length: 0 confirms the end, while a further
        // byte or an error marks the entry as damaged.
        char extra;
        const bool longer = unzReadCurrentFile(zip_, &extra, 1) != 0;
        // Closing is where minizip reports a wrong checksum, and it does so only when the data was
        // read to its end. The close stands first in the condition so that it runs even when the
        // entry is too long.
        if (unzCloseCurrentFile(zip_) != UNZ_OK || longer) return damaged(entry.name);
        return bytes;
    }

private:
    Archive(unzFile zip, std::string path) : zip_(zip), path_(std::move(path)) {}

    platform::Failure damaged(const std::string& entry = {}) const {
        return {path_ + " is damaged" + (entry.empty() ? "" : " at " + entry)};
    }

    // The handle has one current entry, which both list and read move, so the two cannot be
    // interleaved on one Archive.
    unzFile zip_;
    std::string path_;
};

// Joins the text at all depths in document order: <a>Part <b>1</b></a> gives "Part 1". A null
// element gives empty text, so callers can pass the result of firstChild unchecked.
std::string textOf(const XMLElement* element) {
    std::string text;
    const std::function<void(const tinyxml2::XMLNode*)> gather =
        [&](const tinyxml2::XMLNode* node) {
            for (const tinyxml2::XMLNode* child = node->FirstChild(); child;
                 child = child->NextSibling()) {
                if (child->ToText()) {
                    text += child->Value();
                } else {
                    gather(child);
                }
            }
        };
    if (element) gather(element);
    // What is read goes into the project, whose strings have their own code
    // page.
    return project::ProjectString(html::collapseBlanks(text));
}

// The local name of an element or attribute, its namespace prefix dropped.
std::string_view localName(const char* name) {
    // "dc:title" gives "title" and "title" stays as it is, so the lookups below work whatever
    // prefix a document picked. The view points into the given name, which must outlive it.
    const std::string_view full = name;
    const std::size_t colon = full.find(':');
    return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

// Looks at direct children only and returns the first match. A null parent gives null, which lets
// calls be nested without a check at each level.
const XMLElement* firstChild(const XMLElement* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (const XMLElement* child = parent->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        if (localName(child->Name()) == name) return child;
    }
    return nullptr;
}

// Calls `visit` for every element below `root` named `name`.
void forEachNamed(const XMLElement* root, std::string_view name,
                  const std::function<void(const XMLElement&)>& visit) {
    // The root itself is not tested. A match is visited before its descendants, and the walk goes
    // on inside it, so visits come in document order.
    if (!root) return;
    for (const XMLElement* child = root->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        if (localName(child->Name()) == name) visit(*child);
        forEachNamed(child, name, visit);
    }
}

// Made by readPackage with the path already resolved and the media type in lower case; properties
// stays the space-separated list of the document.
struct ManifestItem {
    std::string path;  // in the archive
    std::string mediaType;
    std::string properties;
};

// What the package document says.
struct Package {
    std::string path;
    std::string title;
    std::string creator;
    std::string description;
    std::string rights;
    std::string identifier;
    std::map<std::string, ManifestItem> items;  // by id
    std::vector<std::string> spine;             // archive paths, reading order first
    // Empty only when the spine lists no known item.
    std::string startPage;
    // This and ncxPath are empty when the package names no such document.
    std::string navPath;
    std::string ncxPath;
};

// Fails only for text that is not XML or has another root element. Missing metadata, manifest or
// spine leave their fields empty, because the lookups accept null.
platform::Expected<Package> readPackage(const std::string& path, const std::string& text) {
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        return platform::Failure{"the package document " + path + " is not XML"};
    }
    const XMLElement* root = document.RootElement();
    if (!root || localName(root->Name()) != "package") {
        return platform::Failure{path + " is not a package document"};
    }
    Package package;
    package.path = path;
    const XMLElement* metadata = firstChild(root, "metadata");
    package.title = textOf(firstChild(metadata, "title"));
    package.creator = textOf(firstChild(metadata, "creator"));
    package.description = textOf(firstChild(metadata, "description"));
    package.rights = textOf(firstChild(metadata, "rights"));
    // The first identifier stands in until the one whose id matches unique-identifier replaces it,
    // so a package without a match still gets one.
    const char* uniqueId = root->Attribute("unique-identifier");
    forEachNamed(metadata, "identifier", [&](const XMLElement& identifier) {
        const char* id = identifier.Attribute("id");
        if (package.identifier.empty() || (uniqueId && id && std::strcmp(id, uniqueId) == 0)) {
            package.identifier = textOf(&identifier);
        }
    });
    // The manifest has to be read before the spine, whose itemrefs are looked up by id in
    // package.items.
    forEachNamed(firstChild(root, "manifest"), "item", [&](const XMLElement& item) {
        const char* id = item.Attribute("id");
        const char* href = item.Attribute("href");
        if (!id || !href) return;
        // An href is relative to the package document, so it is resolved against that document's
        // path before it can be compared with entry names.
        const std::optional<std::string> target = resolveReference(href, path);
        if (!target) return;
        ManifestItem entry{*target,
                           lower(item.Attribute("media-type") ? item.Attribute("media-type") : ""),
                           item.Attribute("properties") ? item.Attribute("properties") : ""};
        // The added spaces make this a whole-word search: "scripted nav" matches, "navigation"
        // does not.
        if ((" " + entry.properties + " ").find(" nav ") != std::string::npos) {
            package.navPath = entry.path;
        }
        // Has to be read before the entry is moved into the map below. Should an id occur twice,
        // the map keeps the first item.
        if (entry.mediaType == "application/x-dtbncx+xml") package.ncxPath = entry.path;
        package.items.emplace(id, std::move(entry));
    });
    const XMLElement* spine = firstChild(root, "spine");
    // An id named by the spine wins over the NCX found by its media type, provided the manifest
    // has it.
    if (const char* toc = spine ? spine->Attribute("toc") : nullptr) {
        if (const auto found = package.items.find(toc); found != package.items.end()) {
            package.ncxPath = found->second.path;
        }
    }
    forEachNamed(spine, "itemref", [&](const XMLElement& itemref) {
        const char* idref = itemref.Attribute("idref");
        const auto found = idref ? package.items.find(idref) : package.items.end();
        if (found == package.items.end()) return;
        package.spine.push_back(found->second.path);
        const char* linear = itemref.Attribute("linear");
        // The first item that is not marked linear="no" becomes the start page; a missing
        // attribute counts as linear.
        if (package.startPage.empty() && !(linear && std::strcmp(linear, "no") == 0)) {
            package.startPage = found->second.path;
        }
    });
    // With each item out of the reading order, the book still opens at the first one.
    if (package.startPage.empty() && !package.spine.empty()) package.startPage = package.spine[0];
    return package;
}

// The book path a link of the document at `from` leads to: '/', the path
// in the archive, and the fragment; empty for a link out of the book.
std::string bookLink(const char* href, const std::string& from) {
    if (!href) return {};
    const std::optional<std::string> target = resolveReference(href, from);
    if (!target || target->empty()) return {};
    // The fragment is taken from the link as written and put back after the resolved path, so an
    // entry can still lead to a place inside a page.
    const std::string_view link = href;
    const std::size_t hash = link.find('#');
    return "/" + *target + (hash == std::string_view::npos ? "" : std::string(link.substr(hash)));
}

// The table of the navigation document: its <nav epub:type="toc">, each <li>
// an entry (its <a> or <span>), a nested <ol> its children.
bool tocFromNav(const std::string& text, const std::string& navPath, project::TocTree& tree) {
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return false;
    const XMLElement* tocNav = nullptr;
    forEachNamed(document.RootElement(), "nav", [&](const XMLElement& nav) {
        const char* type = nav.Attribute("epub:type");
        // The first matching nav wins, and the type is compared by whole words, so "toc" among
        // several types is found.
        if (!tocNav && type && (" " + std::string(type) + " ").find(" toc ") != std::string::npos) {
            tocNav = &nav;
        }
    });
    const XMLElement* list = firstChild(tocNav, "ol");
    if (!list) return false;
    const std::function<void(const XMLElement*, project::TocNode&)> addItems =
        [&](const XMLElement* ol, project::TocNode& parent) {
            for (const XMLElement* li = ol->FirstChildElement(); li;
                 li = li->NextSiblingElement()) {
                if (localName(li->Name()) != "li") continue;
                const XMLElement* label = firstChild(li, "a");
                if (!label) label = firstChild(li, "span");
                // A heading in a <span> has no href, so its url is empty and its node gets no
                // item: it only groups its children.
                std::string url = label ? bookLink(label->Attribute("href"), navPath) : "";
                project::TocNode& node = parent.appendChild(
                    textOf(label), url.empty() ? nullptr
                                               : std::make_unique<project::TTOCItem>(
                                                     project::TTOCItem{std::move(url)}));
                if (const XMLElement* children = firstChild(li, "ol")) addItems(children, node);
            }
        };
    addItems(list, tree.root());
    return !tree.empty();
}

// The table of an NCX: its navMap's navPoints, nested as they are.
bool tocFromNcx(const std::string& text, const std::string& ncxPath, project::TocTree& tree) {
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return false;
    const XMLElement* navMap = firstChild(document.RootElement(), "navMap");
    if (!navMap) return false;
    const std::function<void(const XMLElement*, project::TocNode&)> addPoints =
        [&](const XMLElement* parent, project::TocNode& node) {
            // navPoints nest directly in one another, so the recursion passes the point itself;
            // its navLabel and content are passed over by the name check.
            for (const XMLElement* point = parent->FirstChildElement(); point;
                 point = point->NextSiblingElement()) {
                if (localName(point->Name()) != "navPoint") continue;
                const XMLElement* content = firstChild(point, "content");
                std::string url = content ? bookLink(content->Attribute("src"), ncxPath) : "";
                project::TocNode& child = node.appendChild(
                    textOf(firstChild(firstChild(point, "navLabel"), "text")),
                    url.empty()
                        ? nullptr
                        : std::make_unique<project::TTOCItem>(project::TTOCItem{std::move(url)}));
                addPoints(point, child);
            }
        };
    addPoints(navMap, tree.root());
    return !tree.empty();
}

// "{XXXXXXXX-...}" when the identifier is a UUID (with or without "urn:uuid:").
std::optional<std::string> guidOf(std::string identifier) {
    // The prefix is 9 characters long. The braces are added for parseGuid; an identifier it cannot
    // parse, such as a title or a number, gives nullopt.
    if (lower(identifier).starts_with("urn:uuid:")) identifier.erase(0, 9);
    const std::optional<platform::Guid> guid = platform::parseGuid("{" + identifier + "}");
    if (!guid) return std::nullopt;
    return platform::formatGuid(*guid);
}

// A folder of its own beside `target`, for the files until they are all
// written.
platform::Expected<fs::path> makeStagingFolder(const fs::path& target) {
    std::random_device random;
    // create_directory returns false without an error when a folder of that name already exists,
    // and only then is another number tried. A real error ends the attempts at once.
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path staging = target;
        staging += ".partial-" + std::to_string(random());
        std::error_code error;
        if (fs::create_directory(staging, error)) return staging;
        if (error)
            return platform::Failure{"cannot create " + staging.string() + ": " + error.message()};
    }
    return platform::Failure{"cannot create a folder beside " + target.string()};
}

// Removes the staging folder unless released.
class StagingGuard {
public:
    explicit StagingGuard(fs::path folder) : folder_(std::move(folder)) {}
    ~StagingGuard() {
        // Errors are dropped through the error_code overload, since a destructor must not throw.
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
    }
    StagingGuard(const StagingGuard&) = delete;
    StagingGuard& operator=(const StagingGuard&) = delete;
    // To be called once the folder has been renamed; otherwise the guard would look for the old
    // name and leave the new folder behind.
    void moved(fs::path to) { folder_ = std::move(to); }
    void release() { folder_.clear(); }

private:
    fs::path folder_;
};

platform::Expected<void> writeBelow(const platform::OpenFolder& root, const std::string& name,
                                    std::string_view bytes) {
    std::optional<platform::OpenFolder> folder;
    std::size_t start = 0;
    // Opens one level at a time from the folder before it: for "text/img/a.png" it enters "text",
    // then "img", and the rest, "a.png", is the file's name. A name without a slash is written
    // straight into root.
    for (std::size_t slash; (slash = name.find('/', start)) != std::string::npos;
         start = slash + 1) {
        auto next = (folder ? *folder : root).subfolder(name.substr(start, slash - start));
        if (!next) return platform::Failure{next.reason()};
        folder = std::move(*next);
    }
    return (folder ? *folder : root).writeFile(name.substr(start), bytes, false);
}

}  // namespace

platform::Expected<ImportResult> importEpub(const std::string& epubPath,
                                            const std::string& projectFile,
                                            const ImportLimits& limits) {
    // Made absolute because the folder, start page and target directory in the settings derive
    // from it.
    const fs::path projectPath = fs::absolute(projectFile).lexically_normal();
    fs::path folder = projectPath;
    folder.replace_extension();
    std::error_code error;
    // symlink_status does not follow links, so even a link that leads nowhere counts as taken. Any
    // answer other than not_found stops the import before something is written.
    if (fs::symlink_status(projectPath, error).type() != fs::file_type::not_found) {
        return platform::Failure{projectPath.string() + " exists"};
    }
    if (fs::symlink_status(folder, error).type() != fs::file_type::not_found) {
        return platform::Failure{folder.string() + " exists"};
    }

    auto archive = Archive::open(epubPath);
    if (!archive) return platform::Failure{archive.reason()};
    auto entries = (*archive)->list(limits);
    if (!entries) return platform::Failure{entries.reason()};
    // Compares names exactly, case included. The pointer leads into the entries list, which must
    // stay unchanged while it is in use.
    const auto entryNamed = [&](const std::string& name) -> const ArchiveEntry* {
        for (const ArchiveEntry& entry : *entries) {
            if (entry.name == name) return &entry;
        }
        return nullptr;
    };

    const ArchiveEntry* containerEntry = entryNamed("META-INF/container.xml");
    if (!containerEntry) return platform::Failure{epubPath + " has no META-INF/container.xml"};
    auto containerText = (*archive)->read(*containerEntry);
    if (!containerText) return platform::Failure{containerText.reason()};
    tinyxml2::XMLDocument container;
    container.Parse(containerText->data(), containerText->size());
    // Text that does not parse, or lacks one of these elements, gives null here and ends in the
    // single failure below. Of several rootfiles the first is used.
    const XMLElement* rootfile =
        firstChild(firstChild(container.RootElement(), "rootfiles"), "rootfile");
    const char* packageName = rootfile ? rootfile->Attribute("full-path") : nullptr;
    const ArchiveEntry* packageEntry = packageName ? entryNamed(packageName) : nullptr;
    if (!packageEntry) return platform::Failure{epubPath + " names no package document it holds"};
    auto packageText = (*archive)->read(*packageEntry);
    if (!packageText) return platform::Failure{packageText.reason()};
    auto package = readPackage(packageEntry->name, *packageText);
    if (!package) return platform::Failure{package.reason()};

    // The table of contents belongs to this window, and the toc reference below fills it in place.
    project::StandaloneProjectUI window;
    project::TProject project(window);
    project::ApplyProjectDefaults(project, project::ProjectDefaults{});
    try {
        project.Load();  // the empty project document, as a new project's
    } catch (const project::ProjectError& failure) {
        return platform::Failure{failure.what()};
    }

    // The table: the navigation document's, else the NCX's.
    project::TocTree& toc = window.toc();
    for (const auto& [path, read] :
         {std::pair{package->navPath, &tocFromNav}, std::pair{package->ncxPath, &tocFromNcx}}) {
        const ArchiveEntry* entry = path.empty() ? nullptr : entryNamed(path);
        // The second document is tried only while the table is empty. One that is missing,
        // unreadable or without entries is not a failure; at worst the project has no table.
        if (!entry || !toc.empty()) continue;
        if (auto text = (*archive)->read(*entry)) read(*text, path, toc);
    }

    // The container's own files stay behind; a navigation document outside
    // the reading order is the table of contents now.
    ImportResult result;
    // An empty ncxPath or navPath does no harm in the set, since list admits no entry with an
    // empty name.
    std::set<std::string> leftBehind{"mimetype", package->path, package->ncxPath};
    if (std::find(package->spine.begin(), package->spine.end(), package->navPath) ==
        package->spine.end()) {
        leftBehind.insert(package->navPath);
    }
    auto staging = makeStagingFolder(folder);
    if (!staging) return platform::Failure{staging.reason()};
    // From here on, each early return removes the staging folder with what was written so far.
    StagingGuard guard(*staging);
    auto root = platform::OpenFolder::open(staging->string());
    if (!root) return platform::Failure{root.reason()};
    for (const ArchiveEntry& entry : *entries) {
        if (leftBehind.contains(entry.name) || entry.name.starts_with("META-INF/")) continue;
        auto bytes = (*archive)->read(entry);
        if (!bytes) return platform::Failure{bytes.reason()};
        if (auto written = writeBelow(*root, entry.name, *bytes); !written) {
            return platform::Failure{entry.name + ": " + written.reason()};
        }
        // Only files written count, so an archive with nothing but container files gives 0 and is
        // refused below.
        ++result.files;
    }
    if (result.files == 0) return platform::Failure{epubPath + " holds no files of a book"};

    project::ProjectSettings& settings = project.settings;
    // The final name, although the files are still in the staging folder; the rename below makes
    // this path and the start page's true.
    settings.ebook_directory = folder.string();
    if (!package->startPage.empty()) settings.start_page = (folder / package->startPage).string();
    settings.title = package->title;
    settings.author = package->creator;
    settings.description = package->description;
    settings.copyright = package->rights;
    // An identifier that is no UUID leaves the guid as the project already has it.
    if (const auto guid = guidOf(package->identifier)) settings.guid = *guid;
    settings.target_directory = projectPath.parent_path().string();
    settings.ebk_filename = projectPath.stem().string();
    if (!toc.empty()) {
        settings.enable_toc = true;
        settings.ebook_features |= project::kFeatureToc;
    }
    result.tocEntries = 0;
    // Counts nodes at all depths but not the root: two chapters, the first with three sections,
    // make 5.
    const std::function<void(const project::TocNode&)> count = [&](const project::TocNode& node) {
        for (std::size_t i = 0; i < node.childCount(); ++i) {
            ++result.tocEntries;
            count(node.child(i));
        }
    };
    count(window.toc().root());

    // The folder takes its name first; should the project file then fail,
    // the folder goes again.
    fs::rename(*staging, folder, error);
    // On failure the guard still holds the staging name and removes that folder.
    if (error)
        return platform::Failure{"cannot create " + folder.string() + ": " + error.message()};
    guard.moved(folder);
    project.setFileName(projectPath.string());
    try {
        project.Save();
    } catch (const project::ProjectError& failure) {
        return platform::Failure{failure.what()};
    }
    // Only after the save has succeeded: until then the guard would remove the renamed folder, so
    // a failed save leaves no unpacked files behind it.
    guard.release();
    result.folder = folder.string();
    return result;
}

}  // namespace epub
