// Canasta's computer player on hand-worked tables: the draw rule by level and cards drawn, the
// urgency, the keep values of the discard choice, and what it remembers of the other seats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/appseam.h"
#include "core/base/movesink.h"
#include "core/base/rng.h"
#include "games/drawdiscard/canastaki.h"
#include "tests/games/drawdiscard/canasta_table.h"

namespace {

using canastatest::CanastaTable;
using testsupport::card;

class CanastaAI : public CanastaTable {
protected:
    void SetUp() override {
        CanastaTable::SetUp();
        for (int32_t s = 1; s <= 6; ++s)
            cg.gs.seatSettings[s][0] = 2;
    }
    void TearDown() override {
        for (int32_t s = 1; s <= 6; ++s)
            cg.gs.seatSettings[s][0] = 0;
        cg.gs.knownCards = {};
        cg.gs.discardedCards = {};
        cg.gs.drawnCards = {};
        CanastaTable::TearDown();
    }

    static int32_t positionOf(int32_t seat, const std::string& name) {
        const TCardCode c = card(name);
        for (int32_t i = 1; i <= spieler[seat].count; ++i)
            if (spieler[seat].k[i].rank == c.rank && spieler[seat].k[i].suit == c.suit) return i;
        return 0;
    }
};

TEST_F(CanastaAI, TheDrawRuleByLevelCardsDrawnAndFirstMeld) {
    struct Case {
        int32_t level, drawCount, pile;
        bool firstMeldNeeded;
        bool wants;
    };
    const std::vector<Case> cases = {
        {3, 1, 1, true, false},   {3, 1, 2, true, true},   {3, 1, 1, false, true},
        {2, 2, 1, false, false},  {2, 2, 2, true, false},  {2, 2, 3, true, true},
        {3, 2, 3, true, false},   {3, 2, 4, true, true},   {3, 2, 2, false, true},
        {2, 1, 1, true, true},
    };
    for (const Case& c : cases) {
        cg.gs.can.drawCount = c.drawCount;
        cg.gs.can.firstMeldMade[1] = c.firstMeldNeeded ? 0 : 1;
        std::string pile;
        for (int32_t i = 0; i < c.pile; ++i)
            pile += i ? " K1" : "K1";
        setPile(pileDiscard13, pile);
        EXPECT_EQ(canastaki::wantsPile(1, c.level), c.wants)
            << "level " << c.level << " draw " << c.drawCount << " pile " << c.pile;
    }
    // The beginner turns the pile down about one time in five.
    cg.gs.can.drawCount = 1;
    setPile(pileDiscard13, "K1 K1");
    rng::setSeed(3);
    int32_t refused = 0;
    for (int32_t i = 0; i < 1000; ++i)
        refused += canastaki::wantsPile(1, 1) ? 0 : 1;
    EXPECT_GT(refused, 150);
    EXPECT_LT(refused, 250);
}

TEST_F(CanastaAI, UrgencyFromTheOthersCardsAndTheStock) {
    // Seat 2's side has a canasta; seat 2 holds the cards of each case. Pro level, no randomness.
    meld(2, "K6 P6 H6 C6 K6 P6 H6");
    setPile(pileStock, "K1 K1 K1 K1 K1 K1 K1 K1 K1 K1 K1 K1");
    setPile(1, "K1 P1 H4 C4 C4 K9 K14");
    struct Case {
        int32_t cards;
        int32_t urgency;
    };
    for (const Case& c : std::vector<Case>{{9, 0}, {8, 5}, {6, 5}, {5, 15}, {4, 15}, {3, 35}, {1, 55}}) {
        std::string h;
        for (int32_t i = 0; i < c.cards; ++i)
            h += i ? " P2" : "P2";
        setPile(2, h);
        canastaki::HandStats stats;
        EXPECT_EQ(canastaki::urgency(1, 3, stats), c.urgency) << c.cards;
        EXPECT_EQ(stats.wild, 2);
        EXPECT_EQ(stats.jokers, 1);
        EXPECT_EQ(stats.twos, 1);
        EXPECT_EQ(stats.bestRank, card("C4").rank) << "the rank held most often";
        EXPECT_EQ(stats.bestCount, 3);
    }
    // A short stock: fewer cards than 1.5 x players (6 at four players) is urgent for the pro.
    setPile(2, "P2 P2 P2 P2 P2 P2 P2 P2 P2");
    setPile(pileStock, "K1 K1 K1 K1 K1");
    canastaki::HandStats stats;
    EXPECT_EQ(canastaki::urgency(1, 3, stats), 100);
    setPile(pileStock, "K1 K1 K1");
    EXPECT_EQ(canastaki::urgency(1, 3, stats), 100);
}

TEST_F(CanastaAI, TheProKeepsWhatTheNextSeatMeldedTheMoreTheLargerThePile) {
    // Seat 2 (next after seat 1) melded kings; seat 1 holds a king and an eight.
    meld(2, "K6 P6 H6");
    setPile(1, "H6 K2 P3 C11");
    int32_t last = 0;
    for (const char* pile : {"K1", "K1 K1 K1", "K1 K1 K1 K1 K1 K1 K1 K1 K1 K1"}) {
        setPile(pileDiscard13, pile);
        const int32_t king = canastaki::keepValue(1, 3, positionOf(1, "H6"));
        const int32_t eight = canastaki::keepValue(1, 3, positionOf(1, "K2"));
        EXPECT_GT(king, eight + 200) << pile;
        EXPECT_GT(king, last) << pile;
        last = king;
    }
    EXPECT_EQ(canastaki::chooseDiscard(1, 3), positionOf(1, "C11")) << "the cheapest loose card goes";
}

TEST_F(CanastaAI, TheWildCardsKeepValueFollowsTheSingleCardRatioAtItsThresholds) {
    // Two seats alone: the ratio is seat 1's cards over seat 2's. A ratio of exactly 2.3 lies just
    // below 2.3 as a float, one of exactly 1.7 just above 1.7.
    setPlayers(2);
    canasta::setTeams();
    struct Case {
        int32_t own, others;
        int32_t expected;  // joker 250 + points 50 - 50 (E > 1) - the ratio's step
    };
    const std::vector<Case> cases = {
        {23, 10, 250 + 50 - 50 - 350},  // 2.3 counts as below 2.3
        {25, 10, 250 + 50 - 50 - 450},
        {17, 10, 250 + 50 - 50 - 250},  // 1.7 counts as above 1.7
        {11, 10, 250 + 50 - 50 - 50},   // 1.1 as a float lies just above 1.1
        {21, 20, 250 + 50 - 50 - 0},    // 1.05: no step
        {10, 20, 250 + 50 + 50 - 0},
    };
    for (const Case& c : cases) {
        std::string own = "K14", others;
        for (int32_t i = 1; i < c.own; ++i)
            own += " H13";
        for (int32_t i = 0; i < c.others; ++i)
            others += i ? " P13" : "P13";
        setPile(1, own);
        setPile(2, others);
        setPile(pileDiscard13, "");
        // The sixes are kept as a group; only the joker's own value is asked for.
        cg.gs.knownCards = {};
        cg.gs.discardedCards = {};
        const int32_t base = canastaki::keepValue(1, 3, 1);
        EXPECT_EQ(base, c.expected) << c.own << "/" << c.others;
    }
}

TEST_F(CanastaAI, ThePlayerRemembersWhatEachSeatTookDiscardedAndDrew) {
    cg.gs.phase = 4;
    gameMode = 1;
    cg.gs.akspieler = 2;
    cg.gs.lastSituation = 3 + 4 * 2;  // round 3 at four seats
    setPile(2, "K1 P5 H6 C6");
    setPile(pileDiscard13, "K5 H5 K9");
    setPile(pileStock, "K8 C4");
    // Taking the pile: its cards are known to be in seat 2's hand.
    canastaki::observeMove(movesink::mkDraw, pileDiscard13, 3);
    EXPECT_EQ(testsupport::names(cg.gs.knownCards[2]), "K5 H5 K9");
    // Drawing from the stock: the card, tagged with the round.
    canastaki::observeMove(movesink::mkDraw, pileStock, 2);
    ASSERT_EQ(cg.gs.drawnCards[2].anz, 1);
    EXPECT_EQ(cg.gs.drawnCards[2].k[1].rank, card("C4").rank);
    EXPECT_EQ(cg.gs.drawnCards[2].k[1].id, 3);
    // Discarding a queen: seat 2 does not collect queens (unless known to hold one).
    canastaki::observeMove(movesink::mkPlayCard, 2, 2);
    EXPECT_EQ(testsupport::names(cg.gs.discardedCards[2]), "") << "it holds queens: K5 and H5 are known";
    canastaki::observeMove(movesink::mkPlayCard, 2, 1);
    EXPECT_EQ(testsupport::names(cg.gs.discardedCards[2]), "K1");
    gameMode = 0;
    cg.gs.phase = 0;
}

}  // namespace
