// A Hearts match saved while a seat passes and while a trick is half played: loading the save
// and saving again gives the same bytes apart from the tick fields a load moves to its own clock,
// and the match ends the same way from the save as from the load. A save whose Hearts values the
// game could not have written is refused.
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
#include "games/tricks/hearts.h"
#include "games/tricks/hearts_save.h"
#include "platform/files.h"
#include "support/driver_save.h"

namespace {

class HeartsSaveTest : public testsupport::DriverSaveTest {
protected:
    HeartsSaveTest() : DriverSaveTest(".hts") {}
    void TearDown() override {
        hearts::setOptionsReader(nullptr);
        DriverSaveTest::TearDown();
    }

    static driver::Options options() {
        driver::Options o;
        o.seed = 41;
        o.players = 4;
        o.levels = {3, 1, 2, 3};
        o.options = {{"roundsLimit", "2"}};
        return o;
    }
};

TEST_F(HeartsSaveTest, SaveLoadSaveKeepsTheBytesWhilePassingAndInATrickAndTheMatchEndsAlike) {
    const THeartsState& h = cg.gs.hearts;
    struct Point {
        const char* name;
        std::function<bool()> reached;
    } points[] = {
        {"a seat passes",
         [] {
             return cg.gs.phase == 4 && cg.gs.subState == 3 && cg.gs.bl.pendingDecision == 116 &&
                    cg.gs.akspieler == 3 && cg.gs.bl.awaitArrival == 0;
         }},
        {"half a trick", [&h] { return cg.gs.phase == 4 && cg.gs.subState == 3 && h.trick.anz == 2 && h.tricksPlayed == 5; }},
    };
    for (const Point& point : points) {
        SCOPED_TRACE(point.name);
        uint32_t clockAtSave = 0;
        files::Bytes saved;
        std::string endA;
        {
            driver::Driver d;
            d.recording = false;
            ASSERT_TRUE(d.startMatch(gameid::kHearts, options()));
            ASSERT_TRUE(d.runUntil([&] { return point.reached() || cg.gs.phase == 5; }, 20000) && cg.gs.phase != 5)
                << "the match never came to " << point.name;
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
            ASSERT_TRUE(d.startMatch(gameid::kHearts, options()));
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

TEST_F(HeartsSaveTest, AValueTheGameCouldNotHaveWrittenRefusesTheSave) {
    hearts::registerSaveArea();
    auto gs = std::make_unique<TGameState>();
    THeartsState& h = gs->hearts;
    h.roundsLimit = 10;
    h.pointsLimit = 99999;
    h.passDirection = 2;
    h.trick.anz = 1;
    h.trick.k[1] = TCardCode{kRank2, kKreuz, 3};
    h.cardPosition = 2;
    h.tricksPlayed = 4;
    std::vector<uint8_t> block(saverecord::kStateBytes, 0);
    std::string error;
    ASSERT_TRUE(saveareas::encodeAreas(*gs, gameid::kHearts, block, &error)) << error;
    const uint32_t area = saveareas::entry(saveareas::kHeartsArea).offset;
    {
        auto back = std::make_unique<TGameState>();
        ASSERT_TRUE(saveareas::decodeAreas(block, gameid::kHearts, *back, &error)) << error;
        EXPECT_EQ(back->hearts.trick.k[1].id, 3);
        EXPECT_EQ(back->hearts.passDirection, 2);
        EXPECT_EQ(back->hearts.tricksPlayed, 4);
    }
    // The area: trick height 4 bytes, the options 9, the directions 8, five card lists of 930
    // bytes (the trick first), then the counters.
    constexpr uint32_t kTrick = 21, kTrickCount = kTrick + 800, kAfterLists = kTrick + 5 * THand::kBytes;
    struct Case {
        uint32_t at;
        uint32_t bytes;
        int32_t value;
        const char* reason;
    } cases[] = {
        {12, 1, 2, "sun option"},
        {17, 4, 3, "pass direction"},
        {kTrick, 1, kRankJoker, "bad card in the trick"},
        {kTrick + 2, 2, 5, "bad card in the trick"},  // a seat beyond the fourth
        {kTrickCount, 2, 5, "the trick of 5 cards"},
        {kAfterLists, 4, 5, "trick position"},
        {kAfterLists + 8, 4, 14, "tricks played"},
        {kAfterLists + 17, 4, 5, "moon shooter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        std::vector<uint8_t> bad = block;
        for (uint32_t i = 0; i < c.bytes; ++i)
            bad[area + c.at + i] = static_cast<uint8_t>(static_cast<uint32_t>(c.value) >> (8 * i));
        auto back = std::make_unique<TGameState>();
        EXPECT_FALSE(saveareas::decodeAreas(bad, gameid::kHearts, *back, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
