#include "platform/resources/pe_resources.h"

#include <algorithm>
#include <string>

#include "platform/resources/little_endian.h"

namespace platform {

namespace {

namespace le = little_endian;

constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::uint32_t kSectionHeaderSize = 40;
constexpr std::uint32_t kHighBit = 0x80000000u;

struct Section {
    std::uint32_t virtualAddress;
    std::uint32_t rawSize;
    std::uint32_t rawOffset;
};

// Where an RVA range lies in the file: only inside a section's raw data, so
// the zero-filled tail of a section is never read from beyond the file.
std::optional<std::uint64_t> fileOffsetOf(std::span<const std::uint8_t> image,
                                          const std::vector<Section>& sections, std::uint32_t rva,
                                          std::uint32_t size) {
    for (const Section& section : sections) {
        if (rva < section.virtualAddress) {
            continue;
        }
        const std::uint64_t within = rva - section.virtualAddress;
        if (within > section.rawSize || size > section.rawSize - within) {
            continue;
        }
        const std::uint64_t offset = section.rawOffset + within;
        if (le::fits(image, offset, size)) {
            return offset;
        }
    }
    return std::nullopt;
}

// The bytes from an RVA to the end of the raw data of the section holding it.
std::optional<std::span<const std::uint8_t>> sectionTailAt(std::span<const std::uint8_t> image,
                                                           const std::vector<Section>& sections,
                                                           std::uint32_t rva) {
    for (const Section& section : sections) {
        if (rva < section.virtualAddress) {
            continue;
        }
        const std::uint64_t within = rva - section.virtualAddress;
        if (within >= section.rawSize) {
            continue;
        }
        const std::uint64_t start = std::uint64_t{section.rawOffset} + within;
        if (start >= image.size()) {
            continue;
        }
        const std::uint64_t end = std::min<std::uint64_t>(
            std::uint64_t{section.rawOffset} + section.rawSize, image.size());
        return image.subspan(start, end - start);
    }
    return std::nullopt;
}

class DirectoryWalker {
public:
    DirectoryWalker(std::span<const std::uint8_t> image, std::vector<Section> sections,
                    std::span<const std::uint8_t> directory)
        : image_(image),
          sections_(std::move(sections)),
          directory_(directory),
          // A real tree has at least one 8-byte directory entry per entry
          // visited; more visits than that means subdirectories are shared or
          // loop, and walking them could take forever.
          visitBudget_(directory.size() / 8) {}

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
        const auto offset = fileOffsetOf(image_, sections_, *rva, *size);
        if (!offset) {
            return false;
        }
        entry.data = image_.subspan(*offset, *size);
        return true;
    }

    std::span<const std::uint8_t> image_;
    std::vector<Section> sections_;
    std::span<const std::uint8_t> directory_;
    std::uint64_t visitBudget_;
};

}  // namespace

std::optional<std::vector<ResourceEntry>> readResources(std::span<const std::uint8_t> image) {
    if (image.size() < 64 || image[0] != 'M' || image[1] != 'Z') {
        return std::nullopt;
    }
    const std::uint32_t peOffset = *le::u32(image, 0x3C);
    const auto signature = le::u32(image, peOffset);
    if (!signature || *signature != 0x00004550u) {
        return std::nullopt;
    }
    const std::uint64_t coff = std::uint64_t{peOffset} + 4;
    const auto sectionCount = le::u16(image, coff + 2);
    const auto optionalSize = le::u16(image, coff + 16);
    if (!sectionCount || !optionalSize) {
        return std::nullopt;
    }
    const std::uint64_t optional = coff + 20;
    const auto magic = le::u16(image, optional);
    if (!magic || (*magic != kPe32Magic && *magic != kPe32PlusMagic)) {
        return std::nullopt;
    }
    const std::uint64_t directoriesAt = *magic == kPe32Magic ? 96 : 112;
    const auto directoryCount = le::u32(image, optional + directoriesAt - 4);
    if (!directoryCount || *optionalSize < directoriesAt ||
        !le::fits(image, optional, *optionalSize)) {
        return std::nullopt;
    }
    const std::uint64_t sectionTable = optional + *optionalSize;
    if (!le::fits(image, sectionTable, std::uint64_t{*sectionCount} * kSectionHeaderSize)) {
        return std::nullopt;
    }
    std::vector<Section> sections;
    sections.reserve(*sectionCount);
    for (std::uint32_t i = 0; i < *sectionCount; ++i) {
        const std::uint64_t header = sectionTable + std::uint64_t{i} * kSectionHeaderSize;
        sections.push_back(Section{*le::u32(image, header + 12), *le::u32(image, header + 16),
                                   *le::u32(image, header + 20)});
    }

    std::vector<ResourceEntry> entries;
    const std::uint64_t resourceSlot = directoriesAt + 8 * kResourceDirectoryIndex;
    if (*directoryCount <= kResourceDirectoryIndex || resourceSlot + 8 > *optionalSize) {
        return entries;
    }
    const std::uint32_t resourceRva = *le::u32(image, optional + resourceSlot);
    const std::uint32_t resourceSize = *le::u32(image, optional + resourceSlot + 4);
    if (resourceRva == 0 && resourceSize == 0) {
        return entries;
    }
    const auto directory = sectionTailAt(image, sections, resourceRva);
    if (!directory) {
        return std::nullopt;
    }
    DirectoryWalker walker(image, std::move(sections), *directory);
    if (!walker.walk(entries)) {
        return std::nullopt;
    }
    return entries;
}

}  // namespace platform
