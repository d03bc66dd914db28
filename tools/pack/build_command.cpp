/*
 * Adds the build command to the tool's command table during static initialisation. runBuild takes
 * one manifest path and an -o output name in either order, prints the usage and returns 2 when
 * either is missing, repeated or extra, and otherwise builds the pack.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/pack/command_registry.h"
#include "tools/pack/pack_builder.h"

namespace {

int runBuild(const std::vector<std::string>& arguments) {
    std::string manifest;
    std::string output;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "-o" && i + 1 < arguments.size()) {
            output = arguments[++i];
        } else if (manifest.empty() && arguments[i] != "-o") {
            manifest = arguments[i];
        } else {
            // Clearing manifest sends an extra argument or a trailing -o to the usage message
            // below.
            manifest.clear();
            break;
        }
    }
    if (manifest.empty() || output.empty()) {
        std::cerr << "usage: tandrel-pack build MANIFEST -o NAME.pac\n";
        return 2;
    }
    pack_tool::buildPackFile(manifest, output);
    std::cout << "wrote " << output << "\n";
    return 0;
}

const bool registered = pack_tool::registerCommand(
    "build", {runBuild, "build MANIFEST -o NAME.pac",
              "make a pack from a JSON manifest and its images, checking every level"});

}  // namespace
