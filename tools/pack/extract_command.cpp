/*
 * Implements the extract command. It opens a .pac file as a resource library and passes it to
 * extractPack, using the file's stem as the pack name, so "levels.pac" gives "levels". Each
 * reported problem is printed prefixed by the pack path, and the command registers itself under
 * "extract" during static initialisation.
 */
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/resources/module.h"
#include "tools/pack/command_registry.h"
#include "tools/pack/pack_extraction.h"

namespace {

int runExtract(const std::vector<std::string>& arguments) {
    // Exit code 2 means wrong usage; 1 means the pack could not be opened or extraction reported
    // problems, even though the manifest path is still printed.
    if (arguments.size() != 2) {
        std::cerr << "usage: tandrel-pack extract NAME.pac DIR\n";
        return 2;
    }
    const std::filesystem::path path = arguments[0];
    const auto pack = platform::openModule(path);
    if (!pack) {
        std::cerr << path.string() << ": missing, unreadable or not a resource library\n";
        return 1;
    }
    const auto problems = pack_tool::extractPack(*pack, path.stem().string(), arguments[1]);
    for (const auto& problem : problems) {
        std::cerr << path.string() << ": " << problem << "\n";
    }
    std::cout << "wrote " << (std::filesystem::path(arguments[1]) / "manifest.json").string()
              << "\n";
    return problems.empty() ? 0 : 1;
}

const bool registered = pack_tool::registerCommand(
    "extract",
    {runExtract, "extract NAME.pac DIR", "write a pack back out as a manifest and its images"});

}  // namespace
