#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "game/pack_records.h"
#include "platform/image/image_codec.h"
#include "platform/raster/blit.h"
#include "platform/raster/device_context.h"
#include "platform/resources/module.h"
#include "platform/window/presentation.h"
#include "play_fixture.h"
#include "screens/screen_manager.h"
#include "screens/screen_roles.h"
#include "tests/support/crafted_pack.h"

namespace screens::testing {
namespace {

using platform::Bitmap;

// The copies on screen are composed here a second way, from the pack's own
// resources and plain loops: the level's base picture with the patches of
// the played differences pasted on their sides, then scaled.
class CompositionTest : public PlayTest {
protected:
    std::unique_ptr<Bitmap> expectedSource(const std::string& pack, int side) const {
        const auto module = platform::openModule(packFolder() / (pack + ".pac"));
        const int level = game().currentLevelIndex();
        auto picture = platform::loadImageResource(*module, game::basePictureId(level));
        for (int slot = 0; slot < 5; ++slot) {
            if (game().differenceSide[static_cast<std::size_t>(slot)] != side) {
                continue;
            }
            const int u = playedDifference(slot);
            const auto patch = platform::loadImageResource(*module, game::patchId(level, u));
            const game::Difference& d = game().differences[static_cast<std::size_t>(u)];
            for (int y = 0; y < d.height; ++y) {
                for (int x = 0; x < d.width; ++x) {
                    picture->row(d.y + y)[d.x + x] = patch->pixel(x, y);
                }
            }
        }
        return picture;
    }

    // Half the size: each pixel the mean of a 2 x 2 block, which is what a
    // bilinear stretch to exactly half samples.
    static std::unique_ptr<Bitmap> halved(const Bitmap& source) {
        auto half = Bitmap::create(source.width() / 2, source.height() / 2, 24);
        for (int y = 0; y < half->height(); ++y) {
            for (int x = 0; x < half->width(); ++x) {
                platform::Pixel mean = 0xFF000000u;
                for (int shift = 0; shift < 24; shift += 8) {
                    unsigned sum = 0;
                    for (int dy = 0; dy < 2; ++dy) {
                        for (int dx = 0; dx < 2; ++dx) {
                            sum += (source.pixel(2 * x + dx, 2 * y + dy) >> shift) & 0xFF;
                        }
                    }
                    mean |= ((sum + 2) / 4) << shift;
                }
                half->row(y)[x] = mean;
            }
        }
        return half;
    }

    // The whole picture stretched once, bilinear, to the shown size.
    std::unique_ptr<Bitmap> stretched(const Bitmap& source) const {
        auto shown = Bitmap::create(number("shownWidth"), number("shownHeight"), 24);
        const auto from = platform::DeviceContext::createMemory(nullptr);
        const auto to = platform::DeviceContext::createMemory(nullptr);
        from->selectBitmap(const_cast<Bitmap*>(&source));
        to->selectBitmap(shown.get());
        to->setStretchMode(platform::StretchMode::Bilinear);
        platform::stretchBlt(*to, 0, 0, shown->width(), shown->height(), *from, 0, 0,
                             source.width(), source.height(), platform::RasterOperation::Copy);
        return shown;
    }

    static int channelDifference(platform::Pixel a, platform::Pixel b) {
        int worst = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                             static_cast<int>((b >> shift) & 0xFF)));
        }
        return worst;
    }

    // The largest channel difference between a copy on screen and the
    // expected picture.
    int worstDifference(int copy, const Bitmap& expected) const {
        const gfx::Rect place = copyPlace(copy);
        EXPECT_EQ(place.width, expected.width());
        EXPECT_EQ(place.height, expected.height());
        const Bitmap& window = *platform::composedMainWindow();
        int worst = 0;
        for (int y = 0; y < place.height; ++y) {
            for (int x = 0; x < place.width; ++x) {
                worst = std::max(worst, channelDifference(window.pixel(place.x + x, place.y + y),
                                                          expected.pixel(x, y)));
            }
        }
        return worst;
    }

    gfx::Rect copyPlace(int copy) const {
        const int top = number("pictureTop");
        const int height = number("shownHeight");
        return {number("pictureLeft"), copy == 0 ? top : number("clientHeight") - top - height,
                number("shownWidth"), height};
    }

    // Pixels where the two copies differ outside the five played places
    // (grown by 2 pixels, for the filter's reach).
    int differencesOutsideThePlayedPlaces() const {
        const Bitmap& window = *platform::composedMainWindow();
        const gfx::Rect top = copyPlace(0);
        const gfx::Rect bottom = copyPlace(1);
        std::vector<gfx::Rect> places;
        for (int slot = 0; slot < 5; ++slot) {
            places.push_back(shownRect(slot, 0));
        }
        int outside = 0;
        for (int y = 0; y < top.height; ++y) {
            for (int x = 0; x < top.width; ++x) {
                bool played = false;
                for (const gfx::Rect& r : places) {
                    played = played || (top.x + x >= r.x - 2 && top.x + x < r.x + r.width + 2 &&
                                        top.y + y >= r.y - 2 && top.y + y < r.y + r.height + 2);
                }
                if (!played && window.pixel(top.x + x, top.y + y) !=
                                   window.pixel(bottom.x + x, bottom.y + y)) {
                    ++outside;
                }
            }
        }
        return outside;
    }
};

