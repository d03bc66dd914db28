#pragma once

#include <cstdint>
#include <filesystem>
#include <opencv2/core.hpp>
#include <span>
#include <vector>

#include "tools/pack/pack_manifest.h"
#include "tools/pack/quality_check.h"

namespace pack_tool {

[[nodiscard]] std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Decodes with the game's own decoder, so the tools see exactly the pixels
// the game will show. Throws when the data does not decode.
[[nodiscard]] cv::Mat decodePicture(std::span<const std::uint8_t> data);

// The bytes of a photo as a pack's base picture of that size: the photo
// itself when it already is a JPEG of that size (no second generation of
// JPEG loss), else a resized copy encoded once.
[[nodiscard]] std::vector<std::uint8_t> basePictureBytes(const std::filesystem::path& photo,
                                                         const cv::Size& size);

// A lossless PNG of exactly these pixels.
[[nodiscard]] std::vector<std::uint8_t> encodePatch(const cv::Mat& patch);

// A source level's base picture and patches as the game decodes them.
struct LevelImages {
    cv::Mat base;
    std::vector<PatchedDifference> differences;
};
[[nodiscard]] LevelImages loadSourceLevel(const ManifestLevel& level,
                                          const std::filesystem::path& folder);

}  // namespace pack_tool
