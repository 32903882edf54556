// The Schnapsen computer player: the tree on small hand-made positions (expansion, pruning, node
// processing, leaf values, back-up, the best move) and the search in slices on the driver's fake
// clock with an injected frame rate.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/table/gameentry.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/gameoptions.h"
#include "games/tricks/schnapsen.h"
#include "games/tricks/schnapsenki.h"
#include "support/cardtext.h"

namespace {

using schnapsenki::TBaumNode;
using schnapsenki::tBaumBuilder;


tBaumBuilder* sharedBuilder() {
    static std::unique_ptr<tBaumBuilder> b = std::make_unique<tBaumBuilder>();
    return b.get();
}

class SchnapsenTree : public ::testing::Test {
public:
    void SetUp() override {
        driver::registerKnownGames();
        driver::Options o;
        o.seed = 3;
        o.players = 2;
        ASSERT_TRUE(d.startMatch(gameid::kSchnapsen, o));
        for (int32_t s = 1; s <= 2; ++s)
            cg.seats[s].kind = kSeatLocalHuman;
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return cg.gs.bl.inputState == 2; }, 3000, &why)) << why;
        schnapsenki::setBuilder(sharedBuilder());
        schnapsenki::setDisplay(schnapsenki::Display());
        schnapsenki::resetSearch();
        fps = 60;
        appseam::Framework fw;
        fw.framesPerSecond = [] { return fps; };
        appseam::setFramework(fw);
    }
    void TearDown() override {
        schnapsenki::setDisplay(schnapsenki::Display());
        schnapsenki::setBuilder(nullptr);
        gameoptions::setReader(gameid::kSchnapsen, nullptr);
        driver::unregisterGames();
    }

    static void setPile(int32_t pile, const std::string& names) {
        const THand h = testsupport::hand(names);
        spieler[pile].count = 0;
        for (int32_t i = 1; i <= h.anz; ++i) {
            spieler[pile].k[i] = TCard();
            spieler[pile].k[i].setCode(h.k[i]);
            spieler[pile].k[i].cardId = i;
        }
        spieler[pile].count = h.anz;
        spielerView[pile] = spieler[pile];
    }

    // The table for a search by seat at level.
    void table(int32_t seat, int32_t level, const std::string& hand1, const std::string& hand2,
               const std::string& stock, const std::string& trump, const std::string& trick = "") {
        setPile(1, hand1);
        setPile(2, hand2);
        setPile(pileStock, stock);
        setPile(schnapsen::pileTrump, trump);
        setPile(pileTrick, trick);
        setPile(7, "");
        setPile(8, "");
        TSchnapsenState& s = cg.gs.schnapsen;
        s.trumpSuit = testsupport::card(trump.empty() ? "K8" : trump).suit;
        s.stockClosed = stock.empty() ? 1 : 0;
        s.closedByPlayer = 0;
        s.closer = 0;
        s.closingAllowed = 1;
        s.hoverSeat = s.hoverCard = 0;
        s.announced[1] = s.announced[2] = 0;
        cg.gs.akspieler = seat;
        cg.gs.seatSettings[1][0] = level;
        cg.gs.seatSettings[2][0] = level;
    }

    static std::string list(const THand25& h) {
        std::string s;
        for (int32_t i = 1; i <= h.count; ++i) {
            TCardCode c;
            c.rank = h.k[i].rank;
            c.suit = h.k[i].suit;
            s += (i > 1 ? " " : "") + testsupport::name(c);
        }
        return s;
    }

    tBaumBuilder& b() { return *sharedBuilder(); }
    TBaumNode& root() { return b().nodes[0]; }

    // Children's cards (or "close") in order.
    std::string children(const TBaumNode& n) {
        std::string s;
        const THand25& hand = n.cardLists[n.nextSeat];
        for (int32_t i = 1; i <= n.childCount; ++i) {
            const TBaumNode& c = *n.children[i];
            s += i > 1 ? " " : "";
            if (c.cardIndex == 0) {
                s += "close";
            } else {
                TCardCode code;
                code.rank = hand.k[c.cardIndex].rank;
                code.suit = hand.k[c.cardIndex].suit;
                s += testsupport::name(code);
            }
        }
        return s;
    }

    driver::Driver d;
    static float fps;
};
float SchnapsenTree::fps = 60;

// --- The per-call limit -------------------------------------------------------------------------------

