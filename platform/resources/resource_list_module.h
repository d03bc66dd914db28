#pragma once

#include <optional>
#include <span>
#include <unordered_map>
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
    explicit ResourceListModule(std::vector<ResourceEntry> resources);

private:
    const std::vector<std::size_t>* entriesWithNumber(std::uint16_t id) const;

    std::vector<ResourceEntry> resources_;
    // The positions in `resources_` of the entries with each numeric id, in
    // directory order, so that a lookup does not walk a directory that a
    // damaged file may have made huge.
    std::unordered_map<std::uint16_t, std::vector<std::size_t>> byNumber_;
};

}  // namespace platform
