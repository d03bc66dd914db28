#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/resources/resource_entry.h"

namespace platform {

constexpr std::uint16_t kUnitedStatesEnglish = 0x0409;

struct ResourceToWrite {
    ResourceType type;
    ResourceName name;
    std::uint16_t language = kUnitedStatesEnglish;
    std::vector<std::uint8_t> data;
};

// A resource-only library: a PE32+ x86-64 DLL image with no code and one
// .rsrc section, which our reader and other PE tools can open. Nothing when
// two resources share type, name and language, or the data is too large.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> writeResourceLibrary(
    const std::vector<ResourceToWrite>& resources);

}  // namespace platform