TEST(SchnapsenSlices, PerCallLimitByFrameRate) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float rate;
        int32_t limit;
    } cases[] = {
        {60, 1333}, {200, 525}, {100, 800}, {250, 472},
        {300, 400},  // max(round(12.5) = 12, 20) + 100: halves go to even
        {1000, 288}, {0, 80000}, {-30, 80000}, {nan, 80000}, {inf, 80000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(schnapsenki::perCallLimit(c.rate), c.limit) << c.rate;
}

// --- The root and its children -------------------------------------------------------------------------

TEST_F(SchnapsenTree, TheRootHoldsTheTableAndLevelThreeTheTrueCards) {
    table(2, 3, "H8 C5 P4", "K8 H6 H5", "P5 C7 C8", "K4");
    setPile(8, "P7 P8");
    cg.gs.schnapsen.announced[2] = 40;
    schnapsenki::startSearch(10);
    EXPECT_EQ(b().state, 1);
    EXPECT_EQ(b().searcher, 2);
    EXPECT_EQ(list(root().cardLists[1]), "H8 C5 P4");
    EXPECT_EQ(list(root().cardLists[2]), "K8 H6 H5");
    EXPECT_EQ(list(root().cardLists[5]), "P5 C7 C8");
    EXPECT_EQ(list(root().cardLists[4]), "P7 P8");
    EXPECT_EQ(root().trickPoints[2], 21);
    EXPECT_EQ(root().bonusPoints[2], 40);
    EXPECT_EQ(root().leads, 1);
    EXPECT_EQ(root().cardIndex, 100);
    // Leading with the stock open and closing allowed: the close and the cards, less the trump
    // Ace (a trump lead is dropped while a plain card of a Ten or lower is held).
    EXPECT_EQ(children(root()), "close H6 H5");
    EXPECT_EQ(b().dropped, 1);
}

TEST_F(SchnapsenTree, LevelOneSamplesTheHiddenCardsKeepingTheirCounts) {
    bool differed = false;
    for (int32_t round = 0; round < 10; ++round) {
        table(2, 1, "H8 C5 P4", "K8 H6 H5", "P5 C7 C8", "K4");
        schnapsenki::startSearch(10);
        const std::string opponent = list(root().cardLists[1]);
        const std::string stock = list(root().cardLists[5]);
        EXPECT_EQ(root().cardLists[1].count, 3);
        EXPECT_EQ(root().cardLists[5].count, 3);
        // The bottom card of the stock stays; the searcher's own hand is true.
        EXPECT_EQ(stock.substr(0, 2), "P5");
        EXPECT_EQ(list(root().cardLists[2]), "K8 H6 H5");
        std::string all = opponent + " " + stock;
        for (const char* c : {"H8", "C5", "P4", "P5", "C7", "C8"})
            EXPECT_NE(all.find(c), std::string::npos) << c;
        differed = differed || opponent != "H8 C5 P4";
    }
    EXPECT_TRUE(differed);
}

TEST_F(SchnapsenTree, AnEmptyStockTakesNoCardFromTheOpponentsSample) {
    table(2, 1, "H8 C5 P4", "K8 H6 H5", "", "");
    schnapsenki::startSearch(10);
    EXPECT_EQ(root().cardLists[5].count, 0);
    EXPECT_EQ(root().cardLists[1].count, 3);
}

TEST_F(SchnapsenTree, CandidatesByTheFollowRuleAndTheClose) {
    struct Case {
        const char* name;
        const char *hand2, *stock, *trick;
        uint8_t closing;
        const char* children;
    } cases[] = {
        // No close on an answer; the Queen is dropped as the King stands one above it.
        {"answering: no close", "K8 H6 H5", "P5 C7 C8", "H4", 1, "K8 H6"},
        {"closing off", "K8 H6 H5", "P5 C7 C8", "", 0, "H6 H5"},
        // Strict: only the higher Herz; the lone candidate is kept whatever pruning says.
        {"strict", "K8 H6 P5", "", "H5", 1, "H6"},
    };
    for (const Case& c : cases) {
        table(2, 3, "H8 C5 P4", c.hand2, c.stock, "K4", c.trick);
        cg.gs.schnapsen.closingAllowed = c.closing;
        schnapsenki::startSearch(10);
        EXPECT_EQ(children(root()), c.children) << c.name;
    }
}

TEST_F(SchnapsenTree, PruningDropsCardsButNeverTheCloseOrTheLastCandidate) {
    // Leading, trump Kreuz: a plain Ace with a lower plain card is dropped; a trump too while the
    // lowest plain card is a Ten or lower.
    table(2, 3, "H8 C5 P4", "H8 H4 K5", "P5 C7 C8", "K4");
    schnapsenki::startSearch(10);
    EXPECT_EQ(children(root()), "close H4");
    EXPECT_EQ(b().dropped, 2);
    // A stock the player closed: nothing is pruned.
    table(2, 3, "H8 C5 P4", "H8 H4 K5", "", "");
    cg.gs.schnapsen.stockClosed = 1;
    schnapsenki::startSearch(10);
    EXPECT_EQ(children(root()), "H8 H4 K5");
    EXPECT_EQ(b().dropped, 0);
}

TEST_F(SchnapsenTree, PruningWhenAnswering) {
    struct Case {
        const char *hand2, *lead, *children;
    } cases[] = {
        // Another plain suit of rank Queen or more is dropped while a lower card is held.
        {"P5 P4 K4", "H6", "P4 K4"},
        // Of the led suit: above the lead and the hand's highest one step above it: dropped.
        {"H7 H8 P4", "H6", "H8 P4"},
        // Below the lead with a lower one of the suit held: dropped.
        {"H5 H4 P4", "H6", "H4 P4"},
    };
    for (const Case& c : cases) {
        table(2, 3, "C4 C5 C6", c.hand2, "P6 C7 C8", "K8", c.lead);
        schnapsenki::startSearch(10);
        EXPECT_EQ(children(root()), c.children) << c.hand2;
    }
}

TEST_F(SchnapsenTree, TheNodeCapSkipsChildrenSilently) {
    table(2, 3, "H8 C5 P4", "K8 H6 H5", "P5 C7 C8", "K4");
    b().nodeCap = 3;
    schnapsenki::buildRoot();
    EXPECT_EQ(b().nodeCount, 3);
    EXPECT_EQ(root().childCount, 2);
    EXPECT_EQ(b().openCount, 2);
    EXPECT_TRUE(d.boxes.empty());
    b().nodeCap = schnapsenki::kNodeCap;
}

// --- Node processing and leaf values ------------------------------------------------------------------

TEST_F(SchnapsenTree, ProcessingATrickDrawsAndValuesIt) {
    // Seat 2 answers the Herz King with the Herz Ace; it takes the trick, draws the stock's top,
    // and seat 1 the next card.
    table(2, 3, "C5 P4", "H8 K5", "P5 C7 C8", "K4", "H6");
    schnapsenki::startSearch(10);
    ASSERT_EQ(children(root()), "H8 K5");
    TBaumNode& ace = *root().children[1];
    schnapsenki::processNode(ace);
    EXPECT_EQ(ace.depth, 1);
    EXPECT_EQ(ace.trickWinner, 2);
    EXPECT_EQ(ace.nextSeat, 2);
    EXPECT_EQ(ace.side, 1);
    EXPECT_EQ(ace.trickPoints[2], 15);
    EXPECT_EQ(list(ace.cardLists[2]), "K5 C8");
    EXPECT_EQ(list(ace.cardLists[1]), "C5 P4 C7");
    EXPECT_EQ(list(ace.cardLists[5]), "P5");
    EXPECT_FLOAT_EQ(ace.win, 0.15f);
    // The trump Queen takes it too, for fewer points.
    TBaumNode& queen = *root().children[2];
    schnapsenki::processNode(queen);
    EXPECT_EQ(queen.trickWinner, 2);
    EXPECT_FLOAT_EQ(queen.win, 0.07f);
}

TEST_F(SchnapsenTree, AMarriageCountsOnLeadWithoutAWonTrick) {
    table(2, 3, "C5 P4", "H6 H5 K4", "P5 C7 C8", "K8");
    schnapsenki::startSearch(10);
    TBaumNode* king = nullptr;
    for (int32_t i = 1; i <= root().childCount; ++i)
        if (root().children[i]->cardIndex == 1) king = root().children[i];
    ASSERT_NE(king, nullptr);
    schnapsenki::processNode(*king);
    EXPECT_EQ(king->bonusPoints[2], 20);
    EXPECT_EQ(king->trickCards, 1);
    EXPECT_FLOAT_EQ(king->win, 0.2f);
}

TEST_F(SchnapsenTree, LeafValuesOfDecidedGames) {
    struct Case {
        const char* name;
        int32_t variant66;
        const char *hand1, *hand2, *trick;
        int32_t won1, won2;  // points already won, as Ace/Ten piles
        int32_t closer;
        float win;
        int32_t bonus2;
    } cases[] = {
        // Seat 2 takes the last trick: Schnapsen sets its bonus to 100 - bonus - points.
        {"Schnapsen's last trick", 0, "", "H8", "H7", 21, 21, 0, 1.0f - 0.01f + (1.00f - 0.21f), 58},
        {"Sechsundsechzig's last trick", 1, "", "H8", "H7", 21, 21, 0, 1.0f - 0.01f + (0.52f - 0.21f), 10},
        // Seat 1 closed and nobody has 66: the other seat wins, doubled.
        {"a failed close", 0, "", "H8", "H7", 21, 21, 1, 2.0f - 0.01f + (0.42f - 0.21f), 0},
        // Seat 2 reaches 66 in tricks.
        {"sixty-six", 0, "C5", "H8 P4", "H7", 0, 45, 0, 1.0f - 0.01f + 0.66f, 0},
    };
    for (const Case& c : cases) {
        table(2, 3, c.hand1, c.hand2, "", "", c.trick);
        cg.gs.schnapsen.variant66 = static_cast<uint8_t>(c.variant66);
        cg.gs.schnapsen.stockClosed = 1;
        cg.gs.schnapsen.closedByPlayer = c.closer != 0;
        cg.gs.schnapsen.closer = c.closer;
        setPile(7, c.won1 == 21 ? "P8 P7" : "");
        setPile(8, c.won2 == 21 ? "C8 C7" : c.won2 == 45 ? "C8 C7 K8 K7 P5" : "");
        schnapsenki::startSearch(10);
        ASSERT_GE(root().childCount, 1) << c.name;
        TBaumNode& n = *root().children[1];
        schnapsenki::processNode(n);
        EXPECT_EQ(n.side, 2) << c.name;
        EXPECT_NEAR(n.win, c.win, 1e-5) << c.name;
        EXPECT_EQ(n.bonusPoints[2], c.bonus2) << c.name;
        cg.gs.schnapsen.variant66 = 0;
    }
}

// --- Back-up and the best move -------------------------------------------------------------------------

// A root with children of the given wins (cardIndex 0 for "close"), processed as leaves.
struct Leaf {
    uint8_t cardIndex;
    float win;
};

class SchnapsenBackUp : public SchnapsenTree {
public:
    void build(uint8_t side, std::initializer_list<Leaf> leaves, uint8_t rootIndex = 100, uint8_t rootDepth = 0) {
        tBaumBuilder& t = b();
        t.nodeCount = 1;
        TBaumNode& r = t.nodes[0];
        r = TBaumNode();
        r.side = side;
        r.cardIndex = rootIndex;
        r.depth = rootDepth;
        for (const Leaf& l : leaves) {
            TBaumNode& c = t.nodes[t.nodeCount];
            c = TBaumNode();
            c.slot = t.nodeCount;
            c.parent = &r;
            c.depth = static_cast<uint8_t>(rootDepth + 1);
            c.cardIndex = l.cardIndex;
            c.movedBy = side;
            c.win = c.avg = l.win;
            r.childCount = static_cast<uint8_t>(r.childCount + 1);
            r.children[r.childCount] = &c;
            t.nodeCount += 1;
        }
    }
};

TEST_F(SchnapsenBackUp, TheSearcherTakesTheBestAndTheOpponentTheWorst) {
    build(1, {{1, 0.1f}, {2, 0.4f}, {3, -0.2f}});
    schnapsenki::backUp(root());
    EXPECT_FLOAT_EQ(root().win, 0.4f);
    EXPECT_EQ(root().bestChild, root().children[2]);
    EXPECT_NEAR(root().avg, 0.1f, 1e-6);
    build(0, {{1, 0.1f}, {2, 0.4f}, {3, -0.2f}});
    schnapsenki::backUp(root());
    EXPECT_FLOAT_EQ(root().win, -0.2f);
    EXPECT_EQ(root().bestChild, root().children[3]);
}

TEST_F(SchnapsenBackUp, CloseMovesAreWeightedByDepth) {
    struct Case {
        uint8_t depth;
        float factor;
    } cases[] = {{1, 1.6f}, {2, 1.4f}, {3, 1.2f}, {4, 1.0f}};
    for (const Case& c : cases) {
        build(1, {{1, 0.5f}}, 0, c.depth);
        schnapsenki::backUp(root());
        EXPECT_FLOAT_EQ(root().win, 0.5f * c.factor) << int(c.depth);
    }
    // A card move keeps its value.
    build(1, {{1, 0.5f}}, 2, 1);
    schnapsenki::backUp(root());
    EXPECT_FLOAT_EQ(root().win, 0.5f);
}

TEST_F(SchnapsenBackUp, TheBestRootChildKeepsTheLowerSlotOnATie) {
    build(1, {{1, 0.3f}, {2, 0.5f}, {3, 0.5f}});
    TBaumNode best = schnapsenki::bestRootChild();
    EXPECT_EQ(best.slot, 2);
    EXPECT_EQ(best.cardIndex, 2);
    // The average breaks a near tie of the win.
    b().nodes[3].avg = 0.6f;
    best = schnapsenki::bestRootChild();
    EXPECT_EQ(best.slot, 3);
    // No children: slot -1.
    build(1, {});
    EXPECT_EQ(schnapsenki::bestRootChild().slot, -1);
    EXPECT_EQ(schnapsenki::flipSide(1), 0);
    EXPECT_EQ(schnapsenki::flipSide(0), 1);
    EXPECT_EQ(schnapsenki::flipSide(2), 3);
}

// --- The search in slices --------------------------------------------------------------------------------

TEST_F(SchnapsenTree, ASearchGoesThroughItsStatesAndEndsByItsBudget) {
    table(2, 2, "H8 C5 P4 K6 P6", "K8 H6 H5 C4 P8", "P5 C7 C8 H4 H7 K7 K5 P7 C6", "K4");
    cg.gs.bl.pendingDecision = 107;
    fps = 60;
    // Every node costs the fake clock a millisecond: 150 of them use up level 2's budget.
    schnapsenki::Display display;
    display.nodeProcessed = [] { platform::sleepMs(1); };
    schnapsenki::setDisplay(display);
    schnapsenki::aiStep();
    EXPECT_EQ(b().state, 1);
    EXPECT_EQ(b().budgetMs, 150);
    int32_t calls = 0;
    while (b().state != 3 && calls < 100) {
        schnapsenki::aiStep();
        ++calls;
    }
    EXPECT_EQ(b().state, 3);
    // Each slice stops at 50 ms; the budget ends the search once it is passed, after the fourth.
    EXPECT_EQ(b().processed, 200);
    EXPECT_EQ(b().elapsedMs, 200);
    EXPECT_EQ(calls, 4);
}

TEST_F(SchnapsenTree, TheFrameRateCapsASlice) {
    table(2, 3, "H8 C5 P4 K6 P6", "K8 H6 H5 C4 P8", "P5 C7 C8 H4 H7 K7 K5 P7 C6", "K4");
    fps = 200;
    schnapsenki::startSearch(10);
    schnapsenki::buildSlice();
    EXPECT_EQ(b().processed, 525);
    fps = 0;  // not measured yet: a 50 ms slice alone, which the still clock never ends
    schnapsenki::buildSlice();
    EXPECT_GT(b().processed, 525 + 1333);
}

TEST_F(SchnapsenTree, ANodeCapEndsTheSearch) {
    table(2, 3, "H8 C5 P4 K6 P6", "K8 H6 H5 C4 P8", "P5 C7 C8 H4 H7 K7 K5 P7 C6", "K4");
    schnapsenki::startSearch(10);
    b().nodeCap = 100;
    b().budgetMs = 1000000;
    while (b().state == 1 || b().state == 2)
        schnapsenki::buildSlice();
    EXPECT_EQ(b().state, 3);
    EXPECT_LE(b().nodeCount, 100);
    EXPECT_LE(b().processed, 101);
    b().nodeCap = schnapsenki::kNodeCap;
}

TEST_F(SchnapsenTree, AClosedEndgameIsSearchedToTheEnd) {
    table(2, 3, "H8 C5 P4", "K8 H6 H5", "", "");
    cg.gs.schnapsen.stockClosed = 1;
    schnapsenki::startSearch(2);
    b().budgetMs = 1000000;
    while (b().state == 1 || b().state == 2)
        schnapsenki::buildSlice();
    EXPECT_EQ(b().openCount, 0);
    EXPECT_EQ(b().deepest, 6);  // every card of both hands
}

TEST_F(SchnapsenTree, TheComputerPlaysTheSearchsCardFromItsRealHand) {
    // Seat 2 answers a Herz Ten: the Herz Ace takes it, closed stock.
    table(2, 3, "C5 P4", "P8 H8", "", "", "H7");
    cg.gs.schnapsen.stockClosed = 1;
    cg.gs.bl.pendingDecision = 103;
    cg.gs.bl.mayPlayCard = 1;
    cg.gs.bl.inputState = 2;
    for (int32_t i = 0; i < 50 && cg.gs.bl.inputState == 2; ++i)
        schnapsenki::aiStep();
    EXPECT_EQ(cg.gs.bl.lastMoveKind, movesink::mkPlayCard);
    EXPECT_EQ(cg.gs.bl.res_ii, 2);
}

TEST_F(SchnapsenTree, TheExchangeIsTakenWheneverItIsOffered) {
    table(2, 3, "C5 P4 C6", "K4 H6 P8", "P5 C7 C8", "K8");
    cg.gs.bl.pendingDecision = 108;
    cg.gs.bl.inputState = 2;
    for (int32_t i = 0; i < 50 && cg.gs.bl.inputState == 2; ++i)
        schnapsenki::aiStep();
    EXPECT_EQ(cg.gs.bl.lastMoveKind, movesink::mkAnswer);
    EXPECT_EQ(cg.gs.bl.res_ii, schnapsen::kAnswerExchange);
}

TEST_F(SchnapsenTree, ATreeGrownForTheHumanIsNoAnswerForTheComputer) {
    // The action bar's preview searched for seat 1 and finished.
    table(1, 3, "H8 C5 P4", "K8 H6 H5", "P5 C7 C8", "K4");
    schnapsenki::startSearch(10);
    while (b().state == 1 || b().state == 2)
        schnapsenki::buildSlice();
    ASSERT_EQ(b().state, 3);
    ASSERT_EQ(b().searcher, 1);
    // Now seat 2 is to answer the card seat 1 led.
    setPile(1, "C5 P4");
    setPile(pileTrick, "H8");
    cg.gs.akspieler = 2;
    cg.gs.bl.pendingDecision = 103;
    cg.gs.bl.mayPlayCard = 1;
    cg.gs.bl.inputState = 2;
    cg.gs.bl.lastMoveKind = 0;
    schnapsenki::aiStep();
    // No move from seat 1's tree: a fresh search for seat 2 began.
    EXPECT_EQ(cg.gs.bl.inputState, 2);
    EXPECT_EQ(b().searcher, 2);
    EXPECT_EQ(b().state, 1);
    for (int32_t i = 0; i < 50 && cg.gs.bl.inputState == 2; ++i)
        schnapsenki::aiStep();
    ASSERT_EQ(cg.gs.bl.lastMoveKind, movesink::mkPlayCard);
    const int32_t p = cg.gs.bl.res_ii;
    ASSERT_GE(p, 1);
    ASSERT_LE(p, 3);
    EXPECT_TRUE(schnapsen::isCardPlayable(spieler[2].k[p].code()));
}

TEST_F(SchnapsenTree, TheHoveredCardIsAnsweredAtTheComputersFirstCall) {
    table(1, 3, "H8 C5 P4", "K8 H6 H5", "P5 C7 C8", "K4");
    cg.gs.bl.pendingDecision = 107;
    schnapsen::mouseOver(1, 1);  // the human points at the Herz Ace
    EXPECT_EQ(b().searcher, 2);
    EXPECT_EQ(b().maxDepth, 11);
    EXPECT_EQ(list(root().cardLists[1]), "C5 P4");
    for (int32_t i = 0; i < 50 && schnapsenki::isHintRequested() && !schnapsenki::isSearchDone(); ++i)
        schnapsenki::aiStep();
    ASSERT_TRUE(schnapsenki::isSearchDone());
    EXPECT_FALSE(schnapsenki::isHintRequested());
    // The human plays the Ace; the computer answers at its first call.
    setPile(1, "C5 P4");
    setPile(pileTrick, "H8");
    cg.gs.akspieler = 2;
    cg.gs.bl.pendingDecision = 103;
    cg.gs.bl.mayPlayCard = 1;
    cg.gs.bl.inputState = 2;
    schnapsenki::aiStep();
    EXPECT_EQ(cg.gs.bl.lastMoveKind, movesink::mkPlayCard);
    EXPECT_EQ(cg.gs.bl.inputState, 0);
}

TEST_F(SchnapsenTree, APreviewCardMissingFromTheRootIsDropped) {
    table(1, 3, "H8 C5 P4", "K8 H6 H5", "P5 C7 C8", "K4");
    schnapsenki::startSearch(10);
    const std::string before = list(root().cardLists[1]);
    TSchnapsenState& s = cg.gs.schnapsen;
    s.hoverSeat = 1;
    s.hoverCard = 2;
    root().seat = 1;
    // The root no longer holds the hovered card (a changed table).
    setPile(1, "H8 P7 P4");
    schnapsenki::applyPreviewCard(root(), 2);
    EXPECT_EQ(list(root().cardLists[1]), before);
    EXPECT_EQ(root().trickCards, 0);
    s.hoverSeat = s.hoverCard = 0;
}

TEST_F(SchnapsenTree, LevelOneSetsAboutAQuarterOfItsSearchesAside) {
    // The search's best card is the trump Ten (the last); the fallback plays the first card.
    int32_t first = 0;
    const int32_t turns = 200;
    for (int32_t t = 0; t < turns; ++t) {
        table(2, 1, "C5 P4", "P4 C6 K7", "", "", "");
        setPile(1, "C5 P4");
        setPile(pileTrick, "");
        cg.gs.schnapsen.stockClosed = 1;
        cg.gs.bl.pendingDecision = 103;
        cg.gs.bl.mayPlayCard = 1;
        cg.gs.bl.inputState = 2;
        cg.gs.bl.choicesShown = 0;
        schnapsenki::resetSearch();
        for (int32_t i = 0; i < 50 && cg.gs.bl.inputState == 2; ++i)
            schnapsenki::aiStep();
        ASSERT_EQ(cg.gs.bl.lastMoveKind, movesink::mkPlayCard);
        if (cg.gs.bl.res_ii == 1) ++first;
    }
    // 25 % set aside (plus what sampling makes the search choose): well inside 10 % .. 60 %.
    EXPECT_GT(first, turns / 10);
    EXPECT_LT(first, turns * 6 / 10);
}

// The tree is the program's largest block: a program holds it only from its first Schnapsen
// search on, and gives it back when released; the search on the tree it made answers as usual.
TEST_F(SchnapsenTree, TheProgramsOwnTreeIsMadeByTheFirstSearchAndGivenBack) {
    schnapsenki::useOwnBuilder();
    schnapsenki::setBuilder(nullptr);
    schnapsenki::releaseOwnBuilder();
    ASSERT_EQ(schnapsenki::builder(), nullptr);
    table(2, 3, "C5 P4", "P4 C6 K7", "", "", "");
    cg.gs.schnapsen.stockClosed = 1;
    cg.gs.bl.pendingDecision = 103;
    cg.gs.bl.mayPlayCard = 1;
    cg.gs.bl.inputState = 2;
    cg.gs.bl.choicesShown = 0;
    EXPECT_FALSE(schnapsenki::isSearchDone());
    schnapsenki::aiStep();
    const tBaumBuilder* made = schnapsenki::builder();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, sharedBuilder());
    for (int32_t i = 0; i < 50 && cg.gs.bl.inputState == 2; ++i)
        schnapsenki::aiStep();
    EXPECT_EQ(cg.gs.bl.lastMoveKind, movesink::mkPlayCard);
    EXPECT_EQ(schnapsenki::builder(), made);
    schnapsenki::releaseOwnBuilder();
    EXPECT_EQ(schnapsenki::builder(), nullptr);
    EXPECT_FALSE(schnapsenki::isSearchDone());
    // A builder of the caller's is not the program's to free.
    schnapsenki::setBuilder(sharedBuilder());
    schnapsenki::releaseOwnBuilder();
    EXPECT_EQ(schnapsenki::builder(), sharedBuilder());
}

