/*
 * Creates and configures drawing contexts. A memory context owns a 1 x 1 depth-1 bitmap so that it
 * always has a target, but it only borrows bitmaps that are selected into it. A window context
 * draws onto a surface it is given and only has a window handle. Each setter returns the previous
 * value, so the caller can put it back. Colours are cut to 24 bits when they are stored.
 */
#include "platform/raster/device_context.h"

#include <utility>

namespace platform {

// The reference context is ignored. If the default bitmap cannot be made, the result is null.
std::unique_ptr<DeviceContext> DeviceContext::createMemory(const DeviceContext*) {
    auto defaultBitmap = Bitmap::create(1, 1, 1);
    if (!defaultBitmap) {
        return nullptr;
    }
    // The raw pointer is taken before the move, because the moved-from unique_ptr would be empty.
    Bitmap* selected = defaultBitmap.get();
    return std::unique_ptr<DeviceContext>(
        new DeviceContext(WindowHandle{}, selected, std::move(defaultBitmap)));
}

std::unique_ptr<DeviceContext> DeviceContext::createForWindow(WindowHandle window,
                                                              Bitmap* surface) {
    // A null window is refused, while a null surface is accepted and gives a context with no
    // target.
    if (!window) {
        return nullptr;
    }
    return std::unique_ptr<DeviceContext>(new DeviceContext(window, surface, nullptr));
}

DeviceContext::DeviceContext(WindowHandle window, Bitmap* target,
                             std::unique_ptr<Bitmap> defaultBitmap)
    : window_(window), target_(target), defaultBitmap_(std::move(defaultBitmap)) {}

DeviceContext::~DeviceContext() = default;

Bitmap* DeviceContext::selectBitmap(Bitmap* bitmap) {
    // Window contexts and null bitmaps leave the current selection alone.
    if (!isMemory() || bitmap == nullptr) {
        return nullptr;
    }
    return std::exchange(target_, bitmap);
}

ColourValue DeviceContext::setTextColour(ColourValue colour) {
    // The top byte is dropped, so 0x01FF0000 is stored as 0xFF0000.
    return std::exchange(textColour_, colour & 0xFFFFFFu);
}

ColourValue DeviceContext::setBackgroundColour(ColourValue colour) {
    return std::exchange(backgroundColour_, colour & 0xFFFFFFu);
}

BackgroundMode DeviceContext::setBackgroundMode(BackgroundMode mode) {
    return std::exchange(backgroundMode_, mode);
}

StretchMode DeviceContext::setStretchMode(StretchMode mode) {
    return std::exchange(stretchMode_, mode);
}

Pen DeviceContext::selectPen(const Pen& pen) {
    return std::exchange(pen_, pen);
}

Brush DeviceContext::selectBrush(const Brush& brush) {
    return std::exchange(brush_, brush);
}

Typeface* DeviceContext::selectTypeface(Typeface* typeface) {
    return std::exchange(typeface_, typeface);
}

void DeviceContext::moveTo(int x, int y) {
    positionX_ = x;
    positionY_ = y;
}

int DeviceContext::compatibleDepth() const {
    // This gives the display depth for every context, whatever its target's depth.
    return Bitmap::kDisplayDepth;
}

std::unique_ptr<Bitmap> createCompatibleBitmap(const DeviceContext* reference, int width,
                                               int height) {
    const int depth = reference ? reference->compatibleDepth() : Bitmap::kDisplayDepth;
    return Bitmap::create(width, height, depth);
}

void releaseWindowContext(WindowHandle window, DeviceContext* context) {
    // The context is deleted only when the handle is non-null and equals the context's own window.
    if (context != nullptr && window && context->window() == window) {
        delete context;
    }
}

}  // namespace platform
