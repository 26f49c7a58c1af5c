#pragma once
// Helpers of the package tests: whole-file bytes, little-endian fields,
// section deciphering, and a package assembled by hand from plain parts,
// independent of ZpkWriter.

#include "package/rc4.h"
#include "package/zpk_codec.h"
#include "package/zpk_format.h"
#include "package/zpk_writer.h"
#include "platform/little_endian.h"
#include "temp_folder.h"

#include <tinyxml2.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <string>

namespace pkgtest {

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::uint32_t u32At(const std::string& bytes, std::size_t at) {
    if (at > bytes.size() || bytes.size() - at < 4) throw std::out_of_range("u32At past the end");
    return platform::readU32(bytes.data() + at);
}

inline std::string u32(std::uint32_t value) {
    std::string bytes;
    platform::appendU32(bytes, value);
    return bytes;
}

inline void putU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    bytes.replace(at, 4, u32(value));
}

inline std::string rc4(const package::ZpkGuidBytes& key, std::string bytes) {
    package::Rc4(key).apply(std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
    return bytes;
}

// The plain content of the section whose length word is at `position`.
inline std::string decipherSectionAt(const std::string& package, std::uint32_t position,
                                     const package::ZpkGuidBytes& key) {
    const std::uint32_t length = u32At(package, position);
    return rc4(key, package.substr(position + 4, length));
}

inline std::string randomBytes(std::size_t length, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(length, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator());
    return bytes;
}

inline std::string masked(std::string bytes) {
    for (char& byte : bytes) byte = static_cast<char>(byte ^ package::kZpkContentMask);
    return bytes;
}

// A compressed block (framing and LZO1X stream) of `raw`.
inline std::string compressedBlock(const std::string& raw,
                                   std::int32_t mode = package::kZpkModeFast) {
    package::ZpkCodecPtr codec = package::createCodec(package::kZpkCodecDefault);
    std::string stream(package::zpkCompressBound(raw.size()), '\0');
    auto length = static_cast<std::uint32_t>(stream.size());
    if (codec->compress(reinterpret_cast<std::uint8_t*>(stream.data()), &length,
                        reinterpret_cast<const std::uint8_t*>(raw.data()),
                        static_cast<std::uint32_t>(raw.size()), mode) != 0) {
        throw std::runtime_error("compression failed");
    }
    stream.resize(length);
    return u32(static_cast<std::uint32_t>(raw.size())) + u32(length) + stream;
}

inline package::ZpkGuidBytes testGuid() {
    return {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE,
            0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
}

// Changes the u32 at `offset` of the plain content of the section whose
// position the header field at `slotOffset` (relative to the header) holds,
// and enciphers the section again with the test GUID.
inline void patchSectionU32(std::string& package, std::uint32_t slotOffset, std::size_t offset,
                            std::uint32_t value) {
    const std::uint32_t at = u32At(package, slotOffset);
    std::string plain = decipherSectionAt(package, at, testGuid());
    putU32(plain, offset, value);
    package.replace(at + 4, plain.size(), rc4(testGuid(), plain));
}

using BookFiles = std::map<std::string, std::string>;  // book path -> content

// What a test book holds besides its files.
struct BookExtras {
    std::string stub;  // empty: a book file
    std::int32_t mode = package::kZpkModeBest;
    std::string documentXml;             // the project document, with its config
    std::string bookName = "Test Book";  // with start_page "\index.htm"
};

// Writes `files` (in map order) into a book at `path` with ZpkWriter;
// returns false when the writer refused anything.
inline bool writeTestBook(const std::string& path, BookFiles files, const BookExtras& extras,
                          const platform::Guid& guid) {
    package::ZpkWriter writer;
    writer.setCompressionMode(extras.mode);
    bool ok = writer.open(path, reinterpret_cast<const std::uint8_t*>(extras.stub.data()),
                          static_cast<std::uint32_t>(extras.stub.size()), package::kZpkCodecDefault,
                          &guid);
    for (auto& [bookPath, content] : files) {
        ok = writer.addFile(bookPath, reinterpret_cast<std::uint8_t*>(content.data()),
                            static_cast<std::uint32_t>(content.size())) &&
             ok;
    }
    tinyxml2::XMLDocument document;
    if (!extras.documentXml.empty()) {
        document.Parse(extras.documentXml.c_str());
        writer.setProjectDocument(&document);
    }
    ok = writer.setConfigValue("start_page", "\\index.htm") &&
         writer.setConfigValue("bookname", extras.bookName) && ok;
    return writer.close() && ok;
}

// A package assembled from plain parts: records first, then the sections
// enciphered with the GUID, the reserved word and, with a stub, the trailer.
class HandMadePackage {
public:
    explicit HandMadePackage(std::string stub = {}) : stub_(std::move(stub)) {}

    std::uint32_t stubLength() const { return static_cast<std::uint32_t>(stub_.size()); }
    // Appends a record holding `content` (masked, compressed); its position.
    std::uint32_t addRecord(const std::string& content) {
        return addRaw(compressedBlock(masked(content)));
    }
    // Appends bytes after the header as they are; their position.
    std::uint32_t addRaw(const std::string& bytes) {
        const auto position =
            static_cast<std::uint32_t>(stub_.size() + package::kZpkHeaderSize + body_.size());
        body_ += bytes;
        return position;
    }

    std::string directory = "\xFF";
    std::string document;       // the XML text; no section when empty
    std::string configuration;  // the serialised map; no section when empty
    std::uint32_t version = package::kZpkVersion;
    std::int32_t codecKind = package::kZpkCodecDefault;
    package::ZpkGuidBytes guid = testGuid();

    std::string bytes() const {
        std::string body = body_;
        std::uint32_t slots[package::kZpkSlotCount] = {};
        const auto appendSection = [&](const std::string& plain, std::uint32_t& slot) {
            slot = static_cast<std::uint32_t>(stub_.size() + package::kZpkHeaderSize + body.size());
            body += u32(static_cast<std::uint32_t>(plain.size())) + rc4(guid, plain);
        };
        appendSection(directory, slots[0]);
        if (!document.empty()) {
            appendSection(u32(static_cast<std::uint32_t>(document.size())) + document, slots[1]);
        }
        if (!configuration.empty()) appendSection(compressedBlock(configuration), slots[2]);
        slots[3] = static_cast<std::uint32_t>(stub_.size() + package::kZpkHeaderSize + body.size());
        body += u32(0);

        std::string header(package::kZpkMagic.begin(), package::kZpkMagic.end());
        header += u32(version);
        header.append(guid.begin(), guid.end());
        header += u32(static_cast<std::uint32_t>(codecKind));
        for (std::uint32_t slot : slots) header += u32(slot);
        std::string package = stub_ + header + body;
        if (!stub_.empty()) package += std::string("\xAA\x55", 2) + u32(stubLength());
        return package;
    }

private:
    std::string stub_;
    std::string body_;
};

}  // namespace pkgtest
