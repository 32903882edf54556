// Poker's area of a saved game: a hand in the middle of a betting round comes back field for
// field and writes the same bytes again; a value the game could not have written refuses the save.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/gamestate.h"
#include "controller/saveareas.h"
#include "controller/saverecord.h"
#include "core/base/gameid.h"
#include "games/casino/poker_save.h"

namespace pokersave_test {

std::unique_ptr<TGameState> handInTheFlopRound() {
    auto gs = std::make_unique<TGameState>();
    TPokerState& p = gs->poker;
    p.direction = 1;
    p.dealerChoice = 1;
    p.startingStack = 400;
    p.bigBlindSetting = 4;
    p.blindInterval = 15;
    p.currencyMode = 3;
    p.potLimit = 1;
    p.speed = 2;
    p.handNameMode = 2;
    p.germanText = 1;
    p.street = 3;
    p.roundOpen = 1;
    p.betMade = 1;
    p.smallBlindSeat = 4, p.bigBlindSeat = 5, p.dealerSeat = 3, p.seatAfterBigBlind = 1;
    p.betStep = 4, p.raiseLimit = 52, p.smallBet = 4, p.bigBet = 4, p.minRaise = 8, p.proposedRaise = 8;
    p.pot = 52, p.currentBet = 16, p.bigBlind = 4, p.handRaises = 2, p.roundRaises = 1;
    p.anyAllIn = 1, p.commentMade = 0, p.tension = 433;
    for (int32_t i = 0; i <= 29; i += 3)
        p.tensionHistory[i] = 100;
    p.tableRotation = 12.5f;
    p.raiseRemarkMade = 1;
    for (int32_t s = 1; s <= 5; ++s) {
        TBetSeat& b = p.seats[s];
        b.inHand = s == 2 ? 2 : 1;
        b.action = static_cast<uint8_t>(s == 2 ? 7 : 11);
        b.stake = 4 * s;
        b.lastRaise = 8;
        b.smallBlindMark = s == 4;
        b.bigBlindMark = s == 5;
        b.speech.set(s == 2 ? "Ich passe" : "");
        b.label.set("Erhöht um 200 €");
        b.previousLabel.set("Setzt");
        b.speechAge = 0.25f;
        b.reach = 120;
        b.mayRaise = 1, b.mayCall = 1, b.mayAllIn = s == 3;
        b.raises = s % 2;
        b.allIn = s == 3;
        b.cardsValue = 1.5f * s;
        b.winChance = 40.0f + s;
        b.bestFiveMarks[s] = 1;
    }
    p.seats[6].inHand = 0;
    p.seats[6].place = 6;
    p.seats[6].eliminatedAtHand = 9;
    return gs;
}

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

TEST_F(PokerSaveTest, AValueTheGameCouldNotHaveWrittenRefusesTheSave) {
    const auto gs = handInTheFlopRound();
    std::vector<uint8_t> block(saverecord::kStateBytes, 0);
    std::string error;
    ASSERT_TRUE(saveareas::encodeAreas(*gs, gameid::kPoker, block, &error)) << error;
    const uint32_t area = saveareas::entry(saveareas::kPokerArea).offset;
    // The hand's fields, then seven seat records of 513 bytes from byte 228.
    constexpr uint32_t kSeat1 = 228 + 513;
    struct Case {
        uint32_t at, bytes;
        int32_t value;
        const char* reason;
    } cases[] = {
        {20, 4, 4, "currency"},
        {35, 1, 8, "street"},
        {38, 4, 7, "small blind seat"},
        {78, 4, -1, "pot"},
        {104, 4, 101, "tension history"},
        {224, 4, 0x7fc00000, "table rotation"},  // not a number
        {kSeat1, 1, 3, "seat state"},
        {kSeat1 + 1, 1, 12, "seat action"},
        {kSeat1 + 2, 4, -5, "stake"},
        {kSeat1 + 12, 1, 200, "string length"},
        {kSeat1 + 490, 4, 8, "place"},
        {kSeat1 + 494, 1, 2, "best-five mark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        std::vector<uint8_t> bad = block;
        for (uint32_t i = 0; i < c.bytes; ++i)
            bad[area + c.at + i] = static_cast<uint8_t>(static_cast<uint32_t>(c.value) >> (8 * i));
        auto back = std::make_unique<TGameState>();
        EXPECT_FALSE(saveareas::decodeAreas(bad, gameid::kPoker, *back, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace pokersave_test
