#pragma once

#include <memory>
#include <optional>
#include <span>

#include "game/pack_records.h"
#include "platform/raster/bitmap.h"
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

// A level's images from pictures already decoded: the base and the patch of
// each of the record's differences, in order. None when one is missing.
[[nodiscard]] std::optional<LevelImages> levelImagesFrom(
    const platform::Bitmap* base, const game::LevelRecord& record,
    std::span<const std::unique_ptr<platform::Bitmap>> patches);

}  // namespace pack_tool
