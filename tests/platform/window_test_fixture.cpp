/*
 * Implements the WindowTest fixture. Each test gets a freshly reset window system on a new
 * headless backend, and a window class "recorded" whose procedure appends every message, stamped
 * with the virtual time, to one static log before handing it to the default procedure; tests read
 * that log through received and receivedOf.
 */
#include "window_test_fixture.h"

namespace platform {

namespace {

LResult recordingProcedure(WindowHandle window, std::uint32_t id, WParam wParam, LParam lParam) {
    // The cast gives null when the installed backend is not headless, and then 0 is logged as the
    // time.
    const auto* backend = dynamic_cast<HeadlessBackend*>(&platform::backend());
    WindowTest::received().push_back({window, id, wParam, lParam, backend ? backend->now() : 0});
    return defaultWindowProcedure(window, id, wParam, lParam);
}

}  // namespace

void WindowTest::SetUp() {
    resetWindowSystem();
    auto backend = std::make_unique<HeadlessBackend>();
    headless = backend.get();
    installBackend(std::move(backend));
    // The log outlives each test because it is static, so it is emptied here; the class is
    // registered after the reset, which starts with no classes.
    received().clear();
    ASSERT_TRUE(registerWindowClass("recorded", recordingProcedure));
}

void WindowTest::TearDown() {
    resetWindowSystem();
    // The windows are reset while the backend they were created on is still installed.
    installBackend(nullptr);
}

WindowHandle WindowTest::makeWindow(std::uint32_t windowStyle, int width, int height,
                                    WindowHandle parent, WindowHandle owner) {
    WindowDescription description;
    description.className = "recorded";
    // Any window given a parent also gets kChild, whatever style the caller passed.
    description.style = windowStyle | (parent ? style::kChild : 0);
    description.width = width;
    description.height = height;
    description.parent = parent;
    description.owner = owner;
    return createWindow(description);
}

std::vector<Received>& WindowTest::received() {
    static std::vector<Received> log;
    return log;
}

std::vector<Received> WindowTest::receivedOf(std::uint32_t id) {
    std::vector<Received> result;
    for (const Received& r : received()) {
        if (r.id == id) {
            result.push_back(r);
        }
    }
    return result;
}

}  // namespace platform
