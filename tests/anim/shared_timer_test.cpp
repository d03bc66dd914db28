/*
 * Tests SharedTimer, which lets several animations on one window share one platform timer. The
 * first acquire creates the timer with its period and a random identifier, later ones only count
 * users, and the last release or the destructor kills it. A headless backend supplies virtual time
 * through advance(). A window procedure counts timer messages by identifier, so the tests see when
 * the timer fires and when it is gone.
 */
#include "anim/shared_timer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>

#include "anim/animation.h"
#include "platform/backend/headless_backend.h"
#include "platform/shell/random.h"
#include "platform/window/presentation.h"
#include "platform/window/window_system.h"

namespace anim {
namespace {

// A function-local static, because the window procedure is a plain function with no context
// through which to reach a fixture member. SetUp clears it.
std::map<std::uint32_t, int>& timerMessages() {
    static std::map<std::uint32_t, int> counts;
    return counts;
}

platform::LResult countTimers(platform::WindowHandle window, std::uint32_t message,
                              platform::WParam wParam, platform::LParam lParam) {
    if (message == platform::message::kTimer) {
        ++timerMessages()[static_cast<std::uint32_t>(wParam)];
    }
    return platform::defaultWindowProcedure(window, message, wParam, lParam);
}

class SharedTimerTest : public ::testing::Test {
protected:
    // The raw backend pointer is kept before ownership moves to the window system, so the tests
    // can call advance() on it.
    void SetUp() override {
        platform::resetWindowSystem();
        auto backend = std::make_unique<platform::HeadlessBackend>();
        headless = backend.get();
        platform::installBackend(std::move(backend));
        timerMessages().clear();
        ASSERT_TRUE(platform::registerWindowClass("timed", countTimers));
        platform::WindowDescription description;
        description.className = "timed";
        description.width = 100;
        description.height = 100;
        window = platform::createWindow(description);
        ASSERT_TRUE(window);
    }
    void TearDown() override {
        platform::resetWindowSystem();
        platform::installBackend(nullptr);
    }

    platform::HeadlessBackend* headless = nullptr;
    platform::WindowHandle window;
};

// The fast animation acquires first, so the timer runs at 50 ms and the slow one's 200 ms goes
// unused. 200 ms of virtual time gives 4 messages; after the fast one stops, 100 more ms add 2,
// for 6.
TEST_F(SharedTimerTest, FirstStartCreatesTheTimerAndTheLastStopKillsIt) {
    SharedTimer timer;
    struct Still : gfx::Widget {
        int draw(gfx::DrawContext&, const gfx::Rect&) override { return 0; }
    } first, second;
    Animation fast;
    Animation slow;
    for (auto [animation, widget, period] :
         {std::tuple{&fast, &first, 50}, std::tuple{&slow, &second, 200}}) {
        animation->window = window;
        animation->timer = &timer;
        animation->setPeriod(period);
        animation->addKeyframe(widget, 0);
        animation->addKeyframe(widget, 100);
    }

    fast.start();
    const std::uint32_t id = timer.id();
    EXPECT_NE(id, 0u);
    slow.start();
    EXPECT_EQ(timer.id(), id);
    EXPECT_EQ(timer.users(), 2);

    headless->advance(200);
    EXPECT_EQ(timerMessages()[id], 4);  // the first start's period, 50 ms

    fast.stop();
    EXPECT_EQ(timer.users(), 1);
    headless->advance(100);
    EXPECT_EQ(timerMessages()[id], 6);  // survives the first stop

    slow.stop();
    EXPECT_EQ(timer.users(), 0);
    EXPECT_EQ(timer.id(), 0u);
    headless->advance(200);
    EXPECT_EQ(timerMessages()[id], 6);
    // killTimer fails because the last release already killed this identifier.
    EXPECT_FALSE(platform::killTimer(window, id));  // already gone
}

TEST_F(SharedTimerTest, ReleaseWithoutTimerDoesNothing) {
    SharedTimer timer;
    EXPECT_EQ(timer.release(), 0);
    EXPECT_EQ(timer.users(), 0);
    EXPECT_EQ(timer.id(), 0u);
}

// acquire must draw again when the draw is 0 and when it repeats an identifier still held on the
// window. Replaying one seed forces both collisions.
TEST_F(SharedTimerTest, IdentifiersAreNonZeroAndDistinctPerWindow) {
    // Find a seed whose first draw is 0, then replay it for a second timer so
    // that its first draw collides with the first timer's identifier.
    std::uint32_t zeroSeed = 0;
    for (std::uint32_t seed = 1; seed < (1u << 24); ++seed) {
        platform::seedRandom(seed);
        if (platform::drawRandom() == 0) {
            zeroSeed = seed;
            break;
        }
    }
    ASSERT_NE(zeroSeed, 0u);

    SharedTimer first;
    platform::seedRandom(zeroSeed);
    first.acquire(window, 10);
    EXPECT_NE(first.id(), 0u);

    SharedTimer second;
    platform::seedRandom(zeroSeed);
    second.acquire(window, 10);
    EXPECT_NE(second.id(), 0u);
    EXPECT_NE(second.id(), first.id());

    // Once the first is gone its identifier may be drawn again.
    const std::uint32_t firstId = first.id();
    first.release();
    SharedTimer third;
    platform::seedRandom(zeroSeed);
    third.acquire(window, 10);
    EXPECT_EQ(third.id(), firstId);
}

TEST_F(SharedTimerTest, DestroyingAHeldTimerKillsIt) {
    std::uint32_t id = 0;
    {
        SharedTimer timer;
        timer.acquire(window, 10);
        id = timer.id();
    }
    EXPECT_FALSE(platform::killTimer(window, id));
}

}  // namespace
}  // namespace anim
