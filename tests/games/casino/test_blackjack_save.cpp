// Blackjack's area of a saved game: every field comes back as it was written, and a value the
// game could not have written refuses the whole file with a reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "core/base/gameid.h"
#include "games/casino/blackjack_save.h"

namespace {

class BlackjackSaveTest : public ::testing::Test {
protected:
    void SetUp() override { blackjack::registerSaveArea(); }
    void TearDown() override { saveareas::unregisterAll(); }

    static TGameState playing() {
        TGameState gs;
        TBlackjackState& s = gs.blackjack;
        s.seventeenAndFour = 1;
        s.currencyMode = 3;
        s.decks = 2;
        s.cardFlag = 1;
        s.dealing = 1;
        s.dealerSeat = 3;
        s.rounds = 100;
        s.startMoney = 400;
        s.minBet = 2;
        s.maxBet = 15;
        s.dealerCardOpen = 1;
        s.playerCardOpen = 0;
        s.dealerHitsSoft17 = 1;
        s.dealerChangeInterval = 5;
        s.twoAcesDouble = 1;
        s.doublingAllowed = 1;
        s.shuffleEveryGame = 1;
        s.currentBet = 7;
        s.lastBet = -1;
        s.direction = 1;
        s.dealerTotal = 19;
        s.returnPending = 1;
        s.nextDealer = 2;
        s.resultSpeechSeat = 4;
        s.resultSpeech.set("Gewonnen!");
        s.shoeKept = 1;
        s.changePending = 1;
        s.usedCards = 44;
        s.cardOpen[2][2] = 1;
        s.cardOpen[6][20] = 1;
        for (int32_t seat = 1; seat <= 6; ++seat) {
            TBlackjackSeatCopy& c = s.seats[seat];
            c.inHand = seat % 3;
            c.stake = 2 * seat;
            c.allIn = seat == 4;
            c.potLevel = seat % 3 - 1;
            c.won = seat == 5 ? -30 : 9 * seat;
            c.reach = 100 * seat;
            c.place = seat == 6 ? 5 : 0;
        }
        return gs;
    }

    static std::vector<uint8_t> saved(const TGameState& gs) {
        std::vector<uint8_t> block(saveareas::kLast + 1, 0);
        std::string error;
        EXPECT_TRUE(saveareas::encodeAreas(gs, gameid::kBlackjack, block, &error)) << error;
        return block;
    }

    // Where a field lies: the offset of the area plus the bytes before the field.
    static uint32_t at(uint32_t fieldOffset) {
        return saveareas::entry(saveareas::kBlackjackArea).offset + fieldOffset;
    }
};

TEST_F(BlackjackSaveTest, SaveLoadSaveGivesTheSameFieldsAndBytes) {
    const TGameState before = playing();
    const std::vector<uint8_t> block = saved(before);
    TGameState loaded;
    std::string error;
    ASSERT_TRUE(saveareas::decodeAreas(block, gameid::kSiebzehnUndVier, loaded, &error)) << error;
    EXPECT_EQ(saved(loaded), block);
    const TBlackjackState& a = before.blackjack;
    const TBlackjackState& b = loaded.blackjack;
    EXPECT_EQ(b.dealerChangeInterval, 5);
    EXPECT_EQ(b.lastBet, -1);
    EXPECT_EQ(b.resultSpeech.str(), "Gewonnen!");
    EXPECT_EQ(b.cardOpen[6][20], 1);
    EXPECT_EQ(b.cardOpen[2][2], 1);
    EXPECT_EQ(b.cardOpen[2][1], 0);
    for (int32_t seat = 1; seat <= 6; ++seat) {
        EXPECT_EQ(b.seats[seat].inHand, a.seats[seat].inHand);
        EXPECT_EQ(b.seats[seat].won, a.seats[seat].won);
        EXPECT_EQ(b.seats[seat].reach, a.seats[seat].reach);
        EXPECT_EQ(b.seats[seat].place, a.seats[seat].place);
    }
}

// Each bad value refuses the load and names what was wrong.
TEST_F(BlackjackSaveTest, BadValuesRefuseTheFileWithAReason) {
    // Byte offsets inside the area, from the record's field order.
    constexpr uint32_t kDealerSeat = 1 + 4 + 4 + 1 + 1;
    constexpr uint32_t kMinBet = kDealerSeat + 4 + 4 + 4;
    constexpr uint32_t kChange = kMinBet + 4 + 4 + 3;
    constexpr uint32_t kCurrentBet = kChange + 4 + 3;
    constexpr uint32_t kNextDealer = kCurrentBet + 4 + 4 + 4 + 4 + 1;
    constexpr uint32_t kSpeech = kNextDealer + 4 + 4;
    constexpr uint32_t kUsed = kSpeech + 151 + 2;
    constexpr uint32_t kCardOpen = kUsed + 4;
    constexpr uint32_t kSeats = kCardOpen + 120;
    struct Case {
        const char* what;
        uint32_t offset;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"flag of 17 und 4", 0, {2}, "\"17 und 4\" flag 2 outside 0..1"},
        {"dealer seat", kDealerSeat, {7, 0, 0, 0}, "dealer seat 7 outside 0..6"},
        {"minimum bet", kMinBet, {0xff, 0xff, 0xff, 0xff}, "minimum bet -1 outside 0..10"},
        {"maximum below minimum", kMinBet + 4, {1, 0, 0, 0}, "maximum bet below the minimum"},
        {"dealer change", kChange, {4, 0, 0, 0}, "dealer change 4 is none of -1, 3, 5, 10"},
        {"current bet", kCurrentBet, {0xfe, 0xff, 0xff, 0xff}, "current bet -2 outside -1..2147483647"},
        {"next dealer", kNextDealer, {9, 0, 0, 0}, "next dealer 9 outside 0..6"},
        {"speech length", kSpeech, {151}, "string length 151 above 150"},
        {"used cards", kUsed, {157, 0, 0, 0}, "used cards 157 outside 0..156"},
        {"card flag", kCardOpen + 7, {2}, "card flag 2 outside 0..1"},
        {"seat state", kSeats, {3, 0, 0, 0}, "seat state 3 outside 0..2"},
        {"seat bet", kSeats + 4, {0xff, 0xff, 0xff, 0xff}, "seat bet -1 outside 0..2147483647"},
        {"doubled flag", kSeats + 8, {5}, "doubled flag 5 outside 0..1"},
        {"seat result", kSeats + 9, {2, 0, 0, 0}, "seat result 2 outside -1..1"},
        {"seat money", kSeats + 17, {0xff, 0xff, 0xff, 0xff}, "seat money -1 outside 0..2147483647"},
    };
    const std::vector<uint8_t> good = saved(playing());
    for (const Case& c : cases) {
        std::vector<uint8_t> block = good;
        for (size_t i = 0; i < c.bytes.size(); ++i)
            block[at(c.offset) + static_cast<uint32_t>(i)] = c.bytes[i];
        TGameState gs;
        std::string error;
        EXPECT_FALSE(saveareas::decodeAreas(block, gameid::kBlackjack, gs, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
