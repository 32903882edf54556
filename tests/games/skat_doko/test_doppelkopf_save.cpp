// What Doppelkopf's computer players learnt of the table travels with a saved game: loaded in the
// middle of a trick, they decide on as before. (The round trip of a Doppelkopf match and its
// refused values are rows of the tables in tests/games/test_save_round_trips.cpp and
// test_save_refusals.cpp.)
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/save/saveareas.h"
#include "core/base/rng.h"
#include "core/moves/glu_moves.h"
#include "core/table/gameentry.h"
#include "core/table/tableview.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/doppelkopfki.h"
#include "platform/files.h"
#include "support/saved_ticks.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace {

class DoppelkopfSaveTest : public ::testing::Test {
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

    testsupport::TempDir home;
    testsupport::ScopedEnv env;
};

bool quiet() {
    return glu::moveQueueCount == 0 && cg.gs.bl.awaitArrival == 0 && cg.gs.bl.inputState == 2;
}

// The computer players' next decisions, each as seat, move kind, value and log text.
std::vector<std::string> decisions;

void recordedAiStep() {
    const int32_t before = cg.aiLog.last;
    const int32_t seat = cg.gs.akspieler;
    doppelkopfki::aiStep();
    if (cg.aiLog.last == before) return;
    decisions.push_back(std::to_string(seat) + ":" + std::to_string(cg.gs.bl.lastMoveKind) + ":" +
                        std::to_string(cg.gs.bl.res_ii) + ":" + cg.aiLog.texts[cg.aiLog.last].str());
}

// What the computer player has learnt about the table (voids, evidence, guesses) is saved with the
// game: loaded into a fresh controller in the middle of a trick, it plays on exactly as before.
TEST_F(DoppelkopfSaveTest, TheComputerPlayersDecideAlikeAfterAMidTrickLoad) {
    auto begin = [](driver::Driver& d) {
        driver::Options o;
        o.seed = 53;
        o.players = 4;
        o.levels = {1, 2, 3, 3};
        o.options = {{"roundsLimit", "2"}, {"foxCaught", "1"}, {"dulleCaught", "1"}, {"karlchenCaught", "1"}};
        ASSERT_TRUE(d.startMatch(gameid::kDoppelkopf, o));
        gameentry::Roles r = gameentry::registered(gameid::kDoppelkopf);
        r.aiStep = recordedAiStep;
        gameentry::registerGame(gameid::kDoppelkopf, r);
    };
    // The decisions, then what the player knows after them: every view's parties, evidence, counters,
    // void signals, and the voids it saw.
    auto nextDecisions = [](driver::Driver& d) {
        decisions.clear();
        EXPECT_TRUE(d.runUntil([] { return decisions.size() >= 12 || cg.gs.phase == 5; }, 20000));
        std::string knowledge;
        for (int32_t v = 0; v <= 4; ++v)
            for (int32_t e = 1; e <= 39; ++e)
                knowledge += std::to_string(cg.gs.doppelkopf.parties[v][e]) + ",";
        for (int32_t s = 1; s <= 4; ++s)
            for (int32_t c = 1; c <= 6; ++c)
                knowledge += std::to_string(cg.gs.doppelkopf.knowledge[s].voids[c]);
        std::vector<std::string> out = decisions;
        out.push_back(knowledge);
        return out;
    };
    uint32_t clockAtSave = 0;
    std::vector<std::string> afterSave;
    {
        driver::Driver d;
        d.recording = false;
        begin(d);
        ASSERT_TRUE(d.runUntil(
            [] { return quiet() && cg.gs.phase == 4 && cg.gs.doppelkopf.trickNumber >= 4 && cg.gs.doppelkopf.trick.anz == 2; },
            20000));
        ASSERT_FALSE(cg.saveGame("midtrick", "midtrick", true));
        clockAtSave = d.clock().ticks();
        rng::setSeed(4242);
        afterSave = nextDecisions(d);
    }
    ASSERT_GE(afterSave.size(), 13u);
    {
        driver::Driver d;
        d.recording = false;
        begin(d);
        d.clock().set(clockAtSave);
        ASSERT_TRUE(cg.loadGame("midtrick"));
        cg.restoreTable();
        rng::setSeed(4242);
        EXPECT_EQ(nextDecisions(d), afterSave);
    }
}

}  // namespace
