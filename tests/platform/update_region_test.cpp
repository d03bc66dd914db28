/*
 * Tests UpdateRegion, which clips each added rectangle to the given bounds and keeps the result as
 * a short list of parts. Parts that overlap or lie close are merged, and takeFirst hands the parts
 * out oldest first.
 */
#include "platform/window/update_region.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

struct RegionCase {
    const char* name;
    std::vector<EdgeRect> added;
    std::vector<EdgeRect> expected;
};

TEST(UpdateRegion, MergesOnlyWhatOverlapsOrNearlyTouches) {
    const EdgeRect bounds{0, 0, 400, 400};
    // Gaps of up to 8 pixels merge but a gap of 9 does not. A merge that grows to reach another
    // part absorbs it. With a fifth distant part, the first two merge, so four parts remain.
    const RegionCase cases[] = {
        {"distant stay apart",
         {{0, 0, 10, 10}, {100, 100, 110, 110}},
         {{0, 0, 10, 10}, {100, 100, 110, 110}}},
        {"overlapping merge", {{0, 0, 10, 10}, {5, 5, 20, 20}}, {{0, 0, 20, 20}}},
        {"a gap of 8 still merges", {{0, 0, 10, 10}, {18, 0, 30, 10}}, {{0, 0, 30, 10}}},
        {"a gap of 9 does not",
         {{0, 0, 10, 10}, {19, 0, 30, 10}},
         {{0, 0, 10, 10}, {19, 0, 30, 10}}},
        {"a merge that reaches a third part takes it too",
         {{0, 0, 10, 10}, {40, 0, 50, 10}, {10, 0, 40, 10}},
         {{0, 0, 50, 10}}},
        {"clipped to the bounds", {{-20, -20, 10, 10}}, {{0, 0, 10, 10}}},
        {"outside the bounds adds nothing", {{500, 500, 600, 600}}, {}},
        {"empty adds nothing", {{10, 10, 10, 20}}, {}},
        {"beyond four parts the cheapest pair merges",
         {{0, 0, 10, 10},
          {100, 0, 110, 10},
          {200, 0, 210, 10},
          {300, 0, 310, 10},
          {0, 300, 10, 310}},
         {{0, 0, 110, 10}, {200, 0, 210, 10}, {300, 0, 310, 10}, {0, 300, 10, 310}}},
    };
    for (const auto& c : cases) {
        UpdateRegion region;
        for (const EdgeRect& r : c.added) {
            // Each add clips to the bounds, so a rectangle wholly outside them, or one of zero
            // width, adds no part.
            region.add(r, bounds);
        }
        EXPECT_EQ(region.parts(), c.expected) << c.name;
    }
}

TEST(UpdateRegion, HandsOutTheOldestPartFirst) {
    UpdateRegion region;
    region.add({100, 100, 110, 110}, {0, 0, 400, 400});
    region.add({0, 0, 10, 10}, {0, 0, 400, 400});
    EXPECT_EQ(region.takeFirst(), (EdgeRect{100, 100, 110, 110}));
    EXPECT_EQ(region.takeFirst(), (EdgeRect{0, 0, 10, 10}));
    EXPECT_TRUE(region.empty());
    // Taking from an empty region gives an empty rectangle.
    EXPECT_TRUE(region.takeFirst().empty());
}

}  // namespace
}  // namespace platform
