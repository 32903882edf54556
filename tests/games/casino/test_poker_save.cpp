// Poker's area of a saved game: a hand in the middle of a betting round comes back field for
// field and writes the same bytes again (a value the game could not have written: test_save_refusals.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "controller/save/saverecord.h"
#include "core/base/gameid.h"
#include "games/casino/poker_save.h"
#include "tests/games/casino/poker_flop_hand.h"

namespace pokersave_test {

using pokerflop::handInTheFlopRound;

class PokerSaveTest : public ::testing::Test {
protected:
    void SetUp() override { poker::registerSaveArea(); }
    void TearDown() override { saveareas::unregisterAll(); }
};

TEST_F(PokerSaveTest, AHandInTheMiddleOfABettingRoundComesBackAndWritesTheSameBytes) {
    const auto gs = handInTheFlopRound();
    std::vector<uint8_t> block(saverecord::kStateBytes, 0);
    std::string error;
    ASSERT_TRUE(saveareas::encodeAreas(*gs, gameid::kPoker, block, &error)) << error;
    auto back = std::make_unique<TGameState>();
    ASSERT_TRUE(saveareas::decodeAreas(block, gameid::kPoker, *back, &error)) << error;
    const TPokerState& p = back->poker;
    EXPECT_EQ(p.currencyMode, 3);
    EXPECT_EQ(p.potLimit, 1);
    EXPECT_EQ(p.street, 3);
    EXPECT_EQ(p.dealerSeat, 3);
    EXPECT_EQ(p.pot, 52);
    EXPECT_EQ(p.tension, 433);
    EXPECT_EQ(p.tensionHistory[27], 100);
    EXPECT_FLOAT_EQ(p.tableRotation, 12.5f);
    EXPECT_EQ(p.raiseRemarkMade, 1);
    EXPECT_EQ(p.seats[2].speech.str(), "Ich passe");
    EXPECT_EQ(p.seats[4].label.str(), "Erhöht um 200 €");
    EXPECT_EQ(p.seats[3].allIn, 1);
    EXPECT_EQ(p.seats[5].bestFiveMarks[5], 1);
    EXPECT_FLOAT_EQ(p.seats[5].winChance, 45.0f);
    EXPECT_EQ(p.seats[6].eliminatedAtHand, 9);
    std::vector<uint8_t> again(saverecord::kStateBytes, 0);
    ASSERT_TRUE(saveareas::encodeAreas(*back, gameid::kPoker, again, &error)) << error;
    EXPECT_EQ(again, block);
    // Blackjack's saves carry the seat records too.
    auto viaBlackjack = std::make_unique<TGameState>();
    ASSERT_TRUE(saveareas::decodeAreas(block, gameid::kBlackjack, *viaBlackjack, &error)) << error;
    EXPECT_EQ(viaBlackjack->poker.seats[4].stake, 16);
}

}  // namespace pokersave_test
