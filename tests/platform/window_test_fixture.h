#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless_backend.h"
#include "platform/window/presentation.h"
#include "platform/window/window_system.h"

namespace platform {

// Every message a recorded window receives, with the virtual time it came at.
struct Received {
    WindowHandle window;
    std::uint32_t id = 0;
    WParam wParam = 0;
    LParam lParam = 0;
    std::uint32_t time = 0;
};

// A fresh window system on a fresh headless backend for every test; windows
// of the class "recorded" log what they receive into received().
class WindowTest : public ::testing::Test {
public:
    static std::vector<Received>& received();
    // Received messages with that id, in order.
    static std::vector<Received> receivedOf(std::uint32_t id);

protected:
    void SetUp() override;
    void TearDown() override;

    WindowHandle makeWindow(std::uint32_t style = style::kVisible, int width = 100, int height = 80,
                            WindowHandle parent = {}, WindowHandle owner = {});
    HeadlessBackend* headless = nullptr;
};

}  // namespace platform
