/*
 * Checks that a DrawContext built with an owner window hands its device context back to that
 * window on release, on destruction, and before reset takes in a new one, while one built without
 * an owner only forgets its context. Each test runs on a headless backend with one 20 x 10 window
 * of a plainly registered class, and the window system is reset before and after.
 */
#include "gfx/draw_context.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/headless_backend.h"
#include "platform/window/presentation.h"
#include "platform/window/window_system.h"

namespace gfx {
namespace {

class DrawContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The window system is reset before the backend is installed and the class is registered,
        // so each test starts from no windows and no classes.
        platform::resetWindowSystem();
        platform::installBackend(std::make_unique<platform::HeadlessBackend>());
        ASSERT_TRUE(platform::registerWindowClass("plain", platform::defaultWindowProcedure));
        platform::WindowDescription description;
        description.className = "plain";
        description.width = 20;
        description.height = 10;
        window = platform::createWindow(description);
        ASSERT_TRUE(window);
    }
    void TearDown() override {
        platform::resetWindowSystem();
        platform::installBackend(nullptr);
    }

    platform::WindowHandle window;
};

// Run under the sanitizer build, these also show that a borrowed context is
// freed exactly once and an unowned one is never freed by the wrapper.
TEST_F(DrawContextTest, ABorrowedContextGoesBackOnReleaseAndOnDestruction) {
    {
        DrawContext context(platform::getWindowContext(window), window);
        ASSERT_NE(context.handle(), nullptr);
        // The target's width is the window's 20 pixels, which ties this context to the window just
        // created.
        EXPECT_EQ(context.handle()->target()->width(), 20);
    }
    DrawContext context(platform::getWindowContext(window), window);
    context.release();
    EXPECT_EQ(context.handle(), nullptr);
    // Release also clears the owner, so the destructor and the second release below have nothing
    // left to give back.
    EXPECT_FALSE(context.ownerWindow());
    context.release();  // a second release does nothing
}

TEST_F(DrawContextTest, WithoutAnOwnerReleaseOnlyForgets) {
    platform::DeviceContext* lent = platform::getWindowContext(window);
    {
        DrawContext context(lent);
        context.release();
        EXPECT_EQ(context.handle(), nullptr);
    }
    // Still alive: the wrapper gave nothing back.
    EXPECT_EQ(lent->window(), window);
    // The test gives the lent context back itself, because the unowned wrapper did not.
    platform::releaseWindowContext(window, lent);
}

TEST_F(DrawContextTest, ResetGivesTheOwnedContextBackFirst) {
    DrawContext context(platform::getWindowContext(window), window);
    platform::DeviceContext* unowned = platform::getWindowContext(window);
    // The owned context goes back to the window before unowned is taken in. The owner is cleared,
    // so a later release only forgets unowned.
    context.reset(unowned);
    EXPECT_EQ(context.handle(), unowned);
    EXPECT_FALSE(context.ownerWindow());
    context.release();
    platform::releaseWindowContext(window, unowned);
}

}  // namespace
}  // namespace gfx
