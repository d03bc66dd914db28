/*
 * Loads one level of a built pack into OpenCV matrices. loadPackLevel finds the level record and
 * parses it against the header's picture size, then loads the base picture and each patch through
 * the platform image loader. levelImagesFrom then pairs each difference rectangle with its
 * converted patch. Any missing piece yields no result rather than a partial level.
 */
#include "tools/pack/pack_level_images.h"

#include <memory>
#include <span>
#include <vector>

#include "game/playable_level.h"
#include "platform/image/image_codec.h"
#include "platform/raster/bitmap.h"
#include "tools/pack/mat_bitmap.h"

namespace pack_tool {

namespace {

// A level's images from pictures already decoded: the base and the patch of
// each of the record's differences, in order. None when one is missing.
std::optional<LevelImages> levelImagesFrom(
    const platform::Bitmap* base, const game::LevelRecord& record,
    std::span<const std::unique_ptr<platform::Bitmap>> patches) {
    // Extra patches beyond the record's count are ignored. Fewer than the count, or any null patch
    // within it, fails the whole level.
    if (base == nullptr || patches.size() < static_cast<std::size_t>(record.differenceCount)) {
        return std::nullopt;
    }
    LevelImages images;
    images.base = matFromBitmap(*base);
    for (int u = 0; u < record.differenceCount; ++u) {
        const auto& patch = patches[static_cast<std::size_t>(u)];
        if (!patch) {
            return std::nullopt;
        }
        const game::Difference& d = record.differences[static_cast<std::size_t>(u)];
        images.differences.push_back(
            {cv::Rect(d.x, d.y, d.width, d.height), matFromBitmap(*patch)});
    }
    return images;
}

}  // namespace

std::optional<game::PackHeader> readPackHeader(const platform::Module& pack) {
    const auto data = pack.find(game::packRecordType(), game::kPackHeaderId);
    return data ? game::parsePackHeader(*data) : std::nullopt;
}

std::optional<LevelImages> loadPackLevel(const platform::Module& pack,
                                         const game::PackHeader& header, int level) {
    const auto data = pack.find(game::packRecordType(), game::levelRecordId(level));
    const auto record =
        data ? game::parseLevelRecord(*data, header.pictureWidth, header.pictureHeight)
             : std::nullopt;
    if (!record) {
        return std::nullopt;
    }
    const auto base = platform::loadImageResource(pack, game::basePictureId(level));
    std::vector<std::unique_ptr<platform::Bitmap>> patches;
    // No patches are loaded without a base, because levelImagesFrom rejects a null base anyway.
    for (int u = 0; base && u < record->differenceCount; ++u) {
        patches.push_back(platform::loadImageResource(pack, game::patchId(level, u)));
    }
    return levelImagesFrom(base.get(), *record, patches);
}

}  // namespace pack_tool
