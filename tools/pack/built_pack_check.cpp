/*
 * Runs the level quality check over a built pack. It reads the header first and then each level by
 * index, and turns the results into a pass flag or a printed summary. A level that cannot be
 * loaded keeps its slot as an empty report, so slot k always stands for level k.
 */
#include "tools/pack/built_pack_check.h"

#include <algorithm>
#include <sstream>

#include "tools/pack/level_report_printer.h"
#include "tools/pack/pack_level_images.h"

namespace pack_tool {

bool BuiltPackCheck::passed() const {
    // A level that could not be read counts as a failure. A pack with zero levels passes, since
    // all_of is true on an empty range.
    return std::all_of(levels.begin(), levels.end(), [](const std::optional<LevelReport>& level) {
        return level && level->passed();
    });
}

std::optional<BuiltPackCheck> checkBuiltPack(const platform::Module& pack) {
    const auto header = readPackHeader(pack);
    if (!header) {
        return std::nullopt;
    }
    BuiltPackCheck check;
    for (int k = 0; k < header->levelCount; ++k) {
        const auto images = loadPackLevel(pack, *header, k);
        check.levels.push_back(images ? std::optional(checkLevel(images->base, images->differences))
                                      : std::nullopt);
    }
    return check;
}

std::string describeBuiltPackCheck(const BuiltPackCheck& check) {
    std::ostringstream out;
    int passed = 0;
    for (std::size_t k = 0; k < check.levels.size(); ++k) {
        const std::string name = "level " + std::to_string(k);
        const auto& report = check.levels[k];
        if (!report) {
            out << name << ": not checked, its record or images cannot be read\n";
            continue;
        }
        printLevelReport(out, name, report->differences.size(), *report);
        passed += report->passed() ? 1 : 0;
    }
    out << passed << " of " << check.levels.size() << " levels pass the quality check\n";
    return out.str();
}

}  // namespace pack_tool
