#include "project_file.h"

#include "platform/file_io.h"
#include "platform/xml_limits.h"
#include "vocabulary/project_file_words.h"

#include <tinyxml2.h>

namespace engine {

std::unique_ptr<tinyxml2::XMLDocument> parseProjectFile(const std::string& path) {
    const auto bytes = platform::readFileBytes(path);
    if (!bytes || bytes->empty() || !platform::admitXml(*bytes)) return nullptr;
    auto document = std::make_unique<tinyxml2::XMLDocument>();
    if (document->Parse(bytes->data(), bytes->size()) != tinyxml2::XML_SUCCESS) return nullptr;
    return document;
}

tinyxml2::XMLElement* findConfigElement(tinyxml2::XMLDocument& document) {
    tinyxml2::XMLElement* root = document.RootElement();
    return root ? root->FirstChildElement(vocabulary::element::kConfig) : nullptr;
}

bool loadProjectSettings(const std::string& path, CompileSettings& settings) {
    const auto document = parseProjectFile(path);
    // The element belongs to `document`, which must stay alive until readSettings returns.
    const tinyxml2::XMLElement* config = document ? findConfigElement(*document) : nullptr;
    // On failure `settings` stays as the caller passed it.
    if (!config) return false;
    readSettings(*config, settings);
    return true;
}

}  // namespace engine
