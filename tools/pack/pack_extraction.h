#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/resources/module.h"

namespace pack_tool {

// Writes the pack back out as DIR/manifest.json and its images under
// DIR/levels/NN/, so that building that manifest gives an equivalent pack.
// Levels that cannot be read back are left out; the returned list says which
// and why. Throws std::runtime_error when there is nothing to extract.
[[nodiscard]] std::vector<std::string> extractPack(const platform::Module& pack,
                                                   const std::string& name,
                                                   const std::filesystem::path& folder);

}  // namespace pack_tool
