#pragma once

#include "gfx/colour.h"
#include "gfx/draw_context.h"
#include "gfx/surface.h"
#include "platform/resources/module.h"

namespace screens {

// The menu's ground, under the tiles and wherever there are none.
inline constexpr gfx::Colour kMosaicGround{153, 100, 194, 255};

// Where the mosaic's squares come from: the open pack and its header.
struct MosaicPictures {
    const platform::Module* pack = nullptr;  // not owned
    int levelCount = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
};

// Makes background at width x height: the purple ground and, on the tiles
// of a checkerboard, squares cut at random from the pack's level pictures,
// blended at half opacity. A picture that cannot be loaded ends the tiles at
// the first one that needs it; the rest stay plain. Pictures not larger than
// a tile both ways (or no levels) leave the whole ground plain.
//
// Each level picture is decoded once, however many tiles it gives, and only
// one is held at a time; the generator is left exactly where drawing each
// tile's level and square in turn, stopping at a failed picture, leaves it.
// The wait cursor shows if the pictures take long enough to decode.
//
// 0 when background is ready; 1 when it cannot be made (it is left empty).
int buildMosaic(gfx::Surface& background, const gfx::DrawContext& reference, int width, int height,
                const MosaicPictures& pictures);

}  // namespace screens
