#include "screens/menu/mosaic.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "game/pack_records.h"
#include "gfx/primitives.h"
#include "platform/image/image_codec.h"
#include "platform/raster/alpha_blend.h"
#include "platform/shell/random.h"
#include "screens/menu/busy_cursor.h"
#include "screens/menu/mosaic_plan.h"

namespace screens {

namespace {

constexpr std::uint8_t kTileOpacity = 127;
constexpr int kDrawsPerTile = 3;

struct LevelTiles {
    int level = 0;
    std::vector<std::size_t> tiles;  // indices into the plan, ascending
};

// The plan's tiles grouped by level, the levels in the order of their first
// tile, so that each picture is decoded once and a failed one is met in the
// same order as walking the tiles would meet it.
std::vector<LevelTiles> groupByLevel(const std::vector<MosaicTile>& plan) {
    std::vector<LevelTiles> groups;
    std::map<int, std::size_t> groupOf;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const auto [found, isNew] = groupOf.try_emplace(plan[i].level, groups.size());
        if (isNew) {
            groups.push_back({plan[i].level, {}});
        }
        groups[found->second].tiles.push_back(i);
    }
    return groups;
}

}  // namespace

int buildMosaic(gfx::Surface& background, const gfx::DrawContext& reference, int width, int height,
                const MosaicPictures& pictures) {
    if (background.create(reference, width, height) != 0) {
        background.release();
        return 1;
    }
    gfx::fillRect(background.context(), {0, 0, width, height}, kMosaicGround);
    const int tile = mosaicTileSize(width);
    if (pictures.pack == nullptr || pictures.levelCount <= 0 || pictures.pictureWidth <= tile ||
        pictures.pictureHeight <= tile) {
        return 0;
    }

    // All tiles are drawn ahead so that each picture serves all its tiles at
    // once; the generator is put right afterwards if the walk ends early.
    const std::uint32_t generatorBefore = platform::randomState();
    const std::vector<MosaicTile> plan = planMosaic(width, height, tile, pictures.levelCount,
                                                    pictures.pictureWidth, pictures.pictureHeight);
    const std::vector<LevelTiles> groups = groupByLevel(plan);

    platform::DeviceContext& target = *background.context().handle();
    std::size_t end = plan.size();
    BusyCursor busy(static_cast<int>(groups.size()));
    std::vector<platform::RowSpan> rows;
    for (const LevelTiles& group : groups) {
        // Only the rows the squares are cut from become pixels, and of them
        // only the columns between the leftmost and the rightmost square.
        rows.clear();
        int left = pictures.pictureWidth;
        int right = 0;
        for (const std::size_t i : group.tiles) {
            rows.push_back({plan[i].sourceY, tile});
            left = std::min(left, plan[i].sourceX);
            right = std::max(right, plan[i].sourceX + tile);
        }
        gfx::Surface picture;
        if (picture.adopt(reference, platform::loadImageResourceRows(
                                         *pictures.pack, game::basePictureId(group.level), rows,
                                         {left, right - left})) != 0) {
            end = group.tiles.front();
            break;
        }
        for (const std::size_t i : group.tiles) {
            const MosaicTile& square = plan[i];
            platform::alphaBlend(target, square.x, square.y, tile, tile,
                                 *picture.context().handle(), square.sourceX, square.sourceY, tile,
                                 tile, platform::BlendFunction{kTileOpacity, false});
        }
        busy.stepDone();
    }

    if (end < plan.size()) {
        // Tiles are disjoint, so the ground comes back exactly where a
        // picture met before the failed one had already been blended.
        for (std::size_t i = end; i < plan.size(); ++i) {
            gfx::fillRect(background.context(), {plan[i].x, plan[i].y, tile, tile}, kMosaicGround);
        }
        // The tiles before the failed one, and the failed tile's level.
        platform::setRandomState(generatorBefore);
        for (std::size_t draw = 0; draw < kDrawsPerTile * end + 1; ++draw) {
            platform::drawRandom();
        }
    }
    return 0;
}

}  // namespace screens
