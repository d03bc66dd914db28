#include "platform/raster/axis_mapping.h"

#include <algorithm>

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
