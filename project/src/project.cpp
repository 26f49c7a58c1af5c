/*
 * Moves a project between its file, its settings and the XML document it holds. Loading parses the
 * bytes into a separate document, swaps that in, fills the settings from the config element and
 * then tells the UI, which can take the table of contents from the document. Saving goes the other
 * way: a new document is built from the settings, the UI fills in the toc element, and the
 * formatted text replaces the file. The slots of config_table drive both directions, so a setting
 * is read and written by the same row.
 */
#include "project/project.h"

#include "config_table.h"
#include "project_file_xml.h"

#include "platform/file_io.h"
#include "platform/ui.h"
#include "platform/version.h"
#include "platform/xml_limits.h"

#include "vocabulary/cdata_text.h"
#include "vocabulary/project_file_words.h"

#include <tinyxml2.h>

namespace project {

namespace element = vocabulary::element;
namespace attribute = vocabulary::attribute;

namespace {

// What Load reads when there is no file.
constexpr std::string_view kEmptyProjectDocument =
    "<?xml version=\"1.0\"?><project><config></config><toc></toc></project>";

// The parser finished without complaint, or found nothing to parse at all.
bool parserCompleted(tinyxml2::XMLError status) {
    // An empty file passes here and is caught later by its missing root, so it leads to the
    // message box and not to a ProjectError.
    return status == tinyxml2::XML_SUCCESS || status == tinyxml2::XML_ERROR_EMPTY_DOCUMENT;
}

std::unique_ptr<tinyxml2::XMLDocument> parseEmptyProjectDocument() {
    auto document = project_file_xml::newDocument();
    document->Parse(kEmptyProjectDocument.data(), kEmptyProjectDocument.size());
    return document;
}

// The new element belongs to the parent's document, so the pointer is valid only while that
// document lives.
tinyxml2::XMLElement* appendElement(tinyxml2::XMLNode& parent, const char* name) {
    return parent.InsertEndChild(parent.GetDocument()->NewElement(name))->ToElement();
}

// The text of one config element's value: its text, or its attribute.
std::string readSlotText(const tinyxml2::XMLElement& element, const config_table::Slot& slot) {
    if (slot.spelling == config_table::Spelling::Cdata) return vocabulary::joinedCdata(element);
    if (slot.isText()) return std::string(project_file_xml::firstText(element));
    // The returned text lies in the document, so it outlives the temporary string that holds the
    // attribute's name.
    const char* value = element.Attribute(std::string(slot.attribute).c_str());
    // An absent attribute reads as empty text, so an element that is present also resets the
    // settings whose attributes it lacks.
    return value ? value : "";
}

void writeSlot(tinyxml2::XMLElement& element, const config_table::Slot& slot,
               const ProjectSettings& settings) {
    const std::optional<std::string> value = config_table::writtenValue(slot, settings);
    // No value means the slot leaves no trace in the file, as with a flag that is written only
    // when set.
    if (!value) return;
    if (!slot.isText()) {
        element.SetAttribute(std::string(slot.attribute).c_str(), value->c_str());
    } else if (slot.spelling == config_table::Spelling::Cdata) {
        tinyxml2::XMLText* section = element.GetDocument()->NewText(value->c_str());
        section->SetCData(true);
        element.InsertEndChild(section);
    } else if (!value->empty()) {
        // Empty text adds no child, which leaves the element to be written as a self-closed tag;
        // an empty attribute or CDATA section is still written.
        element.InsertEndChild(element.GetDocument()->NewText(value->c_str()));
    }
}

// The project file names the program that wrote it as major "1.7" and minor
// "0386": major and minor version, then the build number in four digits.
std::string versionMajorText() {
    return std::to_string(platform::kVersionMajor) + "." + std::to_string(platform::kVersionMinor);
}

std::string versionMinorText() {
    std::string build = std::to_string(platform::kVersionBuild);
    // The size test guards the unsigned subtraction: 386 has three digits and gets one zero, while
    // 12345 stays as it is.
    if (build.size() < 4) build.insert(0, 4 - build.size(), '0');
    return build;
}

}  // namespace

// The document has no root until Load or Save fills it, so code that runs before them must expect
// a null RootElement.
TProject::TProject(IProjectUI& projectUI)
    : projectUI_(projectUI), document_(project_file_xml::newDocument()) {}

TProject::~TProject() = default;

// A missing file or an empty name counts as an empty project and returns true. Unreadable, refused
// or malformed input throws ProjectError before anything in the project changes. Input without a
// root element shows a message and returns false, and `invalid` decides whether the empty project
// takes over.
bool TProject::Load(InvalidDocument invalid) {
    std::string source(kEmptyProjectDocument);
    if (!fileName_.empty() && platform::fileKind(fileName_) != platform::FileKind::missing) {
        platform::Expected<std::string> bytes = platform::readFileBytes(fileName_);
        if (!bytes) throw ProjectError(bytes.reason());
        source = std::move(*bytes);
    }
    if (const auto admitted = platform::admitXml(source); !admitted) {
        throw ProjectError("Project Data is invalid: " + admitted.reason());
    }
    // Parsed aside, so a rejected file leaves the project as it was.
    auto document = project_file_xml::newDocument();
    const tinyxml2::XMLError status = document->Parse(source.data(), source.size());
    if (!parserCompleted(status)) throw ProjectError(document->ErrorStr());
    const bool valid = document->RootElement() != nullptr;
    if (!valid) {
        platform::showMessage(nullptr, "Project Data is invalid!", "Error",
                              platform::MessageButtons::Ok, platform::MessageIcon::Information);
        if (invalid == InvalidDocument::keepProject) return false;
        document = parseEmptyProjectDocument();
    }
    // The swap comes before readConfig and ProjectLoaded because both work on the current
    // document. Element pointers taken from the old document end here.
    document_ = std::move(document);
    readConfig();
    projectUI_.ProjectLoaded(this);
    return valid;
}

// Needs a document with a root, which Load guarantees. Settings whose element is missing keep
// their value, and when an element occurs twice the later one wins.
void TProject::readConfig() {
    const tinyxml2::XMLElement* config =
        document_->RootElement()->FirstChildElement(element::kConfig);
    if (!config) return;
    for (const auto* element = config->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        const std::string_view name = element->Name();
        // One element can feed several slots, its text and each of its attributes, so the search
        // goes on after a match.
        for (const config_table::Slot& slot : config_table::slots()) {
            if (slot.element == name) {
                config_table::readValue(slot, readSlotText(*element, slot), settings);
            }
        }
    }
}

// Returns false without a file name and throws when the file cannot be replaced. The document is
// rebuilt before the write, so earlier element pointers are invalid even when the write fails.
bool TProject::Save() {
    if (fileName_.empty()) return false;
    buildDocument();
    const std::string text = project_file_xml::format(*document_);
    if (const auto saved = platform::replaceFileSafely(fileName_, text); !saved)
        throw ProjectError(saved.reason());
    return true;
}

void TProject::buildDocument() {
    document_ = project_file_xml::newDocument();
    tinyxml2::XMLDocument& document = *document_;
    document.InsertEndChild(document.NewDeclaration("xml version=\"1.0\""));
    tinyxml2::XMLElement* root = appendElement(document, element::kProject);
    tinyxml2::XMLElement* version = appendElement(*root, element::kVersion);
    version->SetAttribute(attribute::kMajor, versionMajorText().c_str());
    version->SetAttribute(attribute::kMinor, versionMinorText().c_str());
    tinyxml2::XMLElement* config = appendElement(*root, element::kConfig);
    // The toc element is placed after config now, although it is filled in the middle of the loop
    // below.
    tinyxml2::XMLElement* toc = appendElement(*root, element::kToc);

    tinyxml2::XMLElement* element = nullptr;
    for (const config_table::Slot& slot : config_table::slots()) {
        // A new element starts whenever the name changes, so the slots of one element must stand
        // next to each other in the table. Separated ones would produce two elements of the same
        // name, and reading the second would reset what the first had set.
        if (!element || slot.element != element->Name()) {
            // The UI writes the contents when the loop moves on from this element, so at least one
            // slot of another element has to follow it in the table.
            if (element && element->Name() == config_table::kTocFollows) {
                projectUI_.WriteToc(&document, toc);
            }
            element = appendElement(*config, std::string(slot.element).c_str());
        }
        writeSlot(*element, slot, settings);
    }
}

// Adds an empty toc at the end of the root when there is none, so a lookup can change the
// document. The result is null only while the document has no root.
tinyxml2::XMLElement* TProject::FindTocElement() {
    tinyxml2::XMLElement* root = document_->RootElement();
    if (!root) return nullptr;
    tinyxml2::XMLElement* toc = root->FirstChildElement(element::kToc);
    return toc ? toc : appendElement(*root, element::kToc);
}

void TProject::ReplaceTocElement(tinyxml2::XMLElement* element) {
    if (!element) return;
    tinyxml2::XMLElement* toc = FindTocElement();
    // Handing in the current toc must stop here, since the next step would delete it before
    // inserting it again.
    if (!toc || toc == element) return;
    tinyxml2::XMLElement* root = document_->RootElement();
    // Deleting frees the old toc with all its entries. The new element must come from this same
    // document, because tinyxml2 does not insert nodes of another one.
    root->DeleteChild(toc);
    root->InsertEndChild(element);
}

// Load takes a missing file for an empty project, so the file is checked first, and both a false
// result and a ProjectError become a Failure that starts with the file name.
platform::Expected<void> loadExistingProject(TProject& project) {
    const std::string& file = project.FileName();
    if (file.empty() || platform::fileKind(file) == platform::FileKind::missing)
        return platform::Failure{"no such project file: " + file};
    try {
        if (!project.Load()) return platform::Failure{file + ": not a valid project file"};
    } catch (const ProjectError& error) {
        return platform::Failure{file + ": " + error.what()};
    }
    return {};
}

}  // namespace project
