#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/resources/pe_resource_section.h"

// The pieces a PE resource directory is made of: a table's header and
// entries, a name string, a data entry. Offsets count from the start of the
// directory; a piece that does not lie wholly inside it gives nothing.
namespace platform::resource_tables {

// An entry's name with this bit set points at a name string, else it is a
// number; its target with this bit set points at a subtable, else at a data
// entry.
inline constexpr std::uint32_t kHighBit = 0x80000000u;

struct Table {
    std::uint32_t named;  // the named entries come first...
    std::uint32_t count;  // ...then the numbered ones, up to this many in all
};

struct Entry {
    std::uint32_t nameValue;
    std::uint32_t target;
};

// The table at `offset`, only where all its entries fit.
[[nodiscard]] std::optional<Table> tableAt(std::span<const std::uint8_t> directory,
                                           std::uint32_t offset);

// Entry `index` of the table at `table`, which tableAt has found whole;
// `index` is below its count.
[[nodiscard]] Entry entryAt(std::span<const std::uint8_t> directory, std::uint32_t table,
                            std::uint32_t index);

// The name string at `offset`; nothing when it is empty or does not fit.
[[nodiscard]] std::optional<std::u16string> nameAt(std::span<const std::uint8_t> directory,
                                                   std::uint32_t offset);

// The bytes of the resource the data entry at `offset` points at.
[[nodiscard]] std::optional<std::span<const std::uint8_t>> dataOf(const PeResourceSection& section,
                                                                  std::uint32_t offset);

}  // namespace platform::resource_tables
