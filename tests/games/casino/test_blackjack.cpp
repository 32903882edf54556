// The rules of Blackjack and "17 und 4", worked by hand: values, naturals, faces, the dealer,
// bets and stake buttons, settlement, the shoe, the dealer's seat, places and highscores.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/rng.h"
#include "core/cards/cards.h"
#include "games/casino/blackjack.h"
#include "games/casino/blackjackki.h"

namespace {

using R = std::vector<int8_t>;
constexpr int8_t A = kRankAce, K = kRankKing, Q = kRankQueen, J = kRankJack, T = kRank10;
constexpr int32_t kUnlimited = std::numeric_limits<int32_t>::max();

class BlackjackRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        central::createController();
        reset();
    }
    void TearDown() override {
        reset();
        central::releaseController();
    }
    static void reset() {
        cg.gs.blackjack = TBlackjackState{};
        cg.playerCount = 0;
        for (int32_t p = 1; p <= kPileCount; ++p)
            spieler[p].count = 0;
    }
    static void hand(int32_t seat, const R& ranks) {
        spieler[seat].count = static_cast<int32_t>(ranks.size());
        for (size_t i = 0; i < ranks.size(); ++i) {
            spieler[seat].k[static_cast<int32_t>(i) + 1].rank = ranks[i];
            spieler[seat].k[static_cast<int32_t>(i) + 1].suit = kHerz;
        }
    }
};

