// qbc: the command-line front end of Quillbind.
#include "cli.h"

#include "platform/host.h"

#include <iostream>
#include <string_view>

namespace {

void printOverview(std::ostream& out) {
    out << qbc::tr("usage: qbc VERB [ARGS...]\n       qbc VERB --help\n\nverbs:\n");
    for (const qbc::Verb& verb : qbc::verbs()) {
        out << "  " << verb.name;
        for (std::size_t pad = std::string_view(verb.name).size(); pad < 10; ++pad) out << ' ';
        out << qbc::tr(verb.summary) << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    // qbc runs one verb and ends: memory it frees is better kept for what
    // the verb allocates next (a compilation reads and compresses every file).
    platform::keepFreedMemory();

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
    std::cerr << qbc::tr("qbc: unknown verb '%1'", {qbc::printable(verbName)}) << "\n\n";
    printOverview(std::cerr);
    return qbc::kExitUsage;
}
