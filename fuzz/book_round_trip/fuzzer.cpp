// libFuzzer entry over the book's round trip: the input describes a book
// (mode, stub, files, configuration), the writer makes it, and the reader
// must give back every file and value that the writer took. A crash,
// sanitizer report or broken invariant is a finding.
//
// Input: a flags byte (1: better ratio, 2: a stub), then entries of a kind
// byte (even: a file, odd: a configuration value), a name of up to 255 bytes
// and a content of up to 65535 bytes, each after its length.
#include "../fuzz_support.h"

#include "package/zpk_format.h"
#include "package/zpk_reader.h"
#include "package/zpk_writer.h"

#include <cctype>
#include <map>
#include <string>
#include <vector>

using fuzz::require;

namespace {

const platform::Guid kGuid{0xF022F022, 0x1234, 0x4567, {0x89, 0xAB, 0xCD, 0xEF, 1, 2, 3, 4}};

// A book path as the tree keeps it (the writer's own split: either
// separator, empty components dropped), with ASCII letters folded as the
// reader finds them.
std::string folded(std::string_view path) {
    std::string key;
    for (const std::string_view name : package::zpkSplitPath(path)) {
        key += '\\';
        for (const char c : name)
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader input(fuzz::bytesOf(data, size));
    const std::uint8_t flags = input.byte();
    const std::string stub = flags & 2 ? "MZ" + std::string(62, '\x90') : "";

    const fuzz::MemoryFile book;
    package::ZpkWriter writer;
    writer.setCompressionMode(flags & 1);
    require(writer.open(::fdopen(::dup(book.descriptor()), "w+b"),
                        reinterpret_cast<const std::uint8_t*>(stub.data()),
                        static_cast<std::uint32_t>(stub.size()), -1, &kGuid));

    // What the writer took: the contents of files by folded name, values
    // by key (the last one wins).
    std::map<std::string, std::vector<std::string>> files;
    std::map<std::string, std::string> values;
    while (!input.empty()) {
        const std::uint8_t kind = input.byte();
        const std::string name(input.take(input.byte()));
        const std::size_t length = input.byte() | std::size_t{input.byte()} << 8;
        std::string content(input.take(length));
        if (kind % 2 == 1) {
            if (writer.setConfigValue(name, content)) values[name] = content;
            continue;
        }
        std::string stored = content;  // addFile masks its bytes in place
        if (writer.addFile(name, reinterpret_cast<std::uint8_t*>(stored.data()),
                           static_cast<std::uint32_t>(stored.size()))) {
            files[folded(name)].push_back(std::move(content));
        }
    }
    require(writer.close());

    package::ZpkReader reader;
    require(reader.openBytes(book.content()));
    require(reader.isSelfExecuting() == !stub.empty());
    // The files read back, by folded name: the contents that were taken.
    std::map<std::string, std::vector<std::string>> read;
    for (const package::ZpkNode* entry : reader.entries()) {
        if (entry->isFolder()) continue;
        const auto content = reader.readFile(*entry);
        require(static_cast<bool>(content));
        read[folded(entry->bookPath())].push_back(*content);
    }
    // A book holds one of two names that differ in case only (the engine
    // refuses such a folder): those are not compared.
    for (const auto& [name, contents] : read) require(files.contains(name));
    for (const auto& [name, contents] : files) {
        if (contents.size() == 1) require(read[name] == contents);
    }
    for (const auto& [key, value] : values) {
        const std::string* read = reader.configValue(key);
        require(read && *read == value);
    }
    return 0;
}
