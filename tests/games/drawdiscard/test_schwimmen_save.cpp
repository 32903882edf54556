// A Schwimmen match saved at a turn start, with a swap in flight, after a knock and with the
// show-down due: loading the save and saving again gives the same bytes apart from the tick
// fields a load moves to its own clock, and the match ends the same way from the save as from
// the load. A save whose Schwimmen values the game could not have written is refused.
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
#include "games/drawdiscard/schwimmen_save.h"
#include "platform/files.h"
#include "support/saved_ticks.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace {


class SchwimmenSaveTest : public ::testing::Test {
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
        o.players = 4;
        o.levels = {2, 1, 3, 2};
        o.options = {{"roundsLimit", "3"}};
        return o;
    }

    static std::string outcome(const std::vector<driver::GameOutcome>& games) {
        std::string s;
        for (const driver::GameOutcome& g : games) {
            EXPECT_TRUE(g.finished) << g.message;
            EXPECT_FALSE(g.failed) << g.message;
            s += std::to_string(g.result.winner) + ":" + g.result.text + " ";
        }
        for (int32_t i = 1; i <= 4; ++i)
            s += std::to_string(cg.gs.seatTotals[i]) + ",";
        return s;
    }

    files::Bytes record(const std::string& name) {
        files::Bytes d;
        EXPECT_TRUE(files::readFile(tableview::getSaveFolder() + "/" + name + ".swi", d));
        return d;
    }

    testsupport::TempDir home;
    testsupport::ScopedEnv env;
};

// A moment of the game with nothing in flight.
bool quiet() {
    return glu::moveQueueCount == 0 && cg.gs.bl.awaitArrival == 0 && cg.gs.phase == 4;
}

TEST_F(SchwimmenSaveTest, SaveLoadSaveKeepsTheBytesAndTheMatchEndsAlike) {
    const TSchwimmenState& w = cg.gs.schwimmen;
    struct Point {
        const char* name;
        std::function<bool()> reached;
    } points[] = {
        {"a turn start", [] { return quiet() && cg.gs.bl.inputState == 2 && cg.gs.bl.pendingDecision == 70; }},
        {"a swap in flight", [] { return quiet() && cg.gs.bl.inputState == 2 && cg.gs.bl.pendingDecision == 75; }},
        {"after a knock",
         [&w] { return quiet() && w.knocked && w.knockTurns >= 1 && cg.gs.bl.inputState == 2; }},
        {"the show-down due", [] { return quiet() && cg.gs.stepCounter == 30; }},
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
            ASSERT_TRUE(d.startMatch(gameid::kSchwimmen, options()));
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
            ASSERT_TRUE(d.startMatch(gameid::kSchwimmen, options()));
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

// Where the values lie in Schwimmen's area (offsets from its start).
constexpr uint32_t kPlans = 28, kPlanBytes = 48;

TEST_F(SchwimmenSaveTest, AValueTheGameCouldNotHaveWrittenRefusesTheSave) {
    schwimmen::registerSaveArea();
    auto gs = std::make_unique<TGameState>();
    TSchwimmenState& w = gs->schwimmen;
    w.dealer = 1;
    w.roundsLimit = 10;
    w.pointsLimit = 99999;
    w.aiPlans[2][0] = 2;
    w.aiPlans[2][3] = static_cast<int32_t>(TCardCode{kRankAce, kHerz, 0}.raw());
    std::vector<uint8_t> block(saverecord::kStateBytes, 0);
    std::string error;
    ASSERT_TRUE(saveareas::encodeAreas(*gs, gameid::kSchwimmen, block, &error)) << error;
    const uint32_t area = saveareas::entry(saveareas::kSchwimmenArea).offset;
    {
        auto back = std::make_unique<TGameState>();
        ASSERT_TRUE(saveareas::decodeAreas(block, gameid::kSchwimmen, *back, &error)) << error;
        EXPECT_EQ(back->schwimmen.aiPlans[2][3], w.aiPlans[2][3]);
        EXPECT_EQ(back->schwimmen.roundsLimit, 10);
    }
    struct Case {
        uint32_t at;  // offset inside the area
        int32_t value;
        const char* reason;
    } cases[] = {
        {0, 8, "dealer choice"},
        {4, 2, "three of a kind"},
        {19, 7, "passes in a row"},
        {24, 5, "last laid table card"},
        {kPlans + kPlanBytes + 0, 4, "planned hand card"},
        {kPlans + kPlanBytes + 12, 0x0109, "bad card in a plan"},  // a King of no suit 9
        {kPlans + kPlanBytes + 16, 3, "plan kind"},
        {kPlans + 5 * kPlanBytes + 32, 9, "collected rank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        std::vector<uint8_t> bad = block;
        const bool oneByte = c.at == 4;
        for (uint32_t i = 0; i < (oneByte ? 1u : 4u); ++i)
            bad[area + c.at + i] = static_cast<uint8_t>(static_cast<uint32_t>(c.value) >> (8 * i));
        auto back = std::make_unique<TGameState>();
        EXPECT_FALSE(saveareas::decodeAreas(bad, gameid::kSchwimmen, *back, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