// 240 x 155 pictures at 240 x 320 are shown at their size: the decoded
// base itself, patched, to the pixel. Seven differences, five played.
TEST_F(CompositionTest, CopiesAtPictureSizeAreTheBaseWithTheirPatches) {
    open(240, 320);
    startGame();
    ASSERT_EQ(game().differenceCount, 7);
    for (const int side : {0, 1}) {
        EXPECT_EQ(worstDifference(side, *expectedSource("classic", side)), 0) << side;
    }
    EXPECT_EQ(differencesOutsideThePlayedPlaces(), 0);
}

// A PNG whose header gives its size while its pixel data cannot be inflated:
// it passes every check made without decoding.
std::vector<std::uint8_t> pngThatDoesNotDecode(int width, int height) {
    std::vector<std::uint8_t> bytes = test_support::pngBytes(width, height);
    const std::vector<std::uint8_t> idat = {'I', 'D', 'A', 'T'};
    const auto chunk = std::search(bytes.begin(), bytes.end(), idat.begin(), idat.end());
    std::size_t length = 0;
    for (int i = -4; i < 0; ++i) {
        length = length << 8 | chunk[i];
    }
    std::fill_n(chunk + 4, length, std::uint8_t{0});
    return bytes;
}

// A level whose base picture turns out not to decode when it comes to be
// played gives way to a playable one, which is composed as any other.
TEST_F(CompositionTest, ALevelWhosePictureDoesNotDecodeGivesWayToAPlayableOne) {
    test_support::Resources resources = test_support::craftedPack(3);
    for (const int level : {0, 1}) {
        test_support::replaceResource(resources,
                                      platform::ResourceType::of(platform::resource_type::kRcData),
                                      game::basePictureId(level), pngThatDoesNotDecode(240, 155));
    }
    test_support::writeLibrary(packFolder() / "damaged.pac", resources);
    open(240, 320);
    game().selectPack(u"damaged");
    ASSERT_EQ(game().packName, u"damaged");
    startGame();
    EXPECT_EQ(game().currentLevelIndex(), 2);
    for (const int side : {0, 1}) {
        EXPECT_EQ(worstDifference(side, *expectedSource("damaged", side)), 0) << side;
    }
    // Whichever level comes next, only the playable one is ever shown.
    auto& runner = dynamic_cast<LevelRunner&>(*ScreenManager::instance()->currentScreen());
    for (int i = 0; i < 6; ++i) {
        game().nextLevel();
        runner.startLevel();
        EXPECT_EQ(game().currentLevelIndex(), 2);
    }
}

// 960 x 620 pictures at 480 x 640 are patched at picture size and then
// halved by one bilinear stretch, patches and base together.
TEST_F(CompositionTest, ScaledCopiesAreStretchedOnceAfterPatching) {
    open(480, 640);
    game().selectPack(u"big");
    startGame();
    ASSERT_EQ(game().pictureWidth, 960);
    ASSERT_EQ(game().differenceCount, 6);
    for (const int side : {0, 1}) {
        EXPECT_LE(worstDifference(side, *halved(*expectedSource("big", side))), 1) << side;
    }
    EXPECT_EQ(differencesOutsideThePlayedPlaces(), 0);
}

// At a scale that is no simple fraction, where every shown pixel blends
// several picture pixels, each copy is still to the pixel the whole picture
// patched for its side and stretched once, although the second copy is
// stretched again only around the played differences.
TEST_F(CompositionTest, EachCopyIsExactlyItsWholePictureStretched) {
    open(700, 900);
    game().selectPack(u"big");
    startGame();
    ASSERT_EQ(game().pictureWidth, 960);
    ASSERT_NE(number("shownWidth") * 2, 960);
    for (const int side : {0, 1}) {
        EXPECT_EQ(worstDifference(side, *stretched(*expectedSource("big", side))), 0) << side;
    }
}

}  // namespace
}  // namespace screens::testing
