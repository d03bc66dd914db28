/*
 * Moves pictures between files, bytes and OpenCV matrices. decodePicture decodes through the
 * platform codec, and readBytes and writeBytes move whole files. basePictureBytes and encodePatch
 * produce the JPEG and PNG bytes a pack stores. loadSourceLevel reads one manifest level's base
 * picture and patches, with paths relative to the folder. Every failure throws std::runtime_error.
 */
#include "tools/pack/picture_files.h"

#include <fstream>
#include <iterator>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "platform/image/image_codec.h"
#include "tools/pack/mat_bitmap.h"

namespace pack_tool {

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    // The whole file is read; an empty file gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Checked after writing, so a file that would not open also throws.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

cv::Mat decodePicture(std::span<const std::uint8_t> data) {
    // Photographs may be larger than a pack's pictures: they are scaled down.
    const auto bitmap = platform::decodeImage(data, platform::Bitmap::kMaximumPixels);
    if (!bitmap) {
        throw std::runtime_error("a picture does not decode");
    }
    return matFromBitmap(*bitmap);
}

std::vector<std::uint8_t> basePictureBytes(const std::filesystem::path& photo,
                                           const cv::Size& size) {
    auto bytes = readBytes(photo);
    const cv::Mat decoded = decodePicture(bytes);
    // FF D8 is the JPEG start-of-image marker. Decoding comes first, so an undecodable file throws
    // even when its bytes would be returned as they are.
    const bool jpeg = bytes.size() > 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
    // Returning the original bytes avoids a second lossy encoding.
    if (jpeg && decoded.size() == size) {
        return bytes;
    }
    cv::Mat resized;
    // The picture is stretched to exactly `size`, whatever its aspect ratio; area interpolation
    // averages source pixels when shrinking.
    cv::resize(decoded, resized, size, 0, 0, cv::INTER_AREA);
    auto encoded = platform::encodeJpeg(*bitmapFromMat(resized), 90);
    if (encoded.empty()) {
        throw std::runtime_error("cannot encode the base picture of " + photo.string());
    }
    return encoded;
}

std::vector<std::uint8_t> encodePatch(const cv::Mat& patch) {
    std::vector<std::uint8_t> png;
    // PNG is lossless, so level 9 only trades encoding time for a smaller file.
    if (!cv::imencode(".png", patch, png, {cv::IMWRITE_PNG_COMPRESSION, 9})) {
        throw std::runtime_error("cannot encode a patch");
    }
    return png;
}

LevelImages loadSourceLevel(const ManifestLevel& level, const std::filesystem::path& folder) {
    LevelImages images;
    images.base = decodePicture(readBytes(folder / level.picture));
    for (const auto& d : level.differences) {
        // The rectangle is taken as written; nothing here checks it against the base or the patch.
        images.differences.push_back(
            {cv::Rect(d.x, d.y, d.width, d.height), decodePicture(readBytes(folder / d.patch))});
    }
    return images;
}

}  // namespace pack_tool
