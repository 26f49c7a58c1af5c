// libFuzzer entry over ZpkReader: opens arbitrary bytes as a package and
// reads everything the reader offers. A crash, hang, leak, sanitizer report
// or broken invariant (trap) is a finding.
//
// Mutations of enciphered sections only ever give random plain bytes, so
// each input is also tried as a book file whose sections are stored plain:
// the harness enciphers them first. The seeds of that form (plain-*.zpk)
// let the fuzzer work on the directory and configuration grammar directly.
#include "package/zpk_reader.h"
#include "section_cipher.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using package::ZpkNode;
using package::ZpkReader;

namespace {

void require(bool invariant) {
    if (!invariant) __builtin_trap();
}

void readEveryFile(const ZpkReader& reader) {
    std::vector<const ZpkNode*> pending{&reader.root()};
    while (!pending.empty()) {
        const ZpkNode* folder = pending.back();
        pending.pop_back();
        for (const auto& child : folder->children()) {
            if (child->isFolder()) {
                pending.push_back(child.get());
                continue;
            }
            // Names are unique per folder, so a node's own path finds it.
            require(reader.findFile(child->bookPath()) == child.get());
            const auto info = reader.recordInfo(*child);
            const auto bytes = reader.readFile(*child);
            require(info || !bytes);
            if (bytes) require(bytes->size() == info->rawLength);
            require(bytes || (bytes.failure() && !bytes.reason().empty()));
        }
    }
}

std::string withSectionsEnciphered(std::string bytes) {
    applySectionCipher(bytes);
    return bytes;
}

void exercise(std::string bytes) {
    ZpkReader reader;
    if (!reader.openBytes(std::move(bytes))) {
        require(static_cast<bool>(reader.failure()) && !reader.failure().reason.empty());
        return;
    }
    readEveryFile(reader);
    for (const auto& [key, value] : reader.configuration()) {
        require(reader.configValue(key) && *reader.configValue(key) == value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    exercise(input);
    exercise(withSectionsEnciphered(input));
    return 0;
}
