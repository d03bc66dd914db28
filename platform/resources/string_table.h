#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/resources/module.h"

namespace platform {

// String resources come in blocks of 16: block id / 16 + 1 holds ids
// 16 × (block − 1) to 16 × block − 1, each stored as a 16-bit count followed
// by that many UTF-16 units (a count of 0 means no string).
constexpr std::size_t kStringsPerBlock = 16;

using StringBlock = std::array<std::optional<std::u16string>, kStringsPerBlock>;

// The strings of one block, each cut at its first 0 unit. Nothing when a
// count runs past the end of the data.
[[nodiscard]] std::optional<StringBlock> parseStringBlock(std::span<const std::uint8_t> data);

// A block made of these strings; each is stored with a terminating 0 that
// its count includes, so the text can be used in place as a C string.
std::vector<std::uint8_t> makeStringBlock(const StringBlock& strings);

constexpr std::uint16_t stringBlockId(std::uint16_t id) {
    return static_cast<std::uint16_t>(id / kStringsPerBlock + 1);
}

// The string with that id in the module's string table, in any language.
[[nodiscard]] std::optional<std::u16string> findString(const Module& module, std::uint16_t id);

}  // namespace platform
