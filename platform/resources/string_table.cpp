/*
 * Reads and writes string-table blocks and looks up one string by id. findString asks the module
 * for the block holding the id, parses all sixteen slots and returns the slot at id % 16. Data
 * past the sixteenth slot is ignored.
 */
#include "platform/resources/string_table.h"

#include "platform/resources/little_endian.h"

namespace platform {

namespace le = little_endian;

std::optional<StringBlock> parseStringBlock(std::span<const std::uint8_t> data) {
    StringBlock block;
    std::uint64_t at = 0;
    for (auto& slot : block) {
        const auto count = le::u16(data, at);
        // Each slot's whole extent is bounds-checked before its units are read, so the unchecked
        // reads below stay inside the data.
        if (!count || !le::fits(data, at + 2, std::uint64_t{*count} * 2)) {
            return std::nullopt;
        }
        at += 2;
        // A count of 0 leaves the slot empty, while a nonzero count whose first unit is 0 gives an
        // empty string instead.
        if (*count > 0) {
            std::u16string text;
            for (std::uint32_t i = 0; i < *count; ++i) {
                const char16_t unit = static_cast<char16_t>(*le::u16(data, at + 2 * i));
                if (unit == 0) {
                    break;
                }
                text.push_back(unit);
            }
            slot = std::move(text);
        }
        // The cursor moves past the full count even when the text was cut at a 0 unit.
        at += std::uint64_t{*count} * 2;
    }
    return block;
}

std::vector<std::uint8_t> makeStringBlock(const StringBlock& strings) {
    std::vector<std::uint8_t> out;
    for (const auto& text : strings) {
        if (!text) {
            le::append16(out, 0);
            continue;
        }
        le::append16(out, static_cast<std::uint32_t>(text->size() + 1));
        for (const char16_t unit : *text) {
            le::append16(out, unit);
        }
        le::append16(out, 0);
    }
    return out;
}

std::optional<std::u16string> findString(const Module& module, std::uint16_t id) {
    const auto data = module.find(ResourceType::of(resource_type::kString), stringBlockId(id));
    if (!data) {
        return std::nullopt;
    }
    auto block = parseStringBlock(*data);
    if (!block) {
        return std::nullopt;
    }
    // Example: id 37 lives in block 37 / 16 + 1 = 3, at slot 37 % 16 = 5.
    return std::move((*block)[id % kStringsPerBlock]);
}

}  // namespace platform
