#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/pack/level_generator.h"
#include "tools/pack/pack_manifest.h"

namespace pack_tool {

// Writes one level into the pack source folder `folder`, as
// levels/NAME/base.jpg and levels/NAME/patch-NN.png (any older patches of
// that level are removed), and returns its manifest entry, with `credit`
// (a JSON object as text) when given.
[[nodiscard]] ManifestLevel writeSourceLevel(const std::filesystem::path& folder,
                                             const std::string& name,
                                             std::span<const std::uint8_t> baseBytes,
                                             const std::vector<GeneratedDifference>& differences,
                                             const std::optional<std::string>& credit);

}  // namespace pack_tool
