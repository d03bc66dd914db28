// The raster operations the game leans on every frame, each beside a
// reference doing the same work on the same pixels.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "platform/raster/alpha_blend.h"
#include "platform/raster/bitmap.h"
#include "platform/raster/blit.h"
#include "platform/raster/device_context.h"

namespace {

using platform::Bitmap;
using platform::DeviceContext;

// Pairs a bitmap with a memory device context that has it selected, so raster calls can draw into
// it. The bitmap is filled with the same non-uniform, fully opaque pixels on every run.
struct Canvas {
    std::unique_ptr<Bitmap> bitmap;
    std::unique_ptr<DeviceContext> context;

    Canvas(int width, int height, int depth) : bitmap(Bitmap::create(width, height, depth)) {
        context = DeviceContext::createMemory(nullptr);
        context->selectBitmap(bitmap.get());
        std::uint32_t seed = 12345;
        for (platform::Pixel& pixel : bitmap->pixels()) {
            // A linear congruential step from seed 12345. The first step gives 87628868, which
            // becomes the pixel 0xFF05391C: the shift keeps 24 bits and the alpha byte is forced
            // to 0xFF.
            seed = seed * 1664525u + 1013904223u;
            pixel = 0xFF000000u | (seed >> 8);
        }
    }

    // Wraps the bitmap's own pixels for pixman, with a row stride of width times the pixel size,
    // so the rows must be packed. The caller must unref the image before the canvas dies.
    pixman_image_t* image(pixman_format_code_t format) const {
        return pixman_image_create_bits(
            format, bitmap->width(), bitmap->height(), bitmap->pixels().data(),
            bitmap->width() * static_cast<int>(sizeof(platform::Pixel)));
    }
};

constexpr int kWindowWidth = 1920;
constexpr int kWindowHeight = 1080;

// Whole windows of full HD and of 4K (3840 x 2160).
// The source and target of a whole-window copy, made once per size and
// shared by the copy and its reference: both then move the very same memory,
// whatever pages the system happened to give it.
struct WindowPair {
    Canvas source;
    Canvas target;

