/*
 * Table test for displayScaleFrom, which takes the GDK_SCALE value (null when unset) and X
 * resource text. A valid positive integer scale wins; otherwise Xft.dpi / 96 is used. Results stay
 * between 1 and 4, and malformed or zero values fall back to the next source or to 1.
 */
#include "platform/backend/display_scale.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DisplayScale, ReadsTheDesktopsScale) {
    struct Case {
        const char* gdkScale;
        const char* resources;
        double expected;
    };
    const Case cases[] = {
        {nullptr, "", 1.0},
        {"2", "", 2.0},
        {"2", "Xft.dpi:\t96\n", 2.0},  // the toolkits' own setting wins
        {nullptr, "Xft.dpi:\t192\n", 2.0},
        {nullptr, "Xcursor.size:\t24\nXft.dpi:\t144\nXft.hinting:\t1\n", 1.5},
        {nullptr, "Xft.dpi: 192", 2.0},
        {"0", "Xft.dpi:\t192\n", 2.0},
        {"two", "", 1.0},
        {"2x", "", 1.0},
        {"-2", "", 1.0},
        {"8", "", 4.0},
        {nullptr, "Xft.dpi:\t10000\n", 4.0},
        {nullptr, "Xft.dpi:\t48\n", 1.0},
        {nullptr, "Xft.dpi:\tlarge\n", 1.0},
        {nullptr, "Xft.dpi.old:\t192\n", 1.0},
        {nullptr, "*dpi:\t192\n", 1.0},
    };
    for (const Case& c : cases) {
        // A null scale is printed as "(unset)", since streaming a null char pointer is not
        // allowed.
        EXPECT_DOUBLE_EQ(displayScaleFrom(c.gdkScale, c.resources), c.expected)
            << (c.gdkScale != nullptr ? c.gdkScale : "(unset)") << " / " << c.resources;
    }
}

}  // namespace
}  // namespace platform
