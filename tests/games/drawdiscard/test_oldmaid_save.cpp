// An Old Maid match saved in the opening phase, right after a drawn pair that keeps the turn and
// while that pair is still in the air on its way to the seat's pair pile: loading the save and
// saving again gives the same bytes apart from the tick fields a load moves to its own clock, and
// the match ends the same way from the save as from the load. A record that still awaits a card
// no flight can bring (as saves were written before their flights landed) plays on to its end.
// (A save whose values the game could not have written: tests/games/test_save_refusals.cpp.)
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/save/saveareas.h"
#include "controller/save/saverecord.h"
#include "core/base/rng.h"
#include "core/moves/glu_moves.h"
#include "core/table/tableview.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/drawdiscard/oldmaid_save.h"
#include "platform/files.h"
#include "support/saved_ticks.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace {

class OldMaidSaveTest : public ::testing::Test {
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
        o.seed = 29;
        o.players = 4;
        o.options = {{"roundsLimit", "3"}};
        return o;
    }

    static std::string outcome(const std::vector<driver::GameOutcome>& games) {
        std::string s;
        for (const driver::GameOutcome& g : games) {
            EXPECT_TRUE(g.finished) << g.message;
            s += std::to_string(g.result.winner) + " ";
        }
        for (int32_t i = 1; i <= 4; ++i)
            s += std::to_string(cg.gs.seatTotals[i]) + ",";
        return s;
    }

    files::Bytes record(const std::string& name) {
        files::Bytes d;
        EXPECT_TRUE(files::readFile(tableview::getSaveFolder() + "/" + name + ".oma", d));
        return d;
    }

    // A frame of the program whose animation has not stepped yet: the arrivals of the cards that
    // landed, then the game's step, which may send cards on their way.
    static void frameBeforeTheFlights(driver::Driver& d) {
        d.clock().advance(driver::Driver::kFrameMs);
        TDoneMove done;
        while (glu::moveQueueCount == 0 && glu::popNewestDoneMove(done))
            cg.cardArrived(done.fromPile, done.fromIndex);
        cg.step();
    }

    static bool nothingFlies() {
        for (int32_t id = 1; id <= kPileCount; ++id)
            for (int32_t i = 1; i <= kMaxCards; ++i)
                if (spieler[id].k[i].flight.active || spielerView[id].k[i].flight.active) return false;
        return glu::moveQueueCount == 0;
    }

    testsupport::TempDir home;
    testsupport::ScopedEnv env;
};

bool settled() {
    return glu::moveQueueCount == 0 && cg.gs.bl.awaitArrival == 0 && cg.gs.phase == 4;
}

// How the match stands when it is saved.
enum class Air {
    none,      // nothing flies, nothing is awaited
    landed,    // the pair's cards have landed, their arrival not yet taken
    flying,    // the pair's cards are in the air
    lost,      // as a save of an earlier build: the arrival awaited, no flight left to bring it
};