    WindowPair(int width, int height) : source(width, height, 16), target(width, height, 16) {}
};

// Caches one pair per (width, height) argument pair for the life of the process. The first
// benchmark to ask for a size builds it, and the memcpy reference with the same arguments then
// gets the same object.
WindowPair& windowPair(const benchmark::State& state) {
    static std::map<std::pair<std::int64_t, std::int64_t>, std::unique_ptr<WindowPair>> pairs;
    auto& pair = pairs[{state.range(0), state.range(1)}];
    if (!pair) {
        pair = std::make_unique<WindowPair>(static_cast<int>(state.range(0)),
                                            static_cast<int>(state.range(1)));
    }
    return *pair;
}

// Times a whole-window copy through the game's blit. At 1920 x 1080 each iteration counts 1920 *
// 1080 * 4 = 8294400 bytes.
void BM_CopyWindow(benchmark::State& state) {
    WindowPair& window = windowPair(state);
    const int width = window.source.bitmap->width();
    const int height = window.source.bitmap->height();
    for (auto _ : state) {
        platform::bitBlt(*window.target.context, 0, 0, width, height, *window.source.context, 0, 0,
                         platform::RasterOperation::Copy);
        // Forces the written pixels to count as used, so the copy cannot be dropped.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * width * height * 4);
}
BENCHMARK(BM_CopyWindow)->Args({kWindowWidth, kWindowHeight})->Args({3840, 2160});

void BM_CopyWindowMemcpyReference(benchmark::State& state) {
    WindowPair& window = windowPair(state);
    // The byte count comes from the span itself, so it matches exactly what memcpy moves.
    const auto from = window.source.bitmap->pixels();
    for (auto _ : state) {
        std::memcpy(window.target.bitmap->pixels().data(), from.data(), from.size_bytes());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(from.size_bytes()));
}
BENCHMARK(BM_CopyWindowMemcpyReference)->Args({kWindowWidth, kWindowHeight})->Args({3840, 2160});

// The source picture size. Both stretch targets keep roughly its 960 : 620 shape.
constexpr int kPictureWidth = 960;
constexpr int kPictureHeight = 620;

void BM_StretchBilinear(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    Canvas source(kPictureWidth, kPictureHeight, 16);
    Canvas target(width, height, 16);
    // The filter is chosen before the loop, so only the stretch itself is timed.
    target.context->setStretchMode(platform::StretchMode::Bilinear);
    for (auto _ : state) {
        platform::stretchBlt(*target.context, 0, 0, width, height, *source.context, 0, 0,
                             kPictureWidth, kPictureHeight, platform::RasterOperation::Copy);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_StretchBilinear)->Args({828, 535})->Args({1920, 1238});

void BM_StretchBilinearPixmanReference(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    Canvas source(kPictureWidth, kPictureHeight, 16);
    Canvas target(width, height, 16);
    pixman_image_t* from = source.image(PIXMAN_x8r8g8b8);
    pixman_image_t* to = target.image(PIXMAN_a8r8g8b8);
    pixman_transform_t transform;
    // Pixman maps target coordinates back to the source, so the scale is source over target: 960 /
    // 1920 = 0.5 across for the larger target.
    pixman_transform_init_scale(
        &transform, pixman_double_to_fixed(static_cast<double>(kPictureWidth) / width),
        pixman_double_to_fixed(static_cast<double>(kPictureHeight) / height));
    pixman_image_set_transform(from, &transform);
    pixman_image_set_filter(from, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Padding repeats the edge pixels, so bilinear samples at the border never read outside the
    // picture.
    pixman_image_set_repeat(from, PIXMAN_REPEAT_PAD);
    for (auto _ : state) {
        // SRC replaces the target pixels outright, like the blit's Copy operation.
        pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, width, height);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(from);
    pixman_image_unref(to);
    state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_StretchBilinearPixmanReference)->Args({828, 535})->Args({1920, 1238});

void BM_BlendWindow(benchmark::State& state) {
    Canvas source(kWindowWidth, kWindowHeight, 16);
    Canvas target(kWindowWidth, kWindowHeight, 16);
    for (auto _ : state) {
        platform::alphaBlend(*target.context, 0, 0, kWindowWidth, kWindowHeight, *source.context, 0,
                             0, kWindowWidth, kWindowHeight, {127, false});
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWindowWidth * kWindowHeight);
}
BENCHMARK(BM_BlendWindow);

void BM_BlendWindowPixmanReference(benchmark::State& state) {
    Canvas source(kWindowWidth, kWindowHeight, 16);
    Canvas target(kWindowWidth, kWindowHeight, 16);
    pixman_image_t* from = source.image(PIXMAN_x8r8g8b8);
    pixman_image_t* to = target.image(PIXMAN_a8r8g8b8);
    // A solid mask of 0x7F7F out of 0xFFFF on every channel scales the source to about half before
    // OVER blends it onto the target.
    const pixman_color_t opacity{0x7F7F, 0x7F7F, 0x7F7F, 0x7F7F};
    pixman_image_t* mask = pixman_image_create_solid_fill(&opacity);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, from, mask, to, 0, 0, 0, 0, 0, 0, kWindowWidth,
                                 kWindowHeight);
        benchmark::ClobberMemory();
    }
    // The images only borrow the canvases' pixels, so they are released here, before the canvases
    // go out of scope.
    pixman_image_unref(mask);
    pixman_image_unref(from);
    pixman_image_unref(to);
    state.SetItemsProcessed(state.iterations() * kWindowWidth * kWindowHeight);
}
BENCHMARK(BM_BlendWindowPixmanReference);

}  // namespace

BENCHMARK_MAIN();