TEST_F(BlackjackRulesTest, CardValuesOfBothGames) {
    struct Case {
        int8_t rank;
        int32_t blackjack, blackjackLow, seventeen, seventeenLow;
    } cases[] = {
        {kRank2, 2, 2, 2, 2},   {kRank6, 6, 6, 6, 6},   {kRank7, 7, 7, 7, 7},     {kRank9, 9, 9, 9, 9},
        {T, 10, 10, 10, 10},    {J, 10, 10, 2, 2},      {Q, 10, 10, 3, 3},        {K, 10, 10, 4, 4},
        {A, 11, 1, 11, 11},     {kRankJoker, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(blackjack::cardValueIn(c.rank, false, false), c.blackjack) << int(c.rank);
        EXPECT_EQ(blackjack::cardValueIn(c.rank, true, false), c.blackjackLow) << int(c.rank);
        EXPECT_EQ(blackjack::cardValueIn(c.rank, false, true), c.seventeen) << int(c.rank);
        EXPECT_EQ(blackjack::cardValueIn(c.rank, true, true), c.seventeenLow) << int(c.rank);
    }
}

TEST_F(BlackjackRulesTest, HandValuesAndNaturalsOfBothGames) {
    struct Case {
        R ranks;
        bool seventeen;
        int32_t value;
        bool natural, twoAces, soft17;
    } cases[] = {
        {{A, A, kRank9}, false, 21, false, false, false},
        {{A, K}, false, 21, true, false, false},
        {{T, A}, false, 21, true, false, false},
        {{A, kRank5, K}, false, 16, false, false, false},
        {{A, A}, false, 12, false, false, false},
        {{A, kRank6}, false, 17, false, false, true},
        {{kRank6, A}, false, 17, false, false, true},
        {{A, kRank2, kRank4}, false, 17, false, false, false},
        {{K, Q, kRank2}, false, 22, false, false, false},
        {{K, Q, A, A}, false, 22, false, false, false},
        {{kRank7, kRank7, kRank7}, false, 21, false, false, false},
        {{}, false, 0, false, false, false},
        {{A, A}, true, 21, false, true, false},
        {{A, K}, true, 15, false, false, false},
        {{A, T}, true, 21, false, false, false},
        {{A, A, kRank7}, true, 29, false, false, false},
        {{J, Q, K, T}, true, 19, false, false, false},
        {{A, kRank6}, true, 0 + 11 + 6, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(blackjack::handValueOf(c.ranks, c.seventeen), c.value) << c.ranks.size();
        EXPECT_EQ(blackjack::hasBlackjackOf(c.ranks, c.seventeen), c.natural) << c.ranks.size();
        EXPECT_EQ(blackjack::isTwoAcesOf(c.ranks) && c.seventeen, c.twoAces) << c.ranks.size();
        EXPECT_EQ(blackjack::isSoft17Of(c.ranks), c.soft17) << c.ranks.size();
    }
}

TEST_F(BlackjackRulesTest, SeatQueriesReadTheHandOnTheTable) {
    hand(2, {A, K});
    hand(3, {A, A});
    EXPECT_EQ(blackjack::handValue(2, -1), 21);
    EXPECT_EQ(blackjack::handValue(2, 1), 21);
    EXPECT_TRUE(blackjack::hasBlackjack(2));
    EXPECT_EQ(blackjack::handValue(3, 1), 12);
    cg.gs.blackjack.seventeenAndFour = 1;
    EXPECT_EQ(blackjack::handValue(2, 1), 15);
    EXPECT_FALSE(blackjack::hasBlackjack(2));
    EXPECT_TRUE(blackjack::isTwoAces(3));
    EXPECT_EQ(blackjack::handValue(3, 1), 21);
    EXPECT_EQ(blackjack::handValue(0, 1), 0);
    EXPECT_EQ(blackjack::handValue(99, 1), 0);
}

// The second card lies face down unless its side's option opens it or it was turned up; the
// player's own (seat 1) always lies face up before him.
TEST_F(BlackjackRulesTest, FaceUpRuleUnderEachSecondCardOption) {
    struct Option {
        const char* name;
        uint8_t dealerOpen, playerOpen;
    } options[] = {{"Bei allen offen", 1, 1}, {"Bei Dealer verdeckt", 0, 1}, {"Bei allen verdeckt", 0, 0}};
    for (const Option& o : options) {
        TBlackjackState s;
        s.dealerSeat = 2;
        s.dealerCardOpen = o.dealerOpen;
        s.playerCardOpen = o.playerOpen;
        for (int32_t seat = 1; seat <= 3; ++seat) {
            const bool open = seat == 1 || (seat == 2 ? o.dealerOpen : o.playerOpen);
            EXPECT_TRUE(blackjack::isCardFaceUpIn(s, 3, seat, 1)) << o.name;
            EXPECT_EQ(blackjack::isCardFaceUpIn(s, 3, seat, 2), open) << o.name << " seat " << seat;
            EXPECT_TRUE(blackjack::isCardFaceUpIn(s, 3, seat, 3)) << o.name;
            EXPECT_TRUE(blackjack::isCardFaceUpIn(s, 3, seat, 15)) << o.name;
            s.cardOpen[seat][2] = 1;
            EXPECT_TRUE(blackjack::isCardFaceUpIn(s, 3, seat, 2)) << o.name << " turned up";
        }
        for (auto [seat, position] : {std::pair{0, 1}, {4, 1}, {1, 0}, {1, 16}, {-1, 2}})
            EXPECT_FALSE(blackjack::isCardFaceUpIn(s, 3, seat, position)) << seat << "/" << position;
    }
}

// The options' list entries give the flags the face-up rule reads.
TEST_F(BlackjackRulesTest, SecondCardOptionsAndTheirFaces) {
    struct Case {
        int32_t entry;
        uint8_t seventeen;
        bool dealerSecondUp, playerSecondUp;
    } cases[] = {{1, 0, true, true},  {2, 0, false, true}, {3, 0, false, false},
                 {1, 1, false, false}, {2, 1, false, false}};
    for (const Case& c : cases) {
        TBlackjackState s;
        s.seventeenAndFour = c.seventeen;
        s.dealerSeat = 3;
        blackjack::applySecondCardOption(s, c.entry);
        EXPECT_EQ(blackjack::isCardFaceUpIn(s, 4, 3, 2), c.dealerSecondUp) << c.entry << " " << int(c.seventeen);
        EXPECT_TRUE(blackjack::isCardFaceUpIn(s, 4, 1, 2)) << "the player's own, " << c.entry << " " << int(c.seventeen);
        EXPECT_EQ(blackjack::isCardFaceUpIn(s, 4, 4, 2), c.playerSecondUp) << c.entry << " " << int(c.seventeen);
    }
}

TEST_F(BlackjackRulesTest, SeatsInTheMatchAndSeatsStillPlaying) {
    TBlackjackState s;
    s.dealerSeat = 2;
    s.seats[1].inHand = 2;
    s.seats[2].inHand = 1;  // the dealer still to play does not count
    s.seats[3].inHand = 0;
    EXPECT_TRUE(blackjack::noSeatStillPlayingIn(s, 3));
    EXPECT_TRUE(blackjack::isSeatInGameIn(s, 3, 1));
    EXPECT_TRUE(blackjack::isSeatInGameIn(s, 3, 2));
    EXPECT_FALSE(blackjack::isSeatInGameIn(s, 3, 3));
    EXPECT_FALSE(blackjack::isSeatInGameIn(s, 3, 4));
    EXPECT_FALSE(blackjack::isSeatInGameIn(s, 3, 0));
    s.seats[3].inHand = 1;
    EXPECT_FALSE(blackjack::noSeatStillPlayingIn(s, 3));
}

TEST_F(BlackjackRulesTest, DealerPlaysTheSoft17BoxAndDecidesIn17und4) {
    using M = blackjack::DealerMove;
    struct Case {
        R ranks;
        bool seventeen, hitsSoft17;
        M move;
    } cases[] = {
        {{T, kRank6}, false, false, M::draw},
        {{T, kRank7}, false, true, M::stand},
        {{A, kRank6}, false, false, M::stand},
        {{A, kRank6}, false, true, M::draw},
        {{A, kRank2, kRank4}, false, true, M::stand},  // a soft 17 of three cards stands
        {{A, kRank5}, false, false, M::draw},
        {{K, Q, kRank5}, false, true, M::stand},
        {{kRank7, kRank8}, true, false, M::decide},
        {{A, A}, true, false, M::decide},
        {{A, T, kRank7}, true, false, M::stand},  // above 21 he is done
    };
    for (const Case& c : cases)
        EXPECT_EQ(blackjack::dealerMove(c.ranks, c.seventeen, c.hitsSoft17), c.move)
            << c.ranks.size() << " " << c.seventeen << c.hitsSoft17;
}

TEST_F(BlackjackRulesTest, ClampBetKeepsWithinTheLimitsAndTheMoney) {
    struct Case {
        int32_t amount, minBet, maxBet, money, bet;
    } cases[] = {
        {6, 2, 20, 100, 6},   {1, 2, 20, 100, 2},    {30, 2, 20, 100, 20},  {30, 2, 20, 7, 7},
        {6, 2, 20, 1, -1},    {-5, 0, 10, 100, 0},   {2, 0, 10, 0, 0},      {kUnlimited, 10, kUnlimited, 500, 500},
        {3, 1, 10, 2, 2},     {3, 10, 50, 9, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blackjack::clampBetWithin(c.amount, c.minBet, c.maxBet, c.money), c.bet)
            << c.amount << " " << c.minBet << ".." << c.maxBet << " " << c.money;
}

// Pressing every button in any order never leaves the limits or the seat's money.
TEST_F(BlackjackRulesTest, StakeButtonsNeverPassTheLimits) {
    struct Case {
        bool seventeen;
        int32_t minBet, maxBet, money;
        std::vector<int32_t> presses, stakes;
    } cases[] = {
        {false, 2, 20, 100, {1, 1, 3, 3, 2, 4, 4}, {4, 6, 20, 20, 18, 2, 2}},
        {false, 0, kUnlimited, 30, {3, 3, 2, 4, 4}, {20, 30, 28, 8, 0}},
        {true, 1, 10, 100, {1, 3, 3, 2, 4}, {2, 7, 10, 9, 4}},
        {true, 5, 50, 12, {3, 3, 1, 4, 2}, {10, 12, 12, 7, 6}},
        {false, 10, 80, 8, {1, 3}, {-1, -1}},
    };
    for (const Case& c : cases) {
        TBlackjackState s;
        s.seventeenAndFour = c.seventeen;
        s.minBet = c.minBet;
        s.maxBet = c.maxBet;
        s.currentBet = c.minBet;
        for (size_t i = 0; i < c.presses.size(); ++i) {
            const int32_t stake = blackjack::pressStakeButton(s, c.presses[i], c.money);
            EXPECT_EQ(stake, c.stakes[i]) << c.minBet << ".." << c.maxBet << " press " << i;
            EXPECT_EQ(s.lastBet, stake);
            if (stake >= 0) {
                EXPECT_GE(stake, c.minBet);
                EXPECT_LE(stake, c.maxBet);
                EXPECT_LE(stake, c.money);
            }
        }
    }
    EXPECT_EQ(blackjack::stakeStep(0, false), 0);
    EXPECT_EQ(blackjack::stakeStep(5, true), 0);
}

TEST_F(BlackjackRulesTest, DoublingIsOfferedOnlyWhereItIsAllowedAndPaidFor) {
    struct Case {
        uint8_t allowed, seventeen;
        int32_t money, bet, cards;
        bool offered;
    } cases[] = {
        {1, 0, 10, 10, 2, true},  {0, 0, 10, 10, 2, false}, {1, 1, 10, 10, 2, false},
        {1, 0, 9, 10, 2, false},  {1, 0, 50, 10, 3, false}, {1, 0, 50, 0, 1, true},
    };
    for (const Case& c : cases) {
        TBlackjackState s;
        s.doublingAllowed = c.allowed;
        s.seventeenAndFour = c.seventeen;
        EXPECT_EQ(blackjack::canDoubleWith(s, c.money, c.bet, c.cards), c.offered)
            << int(c.allowed) << int(c.seventeen) << " " << c.money << "/" << c.bet << " " << c.cards;
    }
}

TEST_F(BlackjackRulesTest, SettlementAmounts) {
    struct Case {
        const char* what;
        int32_t player;
        bool natural, twoAces;
        int32_t dealer;
        bool dealerNatural;
        int32_t bet;
        bool seventeen, twoAcesDouble;
        int32_t result, won;
    } cases[] = {
        {"higher wins", 20, false, false, 18, false, 10, false, false, 1, 10},
        {"lower loses", 17, false, false, 19, false, 10, false, false, -1, -10},
        {"tie returns", 18, false, false, 18, false, 10, false, false, 0, 0},
        {"dealer bust", 15, false, false, 25, false, 8, false, false, 1, 8},
        {"Blackjack of 5", 21, true, false, 20, false, 5, false, false, 1, 6},
        {"Blackjack beats 21", 21, true, false, 21, false, 10, false, false, 1, 15},
        {"21 loses to Blackjack", 21, false, false, 21, true, 10, false, false, -1, -10},
        {"both Blackjacks", 21, true, false, 21, true, 10, false, false, 0, 0},
        {"17und4 tie to dealer", 19, false, false, 19, false, 4, true, false, -1, -4},
        {"17und4 higher wins", 20, false, false, 18, false, 4, true, false, 1, 4},
        {"17und4 two Aces double", 21, false, true, 20, false, 4, true, true, 1, 8},
        {"17und4 two Aces single", 21, false, true, 20, false, 4, true, false, 1, 4},
        {"17und4 two Aces tie", 21, false, true, 21, false, 4, true, true, -1, -4},
        {"17und4 dealer bust", 12, false, false, 24, false, 3, true, false, 1, 3},
    };
    for (const Case& c : cases) {
        const blackjack::Settlement s = blackjack::settle(c.player, c.natural, c.twoAces, c.dealer, c.dealerNatural,
                                                          c.bet, c.seventeen, c.twoAcesDouble);
        EXPECT_EQ(s.result, c.result) << c.what;
        EXPECT_EQ(s.won, c.won) << c.what;
    }
    EXPECT_EQ(blackjack::comparedValue(21, true), 22);
    EXPECT_EQ(blackjack::comparedValue(22, false), 0);
    const blackjack::Settlement b = blackjack::bust(7);
    EXPECT_EQ(b.result, -1);
    EXPECT_EQ(b.won, -7);
}

TEST_F(BlackjackRulesTest, ShoeIsRebuiltWhenWornOrEveryGame) {
    struct Case {
        bool newMatch, shuffleEveryGame;
        int32_t used;
        bool seventeen;
        int32_t decks;
        bool rebuilt, kept;
        int32_t size;
    } cases[] = {
        {true, false, 0, false, 1, true, true, 52},   {false, false, 38, false, 2, false, true, 0},
        {false, false, 39, false, 2, true, false, 104}, {false, true, 0, true, 3, true, false, 96},
        {false, false, 39, true, 1, true, false, 32},
    };
    for (const Case& c : cases) {
        reset();
        cg.playerCount = 3;
        TBlackjackState& s = cg.gs.blackjack;
        s.decks = c.decks;
        s.seventeenAndFour = c.seventeen;
        s.shuffleEveryGame = c.shuffleEveryGame;
        s.usedCards = c.used;
        blackjackki::knowledge().shoeSize = -1;
        rng::setSeed(5);
        blackjack::prepareShoe(s, c.newMatch);
        EXPECT_EQ(s.shoeKept, c.kept) << c.used;
        EXPECT_EQ(s.usedCards, c.rebuilt ? 0 : c.used) << c.used;
        EXPECT_EQ(spieler[pileStock].count, c.rebuilt ? c.size : 0) << c.used;
        EXPECT_EQ(blackjackki::knowledge().shoeSize, c.rebuilt ? c.size : -1) << c.used;
        if (c.seventeen && c.rebuilt) {
            for (int32_t i = 1; i <= spieler[pileStock].count; ++i) {
                EXPECT_TRUE(spieler[pileStock].k[i].rank >= kRank7 && spieler[pileStock].k[i].rank <= kRankAce);
            }
        }
    }
}

TEST_F(BlackjackRulesTest, TheDealerSitsInTheMiddleAndChangesOnlyByABlackjack) {
    EXPECT_EQ(blackjack::firstDealer(2), 2);
    EXPECT_EQ(blackjack::firstDealer(3), 2);
    EXPECT_EQ(blackjack::firstDealer(6), 4);
    EXPECT_EQ(blackjack::dealerForNextGame(2, 0, 4), 2);
    EXPECT_EQ(blackjack::dealerForNextGame(2, 3, 4), 3);
    EXPECT_EQ(blackjack::dealerForNextGame(2, 5, 4), 2);
}

TEST_F(BlackjackRulesTest, BankBreaksAboveNineteenThousandNineHundredNinetyNine) {
    TBlackjackState s;
    s.dealerSeat = 2;
    s.rounds = 100;
    s.minBet = 2;
    blackjack::SeatMoney money = {500, 30000, 19999, 0, 0, 0};
    EXPECT_FALSE(blackjack::bankBrokenBy(s, 3, money));  // the dealer's own money does not count
    EXPECT_FALSE(blackjack::matchOverWith(s, 3, money, 5, false));
    EXPECT_EQ(s.seats[2].reach, 30000);
    money[3] = 20000;
    EXPECT_TRUE(blackjack::bankBrokenBy(s, 3, money));
    EXPECT_TRUE(blackjack::matchOverWith(s, 3, money, 5, false));
    money[3] = 10;
    EXPECT_TRUE(blackjack::matchOverWith(s, 3, money, 100, false));  // the rounds are played
    money[1] = 1;
    EXPECT_TRUE(blackjack::matchOverWith(s, 3, money, 5, false));  // seat 1 cannot pay the minimum
    EXPECT_FALSE(blackjack::matchOverWith(s, 3, money, 5, true));  // self-play plays on
}

TEST_F(BlackjackRulesTest, PlacesOfSeatsThatCannotPayAndTheHumansPlace) {
    struct Case {
        const char* what;
        int32_t n, dealer;
        blackjack::SeatMoney money;
        std::vector<int32_t> inHand;
        std::vector<int32_t> places;
        int32_t human;
    } cases[] = {
        {"all can pay, dealer 2", 3, 2, {50, 50, 50, 0, 0, 0}, {1, 1, 1}, {0, 0, 0}, 2},
        {"seat 3 broke", 3, 2, {50, 50, 1, 0, 0, 0}, {1, 1, 1}, {0, 0, 3}, 1},
        {"two broke of five", 5, 3, {50, 1, 50, 0, 50, 0}, {1, 1, 1, 1, 1}, {0, 4, 0, 4, 0}, 2},
        {"broke dealer keeps his seat", 3, 2, {50, 0, 50, 0, 0, 0}, {1, 1, 1}, {0, 0, 0}, 2},
        {"seat out already", 4, 3, {50, 0, 50, 1, 0, 0}, {1, 0, 1, 1}, {0, 0, 0, 3}, 1},
        {"human is the dealer", 3, 1, {50, 50, 50, 0, 0, 0}, {1, 1, 1}, {0, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        for (bool keep : {true, false}) {
            TBlackjackState s;
            s.minBet = 2;
            s.dealerSeat = c.dealer;
            for (int32_t seat = 1; seat <= c.n; ++seat)
                s.seats[seat].inHand = c.inHand[seat - 1];
            EXPECT_EQ(blackjack::humanPlaceWith(s, c.n, c.money), c.human) << c.what;
            blackjack::markEliminated(s, c.n, c.money, keep);
            for (int32_t seat = 1; seat <= c.n; ++seat) {
                EXPECT_EQ(s.seats[seat].place, c.places[seat - 1]) << c.what << " seat " << seat;
                const bool leaves = c.places[seat - 1] != 0 && !keep;
                EXPECT_EQ(s.seats[seat].inHand, leaves ? 0 : c.inHand[seat - 1]) << c.what << " seat " << seat;
            }
        }
    }
}

TEST_F(BlackjackRulesTest, HighscoreValueAndTable) {
    EXPECT_EQ(blackjack::highscoreValue(400, 1), 800);
    EXPECT_EQ(blackjack::highscoreValue(400, 2), 10000);
    EXPECT_EQ(blackjack::highscoreValue(400, 3), 10000);
    EXPECT_EQ(blackjack::highscoreValue(-5, 2), 0);
    EXPECT_EQ(blackjack::highscoreValue(kUnlimited, 2), kUnlimited);
    EXPECT_EQ(blackjack::highscoreTable(1), 1);
    EXPECT_EQ(blackjack::highscoreTable(2), 2);
    EXPECT_EQ(blackjack::highscoreTable(3), 3);
    EXPECT_EQ(blackjack::highscoreTable(0), 1);
    Arr1<int32_t, 6> levels = {1, 3, 2, 3, 1, 1};
    EXPECT_EQ(blackjack::lowestOpponentLevelOf(levels, 4), 2);  // seat 1 is not an opponent
    EXPECT_EQ(blackjack::lowestOpponentLevelOf(levels, 2), 3);
    EXPECT_EQ(blackjack::lowestOpponentLevelOf(levels, 5), 1);
}

TEST_F(BlackjackRulesTest, RoundsOfTheOptionText) {
    struct Case {
        const char* text;
        int32_t rounds;
    } cases[] = {{"100 Runden", 100}, {"5 Runden", 5}, {"Unbegrenzt", 99999}, {"", 99999},
                 {"20", 20},          {"9x Runden", 99999}, {"99999999 Runden", 99999}};
    for (const Case& c : cases)
        EXPECT_EQ(blackjack::roundsOfText(c.text), c.rounds) << c.text;
}

TEST_F(BlackjackRulesTest, SeatOffsetsAroundTheDealer) {
    // Five seats, dealer 3: seat 2 sits before him, 4 and 5 after him, seat 1 at the middle.
    const int32_t expected[6] = {0, 0, -1, 0, 2, 1};
    for (int32_t seat = 1; seat <= 5; ++seat)
        EXPECT_EQ(blackjack::seatOffsetFromDealerIn(seat, 5, 3), expected[seat]) << seat;
    EXPECT_EQ(blackjack::seatOffsetFromDealerIn(pileStock, 5, 3), 0);
}

}  // namespace
