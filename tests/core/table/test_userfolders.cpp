#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/table/tableview.h"
#include "support/scoped_env.h"

namespace {

using Env = testsupport::ScopedEnv;

TEST(UserFolders, FollowTheXdgVariablesWithTheirDefaults) {
    struct Case {
        const char* home;
        const char* config;
        const char* data;
        std::string settings, saves;
    };
    const Case cases[] = {
        {"/home/ann", nullptr, nullptr, "/home/ann/.config/ZibZibDemo",
         "/home/ann/.local/share/ZibZibDemo/saves"},
        {"/home/ann", "/cfg", "/dat/", "/cfg/ZibZibDemo", "/dat/ZibZibDemo/saves"},
        // A relative XDG value is not allowed by the base-directory rules: the default applies.
        {"/home/ann", "rel", "", "/home/ann/.config/ZibZibDemo", "/home/ann/.local/share/ZibZibDemo/saves"},
    };
    for (const auto& c : cases) {
        Env env;
        env.set("HOME", c.home);
        env.set("XDG_CONFIG_HOME", c.config);
        env.set("XDG_DATA_HOME", c.data);
        EXPECT_EQ(tableview::getAppDataFolder(), c.settings);
        EXPECT_EQ(tableview::getSaveFolder(), c.saves);
    }
}

TEST(UserFolders, NeverFailOnMissingVariables) {
    Env env;
    env.set("HOME", nullptr);
    env.set("USER", nullptr);
    env.set("LOGNAME", nullptr);
    env.set("XDG_CONFIG_HOME", nullptr);
    EXPECT_FALSE(tableview::getAppDataFolder().empty());
    std::string name = tableview::getUserName();  // from the account entry
    EXPECT_EQ(name.find('\0'), std::string::npos);
    env.set("USER", "ann");
    EXPECT_EQ(tableview::getUserName(), "ann");
}

}  // namespace
