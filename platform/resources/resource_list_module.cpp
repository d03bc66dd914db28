/*
 * Answers resource lookups by numeric id from a list of entries. The constructor indexes every
 * numbered entry by its id once, and find and findImage go through that index rather than the
 * whole list. Named entries stay in the list but are never indexed, so no lookup here reaches
 * them.
 */
#include "platform/resources/resource_list_module.h"

namespace platform {

namespace {

// Packs keep their records under this type; pictures are never there.
constexpr std::u16string_view kRecordTypeName = u"BINARY";

}  // namespace

ResourceListModule::ResourceListModule(std::vector<ResourceEntry> resources)
    : resources_(std::move(resources)) {
    for (std::size_t i = 0; i < resources_.size(); ++i) {
        if (!resources_[i].name.isNamed()) {
            // Positions are pushed in ascending order, so each id's list keeps directory order and
            // the first match below is the first one in the directory.
            byNumber_[resources_[i].name.number].push_back(i);
        }
    }
}

const std::vector<std::size_t>* ResourceListModule::entriesWithNumber(std::uint16_t id) const {
    const auto found = byNumber_.find(id);
    return found == byNumber_.end() ? nullptr : &found->second;
}

std::optional<std::span<const std::uint8_t>> ResourceListModule::find(const ResourceType& type,
                                                                      std::uint16_t id) const {
    if (const auto* entries = entriesWithNumber(id)) {
        for (const std::size_t i : *entries) {
            if (matchesType(resources_[i], type)) {
                return resources_[i].data;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> ResourceListModule::findImage(std::uint16_t id) const {
    // A bitmap wins. Otherwise the first entry with this id is taken, whatever its type, as long
    // as its type is not the record type.
    if (auto bitmap = find(ResourceType::of(resource_type::kBitmap), id)) {
        return bitmap;
    }
    if (const auto* entries = entriesWithNumber(id)) {
        for (const std::size_t i : *entries) {
            if (!sameResourceName(resources_[i].type.name, kRecordTypeName)) {
                return resources_[i].data;
            }
        }
    }
    return std::nullopt;
}

}  // namespace platform
