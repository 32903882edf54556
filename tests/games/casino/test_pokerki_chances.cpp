// The exact win-chance engine against a plain enumeration of every runout and every holding of
// one opponent: on the river and the turn with the evaluator's own comparison, on the flop with
// the ranking key (checked against the evaluator on its own); ties never win.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/base/appseam.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips_eval.h"
#include "games/casino/pokerchips_table.h"
#include "games/casino/pokerkey.h"
#include "games/casino/pokerki_chances.h"
#include "games/casino/pokerki_preflop.h"
#include "platform/clock.h"

namespace {

using pokerki::CategoryFigures;
using pokerki::KnownCards;

// "As" = Ace of suit s; ranks 23456789TJQKA, suits c d h s (1..4).
TCardCode pc(const std::string& t) {
    static const std::string ranks = "23456789TJQKA", suits = "cdhs";
    static const int8_t codes[13] = {kRank2, kRank3, kRank4, kRank5, kRank6, kRank7, kRank8,
                                     kRank9, kRank10, kRankJack, kRankQueen, kRankKing, kRankAce};
    TCardCode c;
    c.rank = codes[ranks.find(t[0])];
    c.suit = static_cast<int8_t>(suits.find(t[1]) + 1);
    return c;
}

KnownCards known(const std::string& hole, const std::string& board) {
    KnownCards k;
    k.hole[0] = pc(hole.substr(0, 2));
    k.hole[1] = pc(hole.substr(3, 2));
    for (size_t i = 0; i + 1 < board.size(); i += 3)
        k.board[k.boardCount++] = pc(board.substr(i, 2));
    return k;
}

std::vector<TCardCode> unseenOf(const KnownCards& k) {
    std::vector<TCardCode> out;
    for (const char r : std::string("23456789TJQKA"))
        for (const char s : std::string("cdhs")) {
            const TCardCode c = pc(std::string{r, s});
            bool taken = equalCard(c, k.hole[0]) || equalCard(c, k.hole[1]);
            for (int32_t i = 0; i < k.boardCount; ++i)
                taken = taken || equalCard(c, k.board[i]);
            if (!taken) out.push_back(c);
        }
    return out;
}

THand64 list(std::initializer_list<const std::vector<TCardCode>*> parts) {
    THand64 h;
    for (const auto* p : parts)
        for (const TCardCode& c : *p)
            h.k[++h.count] = c;
    return h;
}

// Over every runout, the joint shares of reaching each category and of winning with it.
// Index 0..5: against that many opponents.
struct Brute {
    double reach[11] = {};
    double win[6][11] = {};
    double chance[6] = {};
};

Brute enumerate(const KnownCards& k, bool useEvaluator) {
    const std::vector<TCardCode> unseen = unseenOf(k);
    const int32_t u = static_cast<int32_t>(unseen.size());
    std::vector<std::vector<int32_t>> runouts;
    const int32_t toCome = 5 - k.boardCount;
    if (toCome == 0) runouts.push_back({});
    for (int32_t a = 0; toCome >= 1 && a < u; ++a) {
        if (toCome == 1) runouts.push_back({a});
        for (int32_t b = a + 1; toCome == 2 && b < u; ++b)
            runouts.push_back({a, b});
    }
    Brute out;
    for (const auto& r : runouts) {
        std::vector<TCardCode> board(k.board, k.board + k.boardCount);
        for (int32_t i : r)
            board.push_back(unseen[i]);
        const std::vector<TCardCode> hole = {k.hole[0], k.hole[1]};
        std::vector<TCardCode> own = hole;
        own.insert(own.end(), board.begin(), board.end());
        const THand64 seatHand = list({&hole, &board});
        pokerchips::TPokerHandValue v;
        pokerchips::evaluateHand(seatHand, false, v);
        const int32_t cat = v.category;
        const uint32_t seatKey = pokerkey::rank7(own.data(), 7);
        int32_t all = 0, beat = 0;
        for (int32_t i = 0; i < u; ++i)
            for (int32_t j = i + 1; j < u; ++j) {
                bool dealt = false;
                for (int32_t x : r)
                    dealt = dealt || x == i || x == j;
                if (dealt) continue;
                const std::vector<TCardCode> theirs = {unseen[i], unseen[j]};
                ++all;
                if (useEvaluator) {
                    if (poker::compareHands(list({&theirs, &board}), seatHand) != 2) ++beat;
                } else {
                    std::vector<TCardCode> seven = theirs;
                    seven.insert(seven.end(), board.begin(), board.end());
                    if (pokerkey::rank7(seven.data(), 7) >= seatKey) ++beat;
                }
            }
        out.reach[cat] += 1.0 / runouts.size();
        for (int32_t opponents = 0; opponents <= 5; ++opponents) {
            const double w = std::pow(1 - static_cast<double>(beat) / all, opponents);
            out.win[opponents][cat] += w / runouts.size();
            out.chance[opponents] += w / runouts.size();
        }
    }
    return out;
}

struct ChanceSeat {
    const char* what;
    const char* hole;
    const char* board;
    bool evaluator;
};

const ChanceSeat kSeats[] = {
    {"river, a pair of Aces against the board's straight draw", "Ah Kd", "As 7c 8d 9h 2s", true},
    {"river, a made flush", "Qh 3h", "Ah 9h 5h Kc Kd", true},
    {"river, two pair on a paired board", "Jc Tc", "Js Td 4d 4h Qs", true},
    {"turn, an open straight draw", "9c Td", "8h Jc 2s 3d", true},
    {"turn, a set", "7s 7d", "7c Kh 2d Ts", true},
    {"flop, suited connectors with a flush draw", "6h 7h", "5h Kh 2c", false},
    {"flop, an overpair", "Qd Qc", "9s 4h 2d", false},
};

TEST(PokerChances, EveryStreetMatchesThePlainEnumeration) {
    poker::setCardOrder();
    for (const ChanceSeat& s : kSeats) {
        const KnownCards k = known(s.hole, s.board);
        const Brute b = enumerate(k, s.evaluator);
        for (int32_t opponents = 1; opponents <= 5; ++opponents) {
            if (!s.evaluator && opponents != 1 && opponents != 4) continue;  // the flop is slow to count
            const CategoryFigures f = pokerki::categoryChance(k, opponents, 6 - opponents, {});
            std::string debug;
            const double chance = pokerki::sumOverCategories(f, false, &debug);
            EXPECT_NEAR(chance, b.chance[opponents], 1e-9) << s.what << ", " << opponents << " opponents\n" << debug;
            // Each category's joint share, as the walk down recovers it.
            double q = 1;
            for (int32_t cat = 10; cat >= 1; --cat) {
                EXPECT_NEAR(f.p[cat] * q, b.reach[cat], 1e-9) << s.what << ", category " << cat;
                EXPECT_NEAR(f.w[cat] * q, b.win[opponents][cat], 1e-9) << s.what << ", category " << cat;
                q *= 1 - f.p[cat];
            }
            EXPECT_NE(debug.find("SUMME: 100.000%"), std::string::npos) << debug;
            // The twin count in the same pass.
            EXPECT_NEAR(pokerki::sumOverCategories(f, true, nullptr), b.chance[6 - opponents], 1e-9) << s.what;
        }
    }
}

TEST(PokerChances, HandWorkedSeats) {
    poker::setCardOrder();
    struct Row {
        const char* what;
        const char* hole;
        const char* board;
        int32_t opponents;
        double chance;
    } rows[] = {
        {"the royal flush is the seat's alone", "As Ks", "Qs Js Ts 2h 3d", 3, 1.0},
        {"a royal flush on the board only ties", "2c 3d", "Ts Js Qs Ks As", 1, 0.0},
        {"the board plays: every holding ties or beats", "2c 3d", "Kh Qh 9s 7c 5d", 2, 0.0},
        {"no opponent: the seat wins", "2c 3d", "Kh Qh 9s 7c 5d", 0, 1.0},
        {"four Aces on a board without a straight flush", "Ah Ad", "As Ac 2d 7h 9c", 5, 1.0},
    };
    for (const Row& r : rows) {
        const CategoryFigures f = pokerki::categoryChance(known(r.hole, r.board), r.opponents, r.opponents, {});
        EXPECT_NEAR(pokerki::sumOverCategories(f, false, nullptr), r.chance, 1e-12) << r.what;
    }
}

TEST(PokerChances, InvalidCardsGiveNothing) {
    poker::setCardOrder();
    const KnownCards twice = known("As Ks", "As 7c 8d");
    const KnownCards short2 = known("As Ks", "7c 8d");
    KnownCards withJoker = known("As Ks", "7c 8d 9h");
    withJoker.hole[1].rank = kRankJoker;
    const KnownCards joker = withJoker;
    for (const KnownCards* k : {&twice, &short2, &joker}) {
        const CategoryFigures f = pokerki::categoryChance(*k, 1, 1, {});
        EXPECT_EQ(pokerki::sumOverCategories(f, false, nullptr), 0.0);
    }
    EXPECT_EQ(pokerki::sumOverCategories(pokerki::categoryChance(known("As Ks", "7c 8d 9h"), 10, 1, {}), false, nullptr),
              0.0)
        << "more opponents than a table seats";
}

TEST(PokerChances, WeightedHoldingsFollowTheRanksThatStayIn) {
    poker::setCardOrder();
    // The seat's pair of Kings loses only to an Ace (or a Queen-Jack straight and such); when
    // the players who stay in hold Aces far more often, the chance falls.
    const KnownCards k = known("Kh Kd", "Ks 7c 2d Ah 9s");
    pokerki::HoldingWeights even;
    even.weighted = true;
    even.rankShare.fill(2.0 / 13);
    pokerki::HoldingWeights aces = even;
    aces.rankShare[12] = 1.0;
    const double plain = pokerki::sumOverCategories(pokerki::categoryChance(k, 1, 1, {}), false, nullptr);
    const double flat = pokerki::sumOverCategories(pokerki::categoryChance(k, 1, 1, even), false, nullptr);
    const double aceHeavy = pokerki::sumOverCategories(pokerki::categoryChance(k, 1, 1, aces), false, nullptr);
    EXPECT_NEAR(flat, plain, 1e-12) << "equal weights change nothing";
    EXPECT_LT(aceHeavy, plain - 0.005);
}

int32_t drawn = 0;

// A clock that moves 20 ms at every look, as a long count does between categories.
struct RunningClock : platform::Clock {
    uint32_t t = 0;
    uint32_t ticks() override { return t += 20; }
    void sleep(uint32_t ms) override { t += ms; }
};

TEST(PokerChances, FramesRunBetweenCategoriesAtMostThree) {
    drawn = 0;  // a repeated run starts counting afresh
    poker::setCardOrder();
    const KnownCards k = known("6h 7h", "5h Kh 2c Ts");
    pokerki::setModalFrame([] { ++drawn; });
    platform::FakeClock still;
    platform::setClock(&still);
    pokerki::categoryChance(k, 1, 1, {});
    EXPECT_EQ(drawn, 0) << "no time passed: no frame";
    RunningClock running;
    platform::setClock(&running);
    const int32_t before = pokerki::modalFramesRun();
    pokerki::categoryChance(k, 1, 1, {});
    EXPECT_EQ(drawn, 3) << "never more than three frames in one count";
    EXPECT_EQ(pokerki::modalFramesRun() - before, 3);
    pokerki::setModalFrame(nullptr);
    pokerki::categoryChance(k, 1, 1, {});
    EXPECT_EQ(drawn, 3) << "without a frame routine nothing is drawn";
    platform::setClock(nullptr);
}

int32_t cell(int32_t r1, int32_t r2, int32_t suited, int32_t n) {
    return pokerchips::preflopIndex(r1, r2, suited, n) - pokerchips::preflopIndex(1, 1, 0, 1);
}

TEST(PokerPreflop, TheGeneratorRepeatsItselfAndIgnoresCardOrder) {
    const std::vector<uint8_t> a = pokerki::generatePreflopTable(40, 7);
    const std::vector<uint8_t> b = pokerki::generatePreflopTable(40, 7);
    ASSERT_EQ(a.size(), static_cast<size_t>(pokerki::kPreflopCells));
    EXPECT_EQ(a, b) << "the same seed gives the same bytes";
    EXPECT_NE(a, pokerki::generatePreflopTable(40, 8)) << "another seed samples other deals";
    for (const std::vector<uint8_t>* t : {&a, &b})
        for (int32_t r1 = 1; r1 <= 13; ++r1)
            for (int32_t r2 = 1; r2 <= 13; ++r2)
                for (int32_t suited = 0; suited <= 1; ++suited) {
                    EXPECT_EQ((*t)[cell(r1, r2, suited, 1)], 255) << "a seat alone wins";
                    for (int32_t n = 1; n <= 6; ++n)
                        ASSERT_EQ((*t)[cell(r1, r2, suited, n)], (*t)[cell(r2, r1, suited, n)]) << r1 << " " << r2;
                }
}

TEST(PokerPreflop, TheCommittedTableHoldsSensibleChances) {
    // Ace 13 .. 2 = 1.
    const uint8_t* t = pokerki::committedPreflopTable();
    struct Row {
        int32_t r1, r2, suited, n;
        double low, high;  // the chance's known range
    } rows[] = {
        {13, 13, 0, 2, 0.83, 0.87},  // two Aces heads-up
        {13, 13, 0, 6, 0.47, 0.53},  // against five hands
        {6, 1, 0, 2, 0.29, 0.34},    // seven-two offsuit heads-up (ties lose)
        {13, 12, 1, 2, 0.64, 0.68},  // Ace-King suited
        {13, 12, 0, 2, 0.62, 0.66},
    };
    for (const Row& r : rows) {
        const double c = t[cell(r.r1, r.r2, r.suited, r.n)] / 255.0;
        EXPECT_GE(c, r.low) << r.r1 << " " << r.r2 << " " << r.n;
        EXPECT_LE(c, r.high) << r.r1 << " " << r.r2 << " " << r.n;
    }
    // More seats, smaller chances.
    for (int32_t n = 2; n < 6; ++n)
        EXPECT_GT(t[cell(13, 13, 0, n)], t[cell(13, 13, 0, n + 1)]);
    // Loaded into the chip table, which reads the cell from the cards.
    pokerki::loadPreflopTable();
    EXPECT_FLOAT_EQ(pokerchips::preflopChance(pc("Ah"), pc("Kh"), 2), t[cell(13, 12, 1, 2)] / 255.0f);
    EXPECT_FLOAT_EQ(pokerchips::preflopChance(pc("2c"), pc("7d"), 6), t[cell(1, 6, 0, 6)] / 255.0f);
    std::fill(std::begin(pokerchips::preflopTable), std::end(pokerchips::preflopTable), 0);
}

}  // namespace
