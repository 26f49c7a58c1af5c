#pragma once
// ZpkWriter: writes one package (a book file, or the package behind a reader
// stub for a self-executing book).

#include "package/zpk_tree.h"

#include "platform/guid.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace tinyxml2 {
class XMLDocument;
}

class ZpkCodec;

class ZpkWriter {
public:
    ZpkWriter();
    virtual ~ZpkWriter();
    ZpkWriter(const ZpkWriter&) = delete;
    ZpkWriter& operator=(const ZpkWriter&) = delete;

    // 0 fast speed, 1 better ratio.
    void setCompressionMode(std::int32_t mode);

    // Creates the file (truncating), writes the stub (may be null), the header
    // with `guid` (a new one when null) and the codec kind. False when the path
    // is empty, the file cannot be created, there is no codec of that kind, or
    // a write fails.
    bool open(const std::string& path, const std::uint8_t* stub, std::uint32_t stubLength,
              std::int32_t codecKind, const platform::Guid* guid);

    // Stores a file under its path relative to the source folder ("\a\b.htm"
    // or "a/b.htm"). The content mask is applied to `bytes` in place. Null
    // bytes or zero length store an empty file without a record. False when
    // the writer is not open, compression fails, or a write fails (then the
    // package is damaged: the caller must fail the build).
    bool addFile(const std::string& path, std::uint8_t* bytes, std::uint32_t length);

    // Lends the project document until close() returns; close() removes its
    // first `config` element.
    void setProjectDocument(tinyxml2::XMLDocument* document);

    // 0, or -1 when key or value is empty (nothing stored).
    int setConfigValue(const std::string& key, const std::string& value);

    // Writes the sections, the reserved word and the stub trailer, releases
    // the codec and closes the file. False when a write, read-back or seek
    // failed; everything is released either way.
    bool close();

protected:
    // Reserved hook, never called here.
    virtual bool reservedHook() { return true; }
    // Called at the end of open(); open() fails when it returns false.
    virtual bool afterOpenHook() { return true; }

private:
    // (fields chosen by the implementation)
};
