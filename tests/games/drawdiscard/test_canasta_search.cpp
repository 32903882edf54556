// Canasta's move searches on fixed hands and tables: the best-points plan with and without a
// forced card, the smallest first meld from a start row, a forced card and both, going out with
// and without a canasta, and wild cards laid off after the naturals. No search shows one of its
// consistency messages on these hands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cards/gtool.h"
#include "games/drawdiscard/canasta_search.h"
#include "tests/games/drawdiscard/canasta_table.h"

namespace {

using canastatest::CanastaTable;
using testsupport::card;
using testsupport::hand;

const char* const kAceCanasta = "K8 P8 H8 C8 K8 P8 H8";

class CanastaSearch : public CanastaTable {
protected:
    void SetUp() override {
        CanastaTable::SetUp();
        canasta::setCardOrder();
        cg.gs.can.firstMeldMade[1] = 1;
        cg.gs.can.firstMeldMinimum = 0;
    }
    void TearDown() override {
        EXPECT_EQ(boxes.count(), 0u) << (boxes.count() ? boxes.shown()[0].text : "");
        CanastaTable::TearDown();
    }
    // A side that still needs its first meld, with the minimum of the seat's total.
    static void needFirstMeld(int32_t total) {
        cg.gs.can.firstMeldMade[1] = 0;
        cg.gs.seatTotals[1] = total;
        canasta::setFirstMeldMinimum();
    }
    static int32_t plannedCards(const TCanastaMovePlan& plan) { return canasta::planCards(plan).anz; }
};

TEST_F(CanastaSearch, MaximalpunktzahlWithoutAForcedCard) {
    struct Case {
        const char* name;
        const char* hand;
        const char* ownRow;  // "" none
        const char* plan;
    };
    const std::vector<Case> cases = {
        {"kings with the two, aces with the joker, two low cards kept", "K6 P6 H6 K8 P8 K14 K9 K11 P1", "",
         "K6 P6 H6 K9 | K8 P8 K14"},
        {"four kings give one back for a discard", "K6 P6 H6 C6 K1", "", "K6 P6 H6"},
        {"three kings and one card: nothing without a canasta", "K6 P6 H6 K1", "", ""},
        {"never the whole hand", "K6 P6 H6 C6 K6 P6 H6 C6", "", "K6 P6 H6 C6 K6 P6 H6"},
        {"down to one card with a canasta", "K6 P6 H6 C6 K6 P6 H6 K1", "", "K6 P6 H6 C6 K6 P6 H6"},
        {"black threes only to leave one card", "K10 P10 K10 K5 P5 H5 K1 P1", "", "K5 P5 H5"},
        {"red threes are not planned", "H10 C10 K5 P5 H5 K1 P1", "", "K5 P5 H5"},
        {"a melded rank is laid off, not melded again", "K6 P6 H6 K1 P1 K12", "C6 K6 P6", "K6>1 | P6>1 | H6>1"},
        {"lay-offs, the natural before the wild card", "K9 C6 K1 P12 K11", "K6 P6 H6", "C6>1 | K9>1"},
        {"no lay-off down to one card without a canasta", "C6 K1", "K6 P6 H6", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearTable();
        if (*c.ownRow) meld(1, c.ownRow);
        TCanastaMovePlan plan;
        canasta::Maximalpunktzahl(1, numberedHand(c.hand), TCardCode(), plan, false);
        EXPECT_EQ(planText(plan), c.plan);
        EXPECT_LT(plannedCards(plan), hand(c.hand).anz);
    }
}

TEST_F(CanastaSearch, MaximalpunktzahlPlacesOrRefusesTheForcedCard) {
    struct Case {
        const char* name;
        const char* hand;
        const char* plan;
    };
    // The discard pile is "K1 H6": its top card, the King of Herz, joins the hand as forced card.
    const std::vector<Case> cases = {
        {"a third king", "K6 P6 K1 P1 K12", "K6 P6 H6"},
        {"a pair with a wild card", "K6 K9 K1 P1 K12", "K9 K6 H6"},
        {"a lone king empties the plan", "K6 K5 P5 H5 K1 P1", ""},
    };
    setPile(pileDiscard13, "K1 H6");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPile(1, c.hand);
        TCanastaMovePlan plan;
        canasta::findMaxPointsMove(1, false, plan);
        EXPECT_EQ(planText(plan), c.plan);
        // The forced card carries its mark wherever it is planned.
        bool marked = false;
        const THand cards = canasta::planCards(plan);
        for (int32_t i = 1; i <= cards.anz; ++i)
            marked = marked || (equalCard(cards.k[i], card("H6")) && cards.k[i].id == canasta::kForcedMark);
        EXPECT_EQ(marked, plan.count > 0);
        // The flag changes nothing.
        TCanastaMovePlan again;
        canasta::findMaxPointsMove(1, true, again);
        EXPECT_EQ(planText(again), planText(plan));
    }
    // An empty pile: the turn's forced card is the taken one in the hand.
    setPile(pileDiscard13, "");
    setPile(1, "K6 P6 K1 P1 K12 H6");
    cg.gs.can.Kartenzwang = card("H6");
    TCanastaMovePlan plan;
    canasta::findMaxPointsMove(1, false, plan);
    EXPECT_EQ(planText(plan), "K6 P6 H6");
    // A wild card or a three as forced card is no forced card.
    canasta::Maximalpunktzahl(1, numberedHand("K5 P5 H5 K9 K1 P1"), card("K9"), plan, false);
    EXPECT_EQ(planText(plan), "K5 P5 H5");
}

TEST_F(CanastaSearch, MaximalpunktzahlWithThePileMayEmptyTheHand) {
    // Taking a pile of more than one card leaves its other cards to discard.
    setPile(pileDiscard13, "K1 P12 H6");
    setPile(1, "K6 P6");
    TCanastaMovePlan plan;
    canasta::findMaxPointsMove(1, false, plan);
    EXPECT_EQ(planText(plan), "K6 P6 H6");
    // A pile of the top card alone leaves nothing: no plan.
    setPile(pileDiscard13, "H6");
    canasta::findMaxPointsMove(1, false, plan);
    EXPECT_EQ(planText(plan), "");
}

TEST_F(CanastaSearch, MaximalpunktzahlBelowTheFirstMeldMinimumIsEmpty) {
    needFirstMeld(0);  // 50 points
    TCanastaMovePlan plan;
    canasta::Maximalpunktzahl(1, numberedHand("K1 P1 H1 K12 P12 K11"), TCardCode(), plan, false);
    EXPECT_EQ(planText(plan), "");
    canasta::Maximalpunktzahl(1, numberedHand("K8 P8 H8 K12 P12 K11"), TCardCode(), plan, false);
    EXPECT_EQ(planText(plan), "K8 P8 H8");
    EXPECT_EQ(plan.total, 60);
}

TEST_F(CanastaSearch, Minzug2FromAStartRowAForcedCardAndBoth) {
    struct Case {
        const char* name;
        int32_t total;       // the seat's running total: the minimum
        const char* row;     // a meld of seat 1 laid earlier this turn ("" none)
        int32_t laidPoints;  // laid this turn
        const char* forced;  // "" none
        const char* hand;
        const char* plan;
    };
    const std::vector<Case> cases = {
        {"the highest group", 0, "", 0, "", "K8 P8 H8 K6 P6 K14 K1 P1 K12 P12", "K8 P8 H8"},
        {"a group and a wild card", 1500, "", 0, "", "K8 P8 H8 K6 P6 K14 K1 P1 K12 P12", "K8 P8 H8 K14"},
        {"a pair takes a wild card", 0, "", 0, "", "K6 P6 K14 K1 K12", "K6 P6 K14"},
        {"the start row grows by lay-offs", 0, "K5 P5 H5", 30, "", "C5 K9 K6 P6 K1 P1 K12 P12", "C5>1 | K9>1"},
        {"the forced meld grows", 2000, "", 0, "H6", "H6 K6 P6 K9 K14 K1 P1 K12", "H6 K6 P6 K14 K9"},
        // Both: the forced meld is the entry that grows; the row counts its points and takes no
        // card, and no card is planned twice.
        {"a start row and a forced card", 2000, "K5 P5 H5", 30, "H6", "H6 K6 P6 K14 C5 K1 P1 K12",
         "H6 K6 P6 K14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearTable();
        needFirstMeld(c.total);
        cg.gs.can.laidPoints = c.laidPoints;
        if (*c.row) meld(1, c.row);
        const THand h = numberedHand(c.hand);
        TCanastaMovePlan plan;
        canasta::Minzug2(1, h, *c.forced ? card(c.forced) : TCardCode(), plan);
        EXPECT_EQ(planText(plan), c.plan);
        EXPECT_GE(c.laidPoints + plan.total, cg.gs.can.firstMeldMinimum);
        // Every planned card is a hand card, each once.
        const THand cards = canasta::planCards(plan);
        for (int32_t i = 1; i <= cards.anz; ++i)
            EXPECT_EQ(skat_1::handCountCard(cards, cards.k[i]), skat_1::handCountCard(h, cards.k[i]))
                << testsupport::name(cards.k[i]);
    }
}

TEST_F(CanastaSearch, Minzug2GivesWayToTheBestPointsPlan) {
    // After taking the pile a plan must exist: the start row laid this turn already meets the
    // minimum, so the empty plan is replaced by the best-points plan.
    needFirstMeld(0);
    cg.gs.can.pileTaken = 1;
    cg.gs.can.laidPoints = 60;
    canasta::addPlanEntry(cg.gs.can.maxpunktezug, hand("K5 P5 H5"), 0);
    meld(1, "K8 P8 H8");
    TCanastaMovePlan plan;
    canasta::Minzug2(1, numberedHand("K5 P5 H5 K1 P12"), TCardCode(), plan);
    EXPECT_EQ(planText(plan), "K5 P5 H5");
    EXPECT_EQ(plan.total, 30);
}

TEST_F(CanastaSearch, FertigzugGoesOutWithAndWithoutACanasta) {
    struct Case {
        const char* name;
        const char* rows;  // seat 1's rows, separated by ','
        bool firstMeldNeeded;
        const char* forced;
        const char* hand;
        const char* plan;
    };
    const std::vector<Case> cases = {
        {"with a canasta: melds and a lay-off", "K8 P8 H8 C8 K8 P8 H8,K6 P6 H6", false, "", "K5 P5 H5 C6 K9 K1",
         "K5 P5 H5 K9 | C6>2"},
        {"without a canasta: one is built", "", false, "", "K6 P6 H6 C6 K6 K9 K14 K1 P1 H1 C1 K12",
         "K6 P6 H6 C6 K6 K14 K9 | K1 P1 H1 C1"},
        {"no canasta to build", "", false, "", "K6 P6 H6 K1 P1 H1 C1 K12", ""},
        {"the row laid this turn grows to the canasta", "K6 P6 H6", true, "", "C6 K6 K9 K14 K1 P1 H1 C1 K12",
         "C6>1 | K6>1 | K14>1 | K9>1 | K1 P1 H1 C1"},
        {"the forced card is placed", kAceCanasta, false, "K5", "C4 K5 P5 H5 K9 K1 P1", "K5 P5 H5 | K1 P1 K9"},
        {"a forced card left over empties the plan", kAceCanasta, false, "C4", "C4 K5 P5 H5 K9 K1 P1", ""},
        {"black threes go last", kAceCanasta, false, "", "K10 P10 K10 K5 P5 H5 C5 K1", "K5 P5 H5 C5 | K10 P10 K10"},
        {"a wild lay-off after the natural", "K6 P6 H6 C6 K6 P6 H6", false, "", "K9 C6 K1", "C6>1 | K9>1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearTable();
        std::string rows = c.rows;
        for (size_t at = 0; !rows.empty();) {
            const size_t comma = rows.find(',', at);
            meld(1, rows.substr(0, comma));
            rows = comma == std::string::npos ? "" : rows.substr(comma + 1);
        }
        cg.gs.can.firstMeldMade[1] = 1;
        cg.gs.can.firstMeldMinimum = 0;
        if (c.firstMeldNeeded) needFirstMeld(0);
        const THand h = numberedHand(c.hand);
        TCanastaMovePlan plan;
        canasta::Fertigzug(1, h, *c.forced ? card(c.forced) : TCardCode(), plan, c.firstMeldNeeded);
        EXPECT_EQ(planText(plan), c.plan);
        if (plan.count > 0) {
            EXPECT_EQ(plannedCards(plan), h.anz - 1);
        }
    }
}

TEST_F(CanastaSearch, TheSearchesAreDeterministic) {
    setPlayers(6);
    cg.gs.can.deckSets = 3;
    meld(1, "K6 P6 H6 C6");
    meld(1, kAceCanasta);
    const char* cards = "K5 P5 H5 C5 K9 P9 K14 K1 P1 H1 K12 P12 H12 K11 P11 C7 H7 K7 K2 P2 H3 H4 P13 C13 K10";
    setPile(1, cards);
    setPile(pileDiscard13, "K3 C2 H5");
    TCanastaMovePlan first, second;
    canasta::findMaxPointsMove(1, false, first);
    canasta::findMaxPointsMove(1, false, second);
    EXPECT_EQ(planText(first), planText(second));
    EXPECT_GT(first.count, 0);
    canasta::Fertigzug(1, numberedHand(cards), TCardCode(), first, false);
    canasta::Fertigzug(1, numberedHand(cards), TCardCode(), second, false);
    EXPECT_EQ(planText(first), planText(second));
}

// --- Plans, groups and builders --------------------------------------------------------------------

TEST_F(CanastaSearch, PlanOperations) {
    TCanastaMovePlan plan;
    canasta::addPlanEntry(plan, hand("K6 P6 H6"), 0);
    canasta::addPlanLayOff(plan, hand("K9"), 1, 0);
    canasta::addPlanEntry(plan, hand("K5 P5 H5"), 0);
    EXPECT_EQ(planText(plan), "K6 P6 H6 | K9>1 | K5 P5 H5");
    EXPECT_EQ(plan.entries[1].points, 30);
    EXPECT_EQ(plan.entries[2].value, 20);
    canasta::addPlanEntry(plan, hand("K1 P1 H1"), 2);
    EXPECT_EQ(planText(plan), "K6 P6 H6 | K1 P1 H1 | K5 P5 H5");
    canasta::movePlanEntry(plan, 3, 1);
    EXPECT_EQ(planText(plan), "K5 P5 H5 | K6 P6 H6 | K1 P1 H1");
    canasta::movePlanEntry(plan, 1, 3);
    EXPECT_EQ(planText(plan), "K6 P6 H6 | K1 P1 H1 | K5 P5 H5");
    canasta::deletePlanEntry(plan, 2);
    EXPECT_EQ(planText(plan), "K6 P6 H6 | K5 P5 H5");
    canasta::sumPlanPoints(plan);
    EXPECT_EQ(plan.total, 60);
    for (int32_t i = plan.count; i < TCanastaMovePlan::kCapacity; ++i)
        canasta::addPlanEntry(plan, hand("K1 P1 H1"), 0);
    canasta::addPlanEntry(plan, hand("K2 P2 H2"), 0);
    EXPECT_EQ(plan.count, TCanastaMovePlan::kCapacity);
    EXPECT_EQ(testsupport::name(plan.entries[60].cards.k[1]), "K1");
}

TEST_F(CanastaSearch, APlanMakesACanasta) {
    const int32_t row = meld(1, "K6 P6 H6 C6 K6");
    struct Case {
        std::vector<std::pair<const char*, int32_t>> entries;
        bool canasta;
    };
    const std::vector<Case> cases = {
        {{{"K5 P5 H5", 0}}, false},
        {{{"K5 P5 H5 C5 K5 P5 K9", 0}}, true},
        {{{"P6", row}}, false},
        {{{"P6", row}, {"K9", row}}, true},
        {{{"P6 K9", row}}, false},
    };
    for (const Case& c : cases) {
        TCanastaMovePlan plan;
        for (const auto& [cards, target] : c.entries)
            canasta::addPlanLayOff(plan, hand(cards), target, 0);
        EXPECT_EQ(canasta::planMakesCanasta(plan), c.canasta) << planText(plan);
    }
}

TEST_F(CanastaSearch, WildLayOffsFollowTheNaturalsOfTheirRow) {
    TCanastaMovePlan plan;
    const std::vector<std::pair<const char*, int32_t>> entries = {
        {"K9", 1}, {"K14", 2}, {"C6", 1}, {"K1", 3}, {"H6", 1}, {"K5 P5 H5", 0}};
    for (const auto& [cards, target] : entries)
        canasta::addPlanLayOff(plan, hand(cards), target, 0);
    canasta::orderWildLayOffs(plan);
    EXPECT_EQ(planText(plan), "K14>2 | C6>1 | K1>3 | H6>1 | K9>1 | K5 P5 H5");
}

TEST_F(CanastaSearch, RankGroupsSortedByPointsThenSize) {
    struct Case {
        const char* hand;
        const char* groups;  // after sorting, groups separated by " | "
    };
    const std::vector<Case> cases = {
        {"K1 K8 P1 K6 P8 H8 K12 P6 P12", "K8 P8 H8 | K6 P6 | K1 P1 | K12 P12"},
        {"K12 P12 H12 K1 P1", "K1 P1 | K12 P12 H12"},
        {"K5 P6 H5 C6 K14", "K14 | K5 H5 | P6 C6"},
    };
    for (const Case& c : cases) {
        canasta::TRankGroups g = canasta::rankGroups(hand(c.hand));
        canasta::sortGroups(g);
        std::string s;
        for (int32_t i = 1; i <= g.count; ++i) {
            THand h;
            skat_1::copyHand64ToHand(g.groups[i], h);
            s += (i > 1 ? " | " : "") + testsupport::names(h);
            EXPECT_EQ(g.points[i], canasta::listPoints(h));
        }
        EXPECT_EQ(s, c.groups) << c.hand;
    }
}

TEST_F(CanastaSearch, Builders) {
    EXPECT_EQ(testsupport::names(canasta::buildForcedMeld(hand("K9 K6 K14 P6 H6"), kRankKing, kHerz)), "H6 K6 P6");
    EXPECT_EQ(testsupport::names(canasta::buildForcedMeld(hand("K9 H6 P14 K14"), kRankKing, kHerz)), "H6 P14 K14");
    EXPECT_EQ(testsupport::names(canasta::buildForcedMeld(hand("K9 H6 C9"), kRankKing, kHerz)), "H6 K9 C9");
    EXPECT_EQ(testsupport::names(canasta::buildCanasta(hand("K6 K9 P6 K14 H6 C6 P9 P14"), kRankKing)),
              "K6 P6 H6 C6 K14 P14 K9");
    EXPECT_EQ(testsupport::names(canasta::buildCanasta(hand("K6 K9 P9 K14 H9 C9 P14 K9 P6"), kRankJoker)),
              "K14 P14 K9 P9 H9 C9 K9");

    struct Case {
        const char* row;
        const char* hand;
        const char* card;  // "" none
    };
    const std::vector<Case> cases = {
        {"K6 P6 H6 C6", "K9 P9 K14 H6 K1", "H6"},
        {"K6 P6 H6 C6", "K9 P9 K14 K1", "K14"},
        {"K6 P6 H6 C6", "K9 P9 C9", "C9"},
        {"K6 P6 H6 C6 K6 P6 H6", "K9 K14", ""},
        {"K6 P6 H6", "K9", ""},
        {"H10 C10 H10", "K10 P10 K9 P9 H9 C9", ""},
    };
    for (const Case& c : cases) {
        clearTable();
        const int32_t row = meld(1, c.row);
        const TCardCode got = canasta::canastaCompletingCard(row, hand(c.hand));
        EXPECT_EQ(got.rank == 0 ? std::string() : testsupport::name(got), c.card) << c.row << " / " << c.hand;
    }
}

}  // namespace
