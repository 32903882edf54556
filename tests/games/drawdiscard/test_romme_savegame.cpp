// A Rommé or Gin Rummy match saved at the moments a hand turns on (after a draw, after a lay-out,
// between the knock and the knock lay-out, during the lay-off turn): loading the save and saving
// again gives the same bytes apart from the ticks a load moves to its own clock, and the loaded
// match plays on to its end without a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "controller/saveareas.h"
#include "core/base/gameid.h"
#include "core/moves/glu_moves.h"
#include "core/table/tableview.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/drawdiscard/romme.h"
#include "platform/files.h"
#include "support/saved_ticks.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace {

class RommeSaveGameTest : public ::testing::Test {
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

    // The game record of that name (Rommé's "rum", Gin Rummy's "gin").
    files::Bytes read(const std::string& name, int32_t game) {
        files::Bytes d;
        const std::string ext = game == gameid::kGinRummy ? ".gin" : ".rum";
        EXPECT_TRUE(files::readFile(tableview::getSaveFolder() + "/" + name + ext, d)) << name << ext;
        return d;
    }

    testsupport::TempDir home;
    testsupport::ScopedEnv env;
};

// The table is at rest and a seat is asked.
bool atRest() {
    return glu::moveQueueCount == 0 && cg.gs.bl.awaitArrival == 0 && cg.gs.phase == 4 && cg.gs.bl.inputState == 2;
}

TEST_F(RommeSaveGameTest, SaveLoadSaveKeepsTheBytesAndTheMatchPlaysOn) {
    struct Case {
        const char* moment;
        int32_t game;
        std::function<bool()> reached;
    };
    const Case cases[] = {
        {"after a draw", gameid::kRomme,
         [] { return atRest() && cg.gs.stepCounter == 3 && cg.gs.bl.pendingDecision == romme::kDecisionLayOut; }},
        // The loaded rows must know each card's place, or the next lay-off aims beside its row.
        {"after its own lay-out", gameid::kRomme,
         [] {
             THand rows;
             k12.getPlayerRows(1, rows);
             return atRest() && cg.gs.akspieler == 1 && rows.anz > 0 && cg.gs.stepCounter == 3 &&
                    cg.gs.bl.pendingDecision == romme::kDecisionLayOut;
         }},
        // No hint the bar did not show comes back with the load.
        {"at the draw after another seat's lay-out", gameid::kRomme,
         [] {
             THand rows;
             k12.getPlayerRows(1, rows);
             return atRest() && cg.gs.akspieler == 1 && rows.anz == 0 && k12.otherRowCount > 0 &&
                    cg.gs.bl.pendingDecision == 78;
         }},
        {"between the knock and the knock lay-out", gameid::kGinRummy,
         [] { return atRest() && cg.gs.romme.knocked && !cg.gs.romme.knockLayoutDone; }},
        {"during the lay-off turn", gameid::kGinRummy,
         [] { return atRest() && cg.gs.romme.layOffTurn && !cg.gs.romme.handBlocked; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        driver::Options o;
        o.seed = 17;
        o.players = 2;
        o.levels = {3, 2};
        uint32_t clockAtSave = 0;
        files::Bytes saved;
        {
            driver::Driver d;
            d.recording = false;
            ASSERT_TRUE(d.startMatch(c.game, o));
            bool found = false;
            for (int game = 0; game < 10 && !found; ++game) {
                found = d.runUntil(c.reached, 20000);
                if (!found) {
                    if (d.matchOver()) break;
                    d.nextGame();
                }
            }
            ASSERT_TRUE(found) << "the moment never came";
            ASSERT_FALSE(cg.saveGame("point", "point", true));
            saved = read("point", c.game);
            clockAtSave = d.clock().ticks();
        }
        driver::Driver d;
        d.recording = false;
        ASSERT_TRUE(d.startMatch(c.game, o));
        d.clock().set(clockAtSave);
        ASSERT_TRUE(cg.loadGame("point"));
        cg.restoreTable();
        ASSERT_FALSE(cg.saveGame("again", "again", true));
        files::Bytes again = read("again", c.game);
        ASSERT_EQ(again.size(), saved.size());
        ASSERT_GT(saved.size(), saverecord::kStateOffset + saverecord::kStateBytes);
        const size_t firstDiff = testsupport::firstDifferenceBeyondTicks(saved, again);
        EXPECT_EQ(firstDiff, saved.size()) << "first difference at " << firstDiff;
        // The loaded hand goes on to its end.
        const driver::GameOutcome g = d.playGame();
        EXPECT_TRUE(g.finished) << g.message;
        EXPECT_FALSE(g.failed) << g.message;
        std::filesystem::remove_all(tableview::getSaveFolder());
        ASSERT_TRUE(files::makeDirs(tableview::getSaveFolder()));
    }
}

}  // namespace
