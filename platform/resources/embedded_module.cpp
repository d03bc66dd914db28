/*
 * Adapts a table of resources compiled into the program to the list-backed module, turning each
 * table entry into a list entry in the table's order.
 */
#include "platform/resources/embedded_module.h"

namespace platform {

namespace {

// The executable's resources are all in the neutral language.
std::vector<ResourceEntry> entriesOf(std::span<const EmbeddedResource> resources) {
    std::vector<ResourceEntry> entries;
    // Reserving the table's size up front means the loop never reallocates.
    entries.reserve(resources.size());
    for (const EmbeddedResource& resource : resources) {
        entries.push_back(ResourceEntry{ResourceType::of(resource.type),
                                        ResourceName{resource.id, {}},
                                        0,
                                        {resource.data, resource.size}});
    }
    return entries;
}

}  // namespace

EmbeddedModule::EmbeddedModule(std::span<const EmbeddedResource> resources)
    : ResourceListModule(entriesOf(resources)) {}

}  // namespace platform
