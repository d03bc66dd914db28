#include "platform/resources/resource_directory.h"

#include <string>

#include "platform/resources/little_endian.h"
#include "platform/resources/resource_entry.h"

namespace platform {

namespace {

namespace le = little_endian;

constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr std::uint32_t kTableHeaderSize = 16;
constexpr std::uint32_t kEntrySize = 8;

// Packs keep their records under this type; pictures are never there.
constexpr std::u16string_view kRecordTypeName = u"BINARY";

bool isNumber(std::uint32_t nameValue) {
    return (nameValue & kHighBit) == 0 && nameValue <= 0xFFFF;
}

}  // namespace

std::optional<ResourceDirectory> ResourceDirectory::read(std::span<const std::uint8_t> image) {
    auto section = PeResourceSection::locate(image);
    if (!section) {
        return std::nullopt;
    }
    ResourceDirectory directory(std::move(*section));
    if (!directory.section_.directory().empty() && !directory.tableAt(0)) {
        return std::nullopt;
    }
    return directory;
}

std::optional<ResourceDirectory::Table> ResourceDirectory::tableAt(std::uint32_t offset) const {
    const auto bytes = section_.directory();
    const auto named = le::u16(bytes, std::uint64_t{offset} + 12);
    const auto numbered = le::u16(bytes, std::uint64_t{offset} + 14);
    if (!named || !numbered) {
        return std::nullopt;
    }
    const std::uint32_t count = std::uint32_t{*named} + *numbered;
    if (!le::fits(bytes, std::uint64_t{offset} + kTableHeaderSize,
                  std::uint64_t{count} * kEntrySize)) {
        return std::nullopt;
    }
    return Table{*named, count};
}

ResourceDirectory::Entry ResourceDirectory::entryAt(std::uint32_t table,
                                                    std::uint32_t index) const {
    const std::uint64_t at =
        std::uint64_t{table} + kTableHeaderSize + std::uint64_t{index} * kEntrySize;
    return Entry{*le::u32(section_.directory(), at), *le::u32(section_.directory(), at + 4)};
}

std::optional<ResourceDirectory::NameString> ResourceDirectory::nameAt(
    std::uint32_t nameValue) const {
    if ((nameValue & kHighBit) == 0) {
        return std::nullopt;
    }
    const std::uint64_t offset = nameValue & ~kHighBit;
    const auto length = le::u16(section_.directory(), offset);
    if (!length || *length == 0 ||
        !le::fits(section_.directory(), offset + 2, std::uint64_t{*length} * 2)) {
        return std::nullopt;
    }
    return NameString{offset + 2, *length};
}

bool ResourceDirectory::nameEquals(std::uint32_t nameValue, std::u16string_view name) const {
    const auto string = nameAt(nameValue);
    if (!string || string->length != name.size()) {
        return false;
    }
    std::u16string text(string->length, u'\0');
    for (std::uint32_t i = 0; i < string->length; ++i) {
        text[i] = static_cast<char16_t>(*le::u16(section_.directory(), string->offset + 2 * i));
    }
    return sameResourceName(text, name);
}

bool ResourceDirectory::typeMatches(std::uint32_t nameValue, const ResourceType& type) const {
    if (type.name.empty()) {
        return isNumber(nameValue) && nameValue == type.number;
    }
    return nameEquals(nameValue, type.name);
}

std::optional<std::span<const std::uint8_t>> ResourceDirectory::firstLanguage(
    std::uint32_t target) const {
    if ((target & kHighBit) == 0) {
        return std::nullopt;
    }
    const std::uint32_t languages = target & ~kHighBit;
    const auto table = tableAt(languages);
    if (!table) {
        return std::nullopt;
    }
    for (std::uint32_t i = 0; i < table->count; ++i) {
        const Entry entry = entryAt(languages, i);
        if ((entry.nameValue & kHighBit) != 0 || (entry.target & kHighBit) != 0) {
            continue;
        }
        const auto rva = le::u32(section_.directory(), entry.target);
        const auto size = le::u32(section_.directory(), std::uint64_t{entry.target} + 4);
        if (!rva || !size) {
            continue;
        }
        if (const auto data = section_.dataAt(*rva, *size)) {
            return data;
        }
    }
    return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> ResourceDirectory::findIn(std::uint32_t namesTable,
                                                                       std::uint16_t id) const {
    const auto table = tableAt(namesTable);
    if (!table) {
        return std::nullopt;
    }
    // The numbered entries follow the named ones in ascending order.
    std::uint32_t low = table->named;
    std::uint32_t high = table->count;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (entryAt(namesTable, middle).nameValue < id) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    for (std::uint32_t i = low; i < table->count; ++i) {
        const Entry entry = entryAt(namesTable, i);
        if (entry.nameValue != id) {
            break;
        }
        if (auto data = firstLanguage(entry.target)) {
            return data;
        }
    }
    return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> ResourceDirectory::find(const ResourceType& type,
                                                                     std::uint16_t id) const {
    const auto types = section_.directory().empty() ? std::nullopt : tableAt(0);
    if (!types) {
        return std::nullopt;
    }
    for (std::uint32_t i = 0; i < types->count; ++i) {
        const Entry entry = entryAt(0, i);
        if ((entry.target & kHighBit) == 0 || !typeMatches(entry.nameValue, type)) {
            continue;
        }
        if (auto data = findIn(entry.target & ~kHighBit, id)) {
            return data;
        }
    }
    return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> ResourceDirectory::findImage(std::uint16_t id) const {
    if (auto bitmap = find(ResourceType::of(resource_type::kBitmap), id)) {
        return bitmap;
    }
    const auto types = section_.directory().empty() ? std::nullopt : tableAt(0);
    if (!types) {
        return std::nullopt;
    }
    for (std::uint32_t i = 0; i < types->count; ++i) {
        const Entry entry = entryAt(0, i);
        if ((entry.target & kHighBit) == 0 || nameEquals(entry.nameValue, kRecordTypeName)) {
            continue;
        }
        // A type counts only where its number or name can be read.
        if (!isNumber(entry.nameValue) && !nameAt(entry.nameValue)) {
            continue;
        }
        if (auto data = findIn(entry.target & ~kHighBit, id)) {
            return data;
        }
    }
    return std::nullopt;
}

}  // namespace platform
