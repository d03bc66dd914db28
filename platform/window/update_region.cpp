/*
 * Keeps a window's pending paint as up to four rectangles, along with the rectangle helpers used
 * by the window code. add clips each new rectangle and merges any parts that overlap or lie within
 * 8 pixels of each other. If more than four parts remain, it merges the pair that wastes the least
 * area, then merges close parts again. Parts stay in insertion order, and the oldest is handed out
 * first.
 */
#include "platform/window/update_region.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {

namespace {

std::int64_t area(const EdgeRect& r) {
    // Computed in 64 bits so that the product of two large int spans cannot overflow.
    return r.empty() ? 0 : static_cast<std::int64_t>(r.right - r.left) * (r.bottom - r.top);
}

bool closeEnough(const EdgeRect& a, const EdgeRect& b) {
    constexpr int gap = UpdateRegion::kNearlyTouching;
    // For example, [0,0,10,10] and [18,0,20,10] are merged, because 10 + 8 reaches 18. With a left
    // edge of 19, they would stay apart.
    return a.left <= b.right + gap && b.left <= a.right + gap && a.top <= b.bottom + gap &&
           b.top <= a.bottom + gap;
}

}  // namespace

EdgeRect boundingBox(const EdgeRect& a, const EdgeRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

EdgeRect intersection(const EdgeRect& a, const EdgeRect& b) {
    const EdgeRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                     std::min(a.bottom, b.bottom)};
    // Rectangles that do not overlap give the all-zero rectangle, which counts as empty.
    return r.empty() ? EdgeRect{} : r;
}

void UpdateRegion::add(const EdgeRect& rect, const EdgeRect& bounds) {
    const EdgeRect clipped = intersection(rect, bounds);
    if (clipped.empty()) {
        return;
    }
    parts_.push_back(clipped);
    mergeClose();
    // mergeCheapestPair is reached only when there are at least five parts, so a pair always
    // exists.
    while (parts_.size() > kMaximumParts) {
        mergeCheapestPair();
        mergeClose();
    }
}

// A merged box can reach further parts, so repeat until nothing changes. The
// merged part keeps the place of the older one, which keeps paint order stable.
void UpdateRegion::mergeClose() {
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < parts_.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < parts_.size() && !merged; ++j) {
                if (closeEnough(parts_[i], parts_[j])) {
                    parts_[i] = boundingBox(parts_[i], parts_[j]);
                    parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
}

void UpdateRegion::mergeCheapestPair() {
    std::size_t bestI = 0;
    std::size_t bestJ = 1;
    std::int64_t bestCost = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        for (std::size_t j = i + 1; j < parts_.size(); ++j) {
            const std::int64_t cost =
                area(boundingBox(parts_[i], parts_[j])) - area(parts_[i]) - area(parts_[j]);
            // The strict comparison keeps the earliest pair when costs tie.
            if (cost < bestCost) {
                bestCost = cost;
                bestI = i;
                bestJ = j;
            }
        }
    }
    parts_[bestI] = boundingBox(parts_[bestI], parts_[bestJ]);
    parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(bestJ));
}

EdgeRect UpdateRegion::first() const {
    return parts_.empty() ? EdgeRect{} : parts_.front();
}

EdgeRect UpdateRegion::takeFirst() {
    if (parts_.empty()) {
        return {};
    }
    const EdgeRect r = parts_.front();
    // The oldest part goes first, and the remaining parts keep their order.
    parts_.erase(parts_.begin());
    return r;
}

}  // namespace platform
