// The fast ranking key against the evaluator's comparison: on seeded samples of seven-card hands
// and families rich in flushes and straights, two hands order alike under both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/rng.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips_eval.h"
#include "games/casino/pokerkey.h"

namespace {

const int8_t kRankCodes[13] = {kRank2, kRank3, kRank4, kRank5, kRank6, kRank7, kRank8,
                               kRank9, kRank10, kRankJack, kRankQueen, kRankKing, kRankAce};

// Seven different cards drawn from the deck's cards whose rank index and suit the family allows.
struct Family {
    const char* name;
    int32_t hands;
    int32_t suits;     // suits 1..suits
    uint32_t ranks;    // a 13-bit mask of rank indexes 0 (2) .. 12 (Ace)
};

void deal(const Family& f, TCardCode* out) {
    TCardCode deck[52];
    int32_t n = 0;
    for (int32_t s = 1; s <= f.suits; ++s)
        for (int32_t r = 0; r < 13; ++r)
            if (f.ranks & (1u << r)) {
                deck[n].rank = kRankCodes[r];
                deck[n].suit = static_cast<int8_t>(s);
                ++n;
            }
    for (int32_t i = 0; i < 7; ++i) {
        const int32_t j = i + static_cast<int32_t>(rng::randomInt(static_cast<uint32_t>(n - i)));
        std::swap(deck[i], deck[j]);
        out[i] = deck[i];
    }
}

int32_t keyOrder(uint32_t a, uint32_t b) {
    return a > b ? 1 : (a < b ? 2 : 0);
}

std::string text(const TCardCode* c) {
    std::string s;
    for (int32_t i = 0; i < 7; ++i)
        s += std::to_string(c[i].rank) + "/" + std::to_string(c[i].suit) + " ";
    return s;
}

TEST(PokerKey, OrdersSeededHandsAsTheEvaluatorsComparisonDoes) {
    poker::setCardOrder();
    rng::setSeed(41);
    const Family families[] = {
        {"the whole deck", 1000000, 4, 0x1FFF},
        {"two suits: flushes", 100000, 2, 0x1FFF},
        {"one suit but for the deal's spread: straight flushes", 20000, 2, 0x1F0F},
        {"2 to 7 and the Ace: wheels and low straights", 100000, 4, 0x103F},
        {"Ten to Ace with the wheel's cards: Broadway and royal flushes", 100000, 3, 0x1F0F},
    };
    for (const Family& f : families) {
        TCardCode prev[7], cur[7];
        pokerchips::TPokerHandValue prevValue, value;
        uint32_t prevKey = 0;
        int32_t faults = 0;
        for (int32_t h = 0; h < f.hands && faults < 5; ++h) {
            deal(f, cur);
            THand64 list;
            for (int32_t i = 0; i < 7; ++i)
                list.k[i + 1] = cur[i];
            list.count = 7;
            pokerchips::evaluateHand(list, false, value);
            const uint32_t key = pokerkey::rank7(cur, 7);
            if (pokerkey::categoryOf(key) != value.category) {
                ADD_FAILURE() << f.name << ": category " << pokerkey::categoryOf(key) << " for " << text(cur)
                              << ", the evaluator " << int(value.category);
                ++faults;
            }
            if (h > 0 && keyOrder(key, prevKey) != poker::compareHandValues(value, prevValue)) {
                ADD_FAILURE() << f.name << ": " << text(cur) << " against " << text(prev);
                ++faults;
            }
            std::copy(cur, cur + 7, prev);
            prevValue = value;
            prevKey = key;
        }
    }
}

TEST(PokerKey, FewerCardsAndTheWheel) {
    poker::setCardOrder();
    auto key = [](std::initializer_list<TCardCode> cards) { return pokerkey::rank7(cards.begin(), int32_t(cards.size())); };
    auto c = [](int8_t rank, int8_t suit) {
        TCardCode x;
        x.rank = rank, x.suit = suit;
        return x;
    };
    EXPECT_EQ(key({}), 0u);
    EXPECT_EQ(pokerkey::categoryOf(key({c(kRankQueen, 1), c(kRankQueen, 3)})), 2);
    EXPECT_GT(key({c(kRankQueen, 1), c(kRank9, 3)}), key({c(kRankQueen, 2), c(kRank8, 3)}));
    const uint32_t wheel = key({c(kRankAce, 1), c(kRank2, 2), c(kRank3, 3), c(kRank4, 4), c(kRank5, 1)});
    const uint32_t six = key({c(kRank6, 1), c(kRank2, 2), c(kRank3, 3), c(kRank4, 4), c(kRank5, 1)});
    EXPECT_EQ(pokerkey::categoryOf(wheel), 5);
    EXPECT_LT(wheel, six);
}

// "As" = Ace of suit s; ranks 23456789TJQKA, suits c d h s (1..4); cards apart by one space.
std::vector<TCardCode> cardsOf(const std::string& t) {
    static const std::string ranks = "23456789TJQKA", suits = "cdhs";
    std::vector<TCardCode> out;
    for (size_t i = 0; i + 1 < t.size(); i += 3) {
        TCardCode c;
        c.rank = kRankCodes[ranks.find(t[i])];
        c.suit = static_cast<int8_t>(suits.find(t[i + 1]) + 1);
        out.push_back(c);
    }
    return out;
}

THand64 listOf(const std::vector<TCardCode>& cards) {
    THand64 list;
    for (const TCardCode& c : cards)
        list.k[++list.count] = c;
    return list;
}

// Hands where a lookup could slip: the Ace low and high, flushes of six and seven cards that hide a
// straight flush or differ below the fifth card, two sets of three, three pairs, a pair beside four
// of a kind. Each pair of hands must order as the evaluator's comparison says and as written, and
// each hand's key must be the plain ranking's.
TEST(PokerKey, TrickyHandsOrderAsTheEvaluatorAndThePlainRanking) {
    poker::setCardOrder();
    struct Case {
        const char* a;
        const char* b;
        int32_t order;  // 1 a better, 2 b better, 0 split
    };
    const Case cases[] = {
        {"Ah 2d 3c 4s 5h 9d Jc", "2d 3c 4s 5h 6c 9d Jc", 2},  // the wheel loses to the 6-high
        {"Ah 2d 3c 4s 5h 9d Jc", "As 2c 3d 4h 5s Kd Qc", 0},  // two wheels split, kickers aside
        {"3c 4d 5h 6s 7c Ah 2d", "2d 3c 4s 5h 6c Ad Kc", 1},  // 7-high beats 6-high, not the wheel
        {"Ac Kd Qh Js Tc 2d 3h", "Kc Qd Jh Ts 9c 2d 3h", 1},  // Broadway
        {"Ah 2h 3h 4h 5h Kd Qc", "2h 3h 4h 5h 6h Kd Qc", 2},  // straight flushes from the Ace low
        {"Ah 2h 3h 4h 5h Kd Qc", "Ac Kc Qc Jc 9c 2d 3d", 1},  // the lowest straight flush beats a flush
        {"Ah Kh Qh Jh Th 9h 8h", "Kc Qc Jc Tc 9c 8c 7c", 1},  // royal in seven of a suit
        {"2h 3h 4h 5h 6h Ah Kh", "Ac Kc Qc Jc 9c 8c 7c", 1},  // seven suited: the straight flush inside
        {"Ah Kh 9h 7h 5h 3h 2d", "Ad Kd 9d 7d 5d 4c 2c", 0},  // six suited: the sixth does not count
        {"Ah Kh 9h 7h 5h 3h 2h", "Ad Kd 9d 7d 4d 3d 2d", 1},  // seven suited: the fifth decides
        {"Ah Kh 9h 7h 5h Ac Ad", "As Ks Qs Js 9d 9c 9h", 1},  // a flush beside three Aces
        {"Ks Kh Kd 7c 7s 7d 2h", "Ks Kh Kd Qc Qs 2d 3h", 2},  // two sets: the lower is the pair
        {"Ks Kh Kd 7c 7s 7d 2h", "Ks Kh Kd 8c 8s 2d 2h", 2},  // a set and two pairs: the higher pair
        {"Ks Kh Kd 7c 7s 7d Ah", "Ks Kh Kd 7c 7s 7d 2h", 0},  // full houses: no kicker
        {"Ac Ad Kc Kd Qc Qd 2h", "Ac Ad Kc Kd 3c 3d Jh", 1},  // three pairs: the third is a kicker
        {"Ac Ad Kc Kd Qc Qd 2h", "As Ah Ks Kh Qs 5d 3c", 0},  // ... as good as a single Queen
        {"9c 9d 9h 9s Kc Kd 2h", "9c 9d 9h 9s Qc 3d 2h", 1},  // four of a kind: the pair's rank kicks
        {"9c 9d 9h 9s 8c 8d 8h", "9c 9d 9h 9s 8c 3d 2h", 0},  // ... once
        {"Ac Ad 9c 7h 5s 3d 2h", "Ac Ad 9c 7h 5d 4s 2h", 0},  // a pair keeps three kickers
        {"Ac Kd 9c 7h 5s 3d 2h", "Ac Kd 9c 7h 4s 3d 2h", 1},  // high card keeps five
    };
    for (const Case& c : cases) {
        const std::vector<TCardCode> a = cardsOf(c.a), b = cardsOf(c.b);
        ASSERT_EQ(a.size(), 7u) << c.a;
        ASSERT_EQ(b.size(), 7u) << c.b;
        const uint32_t ka = pokerkey::rank7(a.data(), 7), kb = pokerkey::rank7(b.data(), 7);
        EXPECT_EQ(ka, pokerkey::plainRank7(a.data(), 7)) << c.a;
        EXPECT_EQ(kb, pokerkey::plainRank7(b.data(), 7)) << c.b;
        pokerchips::TPokerHandValue va, vb;
        pokerchips::evaluateHand(listOf(a), false, va);
        pokerchips::evaluateHand(listOf(b), false, vb);
        EXPECT_EQ(poker::compareHandValues(va, vb), c.order) << c.a << " against " << c.b << " (the evaluator)";
        EXPECT_EQ(keyOrder(ka, kb), c.order) << c.a << " against " << c.b;
        EXPECT_EQ(poker::compareHands(listOf(a), listOf(b)), c.order) << c.a << " against " << c.b;
    }
}

// The tables against the plain ranking on a seeded sample of hands of every size, built at once and
// card by card from a shared part, as the win-chance engine builds them.
TEST(PokerKey, SeededHandsOfEverySizeKeyAsThePlainRanking) {
    rng::setSeed(907);
    constexpr int32_t kHands = 100000;
    int32_t checked = 0, faults = 0;
    for (int32_t h = 0; h < kHands && faults < 5; ++h) {
        const int32_t n = h % 8;
        TCardCode cards[7];
        deal({"", 0, 4, 0x1FFF}, cards);
        const uint32_t plain = pokerkey::plainRank7(cards, n);
        pokerkey::Hand7 shared;
        for (int32_t i = 0; i < n / 2; ++i)
            shared.add(pokerkey::rankIndex(cards[i].rank), cards[i].suit);
        pokerkey::Hand7 built = shared;
        for (int32_t i = n / 2; i < n; ++i)
            built.add(pokerkey::rankIndex(cards[i].rank), cards[i].suit);
        if (pokerkey::rank7(cards, n) != plain || built.key() != plain) {
            ADD_FAILURE() << n << " cards " << text(cards) << ": plain key " << plain;
            ++faults;
        }
        ++checked;
    }
    EXPECT_EQ(checked, kHands);
}

// Lists the key cannot take (more than seven cards, a card twice, a Joker) are ranked by the
// evaluator, never read out of bounds.
TEST(PokerKey, ListsTheKeyCannotTakeFallBackToTheEvaluator) {
    poker::setCardOrder();
    TCardCode joker;
    joker.rank = kRankJoker;
    joker.suit = 1;
    struct Case {
        std::vector<TCardCode> a, b;
        const char* what;
    };
    std::vector<TCardCode> withJoker = cardsOf("Ac Ad 9c 7h 5s 3d");
    withJoker.push_back(joker);
    const Case cases[] = {
        {cardsOf("Ac Ad Kc Kd Qc Qd 2h 2c"), cardsOf("Ac Ad Kc Kd Jc Jd 3h"), "eight cards"},
        {cardsOf("Ac Ac Kc Kd Qc 7d 2h"), cardsOf("Ac Ad Kc Kd Jc Jd 3h"), "a card twice"},
        {withJoker, cardsOf("Ac Ad 9c 7h 5s 2d 3h"), "a Joker"},
    };
    for (const Case& c : cases) {
        uint32_t key = 12345;
        EXPECT_FALSE(pokerkey::tryRank(listOf(c.a), key)) << c.what;
        EXPECT_EQ(key, 12345u) << c.what;
        pokerchips::TPokerHandValue va, vb;
        pokerchips::evaluateHand(listOf(c.a), false, va);
        pokerchips::evaluateHand(listOf(c.b), false, vb);
        EXPECT_EQ(poker::compareHands(listOf(c.a), listOf(c.b)), poker::compareHandValues(va, vb)) << c.what;
    }
}

}  // namespace
