#pragma once
// The verb table and argument helpers of `qbc`. Each verb lives in its own
// file and registers itself with QBC_VERB.

#include "platform/expected.h"

#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace project {
class TocNode;
}  // namespace project

// Marks one of qbc's sentences where it is defined, in the context "qbc":
// lupdate gathers it into the .ts file, and tr() translates it where it is
// shown.
#define QBC_TRANSLATE_NOOP(context, text) text

namespace qbc {

// Exit statuses of every verb.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

using VerbFunction = int (*)(const std::vector<std::string>& args);

// `summary` and `usage` are marked with QBC_TRANSLATE_NOOP and shown through
// tr().
struct Verb {
    const char* name;
    const char* summary;  // one line for `qbc --help`
    const char* usage;    // full text for `qbc VERB --help`
    VerbFunction run;     // receives the arguments after the verb
};

#if 0
// Read by lupdate only: qbc::tr() below gathers its texts into the context "qbc".
Q_DECLARE_TR_FUNCTIONS(qbc)
#endif

// One of qbc's own sentences in the user's language (as the environment
// names it: LANGUAGE, LC_ALL, LC_MESSAGES, LANG), in UTF-8, with %1 to %9
// replaced by `arguments` in a single pass, so that a file name holding "%2"
// stays as it is. What the engine and the libraries say, and the output
// scripts read, is not passed through it.
std::string tr(const char* text, std::initializer_list<std::string_view> arguments = {});

// Prints the verb's usage text to stdout for VERB --help; returns kExitOk.
int printUsage(const Verb& verb);

// Registers a verb; used through QBC_VERB at namespace scope.
bool registerVerb(const Verb& verb);
const std::vector<Verb>& verbs();

// `text` fit for a terminal: every control byte (C0, DEL, and C1 where the
// terminal's encoding reads the byte as one) is written as \xNN, so that no
// name or text from a book or project can send escape sequences; with
// `keepNewlines`, line ends stay (multi-line values).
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

// Prints the entries below `node` as an indented tree, two spaces a level,
// each entry's link after '->'.
void printTocEntries(std::ostream& out, const project::TocNode& node, int depth = 1);

// Simple option scanner: "--name value", "--name=value", "-C value", flags,
// and positional arguments, in any order ("--" ends options).
class Arguments {
public:
    // `valueOptions` take a value; `flagOptions` do not. An unknown option or
    // a missing value fails scanned(), which then names it.
    Arguments(const std::vector<std::string>& args, std::vector<std::string> valueOptions,
              std::vector<std::string> flagOptions);

    const platform::Expected<void>& scanned() const { return scanned_; }
    bool has(std::string_view option) const;
    std::optional<std::string> value(std::string_view option) const;
    // Every value of an option that may be given more than once, in order.
    std::vector<std::string> values(std::string_view option) const;
    const std::vector<std::string>& positional() const { return positional_; }
    bool wantsHelp() const { return has("--help") || has("-h"); }

private:
    std::vector<std::pair<std::string, std::string>> options_;
    std::vector<std::string> positional_;
    platform::Expected<void> scanned_;
};

}  // namespace qbc

#define QBC_CONCAT_INNER(a, b) a##b
#define QBC_CONCAT(a, b) QBC_CONCAT_INNER(a, b)
#define QBC_VERB(...)                                                             \
    [[maybe_unused]] static const bool QBC_CONCAT(qbcVerbRegistered_, __LINE__) = \
        ::qbc::registerVerb(::qbc::Verb{__VA_ARGS__})
