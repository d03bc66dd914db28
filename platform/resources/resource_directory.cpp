/*
 * Looks resources up in place in a PE resource directory. find walks the types table in order; for
 * each matching type, findIn binary-searches the numbered part of that type's names table, and
 * firstLanguage takes the first language leaf whose data can be read. findImage tries bitmaps
 * first, then the other types. A table that tableAt cannot read makes only the lookup through it
 * miss.
 */
#include "platform/resources/resource_directory.h"

#include <string>

#include "platform/resources/resource_entry.h"
#include "platform/resources/resource_tables.h"

namespace platform {

namespace {

namespace tables = resource_tables;
using tables::kHighBit;

// Packs keep their records under this type; pictures are never there.
constexpr std::u16string_view kRecordTypeName = u"BINARY";

// A numeric label has the high bit clear and fits in 16 bits; anything larger matches no id.
bool isNumber(std::uint32_t nameValue) {
    return (nameValue & kHighBit) == 0 && nameValue <= 0xFFFF;
}

// Gives nothing for a numeric label or for a name string that cannot be read.
std::optional<std::u16string> nameOf(std::span<const std::uint8_t> directory,
                                     std::uint32_t nameValue) {
    if ((nameValue & kHighBit) == 0) {
        return std::nullopt;
    }
    return tables::nameAt(directory, nameValue & ~kHighBit);
}

}  // namespace

std::optional<ResourceDirectory> ResourceDirectory::read(std::span<const std::uint8_t> image) {
    auto section = PeResourceSection::locate(image);
    if (!section) {
        return std::nullopt;
    }
    ResourceDirectory directory(std::move(*section));
    // Only the types table is checked on opening; deeper tables are read, and may fail, only when
    // a lookup reaches them. An image without resources opens with an empty directory.
    if (!directory.section_.directory().empty() &&
        !tables::tableAt(directory.section_.directory(), 0)) {
        return std::nullopt;
    }
    return directory;
}

bool ResourceDirectory::nameEquals(std::uint32_t nameValue, std::u16string_view name) const {
    const auto text = nameOf(section_.directory(), nameValue);
    return text && text->size() == name.size() && sameResourceName(*text, name);
}

bool ResourceDirectory::typeMatches(std::uint32_t nameValue, const ResourceType& type) const {
    // A numbered type never matches a named entry, and a named type never matches a numbered one.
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
    const auto table = tables::tableAt(section_.directory(), languages);
    if (!table) {
        return std::nullopt;
    }
    for (std::uint32_t i = 0; i < table->count; ++i) {
        const tables::Entry entry = tables::entryAt(section_.directory(), languages, i);
        // Named languages and entries pointing to a further subdirectory are skipped, so a lookup
        // stops at this third level.
        if ((entry.nameValue & kHighBit) != 0 || (entry.target & kHighBit) != 0) {
            continue;
        }
        if (const auto data = tables::dataOf(section_, entry.target)) {
            return data;
        }
    }
    return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> ResourceDirectory::findIn(std::uint32_t namesTable,
                                                                       std::uint16_t id) const {
    const auto table = tables::tableAt(section_.directory(), namesTable);
    if (!table) {
        return std::nullopt;
    }
    // The numbered entries follow the named ones in ascending order.
    std::uint32_t low = table->named;
    std::uint32_t high = table->count;
    // This is a lower-bound search over indices named to count. Example: named 2, numbered ids 3,
    // 5, 5, 9 at indices 2 to 5, looking for id 5. Middle 4 holds 5, so high becomes 4; middle 3
    // holds 5, so high becomes 3; middle 2 holds 3, so low becomes 3.
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (tables::entryAt(section_.directory(), namesTable, middle).nameValue < id) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    // Duplicate ids sit side by side after the search, so each is tried in turn until one has a
    // readable language; the first different id ends the scan.
    for (std::uint32_t i = low; i < table->count; ++i) {
        const tables::Entry entry = tables::entryAt(section_.directory(), namesTable, i);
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
    const auto types =
        section_.directory().empty() ? std::nullopt : tables::tableAt(section_.directory(), 0);
    if (!types) {
        return std::nullopt;
    }
    for (std::uint32_t i = 0; i < types->count; ++i) {
        const tables::Entry entry = tables::entryAt(section_.directory(), 0, i);
        // Type entries that are leaves rather than subdirectories hold no names and are passed
        // over.
        if ((entry.target & kHighBit) == 0 || !typeMatches(entry.nameValue, type)) {
            continue;
        }
        // A matching type without this id does not end the search; a later type entry with the
        // same label is still tried.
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
    const auto types =
        section_.directory().empty() ? std::nullopt : tables::tableAt(section_.directory(), 0);
    if (!types) {
        return std::nullopt;
    }
    for (std::uint32_t i = 0; i < types->count; ++i) {
        const tables::Entry entry = tables::entryAt(section_.directory(), 0, i);
        if ((entry.target & kHighBit) == 0 || nameEquals(entry.nameValue, kRecordTypeName)) {
            continue;
        }
        // A type counts only where its number or name can be read.
        if (!isNumber(entry.nameValue) && !nameOf(section_.directory(), entry.nameValue)) {
            continue;
        }
        if (auto data = findIn(entry.target & ~kHighBit, id)) {
            return data;
        }
    }
    return std::nullopt;
}

}  // namespace platform
