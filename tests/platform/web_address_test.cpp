/*
 * Tests browserAddress, which turns a typed address into a UTF-8 web or mail address or refuses
 * it. It also tests browserCommand, which picks a program and arguments from $BROWSER or xdg-open,
 * and openWebPage. The Browser fixture makes a temporary folder of fake programs the whole PATH,
 * so the search finds only what a test places there. It restores both variables afterwards.
 */
#include "platform/shell/web_address.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/shell/device.h"

namespace platform {
namespace {

TEST(BrowserAddress, AcceptsWebAndMailAddressesOnly) {
    const std::pair<std::u16string, std::optional<std::string>> cases[] = {
        {u"https://example.org/a?b=c", "https://example.org/a?b=c"},
        {u"HTTP://example.org", "HTTP://example.org"},
        {u"mailto:someone@example.org", "mailto:someone@example.org"},
        {u"www.example.org", "https://www.example.org"},
        {u"example.org:8080/path", "https://example.org:8080/path"},
        {u"localhost", "https://localhost"},
        {u"https://b\u00FCcher.example",
         "https://b\xC3\xBC"
         "cher.example"},
        {u"", std::nullopt},
        {u"javascript:alert(1)", std::nullopt},
        {u"file:///etc/passwd", std::nullopt},
        {u"ftp://example.org", std::nullopt},
        {u"-n", std::nullopt},
        {u"--help", std::nullopt},
        {u"https:", std::nullopt},
        {u"https://", std::nullopt},
        {u"mailto:", std::nullopt},
        {u"https://example.org/a b", std::nullopt},
        {u"https://example.org/\n", std::nullopt},
        {u"exa_mple.org", std::nullopt},
        {u"example.org:port", std::nullopt},
        {std::u16string(1, u'\xD800') + u"x.org", std::nullopt},
    };
    for (const auto& [address, expected] : cases) {
        const auto result = browserAddress(address);
        EXPECT_EQ(result, expected) << std::string(address.begin(), address.end());
    }
}

// A PATH holding only the fake programs "xdg-open" and "mybrowser", and
// $BROWSER as each test sets it; both are put back afterwards.
class Browser : public ::testing::Test {
protected:
    void SetUp() override {
        // Only variables that were set are saved, so TearDown unsets the others.
        for (const char* name : {"BROWSER", "PATH"}) {
            if (const char* value = std::getenv(name)) {
                saved_[name] = value;
            }
        }
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("tandrel-browser-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        for (const char* name : {"xdg-open", "mybrowser"}) {
            addProgram(name);
        }
        ::setenv("PATH", folder_.c_str(), 1);
        ::unsetenv("BROWSER");
    }
    void TearDown() override {
        for (const char* name : {"BROWSER", "PATH"}) {
            if (const auto found = saved_.find(name); found != saved_.end()) {
                ::setenv(name, found->second.c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
        std::filesystem::remove_all(folder_);
    }
    void addProgram(const char* name) {
        const auto path = folder_ / name;
        // Each fake program is a shell script that exits with 0, made runnable by its owner.
        std::ofstream(path) << "#!/bin/sh\nexit 0\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    std::string program(const char* name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
    std::map<std::string, std::string> saved_;
};

// $BROWSER is a list of commands separated by ":"; the first one whose
// program exists is used, "%s" standing for the address (which is added at
// the end when no "%s" is given); without one, xdg-open.
TEST_F(Browser, CommandFollowsTheBrowserVariableThenFallsBackToXdgOpen) {
    const std::string address = "https://example.org/a?b=c";
    const std::string mine = program("mybrowser");
    const std::string xdg = program("xdg-open");
    // A program found on PATH comes back as its full path, and arguments split on spaces and tabs.
    // "%%" gives "%", so "%%s" is not a placeholder and the address goes last. Empty entries and
    // missing programs, by name or by path, are skipped.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {nullptr, {xdg, address}},
        {"", {xdg, address}},
        {"mybrowser", {mine, address}},
        {"mybrowser %s", {mine, address}},
        {"mybrowser  --new-tab\t%s", {mine, "--new-tab", address}},
        {"mybrowser --url=%s --quiet", {mine, "--url=" + address, "--quiet"}},
        {"mybrowser 100%% %%s", {mine, "100%", "%s", address}},
        {"missing %s:mybrowser %s", {mine, address}},
        {"::mybrowser", {mine, address}},
        {"missing", {xdg, address}},
        {"/no/such/browser %s", {xdg, address}},
    };
    for (const auto& [variable, expected] : cases) {
        SCOPED_TRACE(variable ? variable : "(unset)");
        if (variable) {
            ::setenv("BROWSER", variable, 1);
        } else {
            ::unsetenv("BROWSER");
        }
        EXPECT_EQ(browserCommand(address), expected);
    }
    ::setenv("BROWSER", (mine + " %s").c_str(), 1);
    EXPECT_EQ(browserCommand(address), (std::vector<std::string>{mine, address}));

    // With xdg-open gone and no usable $BROWSER entry, no command is found.
    std::filesystem::remove(folder_ / "xdg-open");
    ::setenv("BROWSER", "missing", 1);
    EXPECT_FALSE(browserCommand(address));
}

TEST_F(Browser, OpenWebPageTellsWhetherALaunchWasAttempted) {
    // openWebPage gives 0 once a command is found, from $BROWSER or xdg-open, and 1 when the
    // address is refused or no command exists.
    const std::pair<const char*, int> cases[] = {
        {"mybrowser %s", 0}, {"/no/such/browser", 0},  // xdg-open instead
    };
    for (const auto& [variable, expected] : cases) {
        ::setenv("BROWSER", variable, 1);
        EXPECT_EQ(openWebPage(u"example.org"), expected) << variable;
    }
    EXPECT_EQ(openWebPage(u"javascript:alert(1)"), 1);
    std::filesystem::remove(folder_ / "xdg-open");
    EXPECT_EQ(openWebPage(u"https://example.org"), 1);
}

}  // namespace
}  // namespace platform
