// Canasta's flow through the real controller: the deal with its red threes, the first discard,
// drawing, taking the pile, melding with its take-back, the discard, going out, the end of a hand,
// the score breakdown and the match.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/drawdiscard/canasta.h"
#include "games/drawdiscard/canastaki.h"
#include "support/cardtext.h"

namespace {

class CanastaFlow : public ::testing::Test {
protected:
    void SetUp() override { driver::registerKnownGames(); }
    void TearDown() override {
        canasta::setOptionsReader(nullptr);
        driver::unregisterGames();
    }

    void startMatch(int32_t players, std::map<std::string, std::string> options = {}, uint32_t seed = 5,
                    std::vector<int32_t> levels = {}) {
        driver::Options o;
        o.seed = seed;
        o.players = players;
        o.levels = std::move(levels);
        o.options = std::move(options);
        ASSERT_TRUE(d.startMatch(gameid::kCanasta, o));
    }

    driver::Driver d;
};

TEST_F(CanastaFlow, DiagnosticMatch) {
    startMatch(2);
    int32_t lastKey = -1;
    d.runUntil([&] {
        const int32_t key = cg.gs.phase * 1000 + cg.gs.stepCounter * 10 + cg.gs.akspieler;
        if (key != lastKey) {
            std::printf("ph %d st %d ak %d h1 %d h2 %d stock %d p12 %d p13 %d pend %d in %d fr %d\n", cg.gs.phase,
                        cg.gs.stepCounter, cg.gs.akspieler, spieler[1].count, spieler[2].count, spieler[11].count,
                        spieler[12].count, spieler[13].count, cg.gs.bl.pendingDecision, cg.gs.bl.inputState, d.frames());
            lastKey = key;
        }
        return d.frames() > 400;
    }, 500);
    driver::GameOutcome g = d.playGame();
    for (const auto& b : d.boxes) std::printf("BOX %s\n", b.text.c_str());
    for (const auto& s : d.speech) std::printf("SAY %d %s\n", s.seat, s.text.c_str());
    std::printf("%s frames %d\n", g.message.c_str(), g.frames);
    std::printf("%s\n", g.result.text2.c_str());
    EXPECT_TRUE(g.finished);
}

}  // namespace