// The program's first search costs memory for the nodes it writes, not for the whole tree, and
// releasing the builder gives that memory back.
TEST_F(SchnapsenTree, ASearchCostsMemoryOnlyForTheNodesItWrites) {
    schnapsenki::useOwnBuilder();
    schnapsenki::setBuilder(nullptr);
    schnapsenki::releaseOwnBuilder();
    table(2, 3, "H8 C5 P4 K6 P6", "K8 H6 H5 C4 P8", "P5 C7 C8 H4 H7 K7 K5 P7 C6", "K4");
    cg.gs.bl.pendingDecision = 107;
    // A millisecond a node: level 3's budget ends the search after about two hundred.
    schnapsenki::Display display;
    display.nodeProcessed = [] { platform::sleepMs(1); };
    schnapsenki::setDisplay(display);
    schnapsenki::aiStep();
    for (int32_t i = 0; i < 100 && !schnapsenki::isSearchDone(); ++i)
        schnapsenki::aiStep();
    ASSERT_TRUE(schnapsenki::isSearchDone());
    const tBaumBuilder& made = *schnapsenki::builder();
    ASSERT_GT(made.nodeCount, 200);
    // Pages partly written count whole; whatever the page size, the slack stays under 64 kB.
    const size_t written = static_cast<size_t>(made.nodeCount) * sizeof(TBaumNode);
    const size_t resident = made.nodes.residentBytes();
    EXPECT_GE(resident + 65536, written);
    EXPECT_LE(resident, written + 2 * 65536);
    EXPECT_LT(resident, static_cast<size_t>(schnapsenki::kMaxNodes) * sizeof(TBaumNode) / 50);
    schnapsenki::releaseOwnBuilder();
    EXPECT_EQ(schnapsenki::builder(), nullptr);
}

