// The Blackjack computer player: counting, bets, doubling, drawing by level and its reactions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "controller/central.h"
#include "core/base/rng.h"
#include "core/cards/cards.h"
#include "games/casino/blackjack.h"
#include "games/casino/blackjackki.h"

namespace {

using Ranks = std::vector<int8_t>;

class BlackjackAITest : public ::testing::Test {
protected:
    void SetUp() override {
        central::createController();
        clearTable();
        cg.playerCount = 3;
        cg.gs.akspieler = 3;
        TBlackjackState& s = cg.gs.blackjack;
        s.dealerSeat = 2;
        s.decks = 1;
        s.minBet = 2;
        s.maxBet = 80;
        rng::setSeed(11);
        blackjackki::startShoe(52);
    }
    void TearDown() override {
        clearTable();
        cg.gs.blackjack = TBlackjackState{};
        cg.playerCount = 0;
        cg.gs.akspieler = 0;
        cg.gs.gamesPlayed = 0;
        for (int32_t seat = 1; seat <= 6; ++seat)
            cg.gs.seatSettings[seat][0] = 0;
        central::releaseController();
    }
    static void clearTable() {
        for (int32_t p = 1; p <= kPileCount; ++p)
            spieler[p].count = 0;
    }
    static void deal(int32_t seat, const Ranks& ranks, int8_t suit = kHerz) {
        spieler[seat].count = static_cast<int32_t>(ranks.size());
        for (size_t i = 0; i < ranks.size(); ++i) {
            spieler[seat].k[static_cast<int32_t>(i) + 1].rank = ranks[i];
            spieler[seat].k[static_cast<int32_t>(i) + 1].suit = suit;
        }
    }
    static TCardCode card(int8_t rank, int8_t suit = kPik) { return TCardCode{rank, suit, 0}; }
};

TEST_F(BlackjackAITest, HiLoInBothDecks) {
    struct Case {
        int8_t rank;
        int32_t blackjack, seventeen;
    } cases[] = {{kRank2, 1, 1},  {kRank6, 1, 1},      {kRank7, 0, 0},     {kRank8, 0, 0},
                 {kRank9, 0, 0},  {kRank10, -1, -1},   {kRankJack, -1, 1}, {kRankQueen, -1, 1},
                 {kRankKing, -1, 1}, {kRankAce, -1, -1}};
    for (const Case& c : cases) {
        cg.gs.blackjack.seventeenAndFour = 0;
        EXPECT_EQ(blackjackki::countValue(c.rank), c.blackjack) << int(c.rank);
        cg.gs.blackjack.seventeenAndFour = 1;
        EXPECT_EQ(blackjackki::countValue(c.rank), c.seventeen) << int(c.rank);
    }
}

// A card counts when it lands face up from the deal, the shoe, a turn or a re-laying; a face-down
// hole card waits until it is turned up, and cards going under the shoe never count.
TEST_F(BlackjackAITest, CountingByEventAndFace) {
    struct Step {
        int32_t event;
        bool faceUp;
        int8_t rank;
        int32_t count, landed;
    } steps[] = {
        {0, true, kRank5, 1, 1},     {0, false, kRank4, 1, 1},   // the hole card lies face down
        {1, true, kRankKing, 0, 2},  {2, true, kRank3, 0, 2},    // under the shoe: not counted
        {-1, true, kRank3, 0, 2},    {3, true, kRank4, 1, 3},    // the hole card turned up counts once
        {4, true, kRank6, 2, 4},     {1, false, kRank2, 2, 4},
    };
    for (const Step& s : steps) {
        blackjackki::onCardMoved(s.event, s.faceUp, card(s.rank), 1);
        EXPECT_EQ(blackjackki::knowledge().count, s.count) << s.event << " " << int(s.rank);
        EXPECT_EQ(blackjackki::knowledge().landed, s.landed) << s.event << " " << int(s.rank);
    }
    const blackjackki::Knowledge& k = blackjackki::knowledge();
    EXPECT_EQ(k.seenCount, 5);
    EXPECT_EQ(k.seen[2].rank, kRank5);
    EXPECT_EQ(k.seen[5].rank, kRank6);
}

TEST_F(BlackjackAITest, ANewShoeStartsTheKnowledgeAgainWithStylesForEverySeat) {
    blackjackki::onCardMoved(1, true, card(kRank2), 1);
    rng::setSeed(3);
    blackjackki::startShoe(104);
    const blackjackki::Knowledge& k = blackjackki::knowledge();
    EXPECT_EQ(k.count, 0);
    EXPECT_EQ(k.landed, 0);
    EXPECT_EQ(k.shoeSize, 104);
    EXPECT_EQ(k.seenCount, 1);
    EXPECT_EQ(k.seen.size(), 105u);
    for (int32_t seat = 1; seat <= 3; ++seat) {
        EXPECT_GE(k.zeroAllowance[seat], 0);
        EXPECT_LE(k.zeroAllowance[seat], 3);
        EXPECT_GE(k.style[seat], 0);
        EXPECT_LE(k.style[seat], 2);
    }
}

// The knowledge is not saved: a loaded game counts afresh on a shoe of its own size.
TEST_F(BlackjackAITest, ALoadedGameStartsTheKnowledgeForItsOwnShoe) {
    for (int8_t r : {kRank2, kRank3, kRank4})
        blackjackki::onCardMoved(1, true, card(r), 1);
    TBlackjackState loaded;
    loaded.decks = 3;
    loaded.seventeenAndFour = 1;
    blackjackki::restartForLoadedGame(loaded);
    EXPECT_EQ(blackjackki::knowledge().shoeSize, 96);
    EXPECT_EQ(blackjackki::knowledge().count, 0);
    EXPECT_EQ(blackjackki::knowledge().seenCount, 1);
    loaded.seventeenAndFour = 0;
    loaded.decks = 2;
    blackjackki::restartForLoadedGame(loaded);
    EXPECT_EQ(blackjackki::knowledge().shoeSize, 104);
}

TEST_F(BlackjackAITest, BetStylesWithTheZeroAllowance) {
    struct Case {
        const char* what;
        int32_t style, count, minBet, maxBet, money, allowance, gamesPlayed, bet;
    } cases[] = {
        {"strictly on count 3", blackjackki::kStrictly, 3, 2, 80, 500, 2, 0, 6},
        {"strictly clamped to maxBet", blackjackki::kStrictly, 30, 2, 20, 500, 2, 0, 20},
        {"strictly clamped to money", blackjackki::kStrictly, 3, 2, 80, 5, 2, 0, 5},
        {"strictly cold shoe", blackjackki::kStrictly, -2, 4, 80, 500, 2, 0, 4},
        {"strictly B is at least 2", blackjackki::kStrictly, 2, 0, 80, 500, 2, 0, 4},
        {"zero bet uses allowance", blackjackki::kStrictly, 0, 0, 80, 500, 2, 0, 0},
        {"allowance spent forces 2", blackjackki::kStrictly, 0, 0, 80, 500, 1, 0, 2},
        {"forced 2 clamped to money", blackjackki::kStrictly, 0, 0, 80, 1, 1, 0, 1},
        {"random with no spread", blackjackki::kRandomly, 0, 10, 10, 500, 2, 0, 10},
    };
    for (const Case& c : cases) {
        TBlackjackState& s = cg.gs.blackjack;
        s.minBet = c.minBet;
        s.maxBet = c.maxBet;
        cg.gs.gamesPlayed = c.gamesPlayed;
        blackjackki::Knowledge& k = blackjackki::knowledge();
        k.count = c.count;
        k.style[3] = c.style;
        k.zeroAllowance[3] = c.allowance;
        EXPECT_EQ(blackjackki::chooseBet(c.money), c.bet) << c.what;
    }
}

// Random and increasing bets stay within their ranges over many draws.
TEST_F(BlackjackAITest, RandomAndIncreasingBetsStayInTheirRanges) {
    blackjackki::Knowledge& k = blackjackki::knowledge();
    TBlackjackState& s = cg.gs.blackjack;
    for (int32_t maxBet : {20, blackjack::kUnlimitedBet}) {
        s.minBet = 2;
        s.maxBet = maxBet;
        for (int32_t i = 0; i < 200; ++i) {
            k.style[3] = blackjackki::kRandomly;
            k.zeroAllowance[3] = 3;
            const int32_t bet = blackjackki::chooseBet(1000);
            EXPECT_GE(bet, 2);
            EXPECT_LE(bet, 10);
            EXPECT_EQ(bet % 2, 0);
        }
    }
    s.maxBet = 80;
    cg.gs.gamesPlayed = 9;
    k.count = 2;
    std::vector<int32_t> seen;
    for (int32_t i = 0; i < 100; ++i) {
        k.style[3] = blackjackki::kIncreasingly;
        k.zeroAllowance[3] = 3;
        const int32_t bet = blackjackki::chooseBet(1000);
        EXPECT_TRUE(bet == 4 || bet == 16) << bet;  // 2 x count, plus min(2 x 9, 12) half the time
        seen.push_back(bet);
    }
    EXPECT_NE(std::count(seen.begin(), seen.end(), 4), 0);
    EXPECT_NE(std::count(seen.begin(), seen.end(), 16), 0);
}

TEST_F(BlackjackAITest, DoublingByLevel) {
    struct Case {
        Ranks hand;
        int8_t dealerCard;
        bool doubles;
    } cases[] = {
        {{kRank4, kRank5}, kRank6, true},   {{kRank4, kRank5}, kRank7, false},
        {{kRank4, kRank6}, kRank9, true},   {{kRank4, kRank6}, kRank10, false},
        {{kRank5, kRank6}, kRankAce, true}, {{kRank5, kRank7}, kRank2, false},
        {{kRank2, kRank6}, kRank2, false},
    };
    cg.gs.seatSettings[3][0] = 2;
    for (const Case& c : cases) {
        deal(3, c.hand);
        deal(2, {c.dealerCard, kRank10});
        EXPECT_EQ(blackjackki::wantsDouble(), c.doubles) << int(c.dealerCard);
        cg.gs.seatSettings[3][0] = 3;
        EXPECT_EQ(blackjackki::wantsDouble(), c.doubles) << int(c.dealerCard);
        cg.gs.seatSettings[3][0] = 2;
    }
}

TEST_F(BlackjackAITest, DrawingByTheLevelTwoTable) {
    EXPECT_FALSE(blackjackki::drawByTable(12, 12, 4));
    EXPECT_TRUE(blackjackki::drawByTable(12, 12, 3));
    EXPECT_TRUE(blackjackki::drawByTable(16, 16, 10));
    EXPECT_FALSE(blackjackki::drawByTable(17, 17, 11));
    EXPECT_FALSE(blackjackki::drawByTable(12, 12, 6));
    EXPECT_TRUE(blackjackki::drawByTable(11, 11, 5));
    cg.gs.seatSettings[3][0] = 2;
    deal(3, {kRank10, kRank2});
    deal(2, {kRank4, kRank9});
    EXPECT_FALSE(blackjackki::wantsCard());
    deal(2, {kRank3, kRank9});
    EXPECT_TRUE(blackjackki::wantsCard());
}

TEST_F(BlackjackAITest, EveryLevelStandsOn21AndTheBeginnerNeverDrawsFrom16) {
    deal(2, {kRank5, kRank9});
    for (int32_t level : {1, 2, 3}) {
        cg.gs.seatSettings[3][0] = level;
        deal(3, {kRankAce, kRankKing});
        EXPECT_FALSE(blackjackki::wantsCard()) << level;
        deal(3, {kRank7, kRank7, kRank7});
        EXPECT_FALSE(blackjackki::wantsCard()) << level;
    }
    for (int32_t i = 0; i < 50; ++i)
        EXPECT_FALSE(blackjackki::drawBeginner(16, 16));
    int32_t draws = 0;
    for (int32_t i = 0; i < 200; ++i)
        draws += blackjackki::drawBeginner(15, 15) ? 1 : 0;
    EXPECT_GT(draws, 50);
    EXPECT_LT(draws, 150);
}

TEST_F(BlackjackAITest, ProLevelCountsTheChanceOfBusting) {
    cg.gs.seatSettings[3][0] = 3;
    deal(2, {kRank10, kRank9});
    // Holding 11: nothing is worth 11 with Aces counted 1, so it draws.
    deal(3, {kRank5, kRank6});
    EXPECT_TRUE(blackjackki::drawByBustChance(11, 11));
    // Holding 20 in a fresh deck: every card but the Aces busts, 46 of the 50 it has not seen.
    deal(3, {kRank10, kRankKing});
    EXPECT_FALSE(blackjackki::drawByBustChance(20, 20));
    // Holding 14 (a pair of the same card counts as one seen): 8s up to Kings bust, 24 of 51.
    deal(3, {kRank7, kRank7});
    EXPECT_TRUE(blackjackki::drawByBustChance(14, 14));
    // Holding 16: 30 of 50 is exactly 0.6, and it stands ...
    deal(3, {kRank10, kRank6});
    EXPECT_FALSE(blackjackki::drawByBustChance(16, 16));
    // ... until six high cards have been seen: 24 of 44.
    for (int8_t r : {kRank8, kRank9, kRank10, kRankJack, kRankQueen, kRankKing})
        blackjackki::onCardMoved(1, true, card(r, kKreuz), 1);
    EXPECT_TRUE(blackjackki::drawByBustChance(16, 16));
}

// A small shoe seen to its last card leaves nothing to count on: the seat decides by the table.
TEST_F(BlackjackAITest, ProLevelWithNoUnseenCardDecidesByTheTable) {
    cg.gs.seatSettings[3][0] = 3;
    for (int8_t suit = kKreuz; suit <= kKaro; ++suit)
        for (int8_t rank = kRank7; rank <= kRank6; ++rank)
            blackjackki::onCardMoved(1, true, card(rank, suit), 1);
    deal(3, {kRank10, kRank2});
    deal(2, {kRank3, kRank9});
    EXPECT_TRUE(blackjackki::drawByBustChance(12, 12));  // 12 against a 3: the table draws
    EXPECT_TRUE(blackjackki::wantsCard());
    deal(2, {kRank4, kRank9});
    EXPECT_FALSE(blackjackki::drawByBustChance(12, 12));  // 12 against a 4: the table stands
}

TEST_F(BlackjackAITest, RemarksAndTheirImportances) {
    using Rx = blackjackki::Reaction;
    EXPECT_EQ(blackjackki::maxBetRemark(), (Rx{3, 11, 11, 82}));
    // Standing or drawing outside 12..15: no remark, and no random number is drawn.
    for (int32_t value : {5, 11, 16, 20}) {
        const uint32_t before = rng::seed();
        EXPECT_FALSE(blackjackki::playRemark(value, true).any()) << value;
        EXPECT_FALSE(blackjackki::playRemark(value, false).any()) << value;
        EXPECT_EQ(rng::seed(), before);
    }
    EXPECT_EQ(blackjackki::playRemark(15, false), (Rx{3, 23, 23, 80}));
    EXPECT_FALSE(blackjackki::playRemark(15, true).any());
    int32_t hesitant = 0, standing = 0, drawing = 0;
    for (int32_t i = 0; i < 400; ++i) {
        const Rx stand = blackjackki::playRemark(13, false);
        if (stand == Rx{3, 25, 25, 84}) {
            ++hesitant;
        } else {
            EXPECT_EQ(stand, (Rx{3, 23, 23, 80}));
            ++standing;
        }
        const Rx draw = blackjackki::playRemark(12, true);
        if (draw == Rx{3, 24, 24, 75}) {
            ++drawing;
        } else {
            EXPECT_EQ(draw, (Rx{3, 25, 25, 84}));
        }
    }
    EXPECT_GT(hesitant, 160);  // about 0.55 of 400
    EXPECT_LT(hesitant, 280);
    EXPECT_GT(standing, 100);
    EXPECT_GT(drawing, 100);
}

TEST_F(BlackjackAITest, EmotionsAfterTheResult) {
    using Rx = blackjackki::Reaction;
    struct Case {
        int32_t value, result, dealer, seats;
        Rx reaction;
    } cases[] = {
        {21, 1, 20, 3, {0, 3, 0, 84}},  {20, 1, 17, 3, {0, 1, 0, 80}},  {19, 1, 17, 3, {0, 2, 0, 82}},
        {15, 1, 0, 3, {0, 1, 0, 80}},   {21, -1, 21, 4, {0, -3, 0, 78}}, {17, -1, 20, 4, {0, -1, 0, 74}},
        {19, -1, 20, 5, {0, -2, 0, 74}}, {25, -1, 18, 2, {0, -2, 0, 80}}, {18, 0, 18, 6, {0, -2, 0, 84}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blackjackki::resultReaction(c.value, c.result, c.dealer, c.seats), c.reaction)
            << c.value << " " << c.result << " " << c.dealer;
}

}  // namespace
