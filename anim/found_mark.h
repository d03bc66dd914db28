#pragma once

#include "anim/animation.h"
#include "gfx/frame_widget.h"
#include "gfx/rect.h"

namespace anim {

// The double frames around a found difference on both pictures: they blink
// (two ticks shown, two hidden) for 33 ticks, then stay with green outer
// and yellow inner lines.
class FoundMark : public Animation {
public:
    FoundMark() = default;
    // Stops the mark while its frames still exist: stopping invalidates them.
    ~FoundMark() override;
    FoundMark(const FoundMark&) = delete;
    FoundMark& operator=(const FoundMark&) = delete;

    int build() override;
    int onStop() override;
    int onTick() override;

    // The difference's rectangle on picture A and on picture B; the inner
    // frames lie one pixel inside. Always 0.
    int setRects(const gfx::Rect& a, const gfx::Rect& b);

    // Members in drawing order, since animations draw by address: outer
    // frames (picture A, picture B) first, then the inner ones.
    gfx::FrameWidget outerFrames[2];
    gfx::FrameWidget innerFrames[2];
};

}  // namespace anim
