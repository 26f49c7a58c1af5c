/*
 * Builds what an engine test feeds in and reads back what the engine produced. Project text grows
 * in a string, is saved in the test's temporary folder and goes through loading and compiling on a
 * new engine object for each compile, while a sink turns progress calls into comparable strings.
 * Two scoped objects change engine-wide settings and undo that on destruction. Folder and book
 * contents both come back as maps from path to bytes, so a test can compare source and result
 * directly.
 */
#include "engine_test_support.h"

#include "module.h"

#include "package/zpk_reader.h"
#include "platform/little_endian.h"
#include "platform/pe_resources.h"

using package::ZpkNode;
using package::ZpkReader;

namespace enginetest {

// Text and attributes go in unescaped, so a caller must escape & and < itself. Setting the same
// name twice adds a second element and does not replace the first.
ProjectBuilder& ProjectBuilder::set(std::string_view name, std::string_view text,
                                    std::string_view attributes) {
    config_ += "<" + std::string(name);
    if (!attributes.empty()) config_ += " " + std::string(attributes);
    config_ += ">" + std::string(text) + "</" + std::string(name) + ">\r\n";
    return *this;
}

ProjectBuilder& ProjectBuilder::raw(std::string_view xml) {
    config_ += xml;
    return *this;
}

// Unlike set and raw, which append, this replaces what an earlier call gave.
ProjectBuilder& ProjectBuilder::toc(std::string_view xml) {
    toc_ = xml;
    return *this;
}

std::string ProjectBuilder::xml() const {
    return "<?xml version=\"1.0\"?>\r\n<project>\r\n<version major=\"1.7\" minor=\"0386\"/>\r\n"
           "<config>\r\n" +
           config_ + "</config>\r\n<toc>" + toc_ + "</toc>\r\n</project>\r\n";
}

platform::HRESULT QB_STDCALL RecordingSink::QueryInterface(const platform::IID&, void** object) {
    if (object) *object = nullptr;
    return platform::E_NOINTERFACE;
}

platform::HRESULT QB_STDCALL RecordingSink::SetRange(std::int32_t count) {
    events.push_back("range " + std::to_string(count));
    return 0;
}

platform::HRESULT QB_STDCALL RecordingSink::Step(const char* path) {
    // Recorded before the callback runs, so a step at which a test cancels is still in the events.
    events.push_back(std::string("step ") + path);
    if (onStep) onStep(++steps_);
    return 0;
}

ScopedHostFolder::ScopedHostFolder(const std::string& folder) : previous_(engine::hostFolder()) {
    engine::setHostFolderForTesting(folder);
}
ScopedHostFolder::~ScopedHostFolder() { engine::setHostFolderForTesting(previous_); }

ScopedCompressionWorkers::ScopedCompressionWorkers(int workers) {
    engine::setCompressionWorkersForTesting(workers);
}
// Goes back to no override, not to an earlier one, so an inner object of this kind also ends the
// choice of an outer one.
ScopedCompressionWorkers::~ScopedCompressionWorkers() {
    engine::setCompressionWorkersForTesting(std::nullopt);
}

std::string iconImage(std::size_t size, char seed) {
    std::string image(size, '\0');
    // i * 7 alone repeats every 256 bytes as a char; i >> 8 shifts each block by one, so byte 256
    // is seed + 1 where byte 0 is seed.
    for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<char>(seed + i * 7 + (i >> 8));
    return image;
}

std::string iconFile(const std::vector<std::string>& images, std::uint16_t type) {
    std::string file;
    platform::appendU16(file, 0);
    platform::appendU16(file, type);
    platform::appendU16(file, static_cast<std::uint16_t>(images.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per image: with two images
    // the first is at 38, and if it has 100 bytes the second is at 138.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const std::string& image : images) {
        file += std::string{32, 32, 0, 0};  // width, height, colours, reserved
        platform::appendU16(file, 1);       // planes
        platform::appendU16(file, 32);      // bits per pixel
        platform::appendU32(file, static_cast<std::uint32_t>(image.size()));
        platform::appendU32(file, offset);
        offset += static_cast<std::uint32_t>(image.size());
    }
    for (const std::string& image : images) file += image;
    return file;
}

std::string stubWithIcon(const std::string& image) {
    return platform::buildMinimalPe(platform::buildIconResourceSection(image));
}

std::map<std::string, std::string> folderContents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // The leading backslash and the separator change below give the key form of a book path on
        // every platform. Folders without files leave no trace in the map.
        std::string bookPath = "\\" + fs::relative(entry.path(), folder).string();
        for (char& c : bookPath) {
            if (c == '/') c = '\\';
        }
        files[bookPath] = readWholeFile(entry.path().string());
    }
    return files;
}

namespace {
void collectFiles(const ZpkReader& reader, const ZpkNode& folder,
                  std::map<std::string, std::string>& files) {
    for (const auto& child : folder.children()) {
        if (child->isFolder()) {
            collectFiles(reader, *child, files);
        } else {
            const auto bytes = reader.readFile(*child);
            EXPECT_TRUE(bytes) << bytes.reason();
            // The expectation above does not stop the walk: an unreadable file fails the test but
            // stays in the map with empty content.
            files[child->bookPath()] = bytes.value_or("");
        }
    }
}
}  // namespace

std::map<std::string, std::string> bookContents(const std::string& bookFile) {
    ZpkReader reader;
    EXPECT_TRUE(reader.open(bookFile)) << reader.failure().reason;
    std::map<std::string, std::string> files;
    collectFiles(reader, reader.root(), files);
    return files;
}

// The host path can use the temporary folder because that member is declared, and so constructed,
// first. The output folder is not created here.
EngineTest::EngineTest() : scopedHost_(work / "host") {
    fs::create_directories(work / "src");
    fs::create_directories(work / "host");
}

ProjectBuilder EngineTest::baseProject() const {
    ProjectBuilder project;
    project.set("guid", kBookGuid)
        .set("title", "Test Book")
        .set("ebook_directory", source())
        .set("target_directory", output())
        .set("ebk_filename", "book")
        .set("self_executable", "no");
    return project;
}

std::string EngineTest::saveProject(const ProjectBuilder& project) const {
    return work.write("project.qbj", project.xml());
}

platform::HRESULT EngineTest::compile(const ProjectBuilder& project, IQBProgressSink* progress) {
    EngineRef core;
    // Set before loading so that messages from LoadProject have an owner too.
    core->SetParentWindow(parentWindow);
    const platform::HRESULT loaded = core->LoadProject(saveProject(project).c_str());
    if (loaded != 0) return loaded;
    return core->Compile(progress);
}

std::string EngineTest::source(std::string_view relative) const {
    // Joining an empty path would leave a trailing separator, so the folder itself is returned in
    // that case.
    return relative.empty() ? work / "src" : (fs::path(work / "src") / relative).string();
}

std::string EngineTest::output(std::string_view relative) const {
    return relative.empty() ? work / "out" : (fs::path(work / "out") / relative).string();
}

}  // namespace enginetest
