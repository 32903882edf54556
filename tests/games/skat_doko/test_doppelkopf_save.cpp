// A Doppelkopf match saved at the reservations, in the poverty exchange and in the middle of a
// trick: loading the save and saving again gives the same bytes apart from the tick fields a load
// moves to its own clock, and the match ends the same way from the save as from the load. A save
// whose Doppelkopf values the game could not have written is refused whole.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/saveareas.h"
#include "controller/saverecord.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/rng.h"
#include "core/moves/glu_moves.h"
#include "core/table/gameentry.h"
#include "core/table/tableview.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/doppelkopfki.h"
#include "platform/files.h"
#include "support/cardtext.h"
#include "support/saved_ticks.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace {

namespace dk = doppelkopf;

// Seat 3 holds two trumps and declares a poverty in the first game; seat 4 takes it.
const std::vector<std::string> kPovertyDeal = {
    "K8 K8 K7 K7 K6 K6 K3 K3 P8 P8 P7 P7",
    "K5 K5 H7 H7 P5 P5 H5 H5 C5 C5 K4 K4",
    "P6 P6 P3 P3 H8 H8 H6 H6 H3 H3 C3 C3",
    "P4 P4 H4 H4 C4 C4 C8 C8 C7 C7 C6 C6",
};

// Every seat of the match answered by the same rules: seat 3 declares a poverty in the first
// game, seat 4 takes it; otherwise "Gesund", no announcement and the first legal card.
void savedMatchStep() {
    const TGameState& gs = cg.gs;
    const int32_t seat = gs.akspieler;
    const int32_t pending = gs.bl.pendingDecision;
    const bool first = gs.gamesPlayed == 0;
    if (pending == dk::kDecisionHealthy)
        return cg.submitMove(movesink::mkAnswer, 0, first && seat == 3 ? 84 : dk::kAnswerHealthy);
    if (pending == dk::kDecisionReservation) return cg.submitMove(movesink::mkAnswer, 0, dk::kAnswerPoverty);
    if (pending == dk::kDecisionTakePoverty) return cg.submitMove(movesink::mkAnswer, 0, seat == 4 ? 120 : 0);
    if (pending == dk::kDecisionPoverty && spieler[pileStock].count == 3)
        return cg.submitMove(movesink::mkAnswer, 0, dk::kAnswerDone);
    if (pending == dk::kDecisionPlay || pending == dk::kDecisionPoverty)
        return cg.submitMove(movesink::mkPlayCard, seat, gs.doppelkopf.playable.k[1].id);
    cg.submitMove(movesink::mkAnswer, 0, pending == dk::kDecisionAnnounce ? 0 : gs.bl.choiceValues[1]);
}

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

    static driver::Options options() {
        driver::Options o;
        o.seed = 31;
        o.players = 4;
        o.options = {{"roundsLimit", "2"}, {"startChoice", "2"}};
        return o;
    }

    // A match whose seats the test answers.
    static void startMatch(driver::Driver& d) {
        ASSERT_TRUE(d.startMatch(gameid::kDoppelkopf, options()));
        gameentry::Roles r = gameentry::registered(gameid::kDoppelkopf);
        r.aiStep = savedMatchStep;
        gameentry::registerGame(gameid::kDoppelkopf, r);
    }

    static std::string outcome(const std::vector<driver::GameOutcome>& games) {
        std::string s;
        for (const driver::GameOutcome& g : games) {
            EXPECT_TRUE(g.finished) << g.message;
            EXPECT_FALSE(g.failed) << g.message;
            s += g.result.text + " | ";
        }
        for (int32_t i = 1; i <= 4; ++i)
            s += std::to_string(cg.gs.seatTotals[i]) + ",";
        return s;
    }

    files::Bytes record(const std::string& name) {
        files::Bytes d;
        EXPECT_TRUE(files::readFile(tableview::getSaveFolder() + "/" + name + ".dok", d));
        return d;
    }

    testsupport::TempDir home;
    testsupport::ScopedEnv env;
};

bool quiet() {
    return glu::moveQueueCount == 0 && cg.gs.bl.awaitArrival == 0 && cg.gs.bl.inputState == 2;
}

