// Blackjack's table on stacked shoes, played through the real controller by the headless driver:
// every bet, card and payout goes through the chip animation and the card flights.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/casino/blackjack.h"
#include "games/casino/pokerchips_table.h"

namespace {

class BlackjackTableTest : public ::testing::Test {
protected:
    void SetUp() override { driver::registerKnownGames(); }
    void TearDown() override {
        blackjack::setOptionsReader(nullptr);
        driver::unregisterGames();
    }

    // Three seats of level 2 (the dealer is seat 2), the standard rules and the given options.
    void start(int32_t game, std::map<std::string, std::string> options = {}) {
        driver::Options o;
        o.seed = 9;
        o.players = 3;
        o.levels = {2, 2, 2};
        o.options = std::move(options);
        ASSERT_TRUE(d.startMatch(game, o));
    }
    // The top of the shoe from its top card down: what the deal and the draws take first.
    static void stackShoe(const std::vector<int8_t>& ranks) {
        TSpieler& shoe = spieler[pileStock];
        for (size_t i = 0; i < ranks.size() && static_cast<int32_t>(i) < shoe.count; ++i)
            shoe.k[shoe.count - static_cast<int32_t>(i)].rank = ranks[i];
    }
    // Plays the game to its end, noting how many cards each seat held at most.
    void playToTheEnd() {
        std::string why;
        const bool done = d.runUntil(
            [&] {
                for (int32_t s = 1; s <= 3; ++s)
                    most[s] = std::max(most[s], spieler[s].count);
                return cg.gs.phase == 5 || gameMode != 1;
            },
            20000, &why);
        ASSERT_TRUE(done) << why;
    }

    driver::Driver d;
    std::map<int32_t, int32_t> most;

    // No fault was reported while the game ran.
    void expectNoFault() {
        EXPECT_TRUE(d.errors.empty()) << d.errors.front();
        for (const driver::Box& b : d.boxes) ADD_FAILURE() << b.text;
    }
};

// Every player holds 7 and 7 against the dealer's 7 and draws a King: both bust, and the dealer
// takes their bets without drawing a card of his own.
TEST_F(BlackjackTableTest, WhenEveryPlayerBustsTheDealerDrawsNothingAndTakesTheBets) {
    start(gameid::kBlackjack, {{"minBet", "2"}, {"maxBet", "2"}});
    ASSERT_EQ(cg.gs.blackjack.dealerSeat, 2);
    stackShoe({kRank7, kRank7, kRank7, kRank7, kRank7, kRank7, kRankKing, kRankKing, kRankKing, kRankKing});
    playToTheEnd();
    EXPECT_EQ(most[2], 2) << "the dealer drew no card";
    EXPECT_EQ(most[1], 3);
    EXPECT_EQ(most[3], 3);
    ASSERT_FALSE(d.results.empty());
    const TGameResult& r = d.results.back();
    const int32_t lost1 = r.points[1], lost3 = r.points[3];
    EXPECT_LT(lost1, 0);
    EXPECT_LT(lost3, 0);
    EXPECT_EQ(r.points[2], -(lost1 + lost3)) << "the dealer takes what the players lose";
    EXPECT_EQ(blackjack::seatMoney(1), 200 + lost1) << "the lost bet left seat 1's chips";
    expectNoFault();
}

// A natural against the dealer's 20: the player wins 3 x (bet div 2) and deals the next game.
TEST_F(BlackjackTableTest, ANaturalPaysThreeHalvesAndTakesTheDeal) {
    start(gameid::kBlackjack, {{"minBet", "3"}, {"maxBet", "1"}});  // minimum 4, maximum 10
    // Seat 3 Ace and King, seat 1 King and 9 (stands), the dealer King and King.
    stackShoe({kRankAce, kRankKing, kRankKing, kRankKing, kRank9, kRankKing});
    playToTheEnd();
    const TGameState& gs = cg.gs;
    const int32_t bet3 = gs.poker.seats[3].stake;
    ASSERT_GT(bet3, 0);
    ASSERT_FALSE(d.results.empty());
    EXPECT_EQ(d.results.back().points[3], 3 * (bet3 / 2));
    EXPECT_EQ(gs.blackjack.nextDealer, 3);
    d.nextGame();
    EXPECT_EQ(gs.blackjack.dealerSeat, 3) << "the natural's seat deals";
    expectNoFault();
}

// "17 und 4": the dealer gets one card at the deal and takes the tie.
TEST_F(BlackjackTableTest, SeventeenAndFourDealsTheDealerOneCardAndTheDealerTakesTies) {
    start(gameid::kSiebzehnUndVier);
    // Seat 3: 10 and 10; seat 1: 10 and 10; the dealer: 10 (one card), then he draws a 10.
    stackShoe({kRank10, kRank10, kRank10, kRank10, kRank10, kRank10, kRank10, kRank10});
    int32_t dealtToDealer = 0;
    std::string why;
    ASSERT_TRUE(d.runUntil(
        [&] {
            if (cg.gs.phase == 4 && dealtToDealer == 0) dealtToDealer = spieler[2].count;
            return cg.gs.phase == 5 || gameMode != 1;
        },
        20000, &why))
        << why;
    EXPECT_EQ(dealtToDealer, 1);
    ASSERT_FALSE(d.results.empty());
    EXPECT_LT(d.results.back().points[1], 0) << "20 against the dealer's 20 loses";
    EXPECT_LT(d.results.back().points[3], 0);
    expectNoFault();
}

// A seat that holds more than 19,999 units breaks the bank: the match is over and the bank's
// chips are gone; the dealer's own chips never count.
TEST_F(BlackjackTableTest, ASeatPastNineteenThousandNineHundredNinetyNineBreaksTheBank) {
    start(gameid::kBlackjack);
    // The start money is paid out before the bets.
    std::string why;
    ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 10 && blackjack::seatMoney(3) == 200; }, 20000, &why))
        << why;
    const TGameResult none;
    EXPECT_FALSE(blackjack::isMatchOver(&none));
    pokerchips::addChips(2, pokerchips::kChip200, 100, -1, -1);  // the dealer's
    EXPECT_FALSE(blackjack::isMatchOver(&none)) << "the dealer's chips break nothing";
    pokerchips::addChips(3, pokerchips::kChip200, 99, -1, -1);
    EXPECT_EQ(blackjack::seatMoney(3), 200 + 19800);
    EXPECT_TRUE(blackjack::isMatchOver(&none));
    EXPECT_TRUE(blackjack::isBankBroken());
    for (pokerchips::TChipType t = pokerchips::kChip1; t <= pokerchips::kChip200; ++t)
        EXPECT_EQ(pokerchips::stackOf(blackjack::kBankSeat, t).count, 0) << int(t);
}

}  // namespace
