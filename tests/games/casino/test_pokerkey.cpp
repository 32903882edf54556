// The fast ranking key against the evaluator's comparison: on seeded samples of seven-card hands
// and families rich in flushes and straights, two hands order alike under both.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
