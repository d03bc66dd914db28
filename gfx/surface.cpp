/*
 * Manages a Surface's lifetime: it makes a memory device context from a reference context, selects
 * a new or adopted bitmap into it, and undoes both on release or destruction. create and
 * createWithFormat differ only in the factory they pass to createWith. createWith calls adopt,
 * which calls attach. Each public entry point returns early when the surface already has a
 * context. The bitmap the context held before is kept, so release can select it back before the
 * owned bitmap and context are destroyed.
 */
#include "gfx/surface.h"

namespace gfx {

namespace {

// The depth argument is ignored here; the bitmap takes its format from the reference context.
std::unique_ptr<platform::Bitmap> compatibleBitmap(const platform::DeviceContext* reference,
                                                   int width, int height, int) {
    return platform::createCompatibleBitmap(reference, width, height);
}

// The reference context is ignored, and the bitmap gets exactly the requested depth.
std::unique_ptr<platform::Bitmap> bitmapOfDepth(const platform::DeviceContext*, int width,
                                                int height, int bitsPerPixel) {
    return platform::Bitmap::create(width, height, bitsPerPixel);
}

}  // namespace

Surface::~Surface() {
    release();
}

int Surface::create(const DrawContext& reference, int width, int height) {
    return createWith(reference, width, height, 0, compatibleBitmap);
}

int Surface::createWithFormat(const DrawContext& reference, int width, int height, int planes,
                              int bitsPerPixel) {
    // Only single-plane bitmaps exist here; any other request fails like a
    // bitmap that cannot be made.
    return createWith(reference, width, height, planes == 1 ? bitsPerPixel : 0, bitmapOfDepth);
}

int Surface::createWith(const DrawContext& reference, int width, int height, int bitsPerPixel,
                        BitmapFactory factory) {
    if (!empty()) {
        // A surface that already has a context makes nothing. It answers 0 if it holds a bitmap
        // and 1 if not.
        return bitmap_ ? 0 : 1;
    }
    return adopt(reference, factory(reference.handle(), width, height, bitsPerPixel));
}

int Surface::adopt(const DrawContext& reference, std::unique_ptr<platform::Bitmap> bitmap) {
    if (!empty()) {
        return bitmap_ ? 0 : 1;
    }
    memoryContext_ = platform::DeviceContext::createMemory(reference.handle());
    if (!memoryContext_) {
        return 1;
    }
    // context_ only wraps the pointer, and memoryContext_ keeps ownership of the context.
    context_.reset(memoryContext_.get());
    return attach(std::move(bitmap));
}

int Surface::attach(std::unique_ptr<platform::Bitmap> bitmap) {
    if (!bitmap) {
        return 1;
    }
    bitmap_ = std::move(bitmap);
    // selectBitmap hands back the bitmap that was selected before, which release later puts back.
    previousBitmap_ = memoryContext_->selectBitmap(bitmap_.get());
    // The size is read from the bitmap itself, so an adopted bitmap decides the surface's size.
    width_ = bitmap_->width();
    height_ = bitmap_->height();
    return 0;
}

int Surface::release() {
    // The original bitmap goes back into the context before bitmap_ is destroyed, so the context
    // is not left holding the owned bitmap when it is deleted.
    if (memoryContext_ && previousBitmap_ != nullptr) {
        memoryContext_->selectBitmap(previousBitmap_);
    }
    // The order matters: the wrapper is cleared first, then the bitmap, then the context that owns
    // it.
    context_.release();
    bitmap_.reset();
    memoryContext_.reset();
    previousBitmap_ = nullptr;
    width_ = 0;
    height_ = 0;
    return 0;
}

}  // namespace gfx
