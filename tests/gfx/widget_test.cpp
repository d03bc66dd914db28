/*
 * Checks Widget's initial state through a minimal subclass, and checks that invalidate marks the
 * window's update region with the widget's box scaled by scaleX and scaleY. The fixture installs a
 * headless backend, registers a window class and creates a 240×320 visible window. It then paints
 * until no update region remains, so each case starts with nothing pending. After each case a
 * paint session empties the region again, so the next case reads only its own rectangle.
 */
#include "gfx/widget.h"

#include <gtest/gtest.h>

#include "platform/backend/backend.h"
#include "platform/backend/headless_backend.h"
#include "platform/window/presentation.h"
#include "platform/window/window_system.h"

namespace gfx {
namespace {

// Makes Widget concrete; its draw ignores its arguments and returns 0.
class PlainWidget : public Widget {
public:
    int draw(DrawContext&, const Rect&) override { return 0; }
};

TEST(Widget, StartsWithTheDocumentedDefaults) {
    PlainWidget widget;
    const WidgetState& s = widget.state;
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);
    EXPECT_EQ(s.red + s.green + s.blue, 0);
    EXPECT_EQ(s.outlineRed + s.outlineGreen + s.outlineBlue + s.outlineWidth, 0);
    EXPECT_EQ(s.opacity, 100);
    EXPECT_EQ(s.width, 0);
    EXPECT_EQ(s.height, 0);
    EXPECT_EQ(s.scaleX, 1.0);
    EXPECT_EQ(s.scaleY, 1.0);
    EXPECT_TRUE(widget.releaseAfterDraw);
    EXPECT_TRUE(widget.cache.empty());
    // prepare with an empty DrawContext and a 10×10 size must return 0.
    EXPECT_EQ(widget.prepare(DrawContext{}, 10, 10), 0);
}

class WidgetInvalidate : public ::testing::Test {
protected:
    void SetUp() override {
        platform::resetWindowSystem();
        platform::installBackend(std::make_unique<platform::HeadlessBackend>());
        ASSERT_TRUE(platform::registerWindowClass("widget test", platform::defaultWindowProcedure));
        platform::WindowDescription description;
        description.className = "widget test";
        description.style = platform::style::kVisible;
        description.width = 240;
        description.height = 320;
        window = platform::createWindow(description);
        ASSERT_TRUE(window);
        // Start from a clean update region.
        platform::EdgeRect pending;
        // getUpdateRect keeps reporting true while any region is pending, and each begin/end paint
        // pair clears it.
        while (platform::getUpdateRect(window, pending)) {
            platform::PaintSession session;
            ASSERT_TRUE(platform::beginPaint(window, session));
            platform::endPaint(window, session);
        }
    }
    void TearDown() override {
        platform::resetWindowSystem();
        platform::installBackend(nullptr);
    }

    platform::WindowHandle window;
};

struct InvalidateCase {
    int x, y, width, height;
    double scaleX, scaleY;
    platform::EdgeRect expected;
};

TEST_F(WidgetInvalidate, MarksTheScaledBoxTruncatedOnceAfterTheSums) {
    // Right is x plus the scaled width and bottom is y plus the scaled height; the third case
    // gives 20 + 20 = 40 and 30 + 2.5 = 32.5, truncated to 32.
    const InvalidateCase cases[] = {
        {3, 4, 15, 10, 0.5, 1.0, {3, 4, 10, 14}},  // 7.5 + 3 = 10.5
        {1, 1, 5, 5, 1.5, 1.3, {1, 1, 8, 7}},      // 8.5 and 7.5
        {20, 30, 10, 10, 2.0, 0.25, {20, 30, 40, 32}},
    };
    for (const auto& c : cases) {
        PlainWidget widget;
        widget.state.x = c.x;
        widget.state.y = c.y;
        widget.state.width = c.width;
        widget.state.height = c.height;
        widget.state.scaleX = c.scaleX;
        widget.state.scaleY = c.scaleY;
        EXPECT_EQ(widget.invalidate(window), 0);
        platform::EdgeRect rect;
        ASSERT_TRUE(platform::getUpdateRect(window, rect));
        EXPECT_EQ(rect, c.expected)
            << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
        // Without this paint the next case's rectangle would be read together with the one still
        // pending here.
        platform::PaintSession session;
        ASSERT_TRUE(platform::beginPaint(window, session));
        platform::endPaint(window, session);
    }
}

}  // namespace
}  // namespace gfx
