#include "platform/resources/resource_list_module.h"

namespace platform {

namespace {

// Packs keep their records under this type; pictures are never there.
constexpr std::u16string_view kRecordTypeName = u"BINARY";

bool hasNumber(const ResourceEntry& entry, std::uint16_t id) {
    return !entry.name.isNamed() && entry.name.number == id;
}

}  // namespace

std::optional<std::span<const std::uint8_t>> ResourceListModule::find(const ResourceType& type,
                                                                      std::uint16_t id) const {
    for (const ResourceEntry& entry : resources_) {
        if (hasNumber(entry, id) && matchesType(entry, type)) {
            return entry.data;
        }
    }
    return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> ResourceListModule::findImage(std::uint16_t id) const {
    if (auto bitmap = find(ResourceType::of(resource_type::kBitmap), id)) {
        return bitmap;
    }
    for (const ResourceEntry& entry : resources_) {
        if (hasNumber(entry, id) && !sameResourceName(entry.type.name, kRecordTypeName)) {
            return entry.data;
        }
    }
    return std::nullopt;
}

}  // namespace platform
