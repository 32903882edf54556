// A Zib-Zib match saved at several points: loading the save and saving again gives the same
// bytes apart from the tick fields a load moves to its own clock, and the match then ends the
// same way from the save as from the load when both runs reseed the generator alike.
#include <gtest/gtest.h>
#include <stdlib.h>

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
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace {

constexpr size_t S = saverecord::kStateOffset;

// The fields a load rebases: lastStepTick and the start of each bubble slot.
std::vector<size_t> rebasedTickOffsets() {
    std::vector<size_t> at = {S + 46152};
    for (int i = 0; i <= 10; ++i)
        at.push_back(S + 46460 + 36 + 20 * i);
    return at;
}

void clearTicks(files::Bytes& record) {
    for (size_t at : rebasedTickOffsets())
        for (size_t i = 0; i < 4; ++i)
            record[at + i] = 0;
}

class ZibZibSaveTest : public ::testing::Test {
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
        o.seed = 41;
        o.players = 4;
        o.levels = {2, 1, 3, 2};
        o.options = {{"callDuty", "1"}, {"deckSwitches", "111111"}, {"roundsLimit", "2"}};
        return o;
    }

    static std::string outcome(const std::vector<driver::GameOutcome>& games) {
        std::string s;
        for (const driver::GameOutcome& g : games) {
            EXPECT_TRUE(g.finished) << g.message;
            EXPECT_FALSE(g.failed) << g.message;
            s += std::to_string(g.result.winner);
            for (int32_t i = 1; i <= 4; ++i)
                s += "," + std::to_string(g.result.points[i]);
            s += " ";
        }
        return s + "totals " + std::to_string(cg.gs.seatTotals[1]) + "," +
               std::to_string(cg.gs.seatTotals[2]) + "," + std::to_string(cg.gs.seatTotals[3]) + "," +
               std::to_string(cg.gs.seatTotals[4]);
    }

    files::Bytes record(const std::string& name) {
        files::Bytes d;
        EXPECT_TRUE(files::readFile(tableview::getSaveFolder() + "/" + name + ".zib", d));
        return d;
    }

    testsupport::TempDir home;
    testsupport::ScopedEnv env;
};

TEST_F(ZibZibSaveTest, SaveLoadSaveKeepsTheBytesAndTheMatchEndsAlike) {
    struct Point {
        int32_t game;   // games finished before the save
        int32_t frame;  // frames into the game
    };
    for (const Point point : {Point{0, 5}, Point{0, 40}, Point{1, 25}}) {
        SCOPED_TRACE("saved in game " + std::to_string(point.game + 1) + " after frame " +
                     std::to_string(point.frame));
        // Run A: play to a quiet moment (no card in flight), save, reseed, finish the match.
        uint32_t clockAtSave = 0;
        files::Bytes saved;
        std::string endA;
        {
            driver::Driver d;
            d.recording = false;
            ASSERT_TRUE(d.startMatch(gameid::kZibZib, options()));
            for (int32_t g = 0; g < point.game; ++g) {
                ASSERT_TRUE(d.playGame().finished);
                d.nextGame();
            }
            const int32_t start = d.frames();
            std::string why;
            ASSERT_TRUE(d.runUntil(
                [&] {
                    return d.frames() - start >= point.frame && glu::moveQueueCount == 0 &&
                           cg.gs.bl.awaitArrival == 0 && cg.gs.phase != 5;
                },
                5000, &why))
                << why;
            ASSERT_FALSE(cg.saveGame("point", "point", true));
            saved = record("point");
            clockAtSave = d.clock().ticks();
            rng::setSeed(777);
            endA = outcome(d.playMatch());
        }
        // Run B: a fresh table, the save loaded at the same clock, saved again, reseeded alike.
        {
            driver::Driver d;
            d.recording = false;
            ASSERT_TRUE(d.startMatch(gameid::kZibZib, options()));
            d.clock().set(clockAtSave);
            ASSERT_TRUE(cg.loadGame("point"));
            cg.restoreTable();
            ASSERT_FALSE(cg.saveGame("again", "again", true));
            files::Bytes again = record("again");
            ASSERT_EQ(again.size(), saved.size());
            clearTicks(saved);
            clearTicks(again);
            size_t firstDiff = saved.size();
            for (size_t i = 0; i < saved.size() && firstDiff == saved.size(); ++i)
                if (saved[i] != again[i]) firstDiff = i;
            EXPECT_EQ(firstDiff, saved.size()) << "first difference at " << firstDiff;
            rng::setSeed(777);
            EXPECT_EQ(outcome(d.playMatch()), endA);
        }
    }
}

}  // namespace
