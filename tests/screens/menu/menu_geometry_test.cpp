#include <gtest/gtest.h>

#include "screens/menu/menu_layout.h"
#include "screens/menu/mosaic_plan.h"
#include "screens/menu/pack_pages.h"
#include "screens/menu/title_geometry.h"

namespace screens {
namespace {

constexpr int kLogoWidth = 231;
constexpr int kLogoHeight = 117;

TEST(MenuLayout, ListRectangles) {
    struct Case {
        int width, height, lineHeight, items;
        gfx::Rect expected;
    };
    const Case cases[] = {
        // The main page on a portrait and a landscape handheld screen.
        {240, 320, 20, 5, {30, 170, 180, 100}},
        {320, 240, 20, 5, {30, 130, 260, 100}},
        // A full pack page would sit at y = 121 and end too low: lifted to
        // end 6 pixels above the footer line.
        {320, 240, 20, 6, {30, 94, 260, 120}},
        // A pack page with only its head entry.
        {240, 320, 20, 1, {30, 210, 180, 20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(menuListRect(c.width, c.height, c.lineHeight, c.items, kLogoHeight, 0),
                  c.expected)
            << c.width << "x" << c.height << ", " << c.items << " entries";
    }
}

TEST(MenuLayout, HighlightIsTheSelectedRow) {
    const gfx::Rect list{30, 170, 180, 100};
    EXPECT_EQ(menuHighlightRect(list, 20, 0), (gfx::Rect{30, 170, 180, 20}));
    EXPECT_EQ(menuHighlightRect(list, 20, 4), (gfx::Rect{30, 250, 180, 20}));
}

TEST(MenuLayout, AWidthLimitCentresANarrowerList) {
    EXPECT_EQ(menuListRect(1920, 1080, 80, 5, 472, 924), (gfx::Rect{498, 578, 924, 400}));
    // A limit wider than the window's own margins changes nothing.
    EXPECT_EQ(menuListRect(240, 320, 20, 5, kLogoHeight, 400), (gfx::Rect{30, 170, 180, 100}));
}

TEST(TitleGeometry, PathOfTheLogo) {
    struct Case {
        int width, height;
        double zoomStart, zoomEnd;
        int startX, startY, finalX;
    };
    const Case cases[] = {
        // Zoomed from 3 around the centre of where it lands at (4, 44).
        {240, 320, 3.0, 1.0, -227, -73, 4},
        {320, 240, 3.0, 1.0, -187, -73, 44},
        // Twice as wide as the logo: twice the size.
        {480, 640, 6.0, 2.0, -453, -190, 9},
        {640, 480, 6.0, 2.0, -373, -190, 89},
        // Large windows: as many times as 240 fits the shorter side.
        {1920, 1080, 12.0, 4.0, -426, -424, 498},
        {720, 480, 6.0, 2.0, -333, -190, 129},
    };
    for (const Case& c : cases) {
        const TitleGeometry title = titleGeometry(c.width, c.height, kLogoWidth, kLogoHeight);
        EXPECT_EQ(title.zoomStart, c.zoomStart) << c.width;
        EXPECT_EQ(title.zoomEnd, c.zoomEnd) << c.width;
        EXPECT_EQ(title.startX, c.startX) << c.width;
        EXPECT_EQ(title.startY, c.startY) << c.width;
        EXPECT_EQ(title.finalX, c.finalX) << c.width;
    }
}

TEST(TitleGeometry, OnlyLargeWindowsKeepTheListClearOfTheShownLogo) {
    const TitleGeometry handheld = titleGeometry(640, 480, kLogoWidth, kLogoHeight);
    EXPECT_EQ(handheld.listClearance, kLogoHeight);
    EXPECT_EQ(handheld.listWidthLimit, 0);
    const TitleGeometry large = titleGeometry(1920, 1080, kLogoWidth, kLogoHeight);
    EXPECT_EQ(large.listClearance, 4 + 4 * kLogoHeight);
    EXPECT_EQ(large.listWidthLimit, 4 * kLogoWidth);
}

TEST(MosaicPlan, TileSizeByWidth) {
    EXPECT_EQ(mosaicTileSize(240), 40);
    EXPECT_EQ(mosaicTileSize(399), 40);
    EXPECT_EQ(mosaicTileSize(400), 80);
    EXPECT_EQ(mosaicTileSize(480), 80);
}

TEST(PackPages, EveryPackOnSomePage) {
    struct Case {
        int packs;
        // Per page: first, count, whether "..." follows.
        std::vector<PackPageContents> pages;
    };
    const Case cases[] = {
        {0, {{0, 0, false}}},
        {3, {{0, 3, false}}},
        {4, {{0, 4, false}}},
        {5, {{0, 3, true}, {3, 2, false}}},
        {7, {{0, 3, true}, {3, 4, false}}},
        {8, {{0, 3, true}, {3, 3, true}, {6, 2, false}}},
    };
    for (const Case& c : cases) {
        for (std::size_t page = 0; page < c.pages.size(); ++page) {
            const PackPageContents got = packPageContents(c.packs, static_cast<int>(page) + 1);
            const PackPageContents& want = c.pages[page];
            EXPECT_EQ(got.first, want.first) << c.packs << " packs, page " << page + 1;
            EXPECT_EQ(got.count, want.count) << c.packs << " packs, page " << page + 1;
            EXPECT_EQ(got.hasMore, want.hasMore) << c.packs << " packs, page " << page + 1;
        }
        // The last page covers the last pack.
        const PackPageContents last = packPageContents(c.packs, static_cast<int>(c.pages.size()));
        EXPECT_EQ(last.first + last.count, c.packs) << c.packs;
    }
}

}  // namespace
}  // namespace screens
