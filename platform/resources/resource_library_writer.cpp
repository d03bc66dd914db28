/*
 * Builds a resource-only PE32+ library in memory from a list of resources. writeResourceLibrary
 * sorts them into a tree of maps keyed by type, name and language. SectionBuilder lays out the
 * resource section in two passes over that tree, sizing each region in layOut, then writing in the
 * same order in build. writeHeaders puts the DOS, COFF, optional and single section headers in
 * front. Duplicate type, name and language triples, or a section past the size limit, give
 * nothing.
 */
#include "platform/resources/resource_library_writer.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/resources/little_endian.h"

namespace platform {

namespace {

namespace le = little_endian;

// The section's file bytes follow one 0x200-byte header block, and its RVA is the first
// section-aligned address, so a data entry's RVA is kResourceRva plus its offset in the section.
constexpr std::uint32_t kFileAlignment = 0x200;
constexpr std::uint32_t kSectionAlignment = 0x1000;
constexpr std::uint32_t kHeadersSize = 0x200;
constexpr std::uint32_t kPeOffset = 0x40;
constexpr std::uint32_t kOptionalHeaderSize = 240;
constexpr std::uint32_t kResourceRva = kSectionAlignment;
constexpr std::uint64_t kMaximumSectionSize = 0x7FFF0000;

// Rounds up to a multiple: alignUp(5, 8) is 8, alignUp(0x201, 0x200) is 0x400, and a value that is
// already a multiple stays as it is.
std::uint64_t alignUp(std::uint64_t value, std::uint64_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

// Directory entries are kept sorted the way PE loaders search them: names
// first (compared without regard to case), then numbers in ascending order.
struct Key {
    std::u16string name;
    std::uint16_t number = 0;

    // Named keys sort before numbered ones, names by their upper-cased form and numbers in
    // ascending order. Two names differing only in ASCII case compare equal and so share one map
    // slot.
    bool operator<(const Key& other) const {
        if (name.empty() != other.name.empty()) {
            return !name.empty();
        }
        if (name.empty()) {
            return number < other.number;
        }
        return folded() < other.folded();
    }
    std::u16string folded() const {
        std::u16string result = name;
        for (char16_t& c : result) {
            if (c >= u'a' && c <= u'z') {
                c = static_cast<char16_t>(c - u'a' + u'A');
            }
        }
        return result;
    }
};

using LanguageMap = std::map<std::uint16_t, const ResourceToWrite*>;
using NameMap = std::map<Key, LanguageMap>;
using TypeMap = std::map<Key, NameMap>;

class SectionBuilder {
public:
    explicit SectionBuilder(const TypeMap& types) : types_(types) {}

    std::optional<std::vector<std::uint8_t>> build() {
        layOut();
        if (size_ > kMaximumSectionSize) {
            return std::nullopt;
        }
        // Zero-filled, so the directory header fields not written below stay zero.
        bytes_.assign(size_, 0);
        std::uint32_t nameDirectory = nameDirectoriesAt_;
        std::uint32_t languageDirectory = languageDirectoriesAt_;
        std::uint32_t dataEntry = dataEntriesAt_;
        std::uint32_t string = stringsAt_;
        std::uint64_t data = dataAt_;

        writeHeader(0, types_);
        std::uint32_t typeSlot = 16;
        // Visits the maps in the same order as layOut, so each cursor moves through exactly the
        // region layOut sized for it. Strings are written type first, then its names, as they were
        // counted. The high bit on a target marks a subdirectory.
        for (const auto& [type, names] : types_) {
            writeEntry(typeSlot, labelOf(type, string), 0x80000000u | nameDirectory);
            typeSlot += 8;
            writeHeader(nameDirectory, names);
            std::uint32_t nameSlot = nameDirectory + 16;
            nameDirectory += 16 + 8 * static_cast<std::uint32_t>(names.size());
            for (const auto& [name, languages] : names) {
                writeEntry(nameSlot, labelOf(name, string), 0x80000000u | languageDirectory);
                nameSlot += 8;
                // Language keys are plain numbers, so the language table has no named entries.
                writeHeader(languageDirectory, languages.size());
                std::uint32_t languageSlot = languageDirectory + 16;
                languageDirectory += 16 + 8 * static_cast<std::uint32_t>(languages.size());
                for (const auto& [language, resource] : languages) {
                    writeEntry(languageSlot, language, dataEntry);
                    languageSlot += 8;
                    // A data entry holds the resource's RVA and size; its other eight bytes stay
                    // zero.
                    le::put32(bytes_, dataEntry, kResourceRva + static_cast<std::uint32_t>(data));
                    le::put32(bytes_, dataEntry + 4,
                              static_cast<std::uint32_t>(resource->data.size()));
                    dataEntry += 16;
                    std::copy(resource->data.begin(), resource->data.end(),
                              bytes_.begin() + static_cast<std::ptrdiff_t>(data));
                    // Each resource starts on an 8-byte boundary, matching the padding layOut
                    // counted.
                    data = alignUp(data + resource->data.size(), 8);
                }
            }
        }
        return std::move(bytes_);
    }

private:
    // Sizes each region and places them one after another: types table, name directories, language
    // directories, data entries, strings, data. Example: one numbered type with one numbered name,
    // one language and 5 data bytes gives names at 24, languages at 48, data entries at 72,
    // strings and data at 88, and a size of 96.
    void layOut() {
        std::uint64_t nameDirectories = 0;
        std::uint64_t languageDirectories = 0;
        std::uint64_t dataEntries = 0;
        std::uint64_t strings = 0;
        std::uint64_t data = 0;
        const auto countString = [&strings](const Key& key) {
            if (!key.name.empty()) {
                strings += 2 + 2 * key.name.size();
            }
        };
        for (const auto& [type, names] : types_) {
            countString(type);
            nameDirectories += 16 + 8 * names.size();
            for (const auto& [name, languages] : names) {
                countString(name);
                languageDirectories += 16 + 8 * languages.size();
                for (const auto& [language, resource] : languages) {
                    dataEntries += 16;
                    data += alignUp(resource->data.size(), 8);
                }
            }
        }
        nameDirectoriesAt_ = clamp(16 + 8 * types_.size());
        languageDirectoriesAt_ = clamp(nameDirectoriesAt_ + nameDirectories);
        dataEntriesAt_ = clamp(languageDirectoriesAt_ + languageDirectories);
        stringsAt_ = clamp(dataEntriesAt_ + dataEntries);
        dataAt_ = clamp(alignUp(stringsAt_ + strings, 8));
        size_ = dataAt_ + data;
    }

    // Offsets past the size limit are never written: build() stops first.
    static std::uint32_t clamp(std::uint64_t offset) {
        // Stopping one past the limit keeps a too-large layout too large in size_, instead of
        // wrapping to a small 32-bit offset.
        return static_cast<std::uint32_t>(std::min(offset, kMaximumSectionSize + 1));
    }

    template <typename Map>
    void writeHeader(std::uint32_t at, const Map& entries) {
        // Counts named and numbered entries for the fields at 12 and 14; map order already puts
        // named entries first, as these counts require.
        std::uint32_t named = 0;
        for (const auto& entry : entries) {
            named += entry.first.name.empty() ? 0 : 1;
        }
        le::put16(bytes_, at + 12, named);
        le::put16(bytes_, at + 14, static_cast<std::uint32_t>(entries.size()) - named);
    }
    void writeHeader(std::uint32_t at, std::size_t numbered) {
        le::put16(bytes_, at + 14, static_cast<std::uint32_t>(numbered));
    }

    void writeEntry(std::uint32_t at, std::uint32_t label, std::uint32_t target) {
        le::put32(bytes_, at, label);
        le::put32(bytes_, at + 4, target);
    }

    std::uint32_t labelOf(const Key& key, std::uint32_t& string) {
        if (key.name.empty()) {
            return key.number;
        }
        const std::uint32_t at = string;
        le::put16(bytes_, at, static_cast<std::uint32_t>(key.name.size()));
        for (std::size_t i = 0; i < key.name.size(); ++i) {
            le::put16(bytes_, at + 2 + 2 * i, key.name[i]);
        }
        string += 2 + 2 * static_cast<std::uint32_t>(key.name.size());
        return 0x80000000u | at;
    }

    const TypeMap& types_;
    std::vector<std::uint8_t> bytes_;
    std::uint32_t nameDirectoriesAt_ = 0;
    std::uint32_t languageDirectoriesAt_ = 0;
    std::uint32_t dataEntriesAt_ = 0;
    std::uint32_t stringsAt_ = 0;
    std::uint32_t dataAt_ = 0;
    std::uint64_t size_ = 0;
};

void writeHeaders(std::vector<std::uint8_t>& out, std::uint32_t sectionSize) {
    // The raw size is rounded to the file alignment, and the image size to the section alignment,
    // counting the header page below kResourceRva.
    const std::uint32_t rawSize = static_cast<std::uint32_t>(alignUp(sectionSize, kFileAlignment));
    const std::uint32_t imageSize =
        static_cast<std::uint32_t>(alignUp(kResourceRva + sectionSize, kSectionAlignment));
    out[0] = 'M';
    out[1] = 'Z';
    le::put32(out, 0x3C, kPeOffset);

    le::put32(out, kPeOffset, 0x00004550u);  // "PE\0\0"
    const std::uint32_t coff = kPeOffset + 4;
    le::put16(out, coff, 0x8664);  // x86-64
    le::put16(out, coff + 2, 1);   // one section
    le::put16(out, coff + 16, kOptionalHeaderSize);
    le::put16(out, coff + 18, 0x2022);  // executable image, large addresses, DLL

    const std::uint32_t optional = coff + 20;
    le::put16(out, optional, 0x20B);  // PE32+
    le::put32(out, optional + 8, rawSize);
    // Preferred image base.
    le::put64(out, optional + 24, 0x180000000ull);
    le::put32(out, optional + 32, kSectionAlignment);
    le::put32(out, optional + 36, kFileAlignment);
    le::put16(out, optional + 40, 6);
    le::put16(out, optional + 48, 6);
    le::put32(out, optional + 56, imageSize);
    le::put32(out, optional + 60, kHeadersSize);
    le::put16(out, optional + 68, 2);       // windows GUI subsystem
    le::put16(out, optional + 70, 0x0100);  // NX compatible
    // Stack and heap reserve and commit sizes, in the PE32+ layout.
    le::put64(out, optional + 72, 0x100000);
    le::put64(out, optional + 80, 0x1000);
    le::put64(out, optional + 88, 0x100000);
    le::put64(out, optional + 96, 0x1000);
    // Sixteen data directories, of which only the resource slot, the third, is filled.
    le::put32(out, optional + 108, 16);
    le::put32(out, optional + 112 + 8 * 2, kResourceRva);
    le::put32(out, optional + 112 + 8 * 2 + 4, sectionSize);

    const std::uint32_t section = optional + kOptionalHeaderSize;
    const char name[] = ".rsrc";
    std::copy(name, name + 5, out.begin() + section);
    // The section header gives the exact size as virtual size and the rounded size as raw size,
    // with its raw data right after the headers.
    le::put32(out, section + 8, sectionSize);
    le::put32(out, section + 12, kResourceRva);
    le::put32(out, section + 16, rawSize);
    le::put32(out, section + 20, kHeadersSize);
    le::put32(out, section + 36, 0x40000040u);  // initialised data, readable
}

}  // namespace

std::optional<std::vector<std::uint8_t>> writeResourceLibrary(
    const std::vector<ResourceToWrite>& resources) {
    TypeMap types;
    for (const ResourceToWrite& resource : resources) {
        // A named type or name gets number 0 in its key, so only the name decides its place; an
        // unnamed one keeps its number.
        const Key type{resource.type.name,
                       resource.type.name.empty() ? resource.type.number : std::uint16_t{0}};
        const Key name{resource.name.name,
                       resource.name.isNamed() ? std::uint16_t{0} : resource.name.number};
        // Two resources with the same type, name and language fail the whole write; names equal
        // but for ASCII case count as the same.
        if (!types[type][name].emplace(resource.language, &resource).second) {
            return std::nullopt;
        }
    }
    auto section = SectionBuilder(types).build();
    if (!section) {
        return std::nullopt;
    }
    // The cast loses no bits, as build refuses any section past kMaximumSectionSize.
    const std::uint32_t sectionSize = static_cast<std::uint32_t>(section->size());
    std::vector<std::uint8_t> out(kHeadersSize + alignUp(sectionSize, kFileAlignment), 0);
    writeHeaders(out, sectionSize);
    std::copy(section->begin(), section->end(), out.begin() + kHeadersSize);
    return out;
}

}  // namespace platform
