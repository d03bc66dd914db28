#pragma once

#include <vector>

namespace screens {

// One drawn tile of the menu's mosaic: where it goes, the level whose
// picture it is cut from, and the corner of the square cut.
struct MosaicTile {
    int x = 0;
    int y = 0;
    int level = 0;
    int sourceX = 0;
    int sourceY = 0;

    friend bool operator==(const MosaicTile&, const MosaicTile&) = default;
};

// 40-pixel tiles below a width of 400, 80-pixel ones from there on.
int mosaicTileSize(int width);

// The checkerboard of tiles whose top-left one is drawn, row by row from the
// top, each row from left to right; for each tile three draws of the
// program's generator in this order: the level, then the square's x and y.
// Needs levelCount > 0 and pictures larger than the tile both ways.
std::vector<MosaicTile> planMosaic(int width, int height, int tile, int levelCount,
                                   int pictureWidth, int pictureHeight);

}  // namespace screens
