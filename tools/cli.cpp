#include "cli.h"

#include "texts.h"

#include "project/toc.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <iostream>
#include <system_error>

#include <langinfo.h>
#include <locale.h>

namespace qbc {

namespace {
std::vector<Verb>& verbTable() {
    static std::vector<Verb> table;
    return table;
}

// The translations of qbc's sentences, made by the build from
// translations/qbc_zh_CN.ts.
constexpr unsigned char kChineseTs[] = {
#include "qbc_zh_CN.ts.inc"
};

// The catalogue for the user's language, read on first use; null for English.
const TextCatalogue* userCatalogue() {
    static const std::optional<TextCatalogue> catalogue = [] {
        const std::array builtIn{BuiltInCatalogue{
            "zh_CN", {reinterpret_cast<const char*>(kChineseTs), sizeof kChineseTs}}};
        const auto environment = [](const char* name) -> const char* { return std::getenv(name); };
        return catalogueFor(messageLanguages(environment), builtIn, "qbc");
    }();
    return catalogue ? &*catalogue : nullptr;
}

// The character classes of the terminal's encoding, as the user's locale
// names it (qbc itself stays in the C locale). Where that says nothing (the
// C locale, or a locale the system lacks), UTF-8: qbc's own translations
// are UTF-8, and so is nearly every terminal.
locale_t outputLocale() {
    static const locale_t locale = [] {
        const locale_t none = static_cast<locale_t>(0);
        const locale_t user = ::newlocale(LC_CTYPE_MASK, "", none);
        if (user && std::string_view(::nl_langinfo_l(CODESET, user)) != "ANSI_X3.4-1968")
            return user;
        if (user) ::freelocale(user);
        const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", none);
        return utf8 ? utf8 : ::newlocale(LC_CTYPE_MASK, "C", none);
    }();
    return locale;
}

// How many bytes from the start of `text` (which begins with a byte of 0x80
// or above) form one character to copy as it is; 0 when the first byte must
// be escaped. A byte from 0x80 to 0x9F is a C1 control in a single-byte
// encoding such as ISO 8859-1 and a stray byte in UTF-8, which a terminal
// may still read as one (0x9B starts an escape sequence); it is text only
// where a multi-byte encoding such as GBK makes it part of a character.
// Bytes from 0xA0 on that the encoding cannot read are copied as before.
std::size_t printableCharacterLength(std::string_view text) {
    const locale_t locale = outputLocale();
    const locale_t previous = locale ? ::uselocale(locale) : static_cast<locale_t>(0);
    std::mbstate_t state{};
    wchar_t character = 0;
    const std::size_t length = std::mbrtowc(&character, text.data(), text.size(), &state);
    const bool decoded = length != static_cast<std::size_t>(-1) &&
                         length != static_cast<std::size_t>(-2) && length > 0;
    const bool control = decoded && std::iswcntrl(static_cast<wint_t>(character));
    if (previous) ::uselocale(previous);
    if (control) return 0;
    if (decoded) return length;
    return static_cast<unsigned char>(text.front()) >= 0xA0 ? 1 : 0;
}

}  // namespace

bool registerVerb(const Verb& verb) {
    auto& table = verbTable();
    auto at = std::lower_bound(table.begin(), table.end(), verb, [](const Verb& a, const Verb& b) {
        return std::string_view(a.name) < std::string_view(b.name);
    });
    table.insert(at, verb);
    return true;
}

const std::vector<Verb>& verbs() { return verbTable(); }

std::string printable(std::string_view text, bool keepNewlines) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 0x20 && byte < 0x7F) || (keepNewlines && c == '\n')) {
            shown += c;
            ++at;
            continue;
        }
        if (byte >= 0x80) {
            if (const std::size_t length = printableCharacterLength(text.substr(at))) {
                shown.append(text, at, length);
                at += length;
                continue;
            }
        }
        shown += "\\x";
        shown += kHex[byte >> 4];
        shown += kHex[byte & 0xF];
        ++at;
    }
    return shown;
}

std::string tr(const char* text, std::initializer_list<std::string_view> arguments) {
    const TextCatalogue* catalogue = userCatalogue();
    const std::string_view translated = catalogue ? catalogue->translate(text) : text;
    std::string filled;
    filled.reserve(translated.size());
    for (std::size_t i = 0; i < translated.size(); ++i) {
        const char next = i + 1 < translated.size() ? translated[i + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        if (translated[i] == '%' && next >= '1' && next <= '9' && index < arguments.size()) {
            filled += arguments.begin()[index];
            ++i;
        } else {
            filled += translated[i];
        }
    }
    return filled;
}

int printUsage(const Verb& verb) {
    std::cout << tr(verb.usage);
    return kExitOk;
}

int usageError(const Verb& verb, std::string_view message) {
    std::cerr << "qbc " << verb.name << ": " << printable(message) << "\n\n" << tr(verb.usage);
    return kExitUsage;
}

int failure(std::string_view verbName, std::string_view message) {
    std::cerr << "qbc " << verbName << ": " << printable(message) << '\n';
    return kExitFailure;
}

std::string currentFolder() {
    std::error_code error;
    return std::filesystem::current_path(error).string();
}

void printTocEntries(std::ostream& out, const project::TocNode& node, int depth) {
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        const project::TocNode& entry = node.child(i);
        out << std::string(static_cast<std::size_t>(2 * depth), ' ') << printable(entry.caption);
        if (!entry.url().empty()) out << " -> " << printable(entry.url());
        out << '\n';
        printTocEntries(out, entry, depth + 1);
    }
}

namespace {
bool listed(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

Arguments::Arguments(const std::vector<std::string>& args, std::vector<std::string> valueOptions,
                     std::vector<std::string> flagOptions) {
    flagOptions.insert(flagOptions.end(), {"--help", "-h"});
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            positional_.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        if (listed(flagOptions, name) && !inlineValue) {
            options_.emplace_back(name, std::string());
        } else if (listed(valueOptions, name)) {
            if (!inlineValue && i + 1 >= args.size()) {
                // Named with qbc::, lupdate files the texts under "qbc", not
                // under this class.
                scanned_ = platform::Failure{qbc::tr("option %1 needs a value", {name})};
                return;
            }
            options_.emplace_back(name, inlineValue ? *inlineValue : args[++i]);
        } else {
            scanned_ = platform::Failure{qbc::tr("unknown option %1", {arg})};
            return;
        }
    }
}

bool Arguments::has(std::string_view option) const {
    return std::any_of(options_.begin(), options_.end(),
                       [&](const auto& entry) { return entry.first == option; });
}

std::optional<std::string> Arguments::value(std::string_view option) const {
    // The last occurrence wins, as on most command lines.
    for (auto it = options_.rbegin(); it != options_.rend(); ++it) {
        if (it->first == option) return it->second;
    }
    return std::nullopt;
}

std::vector<std::string> Arguments::values(std::string_view option) const {
    std::vector<std::string> found;
    for (const auto& [name, value] : options_) {
        if (name == option) found.push_back(value);
    }
    return found;
}

}  // namespace qbc
