// The poker hand evaluator on hand-worked hands: categories, the values that decide, the best
// five, comparisons and names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips_eval.h"

namespace {

using pokerchips::TPokerHandValue;

// "As Td 2c": rank 2..9, T, J, Q, K, A; suit c (Kreuz), s (Pik), h (Herz), d (Karo).
TCardCode pokerCard(const std::string& name) {
    static const std::string ranks = "23456789TJQKA";
    static const int8_t codes[13] = {kRank2, kRank3, kRank4, kRank5, kRank6, kRank7, kRank8,
                                     kRank9, kRank10, kRankJack, kRankQueen, kRankKing, kRankAce};
    static const std::string suits = "cshd";
    TCardCode c;
    c.rank = codes[ranks.find(name[0])];
    c.suit = static_cast<int8_t>(suits.find(name[1]) + 1);
    return c;
}

THand64 pokerHand(const std::string& names) {
    THand64 h;
    for (size_t at = 0; at < names.size();) {
        const size_t end = std::min(names.find(' ', at), names.size());
        if (end > at) {
            h.count = static_cast<int16_t>(h.count + 1);
            h.k[h.count] = pokerCard(names.substr(at, end - at));
        }
        at = end + 1;
    }
    return h;
}

std::string pokerNames(const THand64& h) {
    static const std::string ranks = "23456789TJQKA";
    std::string out;
    for (int32_t i = 1; i <= h.count; ++i) {
        const int32_t v = cardPriority[1][h.k[i].rank];  // 9 .. 21
        out += (i > 1 ? " " : "") + std::string(1, ranks[static_cast<size_t>(v - 9)]) +
               std::string(1, "?cshd"[h.k[i].suit]);
    }
    return out;
}

class PokerEval : public ::testing::Test {
protected:
    void SetUp() override { poker::setCardOrder(); }
    TPokerHandValue eval(const std::string& cards) {
        TPokerHandValue v;
        pokerchips::evaluateHand(pokerHand(cards), true, v);
        return v;
    }
};

// Order values: 2 = 9 .. 9 = 16, T 17, J 18, Q 19, K 20, A 21.
TEST_F(PokerEval, CategoriesDecisiveValuesAndTheBestFive) {
    struct Case {
        const char* name;
        const char* cards;
        int32_t category;
        std::vector<int32_t> d;  // d1..d6
        const char* bestFive;
    } cases[] = {
        {"high card, four kickers", "As Jd 9c 7h 5s 3d 2c", 1, {21, 0, 18, 16, 14, 12}, "As Jd 9c 7h 5s"},
        {"pair, three kickers", "Kd Ks 9c 7h 5s 3d 2c", 2, {20, 0, 16, 14, 12, 0}, "Kd Ks 9c 7h 5s"},
        {"three pairs: the two highest, the third's card a kicker", "Ac Ad Kc Kd Qc Qd 2s", 3,
         {21, 20, 19, 0, 0, 0}, "Ac Ad Kc Kd Qc"},
        {"three of a kind, two kickers", "7c 7d 7h Kd 9s 4c 2h", 4, {14, 0, 20, 16, 0, 0}, "7c 7d 7h Kd 9s"},
        {"two trips: a full house of the higher", "Ac Ad Ah Kc Kd Ks 2s", 7, {21, 20, 0, 0, 0, 0},
         "Ac Ad Ah Kc Kd"},
        {"straight", "9c 8d 7h 6s 5c Kd 2h", 5, {16, 15, 14, 13, 12, 0}, "9c 8d 7h 6s 5c"},
        {"the wheel", "Ac 2d 3h 4s 5c Kd 9h", 5, {21, 12, 10, 9, 21, 0}, "5c 4s 3h 2d Ac"},
        {"7-high, not the wheel", "3c 4d 5h 6s 7c Ad 2h", 5, {14, 13, 12, 11, 10, 0}, "7c 6s 5h 4d 3c"},
        {"flush: its five highest", "Ah Jh 9h 6h 4h 2h Kc", 6, {21, 18, 16, 13, 11, 0}, "Ah Jh 9h 6h 4h"},
        {"full house", "Tc Td Th 4s 4c 9d 2h", 7, {17, 11, 0, 0, 0, 0}, "Tc Td Th 4s 4c"},
        {"four of a kind, one kicker", "8c 8d 8h 8s Qc 9d 2h", 8, {15, 0, 19, 0, 0, 0}, "8c 8d 8h 8s Qc"},
        {"straight flush inside a larger flush", "Kh Qh Jh Th 9h 3h Ac", 9, {20, 19, 18, 17, 16, 0},
         "Kh Qh Jh Th 9h"},
        {"the wheel as a straight flush", "As 2s 3s 4s 5s Kd Qh", 9, {21, 12, 10, 9, 21, 0}, "5s 4s 3s 2s As"},
        {"royal flush", "Ad Kd Qd Jd Td 9d 2c", 10, {21, 20, 19, 18, 17, 0}, "Ad Kd Qd Jd Td"},
        {"two hole cards: a pair", "Qc Qh", 2, {19, 0, 0, 0, 0, 0}, "Qc Qh"},
        {"two hole cards: high card", "Qc 9h", 1, {19, 0, 16, 0, 0, 0}, "Qc 9h"},
    };
    for (const Case& c : cases) {
        const TPokerHandValue v = eval(c.cards);
        EXPECT_EQ(v.category, c.category) << c.name;
        EXPECT_EQ(v.categoryNumber, c.category) << c.name;
        for (int32_t j = 1; j <= 6; ++j)
            EXPECT_EQ(v.d[j], c.d[static_cast<size_t>(j - 1)]) << c.name << ", d" << j;
        EXPECT_EQ(pokerNames(v.bestFive), c.bestFive) << c.name;
    }
}

// A flush whose suit starts after a card of another suit that also fits at the list's very end:
// that first start fails at the end, the next start finds the flush.
TEST_F(PokerEval, AFitAtTheEndOfTheListIsAFailedStartNotTheEndOfTheSearch) {
    const TPokerHandValue v = eval("Ah Ks Qs Js Ts 8s 2h");
    EXPECT_EQ(v.category, pokerchips::kFlush);
    EXPECT_EQ(pokerNames(v.bestFive), "Ks Qs Js Ts 8s");
}

// With A, 2, 3, 4, 5 in the list the straight searches see the Ace behind the 2; the flush
// searched after them takes its cards highest first.
TEST_F(PokerEval, TheWheelsTurnOfTheAceStaysInTheStraightSearches) {
    const TPokerHandValue v = eval("Ah Kh 9h 5h 4h 3c 2c");
    EXPECT_EQ(v.category, pokerchips::kFlush);
    EXPECT_EQ(pokerNames(v.bestFive), "Ah Kh 9h 5h 4h");
    EXPECT_EQ(v.d[3], 16);
    EXPECT_EQ(v.d[5], 11);
    EXPECT_EQ(poker::compareHands(pokerHand("Ah Kh 9h 5h 4h 3c 2c"), pokerHand("Ah Kh 9h 5h 2h Qc Jc")), 1);
}

TEST_F(PokerEval, Comparisons) {
    struct Case {
        const char *a, *b;
        int32_t result;
    } cases[] = {
        {"Ac 2d 3h 4s 5c Kd 9h", "2c 3d 4h 5s 6c Kd 9h", 2},   // the wheel loses to 6-high
        {"Ac 2d 3h 4s 5c Kd 9h", "As 2c 3c 4d 5d Qd 9c", 0},   // two wheels tie
        {"Ah Kh 9h 6h 4h 2c 3c", "Ah Kh 9h 6h 3h 2c 4c", 1},   // two flushes, card by card
        {"Kc Kd 9c 7h 5s 3d 2c", "Kh Ks 9d 7c 5h 3s 2d", 0},   // suits never decide
        {"Kc Kd 9c 7h 5s 3d 2c", "Kh Ks 9d 7c 6h 3s 2d", 2},   // the third kicker
        {"Ac Ad Kc Kd Qc 2d 3s", "Ac Ad Kc Kd Jc 2d 3s", 1},   // two pairs' kicker
        {"8c 8d 8h 8s 2c", "7c 7d 7h 7s Ac", 1},               // a higher category first
        {"9c 8d 7h 6s 5c", "Tc 9d 8h 7s 6c", 2},               // straights from their second card
        {"Qc Qh", "Qd Qs", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(poker::compareHands(pokerHand(c.a), pokerHand(c.b)), c.result) << c.a << " vs " << c.b;
}

std::string fakeFragment(const std::string& key, const std::string&, const std::string&, const std::string&,
                         const std::string&) {
    // The German texts of the plural and French-deck rows the names use.
    if (key == "f_plural_as") return "Asse";
    if (key == "f_plural_könig") return "Könige";
    if (key == "f_plural_6") return "Sechser";
    if (key == "f_plural_10") return "10er";
    if (key == "f_franz_dame") return "Dame";
    if (key == "f_franz_as") return "Ass";
    return "[" + key + "]";
}

TEST_F(PokerEval, NamesInEveryModeAndBothLanguages) {
    textseam::setFragmentLookup(fakeFragment);
    struct Case {
        const char* cards;
        int32_t mode;
        bool german;
        const char* name;
    } cases[] = {
        {"Kc Kd 9c 7h 5s", 1, true, "Paar"},
        {"Kc Kd 9c 7h 5s", 2, true, "Paar (K)"},
        {"Kc Kd 9c 7h 5s", 3, true, "?Paar (Könige)"},
        {"Kc Kd 9c 7h 5s", 3, false, "?Pair (Kings)"},
        {"Ac Ad Ah 6c 6d", 3, true, "?Full House (Asse,Sechser)"},
        {"6c 6d 6h Ac Ad", 3, false, "?Full House (Sixes,Aces)"},
        {"Ac Ad 6c 6d 2h", 2, false, "Two Pairs (A,S)"},
        {"Tc Td 4h 3c 2d", 2, true, "Paar (10)"},
        {"Ac 2d 3h 4s 5c", 3, true, "?Straße (5)"},
        {"Ac 2d 3h 4s 5c", 2, false, "Straight (5)"},
        {"Qh Jh 9h 6h 4h", 3, true, "?Flush (Dame)"},
        {"Ad Kd Qd Jd Td", 3, false, "?Royal Flush (Ace)"},
        {"Ad Kd Qd Jd Td", 1, false, "Royal Flush"},
        {"8c 8d 8h 8s 2c", 1, true, "Poker"},
        {"As Jd 9c 7h 5s", 3, true, "?Höchste Karte (Ass)"},
        {"9c 8d 7h 6s 5c", 2, true, "Straße (9)"},
    };
    for (const Case& c : cases) {
        TPokerHandValue v;
        pokerchips::evaluateHand(pokerHand(c.cards), false, v);
        EXPECT_EQ(pokerchips::handName(v, c.mode, c.german), c.name) << c.cards << " mode " << c.mode;
    }
    textseam::setFragmentLookup(nullptr);
}

TEST_F(PokerEval, ThePatternTableAndItsHelpers) {
    pokerchips::TPokerHandPattern p;
    pokerchips::handPattern(7, p);
    EXPECT_EQ(p.size, 5);
    EXPECT_EQ(p.twoGroups, 1);
    EXPECT_EQ(p.firstGroupSize, 3);
    EXPECT_EQ(p.secondGroupSize, 2);
    EXPECT_EQ(p.sameRank, 1);
    pokerchips::handPattern(11, p);
    EXPECT_EQ(p.size, 0);
    EXPECT_EQ(pokerchips::checkedCategory(0), 0);
    EXPECT_EQ(pokerchips::checkedCategory(10), 10);
    EXPECT_EQ(pokerchips::nextLowerRank(kRank2), kRankAce);
    EXPECT_EQ(pokerchips::nextLowerRank(kRankAce), kRankKing);
    EXPECT_EQ(pokerchips::nthRankValue(pokerHand("Kc Kd 9c"), 2), 16);
    EXPECT_EQ(pokerchips::nthRankValue(pokerHand("Kc Kd 9c"), 3), 0);
    EXPECT_EQ(pokerchips::cardOfOrderValue(21).rank, kRankAce);
    EXPECT_EQ(pokerchips::cardOfOrderValue(99).rank, 0);
    TPokerHandValue empty;
    pokerchips::evaluateHand(THand64(), false, empty);
    EXPECT_EQ(empty.category, 0);
}

}  // namespace
