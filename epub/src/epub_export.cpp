#include "epub/epub_export.h"

#include "text.h"

#include "epub/xhtml_page.h"
#include "epub/zip_writer.h"
#include "media_types.h"
#include "package_files.h"
#include "references.h"

#include "check/toc_builder.h"
#include "package/record_pool.h"
#include "platform/file_io.h"
#include "platform/guid.h"
#include "platform/host.h"
#include "platform/text_encoding.h"
#include "project/project.h"
#include "project/toc.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

namespace fs = std::filesystem;

namespace epub {

namespace {

// Records made and not yet written hold at most this many bytes beyond the
// one written next.
constexpr std::uint64_t kInFlightBudget = 32 << 20;
constexpr std::chrono::milliseconds kStillWorkingEvery{50};
// A worker keeps its read and deflate buffers from file to file for files up
// to this size (most pages, style sheets and pictures).
constexpr std::size_t kKeptBufferBytes = std::size_t{1} << 20;

constexpr const char* kXhtmlMediaType = "application/xhtml+xml";

// One file of the source folder on its way into the archive.
struct BookFile {
    std::string fullPath;
    std::string sourcePath;   // relative to the source folder, '/' between names
    std::string archivePath;  // the page's new name, else sourcePath
    std::string mediaType;
    // True for .htm and .html sources only; a source that is XHTML already is a content document
    // but not a page in this sense.
    bool page = false;  // converted to XHTML

    // Holds for converted pages too, as the media type is taken from the archive name. Meaningful
    // only after nameFiles().
    bool contentDocument() const { return mediaType == kXhtmlMediaType; }
    // Filled by the worker that makes the file's record, read once it is
    // handed back.
    PageFacts facts;
    // Why the conversion failed; set only when make() returns no record although the file was
    // read.
    std::string failure;
};

// The extension in lower case without its dot: "img/Pic.JPG" gives "jpg". A dot before the last
// slash belongs to a folder, so "v1.2/readme" gives an empty string.
std::string extensionOf(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    return lower(path.substr(dot + 1));
}

// Whether EPUB can carry a file of this path; otherwise why not: the names
// the container keeps for itself, and characters its file names may not hold.
platform::Expected<void> admitToEpub(const std::string& path) {
    if (path == "mimetype" || lower(path).starts_with("meta-inf/")) {
        return platform::Failure{"its name is kept for the EPUB container"};
    }
    for (const char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || std::strchr("\"*:<>?\\|", c)) {
            return platform::Failure{"its name holds a character EPUB file names may not hold"};
        }
    }
    if (path.ends_with('.') || path.find("./") != std::string::npos) {
        return platform::Failure{"a name in its path ends with a dot"};
    }
    return {};
}

// `base` (stem and extension) made unique among `taken` with a number
// before the extension; the name is taken then.
std::string uniqueName(const std::string& stem, const std::string& extension,
                       std::set<std::string>& taken) {
    // `taken` holds names in lower case, so names that differ only in case clash. With "toc.ncx"
    // taken, the stem "toc" gives "toc-2.ncx", then "toc-3.ncx".
    std::string name = stem + extension;
    for (int n = 2; taken.contains(lower(name)); ++n) {
        name = stem + "-" + std::to_string(n) + extension;
    }
    taken.insert(lower(name));
    return name;
}

// A project string (a setting, a table caption) as the UTF-8 of the EPUB.
std::string utf8Of(const std::string& projectText) {
    platform::Expected<std::string> text =
        platform::convertToUtf8(projectText, platform::stringCodePage());
    return text ? std::move(*text) : *platform::convertToUtf8(projectText, "UTF-8");
}

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// A GUID that cannot be parsed is replaced by a new one, so such a project gets a different
// identifier at each export. The substring skips the character before the GUID and takes the 36
// characters of its digits and hyphens.
std::string uuidOf(const std::string& guidText) {
    const std::optional<platform::Guid> parsed = platform::parseGuid(guidText);
    const std::string formatted = platform::formatGuid(parsed ? *parsed : platform::createGuid());
    return "urn:uuid:" + lower(std::string_view(formatted).substr(1, 36));
}

// A full path below the source folder as the archive names it; nullopt for
// one outside it.
std::optional<std::string> sourcePathOf(const std::string& fullPath,
                                        const std::string& sourceFolder) {
    // Works on the text of the paths alone, without touching the disk. With the folder /b/src,
    // "/b/src/img/../a.htm" gives "a.htm", while "/b/other/a.htm" comes out as "../other/a.htm"
    // and is refused.
    if (fullPath.empty()) return std::nullopt;
    const fs::path relative = fs::path(fullPath).lexically_normal().lexically_relative(
        fs::path(sourceFolder).lexically_normal());
    const std::string path = relative.generic_string();
    if (path.empty() || path == "." || path.starts_with("..")) return std::nullopt;
    return path;
}

// Makes a file's entry on one worker: a page converted to XHTML, then every
// file deflated unless deflate cannot shrink its kind.
class EntryMaker final : public package::RecordMaker {
public:
    // Both arguments are kept by reference: they must outlive the maker, and the vector may not
    // reallocate while one works.
    EntryMaker(std::vector<BookFile>& files, const PageRenames& renames)
        : files_(files), renames_(renames) {}

