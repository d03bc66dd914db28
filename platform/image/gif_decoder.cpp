#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/image/image_decoders.h"

namespace platform::image_decoders {

namespace {

struct MemoryReader {
    std::span<const std::uint8_t> data;
    std::size_t at = 0;
};

int readFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(wanted, 0)),
                                                    reader->data.size() - reader->at);
    std::memcpy(out, reader->data.data() + reader->at, count);
    reader->at += count;
    return static_cast<int>(count);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

constexpr int kNoTransparency = -1;

// The transparent colour index of the graphic control extension that
// precedes the first image, if any.
int transparentIndexOf(GifByteType* extension) {
    if (extension == nullptr || extension[0] < 4 || (extension[1] & 0x01) == 0) {
        return kNoTransparency;
    }
    return extension[4];
}

// Rows of an interlaced image arrive in four passes.
std::vector<int> rowOrder(int height, bool interlaced) {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) {
            order.push_back(y);
        }
        return order;
    }
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = kStart[pass]; y < height; y += kStep[pass]) {
            order.push_back(y);
        }
    }
    return order;
}

}  // namespace

// The first frame, on a canvas of the logical screen's size. Areas the
// frame leaves uncovered and its transparent colour are transparent.
std::unique_ptr<Bitmap> decodeGif(std::span<const std::uint8_t> data) {
    MemoryReader reader{data};
    int error = 0;
    GifHandle gif(DGifOpen(&reader, readFromMemory, &error));
    if (!gif) {
        return nullptr;
    }
    int transparent = kNoTransparency;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) {
            return nullptr;
        }
        if (record == TERMINATE_RECORD_TYPE) {
            return nullptr;
        }
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) {
                return nullptr;
            }
            if (code == GRAPHICS_EXT_FUNC_CODE) {
                transparent = transparentIndexOf(block);
            }
            while (block != nullptr) {
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) {
                    return nullptr;
                }
            }
            continue;
        }
        if (record == IMAGE_DESC_RECORD_TYPE) {
            break;
        }
    }
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
        return nullptr;
    }
    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* colours = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
    if (colours == nullptr || frame.Width <= 0 || frame.Height <= 0 || frame.Left < 0 ||
        frame.Top < 0) {
        return nullptr;
    }
    const int canvasWidth = std::max(gif->SWidth, frame.Left + frame.Width);
    const int canvasHeight = std::max(gif->SHeight, frame.Top + frame.Height);
    if (!fitsPixelLimit(static_cast<std::uint64_t>(canvasWidth),
                        static_cast<std::uint64_t>(canvasHeight))) {
        return nullptr;
    }
    const bool covered = frame.Left == 0 && frame.Top == 0 && frame.Width == canvasWidth &&
                         frame.Height == canvasHeight;
    const bool alpha = transparent != kNoTransparency || !covered;
    auto bitmap = Bitmap::create(canvasWidth, canvasHeight, alpha ? 32 : 8);
    if (!bitmap) {
        return nullptr;
    }
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
    for (const int y : rowOrder(frame.Height, frame.Interlace)) {
        if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR) {
            return nullptr;
        }
        Pixel* out = bitmap->row(frame.Top + y) + frame.Left;
        for (int x = 0; x < frame.Width; ++x) {
            const int index = line[static_cast<std::size_t>(x)];
            if (index == transparent) {
                out[x] = 0;
            } else if (index < colours->ColorCount) {
                const GifColorType& colour = colours->Colors[index];
                out[x] = 0xFF000000u | (std::uint32_t{colour.Red} << 16) |
                         (std::uint32_t{colour.Green} << 8) | colour.Blue;
            } else {
                out[x] = 0xFF000000u;
            }
        }
    }
    return bitmap;
}

}  // namespace platform::image_decoders
