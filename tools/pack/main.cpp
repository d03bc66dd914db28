/*
 * Looks up the first argument in the command registry and runs that command with the remaining
 * arguments. It returns 2 for usage errors, 1 when the command throws, and otherwise the command's
 * own status.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tools/pack/command_registry.h"

namespace {

void printUsage(std::ostream& out) {
    out << "usage: tandrel-pack COMMAND [ARGUMENTS]\n\ncommands:\n";
    for (const auto& [name, command] : pack_tool::commands()) {
        out << "  " << command.usage << "\n      " << command.summary << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        printUsage(std::cerr);
        return 2;
    }
    const std::string name = argv[1];
    // Asking for help prints usage to standard output and succeeds; a missing or unknown command
    // prints it to standard error with status 2.
    if (name == "--help" || name == "-h" || name == "help") {
        printUsage(std::cout);
        return 0;
    }
    const auto found = pack_tool::commands().find(name);
    if (found == pack_tool::commands().end()) {
        std::cerr << "tandrel-pack: unknown command '" << name << "'\n";
        printUsage(std::cerr);
        return 2;
    }
    // Skips the program and command names.
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    try {
        return found->second.run(arguments);
    } catch (const std::exception& error) {
        std::cerr << "tandrel-pack " << name << ": " << error.what() << "\n";
        return 1;
    }
}
