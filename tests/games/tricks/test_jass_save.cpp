// A Jass match saved in the trump choice, in the first trick with a Weis announced, and in a later
// trick: loading the save and saving again gives the same bytes apart from the tick fields a load
// moves to its own clock, and the match ends the same way from the save as from the load. A save
// whose Jass values the game could not have written is refused.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/saveareas.h"
#include "controller/saverecord.h"
#include "core/base/rng.h"
#include "core/table/tableview.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/tricks/jass.h"
#include "games/tricks/jass_save.h"
#include "platform/files.h"
#include "support/driver_save.h"

namespace jass_save_test {

class JassSaveTest : public testsupport::DriverSaveTest {
protected:
    JassSaveTest() : DriverSaveTest(".jas") {}
    void TearDown() override {
        jass::setOptionsReader(nullptr);
        DriverSaveTest::TearDown();
    }

    static driver::Options options() {
        driver::Options o;
        o.seed = 23;
        o.players = 4;
        o.levels = {3, 1, 2, 3};
        o.options = {{"targetPoints", "500"}};
        return o;
    }
};

TEST_F(JassSaveTest, SaveLoadSaveKeepsTheBytesInTheTrumpChoiceWithAWeisPendingAndLaterAndTheMatchEndsAlike) {
    const TJassState& j = cg.gs.jass;
    struct Point {
        const char* name;
        std::function<bool()> reached;
    } points[] = {
        {"the trump choice",
         [] { return cg.gs.phase == 7 && cg.gs.subState == 3 && cg.gs.bl.awaitArrival == 0; }},
        {"the first trick with a Weis announced",
         [&j] {
             return cg.gs.phase == 4 && cg.gs.subState == 3 && j.trickNumber == 0 && j.highestWeisCount > 0 &&
                    j.trick.anz >= 1;
         }},
        {"a later trick", [&j] { return cg.gs.phase == 4 && cg.gs.subState == 3 && j.trick.anz == 2 && j.trickNumber == 4; }},
    };
    for (const Point& point : points) {
        SCOPED_TRACE(point.name);
        uint32_t clockAtSave = 0;
        files::Bytes saved;
        std::string endA;
        {
            driver::Driver d;
            d.recording = false;
            ASSERT_TRUE(d.startMatch(gameid::kJass, options()));
            // Rounds until the point comes (a Weis is not announced in every round).
            bool there = false;
            for (int32_t round = 0; round < 30 && !there && !d.matchOver(); ++round) {
                if (round > 0) d.nextGame();
                ASSERT_TRUE(d.runUntil([&] { return point.reached() || cg.gs.phase == 5; }, 40000));
                there = cg.gs.phase != 5;
            }
            ASSERT_TRUE(there) << "the match never came to " << point.name;
            ASSERT_FALSE(cg.saveGame("point", "point", true));
            saved = record("point");
            ASSERT_FALSE(saved.empty());
            clockAtSave = d.clock().ticks();
            rng::setSeed(777);
            endA = outcome(d.playMatch(), 4);
        }
        {
            driver::Driver d;
            d.recording = false;
            ASSERT_TRUE(d.startMatch(gameid::kJass, options()));
            d.clock().set(clockAtSave);
            ASSERT_TRUE(cg.loadGame("point"));
            cg.restoreTable();
            ASSERT_FALSE(cg.saveGame("again", "again", true));
            files::Bytes again = record("again");
            ASSERT_EQ(again.size(), saved.size());
            const size_t firstDiff = testsupport::firstDifferenceBeyondTicks(saved, again);
            EXPECT_EQ(firstDiff, saved.size()) << "first difference at " << firstDiff;
            rng::setSeed(777);
            EXPECT_EQ(outcome(d.playMatch(), 4), endA);
            EXPECT_TRUE(d.matchOver()) << "the loaded match plays on to its end";
        }
    }
}

TEST_F(JassSaveTest, AValueTheGameCouldNotHaveWrittenRefusesTheSave) {
    jass::registerSaveArea();
    auto gs = std::make_unique<TGameState>();
    TJassState& j = gs->jass;
    j.roundsLimit = 12;
    j.targetPoints = 1000;
    j.trumpMode = 18;
    j.trickNumber = 3;
    j.trick.anz = 1;
    j.trick.k[1] = TCardCode{kRank6, kKaro, 3};
    j.seats[2].announcedWeis = 50;
    std::vector<uint8_t> block(saverecord::kStateBytes, 0);
    std::string error;
    ASSERT_TRUE(saveareas::encodeAreas(*gs, gameid::kJass, block, &error)) << error;
    const uint32_t area = saveareas::entry(saveareas::kJassArea).offset;
    {
        auto back = std::make_unique<TGameState>();
        ASSERT_TRUE(saveareas::decodeAreas(block, gameid::kJass, *back, &error)) << error;
        EXPECT_EQ(back->jass.trick.k[1].id, 3);
        EXPECT_EQ(back->jass.trumpMode, 18);
        EXPECT_EQ(back->jass.seats[2].announcedWeis, 50);
    }
    // The area: trick height and landing card 8 bytes, five option bytes, counting order, rounds,
    // target (12), trump mode, chooser (8), the push byte, the trick number, then the trick.
    constexpr uint32_t kMode = 25, kChooser = 29, kTrickNumber = 34, kTrick = 38, kTrickCount = kTrick + 800;
    struct Case {
        uint32_t at;
        uint32_t bytes;
        int32_t value;
        const char* reason;
    } cases[] = {
        {8, 1, 2, "Weis option"},
        {13, 4, 4, "counting order"},
        {kMode, 4, 7, "trump mode 7"},
        {kMode, 4, 17, "trump mode 17"},
        {kChooser, 4, 5, "trump chooser"},
        {kTrickNumber, 4, 10, "trick number"},
        {kTrick, 1, kRank2, "bad card in the trick"},
        {kTrick + 2, 2, 5, "bad card in the trick"},  // a seat beyond the fourth
        {kTrickCount, 2, 5, "the trick of 5 cards"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        std::vector<uint8_t> bad = block;
        for (uint32_t i = 0; i < c.bytes; ++i)
            bad[area + c.at + i] = static_cast<uint8_t>(static_cast<uint32_t>(c.value) >> (8 * i));
        auto back = std::make_unique<TGameState>();
        EXPECT_FALSE(saveareas::decodeAreas(bad, gameid::kJass, *back, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace jass_save_test
