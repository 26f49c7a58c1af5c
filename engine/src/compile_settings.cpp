/*
 * Fills a CompileSettings from the children of a config element by table lookup: readSettings
 * matches each child's name against kElementRules and runs that rule's reader, which writes
 * straight into the settings. The readers share small helpers that turn element text and
 * attributes into strings, flags or integers. An attribute missing from an element that is present
 * reads as empty text, so it can replace a default. normaliseSettings is a separate pass that
 * readSettings does not call, so it has to run after reading.
 */
#include "compile_settings.h"

#include "platform/text.h"
#include "vocabulary/cdata_text.h"
#include "vocabulary/project_file_words.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <string_view>

namespace engine {

namespace {

namespace el = vocabulary::element;
namespace at = vocabulary::attribute;

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

// White space of the C locale; bytes of multi-byte characters never match.
// All text and CDATA inside the element, at any depth, in document order.
void appendText(const XMLNode& node, std::string& out) {
    for (const XMLNode* child = node.FirstChild(); child; child = child->NextSibling()) {
        // tinyxml2 represents CDATA sections as text nodes too, so this one test covers both.
        if (const auto* text = child->ToText()) {
            out += text->Value();
        } else if (child->ToElement()) {
            appendText(*child, out);
        }
    }
}

// Nested markup is flattened: a<b>c</b>d gives "acd". Comments between the pieces add nothing.
std::string textContent(const XMLElement& element) {
    std::string text;
    appendText(element, text);
    return text;
}

// An absent attribute and an empty one look the same to callers. The null from Attribute must not
// reach the std::string constructor.
std::string attributeText(const XMLElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value ? value : "";
}

// An exact comparison: surrounding blanks or different letter case make the flag false.
bool isYes(std::string_view text) { return text == vocabulary::kYes; }
bool yesText(const XMLElement& element) { return isYes(textContent(element)); }
bool yesAttribute(const XMLElement& element, const char* name) {
    return isYes(attributeText(element, name));
}

void readWindowSize(const XMLElement& element, CompileSettings& settings) {
    const auto size = vocabulary::kWindowSizeWords.find(textContent(element));
    // An unknown word leaves the size, width and height as they were.
    if (!size) return;
    settings.windowSize = *size;
    // For the other sizes the two attributes are ignored, and width and height keep their earlier
    // values.
    if (*size == vocabulary::WindowSize::Customize) {
        settings.windowWidth = attributeText(element, at::kCx);
        settings.windowHeight = attributeText(element, at::kCy);
    }
}

void readToolbarButtons(const XMLElement& element, CompileSettings& settings) {
    for (std::size_t i = 0; i < vocabulary::kToolbarButtonCount; ++i) {
        // The loop index doubles as the enum value, so ToolbarButton has to run from 0 without
        // gaps for names and array slots to match.
        const auto button = static_cast<vocabulary::ToolbarButton>(i);
        // A missing attribute arrives as null and gives 0, so one element sets the whole array,
        // including buttons it does not mention.
        settings.toolbarButtonOptions[i] =
            parseLeadingInteger(element.Attribute(vocabulary::kToolbarButtonNames.c_str(button)));
    }
}

using ElementReader = void (*)(const XMLElement&, CompileSettings&);

// The readers are plain function pointers, so a lambda in the table must not capture anything.
struct ElementRule {
    std::string_view name;
    ElementReader read;
};

// One rule per config element the engine reads.
const ElementRule kElementRules[] = {
    {el::kTitle, [](const XMLElement& e, CompileSettings& s) { s.bookTitle = textContent(e); }},
    {el::kCustomizeEbookIcon,
     [](const XMLElement& e, CompileSettings& s) { s.customIcon = yesText(e); }},
    {el::kEbookIcon, [](const XMLElement& e, CompileSettings& s) { s.iconFile = textContent(e); }},
    {el::kEbookDirectory,
     [](const XMLElement& e, CompileSettings& s) { s.sourceFolder = textContent(e); }},
    {el::kTargetDirectory,
     [](const XMLElement& e, CompileSettings& s) { s.outputFolder = textContent(e); }},
    {el::kEbkFilename,
     [](const XMLElement& e, CompileSettings& s) { s.bookFileName = textContent(e); }},
    {el::kSelfExecutable,
     [](const XMLElement& e, CompileSettings& s) { s.selfExecutable = yesText(e); }},
    {el::kShowSplash,
     [](const XMLElement& e, CompileSettings& s) {
         // The element's text is the switch; its attributes are read even when the switch is off.
         s.showSplash = yesText(e);
         s.splashDelay = attributeText(e, at::kDelayTime);
         s.splashClosesByMouse = yesAttribute(e, at::kCloseByMouse);
         s.splashClosesByKey = yesAttribute(e, at::kCloseByKey);
     }},
    {el::kSplashImage,
     [](const XMLElement& e, CompileSettings& s) { s.splashImage = textContent(e); }},
    {el::kCustomizedLogo,
     [](const XMLElement& e, CompileSettings& s) { s.customLogo = yesText(e); }},
    {el::kLogoImage, [](const XMLElement& e, CompileSettings& s) { s.logoImage = textContent(e); }},
    {el::kLogoUrl, [](const XMLElement& e, CompileSettings& s) { s.logoLink = textContent(e); }},
    {el::kLogoTooltip,
     [](const XMLElement& e, CompileSettings& s) { s.logoTooltip = textContent(e); }},
    {el::kCompressOption,
     [](const XMLElement& e, CompileSettings& s) {
         // The field starts as true, so fast compression needs this element to be present with
         // some other text.
         s.betterCompression =
             textContent(e) ==
             vocabulary::kCompressOptionWords[vocabulary::CompressOption::BetterRatio];
     }},
    {el::kStartPage, [](const XMLElement& e, CompileSettings& s) { s.startPage = textContent(e); }},
    {el::kEbookBars,
     [](const XMLElement& e, CompileSettings& s) {
         // The bars default to shown, but once this element exists each bar needs its own yes:
         // with only the menubar attribute given, the other three are switched off.
         s.menuBar = yesAttribute(e, at::kMenubar);
         s.toolBar = yesAttribute(e, at::kToolbar);
         s.searchBar = yesAttribute(e, at::kSearchbar);
         s.statusBar = yesAttribute(e, at::kStatusbar);
     }},
    {el::kWindowSize, readWindowSize},
    {el::kBorderStyle,
     [](const XMLElement& e, CompileSettings& s) { s.borderStyle = textContent(e); }},
    {el::kBorderIcon,
     [](const XMLElement& e, CompileSettings& s) {
         // Kept as text rather than passed through isYes, so a missing attribute stays visible as
         // an empty string.
         s.closeBox = attributeText(e, at::kClose);
         s.minimiseBox = attributeText(e, at::kMinimize);
         s.maximiseBox = attributeText(e, at::kMaximize);
     }},
    {el::kEnableToc,
     [](const XMLElement& e, CompileSettings& s) {
         s.contentsTree = yesText(e);
         s.contentsAtStartup = yesAttribute(e, at::kShowAtStartup);
     }},
    {el::kShowEbkSourceTree,
     [](const XMLElement& e, CompileSettings& s) { s.sourceTree = yesText(e); }},
    {el::kAboutDialog,
     [](const XMLElement& e, CompileSettings& s) {
         // Compared with kTrue, unlike the flags that go through isYes.
         s.standardAboutDialog = attributeText(e, at::kSys) == vocabulary::kTrue;
         s.aboutBackgroundImage = attributeText(e, at::kDefdlgBackgroundImage);
         s.aboutContentFile = attributeText(e, at::kContentFile);
         s.aboutWidth = attributeText(e, at::kCx);
         s.aboutHeight = attributeText(e, at::kCy);
     }},
    {el::kAuthor, [](const XMLElement& e, CompileSettings& s) { s.author = textContent(e); }},
    {el::kHomepage, [](const XMLElement& e, CompileSettings& s) { s.homePage = textContent(e); }},
    {el::kEmail, [](const XMLElement& e, CompileSettings& s) { s.email = textContent(e); }},
    {el::kCopyright, [](const XMLElement& e, CompileSettings& s) { s.copyright = textContent(e); }},
    {el::kComments,
     [](const XMLElement& e, CompileSettings& s) { s.comments = vocabulary::joinedCdata(e); }},
    {el::kGuid, [](const XMLElement& e, CompileSettings& s) { s.bookGuid = textContent(e); }},
    {el::kToolbarButtonOptions, readToolbarButtons},
    {el::kWindowPos,
     [](const XMLElement& e, CompileSettings& s) {
         s.windowPosition = textContent(e);
         s.windowLeft = attributeText(e, at::kLeft);
         s.windowTop = attributeText(e, at::kTop);
     }},
};

}  // namespace

// When an element occurs twice the later one wins, because its reader assigns again: titles "A"
// and then "B" leave "B".
void readSettings(const XMLElement& config, CompileSettings& settings) {
    for (const XMLElement* element = config.FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        const std::string_view name = element->Name();
        for (const ElementRule& rule : kElementRules) {
            if (rule.name == name) {
                rule.read(*element, settings);
                // Names in the table are expected to be unique; of two rules with one name, only
                // the first would run.
                break;
            }
        }
    }
}

// For example, " -12px" gives -12, while "abc" and null give 0.
std::int32_t parseLeadingInteger(const char* text) {
    if (!text) return 0;
    while (platform::isBlank(*text)) ++text;
    const bool negative = *text == '-';
    // At most one sign is skipped, so "+-5" stops at the minus and gives 0.
    if (*text == '-' || *text == '+') ++text;
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    // The cast is needed because isdigit is undefined for negative char values. The terminating
    // zero is no digit, so it ends the loop.
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        // Clamping at every step keeps the next product within 64 bits however many digits follow.
        // The cap is 2147483648, one above the positive limit, because that is the magnitude of
        // the lowest 32-bit value.
        magnitude = std::min(magnitude * 10 + (*text - '0'), kLimit + 1);
    }
    if (negative) return static_cast<std::int32_t>(-magnitude);
    // The positive side is one smaller: "2147483648" becomes 2147483647, while "-2147483648" is
    // kept exactly.
    return static_cast<std::int32_t>(std::min(magnitude, kLimit));
}

void normaliseSettings(CompileSettings& settings) {
    // Bytes of multi-byte characters are never blanks in the supported code
    // pages.
    settings.sourceFolder = std::string(platform::trimBlanks(settings.sourceFolder));
    // A new string is built before the assignment, so the trimmed text is never read from the
    // string being overwritten.
    settings.outputFolder = std::string(platform::trimBlanks(settings.outputFolder));
    settings.bookFileName = std::string(platform::trimBlanks(settings.bookFileName));
    // The title is not trimmed, so one made only of blanks counts as present and is kept.
    if (settings.bookTitle.empty()) settings.bookTitle = "My New Book";
}

}  // namespace engine
