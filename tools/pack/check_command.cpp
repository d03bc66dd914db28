/*
 * Implements the check command, whose one argument names either a built pack or a pack source, and
 * prints each level's report to standard output. A path that is not a folder is first tried as a
 * built module; only if it does not open is it read as a manifest. The exit code is 0 when every
 * level passes, 1 otherwise.
 */
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/resources/module.h"
#include "tools/pack/built_pack_check.h"
#include "tools/pack/command_registry.h"
#include "tools/pack/level_report_printer.h"
#include "tools/pack/pack_manifest.h"
#include "tools/pack/picture_files.h"

namespace pack_tool {
namespace {

int checkSource(const std::filesystem::path& input) {
    // A folder means its manifest.json; any other path is taken as the manifest itself, and the
    // manifest's folder is where level files are looked up.
    const auto manifest = std::filesystem::is_directory(input) ? input / "manifest.json" : input;
    const PackManifest pack = readPackManifest(manifest);
    bool allPassed = true;
    for (std::size_t k = 0; k < pack.levels.size(); ++k) {
        const auto& level = pack.levels[k];
        const LevelImages images = loadSourceLevel(level, manifest.parent_path());
        const LevelReport report = checkLevel(images.base, images.differences);
        printLevelReport(std::cout, "level " + std::to_string(k) + " (" + level.picture + ")",
                         images.differences.size(), report);
        // The loop goes on after a failure, so every level is still printed.
        allPassed = allPassed && report.passed();
    }
    return allPassed ? 0 : 1;
}

int checkBuilt(const std::filesystem::path& input, const platform::Module& pack) {
    const auto check = checkBuiltPack(pack);
    if (!check) {
        std::cerr << input.string() << ": the pack has no usable header\n";
        return 1;
    }
    std::cout << describeBuiltPackCheck(*check);
    return check->passed() ? 0 : 1;
}

int runCheck(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) {
        throw std::invalid_argument("needs one pack source folder, manifest or built pack");
    }
    const std::filesystem::path input = arguments.front();
    if (!std::filesystem::is_directory(input)) {
        if (const auto pack = platform::openModule(input)) {
            return checkBuilt(input, *pack);
        }
    }
    return checkSource(input);
}

const bool registered = registerCommand(
    "check", {runCheck, "check PACK_SOURCE|NAME.pac",
              "run the quality check on every level of a pack source folder or a built pack"});

}  // namespace
}  // namespace pack_tool
