#include <gtest/gtest.h>

#include <algorithm>

#include "platform/image/image_codec.h"
#include "tests/support/peak_memory.h"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& bytes, std::size_t at, int value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put16BigEndian(Bytes& bytes, std::size_t at, int value) {
    bytes[at] = static_cast<std::uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

// A GIF with a two-colour table whose first frame has `lzwData` as its
// only data block.
Bytes gif(int screenWidth, int screenHeight, int frameWidth, int frameHeight, Bytes lzwData) {
    Bytes out = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
    put16(out, 6, screenWidth);
    put16(out, 8, screenHeight);
    const Bytes descriptor = {',', 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
    out.insert(out.end(), descriptor.begin(), descriptor.end());
    put16(out, out.size() - 6, frameWidth);
    put16(out, out.size() - 4, frameHeight);
    out.push_back(static_cast<std::uint8_t>(lzwData.size()));
    out.insert(out.end(), lzwData.begin(), lzwData.end());
    out.insert(out.end(), {0, ';'});
    return out;
}

std::unique_ptr<Bitmap> smallPicture() {
    auto bitmap = Bitmap::create(16, 8, 24);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            bitmap->row(y)[x] = 0xFF000000u | static_cast<Pixel>(x * 16 << 16 | y * 32);
        }
    }
    return bitmap;
}

// A small JPEG whose frame header claims another size.
Bytes jpegClaiming(int width, int height) {
    Bytes out = encodeJpeg(*smallPicture(), 90);
    for (std::size_t at = 2; at + 9 < out.size(); ++at) {
        if (out[at] == 0xFF && out[at + 1] == 0xC0) {
            put16BigEndian(out, at + 5, height);
            put16BigEndian(out, at + 7, width);
            break;
        }
    }
    return out;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
        }
    }
    return ~crc;
}

// A small PNG whose header claims another size, with a correct checksum.
Bytes pngClaiming(int width, int height) {
    Bytes out = encodePng(*smallPicture());
    constexpr std::size_t kHeaderType = 12;  // "IHDR", then width and height
    put16BigEndian(out, kHeaderType + 4, width >> 16);
    put16BigEndian(out, kHeaderType + 6, width & 0xFFFF);
    put16BigEndian(out, kHeaderType + 8, height >> 16);
    put16BigEndian(out, kHeaderType + 10, height & 0xFFFF);
    const std::uint32_t crc = crc32(out.data() + kHeaderType, 17);
    put16BigEndian(out, kHeaderType + 17, static_cast<int>(crc >> 16));
    put16BigEndian(out, kHeaderType + 19, static_cast<int>(crc & 0xFFFF));
    return out;
}

struct HostileCase {
    const char* name;
    Bytes data;
    ImageSize claimed;
};

// Files that claim far more pixels than they hold. Each is refused, and
// before the canvas is allocated: 4096 x 4096 would be 64 MB.
TEST(HostileImageSize, AShortFileClaimingALargePictureIsRefusedWithoutAllocatingIt) {
    const HostileCase cases[] = {
        {"34-byte GIF with an 8192 x 8192 screen", gif(8192, 8192, 1, 1, {0x44}), {8192, 8192}},
        {"GIF whose 4096 x 4096 frame has three bytes of data",
         gif(4096, 4096, 4096, 4096, {0x8C, 0x2D, 0x99}),
         {4096, 4096}},
        {"JPEG claiming 4096 x 4096", jpegClaiming(4096, 4096), {4096, 4096}},
        {"JPEG claiming 8192 x 8192", jpegClaiming(8192, 8192), {8192, 8192}},
        {"PNG claiming 4096 x 4096", pngClaiming(4096, 4096), {4096, 4096}},
        {"PNG claiming 65535 x 65535", pngClaiming(65535, 65535), {65535, 65535}},
    };
    for (const HostileCase& hostile : cases) {
        SCOPED_TRACE(hostile.name);
        const auto size = readImageSize(hostile.data);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, hostile.claimed.width);
        EXPECT_EQ(size->height, hostile.claimed.height);
        const long growth = test_support::peakMemoryGrowthKilobytes([&] {
            if (decodeImage(hostile.data, Bitmap::kMaximumPixels)) {
                std::abort();
            }
        });
        EXPECT_GE(growth, 0) << "the decoder crashed or accepted the file";
        EXPECT_LT(growth, 8 * 1024);
    }
}

TEST(HostileImageSize, AGifCanvasLargerThanItsFrameIsKept) {
    // One pixel of colour 1 on a 300 x 200 screen: clear, 1, end of data.
    const auto bitmap = decodeImage(gif(300, 200, 1, 1, {0x4C, 0x01}));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width(), 300);
    EXPECT_EQ(bitmap->height(), 200);
    EXPECT_EQ(bitmap->pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(bitmap->pixel(1, 0), 0u);
}

// A bare 1-bit DIB of that size, all black: cheap to make at any size.
Bytes blackDib(int width, int height) {
    const std::size_t stride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    Bytes out(40 + 8 + stride * static_cast<std::size_t>(height), 0);
    out[0] = 40;
    put16(out, 4, width & 0xFFFF);
    put16(out, 6, width >> 16);
    put16(out, 8, height & 0xFFFF);
    put16(out, 10, height >> 16);
    out[12] = 1;  // planes
    out[14] = 1;  // bits per pixel
    return out;
}

// Pictures above the limit for pack pictures decode only where a larger
// limit is asked for (the pack tool's photographs, which it scales down).
TEST(HostileImageSize, ThePictureLimitIsLowerThanTheBitmapLimit) {
    const Bytes wide = blackDib(4097, 4096);
    EXPECT_EQ(decodeImage(wide), nullptr);
    const auto decoded = decodeImage(wide, Bitmap::kMaximumPixels);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 4097);
    EXPECT_NE(decodeImage(blackDib(4096, 4096)), nullptr);
}

}  // namespace
}  // namespace platform
