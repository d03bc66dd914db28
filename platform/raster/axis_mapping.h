#pragma once

#include <vector>

namespace platform {

// One axis of a copy from a source rectangle onto a destination rectangle:
// which destination coordinates are written and which source coordinate
// each of them reads. Destination pixel i of the rectangle reads source
// pixel sourceStart + floor((i + 0.5) * sourceSize / size), the source pixel
// under its centre; equal sizes give a plain one-to-one copy. Only pixels
// inside the destination bitmap whose source pixel lies inside both the
// source rectangle and the source bitmap are listed, so no operation built
// on this reads or writes outside a bitmap, whatever the rectangles.
struct AxisMapping {
    int destinationStart = 0;
    std::vector<int> source;  // source coordinate of destinationStart + i

    bool empty() const { return source.empty(); }
    int count() const { return static_cast<int>(source.size()); }
    int destinationEnd() const { return destinationStart + count(); }
};

// Empty when either size is not positive.
AxisMapping mapAxis(int start, int size, int destinationLimit, int sourceStart, int sourceSize,
                    int sourceLimit);

// The part of [start, start + size) inside [0, limit), as [first, last).
struct Span {
    int first = 0;
    int last = 0;
    bool empty() const { return last <= first; }
};
Span clipSpan(long long start, long long size, int limit);

}  // namespace platform
