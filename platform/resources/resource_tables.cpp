/*
 * Reads the parts of a PE resource directory through the little-endian helpers, checking every
 * read against the directory's bounds. Each offset is widened to 64 bits so that adding a header
 * or entry size cannot wrap. tableAt checks a whole table once, so that entryAt can then read its
 * entries without further checks.
 */
#include "platform/resources/resource_tables.h"

#include "platform/resources/little_endian.h"

namespace platform::resource_tables {
namespace {

namespace le = little_endian;

constexpr std::uint32_t kTableHeaderSize = 16;
constexpr std::uint32_t kEntrySize = 8;

}  // namespace

std::optional<Table> tableAt(std::span<const std::uint8_t> directory, std::uint32_t offset) {
    // The named and numbered entry counts sit at bytes 12 and 14 of the 16-byte table header.
    const auto named = le::u16(directory, std::uint64_t{offset} + 12);
    const auto numbered = le::u16(directory, std::uint64_t{offset} + 14);
    if (!named || !numbered) {
        return std::nullopt;
    }
    // Both counts are 16-bit, so the sum and count × 8 stay small. For example, 3 named and 5
    // numbered entries need 64 bytes after the header.
    const std::uint32_t count = std::uint32_t{*named} + *numbered;
    if (!le::fits(directory, std::uint64_t{offset} + kTableHeaderSize,
                  std::uint64_t{count} * kEntrySize)) {
        return std::nullopt;
    }
    return Table{*named, count};
}

Entry entryAt(std::span<const std::uint8_t> directory, std::uint32_t table, std::uint32_t index) {
    const std::uint64_t at =
        std::uint64_t{table} + kTableHeaderSize + std::uint64_t{index} * kEntrySize;
    // These dereferences are unchecked; they rely on tableAt having proved that the whole table
    // lies inside the directory and on index being below its count.
    return Entry{*le::u32(directory, at), *le::u32(directory, at + 4)};
}

std::optional<std::u16string> nameAt(std::span<const std::uint8_t> directory,
                                     std::uint32_t offset) {
    const auto length = le::u16(directory, offset);
    // A zero length is refused too, so every name returned has at least one unit.
    if (!length || *length == 0 ||
        !le::fits(directory, std::uint64_t{offset} + 2, std::uint64_t{*length} * 2)) {
        return std::nullopt;
    }
    std::u16string name(*length, u'\0');
    for (std::uint32_t i = 0; i < *length; ++i) {
        name[i] = static_cast<char16_t>(*le::u16(directory, std::uint64_t{offset} + 2 + 2 * i));
    }
    return name;
}

std::optional<std::span<const std::uint8_t>> dataOf(const PeResourceSection& section,
                                                    std::uint32_t offset) {
    const auto rva = le::u32(section.directory(), offset);
    const auto size = le::u32(section.directory(), std::uint64_t{offset} + 4);
    if (!rva || !size) {
        return std::nullopt;
    }
    return section.dataAt(*rva, *size);
}

}  // namespace platform::resource_tables
