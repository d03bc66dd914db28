#include "platform/raster/axis_mapping.h"

#include <algorithm>
#include <numeric>

namespace platform {

Span clipSpan(long long start, long long size, int limit) {
    if (size <= 0) {
        return {};
    }
    const long long first = std::max(start, 0LL);
    const long long last = std::min(start + size, static_cast<long long>(limit));
    if (last <= first) {
        return {};
    }
    return {static_cast<int>(first), static_cast<int>(last)};
}

AxisMapping mapAxis(int start, int size, int destinationLimit, int sourceStart, int sourceSize,
                    int sourceLimit) {
    AxisMapping mapping;
    const Span destination = clipSpan(start, size, destinationLimit);
    const Span source = clipSpan(sourceStart, sourceSize, sourceLimit);
    if (destination.empty() || source.empty() || sourceSize <= 0) {
        return mapping;
    }
    if (size == sourceSize) {
        // Equal sizes read the pixel at the same offset: the clipped range is
        // worked out once instead of pixel by pixel, which is most of the
        // cost of the small copies an animation's paint makes.
        const long long shift = static_cast<long long>(sourceStart) - start;
        const long long first = std::max<long long>(destination.first, source.first - shift);
        const long long last = std::min<long long>(destination.last, source.last - shift);
        if (first < last) {
            mapping.destinationStart = static_cast<int>(first);
            mapping.source.resize(static_cast<std::size_t>(last - first));
            std::iota(mapping.source.begin(), mapping.source.end(),
                      static_cast<int>(first + shift));
        }
        return mapping;
    }
    mapping.source.reserve(static_cast<std::size_t>(destination.last - destination.first));
    // i < size, so (2i + 1) * sourceSize stays below 2^63.
    const long long doubledSize = 2LL * size;
    for (long long d = destination.first; d < destination.last; ++d) {
        const long long i = d - start;
        const long long s = sourceStart + ((2 * i + 1) * sourceSize) / doubledSize;
        if (s < source.first || s >= source.last) {
            if (!mapping.source.empty()) {
                break;  // the mapping is monotonic: nothing valid follows
            }
            continue;
        }
        if (mapping.source.empty()) {
            mapping.destinationStart = static_cast<int>(d);
        }
        mapping.source.push_back(static_cast<int>(s));
    }
    return mapping;
}

}  // namespace platform
