#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "platform/resources/module.h"

namespace platform {

// The name of a resource: a number, or a name when `name` is not empty.
struct ResourceName {
    // A constructor, not an aggregate: with brace-initialised lists of
    // resources GCC 12 warns falsely at -O3 that the name may be used
    // uninitialised.
    ResourceName(std::uint16_t id = 0, std::u16string text = {})
        : number(id), name(std::move(text)) {}

    std::uint16_t number = 0;
    std::u16string name;

    bool isNamed() const { return !name.empty(); }
};

// One resource of a module: its type, name, language and bytes. The bytes
// are a view into the module's storage and live as long as the module.
struct ResourceEntry {
    ResourceType type;
    ResourceName name;
    std::uint16_t language = 0;
    std::span<const std::uint8_t> data;
};

// Resource names and named types compare without regard to ASCII letter case.
bool sameResourceName(std::u16string_view left, std::u16string_view right);
bool matchesType(const ResourceEntry& entry, const ResourceType& type);

}  // namespace platform
