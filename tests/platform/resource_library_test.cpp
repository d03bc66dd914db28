/*
 * Tests the resource library writer and readers together: writeResourceLibrary builds an image
 * from typed, named, language-tagged resources, and ResourceLibrary, readResources and openModule
 * read images back. Most tests write one sample image to a temporary file and look up its
 * resources by numbered or named type, by id, or as images. Others cover the writer's duplicate
 * rule, an empty image, a PE32 image made from the PE32+ one, and files that are not libraries.
 */
#include "platform/resources/resource_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/resources/little_endian.h"
#include "platform/resources/pe_resources.h"
#include "platform/resources/resource_library_writer.h"

namespace platform {
namespace {

// Resource data from text, with no terminating zero.
std::vector<std::uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::string textOf(std::optional<std::span<const std::uint8_t>> data) {
    return data ? std::string(data->begin(), data->end()) : std::string("<none>");
}

// Six resources sharing ids on purpose: two under one named type, an RcData with the same id 101
// as one of them, a bitmap in the only other language, and a named type holding one numbered and
// one named resource, so lookups must tell types apart.
std::vector<std::uint8_t> sampleLibrary() {
    const auto image = writeResourceLibrary({
        {ResourceType::named(u"BINARY"), {50, {}}, kUnitedStatesEnglish, bytes("header")},
        {ResourceType::named(u"BINARY"), {101, {}}, kUnitedStatesEnglish, bytes("record")},
        {ResourceType::of(resource_type::kRcData), {101, {}}, kUnitedStatesEnglish, bytes("jpeg")},
        {ResourceType::of(resource_type::kBitmap), {7, {}}, 0x040C, bytes("french bitmap")},
        {ResourceType::named(u"Photo"), {7, {}}, kUnitedStatesEnglish, bytes("photo")},
        {ResourceType::named(u"Photo"), {0, u"Cover"}, kUnitedStatesEnglish, bytes("named")},
    });
    // A refused image fails the calling test but still yields an empty vector, so callers always
    // get a value.
    EXPECT_TRUE(image.has_value());
    return image.value_or(std::vector<std::uint8_t>{});
}

class WrittenLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs and separate tests from sharing a file.
        path_ =
            std::filesystem::path(::testing::TempDir()) /
            (std::to_string(::getpid()) + "-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".dll");
        const auto image = sampleLibrary();
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()),
                   static_cast<std::streamsize>(image.size()));
        // The library is opened from the file just written; TearDown removes the file when the
        // test is done.
        module_ = ResourceLibrary::open(path_);
        ASSERT_NE(module_, nullptr);
    }
    void TearDown() override { std::filesystem::remove(path_); }

    std::filesystem::path path_;
    std::unique_ptr<ResourceLibrary> module_;
};

TEST_F(WrittenLibrary, FindsByNumberedOrNamedTypeInAnyLanguage) {
    EXPECT_EQ(textOf(module_->find(ResourceType::named(u"BINARY"), 50)), "header");
    // Type names match without regard to case: "binary" finds "BINARY" and, below, "PHOTO" finds
    // "Photo".
    EXPECT_EQ(textOf(module_->find(ResourceType::named(u"binary"), 101)), "record");
    EXPECT_EQ(textOf(module_->find(ResourceType::of(resource_type::kRcData), 101)), "jpeg");
    // No language is asked for, so the bitmap stored under its other language is still found.
    EXPECT_EQ(textOf(module_->find(ResourceType::of(resource_type::kBitmap), 7)), "french bitmap");
    EXPECT_EQ(textOf(module_->find(ResourceType::named(u"PHOTO"), 7)), "photo");
    EXPECT_FALSE(module_->find(ResourceType::of(resource_type::kBitmap), 50));
    // A longer name does not match by prefix.
    EXPECT_FALSE(module_->find(ResourceType::named(u"BINARY2"), 50));
    // A number never finds a named type, nor a name a numbered one.
    EXPECT_FALSE(module_->find(ResourceType::of(0), 7));
}

TEST_F(WrittenLibrary, ImagesPreferBitmapsAndSkipRecords) {
    // Id 7 has both a bitmap and a Photo resource, and the bitmap wins; id 101 has a BINARY record
    // and an RcData, and only the RcData counts as an image; id 50 has only a record, so no image.
    EXPECT_EQ(textOf(module_->findImage(7)), "french bitmap");
    EXPECT_EQ(textOf(module_->findImage(101)), "jpeg");
    EXPECT_FALSE(module_->findImage(50));
}

TEST_F(WrittenLibrary, ListsEveryResourceWithItsNameAndLanguage) {
    const auto& all = module_->resources();
    // All six written resources are listed, the named one among them.
    ASSERT_EQ(all.size(), 6u);
    const auto named = std::find_if(
        all.begin(), all.end(), [](const ResourceEntry& entry) { return entry.name.isNamed(); });
    ASSERT_NE(named, all.end());
    // Names come back in the case they were written in.
    EXPECT_EQ(named->name.name, u"Cover");
    EXPECT_EQ(named->type.name, u"Photo");
    EXPECT_EQ(std::string(named->data.begin(), named->data.end()), "named");
    const auto french = std::find_if(all.begin(), all.end(), [](const ResourceEntry& entry) {
        return entry.type.number == resource_type::kBitmap;
    });
    ASSERT_NE(french, all.end());
    EXPECT_EQ(french->language, 0x040C);
}