    // An estimate from the file's size, made before the page is converted: 10000 bytes count as
    // 24096 before the compressor's own bound. make() sizes its buffer by the real length, so it
    // does not depend on this guess.
    std::uint64_t roomFor(std::uint64_t fileSize) const override {
        // A page may grow as XHTML: its markup closed and escaped.
        return compressor_.bound(fileSize * 2 + 4096);
    }

    std::optional<package::Record> make(package::SourceFile& file,
                                        platform::RegularFile handle) override {
        BookFile& book = files_[std::stoul(file.bookPath)];
        platform::WorkBuffer largeRead;
        const std::string_view read = {bufferFor(file.size, read_, largeRead), file.size};
        if (file.size > 0 && !handle.read(const_cast<char*>(read.data()), file.size)) {
            file.status = package::SourceFile::Status::Unreadable;
            return std::nullopt;
        }
        file.status = package::SourceFile::Status::Read;
        std::string_view plain = read;
        std::string xhtml;
        std::string styleSheet;
        if (book.mediaType == "text/css") {
            // A style sheet names pictures, fonts and other sheets by their paths.
            styleSheet = renameInStyleSheet(read, {book.sourcePath, book.archivePath, renames_});
            plain = styleSheet;
        } else if (book.page) {
            platform::Expected<XhtmlPage> converted =
                convertToXhtml(read, book.sourcePath, renames_);
            if (!converted) {
                book.failure = converted.reason();
                return std::nullopt;
            }
            xhtml = std::move(converted->xhtml);
            book.facts = std::move(converted->facts);
            plain = xhtml;
        } else if (book.contentDocument()) {
            // An XHTML page goes as it is; what the package says of it is
            // read from its parse all the same.
            if (auto parsed = convertToXhtml(read, book.sourcePath, {})) {
                book.facts = std::move(parsed->facts);
            }
        }
        // A page's bytes are done with once it is XHTML: its entry is made
        // in the buffer it was read into, so a worker keeps one buffer for
        // pages instead of two.
        platform::WorkBuffer largeMade;
        char* made = book.page ? bufferFor(compressor_.bound(plain.size()), read_, largeRead)
                               : bufferFor(compressor_.bound(plain.size()), made_, largeMade);
        ZipEntry entry;
        if (isCompressedKind(book.mediaType)) {
            entry.crc32 = crc32Of(plain);
            entry.plainLength = plain.size();
            entry.stored = plain;
        } else {
            entry = compressor_.compress(plain, reinterpret_cast<std::uint8_t*>(made));
        }
        package::Record record;
        record.length = entry.stored.size();
        record.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(record.length);
        std::memcpy(record.bytes.get(), entry.stored.data(), record.length);
        record.crc32 = entry.crc32;
        record.plainLength = entry.plainLength;
        record.stored = !entry.deflated;
        return record;
    }

private:
    // Room for `size` bytes: the worker's `kept` buffer, used from file to
    // file, for most files; for a large one a mapping of its own, `large`,
    // unmapped once the file is done. A worker's heap keeps what it once
    // held (qbc keeps freed memory for its next allocations), so buffers
    // grown for a large file would stay with every worker that met one.
    static char* bufferFor(std::size_t size, std::string& kept, platform::WorkBuffer& large) {
        if (size > kKeptBufferBytes) {
            large = {};  // what it held is done with: never both at once
            large = platform::WorkBuffer(size);
            return reinterpret_cast<char*>(large.data());
        }
        kept.resize(size);
        return kept.data();
    }

