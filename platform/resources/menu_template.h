#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/resources/module.h"

namespace platform {

// One entry of a menu resource. Pop-up entries open a sub-menu (the items
// that follow with a greater depth) and carry no command.
struct MenuItem {
    std::u16string text;
    std::uint16_t command = 0;
    bool popup = false;
    int depth = 0;
};

// The items of a standard menu template, in order, nested ones flattened
// with their depth. Nothing when the data is damaged or of another version.
[[nodiscard]] std::optional<std::vector<MenuItem>> parseMenuTemplate(
    std::span<const std::uint8_t> data);

// A standard menu template holding these top-level command items.
std::vector<std::uint8_t> makeMenuTemplate(const std::vector<MenuItem>& items);

[[nodiscard]] std::optional<std::vector<MenuItem>> loadMenu(const Module& module, std::uint16_t id);

}  // namespace platform
