#pragma once

#include <vector>

#include "platform/window/edge_rect.h"

namespace platform {

// The part of a window that needs paint, kept as a few rectangles so that
// two small, distant changes give two small paints. Rectangles that overlap
// or nearly touch are merged into their bounding box; past kMaximumParts the
// pair whose merge adds the least area is merged.
class UpdateRegion {
public:
    static constexpr int kNearlyTouching = 8;  // pixels of gap still merged
    static constexpr std::size_t kMaximumParts = 4;

    bool empty() const { return parts_.empty(); }
    const std::vector<EdgeRect>& parts() const { return parts_; }
    // Adds a rectangle, clipped to the bounds; nothing happens when the clip is empty.
    void add(const EdgeRect& rect, const EdgeRect& bounds);
    // The part beginPaint hands out next (the oldest); empty when there is none.
    EdgeRect first() const;
    EdgeRect takeFirst();
    void clear() { parts_.clear(); }

private:
    void mergeClose();
    void mergeCheapestPair();

    std::vector<EdgeRect> parts_;
};

EdgeRect boundingBox(const EdgeRect& a, const EdgeRect& b);
EdgeRect intersection(const EdgeRect& a, const EdgeRect& b);

}  // namespace platform
