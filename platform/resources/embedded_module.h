#pragma once

#include <cstdint>
#include <span>

#include "platform/resources/resource_list_module.h"

namespace platform {

// One resource compiled into the executable.
struct EmbeddedResource {
    std::uint16_t type;
    std::uint16_t id;
    const std::uint8_t* data;
    std::size_t size;
};

// A module over resources held in the executable's own read-only data.
class EmbeddedModule : public ResourceListModule {
public:
    explicit EmbeddedModule(std::span<const EmbeddedResource> resources);
};

}  // namespace platform
