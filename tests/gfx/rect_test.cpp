#include "gfx/rect.h"

#include <gtest/gtest.h>

namespace gfx {
namespace {

struct OverlapCase {
    Rect a;
    Rect b;
    bool overlap;
};

TEST(RectsOverlap, TouchingEdgesOverlapAndGapsDoNot) {
    const OverlapCase cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, true},    // touching on x
        {{0, 0, 10, 10}, {11, 0, 5, 5}, false},   // one pixel apart
        {{10, 0, 5, 5}, {0, 0, 10, 10}, true},    // argument order does not matter
        {{0, 0, 10, 10}, {0, 10, 10, 5}, true},   // touching on y
        {{0, 0, 10, 10}, {0, 11, 10, 5}, false},  // apart on y
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true},     // contained
        {{0, 0, 0, 0}, {0, 0, 0, 0}, true},       // empty rectangles at one point touch
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rectsOverlap(c.a, c.b), c.overlap)
            << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
    }
}

TEST(IntersectRects, DisjointGivesFalseAndZeros) {
    Rect result{1, 2, 3, 4};
    EXPECT_FALSE(intersectRects({0, 0, 10, 10}, {20, 20, 5, 5}, result));
    EXPECT_EQ(result, (Rect{0, 0, 0, 0}));
}

TEST(IntersectRects, TouchingGivesEmpty) {
    Rect result;
    EXPECT_FALSE(intersectRects({0, 0, 10, 10}, {10, 0, 5, 5}, result));
    EXPECT_EQ(result, (Rect{}));
}

TEST(IntersectRects, OverlapGivesTheCommonPart) {
    Rect result;
    EXPECT_TRUE(intersectRects({0, 0, 10, 10}, {5, -5, 10, 10}, result));
    EXPECT_EQ(result, (Rect{5, 0, 5, 5}));
}

}  // namespace
}  // namespace gfx
