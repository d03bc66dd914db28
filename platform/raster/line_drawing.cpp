#include "platform/raster/line_drawing.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/raster/pixel_math.h"

namespace platform {

namespace {

__extension__ using Wide = __int128;

// Whether a pen of the given width covers the pixel at (dx, dy) from the
// pixel it is stamped on: a disc of that diameter centred on the pixel (on
// its lower right corner for even widths).
bool penCovers(int width, int dx, int dy) {
    const int centre = width % 2 == 0 ? 1 : 0;
    const long long u = 2LL * dx + centre;
    const long long v = 2LL * dy + centre;
    return u * u + v * v <= static_cast<long long>(width) * width;
}

void stamp(Bitmap& target, int x, int y, int width, Pixel pixel) {
    if (width == 1) {
        if (target.contains(x, y)) {
            target.row(y)[x] = pixel;
        }
        return;
    }
    const long long low = -(width / 2);
    const long long high = low + width - 1;
    const long long rowFirst = std::max(low, -static_cast<long long>(y));
    const long long rowLast = std::min(high, static_cast<long long>(target.height()) - 1 - y);
    const long long columnFirst = std::max(low, -static_cast<long long>(x));
    const long long columnLast = std::min(high, static_cast<long long>(target.width()) - 1 - x);
    for (long long dy = rowFirst; dy <= rowLast; ++dy) {
        Pixel* row = target.row(static_cast<int>(y + dy));
        for (long long dx = columnFirst; dx <= columnLast; ++dx) {
            if (penCovers(width, static_cast<int>(dx), static_cast<int>(dy))) {
                row[x + dx] = pixel;
            }
        }
    }
}

// A one-pixel level or upright line: the pixels it covers inside the bitmap,
// set directly. Frames and rules are drawn this way, so each costs a store a
// pixel instead of a stamp.
void fillStraightRun(Bitmap& target, bool xMajor, long long majorStart, long long majorStep,
                     long long major, long long across, Pixel pixel) {
    const long long acrossExtent = xMajor ? target.height() : target.width();
    if (across < 0 || across >= acrossExtent) {
        return;
    }
    const long long end = majorStart + majorStep * (major - 1);
    const long long low = std::max(0LL, std::min(majorStart, end));
    const long long high =
        std::min((xMajor ? target.width() : target.height()) - 1LL, std::max(majorStart, end));
    if (low > high) {
        return;
    }
    if (xMajor) {
        Pixel* row = target.row(static_cast<int>(across));
        std::fill(row + low, row + high + 1, pixel);
        return;
    }
    for (long long along = low; along <= high; ++along) {
        target.row(static_cast<int>(along))[across] = pixel;
    }
}

}  // namespace

void lineTo(DeviceContext& context, int x, int y) {
    const long long startX = context.positionX();
    const long long startY = context.positionY();
    context.moveTo(x, y);
    Bitmap* target = context.target();
    if (target == nullptr) {
        return;
    }
    const int width = std::max(1, context.pen().width);
    const Pixel pixel = solidPixel(*target, context.pen().colour);
    const long long dx = x - startX;
    const long long dy = y - startY;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? std::llabs(dx) : std::llabs(dy);
    if (major == 0) {
        return;
    }
    const long long minorDistance = xMajor ? std::llabs(dy) : std::llabs(dx);
    const long long majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const long long minorStep = (xMajor ? dy : dx) >= 0 ? 1 : -1;
    const long long majorStart = xMajor ? startX : startY;
    const long long minorStart = xMajor ? startY : startX;
    if (width == 1 && minorDistance == 0) {
        fillStraightRun(*target, xMajor, majorStart, majorStep, major, minorStart, pixel);
        return;
    }
    // Only the steps whose major coordinate can touch the bitmap are walked,
    // so a line with far-away ends costs no more than one across the bitmap.
    const long long limit = (xMajor ? target->width() : target->height()) + width;
    const long long lowStep = majorStep > 0 ? -width - majorStart : majorStart - limit;
    const long long highStep = majorStep > 0 ? limit - majorStart : majorStart + width;
    const long long first = std::max(0LL, lowStep);
    const long long last = std::min(major - 1, highStep);
    for (long long i = first; i <= last; ++i) {
        const long long along = majorStart + majorStep * i;
        // Wide level or upright lines need no division.
        const long long rounded =
            minorDistance == 0
                ? 0
                : static_cast<long long>((2 * static_cast<Wide>(i) * minorDistance + major) /
                                         (2 * major));
        const long long across = minorStart + minorStep * rounded;
        const long long px = xMajor ? along : across;
        const long long py = xMajor ? across : along;
        if (px < -width || py < -width || px > target->width() + width ||
            py > target->height() + width) {
            continue;
        }
        stamp(*target, static_cast<int>(px), static_cast<int>(py), width, pixel);
    }
}

void setPixel(DeviceContext& context, int x, int y, ColourValue colour) {
    Bitmap* target = context.target();
    if (target == nullptr || !target->contains(x, y)) {
        return;
    }
    target->row(y)[x] = solidPixel(*target, colour);
}

}  // namespace platform
