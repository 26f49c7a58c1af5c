#pragma once
// A book read from a package: a book file or a self-executing book. Opening
// reads the header, directory and sections; pages are expanded when asked for.

#include "book_source.h"

#include "package/zpk_reader.h"

#include <memory>

namespace reader {

class PackageBookSource final : public BookSource {
public:
    // The package must be open.
    explicit PackageBookSource(QString location, std::unique_ptr<package::ZpkReader> package);
    std::optional<QByteArray> readFile(const QString& bookPath) const override;
    std::optional<std::uint64_t> fileSize(const QString& bookPath) const override;
    // The package's own: a large table is not held twice.
    const std::string& documentXml() const override { return package_->documentXml(); }

private:
    std::unique_ptr<package::ZpkReader> package_;
};

}  // namespace reader
