// A match played by the driver and saved in the user's save folder under a fresh home: the games
// registered, a record read back by name, two saves compared beyond the clock readings a load
// rebases, and the match's end in one line for comparing a played-on save with its load.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "controller/central.h"
#include "controller/save/saveareas.h"
#include "core/table/tableview.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "platform/files.h"
#include "support/saved_ticks.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace testsupport {

class DriverSaveTest : public ::testing::Test {
protected:
    explicit DriverSaveTest(std::string extension) : extension_(std::move(extension)) {}

    void SetUp() override {
        driver::registerKnownGames();
        env.set("XDG_DATA_HOME", home.path());
        env.set("XDG_CONFIG_HOME", home.path());
        ASSERT_TRUE(files::makeDirs(tableview::getSaveFolder()));
    }
    void TearDown() override {
        driver::unregisterGames();
        saveareas::unregisterAll();
    }

    files::Bytes record(const std::string& name) const {
        files::Bytes d;
        EXPECT_TRUE(files::readFile(tableview::getSaveFolder() + "/" + name + extension_, d));
        return d;
    }

    // Each game's winner, then every seat's total.
    static std::string outcome(const std::vector<driver::GameOutcome>& games, int32_t seats) {
        std::string s;
        for (const driver::GameOutcome& g : games) {
            EXPECT_TRUE(g.finished) << g.message;
            s += std::to_string(g.result.winner) + " ";
        }
        for (int32_t i = 1; i <= seats; ++i)
            s += std::to_string(cg.gs.seatTotals[i]) + ",";
        return s;
    }

    TempDir home;
    ScopedEnv env;

private:
    std::string extension_;
};

}  // namespace testsupport
