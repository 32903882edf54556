// Poker's chips on a window that changes shape, played through the real controller by the
// headless driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/moves/glu_moves.h"
#include "core/table/gameentry.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/casino/pokerchips_layout.h"
#include "games/casino/pokerchips_table.h"
#include "support/table_projection.h"
#include "tests/games/casino/chip_fixture.h"

namespace {

using namespace pokerchips;

struct Places {
    std::vector<TPose> anchors, rests;
};

// Every chip seat's anchor and the rest pose of every chip lying at seats 1..8.
Places placesNow() {
    Places p;
    for (int32_t s = 1; s <= kChipSeats; ++s) {
        p.anchors.push_back(chipSeats[s].anchorPose);
        if (s > 8) continue;
        for (const TChipStack& st : chipSeats[s].stacks)
            for (int32_t i = 0; i < st.count; ++i)
                p.rests.push_back(st.slots[i].restPose);
    }
    return p;
}

void expectSame(const TPose& a, const TPose& b, const std::string& what) {
    EXPECT_FLOAT_EQ(a.x, b.x) << what;
    EXPECT_FLOAT_EQ(a.y, b.y) << what;
    EXPECT_FLOAT_EQ(a.z, b.z) << what;
    EXPECT_FLOAT_EQ(a.c, b.c) << what;
}

// After the blinds of six seats a window of another shape takes every resting chip to the place a
// fresh layout of that window gives it: a wide window's bank stands in the band the window adds at
// its left, where the narrower window has no cloth.
TEST(PokerTable, AfterAViewChangeTheChipsStandAtTheWindowsPlaces) {
    driver::registerKnownGames();
    {
        driver::Driver d;
        driver::Options o;
        o.seed = 5;
        o.players = 6;
        o.levels = std::vector<int32_t>(6, 2);
        ASSERT_TRUE(d.startMatch(gameid::kPoker, o));
        std::string why;
        ASSERT_TRUE(d.runUntil(
            [] {
                if (cg.gs.phase != 4 || glu::moveQueueCount != 0) return false;
                if (!chiptest::chipsAtRest()) return false;
                return chipSeats[kPotSeat].stacks[kChip1].count + chipSeats[kPotSeat].stacks[kChip4].count +
                           chipSeats[kPotSeat].stacks[kChip20].count >
                       0;
            },
            20000, &why))
            << why;
        float narrowBank = 0;
        {
            const testsupport::TableProjection narrow(1280, 1024);
            gameentry::running().relayoutChipSeats();
            narrowBank = chipSeats[kBankSeat].anchorPose.x;
        }
        const testsupport::TableProjection wide(1920, 1080);
        gameentry::running().relayoutChipSeats();
        const Places moved = placesNow();
        relayoutAllStacks();
        const Places fresh = placesNow();
        ASSERT_EQ(moved.anchors.size(), fresh.anchors.size());
        ASSERT_EQ(moved.rests.size(), fresh.rests.size());
        for (size_t i = 0; i < fresh.anchors.size(); ++i)
            expectSame(moved.anchors[i], fresh.anchors[i], "chip seat " + std::to_string(i + 1) + "'s anchor");
        for (size_t i = 0; i < fresh.rests.size(); ++i)
            expectSame(moved.rests[i], fresh.rests[i], "chip " + std::to_string(i));
        EXPECT_LT(chipSeats[kBankSeat].anchorPose.x, narrowBank - 100) << "the wide window's bank stands further left";
        EXPECT_TRUE(d.errors.empty()) << d.errors.front();
        for (const driver::Box& b : d.boxes) ADD_FAILURE() << b.text;
    }
    driver::unregisterGames();
}

}  // namespace
