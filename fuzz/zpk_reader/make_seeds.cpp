// Writes the fuzzer's seed corpus: small packages made by ZpkWriter that
// reach every part of the format (stub, folders, empty files, both modes,
// document and configuration), and of each book file a plain-*.zpk copy
// whose sections are deciphered, the form the fuzzer enciphers itself.
//     zpk_seed_maker OUTPUT_FOLDER
#include "package/zpk_writer.h"
#include "section_cipher.h"

#include <tinyxml2.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

using package::kZpkCodecDefault;
using package::kZpkHeaderSize;
using package::kZpkModeBest;
using package::kZpkModeFast;
using package::kZpkSlotsOffset;
using package::ZpkWriter;

namespace {

// Every seed is opened with this fixed GUID, so the key that applySectionCipher reads from the
// header does not change between runs.
const platform::Guid kSeedGuid{0x5EED0001, 0x2345, 0x4678, {0x9A, 0xBC, 0xDE, 0xF0, 1, 2, 3, 4}};

using Filler = std::function<bool(ZpkWriter&)>;

// Takes `content` by value because addFile masks the bytes it is given in place: the writer works
// on this copy, and a caller's string stays as it was.
bool add(ZpkWriter& writer, const std::string& path, std::string content) {
    return writer.addFile(path, reinterpret_cast<std::uint8_t*>(content.data()),
                          static_cast<std::uint32_t>(content.size()));
}

bool writeSeed(const std::string& path, std::int32_t mode, const std::string& stub,
               const Filler& fill) {
    ZpkWriter writer;
    writer.setCompressionMode(mode);
    if (!writer.open(path, reinterpret_cast<const std::uint8_t*>(stub.data()),
                     static_cast<std::uint32_t>(stub.size()), kZpkCodecDefault, &kSeedGuid)) {
        return false;
    }
    // The result is kept aside so that close() runs even after a failed fill. fillWithSections has
    // already closed the writer by then, so its seeds count only if this second close() also
    // reports success.
    const bool filled = fill(writer);
    return writer.close() && filled;
}

// Nests folders two deep and adds empty files as a null pointer with length 0. The chain stops at
// the first file the writer refuses.
bool fillTree(ZpkWriter& writer) {
    return add(writer, "\\index.htm",
               "<html><body><a href=\"img/logo.gif\">Start</a></body></html>") &&
           writer.addFile("\\empty.txt", nullptr, 0) &&
           add(writer, "\\img\\logo.gif", "GIF89a\x01\x00\x01\x00") &&
           add(writer, "\\img\\icons\\a.png", std::string(300, 'a')) &&
           writer.addFile("\\img\\icons\\blank", nullptr, 0) &&
           add(writer, "\\notes\\\xD6\xD0\xCE\xC4.txt", "GBK name");
}

bool fillWithSections(ZpkWriter& writer) {
    tinyxml2::XMLDocument document;
    document.Parse(
        "<project><config><bookname>Seed</bookname></config><version>1</version>"
        "<toc><page text=\"Start\" url=\"/index.htm\"><page text=\"Logo\"/></page></toc>"
        "</project>");
    writer.setProjectDocument(&document);
    const bool filled = add(writer, "index.htm", "<p>seed</p>") &&
                        writer.setConfigValue("bookname", "Seed Book") &&
                        writer.setConfigValue("start_page", "\\index.htm") &&
                        writer.setConfigValue("window_width", "800");
    // The document must outlive close(), which the caller runs: close here.
    return writer.close() && filled;
}

// Reads a seed the writer made.
std::string readSeed(const std::string& path) {
    // A file that cannot be opened gives an empty string, which callers catch by their size checks
    // or by a search that finds nothing.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

// Copies the book file at `path` to `plainPath` with its sections deciphered.
bool writePlainForm(const std::string& path, const std::string& plainPath) {
    std::string bytes = readSeed(path);
    // applySectionCipher leaves a file shorter than the header untouched without saying so, so
    // that case has to fail here.
    if (bytes.size() < kZpkHeaderSize) return false;
    applySectionCipher(bytes);
    return writeBytes(plainPath, bytes);
}

// Plain forms of packages no writer makes, which the reader must refuse:
// file `b` pointing at the record of `a` (shared) or inside it
// (overlapping), and a configuration claiming a raw length of 1 GiB.
bool writeHostileSeeds(const std::string& folder) {
    const std::string twoFiles = readSeed(folder + "/plain-two-files.zpk");
    // The explicit length 2 keeps the NUL in the search string; a plain literal would end before
    // it. The four bytes after name and NUL hold the record's position, hence the `+ 2` below.
    const std::size_t entryA = twoFiles.find(std::string("a\0", 2));
    const std::size_t entryB = twoFiles.find(std::string("b\0", 2));
    if (entryA == std::string::npos || entryB == std::string::npos) return false;
    const std::uint32_t recordA = platform::readU32(twoFiles.data() + entryA + 2);
    std::string shared = twoFiles;
    platform::writeU32(shared.data() + entryB + 2, recordA);
    std::string overlapping = twoFiles;
    // With the record of `a` at 100, `b` would point to 104, inside that record.
    platform::writeU32(overlapping.data() + entryB + 2, recordA + 4);

    std::string bomb = readSeed(folder + "/plain-sections.zpk");
    if (bomb.size() < kZpkHeaderSize) return false;
    // The configuration is the third of the 4-byte slots, so its position sits 2 * 4 = 8 bytes
    // into them.
    const std::uint32_t configuration = platform::readU32(bomb.data() + kZpkSlotsOffset + 8);
    // Position 0 marks an absent section. The 8 bytes cover the section's stored length and the
    // raw length after it, which is overwritten next while the stored length stays true.
    if (configuration == 0 || configuration + 8 > bomb.size()) return false;
    platform::writeU32(bomb.data() + configuration + 4, 1U << 30);

    return writeBytes(folder + "/plain-shared-record.zpk", shared) &&
           writeBytes(folder + "/plain-overlapping-records.zpk", overlapping) &&
           writeBytes(folder + "/plain-configuration-bomb.zpk", bomb);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zpk_seed_maker OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::string stub = "MZ" + std::string(62, '\x90');
    const struct {
        const char* name;
        std::int32_t mode;
        std::string stub;
        Filler fill;
    } seeds[] = {
        {"empty.ebk", kZpkModeFast, "", [](ZpkWriter&) { return true; }},
        {"one-file.ebk", kZpkModeFast, "",
         [](ZpkWriter& w) { return add(w, "\\index.htm", "<html>hello</html>"); }},
        {"tree-best.ebk", kZpkModeBest, "", fillTree},
        {"tree-fast.exe", kZpkModeFast, stub, fillTree},
        {"sections.ebk", kZpkModeBest, "", fillWithSections},
        {"sections.exe", kZpkModeFast, stub, fillWithSections},
        {"two-files.ebk", kZpkModeFast, "",
         [](ZpkWriter& w) {
             return add(w, "a", std::string(600, 'a')) && add(w, "b", std::string(600, 'b'));
         }},
        {"case-twins.ebk", kZpkModeFast, "",
         [](ZpkWriter& w) { return add(w, "Page.htm", "first") && add(w, "PAGE.HTM", "second"); }},
    };
    bool allWritten = true;
    for (const auto& seed : seeds) {
        const std::string path = folder + "/" + seed.name;
        // "two-files.ebk" gives the stem "two-files" and so plain-two-files.zpk, a name
        // writeHostileSeeds relies on.
        const std::string stem =
            std::string(seed.name).substr(0, std::string(seed.name).rfind('.'));
        const std::string plainPath = folder + "/plain-" + stem + ".zpk";
        // Seeds with a stub get no plain form, since applySectionCipher expects the header at
        // offset 0. This also keeps sections.ebk and sections.exe, which share a stem, from
        // writing the same plain file.
        if (!writeSeed(path, seed.mode, seed.stub, seed.fill) ||
            (seed.stub.empty() && !writePlainForm(path, plainPath))) {
            std::fprintf(stderr, "zpk_seed_maker: cannot write %s\n", path.c_str());
            allWritten = false;
        }
    }
    // Runs last because it patches plain-two-files.zpk and plain-sections.zpk, read back from the
    // folder. After a failed seed these could be missing or left from an earlier run.
    if (allWritten && !writeHostileSeeds(folder)) {
        std::fprintf(stderr, "zpk_seed_maker: cannot write the hostile seeds\n");
        allWritten = false;
    }
    return allWritten ? 0 : 1;
}