TEST(ResourceLibraryWriter, RefusesTwoResourcesWithTheSameTypeNameAndLanguage) {
    // Type names compare without case, so "Data" and "DATA" clash when their id and language are
    // also the same.
    EXPECT_FALSE(writeResourceLibrary({
        {ResourceType::named(u"Data"), {1, {}}, kUnitedStatesEnglish, bytes("a")},
        {ResourceType::named(u"DATA"), {1, {}}, kUnitedStatesEnglish, bytes("b")},
    }));
    // A different language makes the same type and id a distinct resource.
    EXPECT_TRUE(writeResourceLibrary({
        {ResourceType::named(u"Data"), {1, {}}, kUnitedStatesEnglish, bytes("a")},
        {ResourceType::named(u"DATA"), {1, {}}, 0x0407, bytes("b")},
    }));
}

TEST(ResourceLibraryWriter, AnEmptyLibraryOpensWithNoResources) {
    const auto image = writeResourceLibrary({});
    ASSERT_TRUE(image);
    // An empty image still parses, as a list with no entries rather than a failure.
    const auto resources = readResources(*image);
    ASSERT_TRUE(resources);
    EXPECT_TRUE(resources->empty());
}

// The same library with a 32-bit x86 PE32 header in place of the PE32+ one.
std::vector<std::uint8_t> asPe32(const std::vector<std::uint8_t>& pe32Plus) {
    namespace le = little_endian;
    // The conversion takes the COFF header to start at 0x44, with the optional header right after
    // its 20 bytes.
    constexpr std::size_t kCoff = 0x44;
    constexpr std::size_t kOptional = kCoff + 20;
    std::vector<std::uint8_t> image = pe32Plus;
    if (image.size() < 0x200) {
        ADD_FAILURE() << "no library to convert";
        return image;
    }
    // Clears the old optional header and what follows it up to 0x200, so nothing of the PE32+
    // layout is left behind before the narrower fields go in.
    std::fill(image.begin() + kOptional, image.begin() + 0x200, 0);
    le::put16(image, kCoff, 0x014C);       // x86
    le::put16(image, kCoff + 16, 224);     // PE32 optional header with 16 directories
    le::put16(image, kCoff + 18, 0x2102);  // executable, 32-bit, DLL
    le::put16(image, kOptional, 0x10B);
    for (const std::size_t field : {32u, 36u, 56u, 60u}) {  // alignments and sizes
        // Fields at these offsets sit at the same place in both header kinds, so their values copy
        // across unchanged.
        le::put32(image, kOptional + field, *le::u32(pe32Plus, kOptional + field));
    }
    // PE32 keeps the directory count at 92 and the directories from 96, while PE32+ starts them at
    // 112; the +16 and +20 pairs carry directory entry 2, the resource table, from one layout to
    // the other.
    le::put32(image, kOptional + 92, 16);
    le::put32(image, kOptional + 96 + 16, *le::u32(pe32Plus, kOptional + 112 + 16));
    le::put32(image, kOptional + 96 + 20, *le::u32(pe32Plus, kOptional + 112 + 20));
    // The PE32+ optional header is 240 bytes and the PE32 one 224, so the 40-byte first section
    // header moves up by 16 to sit right after the new header.
    std::copy(pe32Plus.begin() + kOptional + 240, pe32Plus.begin() + kOptional + 280,
              image.begin() + kOptional + 224);
    return image;
}

TEST(ReadResources, ReadsPe32AndPe32PlusAlike) {
    const auto wide = sampleLibrary();
    const auto narrow = asPe32(wide);
    const auto fromWide = readResources(wide);
    const auto fromNarrow = readResources(narrow);
    ASSERT_TRUE(fromWide);
    ASSERT_TRUE(fromNarrow);
    // Entries are compared by index, so both reads must list the resources in the same order.
    ASSERT_EQ(fromNarrow->size(), fromWide->size());
    for (std::size_t i = 0; i < fromWide->size(); ++i) {
        EXPECT_EQ((*fromNarrow)[i].name.number, (*fromWide)[i].name.number);
        EXPECT_TRUE(std::equal((*fromNarrow)[i].data.begin(), (*fromNarrow)[i].data.end(),
                               (*fromWide)[i].data.begin(), (*fromWide)[i].data.end()));
    }
}

TEST(OpenModule, MissingEmptyOrForeignFilesGiveNoModule) {
    const auto folder = std::filesystem::path(::testing::TempDir());
    EXPECT_EQ(openModule(folder / "does-not-exist.dll"), nullptr);
    // A folder is no module either.
    EXPECT_EQ(openModule(folder), nullptr);
    const auto empty = folder / "empty.dll";
    std::ofstream(empty).close();
    EXPECT_EQ(openModule(empty), nullptr);
    const auto text = folder / "text.dll";
    // The text begins with the two signature bytes and is long enough to read fields past them, so
    // it can only be refused for what it lacks.
    std::ofstream(text) << "MZ but nothing else of a PE image, long enough to have a header field";
    EXPECT_EQ(openModule(text), nullptr);
    std::filesystem::remove(empty);
    std::filesystem::remove(text);
}

}  // namespace
}  // namespace platform
