/*
 * Serves a book out of an open package: the constructor hands the base class a copy of the folder
 * tree and the configuration, while file bytes and sizes are looked up in the package on request,
 * under the path turned into local text.
 */
#include "package_book_source.h"
#include "platform/qt/local_text.h"

using package::ZpkConfiguration;
using package::ZpkNode;
using package::ZpkReader;

namespace reader {
namespace {

BookNode bookTree(const ZpkNode& folder) {
    BookNode node{platform::fromLocalText(folder.name()), true, {}};
    node.children.reserve(folder.children().size());
    for (const auto& child : folder.children()) {
        if (child->isFolder())
            node.children.push_back(bookTree(*child));
        else
            node.children.push_back(BookNode{platform::fromLocalText(child->name()), false, {}});
    }
    return node;
}

ConfigPairs configPairs(const ZpkConfiguration& configuration) {
    return ConfigPairs(configuration.begin(), configuration.end());
}

}  // namespace

// The base is initialised before package_, so the tree and configuration are read while the
// parameter still holds the package; it is moved from only afterwards.
PackageBookSource::PackageBookSource(QString location, std::unique_ptr<ZpkReader> package)
    : BookSource(std::move(location), bookTree(package->root()),
                 configPairs(package->configuration()), {}),
      package_(std::move(package)) {}

std::optional<QByteArray> PackageBookSource::readFile(const QString& bookPath) const {
    const auto bytes = package_->readFile(platform::toLocalText(bookPath));
    if (!bytes) return std::nullopt;
    return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

// Takes the length from the file's record, without calling readFile() for the bytes.
std::optional<std::uint64_t> PackageBookSource::fileSize(const QString& bookPath) const {
    const ZpkNode* file = package_->findFile(platform::toLocalText(bookPath));
    if (!file) return std::nullopt;
    const auto record = package_->recordInfo(*file);
    if (!record) return std::nullopt;
    return record->rawLength;
}

}  // namespace reader
