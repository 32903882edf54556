// A War match saved at a turn, during a war and with a war to confirm: loading the save and saving
// again gives the same bytes apart from the tick fields a load moves to its own clock, and the match
// ends the same way from the save as from the load.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/saveareas.h"
#include "controller/saverecord.h"
#include "core/base/rng.h"
#include "core/moves/glu_moves.h"
#include "core/table/tableview.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "platform/files.h"
#include "support/saved_ticks.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace {


class WarSaveLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver::registerKnownGames();
        env.set("XDG_DATA_HOME", home.path());
        ASSERT_TRUE(files::makeDirs(tableview::getSaveFolder()));
    }
    void TearDown() override {
        driver::unregisterGames();
        saveareas::unregisterAll();
    }

    static driver::Options options() {
        driver::Options o;
        o.seed = 23;
        o.players = 2;
        o.levels = {1, 1};
        o.options = {{"roundsLimit", "2"}, {"withJokers", "1"}, {"warsToWin", "6"}};
        return o;
    }

    static std::string outcome(const std::vector<driver::GameOutcome>& games) {
        std::string s;
        for (const driver::GameOutcome& g : games) {
            EXPECT_TRUE(g.finished) << g.message;
            EXPECT_FALSE(g.failed) << g.message;
            s += std::to_string(g.result.winner) + ":" + g.result.text + " ";
        }
        for (int32_t i = 1; i <= 2; ++i)
            s += std::to_string(cg.gs.seatTotals[i]) + ",";
        return s;
    }

    files::Bytes record(const std::string& name) {
        files::Bytes d;
        EXPECT_TRUE(files::readFile(tableview::getSaveFolder() + "/" + name + ".war", d));
        return d;
    }

    testsupport::TempDir home;
    testsupport::ScopedEnv env;
};

// A moment of the game with nothing in flight.
bool warQuiet() {
    return glu::moveQueueCount == 0 && cg.gs.bl.awaitArrival == 0 && cg.gs.phase == 4;
}

TEST_F(WarSaveLoadTest, SaveLoadSaveKeepsTheBytesAndTheMatchEndsAlike) {
    struct Point {
        const char* name;
        std::function<bool()> reached;
    } points[] = {
        {"a turn", [] { return warQuiet() && cg.gs.bl.inputState == 2 && cg.gs.bl.pendingDecision == 124; }},
        {"during a war",
         [] { return warQuiet() && cg.gs.subState == 5 && cg.gs.stepCounter == 1 && cg.gs.bl.inputState == 0; }},
        {"a war to confirm", [] { return warQuiet() && cg.gs.bl.inputState == 2 && cg.gs.bl.pendingDecision == 37; }},
    };
    for (const Point& point : points) {
        SCOPED_TRACE(point.name);
        // Run A: play to the moment in whichever game of the match it comes, save, reseed, finish.
        uint32_t clockAtSave = 0;
        files::Bytes saved;
        std::string endA;
        int32_t gamesBefore = 0;
        {
            driver::Driver d;
            d.recording = false;
            ASSERT_TRUE(d.startMatch(gameid::kWar, options()));
            bool found = false;
            for (int32_t g = 0; g < 2 && !found; ++g) {
                if (g > 0) d.nextGame();
                found = d.runUntil([&] { return point.reached() || cg.gs.phase == 5; }, 5000) && cg.gs.phase != 5;
                if (!found) gamesBefore = g + 1;
            }
            ASSERT_TRUE(found) << "the match never came to " << point.name;
            ASSERT_FALSE(cg.saveGame("point", "point", true));
            saved = record("point");
            clockAtSave = d.clock().ticks();
            rng::setSeed(777);
            std::vector<driver::GameOutcome> rest = d.playMatch();
            endA = outcome(rest);
        }
        // Run B: a fresh table, the save loaded at the same clock, saved again, reseeded alike.
        {
            driver::Driver d;
            d.recording = false;
            ASSERT_TRUE(d.startMatch(gameid::kWar, options()));
            d.clock().set(clockAtSave);
            ASSERT_TRUE(cg.loadGame("point"));
            cg.restoreTable();
            EXPECT_EQ(cg.gs.gamesPlayed, gamesBefore);
            ASSERT_FALSE(cg.saveGame("again", "again", true));
            files::Bytes again = record("again");
            ASSERT_EQ(again.size(), saved.size());
            const size_t firstDiff = testsupport::firstDifferenceBeyondTicks(saved, again);
            EXPECT_EQ(firstDiff, saved.size()) << "first difference at " << firstDiff;
            rng::setSeed(777);
            EXPECT_EQ(outcome(d.playMatch()), endA);
        }
    }
}

}  // namespace
