#pragma once

#include "anim/animation.h"
#include "gfx/image_widget.h"

namespace anim {

// The red cross shown where a tap found nothing: fully visible for ten
// ticks, then fading out over twenty; gone once stopped.
class MissMark : public Animation {
public:
    MissMark() = default;
    // Stops the mark while its cross still exists: stopping invalidates it.
    ~MissMark() override;
    MissMark(const MissMark&) = delete;
    MissMark& operator=(const MissMark&) = delete;

    int build() override;

    gfx::ImageWidget mark;
    int centreX = 0;  // window coordinates
    int centreY = 0;
    double scale = 1.0;  // of the 18-pixel cross
};

}  // namespace anim