    std::vector<BookFile>& files_;
    const PageRenames& renames_;
    EntryCompressor compressor_;
    std::string read_;  // kept from file to file, for files up to kKeptBufferBytes
    std::string made_;
};

class EpubExport {
public:
    EpubExport(project::TProject& project, const ExportProgress& progress)
        : project_(project), progress_(progress) {}

    platform::Expected<ExportResult> run(const std::string& epubPath, int workers) {
        const std::string& folder = project_.settings.ebook_directory;
        if (folder.empty() || !fs::is_directory(folder)) {
            return platform::Failure{"the source folder " + folder + " does not exist"};
        }
        listFiles(folder);
        // A folder whose files were all left out counts as empty too.
        if (files_.empty()) return platform::Failure{"the source folder " + folder + " is empty"};
        nameFiles();

        // The output folder is made as a compilation makes it.
        std::error_code error;
        // The error is not looked at: when the folder cannot be made, creating the pending file in
        // it is what reports the failure.
        fs::create_directories(fs::path(epubPath).parent_path(), error);
        platform::Expected<platform::PendingFile> pending =
            platform::PendingFile::createBeside(epubPath);
        if (!pending) return platform::Failure{pending.reason()};
        // ZipWriter opens the file by its path, so the stream is closed at once; `pending` stays
        // for the path and the commit.
        std::fclose(pending->takeStream());
        platform::Expected<ZipWriter> zip = ZipWriter::create(pending->path());
        if (!zip) return platform::Failure{zip.reason()};
        // Points at a local of this function, so the methods that add entries work only while
        // run() is active. `zip` is declared after `pending` and therefore destroyed before it on
        // each early return.
        zip_ = &*zip;

        // The mimetype comes first and stored, so that its bytes sit at a
        // fixed place for anyone who looks.
        const std::string mimetype = "application/epub+zip";
        if (auto added =
                zip_->add("mimetype", {mimetype, crc32Of(mimetype), mimetype.size(), false});
            !added)
            return platform::Failure{added.reason()};
        // Names the package document, which is written last; its name is settled since
        // nameFiles().
        if (auto added = addDocument("META-INF/container.xml", containerDocument(packageName_));
            !added)
            return platform::Failure{added.reason()};
        if (auto added = addFiles(workers); !added) return platform::Failure{added.reason()};
        // A cancel is a result, not a failure. Returning before commit() leaves a file at epubPath
        // untouched.
        if (result_.cancelled) return result_;
        if (auto added = addPackageFiles(); !added) return platform::Failure{added.reason()};
        // The central directory must be in the file before commit() puts it in place, so the order
        // of these two steps is fixed.
        if (auto closed = zip_->close(); !closed) return platform::Failure{closed.reason()};
        if (auto committed = pending->commit(); !committed) {
            return platform::Failure{committed.reason()};
        }
        return result_;
    }

private:
    void listFiles(const std::string& folder) {
        std::error_code error;
        fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied,
                                              error);
        for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
            const fs::directory_entry& entry = *walk;
            const std::string path = entry.path().lexically_relative(folder).generic_string();
            std::error_code kindError;
            if (entry.is_symlink(kindError) && entry.is_directory(kindError)) {
                note(path + " is a link to a folder and is left out");
                continue;
            }
            if (entry.is_directory(kindError)) continue;
            if (!entry.is_regular_file(kindError)) {
                note(path + " is not a regular file and is left out");
                continue;
            }
            if (const auto admitted = admitToEpub(path); !admitted) {
                note(path + " is left out: " + admitted.reason());
                continue;
            }
            BookFile file;
            file.fullPath = entry.path().string();
            file.sourcePath = path;
            files_.push_back(std::move(file));
        }
        if (error) note("the source folder could not be listed whole: " + error.message());
        std::sort(files_.begin(), files_.end(), [](const BookFile& a, const BookFile& b) {
            return check::naturalCompare(a.sourcePath, b.sourcePath) < 0;
        });
    }

    // Pages take the .xhtml extension (or add it, where that name is taken);
    // the package's own files take names no file of the book has.
    void nameFiles() {
        // All source names are entered before any new name is given, so a renamed file cannot take
        // the name of one that comes later in the list.
        std::set<std::string> taken;
        for (const BookFile& file : files_) taken.insert(lower(file.sourcePath));
        for (BookFile& file : files_) {
            const std::string extension = extensionOf(file.sourcePath);
            file.page = extension == "htm" || extension == "html";
            // Names with spaces need escaping in every link, which EPUB
            // checkers warn of: the spaces become underscores.
            std::string path = file.sourcePath;
            std::replace(path.begin(), path.end(), ' ', '_');
            // Swapping spaces for underscores keeps the length, so the extension of the source
            // path still measures `path`: "a b.htm" has 7 characters, less 3 and the dot, which
            // leaves the stem "a_b".
            const std::size_t stemLength =
                extension.empty() ? path.size() : path.size() - extension.size() - 1;
            if (file.page) {
                const std::string stem = path.substr(0, stemLength);
                // "intro.htm" becomes "intro.xhtml". Where that is taken, by a source file or by a
                // page named before, the whole name serves as the stem: "intro.htm.xhtml".
                file.archivePath = uniqueName(taken.contains(lower(stem + ".xhtml")) ? path : stem,
                                              ".xhtml", taken);
            } else if (path != file.sourcePath) {
                // The second part keeps its dot, so a clash puts the number before it: "my
                // pic.png" becomes "my_pic.png" or "my_pic-2.png".
                file.archivePath =
                    uniqueName(path.substr(0, stemLength), path.substr(stemLength), taken);
            } else {
                file.archivePath = file.sourcePath;
            }
            if (file.archivePath != file.sourcePath)
                renames_.emplace(file.sourcePath, file.archivePath);
            file.mediaType = mediaTypeOf(file.archivePath);
            if (!isCoreMediaType(file.mediaType)) {
                note(file.sourcePath +
                     " is in the EPUB, but reading systems do not show files of " + "its kind (" +
                     file.mediaType + ")");
            }
            // The distance from the start of the vector is the index. The key is the source path,
            // because the project's links and settings use the names in the folder, not those in
            // the archive.
            indexBySource_.emplace(file.sourcePath, &file - files_.data());
        }
        // Chosen after the book's own files, which therefore keep their names: a book with a
        // "package.opf" gets "package-2.opf" for the real package document.
        packageName_ = uniqueName("package", ".opf", taken);
        navName_ = uniqueName("nav", ".xhtml", taken);
        ncxName_ = uniqueName("toc", ".ncx", taken);
    }

    platform::Expected<void> addDocument(const std::string& name, const std::string& text) {
        std::string out(documentCompressor_.bound(text.size()), '\0');
        return zip_->add(
            name, documentCompressor_.compress(text, reinterpret_cast<std::uint8_t*>(out.data())));
    }

    platform::Expected<void> addFiles(int workers) {
        if (progress_.setRange) progress_.setRange(static_cast<int>(files_.size()));
        std::optional<std::string> failure;
        const auto store = [&](const package::SourceFile& source, const package::Record* record) {
            BookFile& file = files_[std::stoul(source.bookPath)];
            if (source.status != package::SourceFile::Status::Read) {
                failure = file.fullPath + " cannot be read";
                return false;
            }
            if (!record) {
                failure = file.fullPath + " cannot be converted: " + file.failure;
                return false;
            }
            for (const std::string& picture : file.facts.remotePictures) {
                note(file.sourcePath + ": the picture " + picture +
                     " is on the web, which EPUB cannot show; it is a link to it now");
            }
            const ZipEntry entry{record->view(), record->crc32, record->plainLength,
                                 !record->stored};
            if (auto added = zip_->add(file.archivePath, entry); !added) {
                failure = added.reason();
                return false;
            }
            return true;
        };
        const auto makeMaker = [this] { return std::make_unique<EntryMaker>(files_, renames_); };
        std::optional<package::RecordPool> pool;
        std::unique_ptr<EntryMaker> maker;
        if (workers > 1) {
            pool.emplace(workers, makeMaker, kInFlightBudget);
            if (progress_.stillWorking) {
                pool->whileWaiting(kStillWorkingEvery, [this] {
                    result_.cancelled = !progress_.stillWorking();
                    return !result_.cancelled;
                });
            }
        } else {
            maker = makeMaker();
        }
        for (std::size_t i = 0; i < files_.size() && !failure; ++i) {
            if (progress_.step && !progress_.step(files_[i].fullPath)) {
                result_.cancelled = true;
                return {};
            }
            package::SourceFile source(files_[i].fullPath, std::to_string(i));
            if (pool) {
                if (!pool->add(std::move(source), store)) break;
                continue;
            }
            std::optional<platform::RegularFile> handle = package::openSourceFile(source);
            std::optional<package::Record> record;
            if (handle) record = maker->make(source, std::move(*handle));
            if (!store(source, record ? &*record : nullptr)) break;
        }
        if (pool && !failure && !result_.cancelled) pool->finish(store);
        if (failure) return platform::Failure{*failure};
        return {};
    }

    // The archive path (and fragment) a table-of-contents link leads to,
    // %-escaped; empty for a link to no file of the book.
    std::string hrefOf(const std::string& url) const {
        // For a page renamed to ch1.xhtml, "ch1.htm#top" is split into path and fragment, and only
        // the path is looked up and escaped: the result is "ch1.xhtml#top".
        std::string path = url;
        std::string fragment;
        if (const std::size_t hash = path.find('#'); hash != std::string::npos) {
            fragment = path.substr(hash);
            path.resize(hash);
        }
        std::replace(path.begin(), path.end(), '\\', '/');
        const std::string& folder = project_.settings.ebook_directory;
        if (const auto inFolder = sourcePathOf(path, folder);
            inFolder && fs::path(path).is_absolute() && path.starts_with(folder)) {
            path = *inFolder;
        }
        while (path.starts_with('/')) path.erase(0, 1);
        // Normalizing lets "a/../b.htm" find "b.htm". A web address matches no key, since names
        // with a colon were left out of the list, and gives an empty result.
        const auto found = indexBySource_.find(fs::path(path).lexically_normal().generic_string());
        if (found == indexBySource_.end()) return {};
        return escapeHref(files_[found->second].archivePath) + fragment;
    }

    NavEntry navEntryOf(const project::TocNode& node) {
        NavEntry entry;
        entry.caption = utf8Of(node.caption);
        if (!node.url().empty()) {
            entry.href = hrefOf(node.url());
            if (entry.href.empty()) {
                note("the table of contents entry \"" + node.caption + "\" leads to " + node.url() +
                     ", which is not a file of the book; it has no link in the EPUB");
            }
        }
        for (std::size_t i = 0; i < node.childCount(); ++i) {
            NavEntry child = navEntryOf(node.child(i));
            if (!child.href.empty() || !child.children.empty()) {
                entry.children.push_back(std::move(child));
            }
        }
        if (entry.caption.empty()) entry.caption = node.url().empty() ? "-" : node.url();
        return entry;
    }

    std::vector<NavEntry> tableOfContents() {
        std::vector<NavEntry> toc;
        project::TocTree tree;
        project::LoadTocTree(project_.FindTocElement(), tree);
        for (std::size_t i = 0; i < tree.root().childCount(); ++i) {
            NavEntry entry = navEntryOf(tree.root().child(i));
            if (!entry.href.empty() || !entry.children.empty()) toc.push_back(std::move(entry));
        }
        // A table whose entries were all dropped counts as no table.
        if (!toc.empty()) return toc;
        // Without a table, the pages by their titles: the start page first,
        // as the reading order has it, then the others in natural order.
        const std::optional<std::size_t> start = startPage();
        const auto add = [&](const BookFile& file) {
            toc.push_back({file.facts.title.empty() ? file.sourcePath : file.facts.title,
                           escapeHref(file.archivePath),
                           {}});
        };
        if (start && files_[*start].contentDocument()) add(files_[*start]);
        for (std::size_t i = 0; i < files_.size(); ++i) {
            // Comparing with an empty optional is always unequal, so without a start page each
            // page is listed here.
            if (files_[i].contentDocument() && i != start) add(files_[i]);
        }
        return toc;
    }

    // The pages in the order of the table (each once), the start page first,
    // then every other page in natural order, out of the reading order.
    std::vector<std::size_t> spineOf(const std::vector<NavEntry>& toc,
                                     std::vector<ManifestItem>& items) const {
        // `items` must run parallel to files_, with the same index for the same file; the flags of
        // the listed pages are set in it on the way.
        std::vector<std::size_t> spine;
        std::vector<bool> listed(files_.size(), false);
        const auto list = [&](std::size_t index, bool linear) {
            if (listed[index] || !files_[index].contentDocument()) return;
            listed[index] = true;
            items[index].inSpine = true;
            items[index].linear = linear;
            spine.push_back(index);
        };
        const std::optional<std::size_t> start = startPage();
        if (start) list(*start, true);
        std::unordered_map<std::string, std::size_t> indexByHref;
        for (std::size_t i = 0; i < files_.size(); ++i) {
            // The keys are escaped because the links in the table are.
            indexByHref.emplace(escapeHref(files_[i].archivePath), i);
        }
        // A std::function, so that the lambda can call itself for the children.
        const std::function<void(const std::vector<NavEntry>&)> follow =
            [&](const std::vector<NavEntry>& entries) {
                for (const NavEntry& entry : entries) {
                    // Entries for "ch1.xhtml#a" and "ch1.xhtml#b" lead to one page, which list()
                    // takes at the first and ignores at the second.
                    const std::string href = entry.href.substr(0, entry.href.find('#'));
                    if (const auto found = indexByHref.find(href); found != indexByHref.end()) {
                        list(found->second, true);
                    }
                    follow(entry.children);
                }
            };
        follow(toc);
        for (std::size_t i = 0; i < files_.size(); ++i) list(i, false);
        return spine;
    }

    // Gives nothing for an empty path, one outside the source folder, or a file that was left out
    // of the list.
    std::optional<std::size_t> indexOfFullPath(const std::string& fullPath) const {
        const auto path = sourcePathOf(fullPath, project_.settings.ebook_directory);
        if (!path) return std::nullopt;
        const auto found = indexBySource_.find(*path);
        if (found == indexBySource_.end()) return std::nullopt;
        return found->second;
    }

    std::optional<std::size_t> startPage() const {
        return indexOfFullPath(project_.settings.start_page);
    }

    // The splash picture, else the book's icon, when reading systems can
    // show it.
    int coverIndex() const {
        // A splash picture that is outside the folder or of a kind not shown does not end the
        // search; the icon is tried next. -1 means no cover.
        const project::ProjectSettings& settings = project_.settings;
        for (const std::string* picture : {&settings.splash_image, &settings.ebook_icon}) {
            const auto index = indexOfFullPath(*picture);
            if (index && files_[*index].mediaType.starts_with("image/") &&
                isCoreMediaType(files_[*index].mediaType)) {
                return static_cast<int>(*index);
            }
        }
        return -1;
    }

    BookMetadata metadata() const {
        const project::ProjectSettings& settings = project_.settings;
        BookMetadata metadata;
        metadata.identifier = uuidOf(settings.guid);
        const std::optional<std::size_t> start = startPage();
        metadata.title = utf8Of(settings.title);
        if (metadata.title.empty() && start) metadata.title = files_[*start].facts.title;
        if (metadata.title.empty()) metadata.title = fs::path(project_.FileName()).stem().string();
        metadata.creator = utf8Of(settings.author);
        if (start) metadata.language = files_[*start].facts.language;
        for (const BookFile& file : files_) {
            if (metadata.language.empty()) metadata.language = file.facts.language;
        }
        if (metadata.language.empty()) metadata.language = "en";
        metadata.description = utf8Of(settings.description);
        metadata.rights = utf8Of(settings.copyright);
        metadata.modified = utcNow();
        return metadata;
    }

    // Needs the facts of every file, so it may run only after addFiles() has stored them all.
    platform::Expected<void> addPackageFiles() {
        const BookMetadata book = metadata();
        std::vector<NavEntry> toc = tableOfContents();
        std::vector<ManifestItem> items;
        for (const BookFile& file : files_) {
            ManifestItem item{file.archivePath, file.mediaType, {}, false, true};
            // Joins the names with spaces: a page with scripts and SVG gets "scripted svg".
            const auto property = [&](bool present, const char* name) {
                if (!present) return;
                if (!item.properties.empty()) item.properties += ' ';
                item.properties += name;
            };
            property(file.facts.scripted, "scripted");
            property(file.facts.svg, "svg");
            property(file.facts.remoteResources, "remote-resources");
            items.push_back(std::move(item));
        }
        // Comes before the navigation and NCX items are added, so neither enters the spine and the
        // file indices stay valid.
        const std::vector<std::size_t> spine = spineOf(toc, items);
        const int cover = coverIndex();
        // Assigning loses nothing: the cover is an image, and only content documents have facts
        // that set properties.
        if (cover >= 0) items[static_cast<std::size_t>(cover)].properties = "cover-image";
        items.push_back({navName_, kXhtmlMediaType, "nav", false, true});
        items.push_back({ncxName_, "application/x-dtbncx+xml", {}, false, true});
        // The navigation document sits at the root, as the pages' paths do.
        if (auto added = addDocument(navName_, navigationDocument(book.title, book.language, toc));
            !added)
            return added;
        if (auto added = addDocument(ncxName_, ncxDocument(book, toc)); !added) return added;
        // The last argument is the index of the NCX, which must therefore stay the last item
        // added.
        return addDocument(packageName_,
                           packageDocument(book, items, spine, cover, items.size() - 1));
    }

    void note(std::string text) { result_.notes.push_back(std::move(text)); }

    project::TProject& project_;
    const ExportProgress& progress_;
    std::vector<BookFile> files_;
    std::unordered_map<std::string, std::size_t> indexBySource_;
    PageRenames renames_;
    std::string packageName_;
    std::string navName_;
    std::string ncxName_;
    EntryCompressor documentCompressor_;
    ZipWriter* zip_ = nullptr;
    ExportResult result_;
};

}  // namespace

platform::Expected<ExportResult> exportEpub(project::TProject& project, const std::string& epubPath,
                                            const ExportProgress& progress, int workers) {
    EpubExport run(project, progress);
    return run.run(epubPath, workers);
}

// Only the last extension is replaced: "book.v2.ebk" gives "book.v2.epub".
std::string epubPathFor(const std::string& bookPath) {
    return fs::path(bookPath).replace_extension(".epub").string();
}

}  // namespace epub
