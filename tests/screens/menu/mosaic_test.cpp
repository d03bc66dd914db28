/*
 * Checks how planMosaic lays out tiles and how buildMosaic draws them, using a pack wrapper that
 * counts image lookups. planMosaic walks a checkerboard of tiles and makes three random draws per
 * tile: a level, then a source X, then a source Y. buildMosaic paints each tile as a half-opacity
 * square of that level's picture over the ground. Each test reseeds the shared generator with
 * kSeed before planning and again before building, so both see the same draws. Comparing the next
 * draw after a build with drawAfter(n) shows how many draws the build made.
 */
#include "screens/menu/mosaic.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/pack_records.h"
#include "gfx/primitives.h"
#include "platform/image/image_codec.h"
#include "platform/raster/alpha_blend.h"
#include "platform/shell/random.h"
#include "screens/menu/mosaic_plan.h"
#include "tests/support/crafted_pack.h"
#include "tests/support/test_pack.h"

namespace screens {
namespace {

// Reseeding with this value before both planMosaic and buildMosaic makes them produce the same
// tiles.
constexpr std::uint32_t kSeed = 4242;
// The pixel that tileIsGround requires everywhere no tile was drawn.
constexpr platform::Pixel kGround = 0xFF9964C2u;

// A pack that counts the pictures asked of it.
class CountingPack : public platform::Module {
public:
    // Takes ownership of the opened pack and forwards every lookup to it, so pictures decode
    // exactly as they would without the wrapper.
    explicit CountingPack(std::unique_ptr<platform::Module> pack) : pack_(std::move(pack)) {}

    std::optional<std::span<const std::uint8_t>> find(const platform::ResourceType& type,
                                                      std::uint16_t id) const override {
        return pack_->find(type, id);
    }
    // Only image lookups are counted, keyed by resource id; plain find() calls pass through
    // uncounted.
    std::optional<std::span<const std::uint8_t>> findImage(std::uint16_t id) const override {
        ++asked[id];
        return pack_->findImage(id);
    }

    // Mutable because findImage is const; tests copy it right after a build, before their own
    // checks load pictures through the same pack.
    mutable std::map<std::uint16_t, int> asked;

private:
    std::unique_ptr<platform::Module> pack_;
};

class MosaicTest : public ::testing::Test {
protected:
    // Three levels of 240 x 155 pictures that differ from level to level.
    static void SetUpTestSuite() {
        // Built once for the whole suite and shared by every test; TearDownTestSuite deletes it.
        folder = new test_support::TemporaryFolder();
        packPath = test_support::buildTestPack(folder->path() / "sources", folder->path(), "three");
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }

    static std::unique_ptr<CountingPack> openPack(const std::filesystem::path& path) {
        auto module = platform::openModule(path);
        // Null when the module cannot be opened, which the tests catch with ASSERT_NE.
        return module ? std::make_unique<CountingPack>(std::move(module)) : nullptr;
    }

    // The tile as it must look: the picture's square over the ground at
    // half opacity.
    static bool tileShows(const gfx::Surface& background, const platform::Module& pack,
                          const MosaicTile& tile, int size) {
        gfx::Surface picture;
        const gfx::DrawContext none;
        // A non-zero result from adopt means the picture did not load, so the tile cannot match.
        if (picture.adopt(
                none, platform::loadImageResource(pack, game::basePictureId(tile.level))) != 0) {
            return false;
        }
        gfx::Surface expected;
        expected.create(none, size, size);
        gfx::fillRect(expected.context(), {0, 0, size, size}, kMosaicGround);
        // An alpha of 127 out of 255 gives the half opacity over the ground fill.
        platform::alphaBlend(*expected.context().handle(), 0, 0, size, size,
                             *picture.context().handle(), tile.sourceX, tile.sourceY, size, size,
                             platform::BlendFunction{127, false});
        const platform::Bitmap& shown = *background.bitmap();
        // Both loops stop at the background's edge, so a tile that runs past it is compared only
        // where it is visible.
        for (int y = 0; y < size && tile.y + y < shown.height(); ++y) {
            for (int x = 0; x < size && tile.x + x < shown.width(); ++x) {
                if (shown.pixel(tile.x + x, tile.y + y) != expected.bitmap()->pixel(x, y)) {
                    return false;
                }
            }
        }
        return true;
    }

