#pragma once

#include <memory>

#include "gfx/draw_context.h"
#include "platform/raster/bitmap.h"

namespace gfx {

// An offscreen drawing surface: a memory context with a bitmap selected into
// it. Either all of context, bitmap and previous bitmap exist, or the
// context is empty; a created surface never changes size (release first).
class Surface {
public:
    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    virtual ~Surface();

    // 0 when ready, 1 on failure. Does nothing (and answers for the existing
    // bitmap) when the surface already has a context.
    int create(const DrawContext& reference, int width, int height);
    // The same with a bitmap of its own depth (1 plane and 1 bit makes a mask).
    int createWithFormat(const DrawContext& reference, int width, int height, int planes,
                         int bitsPerPixel);
    // The same with a bitmap made elsewhere (a decoded resource), taking its
    // size; a null bitmap fails like one that cannot be made.
    int adopt(const DrawContext& reference, std::unique_ptr<platform::Bitmap> bitmap);
    // Always 0; empties the surface.
    int release();

    DrawContext& context() { return context_; }
    const DrawContext& context() const { return context_; }
    platform::Bitmap* bitmap() const { return bitmap_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return context_.handle() == nullptr; }

private:
    using BitmapFactory = std::unique_ptr<platform::Bitmap> (*)(const platform::DeviceContext*, int,
                                                                int, int);
    int createWith(const DrawContext& reference, int width, int height, int bitsPerPixel,
                   BitmapFactory factory);
    int attach(std::unique_ptr<platform::Bitmap> bitmap);

    std::unique_ptr<platform::DeviceContext> memoryContext_;
    DrawContext context_;  // wraps memoryContext_, owner always null
    std::unique_ptr<platform::Bitmap> bitmap_;
    platform::Bitmap* previousBitmap_ = nullptr;  // the context's own, put back before deletion
    int width_ = 0;
    int height_ = 0;
};

}  // namespace gfx
