#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/resources/module.h"
#include "platform/resources/resource_entry.h"

namespace platform {

// A module answering from a list of resources whose bytes some owner keeps
// alive: a mapped library, or data compiled into the executable.
class ResourceListModule : public Module {
public:
    std::optional<std::span<const std::uint8_t>> find(const ResourceType& type,
                                                      std::uint16_t id) const override;
    std::optional<std::span<const std::uint8_t>> findImage(std::uint16_t id) const override;

    // Every resource, in directory order.
    const std::vector<ResourceEntry>& resources() const { return resources_; }

protected:
    explicit ResourceListModule(std::vector<ResourceEntry> resources)
        : resources_(std::move(resources)) {}

private:
    std::vector<ResourceEntry> resources_;
};

}  // namespace platform
