#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/resources/module.h"
#include "platform/resources/pe_resource_section.h"

namespace platform {

// Finds resources in a PE image's resource directory where they lie, without
// reading the directory beforehand: the types are walked in order and a name
// directory is searched by halves, as PE loaders search it, its numbered
// entries being sorted in ascending order; so a lookup costs about the same
// in a library of thousands of resources as in one of ten, and opening costs
// nothing. An entry out of that order may not be found (a miss in a sorted
// directory must not cost a walk of all of it). Damaged entries lose only
// their own resources, and however the entries point, a lookup descends three
// levels and no more.
class ResourceDirectory {
public:
    // Nothing when the headers are damaged or the types' own table does not fit.
    [[nodiscard]] static std::optional<ResourceDirectory> read(std::span<const std::uint8_t> image);

    // The first resource of that type and id in directory order, in any language.
    std::optional<std::span<const std::uint8_t>> find(const ResourceType& type,
                                                      std::uint16_t id) const;
    // A bitmap with that id, else the first resource with it of any other
    // type except the named type "BINARY".
    std::optional<std::span<const std::uint8_t>> findImage(std::uint16_t id) const;

private:
    explicit ResourceDirectory(PeResourceSection section) : section_(std::move(section)) {}

    bool typeMatches(std::uint32_t nameValue, const ResourceType& type) const;
    bool nameEquals(std::uint32_t nameValue, std::u16string_view name) const;
    std::optional<std::span<const std::uint8_t>> findIn(std::uint32_t namesTable,
                                                        std::uint16_t id) const;
    std::optional<std::span<const std::uint8_t>> firstLanguage(std::uint32_t target) const;

    PeResourceSection section_;
};

}  // namespace platform
