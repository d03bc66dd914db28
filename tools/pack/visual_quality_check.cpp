/*
 * Loads one level's base and patches from the pack and runs checkLevel on them with default
 * limits. An unreadable level yields no report.
 */
#include "tools/pack/visual_quality_check.h"

#include "tools/pack/pack_level_images.h"

namespace pack_tool {

std::optional<LevelReport> checkVisualQuality(const platform::Module& pack,
                                              const game::PackHeader& header, int level) {
    const auto images = loadPackLevel(pack, header, level);
    if (!images) {
        return std::nullopt;
    }
    return checkLevel(images->base, images->differences);
}

}  // namespace pack_tool
