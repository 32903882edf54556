// A Schnapsen match saved at a turn start, with the stock closed and with the computer's marriage
// on show: loading the save and saving again gives the same bytes apart from the tick fields a
// load moves to its own clock, and the match ends the same way from the load as from the save.
// A save whose Schnapsen values the game could not have written is refused whole.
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
#include "games/tricks/schnapsen_save.h"
#include "games/tricks/schnapsenki.h"
#include "platform/files.h"
#include "support/saved_ticks.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace {


class SchnapsenSaveTest : public ::testing::Test {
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
        o.players = 2;
        o.levels = {3, 3};
        o.options = {{"bummerl", "2"}};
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
            s += std::to_string(cg.gs.seatTotals[i]) + "/" + std::to_string(cg.gs.schnapsen.bummerl[i]) + ",";
        return s;
    }

    files::Bytes record(const std::string& name) {
        files::Bytes d;
        EXPECT_TRUE(files::readFile(tableview::getSaveFolder() + "/" + name + ".snp", d));
        return d;
    }

    testsupport::TempDir home;
    testsupport::ScopedEnv env;
};

// A moment with nothing in flight and no search under way (a search is not saved work).
bool quiet() {
    const schnapsenki::tBaumBuilder* b = schnapsenki::builder();
    return glu::moveQueueCount == 0 && cg.gs.bl.awaitArrival == 0 && cg.gs.phase == 4 && b && b->state == 0;
}

TEST_F(SchnapsenSaveTest, SaveLoadSaveKeepsTheBytesAndTheMatchEndsAlike) {
    const TSchnapsenState& s = cg.gs.schnapsen;
    struct Point {
        const char* name;
        std::function<bool()> reached;
    } points[] = {
        {"a turn start", [] { return quiet() && cg.gs.bl.inputState == 2; }},
        {"the stock closed", [&s] { return quiet() && s.closedByPlayer && cg.gs.bl.inputState == 2; }},
        {"a marriage on show", [&s] { return quiet() && s.markedCards[1] != 0; }},
    };
    for (const Point& point : points) {
        SCOPED_TRACE(point.name);
        uint32_t clockAtSave = 0;
        files::Bytes saved;
        std::string endA;
        int32_t gamesBefore = 0;
        {
            driver::Driver d;
            d.recording = false;
            ASSERT_TRUE(d.startMatch(gameid::kSchnapsen, options()));
            bool found = false;
            for (int32_t g = 0; g < 12 && !found && !d.matchOver(); ++g) {
                if (g > 0) d.nextGame();
                found = d.runUntil([&] { return point.reached() || cg.gs.phase == 5; }, 20000) && cg.gs.phase != 5;
                if (!found) gamesBefore = g + 1;
            }
            ASSERT_TRUE(found) << "the match never came to " << point.name;
            ASSERT_FALSE(cg.saveGame("point", "point", true));
            saved = record("point");
            clockAtSave = d.clock().ticks();
            rng::setSeed(777);
            endA = outcome(d.playMatch());
        }
        {
            driver::Driver d;
            d.recording = false;
            ASSERT_TRUE(d.startMatch(gameid::kSchnapsen, options()));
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

TEST_F(SchnapsenSaveTest, AValueTheGameCouldNotHaveWrittenRefusesTheSave) {
    schnapsen::registerSaveArea();
    auto gs = std::make_unique<TGameState>();
    TSchnapsenState& w = gs->schnapsen;
    w.bummerlLimit = 3;
    w.pointsPerBummerl = 11;
    w.bummerl[2] = 1;
    w.closer = 2;
    w.closedByPlayer = 1;
    w.markedCards[1] = 4;
    w.markedCards[2] = 5;
    w.trumpSuit = 3;
    std::vector<uint8_t> block(saverecord::kStateBytes, 0);
    std::string error;
    ASSERT_TRUE(saveareas::encodeAreas(*gs, gameid::kSchnapsen, block, &error)) << error;
    const uint32_t area = saveareas::entry(saveareas::kSchnapsenArea).offset;
    {
        auto back = std::make_unique<TGameState>();
        ASSERT_TRUE(saveareas::decodeAreas(block, gameid::kSchnapsen, *back, &error)) << error;
        EXPECT_EQ(back->schnapsen.pointsPerBummerl, 11);
        EXPECT_EQ(back->schnapsen.markedCards[2], 5);
        EXPECT_EQ(back->schnapsen.closer, 2);
    }
    // Offsets inside the area: limit 0, points 4, options 8 and 9, Bummerl 10, Augen 18, at
    // closing 26, closer 34, announced 38, direction 46, cleared 50, 66-flag 54, trump 55,
    // closed 59, by a player 60, raising 61, partner 62, last trick 66, marked 70, hover 78.
    struct Case {
        uint32_t at;
        int32_t value;
        uint32_t width;
        const char* reason;
    } cases[] = {
        {4, 9, 4, "points per Bummerl"},
        {10, -1, 4, "Bummerl"},
        {14, 201, 4, "Bummerl"},
        {18, 1000, 4, "Augen"},
        {34, 3, 4, "closer"},
        {34, 0, 4, "closer"},  // closed by a player, and nobody closed
        {55, 5, 4, "trump suit"},
        {62, 8, 4, "partner position"},
        {66, 3, 4, "last trick winner"},
        {70, -2, 4, "marked card"},
        {74, 8, 4, "marked card"},
        {82, 9, 4, "hover card"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        std::vector<uint8_t> bad = block;
        for (uint32_t i = 0; i < c.width; ++i)
            bad[area + c.at + i] = static_cast<uint8_t>(static_cast<uint32_t>(c.value) >> (8 * i));
        auto back = std::make_unique<TGameState>();
        back->schnapsen.bummerl[1] = 42;
        EXPECT_FALSE(saveareas::decodeAreas(bad, gameid::kSchnapsen, *back, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(back->schnapsen.bummerl[1], 42);  // nothing taken from a refused area
    }
}

}  // namespace
