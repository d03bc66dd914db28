/*
 * Lists every resource of a PE image by walking its three-level resource tree depth first: types,
 * then names, then languages, whose leaves point to data entries. DirectoryWalker carries a partly
 * filled ResourceEntry down the levels, each level labelling its own copy, and appends a complete
 * entry at each language leaf whose data can be found. readResources locates the directory first
 * and gives an empty list for an image with no resources.
 */
#include "platform/resources/pe_resources.h"

#include <string>

#include "platform/resources/pe_resource_section.h"
#include "platform/resources/resource_tables.h"

namespace platform {

namespace {

namespace tables = resource_tables;
using tables::kHighBit;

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
    // Levels: 0 types, 1 names, 2 languages. Returns false when the walk must
    // stop because the tree is not a tree.
    bool walkLevel(int level, std::uint32_t offset, const ResourceEntry& partial,
                   std::vector<ResourceEntry>& out) {
        const auto table = tables::tableAt(directory_, offset);
        if (!table) {
            // At the top, a missing types table means there is no readable tree, so the walk
            // fails. Deeper down, returning true makes the caller skip just this subdirectory and
            // go on with its siblings.
            return level != 0;  // a damaged subdirectory only loses its own resources
        }
        for (std::uint32_t i = 0; i < table->count; ++i) {
            // The budget is shared by the whole walk, so subdirectories pointing back up stop
            // after at most size/8 entries instead of recursing without end.
            if (visitBudget_ == 0) {
                return false;
            }
            --visitBudget_;
            const auto [nameValue, target] = tables::entryAt(directory_, offset, i);
            // Each entry labels its own copy, so siblings never see one another's labels.
            ResourceEntry entry = partial;
            if (!label(level, nameValue, entry)) {
                continue;
            }
            const bool isDirectory = (target & kHighBit) != 0;
            // Above the language level only subdirectories are followed and leaves are skipped. At
            // the language level only leaves are kept, so the walk goes no deeper than three
            // levels.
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
        // Languages must be numbers; a named language entry drops its resource.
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
            auto read = tables::nameAt(directory_, nameValue & ~kHighBit);
            if (!read) {
                return false;
            }
            name = std::move(*read);
        } else {
            // A number label must fit in 16 bits to fit a ResourceType or ResourceName; a larger
            // value skips the entry.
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
        // A data entry whose bytes cannot be had drops only this resource.
        const auto data = tables::dataOf(section_, dataEntryOffset);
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
