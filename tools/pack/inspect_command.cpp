/*
 * Adds an inspect command that opens a packed resource library and prints its inspection report.
 * It exits 0 only when the pack is usable and every level in it is playable.
 */
#include <iostream>
#include <string>
#include <vector>

#include "platform/resources/module.h"
#include "tools/pack/command_registry.h"
#include "tools/pack/pack_inspection.h"

namespace {

int runInspect(const std::vector<std::string>& arguments) {
    // The exit status is 2 for a wrong argument count, and 1 for a library that cannot be opened
    // or a pack with problems.
    if (arguments.size() != 1) {
        std::cerr << "usage: tandrel-pack inspect NAME.pac\n";
        return 2;
    }
    const auto pack = platform::openModule(arguments[0]);
    if (!pack) {
        std::cerr << arguments[0] << ": missing, unreadable or not a resource library\n";
        return 1;
    }
    const pack_tool::PackInspection report = pack_tool::inspectPack(*pack);
    std::cout << arguments[0] << "\n" << pack_tool::describeInspection(report);
    return report.usable() && report.everyLevelPlayable() ? 0 : 1;
}

const bool registered = pack_tool::registerCommand(
    "inspect", {runInspect, "inspect NAME.pac",
                "show a pack's header, levels, differences, images and credits, and every "
                "problem; exit 1 when a level cannot be played (check NAME.pac judges the "
                "differences)"});

}  // namespace
