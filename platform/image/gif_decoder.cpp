#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <optional>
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

// LZW emits at most one string of up to 4096 pixels per code of at least
// a byte and a half. A frame claiming more pixels than that for the bytes
// left, or a canvas claiming more for the whole file, is not worth
// allocating for: the uncovered canvas is transparent, and no real file
// pairs a few bytes with a vast empty canvas.
constexpr std::uint64_t kMostPixelsPerByte = 4096;

struct FirstFrame {
    GifHandle gif;
    int transparent = kNoTransparency;
    int canvasWidth = 0;
    int canvasHeight = 0;
};

// Reads up to the first frame's descriptor: the canvas is the logical
// screen, grown to hold the frame if it sticks out.
std::optional<FirstFrame> openFirstFrame(MemoryReader& reader) {
    int error = 0;
    FirstFrame first;
    first.gif.reset(DGifOpen(&reader, readFromMemory, &error));
    if (!first.gif) {
        return std::nullopt;
    }
    GifFileType* gif = first.gif.get();
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR || record == TERMINATE_RECORD_TYPE) {
            return std::nullopt;
        }
        if (record == IMAGE_DESC_RECORD_TYPE) {
            break;
        }
        if (record != EXTENSION_RECORD_TYPE) {
            continue;
        }
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
            return std::nullopt;
        }
        if (code == GRAPHICS_EXT_FUNC_CODE) {
            first.transparent = transparentIndexOf(block);
        }
        while (block != nullptr) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
                return std::nullopt;
            }
        }
    }
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
        return std::nullopt;
    }
    const GifImageDesc& frame = gif->Image;
    if (frame.Width <= 0 || frame.Height <= 0 || frame.Left < 0 || frame.Top < 0) {
        return std::nullopt;
    }
    first.canvasWidth = std::max(gif->SWidth, frame.Left + frame.Width);
    first.canvasHeight = std::max(gif->SHeight, frame.Top + frame.Height);
    return first;
}

// The frame's colour indices, row by row in picture order.
std::optional<std::vector<GifPixelType>> readFrame(GifFileType* gif) {
    const GifImageDesc& frame = gif->Image;
    const auto width = static_cast<std::size_t>(frame.Width);
    std::vector<GifPixelType> indices(width * static_cast<std::size_t>(frame.Height));
    for (const int y : rowOrder(frame.Height, frame.Interlace)) {
        if (DGifGetLine(gif, indices.data() + static_cast<std::size_t>(y) * width, frame.Width) ==
            GIF_ERROR) {
            return std::nullopt;
        }
    }
    return indices;
}

}  // namespace

// The first frame, on a canvas of the logical screen's size. Areas the
// frame leaves uncovered and its transparent colour are transparent. The
// frame's data is read before the canvas is made, so a file too short for
// the size it claims costs nothing.
std::unique_ptr<Bitmap> decodeGif(std::span<const std::uint8_t> data, std::int64_t maximumPixels) {
    MemoryReader reader{data};
    auto first = openFirstFrame(reader);
    if (!first) {
        return nullptr;
    }
    GifFileType* gif = first->gif.get();
    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* colours = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
    const auto canvasWidth = static_cast<std::uint64_t>(first->canvasWidth);
    const auto canvasHeight = static_cast<std::uint64_t>(first->canvasHeight);
    const std::uint64_t framePixels =
        static_cast<std::uint64_t>(frame.Width) * static_cast<std::uint64_t>(frame.Height);
    if (colours == nullptr || !fitsPixelLimit(canvasWidth, canvasHeight, maximumPixels) ||
        canvasWidth * canvasHeight > kMostPixelsPerByte * data.size() ||
        framePixels > kMostPixelsPerByte * (data.size() - reader.at)) {
        return nullptr;
    }
    const auto indices = readFrame(gif);
    if (!indices) {
        return nullptr;
    }
    const bool covered = frame.Left == 0 && frame.Top == 0 && frame.Width == first->canvasWidth &&
                         frame.Height == first->canvasHeight;
    const bool alpha = first->transparent != kNoTransparency || !covered;
    auto bitmap = Bitmap::create(first->canvasWidth, first->canvasHeight, alpha ? 32 : 8);
    if (!bitmap) {
        return nullptr;
    }
    const auto width = static_cast<std::size_t>(frame.Width);
    for (int y = 0; y < frame.Height; ++y) {
        const GifPixelType* line = indices->data() + static_cast<std::size_t>(y) * width;
        Pixel* out = bitmap->row(frame.Top + y) + frame.Left;
        for (int x = 0; x < frame.Width; ++x) {
            const int index = line[x];
            if (index == first->transparent) {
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

std::optional<ImageSize> gifSize(std::span<const std::uint8_t> data) {
    MemoryReader reader{data};
    const auto first = openFirstFrame(reader);
    if (!first) {
        return std::nullopt;
    }
    return ImageSize{first->canvasWidth, first->canvasHeight};
}

}  // namespace platform::image_decoders
