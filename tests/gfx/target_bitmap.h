/*
 * Test drawing target: builds a bitmap, selects it into a fresh memory device context and hands
 * that device to a DrawContext. gfx drawing calls then land in the bitmap, and tests read pixels
 * back with at.
 */
#pragma once

#include <memory>

#include "gfx/draw_context.h"
#include "platform/raster/bitmap.h"
#include "platform/raster/device_context.h"

namespace gfx::testing {

// A memory context drawing into a bitmap of its own, as a screen's back
// buffer does.
struct TargetBitmap {
    TargetBitmap(int width, int height, int bitsPerPixel = platform::Bitmap::kDisplayDepth)
        : bitmap(platform::Bitmap::create(width, height, bitsPerPixel)),
          device(platform::DeviceContext::createMemory(nullptr)) {
        previous = device->selectBitmap(bitmap.get());
        context.reset(device.get());
    }
    ~TargetBitmap() {
        context.release();
        // Selecting back the bitmap that was in the device before keeps this bitmap from staying
        // selected while the members are destroyed.
        device->selectBitmap(previous);
    }
    void fill(platform::Pixel pixel) {
        for (auto& p : bitmap->pixels()) {
            p = pixel;
        }
    }
    platform::Pixel at(int x, int y) const { return bitmap->pixel(x, y); }

    std::unique_ptr<platform::Bitmap> bitmap;
    std::unique_ptr<platform::DeviceContext> device;
    platform::Bitmap* previous = nullptr;
    DrawContext context;
};

}  // namespace gfx::testing
