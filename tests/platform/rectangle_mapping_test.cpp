/*
 * Tests mapRectangle, which pairs a destination rectangle on one bitmap with a source rectangle on
 * another. It gives nothing when no pixel would be drawn. Otherwise it gives, for columns and for
 * rows, the first visible destination index and the source index for each, clipped against both
 * bitmaps.
 */
#include "platform/raster/rectangle_mapping.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Each flag drops one bitmap from the call; the numbers are the destination rectangle and then the
// source rectangle.
struct NothingToDrawCase {
    const char* name;
    bool withTarget;
    bool withSource;
    int x, y, width, height;
    int sourceX, sourceY, sourceWidth, sourceHeight;
};

TEST(MapRectangle, GivesNothingWhenNoPixelWouldBeDrawn) {
    const NothingToDrawCase cases[] = {
        {"no destination bitmap", false, true, 0, 0, 4, 4, 0, 0, 4, 4},
        {"no source bitmap", true, false, 0, 0, 4, 4, 0, 0, 4, 4},
        {"zero width", true, true, 0, 0, 0, 4, 0, 0, 0, 4},
        {"zero source height", true, true, 0, 0, 4, 4, 0, 0, 4, 0},
        {"destination right of the bitmap", true, true, 8, 0, 4, 4, 0, 0, 4, 4},
        {"destination above the bitmap", true, true, 0, -4, 4, 4, 0, 0, 4, 4},
        {"source left of the bitmap", true, true, 0, 0, 4, 4, -4, 0, 4, 4},
        {"source below the bitmap", true, true, 0, 0, 4, 4, 0, 6, 4, 4},
    };
    // An 8x8 destination and a 6x6 source, so a destination x of 8 and a source y of 6 lie just
    // past their edges.
    const auto target = Bitmap::create(8, 8, 24);
    const auto source = Bitmap::create(6, 6, 24);
    for (const auto& c : cases) {
        EXPECT_FALSE(mapRectangle(c.withTarget ? target.get() : nullptr, c.x, c.y, c.width,
                                  c.height, c.withSource ? source.get() : nullptr, c.sourceX,
                                  c.sourceY, c.sourceWidth, c.sourceHeight))
            << c.name;
    }
}

TEST(MapRectangle, ClipsColumnsAndRowsEachAgainstTheirOwnBitmapEdges) {
    const auto target = Bitmap::create(8, 5, 24);
    const auto source = Bitmap::create(6, 6, 24);
    // Columns: the destination starts left of its bitmap. Rows: stretched
    // twice, the source rectangle runs past the bottom of its bitmap, so the
    // rows stop where the source bitmap ends.
    const auto mapping = mapRectangle(target.get(), -2, -2, 5, 8, source.get(), 1, 4, 5, 4);
    ASSERT_TRUE(mapping);
    // Same width on both sides, so destination column c maps to source column 1 + (c + 2); only
    // columns 0 to 2 are visible, giving 3, 4 and 5.
    EXPECT_EQ(mapping->columns.destinationStart, 0);
    EXPECT_EQ(mapping->columns.source, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(mapping->rows.destinationStart, 0);
    // Eight rows from four source rows map row r to 4 + (r + 2) / 2: rows 0 and 1 both give 5, and
    // row 2 would give 6, past the 6-row source, so the rows stop there.
    EXPECT_EQ(mapping->rows.source, (std::vector<int>{5, 5}));
}

}  // namespace
}  // namespace platform
