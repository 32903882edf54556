// The web-page launcher: which addresses it hands to "xdg-open", and how (nothing is opened).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/urllauncher.h"

namespace {

TEST(UrlLauncher, OpensOnlyHttpAndHttpsAddressesAsOneArgument) {
    struct Case {
        const char* url;
        bool opened;
        const char* argument;  // as xdg-open gets it (UTF-8)
    } cases[] = {
        {"https://zibzib.example/", true, "https://zibzib.example/"},
        {"http://zibzib.example/hilfe?seite=2#oben", true, "http://zibzib.example/hilfe?seite=2#oben"},
        {"https://zibzib.example/m\xe4rz", true, "https://zibzib.example/m\xc3\xa4rz"},
        {"HTTPS://zibzib.example/", false, ""},
        {"file:///etc/passwd", false, ""},
        {"javascript:alert(1)", false, ""},
        {"--help", false, ""},
        {"https://", false, ""},
        {"https:///etc/passwd", false, ""},
        {"https://zibzib.example/ a", false, ""},
        {"https://zibzib.example/\";rm -rf ~", false, ""},
        {"https://zibzib.example/$(reboot)`x`", false, ""},
        {"https://zibzib.example/\nsecond", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::string>> started;
        platform::UrlStarter previous = platform::setUrlStarter([&](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return true;
        });
        EXPECT_EQ(platform::openUrl(c.url), c.opened) << c.url;
        platform::setUrlStarter(previous);
        if (c.opened) {
            ASSERT_EQ(started.size(), 1u) << c.url;
            EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", c.argument}));
        } else {
            EXPECT_TRUE(started.empty()) << c.url;
        }
    }
}

TEST(UrlLauncher, AStarterThatFailsIsReported) {
    platform::UrlStarter previous =
        platform::setUrlStarter([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(platform::openUrl("https://zibzib.example/"));
    platform::setUrlStarter(previous);
}

}  // namespace
