/*
 * Builds tab-separated text listings of a resource library. Resources follow directory order.
 * Strings are gathered from string-table blocks into a map keyed by id, then printed in id order
 * with control characters escaped.
 */
#include "tools/pack/module_listing.h"

#include <map>

#include "platform/resources/string_table.h"
#include "platform/text/utf8.h"

namespace pack_tool {

namespace {

std::string utf8(std::u16string_view text) {
    // Text that does not convert to UTF-8 is shown as "?".
    return platform::utf16ToUtf8(text).value_or("?");
}

std::string label(std::uint16_t number, const std::u16string& name) {
    // A named entry shows its name; an unnamed one shows its number.
    return name.empty() ? std::to_string(number) : utf8(name);
}

std::string escaped(std::u16string_view text) {
    std::string out;
    // Escaping works on UTF-8 bytes, so multibyte characters pass through untouched.
    for (const char c : utf8(text)) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::string resourceListing(const platform::ResourceLibrary& module) {
    std::string out;
    for (const platform::ResourceEntry& entry : module.resources()) {
        out += label(entry.type.number, entry.type.name) + "\t" +
               label(entry.name.number, entry.name.name) + "\t" + std::to_string(entry.language) +
               "\t" + std::to_string(entry.data.size()) + "\n";
    }
    return out;
}

std::string stringListing(const platform::ResourceLibrary& module) {
    std::map<unsigned, std::u16string> strings;
    for (const platform::ResourceEntry& entry : module.resources()) {
        // Only numbered string-table entries above zero hold string blocks; any other resource is
        // skipped.
        const bool stringBlock = entry.type.name.empty() &&
                                 entry.type.number == platform::resource_type::kString &&
                                 !entry.name.isNamed() && entry.name.number > 0;
        if (!stringBlock) {
            continue;
        }
        const auto block = platform::parseStringBlock(entry.data);
        // A block that does not parse is skipped without a message.
        if (!block) {
            continue;
        }
        // Block ids start at 1: block 1 holds ids from 0, and block 3 holds ids from
        // 2*kStringsPerBlock.
        const unsigned first = (entry.name.number - 1u) * platform::kStringsPerBlock;
        for (std::size_t slot = 0; slot < block->size(); ++slot) {
            // Empty slots are skipped. emplace keeps the first text stored for an id, so a later
            // language's block never replaces it.
            if ((*block)[slot]) {
                strings.emplace(first + static_cast<unsigned>(slot), *(*block)[slot]);
            }
        }
    }
    std::string out;
    for (const auto& [id, text] : strings) {
        out += std::to_string(id) + "\t" + escaped(text) + "\n";
    }
    return out;
}

}  // namespace pack_tool
