#include "compile_settings.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <string_view>

namespace engine {

const std::array<const char*, kToolbarButtonCount> kToolbarButtonNames = {
    "back", "forward", "stop", "refresh", "home", "print",
    "textsize", "fullscreen", "contents", "bookmarks", "exit"};

namespace {

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

// White space of the C locale; bytes of multi-byte characters never match.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// All text and CDATA inside the element, at any depth, in document order.
void appendText(const XMLNode& node, std::string& out) {
    for (const XMLNode* child = node.FirstChild(); child; child = child->NextSibling()) {
        if (const auto* text = child->ToText()) {
            out += text->Value();
        } else if (child->ToElement()) {
            appendText(*child, out);
        }
    }
}

std::string textContent(const XMLElement& element) {
    std::string text;
    appendText(element, text);
    return text;
}

std::string attributeText(const XMLElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value ? value : "";
}

std::string firstCdata(const XMLElement& element) {
    for (const XMLNode* child = element.FirstChild(); child; child = child->NextSibling()) {
        if (const auto* text = child->ToText(); text && text->CData()) return text->Value();
    }
    return "";
}

bool isYes(std::string_view text) { return text == "yes"; }
bool yesText(const XMLElement& element) { return isYes(textContent(element)); }
bool yesAttribute(const XMLElement& element, const char* name) {
    return isYes(attributeText(element, name));
}

void readWindowSize(const XMLElement& element, CompileSettings& settings) {
    const std::string mode = textContent(element);
    if (mode == "fullscreen") {
        settings.windowSizeMode = kWindowFullScreen;
    } else if (mode == "normal") {
        settings.windowSizeMode = kWindowNormal;
    } else if (mode == "maximize") {
        settings.windowSizeMode = kWindowMaximised;
    } else if (mode == "customize") {
        settings.windowSizeMode = kWindowCustomSize;
        settings.windowWidth = attributeText(element, "cx");
        settings.windowHeight = attributeText(element, "cy");
    }
}

void readToolbarButtons(const XMLElement& element, CompileSettings& settings) {
    for (std::size_t i = 0; i < kToolbarButtonCount; ++i) {
        settings.toolbarButtonOptions[i] =
            parseLeadingInteger(element.Attribute(kToolbarButtonNames[i]));
    }
}

using ElementReader = void (*)(const XMLElement&, CompileSettings&);

struct ElementRule {
    std::string_view name;
    ElementReader read;
};

// One rule per config element the engine reads.
const ElementRule kElementRules[] = {
    {"title", [](const XMLElement& e, CompileSettings& s) { s.bookTitle = textContent(e); }},
    {"customize_ebook_icon",
     [](const XMLElement& e, CompileSettings& s) { s.customIcon = yesText(e); }},
    {"ebook_icon", [](const XMLElement& e, CompileSettings& s) { s.iconFile = textContent(e); }},
    {"ebook_directory",
     [](const XMLElement& e, CompileSettings& s) { s.sourceFolder = textContent(e); }},
    {"target_directory",
     [](const XMLElement& e, CompileSettings& s) { s.outputFolder = textContent(e); }},
    {"ebk_filename",
     [](const XMLElement& e, CompileSettings& s) { s.bookFileName = textContent(e); }},
    {"self_executable",
     [](const XMLElement& e, CompileSettings& s) { s.selfExecutable = yesText(e); }},
    {"show_splash",
     [](const XMLElement& e, CompileSettings& s) {
         s.showSplash = yesText(e);
         s.splashDelay = attributeText(e, "delay_time");
         s.splashClosesByMouse = yesAttribute(e, "close_by_mouse");
         s.splashClosesByKey = yesAttribute(e, "close_by_key");
     }},
    {"splash_image",
     [](const XMLElement& e, CompileSettings& s) { s.splashImage = textContent(e); }},
    {"customized_logo",
     [](const XMLElement& e, CompileSettings& s) { s.customLogo = yesText(e); }},
    {"logo_image", [](const XMLElement& e, CompileSettings& s) { s.logoImage = textContent(e); }},
    {"logo_url", [](const XMLElement& e, CompileSettings& s) { s.logoLink = textContent(e); }},
    {"logo_tooltip",
     [](const XMLElement& e, CompileSettings& s) { s.logoTooltip = textContent(e); }},
    {"compress_option",
     [](const XMLElement& e, CompileSettings& s) {
         s.betterCompression = textContent(e) == "better ratio";
     }},
    {"start_page", [](const XMLElement& e, CompileSettings& s) { s.startPage = textContent(e); }},
    {"ebook_bars",
     [](const XMLElement& e, CompileSettings& s) {
         s.menuBar = yesAttribute(e, "menubar");
         s.toolBar = yesAttribute(e, "toolbar");
         s.searchBar = yesAttribute(e, "searchbar");
         s.statusBar = yesAttribute(e, "statusbar");
     }},
    {"window_size", readWindowSize},
    {"border_style",
     [](const XMLElement& e, CompileSettings& s) { s.borderStyle = textContent(e); }},
    {"border_icon",
     [](const XMLElement& e, CompileSettings& s) {
         s.closeBox = attributeText(e, "close");
         s.minimiseBox = attributeText(e, "minimize");
         s.maximiseBox = attributeText(e, "maximize");
     }},
    {"enable_toc",
     [](const XMLElement& e, CompileSettings& s) {
         s.contentsTree = yesText(e);
         s.contentsAtStartup = yesAttribute(e, "show_at_startup");
     }},
    {"show_ebk_source_tree",
     [](const XMLElement& e, CompileSettings& s) { s.sourceTree = yesText(e); }},
    {"about_dialog",
     [](const XMLElement& e, CompileSettings& s) {
         s.standardAboutDialog = attributeText(e, "sys") == "true";
         s.aboutBackgroundImage = attributeText(e, "defdlg_background_image");
         s.aboutContentFile = attributeText(e, "content_file");
         s.aboutWidth = attributeText(e, "cx");
         s.aboutHeight = attributeText(e, "cy");
     }},
    {"author", [](const XMLElement& e, CompileSettings& s) { s.author = textContent(e); }},
    {"homepage", [](const XMLElement& e, CompileSettings& s) { s.homePage = textContent(e); }},
    {"email", [](const XMLElement& e, CompileSettings& s) { s.email = textContent(e); }},
    {"copyright", [](const XMLElement& e, CompileSettings& s) { s.copyright = textContent(e); }},
    {"comments", [](const XMLElement& e, CompileSettings& s) { s.comments = firstCdata(e); }},
    {"guid", [](const XMLElement& e, CompileSettings& s) { s.bookGuid = textContent(e); }},
    {"toolbar_button_options", readToolbarButtons},
    {"window_pos",
     [](const XMLElement& e, CompileSettings& s) {
         s.windowPosition = textContent(e);
         s.windowLeft = attributeText(e, "left");
         s.windowTop = attributeText(e, "top");
     }},
};

}  // namespace

void readSettings(const XMLElement& config, CompileSettings& settings) {
    for (const XMLElement* element = config.FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        const std::string_view name = element->Name();
        for (const ElementRule& rule : kElementRules) {
            if (rule.name == name) {
                rule.read(*element, settings);
                break;
            }
        }
    }
}

std::int32_t parseLeadingInteger(const char* text) {
    if (!text) return 0;
    while (isBlank(*text)) ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        magnitude = std::min(magnitude * 10 + (*text - '0'), kLimit + 1);
    }
    if (negative) return static_cast<std::int32_t>(-magnitude);
    return static_cast<std::int32_t>(std::min(magnitude, kLimit));
}

std::string trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

void normaliseSettings(CompileSettings& settings) {
    settings.sourceFolder = trimmed(settings.sourceFolder);
    settings.outputFolder = trimmed(settings.outputFolder);
    settings.bookFileName = trimmed(settings.bookFileName);
    if (settings.bookTitle.empty()) settings.bookTitle = "My New Book";
}

}  // namespace engine
