#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/resources/resource_entry.h"

namespace platform {

// Reads the resource directory (type, name, language) of a PE image held as
// file bytes, PE32 or PE32+, any machine. Nothing when the headers are damaged
// or the directory is not a tree; a resource whose own entry or data lies
// outside the file is left out. The entries' bytes are views into `image`.
[[nodiscard]] std::optional<std::vector<ResourceEntry>> readResources(
    std::span<const std::uint8_t> image);

}  // namespace platform
