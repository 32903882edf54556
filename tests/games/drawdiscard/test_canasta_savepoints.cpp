// Canasta saved at the moments whose state is hardest to carry: a taken pile's card still owed, a
// computer seat halfway through its plan, right after a take-back, and in team play. Loading and
// saving again gives the same bytes apart from the ticks a load moves to its own clock, and the
// loaded match plays on to the same end.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "controller/save/saveareas.h"
#include "core/base/movesink.h"
#include "core/base/rng.h"
#include "core/moves/glu_moves.h"
#include "core/table/tableview.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/drawdiscard/canasta.h"
#include "games/gameoptions.h"
#include "platform/files.h"
#include "support/saved_ticks.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace {

class CanastaSavePoints : public ::testing::Test {
protected:
    void SetUp() override {
        driver::registerKnownGames();
        env.set("XDG_DATA_HOME", home.path());
        ASSERT_TRUE(files::makeDirs(tableview::getSaveFolder()));
    }
    void TearDown() override {
        gameoptions::setReader(gameid::kCanasta, nullptr);
        driver::unregisterGames();
        saveareas::unregisterAll();
    }

    files::Bytes read(const std::string& name) {
        files::Bytes d;
        EXPECT_TRUE(files::readFile(tableview::getSaveFolder() + "/" + name + ".can", d)) << name;
        return d;
    }

    // The rest of the match: every seat's total after every hand.
    static std::string playOn(driver::Driver& d) {
        std::string totals;
        for (int32_t frame = 0; frame < 200000; ++frame) {
            if (cg.gs.phase == 5) {
                for (int32_t s = 1; s <= cg.playerCount; ++s)
                    totals += std::to_string(cg.gs.seatTotals[s]) + " ";
                totals += "| ";
                if (d.matchOver()) break;
                d.nextGame();
                continue;
            }
            d.frame();
        }
        EXPECT_TRUE(d.matchOver()) << d.describe();
        return totals;
    }

    // Plays until the point, saves, plays on; loads into a fresh match, saves again, compares,
    // plays on to the same end.
    void roundTrip(const driver::Options& o, const std::function<bool()>& point,
                   const std::function<void()>& atPoint = nullptr) {
        uint32_t clockAtSave = 0;
        files::Bytes saved;
        std::string endA;
        {
            driver::Driver d;
            d.recording = false;
            ASSERT_TRUE(d.startMatch(gameid::kCanasta, o));
            std::string why;
            ASSERT_TRUE(d.runUntil(point, 150000, &why)) << why;
            if (atPoint) {
                atPoint();
                ASSERT_TRUE(d.runUntil([] { return settled() && cg.gs.bl.pendingDecision == 82; }, 3000, &why))
                    << why;
            }
            ASSERT_FALSE(cg.saveGame("point", "point", true));
            saved = read("point");
            scores = breakdowns();
            melds = meldDump();
            clockAtSave = d.clock().ticks();
            rng::setSeed(4242);
            endA = playOn(d);
        }
        driver::Driver d;
        d.recording = false;
        ASSERT_TRUE(d.startMatch(gameid::kCanasta, o));
        d.clock().set(clockAtSave);
        ASSERT_TRUE(cg.loadGame("point"));
        cg.restoreTable();
        EXPECT_EQ(breakdowns(), scores) << "the loaded table scores as the saved one";
        EXPECT_EQ(meldDump(), melds) << "every meld card back in its row and place";
        ASSERT_FALSE(cg.saveGame("again", "again", true));
        files::Bytes again = read("again");
        ASSERT_EQ(again.size(), saved.size());
        const size_t firstDiff = testsupport::firstDifferenceBeyondTicks(saved, again);
        EXPECT_EQ(firstDiff, saved.size()) << "first difference at " << firstDiff;
        rng::setSeed(4242);
        EXPECT_EQ(playOn(d), endA);
    }

    // Every seat's score of the table as it lies.
    static std::string breakdowns() {
        std::string all;
        for (int32_t s = 1; s <= cg.playerCount; ++s) {
            int32_t points = 0;
            std::string text;
            canasta::scoreBreakdown(s, points, text);
            all += text + "\n";
        }
        return all;
    }

    std::string scores, melds;

    static std::string meldDump() {
        std::string out = "own " + std::to_string(k12.ownRowCount) + " other " + std::to_string(k12.otherRowCount) + "\n";
        for (int32_t row = 1; row <= Tk12Container::kRows; ++row) {
            if (k12.rows[row].count == 0) continue;
            out += "row " + std::to_string(row) + " tag " + std::to_string(k12.rows[row].tag) + ":";
            for (int32_t j = 1; j <= k12.rows[row].count; ++j) {
                const int32_t slot = k12.rows[row].k[j].id;
                const TCard& c = spieler[pileTrick].k[slot];
                out += " " + std::to_string(slot) + "=" + std::to_string(c.rank) + "/" + std::to_string(c.suit) + "@" + std::to_string(c.hi) + "." + std::to_string(c.meldSlot);
            }
            out += "\n";
        }
        out += "pile12 count " + std::to_string(spieler[pileTrick].count) + "\n";
        return out;
    }

    static bool settled() {
        return glu::moveQueueCount == 0 && cg.gs.bl.awaitArrival == 0 && cg.gs.phase == 4 &&
               cg.gs.bl.inputState == 2;
    }

    static driver::Options options(int32_t players, bool teams) {
        driver::Options o;
        o.seed = 17;
        o.players = players;
        o.levels = std::vector<int32_t>(static_cast<size_t>(players), 3);
        o.options = {{"teamPlay", teams ? "1" : "0"}, {"pointsLimit", "2000"}};
        return o;
    }

    testsupport::TempDir home;
    testsupport::ScopedEnv env;
};

TEST_F(CanastaSavePoints, WithATakenPilesCardStillOwed) {
    roundTrip(options(2, false),
              [] { return settled() && cg.gs.bl.pendingDecision == 82 && cg.gs.can.Kartenzwang.rank != 0; });
}

TEST_F(CanastaSavePoints, WhileAComputerSeatsPlanRuns) {
    roundTrip(options(3, false), [] {
        return settled() && cg.gs.bl.pendingDecision == 82 && cg.gs.can.planActive && cg.gs.can.planStep >= 1;
    });
}

TEST_F(CanastaSavePoints, RightAfterATakeBack) {
    roundTrip(
        options(2, false), [] { return settled() && cg.gs.bl.pendingDecision == 82 && cg.gs.can.hcount >= 2; },
        [] { cg.submitMove(movesink::mkAnswer, 0, canasta::kAnswerTakeBack); });
}

TEST_F(CanastaSavePoints, InTeamPlay) {
    roundTrip(options(4, true), [] {
        return settled() && cg.gs.bl.pendingDecision == 82 && cg.gs.can.firstMeldMade[1] && cg.gs.can.firstMeldMade[2];
    });
}

}  // namespace
