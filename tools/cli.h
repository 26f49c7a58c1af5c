#pragma once
// The verb table and argument helpers of `qbc`. Each verb lives in its own
// file and registers itself with QBC_VERB.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qbc {

// Exit statuses of every verb.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

using VerbFunction = int (*)(const std::vector<std::string>& args);

struct Verb {
    const char* name;
    const char* summary;  // one line for `qbc --help`
    const char* usage;    // full text for `qbc VERB --help`
    VerbFunction run;     // receives the arguments after the verb
};

// Registers a verb; used through QBC_VERB at namespace scope.
bool registerVerb(const Verb& verb);
const std::vector<Verb>& verbs();

// `text` fit for a terminal: every control byte (and DEL) is written as
// \xNN, so that no name or text from a book or project can send escape
// sequences; with `keepNewlines`, line ends stay (multi-line values).
std::string printable(std::string_view text, bool keepNewlines = false);

// A usage error: prints "qbc VERB: message" and the verb's usage line to
// stderr, and returns kExitUsage.
int usageError(const Verb& verb, std::string_view message);
// A failure: prints "qbc VERB: message" to stderr and returns kExitFailure.
// Both print the message through printable().
int failure(std::string_view verbName, std::string_view message);

// The folder relative paths on the command line are taken from; empty when it
// cannot be determined, which leaves such paths relative.
std::string currentFolder();

// Simple option scanner: "--name value", "--name=value", "-C value", flags,
// and positional arguments, in any order ("--" ends options).
class Arguments {
public:
    // `valueOptions` take a value; `flagOptions` do not. Unknown options and
    // missing values are reported through error().
    Arguments(const std::vector<std::string>& args, std::vector<std::string> valueOptions,
              std::vector<std::string> flagOptions);

    const std::optional<std::string>& error() const { return error_; }
    bool has(std::string_view option) const;
    std::optional<std::string> value(std::string_view option) const;
    const std::vector<std::string>& positional() const { return positional_; }
    bool wantsHelp() const { return has("--help") || has("-h"); }

private:
    std::vector<std::pair<std::string, std::string>> options_;
    std::vector<std::string> positional_;
    std::optional<std::string> error_;
};

}  // namespace qbc

#define QBC_CONCAT_INNER(a, b) a##b
#define QBC_CONCAT(a, b) QBC_CONCAT_INNER(a, b)
#define QBC_VERB(...)                                                             \
    [[maybe_unused]] static const bool QBC_CONCAT(qbcVerbRegistered_, __LINE__) = \
        ::qbc::registerVerb(::qbc::Verb{__VA_ARGS__})
