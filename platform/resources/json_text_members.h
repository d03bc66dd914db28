#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace platform {

// The members of a JSON object whose values are texts, by name, as UTF-8
// (members of other kinds are left out). Nothing when the bytes are not one
// well-formed JSON object.
[[nodiscard]] std::optional<std::map<std::string, std::string>> jsonTextMembers(
    std::span<const std::uint8_t> data);

}  // namespace platform
