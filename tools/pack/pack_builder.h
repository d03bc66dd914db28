#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/pack/pack_manifest.h"

namespace pack_tool {

// JPEG quality for base pictures that come in another format.
constexpr int kBasePictureQuality = 92;

// The bytes of the pack library the manifest describes; image paths are
// relative to `folder`. Throws std::runtime_error naming the level, the
// difference and the file for every problem that would make a level unusable.
[[nodiscard]] std::vector<std::uint8_t> buildPack(const PackManifest& manifest,
                                                  const std::filesystem::path& folder);

// Reads the manifest at `manifestPath` and writes the pack to `output`
// (atomically: a half-written pack never replaces a good one).
void buildPackFile(const std::filesystem::path& manifestPath, const std::filesystem::path& output);

}  // namespace pack_tool