TEST_F(OldMaidSaveTest, SaveLoadSaveKeepsTheBytesAndTheMatchEndsAlike) {
    const TOldMaidState& o = cg.gs.oldmaid;
    auto heldBy = [](int32_t seat) { return spieler[seat].count; };
    struct Point {
        const char* name;
        std::function<bool()> reached;
        Air air;
    } points[] = {
        {"the opening phase", [&o] { return settled() && o.openingPhase && cg.gs.bl.inputState == 2; }, Air::none},
        // The step after the pair's landing searches the hand at once: the flag is saved while
        // the arrival of the pair's cards is still to be taken.
        {"a drawn pair keeps the turn", [&o] { return cg.gs.phase == 4 && o.drawAgain && !o.openingPhase; },
         Air::landed},
        // The pair has reached the table; the next step sends it to the pair pile.
        {"a drawn pair in the air",
         [&] {
             return cg.gs.phase == 4 && cg.gs.subState == 4 && cg.gs.stepCounter == 3 && !o.openingPhase &&
                    heldBy(cg.gs.akspieler) > 0;
         },
         Air::flying},
        {"a drawn pair whose arrival was lost", [&o] { return cg.gs.phase == 4 && o.drawAgain && !o.openingPhase; },
         Air::lost},
    };
    for (const Point& point : points) {
        SCOPED_TRACE(point.name);
        uint32_t clockAtSave = 0;
        files::Bytes saved;
        std::string endA;
        int32_t pairPiles = 0;  // cards on the seats' pair piles once the flights are over
        {
            driver::Driver d;
            d.recording = false;
            ASSERT_TRUE(d.startMatch(gameid::kOldMaid, options()));
            bool found = false;
            for (int32_t g = 0; g < 3 && !found; ++g) {
                if (g > 0) d.nextGame();
                found = d.runUntil([&] { return point.reached() || cg.gs.phase == 5; }, 5000) && cg.gs.phase != 5;
            }
            ASSERT_TRUE(found) << "the match never came to " << point.name;
            if (point.air == Air::flying) {
                for (int32_t f = 0; f < 1000 && glu::moveQueueCount == 0; ++f)
                    frameBeforeTheFlights(d);
                ASSERT_EQ(glu::moveQueueCount, 2) << "both cards of the pair fly";
                ASSERT_EQ(o.drawAgain, 1);
            }
            if (point.air == Air::landed) {
                ASSERT_NE(cg.gs.bl.awaitArrival, 0);
            }
            if (point.air == Air::lost) {
                ASSERT_NE(cg.gs.bl.awaitArrival, 0);
                glu::clearMoves();
            }
            for (int32_t s = 1; s <= 4; ++s)
                pairPiles += spieler[s + 14].count;
            pairPiles += point.air == Air::flying ? 2 : 0;
            ASSERT_FALSE(cg.saveGame("point", "point", true));
            saved = record("point");
            clockAtSave = d.clock().ticks();
            EXPECT_TRUE(nothingFlies()) << "a save lands the cards in the air";
            rng::setSeed(777);
            if (point.air != Air::lost) endA = outcome(d.playMatch());
        }
        {
            driver::Driver d;
            d.recording = false;
            ASSERT_TRUE(d.startMatch(gameid::kOldMaid, options()));
            // The deal of the match shown before the load is on its way.
            for (int32_t f = 0; f < 1000 && glu::moveQueueCount == 0; ++f)
                frameBeforeTheFlights(d);
            ASSERT_GT(glu::moveQueueCount, 0);
            d.clock().set(clockAtSave);
            ASSERT_TRUE(cg.loadGame("point"));
            cg.restoreTable();
            EXPECT_TRUE(nothingFlies()) << "the flights of the table before the load are gone";
            EXPECT_EQ(cg.gs.bl.awaitArrival, 0);
            int32_t onPairPiles = 0;
            for (int32_t s = 1; s <= 4; ++s)
                onPairPiles += spieler[s + 14].count;
            EXPECT_EQ(onPairPiles, pairPiles) << "the pairs lie on their piles";
            if (point.air != Air::none) {
                EXPECT_EQ(cg.gs.oldmaid.drawAgain, 1);
            }
            ASSERT_FALSE(cg.saveGame("again", "again", true));
            files::Bytes again = record("again");
            ASSERT_EQ(again.size(), saved.size());
            if (point.air != Air::lost) {
                const size_t firstDiff = testsupport::firstDifferenceBeyondTicks(saved, again);
                EXPECT_EQ(firstDiff, saved.size()) << "first difference at " << firstDiff;
            }
            rng::setSeed(777);
            const std::string endB = outcome(d.playMatch());
            if (point.air != Air::lost) {
                EXPECT_EQ(endB, endA);
            }
            EXPECT_TRUE(d.matchOver()) << "the loaded match plays on to its end";
        }
    }
}

}  // namespace
