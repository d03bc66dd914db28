#include <gtest/gtest.h>

#include <memory>

#include "anim/found_mark.h"
#include "anim/miss_mark.h"

namespace anim {
namespace {

constexpr platform::WindowHandle kWindow{3};

// What the stop callback saw of the mark being destroyed.
struct StopSeen {
    Animation* animation = nullptr;
    int calls = 0;
    bool markWasWhole = false;
};

// Destroys a running mark and tells what its stop saw: a mark must stop
// while it is still whole, before its own widgets are destroyed, since stopping
// invalidates them and runs its onStop.
template <typename Mark>
StopSeen destroyRunning() {
    auto mark = std::make_unique<Mark>();
    StopSeen seen;
    seen.animation = mark.get();
    mark->window = kWindow;
    mark->build();
    mark->stopContext = &seen;
    mark->stopCallback = [](void* context) {
        auto* stop = static_cast<StopSeen*>(context);
        stop->calls += 1;
        stop->markWasWhole = dynamic_cast<Mark*>(stop->animation) != nullptr;
    };
    mark->start();
    mark->tick();
    EXPECT_TRUE(mark->running());
    mark.reset();
    return seen;
}

TEST(MarkDestruction, ARunningMarkStopsBeforeItsWidgetsGo) {
    const StopSeen found = destroyRunning<FoundMark>();
    EXPECT_EQ(found.calls, 1);
    EXPECT_TRUE(found.markWasWhole);
    const StopSeen miss = destroyRunning<MissMark>();
    EXPECT_EQ(miss.calls, 1);
    EXPECT_TRUE(miss.markWasWhole);
}

}  // namespace
}  // namespace anim
