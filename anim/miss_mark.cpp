/*
 * Centres the cross on a point and gives it three keyframes: unchanged from tick 0 to 10, then
 * opacity falling to 0 at tick 30.
 */
#include "anim/miss_mark.h"

#include "platform/resources/module.h"

namespace anim {

namespace {

constexpr int kCrossResource = 101;
constexpr int kCrossSide = 18;

}  // namespace

MissMark::~MissMark() {
    clear();
}

int MissMark::build() {
    // The offset uses the scaled side, e.g. a scale of 1.5 gives a side of 27 and a half of 13.
    const auto side = static_cast<unsigned>(scale * kCrossSide);
    const int half = static_cast<int>(side / 2);
    mark.module = &platform::programModule();
    mark.resourceId = kCrossResource;
    mark.state.x = centreX - half;
    mark.state.y = centreY - half;
    mark.state.width = kCrossSide;
    mark.state.height = kCrossSide;
    mark.releaseAfterDraw = false;
    mark.state.scaleX = scale;
    mark.state.scaleY = scale;
    mark.state.opacity = 100;

    addKeyframe(&mark, 0);
    addKeyframe(&mark, 10);
    addKeyframe(&mark, 30);
    // The keyframe at 30 was copied from the one at 10, so only it loses opacity.
    setKeyframeInt(&mark, 30, KeyframeProperty::Opacity, 0);
    return 0;
}

}  // namespace anim
