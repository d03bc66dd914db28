#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "gfx/rect.h"
#include "platform/backend/headless_backend.h"
#include "platform/raster/bitmap.h"
#include "screens/layout_description.h"
#include "screens/screen_id.h"
#include "tests/support/test_pack.h"

namespace screens {

// What a screen reported of its layout, field by field.
struct ReportedLayout : LayoutFields {
    void add(std::string_view name, int value) override { ints[std::string(name)] = value; }
    void add(std::string_view name, bool value) override { bools[std::string(name)] = value; }
    void add(std::string_view name, std::string_view value) override {
        texts[std::string(name)] = std::string(value);
    }
    void add(std::string_view name, const gfx::Rect& value) override {
        rects[std::string(name)] = value;
    }
    void add(std::string_view name, std::span<const std::string> values) override {
        lists[std::string(name)] = std::vector<std::string>(values.begin(), values.end());
    }
    void add(std::string_view name, std::span<const bool> values) override {
        flagLists[std::string(name)] = std::vector<bool>(values.begin(), values.end());
    }

    std::map<std::string, int> ints;
    std::map<std::string, bool> bools;
    std::map<std::string, std::string> texts;
    std::map<std::string, gfx::Rect> rects;
    std::map<std::string, std::vector<std::string>> lists;
    std::map<std::string, std::vector<bool>> flagLists;
};

// The real game in a headless main window with the program's own window
// procedure: a program folder of its own with test packs in pack/, a
// settings folder of its own, the build's language module, and a fixed
// random seed. Input is posted as the desktop would and handled at once.
class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A test pack under that name in the program's pack folder, each level
    // with that many differences.
    void addPack(const std::string& name, int levels = 3, int pictureWidth = 240,
                 int pictureHeight = 155, int differences = 5);
    // Builds the game state and opens the main window, which shows the menu.
    void open(int width, int height);
    // Ends the program's run as its shutdown does (settings saved), then
    // starts it again.
    void restart(int width, int height);

    void keyDown(std::uint32_t key);
    void keyUp(std::uint32_t key);
    void key(std::uint32_t key);
    void down(int x, int y);
    void up(int x, int y);
    void tap(int x, int y);
    void resize(int width, int height);
    void wait(std::uint32_t milliseconds);
    // Past the menu's title, so that its list takes input.
    void waitForTitle() { wait(1200); }

    ReportedLayout layout() const;
    std::optional<ScreenId> currentScreen() const;
    platform::Pixel pixel(int x, int y) const;

    std::filesystem::path packFolder() const { return folder_.path() / "program" / "pack"; }

    platform::HeadlessBackend* headless = nullptr;

private:
    test_support::TemporaryFolder folder_;
};

// The colour part of a pixel, 0xRRGGBB.
constexpr std::uint32_t rgb(platform::Pixel pixel) {
    return pixel & 0xFFFFFFu;
}

}  // namespace screens
