#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/image/image_codec.h"
#include "platform/resources/resource_library.h"
#include "platform/resources/resource_library_writer.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kLargeId = 7;
constexpr std::size_t kLargeSize = 256 * 1024;

void writeFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A small resource first, then a large one whose bytes are all 0xAB, so
// that cutting the file keeps the directory and loses the large resource.
Bytes library() {
    return *writeResourceLibrary({
        {ResourceType::named(u"BINARY"), {50, {}}, kUnitedStatesEnglish, Bytes(6, 1)},
        {ResourceType::of(resource_type::kRcData),
         {kLargeId, {}},
         kUnitedStatesEnglish,
         Bytes(kLargeSize, 0xAB)},
    });
}

class MappedLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        path_ =
            fs::path(::testing::TempDir()) /
            (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".pac");
        writeFile(path_, library());
        module_ = ResourceLibrary::open(path_);
        ASSERT_NE(module_, nullptr);
    }
    void TearDown() override {
        module_.reset();
        fs::remove(path_);
    }

    fs::path path_;
    std::unique_ptr<ResourceLibrary> module_;
};

// Another program cuts the file short while the game has it mapped: reading
// the lost part gives zeros instead of a crash, the module says it was cut,
// and nothing more is found in it.
TEST_F(MappedLibrary, AFileCutShortWhileMappedReadsAsZerosAndIsNoLongerFound) {
    const auto large = module_->find(ResourceType::of(resource_type::kRcData), kLargeId);
    ASSERT_TRUE(large);
    ASSERT_TRUE(module_->intact());
    fs::resize_file(path_, 4096);
    // The resource starts in the first page, which the file still has.
    const auto lost = large->subspan(8192);
    const bool allZero =
        std::all_of(lost.begin(), lost.end(), [](std::uint8_t byte) { return byte == 0; });
    EXPECT_TRUE(allZero);
    EXPECT_FALSE(module_->intact());
    EXPECT_FALSE(module_->find(ResourceType::named(u"BINARY"), 50));
    EXPECT_FALSE(loadImageResource(*module_, kLargeId));
}

// A pack replaced by a new file (written aside and renamed over it) leaves
// the game reading the old one, whole, until it opens the pack again.
TEST_F(MappedLibrary, AFileReplacedWhileMappedKeepsItsOldContents) {
    const fs::path replacement = path_.string() + ".new";
    writeFile(replacement, Bytes(100, 0x55));
    fs::rename(replacement, path_);
    const auto large = module_->find(ResourceType::of(resource_type::kRcData), kLargeId);
    ASSERT_TRUE(large);
    EXPECT_EQ(std::count(large->begin(), large->end(), 0xAB),
              static_cast<std::ptrdiff_t>(kLargeSize));
    EXPECT_TRUE(module_->intact());
}

// A fault outside every mapped file is not the guard's to hide.
TEST(TruncationGuardDeathTest, OtherBusErrorsStillEndTheProgram) {
    const fs::path path = fs::path(::testing::TempDir()) / "bus-error.bin";
    writeFile(path, library());
    const auto module = ResourceLibrary::open(path);
    ASSERT_NE(module, nullptr);
    EXPECT_DEATH(raise(SIGBUS), "");
    fs::remove(path);
}

}  // namespace
}  // namespace platform
