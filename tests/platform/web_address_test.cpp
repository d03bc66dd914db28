#include "platform/shell/web_address.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

class Browser : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* browser = std::getenv("BROWSER")) {
            saved_ = browser;
        }
    }
    void TearDown() override {
        if (saved_) {
            ::setenv("BROWSER", saved_->c_str(), 1);
        } else {
            ::unsetenv("BROWSER");
        }
    }
    std::optional<std::string> saved_;
};

TEST_F(Browser, BrowserVariableNamesTheProgram) {
    ::setenv("BROWSER", "true:firefox", 1);
    const auto found = findBrowser();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filename(), "true");
    ::setenv("BROWSER", "/no/such/browser", 1);
    EXPECT_FALSE(findBrowser());
}

TEST_F(Browser, OpenWebPageTellsWhetherALaunchWasAttempted) {
    ::setenv("BROWSER", "/no/such/browser", 1);
    EXPECT_EQ(openWebPage(u"https://example.org"), 1);
    ::setenv("BROWSER", "true", 1);
    EXPECT_EQ(openWebPage(u"javascript:alert(1)"), 1);
    EXPECT_EQ(openWebPage(u"example.org"), 0);
}

}  // namespace
}  // namespace platform
