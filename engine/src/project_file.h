#pragma once
// Reading a project file into CompileSettings.

#include "compile_settings.h"

#include <memory>
#include <string>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace engine {

// The parsed file, or null when it cannot be read, is empty, or is not
// well-formed XML. Names and values are 8-bit bytes, passed unchanged.
std::unique_ptr<tinyxml2::XMLDocument> parseProjectFile(const std::string& path);

// The first child element named config of the root element (whatever the
// root's name), or null.
tinyxml2::XMLElement* findConfigElement(tinyxml2::XMLDocument& document);

// Parses the file and reads its config element into `settings`.
bool loadProjectSettings(const std::string& path, CompileSettings& settings);

}  // namespace engine