TEST_F(DoppelkopfSaveTest, SaveLoadSaveKeepsTheBytesAndTheMatchEndsAlike) {
    struct Point {
        const char* name;
        std::function<bool()> reached;
    } points[] = {
        {"the reservations", [] { return quiet() && cg.gs.phase == 3 && cg.gs.akspieler == 3; }},
        {"the poverty exchange",
         [] { return quiet() && cg.gs.phase == 7 && cg.gs.stepCounter == -1 && spieler[pileStock].count == 2; }},
        {"the middle of a trick", [] { return quiet() && cg.gs.phase == 4 && cg.gs.doppelkopf.trick.anz == 2; }},
    };
    for (const Point& point : points) {
        SCOPED_TRACE(point.name);
        uint32_t clockAtSave = 0;
        files::Bytes saved;
        std::string endA;
        // Run A: the rigged first game to the moment, save, reseed, finish the match.
        {
            driver::Driver d;
            d.recording = false;
            startMatch(d);
            ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 3; }, 3000));
            for (int32_t s = 1; s <= 4; ++s) {
                const THand h = testsupport::hand(kPovertyDeal[static_cast<size_t>(s - 1)]);
                for (int32_t i = 1; i <= h.anz; ++i)
                    spieler[s].k[i].setCode(h.k[i]);
                spielerView[s] = spieler[s];
            }
            ASSERT_TRUE(d.runUntil([&] { return point.reached() || cg.gs.phase == 5; }, 5000));
            ASSERT_NE(cg.gs.phase, 5) << "the game never came to " << point.name;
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
            startMatch(d);
            d.clock().set(clockAtSave);
            ASSERT_TRUE(cg.loadGame("point"));
            cg.restoreTable();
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

TEST_F(DoppelkopfSaveTest, AValueTheGameCouldNotHaveWrittenRefusesTheSave) {
    dk::registerSaveArea();
    auto good = std::make_unique<TGameState>();
    good->doppelkopf.options.startChoice = 1;
    good->doppelkopf.options.soloLeader = 2;
    good->doppelkopf.options.schweinMode = 1;
    good->doppelkopf.povertyTaker = -1;
    good->doppelkopf.trickPosition = 1;
    std::vector<uint8_t> block(saverecord::kStateBytes, 0);
    std::string error;
    ASSERT_TRUE(saveareas::encodeAreas(*good, gameid::kDoppelkopf, block, &error)) << error;
    {
        auto back = std::make_unique<TGameState>();
        ASSERT_TRUE(saveareas::decodeAreas(block, gameid::kDoppelkopf, *back, &error)) << error;
    }
    struct Case {
        const char* reason;
        std::function<void(TGameState&)> spoil;
    } cases[] = {
        {"game type", [](TGameState& gs) { gs.doppelkopf.gameType = 9; }},
        {"soloist", [](TGameState& gs) { gs.doppelkopf.soloist = 5; }},
        {"poverty taker", [](TGameState& gs) { gs.doppelkopf.povertyTaker = -2; }},
        {"Re level", [](TGameState& gs) { gs.doppelkopf.reLevel = 6; }},
        {"party entry", [](TGameState& gs) { gs.doppelkopf.parties[2][3] = 12; }},
        {"the trick", [](TGameState& gs) {
             for (int32_t i = 1; i <= 5; ++i)
                 gs.doppelkopf.trick.k[i] = testsupport::card("K8");
             gs.doppelkopf.trick.anz = 5;
         }},
        {"bad card in the trick", [](TGameState& gs) {
             gs.doppelkopf.trick.k[1] = testsupport::card("K1#2");
             gs.doppelkopf.trick.anz = 1;
         }},
        {"fox victim", [](TGameState& gs) { gs.doppelkopf.seats[2].foxVictim1 = 7; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        auto bad = std::make_unique<TGameState>(*good);
        c.spoil(*bad);
        std::vector<uint8_t> badBlock(saverecord::kStateBytes, 0);
        ASSERT_TRUE(saveareas::encodeAreas(*bad, gameid::kDoppelkopf, badBlock, &error)) << error;
        auto back = std::make_unique<TGameState>();
        back->doppelkopf.soloist = 3;
        EXPECT_FALSE(saveareas::decodeAreas(badBlock, gameid::kDoppelkopf, *back, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
