/*
 * Finds where a PE image keeps its resources by following the headers from the pointer at 0x3C,
 * through the COFF and optional headers, to the section table, checking that each piece fits
 * before it is read. The kept section table lets dataAt and sectionTailAt turn RVAs into file
 * offsets. The directory span runs from the directory's RVA to the end of its section's raw data.
 */
#include "platform/resources/pe_resource_section.h"

#include <algorithm>

#include "platform/resources/little_endian.h"

namespace platform {

namespace {

namespace le = little_endian;

constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::uint32_t kSectionHeaderSize = 40;

}  // namespace

std::optional<PeResourceSection> PeResourceSection::locate(std::span<const std::uint8_t> image) {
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
    // Data directories start 96 bytes into a PE32 optional header and 112 bytes into a PE32+ one,
    // preceded by their four-byte count.
    const std::uint64_t directoriesAt = *magic == kPe32Magic ? 96 : 112;
    const auto directoryCount = le::u32(image, optional + directoriesAt - 4);
    if (!directoryCount || *optionalSize < directoriesAt ||
        !le::fits(image, optional, *optionalSize)) {
        return std::nullopt;
    }
    const std::uint64_t sectionTable = optional + *optionalSize;
    // The size is widened so that 65535 headers of 40 bytes cannot overflow; once the whole table
    // fits, the unchecked reads in the loop stay inside it.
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

    PeResourceSection found(image, std::move(sections));
    const std::uint64_t resourceSlot = directoriesAt + 8 * kResourceDirectoryIndex;
    // The resource slot is the third data directory, 8 bytes each. A header too short for it, or
    // one declaring too few directories, yields an empty directory rather than nothing.
    if (*directoryCount <= kResourceDirectoryIndex || resourceSlot + 8 > *optionalSize) {
        return found;
    }
    const std::uint32_t resourceRva = *le::u32(image, optional + resourceSlot);
    const std::uint32_t resourceSize = *le::u32(image, optional + resourceSlot + 4);
    if (resourceRva == 0 && resourceSize == 0) {
        return found;
    }
    // A non-zero directory address that lies in no section's raw data makes the whole image
    // unusable rather than empty.
    const auto directory = found.sectionTailAt(resourceRva);
    if (!directory) {
        return std::nullopt;
    }
    found.directory_ = *directory;
    return found;
}

std::optional<std::span<const std::uint8_t>> PeResourceSection::dataAt(std::uint32_t rva,
                                                                       std::uint32_t size) const {
    for (const Section& section : sections_) {
        if (rva < section.virtualAddress) {
            continue;
        }
        const std::uint64_t within = rva - section.virtualAddress;
        // Written as a subtraction so that rva plus size cannot wrap. Example: a section at 0x1000
        // with 0x200 raw bytes, asked for 0x80 bytes at 0x1100, gives within 0x100, and 0x80 fits
        // in the 0x100 bytes left.
        if (within > section.rawSize || size > section.rawSize - within) {
            continue;
        }
        const std::uint64_t offset = section.rawOffset + within;
        if (le::fits(image_, offset, size)) {
            return image_.subspan(offset, size);
        }
    }
    return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> PeResourceSection::sectionTailAt(
    std::uint32_t rva) const {
    for (const Section& section : sections_) {
        if (rva < section.virtualAddress) {
            continue;
        }
        const std::uint64_t within = rva - section.virtualAddress;
        // Only the raw size counts: an RVA in the zero-filled virtual tail has no bytes in the
        // file and matches no section.
        if (within >= section.rawSize) {
            continue;
        }
        const std::uint64_t start = std::uint64_t{section.rawOffset} + within;
        if (start >= image_.size()) {
            continue;
        }
        // A section whose raw data runs past the file is cut at the file's end.
        const std::uint64_t end = std::min<std::uint64_t>(
            std::uint64_t{section.rawOffset} + section.rawSize, image_.size());
        return image_.subspan(start, end - start);
    }
    return std::nullopt;
}

}  // namespace platform
