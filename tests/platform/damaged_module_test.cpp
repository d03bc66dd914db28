/*
 * Builds a small resource library with the writer and damages one header or directory field per
 * case. It then checks whether readResources and ResourceDirectory::read reject the file or list
 * fewer or all of the resources. Helper functions follow the first type's directory chain to reach
 * deeper fields. Whenever the walk succeeds, each returned byte range must lie inside the image,
 * and lookups must agree with the walk both on which resources exist and on the exact bytes. A
 * fan-out case makes directories share subdirectories, which tests that a walk does not multiply.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/resources/little_endian.h"
#include "platform/resources/pe_resources.h"
#include "platform/resources/resource_directory.h"
#include "platform/resources/resource_library_writer.h"

namespace platform {
namespace {

namespace le = little_endian;

// Where our writer puts things; the cases below damage them one at a time.
constexpr std::size_t kPeOffset = 0x40;
// The COFF header follows the 4-byte PE signature and is 20 bytes long.
constexpr std::size_t kCoffHeader = kPeOffset + 4;
constexpr std::size_t kOptionalHeader = kCoffHeader + 20;
// In a PE32+ optional header the data directories begin 112 bytes in, 8 bytes each. The resource
// directory is the third, so it sits 16 bytes further.
constexpr std::size_t kResourceSlot = kOptionalHeader + 112 + 16;
// 240 is 112 plus sixteen 8-byte data directories, so the first section header follows here.
constexpr std::size_t kSectionHeader = kOptionalHeader + 240;
constexpr std::size_t kResourceSection = 0x200;

using Image = std::vector<std::uint8_t>;

// Three resources, each a different kind of type identifier and a different size: a named type,
// the string type and the bitmap type, filled with 1, 2 and 3.
Image sampleImage() {
    return *writeResourceLibrary({
        {ResourceType::named(u"BINARY"), {50, {}}, kUnitedStatesEnglish, Image(6, 1)},
        {ResourceType::of(resource_type::kString), {7, {}}, kUnitedStatesEnglish, Image(40, 2)},
        {ResourceType::of(resource_type::kBitmap), {101, {}}, kUnitedStatesEnglish, Image(4096, 3)},
    });
}

std::uint32_t read32(const Image& image, std::size_t at) {
    return *le::u32(image, at);
}

// Offsets inside the resource section of the first type's directories.
std::size_t firstTypeEntry() {
    // A resource directory has a 16-byte header, and 8-byte entries follow; this is the root's
    // first entry.
    return kResourceSection + 16;
}
std::size_t firstNameDirectory(const Image& image) {
    // The entry's second field is the offset within the section; its high bit marks a subdirectory
    // and is masked off. The name directory's first entry then holds its own offset at +20.
    return kResourceSection + (read32(image, firstTypeEntry() + 4) & 0x7FFFFFFF);
}
std::size_t firstLanguageDirectory(const Image& image) {
    return kResourceSection + (read32(image, firstNameDirectory(image) + 20) & 0x7FFFFFFF);
}
std::size_t firstDataEntry(const Image& image) {
    // A language entry points at a data entry, so its offset carries no subdirectory bit and is
    // used as is.
    return kResourceSection + read32(image, firstLanguageDirectory(image) + 20);
}

// Three directory levels whose every entry points at the same next level:
// few bytes, but 40 × 40 × 40 resources if walked naively.
void fanOut(Image& image) {
    constexpr std::uint32_t kCount = 40;
    // Each level is a 16-byte header plus 40 entries of 8 bytes, 336 bytes in all. The three
    // levels sit back to back, and the single data entry follows at 1008.
    constexpr std::uint32_t kLevelSize = 16 + 8 * kCount;
    const std::uint32_t dataEntry = 3 * kLevelSize;
    for (std::uint32_t level = 0; level < 3; ++level) {
        const std::size_t at = kResourceSection + level * kLevelSize;
        std::fill(image.begin() + static_cast<std::ptrdiff_t>(at),
                  image.begin() + static_cast<std::ptrdiff_t>(at + kLevelSize), 0);
        // The count goes into the ID-entry field at +14; entries get IDs 1 to 40.
        le::put16(image, at + 14, kCount);
        for (std::uint32_t i = 0; i < kCount; ++i) {
            le::put32(image, at + 16 + 8 * i, i + 1);
            // Levels 0 and 1 point every entry at the next level with the subdirectory bit set,
            // and level 2 points every entry at the one data entry.
            le::put32(image, at + 20 + 8 * i,
                      level < 2 ? (0x80000000u | (level + 1) * kLevelSize) : dataEntry);
        }
    }
    le::put32(image, kResourceSection + dataEntry, 0x1000 + 0x800);
    le::put32(image, kResourceSection + dataEntry + 4, 16);
}

// NoListing: the walk of the whole directory refuses the file, while lookups,
// which descend three levels at most, still find what is there.
enum class Outcome { NoModule, NoListing, FewerResources, AllResources };

struct DamageCase {
    const char* name;
    std::function<void(Image&)> damage;
    Outcome expected;
};

// Each case changes one field of a fresh image and names the outcome both parsers must give.
const DamageCase kCases[] = {
    {"empty", [](Image& image) { image.clear(); }, Outcome::NoModule},
    {"cut inside the DOS header", [](Image& image) { image.resize(0x3C); }, Outcome::NoModule},
    {"cut inside the optional header", [](Image& image) { image.resize(0x100); },
     Outcome::NoModule},
    {"cut before the resource section", [](Image& image) { image.resize(0x1F0); },
     Outcome::NoModule},
    {"cut inside the resource data", [](Image& image) { image.resize(image.size() - 0x400); },
     Outcome::FewerResources},
    {"no MZ signature", [](Image& image) { image[0] = 'X'; }, Outcome::NoModule},
    {"PE header offset past the end", [](Image& image) { le::put32(image, 0x3C, 0xFFFFFFF0u); },
     Outcome::NoModule},
    {"no PE signature", [](Image& image) { image[kPeOffset] = 'Q'; }, Outcome::NoModule},
    {"unknown optional header magic",
     [](Image& image) { le::put16(image, kOptionalHeader, 0x999); }, Outcome::NoModule},
    {"optional header larger than the file",
     [](Image& image) { le::put16(image, kCoffHeader + 16, 0xFFFF); }, Outcome::NoModule},
    {"optional header too small for its directories",
     [](Image& image) { le::put16(image, kCoffHeader + 16, 64); }, Outcome::NoModule},
    {"huge section count", [](Image& image) { le::put16(image, kCoffHeader + 2, 0xFFFF); },
     Outcome::NoModule},
    {"resource RVA in no section", [](Image& image) { le::put32(image, kResourceSlot, 0x50000); },
     Outcome::NoModule},
    {"resource RVA at the top of the address space",
     [](Image& image) { le::put32(image, kResourceSlot, 0xFFFFFFFFu); }, Outcome::NoModule},
    {"section raw data past the end",
     [](Image& image) { le::put32(image, kSectionHeader + 20, 0xFFFFFF00u); }, Outcome::NoModule},
    {"section raw size far larger than the file",
     [](Image& image) { le::put32(image, kSectionHeader + 16, 0xFFFFFFFFu); },
     Outcome::AllResources},
    {"section virtual address wraps",
     [](Image& image) { le::put32(image, kSectionHeader + 12, 0xFFFFF000u); }, Outcome::NoModule},
    {"huge root entry counts",
     [](Image& image) {
         // Both root counts at 0xFFFF claim 131,070 entries of 8 bytes, far more than the file
         // holds.
         le::put16(image, kResourceSection + 12, 0xFFFF);
         le::put16(image, kResourceSection + 14, 0xFFFF);
     },
     Outcome::NoModule},
    {"subdirectory offset past the end",
     [](Image& image) { le::put32(image, firstTypeEntry() + 4, 0xFFFFFFF0u); },
     Outcome::FewerResources},
    {"huge name directory count",
     [](Image& image) { le::put16(image, firstNameDirectory(image) + 14, 0xFFFF); },
     Outcome::FewerResources},
    {"type name string past the end",
     [](Image& image) { le::put32(image, firstTypeEntry(), 0xFFFFFF00u); },
     Outcome::FewerResources},
    {"type name string with a huge length",
     [](Image& image) {
         // The type's name offset comes from the entry's first field with its high bit cleared;
         // the string begins with a 16-bit length, set here to 0xFFFF.
         const std::size_t name = kResourceSection + (read32(image, firstTypeEntry()) & 0x7FFFFFFF);
         le::put16(image, name, 0xFFFF);
     },
     Outcome::FewerResources},
    {"data entry past the end",
     [](Image& image) { le::put32(image, firstLanguageDirectory(image) + 20, 0x7FFFFFF0u); },
     Outcome::FewerResources},
    {"data RVA outside the section",
     [](Image& image) { le::put32(image, firstDataEntry(image), 0x90000); },
     Outcome::FewerResources},
    {"data size past the section",
     [](Image& image) { le::put32(image, firstDataEntry(image) + 4, 0xFFFFFFFFu); },
     Outcome::FewerResources},
    {"language entry pointing back to the root",
     [](Image& image) { le::put32(image, firstLanguageDirectory(image) + 20, 0x80000000u); },
     Outcome::FewerResources},
    {"name entry pointing back to the root",
     [](Image& image) { le::put32(image, firstNameDirectory(image) + 20, 0x80000000u); },
     Outcome::FewerResources},
    {"shared subdirectories fanning out", fanOut, Outcome::NoListing},
};

// Compares the span's start and end pointers against the vector's storage bounds.
bool insideImage(std::span<const std::uint8_t> data, const Image& image) {
    return data.data() >= image.data() && data.data() + data.size() <= image.data() + image.size();
}

TEST(DamagedModule, GivesNoModuleOrLosesOnlyTheDamagedResources) {
    // The undamaged image must list all three resources; it serves as the baseline for every case.
    const auto intact = readResources(sampleImage());
    ASSERT_TRUE(intact);
    ASSERT_EQ(intact->size(), 3u);
    for (const DamageCase& entry : kCases) {
        SCOPED_TRACE(entry.name);
        Image image = sampleImage();
        entry.damage(image);
        const auto resources = readResources(image);
        // Both the full walk and the lookup directory run on every damaged image, so each outcome
        // constrains both.
        const auto directory = ResourceDirectory::read(image);
        switch (entry.expected) {
            case Outcome::NoModule:
                EXPECT_FALSE(resources.has_value());
                EXPECT_FALSE(directory.has_value());
                break;
            case Outcome::NoListing:
                EXPECT_FALSE(resources.has_value());
                ASSERT_TRUE(directory.has_value());
                break;
            case Outcome::FewerResources:
                ASSERT_TRUE(resources.has_value());
                EXPECT_LT(resources->size(), intact->size());
                break;
            case Outcome::AllResources:
                ASSERT_TRUE(resources.has_value());
                EXPECT_EQ(resources->size(), intact->size());
                break;
        }
        // Any image the walk accepts must also give a directory, and every listed byte range must
        // stay inside the image.
        if (resources) {
            ASSERT_TRUE(directory.has_value());
            for (const ResourceEntry& resource : *resources) {
                EXPECT_TRUE(insideImage(resource.data, image));
            }
            // A lookup finds exactly what the walk lists, at the same bytes.
            for (const ResourceEntry& sample : *intact) {
                const auto listed = std::find_if(
                    resources->begin(), resources->end(), [&](const ResourceEntry& resource) {
                        return matchesType(resource, sample.type) &&
                               resource.name.number == sample.name.number;
                    });
                const auto found = directory->find(sample.type, sample.name.number);
                // A lookup succeeds exactly when the walk listed the same type and number, and
                // then both must point at the same bytes with the same size.
                ASSERT_EQ(found.has_value(), listed != resources->end());
                if (found) {
                    EXPECT_EQ(found->data(), listed->data.data());
                    EXPECT_EQ(found->size(), listed->data.size());
                }
            }
        }
    }
}

TEST(DamagedModule, LookupsInSharedSubdirectoriesStayInsideTheFile) {
    Image image = sampleImage();
    fanOut(image);
    const auto directory = ResourceDirectory::read(image);
    ASSERT_TRUE(directory);
    // IDs run from 1 to 40 at every fanned level, so type 40 with name 40 resolves to the shared
    // 16-byte data entry. ID 41 exists at neither level, so the next two lookups fail.
    const auto found = directory->find(ResourceType::of(40), 40);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->size(), 16u);
    EXPECT_TRUE(insideImage(*found, image));
    EXPECT_FALSE(directory->find(ResourceType::of(41), 1));
    EXPECT_FALSE(directory->find(ResourceType::of(1), 41));
}

}  // namespace
}  // namespace platform
