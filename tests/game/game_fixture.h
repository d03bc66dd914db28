#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/settings/settings_store.h"
#include "platform/shell/device.h"
#include "tests/support/test_pack.h"

// Every game test gets a program folder and a settings folder of its own, so
// that nothing of the machine's own settings or packs is read or changed.
class GameFixture : public testing::Test {
protected:
    void SetUp() override {
        platform::setProgramFolder(programFolder());
        platform::setSettingsFolder(folder_.path() / "config");
        platform::setDeviceType(u"PocketPC");
        std::filesystem::create_directories(packFolder());
    }
    void TearDown() override { platform::setSettingsFolder({}); }

    std::filesystem::path programFolder() const { return folder_.path() / "program"; }
    std::filesystem::path packFolder() const { return programFolder() / "pack"; }
    std::filesystem::path sourceFolder(const std::string& name) const {
        return folder_.path() / "sources" / name;
    }
    std::filesystem::path addTestPack(const std::string& name,
                                      const test_support::TestPackOptions& options = {}) {
        return test_support::buildTestPack(sourceFolder(name), packFolder(), name, options);
    }

    test_support::TemporaryFolder folder_;
};
