// A Skat match saved during the bidding, during the discard and in the middle of a trick: loading
// the save and saving again gives the same bytes apart from the tick fields a load moves to its
// own clock, and the match ends the same way from the load as from the save, so the computer
// players decide alike on what the load brought back (their evaluations, void flags and the
// trick lists). A save whose Skat values the game could not have written is refused.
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
#include "games/skat_doko/skat.h"
#include "games/skat_doko/skat_1.h"
#include "games/skat_doko/skat_save.h"
#include "support/programs.h"
#include "platform/files.h"
#include "support/saved_ticks.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace {


class SkatSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver::registerKnownGames();
        skat_1::setRuleFileBase(testsupport::sourceDir());
        env.set("XDG_DATA_HOME", home.path());
        ASSERT_TRUE(files::makeDirs(tableview::getSaveFolder()));
    }
    void TearDown() override {
        driver::unregisterGames();
        saveareas::unregisterAll();
        skat_1::setRuleFileBase("");
        skat::setOptionsReader(nullptr);
        skat::setCharacterLevels({});
    }

    static driver::Options options() {
        driver::Options o;
        o.seed = 23;
        o.players = 3;
        o.levels = {2, 1, 3};
        o.options = {{"gamesLimit", "3"}, {"kontraRe", "1"}, {"kontraFull", "1"}};
        return o;
    }

    static std::string outcome(const std::vector<driver::GameOutcome>& games) {
        std::string s;
        for (const driver::GameOutcome& g : games) {
            EXPECT_TRUE(g.finished) << g.message;
            EXPECT_FALSE(g.failed) << g.message;
            s += std::to_string(g.result.winner) + ":" + g.result.text + " f" + std::to_string(g.frames) + " ";
        }
        for (int32_t i = 1; i <= 3; ++i)
            s += std::to_string(cg.gs.seatTotals[i]) + ",";
        return s;
    }

    files::Bytes record(const std::string& name) {
        files::Bytes d;
        EXPECT_TRUE(files::readFile(tableview::getSaveFolder() + "/" + name + ".ska", d));
        return d;
    }

    testsupport::TempDir home;
    testsupport::ScopedEnv env;
};

// A moment of the game with nothing in flight and a decision open.
bool restingWithoutBubbles() {
    return glu::moveQueueCount == 0 && cg.gs.bl.awaitArrival == 0 && cg.gs.bl.inputState == 2 &&
           cg.gs.bl.anyBubble == 0;
}

TEST_F(SkatSaveTest, SaveLoadSaveKeepsTheBytesAndTheMatchEndsAlike) {
    struct Point {
        const char* name;
        std::function<bool()> reached;
    } points[] = {
        {"the bidding", [] { return restingWithoutBubbles() && cg.gs.phase == 6 && cg.gs.bl.pendingDecision == 49; }},
        {"the discard", [] { return restingWithoutBubbles() && cg.gs.bl.pendingDecision == 54 && spieler[pileStock].count == 1; }},
        {"mid-trick",
         [] { return restingWithoutBubbles() && cg.gs.phase == 4 && skat_1::currentTrick.anz == 2 && skat_1::playedCards.anz >= 9; }},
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
            ASSERT_TRUE(d.startMatch(gameid::kSkat, options()));
            bool found = false;
            for (int32_t g = 0; g < 3 && !found; ++g) {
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
            ASSERT_TRUE(d.startMatch(gameid::kSkat, options()));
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

// A value no Skat game could have written refuses the whole save.
TEST_F(SkatSaveTest, AValueTheGameCouldNotHaveWrittenRefusesTheSave) {
    skat::registerSaveArea();
    auto gs = std::make_unique<TGameState>();
    gs->skat.dealer = 2;
    gs->skat.game.bidCount = 40;
    std::vector<uint8_t> block(saverecord::kStateBytes, 0);
    std::string error;
    ASSERT_TRUE(saveareas::encodeAreas(*gs, gameid::kSkat, block, &error)) << error;
    const uint32_t area = saveareas::entry(saveareas::kSkatArea).offset;
    {
        auto back = std::make_unique<TGameState>();
        ASSERT_TRUE(saveareas::decodeAreas(block, gameid::kSkat, *back, &error)) << error;
        EXPECT_EQ(back->skat.dealer, 2);
        EXPECT_EQ(back->skat.game.bidCount, 40);
    }
    struct Case {
        uint32_t at;
        int32_t value;
        const char* reason;
    } cases[] = {
        {0, 4, "dealer"},
        {4, -1, "trick leader"},
        {24, 5, "declarer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        std::vector<uint8_t> bad = block;
        for (uint32_t i = 0; i < 4; ++i)
            bad[area + c.at + i] = static_cast<uint8_t>(static_cast<uint32_t>(c.value) >> (8 * i));
        auto back = std::make_unique<TGameState>();
        EXPECT_FALSE(saveareas::decodeAreas(bad, gameid::kSkat, *back, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