    static bool tileIsGround(const gfx::Surface& background, const MosaicTile& tile, int size) {
        const platform::Bitmap& shown = *background.bitmap();
        for (int y = tile.y; y < std::min(tile.y + size, shown.height()); ++y) {
            for (int x = tile.x; x < std::min(tile.x + size, shown.width()); ++x) {
                if (shown.pixel(x, y) != kGround) {
                    return false;
                }
            }
        }
        return true;
    }

    // The generator as it stands after `draws` draws from kSeed, told by
    // the draw that follows.
    static int drawAfter(int draws) {
        // Replays the generator from kSeed. For a plan of 8 tiles, drawAfter(24) is the draw that
        // should follow a build that drew three times per tile.
        platform::fixRandomSeed(kSeed);
        for (int i = 0; i < draws; ++i) {
            platform::drawRandom();
        }
        return platform::drawRandom();
    }

    static test_support::TemporaryFolder* folder;
    static std::filesystem::path packPath;
    const gfx::DrawContext reference;
};

test_support::TemporaryFolder* MosaicTest::folder = nullptr;
std::filesystem::path MosaicTest::packPath;

TEST_F(MosaicTest, PlanWalksTheCheckerboardDrawingLevelThenSquare) {
    platform::fixRandomSeed(kSeed);
    // On 200 x 120 with 40-pixel tiles there are 5 columns and 3 rows. Only cells whose column
    // plus row is even are drawn: columns 0, 2 and 4 in rows 0 and 2, and columns 1 and 3 in row
    // 1, giving the 8 corners below.
    const std::vector<MosaicTile> plan = planMosaic(200, 120, 40, 3, 240, 155);
    const std::pair<int, int> corners[] = {{0, 0},    {80, 0}, {160, 0}, {40, 40},
                                           {120, 40}, {0, 80}, {80, 80}, {160, 80}};
    ASSERT_EQ(plan.size(), std::size(corners));
    platform::fixRandomSeed(kSeed);
    for (std::size_t i = 0; i < plan.size(); ++i) {
        // Within each tile the draws come in this order, and the modulus keeps a 40-pixel square
        // inside the 240 x 155 picture.
        const int level = platform::drawRandom() % 3;
        const int sourceX = platform::drawRandom() % (240 - 40);
        const int sourceY = platform::drawRandom() % (155 - 40);
        EXPECT_EQ(plan[i],
                  (MosaicTile{corners[i].first, corners[i].second, level, sourceX, sourceY}))
            << i;
    }
}

TEST_F(MosaicTest, TilesShowTheirSquaresAndEachPictureIsDecodedOnce) {
    auto pack = openPack(packPath);
    ASSERT_NE(pack, nullptr);
    platform::fixRandomSeed(kSeed);
    const std::vector<MosaicTile> plan = planMosaic(480, 640, 80, 3, 240, 155);

    // Reseeding makes buildMosaic repeat the draws that produced plan.
    platform::fixRandomSeed(kSeed);
    gfx::Surface background;
    ASSERT_EQ(buildMosaic(background, reference, 480, 640, {pack.get(), 3, 240, 155}), 0);
    const int afterBuild = platform::drawRandom();
    // Copied now because tileShows loads pictures through the same pack and would raise the
    // counts.
    const std::map<std::uint16_t, int> asked = pack->asked;

    std::set<std::uint16_t> used;
    for (const MosaicTile& tile : plan) {
        used.insert(game::basePictureId(tile.level));
        EXPECT_TRUE(tileShows(background, *pack, tile, 80)) << tile.x << ", " << tile.y;
        // The tile beside each drawn one is the plain ground.
        if (tile.x + 80 < 480) {
            EXPECT_TRUE(tileIsGround(background, {tile.x + 80, tile.y, 0, 0, 0}, 80));
        }
    }
    // Only the levels the plan uses are looked up, and each exactly once, however many tiles share
    // a level.
    ASSERT_EQ(asked.size(), used.size());
    for (const auto& [id, times] : asked) {
        EXPECT_TRUE(used.contains(id)) << id;
        EXPECT_EQ(times, 1) << "picture " << id;
    }
    // Three draws per drawn tile, nothing more.
    EXPECT_EQ(afterBuild, drawAfter(3 * static_cast<int>(plan.size())));
}

TEST_F(MosaicTest, APictureThatCannotBeLoadedEndsTheTilesWhereTheWalkMeetsIt) {
    test_support::Resources resources = test_support::craftedPack(4, 240, 155);
    constexpr int kBroken = 2;
    // The level-2 base picture is replaced by a few bytes that cannot be decoded.
    test_support::replaceResource(resources,
                                  platform::ResourceType::of(platform::resource_type::kRcData),
                                  game::basePictureId(kBroken), {0x89, 'P', 'N', 'G', 1, 2, 3});
    const auto path = folder->path() / "broken.pac";
    test_support::writeLibrary(path, resources);
    auto pack = openPack(path);
    ASSERT_NE(pack, nullptr);

    platform::fixRandomSeed(kSeed);
    const std::vector<MosaicTile> plan = planMosaic(480, 640, 80, 4, 240, 155);
    const auto broken = std::find_if(plan.begin(), plan.end(),
                                     [](const MosaicTile& tile) { return tile.level == kBroken; });
    ASSERT_NE(broken, plan.end());
    // Index of the first tile whose level is the broken one; the walk stops there.
    const auto end = static_cast<std::size_t>(broken - plan.begin());
    // Some picture met before the broken one serves tiles after it too, so
    // those must be taken back.
    ASSERT_TRUE(std::any_of(broken + 1, plan.end(),
                            [&](const MosaicTile& tile) { return tile.level != kBroken; }));

    platform::fixRandomSeed(kSeed);
    gfx::Surface background;
    ASSERT_EQ(buildMosaic(background, reference, 480, 640, {pack.get(), 4, 240, 155}), 0);
    const int afterBuild = platform::drawRandom();

    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (i < end) {
            EXPECT_TRUE(tileShows(background, *pack, plan[i], 80)) << "tile " << i;
        } else {
            // This includes later tiles whose pictures did load.
            EXPECT_TRUE(tileIsGround(background, plan[i], 80)) << "tile " << i;
        }
    }
    // The tiles before the broken one, and the broken tile's level.
    EXPECT_EQ(afterBuild, drawAfter(3 * static_cast<int>(end) + 1));
}

TEST_F(MosaicTest, PlainGroundWithoutUsablePictures) {
    auto pack = openPack(packPath);
    ASSERT_NE(pack, nullptr);
    struct Case {
        const char* what;
        int width;
        MosaicPictures pictures;
    };
    // Each case leaves buildMosaic no usable picture, so it must draw nothing and make no random
    // draws.
    const Case cases[] = {
        {"no pack", 240, {nullptr, 3, 240, 155}},
        {"no levels", 240, {pack.get(), 0, 240, 155}},
        {"pictures no wider than a tile", 240, {pack.get(), 3, 40, 155}},
        {"pictures no higher than a tile", 480, {pack.get(), 3, 240, 80}},
    };
    for (const Case& c : cases) {
        platform::fixRandomSeed(kSeed);
        gfx::Surface background;
        ASSERT_EQ(buildMosaic(background, reference, c.width, 320, c.pictures), 0) << c.what;
        const int afterBuild = platform::drawRandom();
        // drawAfter(0) is the first draw after reseeding, so equality means the build consumed no
        // draws.
        EXPECT_EQ(afterBuild, drawAfter(0)) << c.what;
        // The side max(width, 320) covers the whole surface, and tileIsGround clips it to the
        // bitmap.
        EXPECT_TRUE(tileIsGround(background, {0, 0, 0, 0, 0}, std::max(c.width, 320))) << c.what;
    }
    // No case may look up any picture.
    EXPECT_TRUE(pack->asked.empty());
}

}  // namespace
}  // namespace screens
