// The money text of the chip games and Blackjack's bet tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "games/casino/blackjack.h"
#include "games/casino/pokerchips.h"
#include "support/running_game.h"

namespace {

class ChipMoneyTest : public ::testing::Test {
protected:
    void TearDown() override {
        cg.gs.poker.currencyMode = 0;
        cg.gs.blackjack.currencyMode = 0;
        cg.gs.blackjack.seventeenAndFour = 0;
    }
};

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST_F(ChipMoneyTest, MoneyTextInEachCurrency) {
    struct Case {
        int32_t mode, amount;
        bool plus;
        const char* text;
    } cases[] = {
        {2, 0, false, "0 €"},
        {2, 1, false, "25 €"},
        {2, 4, true, "+100 €"},
        {2, -4, true, "- 100 €"},
        {2, 0, true, "0 €"},
        {1, 0, false, "0 ct"},
        {1, 1, false, "2 ct"},
        {1, 3, true, "+6 ct"},
        {1, 49, false, "98 ct"},
        {1, 50, false, "1,00 €"},
        {1, 51, false, "1,02 €"},
        {1, 1234, false, "24,68 €"},
        {1, -51, false, "- 1,02 €"},
        {3, 0, false,
         "$\x1a"
         "0"},
        {3, 4, true, "$\x1a+100"},
        {3, -4, false,
         "- $\x1a"
         "100"},
        // The unlimited bet and the most negative amount still read as their whole value.
        {2, kMax, false, "53687091175 €"},
        {2, kMin, false, "- 53687091200 €"},
        {1, kMax, false, "42949672,94 €"},
    };
    testsupport::RunningGame poker(gameid::kPoker);
    for (const Case& c : cases) {
        cg.gs.poker.currencyMode = c.mode;
        EXPECT_EQ(pokerchips::moneyText(c.amount, c.plus), c.text) << c.mode << " " << c.amount;
    }
}

// Blackjack and "17 und 4" show their own currency; every other game, the menu included,
// Poker's, and cents only while Poker itself runs.
TEST_F(ChipMoneyTest, CurrencyFollowsTheRunningGame) {
    cg.gs.poker.currencyMode = 3;
    cg.gs.blackjack.currencyMode = 1;
    struct Case {
        int game;
        bool cents;
        const char* text;
    } cases[] = {
        {gameid::kBlackjack, true, "8 ct"},
        {gameid::kSiebzehnUndVier, true, "8 ct"},
        {gameid::kPoker, false,
         "$\x1a"
         "100"},
        {gameid::kZibZib, false,
         "$\x1a"
         "100"},
    };
    for (const Case& c : cases) {
        testsupport::RunningGame running(c.game);
        EXPECT_EQ(pokerchips::isCentsMode(), c.cents) << c.game;
        EXPECT_EQ(pokerchips::moneyText(4, false), c.text) << c.game;
    }
    cg.gs.poker.currencyMode = 1;
    testsupport::RunningGame menu(gameid::kZibZib);
    EXPECT_FALSE(pokerchips::isCentsMode());
    EXPECT_EQ(pokerchips::moneyText(4, false), "100 €");
}

TEST_F(ChipMoneyTest, BetTablesByIndex) {
    struct Case {
        int32_t index;
        int32_t min, max;  // Blackjack
        int32_t min17, max17;
    } cases[] = {
        {0, -7, -7, -7, -7}, {1, 0, 10, 1, 10},  {2, 2, 20, 2, 15},     {3, 4, 30, 3, 25},
        {4, 6, 40, 5, 40},   {5, 8, 80, 10, 50}, {6, 10, kMax, -7, -7}, {7, -7, -7, -7, -7},
    };
    testsupport::RunningGame menu(gameid::kZibZib);
    for (const Case& c : cases) {
        EXPECT_EQ(blackjack::minBetOption(c.index, false, -7), c.min) << c.index;
        EXPECT_EQ(blackjack::maxBetOption(c.index, false, -7), c.max) << c.index;
        EXPECT_EQ(blackjack::minBetOption(c.index, true, -7), c.min17) << c.index;
        EXPECT_EQ(blackjack::maxBetOption(c.index, true, -7), c.max17) << c.index;
    }
}

// Without forceAlt the "17 und 4" table still holds while that game runs or its flag is set.
TEST_F(ChipMoneyTest, SeventeenAndFourTableWithoutForce) {
    {
        testsupport::RunningGame running(gameid::kSiebzehnUndVier);
        EXPECT_EQ(blackjack::minBetOption(4, false, 0), 5);
        EXPECT_EQ(blackjack::maxBetOption(6, false, -1), -1);
    }
    testsupport::RunningGame running(gameid::kBlackjack);
    EXPECT_EQ(blackjack::minBetOption(4, false, 0), 6);
    cg.gs.blackjack.seventeenAndFour = 1;
    EXPECT_EQ(blackjack::minBetOption(4, false, 0), 5);
    EXPECT_EQ(blackjack::maxBetOption(2, false, 0), 15);
}

// The scatter value, worked by hand; the sum wraps as 32-bit arithmetic does and the remainder
// keeps its sign.
TEST(ChipScatter, PseudoRandomWrapsAndKeepsTheSign) {
    struct Case {
        int32_t a, b, c;
        int32_t seventySevenths;
    } cases[] = {
        {0, 0, 0, 0},
        {0, 0, 1, 12},                // 5171 = 67 x 77 + 12
        {0, 0, -1, -12},
        {10, 0, 0, 24},               // 412,370 + round(2000 sin 1) = 414,053 = 5377 x 77 + 24
        {0, 10, 0, 9},                // 231,570 + round(4000 sin 1) = 234,936 = 3051 x 77 + 9
        {0, 0, 1000000, 8},           // 5,171,000,000 wraps to 876,032,704
        {0, 0, 500000, -75},          // 2,585,500,000 wraps to -1,709,467,296
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(pokerchips::pseudoRandom(c.a, c.b, c.c), static_cast<float>(c.seventySevenths) / 77.0f)
            << c.a << ", " << c.b << ", " << c.c;
    EXPECT_EQ(pokerchips::pseudoRandom(3, 7, 11), pokerchips::pseudoRandom(3, 7, 11));
}

}  // namespace

