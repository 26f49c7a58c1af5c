// qbc: the command-line front end of Quillbind.
#include "cli.h"

#include <iostream>
#include <string_view>

namespace {

void printOverview(std::ostream& out) {
    out << "usage: qbc VERB [ARGS...]\n       qbc VERB --help\n\nverbs:\n";
    for (const qbc::Verb& verb : qbc::verbs()) {
        out << "  " << verb.name;
        for (std::size_t pad = std::string_view(verb.name).size(); pad < 10; ++pad) out << ' ';
        out << verb.summary << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        printOverview(std::cerr);
        return qbc::kExitUsage;
    }
    const std::string_view verbName = argv[1];
    if (verbName == "--help" || verbName == "-h" || verbName == "help") {
        printOverview(std::cout);
        return qbc::kExitOk;
    }
    for (const qbc::Verb& verb : qbc::verbs()) {
        if (verbName == verb.name) {
            return verb.run(std::vector<std::string>(argv + 2, argv + argc));
        }
    }
    std::cerr << "qbc: unknown verb '" << verbName << "'\n\n";
    printOverview(std::cerr);
    return qbc::kExitUsage;
}
