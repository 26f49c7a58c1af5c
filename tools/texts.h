#pragma once
// qbc's own sentences in the user's language, without Qt at run time: the
// translations come from a Qt Linguist file (.ts), kept up to date by
// lupdate and built into the program as it stands.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qbc {

// The finished translations of one context of a .ts file.
class TextCatalogue {
public:
    // nullopt when `ts` is not a .ts file. Unfinished, vanished and obsolete
    // translations are left out, as are empty ones: their source texts show.
    static std::optional<TextCatalogue> fromTs(std::string_view ts, std::string_view context);

    // The translation of `source`, or `source` itself.
    std::string_view translate(std::string_view source) const;

private:
    std::unordered_map<std::string, std::string> translations_;
};

// Reads one environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The languages the user reads messages in, first choice first, taken from
// the environment as the C library takes them for its message catalogues:
// the list in LANGUAGE (separated by ':'), unless the locale of messages
// (the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty) is
// the C locale, which means English; without LANGUAGE, that locale alone.
// Each comes as "language" or "language_TERRITORY", without its codeset or
// modifier ("zh_CN.UTF-8" gives "zh_CN").
std::vector<std::string> messageLanguages(const EnvironmentLookup& lookup);

// A .ts file built into the program, and the language it translates to.
struct BuiltInCatalogue {
    std::string_view language;  // "zh_CN"
    std::string_view ts;
};

// The catalogue of `context` for the first of `languages` that is English,
// the language of the source texts (nullopt), or that one of `catalogues`
// serves: the same language, in the same territory unless one of them names
// none ("zh_CN" serves "zh" and "zh_CN", not "zh_TW"). nullopt when none is.
std::optional<TextCatalogue> catalogueFor(const std::vector<std::string>& languages,
                                          std::span<const BuiltInCatalogue> catalogues,
                                          std::string_view context);

}  // namespace qbc
