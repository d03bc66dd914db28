/*
 * Lays out the menu mosaic as a checkerboard and draws each tile's level and source square from
 * the program's random generator.
 */
#include "screens/menu/mosaic_plan.h"

#include "platform/shell/random.h"

namespace screens {

namespace {

constexpr int kSmallTile = 40;
constexpr int kLargeTile = 80;
constexpr int kColumnsForLargeTiles = 10;

}  // namespace

int mosaicTileSize(int width) {
    // A width of 400 gives 400 / 40 = 10 columns, so 80-pixel tiles; a width of 399 gives 9
    // columns and 40-pixel tiles.
    return width / kSmallTile < kColumnsForLargeTiles ? kSmallTile : kLargeTile;
}

std::vector<MosaicTile> planMosaic(int width, int height, int tile, int levelCount,
                                   int pictureWidth, int pictureHeight) {
    std::vector<MosaicTile> tiles;
    for (int row = 0; row * tile < height; ++row) {
        for (int column = 0; column * tile < width; ++column) {
            // Only cells whose column + row is even are kept: row 0 takes columns 0, 2, 4…, and
            // row 1 takes columns 1, 3, 5….
            if ((column + row) % 2 != 0) {
                continue;
            }
            MosaicTile drawn{column * tile, row * tile, 0, 0, 0};
            // The three draws stay in this order; buildMosaic replays three per tile to put the
            // generator back.
            drawn.level = platform::drawRandom() % levelCount;
            drawn.sourceX = platform::drawRandom() % (pictureWidth - tile);
            drawn.sourceY = platform::drawRandom() % (pictureHeight - tile);
            tiles.push_back(drawn);
        }
    }
    return tiles;
}

}  // namespace screens
