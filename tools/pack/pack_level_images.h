#pragma once

#include <optional>

#include "game/pack_records.h"
#include "platform/resources/module.h"
#include "tools/pack/picture_files.h"

namespace pack_tool {

// The pack's header as the game reads it; none when it is missing or unusable.
[[nodiscard]] std::optional<game::PackHeader> readPackHeader(const platform::Module& pack);

// Level `level` of a built pack exactly as the game reads it: the record cut
// to twenty differences with rectangles clipped to the picture, the base
// picture and the patches decoded by the game's own image decoder. None when
// the record, the base picture or a patch is missing or does not decode.
[[nodiscard]] std::optional<LevelImages> loadPackLevel(const platform::Module& pack,
                                                       const game::PackHeader& header, int level);

}  // namespace pack_tool
