#include "table_of_contents.h"

#include "platform/qt/local_text.h"
#include "vocabulary/project_file_words.h"

#include <tinyxml2.h>

namespace reader {
namespace {

QString attributeText(const tinyxml2::XMLElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value ? platform::fromLocalText(value) : QString();
}

// Every child element is an entry, whatever its name.
std::vector<TocEntry> readEntries(const tinyxml2::XMLElement& parent) {
    std::vector<TocEntry> entries;
    for (auto* child = parent.FirstChildElement(); child; child = child->NextSiblingElement())
        entries.push_back(TocEntry{attributeText(*child, vocabulary::attribute::kText),
                                   attributeText(*child, vocabulary::attribute::kUrl),
                                   readEntries(*child)});
    return entries;
}

}  // namespace

std::vector<TocEntry> readTableOfContents(const std::string& documentXml) {
    tinyxml2::XMLDocument document;
    if (documentXml.empty() ||
        document.Parse(documentXml.data(), documentXml.size()) != tinyxml2::XML_SUCCESS)
        return {};
    const tinyxml2::XMLElement* root = document.RootElement();
    const tinyxml2::XMLElement* toc =
        root ? root->FirstChildElement(vocabulary::element::kToc) : nullptr;
    return toc ? readEntries(*toc) : std::vector<TocEntry>{};
}

}  // namespace reader
