#pragma once

#include <optional>

#include "game/pack_records.h"
#include "platform/resources/module.h"
#include "tools/pack/quality_check.h"

namespace pack_tool {

// The quality check of level `level`, run on the pixels the game will show:
// whether its patches blend into the base picture, whether every difference
// is visible and whether they keep apart. None when the level's record or
// images cannot be read; the inspection reports why.
[[nodiscard]] std::optional<LevelReport> checkVisualQuality(const platform::Module& pack,
                                                            const game::PackHeader& header,
                                                            int level);

}  // namespace pack_tool