// --- Seeded play: the moves the search chooses ------------------------------------------------------

// Every move a computer seat makes, as "seat:card", "seat:a<answer>" or "seat:d".
std::string playedMoves;

void recordingAiStep() {
    const bool waiting = cg.gs.bl.inputState == 2;
    const int32_t seat = cg.gs.akspieler;
    schnapsenki::aiStep();
    if (!waiting || cg.gs.bl.inputState == 2) return;
    std::string move = std::to_string(seat) + ":";
    const int32_t kind = cg.gs.bl.lastMoveKind;
    const int32_t p = cg.gs.bl.res_ii;
    if (kind == movesink::mkPlayCard && p >= 1 && p <= spieler[seat].count)
        move += testsupport::name(spieler[seat].k[p].code());
    else if (kind == movesink::mkAnswer)
        move += "a" + std::to_string(p);
    else
        move += "k" + std::to_string(kind);
    playedMoves += (playedMoves.empty() ? "" : " ") + move;
}

// Seeded deals played by the computer on both seats, at every level and in both variants: the
// moves are those the search chose when the table was written, so a change to how the tree is
// stored or grown that alters a single choice shows here.
TEST(SchnapsenSearchMoves, SeededDealsPlayTheRecordedMoves) {
    struct Case {
        int32_t game;
        uint32_t seed;
        int32_t level1, level2;
        const char* moves[2];  // the first two deals
    } cases[] = {
        {gameid::kSchnapsen, 21, 3, 2,
         {"1:K6 2:K8 2:C4 1:H6 1:K4 2:K5 2:a105 2:P6 1:P8 1:C6 2:C8 2:C5 1:H4 1:P7 2:H5 2:K7 1:H8 1:P4 2:H7 2:C7 1:P5",
          "2:P4 1:P7 1:a105 1:a104 1:C8 2:C7 1:H6 2:H5 1:H8 2:K5 1:H7 2:K8"}},
        {gameid::kSechsundsechzig, 22, 1, 3,
         {"2:K4 1:C6 2:C4 1:H6 1:a105 1:H5 2:P4 1:a104 1:P3 2:P7 2:K8 1:K3 2:H4 1:P8 2:C3 1:P6 2:C8 1:K5 2:K7 1:K6",
          "1:C6 2:K6 2:a105 2:P6 1:P7 1:C3 2:K8 2:H4 1:H8 1:C5 2:K7 2:H6 1:K5 1:P8 2:P3 1:C7 2:C4 1:K4 2:K3 1:P5 2:H7"}},
    };
    driver::registerKnownGames();
    for (const Case& c : cases) {
        driver::Driver d;
        driver::Options o;
        o.seed = c.seed;
        o.players = 2;
        o.levels = {c.level1, c.level2};
        o.options = {{"bummerl", "3"}};
        ASSERT_TRUE(d.startMatch(c.game, o));
        gameentry::Roles roles = gameentry::registered(gameid::kSchnapsen);
        ASSERT_NE(roles.aiStep, nullptr);
        roles.aiStep = recordingAiStep;
        ASSERT_TRUE(gameentry::registerGame(gameid::kSchnapsen, roles));
        for (int32_t deal = 0; deal < 2; ++deal) {
            playedMoves.clear();
            const driver::GameOutcome g = d.playGame();
            ASSERT_TRUE(g.finished) << g.message;
            EXPECT_FALSE(playedMoves.empty());
            EXPECT_EQ(playedMoves, c.moves[deal]) << "game " << c.game << ", deal " << deal + 1;
            ASSERT_FALSE(d.matchOver());
            d.nextGame();
        }
        EXPECT_TRUE(d.errors.empty());
    }
    driver::unregisterGames();
}

}  // namespace
