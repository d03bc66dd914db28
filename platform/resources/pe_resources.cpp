#include "platform/resources/pe_resources.h"

#include <string>

#include "platform/resources/little_endian.h"
#include "platform/resources/pe_resource_section.h"

namespace platform {

namespace {

namespace le = little_endian;

constexpr std::uint32_t kHighBit = 0x80000000u;

class DirectoryWalker {
public:
    explicit DirectoryWalker(const PeResourceSection& section)
        : section_(section),
          directory_(section.directory()),
          // A real tree has at least one 8-byte directory entry per entry
          // visited; more visits than that means subdirectories are shared or
          // loop, and walking them could take forever.
          visitBudget_(directory_.size() / 8) {}

    bool walk(std::vector<ResourceEntry>& out) { return walkLevel(0, 0, ResourceEntry{}, out); }

private:
    struct DirectoryItem {
        bool named;
        std::uint32_t nameValue;
        std::uint32_t target;
    };

    std::optional<std::u16string> nameAt(std::uint32_t offset) const {
        const auto length = le::u16(directory_, offset);
        if (!length || *length == 0 || !le::fits(directory_, offset + 2u, *length * 2u)) {
            return std::nullopt;
        }
        std::u16string name(*length, u'\0');
        for (std::uint32_t i = 0; i < *length; ++i) {
            name[i] = static_cast<char16_t>(*le::u16(directory_, offset + 2u + 2u * i));
        }
        return name;
    }

    // Levels: 0 types, 1 names, 2 languages. Returns false when the walk must
    // stop because the tree is not a tree.
    bool walkLevel(int level, std::uint32_t offset, const ResourceEntry& partial,
                   std::vector<ResourceEntry>& out) {
        const auto named = le::u16(directory_, std::uint64_t{offset} + 12);
        const auto numbered = le::u16(directory_, std::uint64_t{offset} + 14);
        if (!named || !numbered) {
            return level != 0;  // a damaged subdirectory only loses its own resources
        }
        const std::uint32_t count = std::uint32_t{*named} + *numbered;
        if (!le::fits(directory_, std::uint64_t{offset} + 16, std::uint64_t{count} * 8)) {
            return level != 0;
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            if (visitBudget_ == 0) {
                return false;
            }
            --visitBudget_;
            const std::uint64_t at = std::uint64_t{offset} + 16 + std::uint64_t{i} * 8;
            const std::uint32_t nameValue = *le::u32(directory_, at);
            const std::uint32_t target = *le::u32(directory_, at + 4);
            ResourceEntry entry = partial;
            if (!label(level, nameValue, entry)) {
                continue;
            }
            const bool isDirectory = (target & kHighBit) != 0;
            if (level < 2) {
                if (isDirectory && !walkLevel(level + 1, target & ~kHighBit, entry, out)) {
                    return false;
                }
                continue;
            }
            if (!isDirectory && attachData(target, entry)) {
                out.push_back(std::move(entry));
            }
        }
        return true;
    }

    bool label(int level, std::uint32_t nameValue, ResourceEntry& entry) const {
        const bool isName = (nameValue & kHighBit) != 0;
        if (level == 2) {
            if (isName) {
                return false;
            }
            entry.language = static_cast<std::uint16_t>(nameValue);
            return true;
        }
        std::u16string name;
        std::uint16_t number = 0;
        if (isName) {
            auto read = nameAt(nameValue & ~kHighBit);
            if (!read) {
                return false;
            }
            name = std::move(*read);
        } else {
            if (nameValue > 0xFFFF) {
                return false;
            }
            number = static_cast<std::uint16_t>(nameValue);
        }
        if (level == 0) {
            entry.type = ResourceType{number, std::move(name)};
        } else {
            entry.name = ResourceName{number, std::move(name)};
        }
        return true;
    }

    bool attachData(std::uint32_t dataEntryOffset, ResourceEntry& entry) const {
        const auto rva = le::u32(directory_, dataEntryOffset);
        const auto size = le::u32(directory_, std::uint64_t{dataEntryOffset} + 4);
        if (!rva || !size) {
            return false;
        }
        const auto data = section_.dataAt(*rva, *size);
        if (!data) {
            return false;
        }
        entry.data = *data;
        return true;
    }

    const PeResourceSection& section_;
    std::span<const std::uint8_t> directory_;
    std::uint64_t visitBudget_;
};

}  // namespace

std::optional<std::vector<ResourceEntry>> readResources(std::span<const std::uint8_t> image) {
    const auto section = PeResourceSection::locate(image);
    if (!section) {
        return std::nullopt;
    }
    std::vector<ResourceEntry> entries;
    if (section->directory().empty()) {
        return entries;
    }
    DirectoryWalker walker(*section);
    if (!walker.walk(entries)) {
        return std::nullopt;
    }
    return entries;
}

}  // namespace platform
