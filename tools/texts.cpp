/*
 * Works out which languages the user reads from the locale variables, and loads the translations
 * for the first one that can be served. The list from messageLanguages goes to catalogueFor, which
 * matches it against the built-in catalogues and has fromTs parse the chosen one into a map;
 * translate then looks texts up there. Having no catalogue and missing a text in one look alike to
 * the user: the source text shows. The map inside a TextCatalogue is the only state kept between
 * calls.
 */
#include "texts.h"

#include <tinyxml2.h>

#include <cstdlib>

namespace qbc {

namespace {

// The text of a .ts <source> or <translation>: its text, with the
// characters XML cannot hold written as <byte value="x1b"/>.
std::string tsText(const tinyxml2::XMLElement& element) {
    std::string text;
    // Text and byte elements can alternate, so the children are joined in document order: "a", a
    // byte element with "x9" and "b" give a, a tab and b. Other elements add nothing.
    for (const tinyxml2::XMLNode* node = element.FirstChild(); node; node = node->NextSibling()) {
        if (const tinyxml2::XMLText* part = node->ToText()) {
            text += part->Value();
        } else if (const tinyxml2::XMLElement* byte = node->ToElement();
                   byte && std::string_view(byte->Name()) == "byte") {
            const char* value = byte->Attribute("value");
            // A leading x means hexadecimal and is skipped before parsing: "x1b" and "27" both
            // give the character 27.
            if (value && (value[0] == 'x' || value[0] == 'X'))
                text += static_cast<char>(std::strtoul(value + 1, nullptr, 16));
            else if (value)
                text += static_cast<char>(std::strtoul(value, nullptr, 10));
        }
    }
    return text;
}

bool isFinished(const tinyxml2::XMLElement& translation) {
    const char* type = translation.Attribute("type");
    // A finished translation carries no type; any type that is not empty, such as "unfinished" or
    // "vanished", rules it out.
    return !type || std::string_view(type).empty();
}

// "zh_CN.UTF-8@modifier" without its codeset and modifier.
std::string languageOf(std::string_view locale) {
    return std::string(locale.substr(0, locale.find_first_of(".@")));
}

// Whether texts written for `catalogue` serve a reader of `wanted`, both
// "language" or "language_TERRITORY": the same language, in the same
// territory unless one of them names none.
bool serves(std::string_view catalogue, std::string_view wanted) {
    const std::size_t catalogueSplit = catalogue.find('_');
    const std::size_t wantedSplit = wanted.find('_');
    // Without an underscore the split is npos and substr keeps the whole name. For "zh_CN" and
    // "zh_TW" the languages agree here, then "_CN" and "_TW" differ below.
    if (catalogue.substr(0, catalogueSplit) != wanted.substr(0, wantedSplit)) return false;
    return catalogueSplit == std::string_view::npos || wantedSplit == std::string_view::npos ||
           catalogue.substr(catalogueSplit) == wanted.substr(wantedSplit);
}

}  // namespace

std::optional<TextCatalogue> TextCatalogue::fromTs(std::string_view ts, std::string_view context) {
    tinyxml2::XMLDocument document;
    if (document.Parse(ts.data(), ts.size()) != tinyxml2::XML_SUCCESS) return std::nullopt;
    const tinyxml2::XMLElement* root = document.FirstChildElement("TS");
    if (!root) return std::nullopt;
    TextCatalogue catalogue;
    for (const tinyxml2::XMLElement* group = root->FirstChildElement("context"); group;
         group = group->NextSiblingElement("context")) {
        const tinyxml2::XMLElement* name = group->FirstChildElement("name");
        // Contexts of the same name all add to one map.
        if (!name || tsText(*name) != context) continue;
        for (const tinyxml2::XMLElement* message = group->FirstChildElement("message"); message;
             message = message->NextSiblingElement("message")) {
            const tinyxml2::XMLElement* source = message->FirstChildElement("source");
            const tinyxml2::XMLElement* translation = message->FirstChildElement("translation");
            if (!source || !translation || !isFinished(*translation)) continue;
            std::string translated = tsText(*translation);
            if (!translated.empty())
                catalogue.translations_.insert_or_assign(tsText(*source), std::move(translated));
        }
    }
    return catalogue;
}

std::string_view TextCatalogue::translate(std::string_view source) const {
    const auto found = translations_.find(std::string(source));
    // The view points into the catalogue or at the caller's own text, so it must not outlive
    // either.
    return found == translations_.end() ? source : std::string_view(found->second);
}

std::vector<std::string> messageLanguages(const EnvironmentLookup& lookup) {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    const std::string language = languageOf(locale);
    // This comes before LANGUAGE is read, since the C locale overrides that list. With no variable
    // set the language is empty and ends here too.
    if (language.empty() || language == "C" || language == "POSIX") return {};

    std::vector<std::string> languages;
    const char* list = lookup("LANGUAGE");
    std::string_view rest = list ? list : "";
    while (!rest.empty()) {
        const std::size_t end = rest.find(':');
        const std::string listed = languageOf(rest.substr(0, end));
        if (!listed.empty()) languages.push_back(listed);
        // "en:zh_CN" gives "en" and leaves "zh_CN"; that has no colon, so it is taken whole and
        // the rest becomes empty, which ends the loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    if (languages.empty()) languages.push_back(language);
    return languages;
}

std::optional<TextCatalogue> catalogueFor(const std::vector<std::string>& languages,
                                          std::span<const BuiltInCatalogue> catalogues,
                                          std::string_view context) {
    for (const std::string& wanted : languages) {
        // "en" names no territory and so serves en_GB or en_US as well. Testing it before the
        // catalogues keeps a reader of English, then Chinese, from getting Chinese.
        if (serves("en", wanted)) return std::nullopt;
        for (const BuiltInCatalogue& catalogue : catalogues) {
            // The first catalogue that serves decides: if its text cannot be parsed the result is
            // nullopt, and later languages are not tried.
            if (serves(catalogue.language, wanted))
                return TextCatalogue::fromTs(catalogue.ts, context);
        }
    }
    return std::nullopt;
}

}  // namespace qbc
