// The chip games' computer seats at the table: each shows a portrait of its own and that
// portrait's name on its plate, as the seats of the other card games do, for the whole match.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/table/tableview_portraits.h"
#include "driver/driver.h"
#include "driver/games.h"

namespace {

class CasinoSeatsTest : public ::testing::Test {
protected:
    void SetUp() override { driver::registerKnownGames(); }
    void TearDown() override { driver::unregisterGames(); }
};

// Every seat's plate carries its name; the computer seats' portraits differ from each other and
// from the player's, and each name is its portrait's.
void expectOwnPortraitsAndNames(int32_t players) {
    std::set<int32_t> portraits = {cg.avatars[1]};
    EXPECT_FALSE(cg.gs.seatTexts[1].name.empty());
    EXPECT_EQ(cg.gs.seatTexts[1].name.str(), cg.playerNames[1].str());
    for (int32_t s = 2; s <= players; ++s) {
        SCOPED_TRACE("seat " + std::to_string(s));
        const int32_t p = cg.avatars[s];
        EXPECT_GE(p, 1);
        EXPECT_LE(p, 9);
        EXPECT_TRUE(portraits.insert(p).second) << "portrait " << p << " shown twice";
        std::string name;
        tableview::defaultPlayerName(p, 0, name);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(cg.gs.seatTexts[s].name.str(), name);
        EXPECT_EQ(cg.gs.zibzib.seatNames[s].str(), name) << "the name a save carries";
    }
}

TEST_F(CasinoSeatsTest, EveryComputerSeatShowsItsOwnPortraitAndItsNameAllMatchLong) {
    struct Case {
        int32_t game;
        int32_t players;
    };
    for (const Case c : {Case{gameid::kPoker, 6}, Case{gameid::kPoker, 4}, Case{gameid::kBlackjack, 5},
                         Case{gameid::kSiebzehnUndVier, 4}}) {
        SCOPED_TRACE("game " + std::to_string(c.game) + ", " + std::to_string(c.players) + " seats");
        driver::Driver d;
        d.recording = false;
        driver::Options o;
        o.seed = 31;
        o.players = c.players;
        ASSERT_TRUE(d.startMatch(c.game, o));
        expectOwnPortraitsAndNames(c.players);
        // The next game of the match keeps the faces and the names.
        int32_t before[7] = {};
        for (int32_t s = 1; s <= 6; ++s)
            before[s] = cg.avatars[s];
        const driver::GameOutcome g = d.playGame();
        ASSERT_TRUE(g.finished) << g.message;
        ASSERT_FALSE(d.matchOver());
        d.nextGame();
        for (int32_t s = 1; s <= c.players; ++s)
            EXPECT_EQ(cg.avatars[s], before[s]) << "seat " << s;
        expectOwnPortraitsAndNames(c.players);
    }
}

}  // namespace
