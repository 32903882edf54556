// Canasta's flow through the real controller on hand-worked tables: the dealer rules, the deal
// with its red threes, the first discard, taking the pile (owed and frozen), melding with its
// take-back, the discard, going out, the end of a hand, the score breakdown and the match.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/textseam.h"
#include "core/cards/skat.h"
#include "core/table/decisionfacts.h"
#include "core/table/tableview.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/drawdiscard/canasta.h"
#include "games/drawdiscard/canastaki.h"
#include "games/gameoptions.h"
#include "platform/files.h"
#include "shell/display.h"
#include "support/cardtext.h"
#include "support/scoped_env.h"
#include "support/table_projection.h"
#include "support/tempdir.h"

namespace {

using testsupport::card;
using testsupport::hand;

std::string keyOnly(const std::string& key, const std::string&, const std::string&, const std::string&,
                    const std::string&) {
    return key;
}

class CanastaFlow : public ::testing::Test {
protected:
    void SetUp() override { driver::registerKnownGames(); }
    void TearDown() override {
        gameoptions::setReader(gameid::kCanasta, nullptr);
        driver::unregisterGames();
    }

    TCanastaState& st() { return cg.gs.can; }

    // A match whose seats are all moved by the test.
    void start(int32_t players, std::map<std::string, std::string> options = {}, uint32_t seed = 5) {
        driver::Options o;
        o.seed = seed;
        o.players = players;
        o.options = std::move(options);
        ASSERT_TRUE(d.startMatch(gameid::kCanasta, o));
        for (int32_t s = 1; s <= players; ++s)
            cg.seats[s].kind = kSeatLocalHuman;
        textseam::setFragmentLookup(keyOnly);
    }

    // Frames until a decision is open or the hand is over.
    void settle() {
        std::string why;
        ASSERT_TRUE(d.runUntil(
            [] { return cg.gs.bl.inputState == 2 || (cg.gs.phase == 4 && cg.gs.stepCounter >= 10); }, 3000, &why))
            << why;
    }

    static void setPile(int32_t pile, const std::string& names) {
        const THand h = hand(names);
        spieler[pile].count = 0;
        for (int32_t i = 1; i <= h.anz; ++i) {
            spieler[pile].k[i] = TCard();
            spieler[pile].k[i].setCode(h.k[i]);
            spieler[pile].k[i].cardId = 500 + i;
        }
        spieler[pile].count = h.anz;
        spielerView[pile] = spieler[pile];
        skat::rebuildHandList(pile);
    }

    static std::string pileText(int32_t pile) {
        skat::rebuildHandList(pile);
        return testsupport::names(spieler[pile].hand);
    }

    // Lays a meld row of the seat into pile 12; answers its row number.
    static int32_t meld(int32_t seat, const std::string& names) {
        const THand h = hand(names);
        const int32_t row = k12.addRow(seat, h.anz);
        k12.rows[row].tag = static_cast<uint8_t>(seat);
        TSpieler& pile = spieler[pileTrick];
        for (int32_t j = 1; j <= h.anz; ++j) {
            const int32_t slot = ++pile.count;
            pile.k[slot] = TCard();
            pile.k[slot].setCode(h.k[j]);
            pile.k[slot].hi = row;
            pile.k[slot].meldSlot = j;
            spielerView[pileTrick].k[slot] = pile.k[slot];
        }
        spielerView[pileTrick].count = pile.count;
        k12.rebuildFromCards();
        return row;
    }

    // Hands, stock and discard pile laid by hand; the seat's turn starts and its draw is open.
    void arrange(const std::vector<std::string>& hands, const std::string& stock, const std::string& discard,
                 int32_t seat = 1) {
        for (int32_t s = 1; s <= cg.playerCount; ++s)
            setPile(s, s <= static_cast<int32_t>(hands.size()) ? hands[static_cast<size_t>(s - 1)] : "");
        setPile(pileStock, stock);
        setPile(pileTrick, "");
        setPile(pileDiscard13, discard);
        k12.clear();
        cg.gs.akspieler = seat;
        cg.gs.lastSeat = seat == 1 ? cg.playerCount : seat - 1;
        cg.gs.phase = 4;
        cg.gs.stepCounter = 0;
        cg.gs.bl.inputState = 0;
        cg.gs.bl.awaitArrival = 0;
        cg.gs.lastSituation = 10;
    }

    // Frames until the hand's result went to the sheet.
    void finish() {
        std::string why;
        ASSERT_TRUE(d.runUntil([this] { return !d.results.empty(); }, 3000, &why)) << why;
    }

    void beginTurn() {
        settle();
        ASSERT_EQ(cg.gs.bl.pendingDecision, canasta::kDecisionDraw);
    }

    void submit(uint8_t kind, int32_t a, int32_t b) {
        cg.submitMove(kind, a, b);
        settle();
    }

    // The current seat lays the cards at these hand positions out, or off onto the meld card.
    void lay(const std::vector<int32_t>& positions, int32_t answer, int32_t meldSlot = 0) {
        THand list;
        const int32_t seat = cg.gs.akspieler;
        skat::rebuildHandList(seat);
        for (int32_t p : positions) {
            TCardCode c = spieler[seat].k[p].code();
            c.id = static_cast<int16_t>(p);
            skat_1::handaddk(list, c);
        }
        cg.submitMove(movesink::mkCardList, 0, 0, &list);
        if (answer == 0)
            cg.submitMove(movesink::mkDraw, pileTrick, meldSlot);
        else
            cg.submitMove(movesink::mkAnswer, 0, answer);
        settle();
    }

    static int32_t positionOf(int32_t seat, const std::string& name) {
        const TCardCode c = card(name);
        for (int32_t i = 1; i <= spieler[seat].count; ++i)
            if (spieler[seat].k[i].rank == c.rank && spieler[seat].k[i].suit == c.suit) return i;
        return 0;
    }

    bool boxSays(const std::string& part) const {
        for (const auto& b : d.boxes)
            if (b.text.find(part) != std::string::npos) return true;
        return false;
    }

    driver::Driver d;
};

// --- Dealer and deal ----------------------------------------------------------------------------

TEST_F(CanastaFlow, TheDealerOfTheNextHandByEachRule) {
    struct Case {
        int32_t rule, lastSeat, previousDealer;
        std::vector<int32_t> totals;
        int32_t dealer;
    };
    const std::vector<Case> cases = {
        {2, 2, 1, {0, 0, 0}, 3},          // the seat after the one that played last
        {2, 3, 1, {0, 0, 0}, 1},          // wrapped round
        {3, 1, 1, {100, 300, 300}, 2},    // the highest total, the lowest seat on ties
        {4, 1, 1, {-50, -50, 20}, 1},     // the lowest total, the lowest seat on ties
        {5, 1, 3, {0, 0, 0}, 1},          // the seat after the last dealer
        {6, 1, 1, {0, 0, 0}, 3},          // the seat before it
        {7, 2, 2, {0, 0, 0}, 2},          // as at the first hand: "Spieler 2" deals
    };
    for (const Case& c : cases) {
        start(3, {{"nextDealer", std::to_string(c.rule)}, {"firstDealer", "3"}});
        cg.gs.lastSeat = c.lastSeat;
        cg.gs.startPlayer = c.previousDealer;
        for (int32_t s = 1; s <= 3; ++s)
            cg.gs.seatTotals[s] = c.totals[static_cast<size_t>(s - 1)];
        canasta::startGame(false);
        EXPECT_EQ(cg.gs.startPlayer, c.dealer) << "rule " << c.rule;
        EXPECT_EQ(cg.gs.akspieler, c.dealer) << "rule " << c.rule;
    }
}

TEST_F(CanastaFlow, TheDealLaysEachSeatsRedThreesAndRefillsThem) {
    start(2);
    // Seat 1 is dealt two red threes, seat 2 none; the refills come from the stock's top. The
    // stock is written bottom first: the rest, then seat 2's share, then seat 1's (the top).
    const THand s1 = hand("H10 C10 K1 P1 H1 K2 P2 H2 K4 P4 H4 K5 P5 H5 K6");
    const THand s2 = hand("C1 C2 C4 C5 C6 K7 P7 H7 C7 K8 P8 H8 C8 K11 P11");
    THand all = hand("K12 P12 H12 C12 K13 P13 H13 C13 K3 P3");
    for (int32_t i = s2.anz; i >= 1; --i)
        skat_1::handaddk(all, s2.k[i]);
    for (int32_t i = s1.anz; i >= 1; --i)
        skat_1::handaddk(all, s1.k[i]);
    setPile(pileStock, testsupport::names(all));
    cg.gs.startPlayer = 2;
    cg.gs.akspieler = 2;
    std::string why;
    ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 4 && cg.gs.bl.inputState == 2; }, 3000, &why)) << why;
    // Both red threes lie in one row of seat 1, its hand is full again, seat 2 kept its own.
    THand rows;
    k12.getTeamRows(1, rows);
    ASSERT_EQ(rows.anz, 1);
    THand cards;
    k12.getRowCards(rows.k[1].id, cards);
    EXPECT_EQ(cards.anz, 2);
    EXPECT_TRUE(canasta::isRedThree(cards.k[1]) && canasta::isRedThree(cards.k[2]));
    EXPECT_EQ(spieler[1].count, 15);
    EXPECT_EQ(spieler[2].count, 15);
    EXPECT_EQ(spieler[pileStock].count, 10 - 2 - 1);  // two refills and the first discard
    // The seat after the dealer opens the play.
    EXPECT_EQ(cg.gs.akspieler, 1);
}

TEST_F(CanastaFlow, TheFirstDiscardTurnsOnPastWildCardsAndStopsAtAnEmptyStock) {
    start(2);
    struct Case {
        const char* stock;  // bottom first
        int32_t discards;   // cards turned onto the discard pile
        bool handEnds;      // the stock ran out: the first turn's start ends the hand
    };
    const std::vector<Case> cases = {
        {"K1 P1 H5", 1, false},
        {"K2 K1 K14 H10 K9", 4, false},  // a two, then a red three, then a joker: then the natural
        {"K14 H10", 2, true},         // only turned cards: the stock empties and the turning stops
    };
    for (const Case& c : cases) {
        arrange({"K4 P4 H4", "K5 P5 H5"}, c.stock, "");
        cg.gs.phase = 3;
        cg.gs.stepCounter = 0;
        settle();
        EXPECT_EQ(spieler[pileDiscard13].count, c.discards) << c.stock;
        EXPECT_EQ(cg.gs.stepCounter >= 9, c.handEnds) << c.stock;
        // A wild card lies across the pile; any other a few degrees turned.
        for (int32_t i = 1; i <= spieler[pileDiscard13].count; ++i) {
            const float angle = spieler[pileDiscard13].k[i].pose.c;
            if (canasta::isWildCard(spieler[pileDiscard13].k[i].code()))
                EXPECT_TRUE(angle >= 85 && angle <= 95) << c.stock << " " << angle;
            else
                EXPECT_TRUE(angle >= -5 && angle <= 5) << c.stock << " " << angle;
        }
    }
}

// --- Drawing, melding, taking back ------------------------------------------------------------------

TEST_F(CanastaFlow, AnUnfrozenPileTakenOwesItsTopCardAndATakeBackRestoresTheDebt) {
    start(2);
    // Seat 1's side has melded: taking a king onto its pair is an ordinary take.
    arrange({"K6 P6 K8 P8 H8 K1 P1 H2", "K5 P5 H5 C5 K7"}, "K11 P11 H11 C11 K12", "C2 H7 C6");
    meld(1, "K4 P4 H4");
    st().firstMeldMade[1] = 1;
    beginTurn();
    submit(movesink::mkDraw, pileDiscard13, 3);
    // The top card came in first and is owed; the rest followed before the meld decision.
    ASSERT_EQ(cg.gs.bl.pendingDecision, canasta::kDecisionMeld);
    EXPECT_EQ(st().Kartenzwang.rank, card("C6").rank);
    EXPECT_EQ(spieler[1].count, 11);
    EXPECT_EQ(spieler[pileDiscard13].count, 0);
    // Lay the aces out: the king is still owed.
    lay({positionOf(1, "K8"), positionOf(1, "P8"), positionOf(1, "H8")}, canasta::kAnswerLayOut);
    ASSERT_EQ(cg.gs.bl.pendingDecision, canasta::kDecisionMeld);
    EXPECT_EQ(st().hcount, 3);
    EXPECT_EQ(spieler[1].count, 8);
    // Lay the kings out: the debt is paid.
    lay({positionOf(1, "K6"), positionOf(1, "P6"), positionOf(1, "C6")}, canasta::kAnswerLayOut);
    EXPECT_EQ(st().Kartenzwang.rank, 0);
    EXPECT_EQ(st().hcount, 6);
    EXPECT_EQ(st().laidPoints, 90);
    // Take everything back: both melds return to the hand, the king is owed again.
    cg.submitMove(movesink::mkAnswer, 0, canasta::kAnswerTakeBack);
    settle();
    EXPECT_EQ(spieler[1].count, 11);
    EXPECT_EQ(st().hcount, 0);
    EXPECT_EQ(st().laidPoints, 0);
    EXPECT_EQ(st().Kartenzwang.rank, card("C6").rank);
    THand rows;
    k12.getTeamRows(1, rows);
    EXPECT_EQ(rows.anz, 1) << "only the meld of earlier turns stays";
    EXPECT_EQ(spieler[pileTrick].count, 3);
    // The hand holds every card once.
    EXPECT_EQ(positionOf(1, "K8") != 0 && positionOf(1, "C6") != 0 && positionOf(1, "H2") != 0, true);
}

TEST_F(CanastaFlow, AFrozenPileForcesItsTopCardWithTwoNaturalsWhichStayOnATakeBack) {
    start(2);
    // A two in the pile freezes it; seat 1 holds two naturals of the top card's rank.
    arrange({"K5 P5 K8 P8 H8 K1 P1 H2 K7", "C5 H5 K11 P11 H11"}, "K12 P12 H12 C12", "K9 H1 C5");
    st().firstMeldMade[1] = 1;
    beginTurn();
    ASSERT_EQ(cg.gs.bl.drawPile2, pileDiscard13) << "the frozen pile may be taken with the pair";
    submit(movesink::mkDraw, pileDiscard13, 3);
    ASSERT_EQ(cg.gs.bl.pendingDecision, canasta::kDecisionMeld);
    // The queens lie as a new meld before the rest of the pile came in; none is in the history.
    THand rows;
    k12.getTeamRows(1, rows);
    ASSERT_EQ(rows.anz, 1);
    THand cards;
    k12.getRowCards(rows.k[1].id, cards);
    EXPECT_EQ(testsupport::names(cards), "C5 K5 P5");
    EXPECT_EQ(st().hcount, 0);
    EXPECT_EQ(spieler[pileDiscard13].count, 0);
    EXPECT_EQ(spieler[1].count, 9 - 2 + 2);
    // A take-back leaves them on the table.
    lay({positionOf(1, "K8"), positionOf(1, "P8"), positionOf(1, "H8")}, canasta::kAnswerLayOut);
    cg.submitMove(movesink::mkAnswer, 0, canasta::kAnswerTakeBack);
    settle();
    k12.getTeamRows(1, rows);
    EXPECT_EQ(rows.anz, 1);
    EXPECT_EQ(spieler[1].count, 9);
}

// Before the side's first meld a frozen pile is taken with a natural pair: the top card and the
// pair lie as one meld at once, also when the player raises cards while the game lays that meld
// (a single card, or three sixes that would make a meld of their own), and the raised cards stay
// in the hand. The shell hands the raised cards to the game on the click, and again at every
// frame the pointer rests over the table while the meld decision stands.
TEST_F(CanastaFlow, AClickDuringTheFrozenPilesForcedMeldLeavesTheMeldAsTheRulesLayIt) {
    struct Case {
        const char* what;
        std::vector<std::string> raised;
        bool everyFrame;  // the pointer's hook takes the selection at every frame as well
    };
    const std::vector<Case> clicks = {{"no click", {}, false},
                                      {"a four raised", {"C11"}, false},
                                      {"three sixes raised", {"P13", "C13", "H13"}, false},
                                      {"a four raised, the pointer over the table", {"C11"}, true},
                                      {"three sixes raised, the pointer over the table", {"P13", "C13", "H13"}, true}};
    for (const auto& [what, raised, everyFrame] : clicks) {
        SCOPED_TRACE(what);
        start(2);
        // The side has not melded; a two in the pile freezes it; seat 1 holds two eights.
        arrange({"C9 K10 C11 P12 P13 C13 H13 C1 P2 C2 C3 K7 C7 K5 H5", "K5 P5 H5 K11 P11"},
                 "K12 P12 H12 C12 K13 P13", "K9 H1 C2");
        beginTurn();
        ASSERT_EQ(cg.gs.bl.drawPile2, pileDiscard13) << "the frozen pile may be taken with the pair";
        cg.submitMove(movesink::mkDraw, pileDiscard13, 3);
        std::string why;
        ASSERT_TRUE(d.runUntil(
            [&] { return cg.gs.bl.pendingDecision == canasta::kDecisionMeld && st().spielmit2zwang.rank != 0; },
            3000, &why))
            << why;
        // The shell's raise handler: the cards lift and the selection follows them.
        for (const std::string& name : raised) {
            const int32_t at = positionOf(1, name);
            ASSERT_NE(at, 0) << name;
            TCardFlight& f = spieler[1].k[at].flight;
            f.active = 1;
            f.kind = 1;
            f.liftState = 0;
        }
        if (!raised.empty()) canasta::updateSelection();
        int32_t hovered = 0;
        ASSERT_TRUE(d.runUntil(
            [&] {
                if (everyFrame && cg.gs.akspieler == 1 && cg.gs.bl.drawPile == pileTrick) {
                    canasta::decisionAction(decisionfacts::kTakeSelection, 0);
                    ++hovered;
                }
                return st().spielmit2zwang.rank == 0;
            },
            3000, &why))
            << why;
        if (everyFrame) {
            ASSERT_GT(hovered, 0) << "the pointer's hook never ran during the forced meld";
        }
        settle();
        THand rows;
        k12.getTeamRows(1, rows);
        ASSERT_EQ(rows.anz, 1);
        THand cards;
        k12.getRowCards(rows.k[1].id, cards);
        std::string laid = testsupport::names(cards);
        std::sort(laid.begin(), laid.end());
        std::string eights = "C2 C2 P2";
        std::sort(eights.begin(), eights.end());
        EXPECT_EQ(laid, eights) << "the eights lie as the forced meld: " << testsupport::names(cards);
        for (const std::string& name : raised)
            EXPECT_NE(positionOf(1, name), 0) << name << " stays in the hand";
        EXPECT_EQ(st().laidPoints, 30);
    }
}

TEST_F(CanastaFlow, AWildCardLaidOffMovesTheTurnsEarlierEntriesOfItsRowBack) {
    start(2);
    arrange({"K1 P1 H1 C1 K14 K9 H5 C5", "K5 P5 H5"}, "K11 P11 H11 C11", "C2");
    st().firstMeldMade[1] = 1;
    beginTurn();
    submit(movesink::mkDraw, pileStock, 4);
    lay({positionOf(1, "K1"), positionOf(1, "P1"), positionOf(1, "H1")}, canasta::kAnswerLayOut);
    const int32_t row = k12.lastRow(1);
    const int32_t firstSlot = k12.rows[row].k[1].id;
    lay({positionOf(1, "C1")}, 0, firstSlot);
    lay({positionOf(1, "K14")}, 0, firstSlot);
    // The joker went in front: every earlier entry of the row moved one place back.
    ASSERT_EQ(st().hcount, 5);
    EXPECT_EQ(st().history[1].position, 2);
    EXPECT_EQ(st().history[4].position, 5);
    EXPECT_EQ(st().history[5].position, 1);
    // The take-back finds every card by those places.
    cg.submitMove(movesink::mkAnswer, 0, canasta::kAnswerTakeBack);
    settle();
    EXPECT_EQ(spieler[pileTrick].count, 0);
    EXPECT_EQ(spieler[1].count, 9);
    EXPECT_EQ(pileText(1).find("K14") != std::string::npos, true);
}

TEST_F(CanastaFlow, OneSelectedCardEndingTheMeldingIsDiscardedAtOnce) {
    start(2);
    arrange({"K1 P1 H6 C6", "K5 P5 H5"}, "K11 P11 H11", "C2");
    st().firstMeldMade[1] = 1;
    beginTurn();
    submit(movesink::mkDraw, pileStock, 3);
    ASSERT_EQ(cg.gs.bl.pendingDecision, canasta::kDecisionMeld);
    THand one;
    TCardCode c = spieler[1].k[positionOf(1, "H6")].code();
    c.id = static_cast<int16_t>(positionOf(1, "H6"));
    skat_1::handaddk(one, c);
    cg.submitMove(movesink::mkCardList, 0, 0, &one);
    cg.submitMove(movesink::mkAnswer, 0, canasta::kAnswerDone);
    settle();
    // No discard decision: the card lies on the pile and seat 2 is to draw.
    EXPECT_EQ(cg.gs.akspieler, 2);
    EXPECT_EQ(pileText(pileDiscard13), "C2 H6");
    EXPECT_EQ(spieler[1].count, 4);
}

// --- Faults the flow does not repeat -----------------------------------------------------------------

TEST_F(CanastaFlow, ADiscardOutsideTheHandMovesNothingAndAsksAgain) {
    start(2);
    arrange({"K1 P1 H6", "K5 P5 H5"}, "K11 P11 H11", "C2");
    beginTurn();
    submit(movesink::mkDraw, pileStock, 3);
    submit(movesink::mkAnswer, 0, canasta::kAnswerDone);
    ASSERT_EQ(cg.gs.bl.pendingDecision, canasta::kDecisionDiscard);
    for (int32_t bad : {0, 5, 1001, -3}) {
        submit(movesink::mkPlayCard, 1, bad);
        EXPECT_TRUE(boxSays("Error in abcount=6")) << bad;
        EXPECT_EQ(cg.gs.bl.pendingDecision, canasta::kDecisionDiscard) << bad;
        EXPECT_EQ(spieler[1].count, 4) << bad;
        EXPECT_EQ(spieler[pileDiscard13].count, 1) << bad;
        d.boxes.clear();
    }
    submit(movesink::mkPlayCard, 1, 1);
    EXPECT_EQ(spieler[pileDiscard13].count, 2);
    EXPECT_EQ(cg.gs.akspieler, 2);
}

TEST_F(CanastaFlow, ALayOffOntoACardOfNoRowChangesNothingAndAsksAgain) {
    start(2);
    arrange({"K1 P1 H1 C1 H6", "K5 P5 H5"}, "K11 P11 H11", "C2");
    st().firstMeldMade[1] = 1;
    beginTurn();
    submit(movesink::mkDraw, pileStock, 3);
    lay({positionOf(1, "K1"), positionOf(1, "P1"), positionOf(1, "H1")}, canasta::kAnswerLayOut);
    spieler[pileTrick].k[1].hi = 0;  // a meld card that belongs to no row
    const int32_t laid = st().laidPoints, entries = st().hcount;
    lay({positionOf(1, "C1")}, 0, 1);
    EXPECT_TRUE(boxSays("ACHTUNG! Karte anlegen an 12.k.hi=0"));
    EXPECT_EQ(cg.gs.bl.pendingDecision, canasta::kDecisionMeld);
    EXPECT_EQ(spieler[1].count, 3);
    EXPECT_EQ(spieler[pileTrick].count, 3);
    EXPECT_EQ(st().laidPoints, laid);
    EXPECT_EQ(st().hcount, entries);
}

// Seat 1 holds four sevens, a two, two kings and an eight; its side has a canasta of jacks. It
// draws a king, lays the sevens with the two and the kings, and discards the eight: it is out.
TEST_F(CanastaFlow, ASeatGoingOutOnTheLastStockCardStillGoesOut) {
    start(2);
    arrange({"K1 P1 H1 C1 K9 H6 C6 K2", "K5 P5 H5"}, "P6", "C2");
    meld(1, "K4 P4 H4 C4 K14 P4 H9");
    st().firstMeldMade[1] = 1;
    beginTurn();
    submit(movesink::mkDraw, pileStock, 1);
    ASSERT_EQ(spieler[pileStock].count, 0);
    lay({positionOf(1, "K1"), positionOf(1, "P1"), positionOf(1, "H1"), positionOf(1, "C1"), positionOf(1, "K9")},
        canasta::kAnswerLayOut);
    lay({positionOf(1, "H6"), positionOf(1, "C6"), positionOf(1, "P6")}, canasta::kAnswerLayOut);
    ASSERT_EQ(spieler[1].count, 1);
    submit(movesink::mkAnswer, 0, canasta::kAnswerDone);
    submit(movesink::mkPlayCard, 1, 1);
    finish();
    // The bonus goes to seat 1: it went out, though the stock ran out too.
    EXPECT_EQ(st().wentOut, 1);
    int32_t points = 0;
    std::string text;
    canasta::scoreBreakdown(1, points, text);
    EXPECT_NE(text.find("f_canasta_handausmachen 200"), std::string::npos) << text;
}

TEST_F(CanastaFlow, GoingOutConcealedOrNotAndTheEmptyStockEnd) {
    struct Case {
        bool laidBefore;
        bool emptyStock;
        int32_t wentOut;
        int32_t concealed;
        const char* label;
    };
    const std::vector<Case> cases = {
        {false, false, 1, 1, "f_canasta_handausmachen 200"},
        {true, false, 1, 0, "f_canasta_fertigmachen 100"},
        {false, true, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        start(2);
        arrange({"K1 P1 H1 C1 K9 H6 C6 K2", "K5 P5 H5"}, c.emptyStock ? "" : "P12 P6", "C2");
        meld(1, "K4 P4 H4 C4 K14 P4 H9");
        st().firstMeldMade[1] = 1;
        st().laidBefore[1] = c.laidBefore ? 1 : 0;
        if (c.emptyStock) {
            cg.gs.lastSeat = 2;
        } else {
            beginTurn();
            submit(movesink::mkDraw, pileStock, 2);
            lay({positionOf(1, "K1"), positionOf(1, "P1"), positionOf(1, "H1"), positionOf(1, "C1"),
                 positionOf(1, "K9")},
                canasta::kAnswerLayOut);
            lay({positionOf(1, "H6"), positionOf(1, "C6"), positionOf(1, "P6")}, canasta::kAnswerLayOut);
            submit(movesink::mkAnswer, 0, canasta::kAnswerDone);
            submit(movesink::mkPlayCard, 1, 1);
        }
        finish();
        EXPECT_EQ(st().wentOut, c.wentOut);
        EXPECT_EQ(st().wentOutConcealed, c.concealed);
        int32_t points = 0;
        std::string text;
        canasta::scoreBreakdown(1, points, text);
        if (c.label)
            EXPECT_NE(text.find(c.label), std::string::npos) << text;
        else
            EXPECT_EQ(text.find("ausmachen"), std::string::npos) << text;
        d.results.clear();
    }
}

// --- Scoring -----------------------------------------------------------------------------------------

TEST_F(CanastaFlow, TheScoreBreakdownAloneAndInTeams) {
    struct Case {
        int32_t players;
        bool teams;
        bool redThreesPositive;
        int32_t points1;
        std::string text1;
    };
    // Seat 1: a natural canasta of kings (70 points + 500), a red three (100); hand an eight and a
    // nine (20); in teams seat 3's hand (a queen, 10) counts too.
    const std::vector<Case> cases = {
        {2, false, false, 650,
         "650 f_canasta_punkte (f_canasta_hand -20, f_canasta_ausgelegt 70, f_canasta_canasta 500, f_canasta_dreier 100)"},
        {4, true, false, 640,
         "640 f_canasta_punkte (f_canasta_hand -30, f_canasta_ausgelegt 70, f_canasta_canasta 500, f_canasta_dreier 100)"},
    };
    for (const Case& c : cases) {
        start(c.players, {{"teamPlay", c.teams ? "1" : "0"}});
        std::vector<std::string> hands = {"K2 K3", "K5 P5", "H5", "C5"};
        arrange(hands, "K11", "C2");
        meld(1, "K6 P6 H6 C6 K6 P6 H6");
        meld(1, "H10");
        int32_t points = 0;
        std::string text;
        canasta::scoreBreakdown(1, points, text);
        EXPECT_EQ(points, c.points1) << c.players;
        EXPECT_EQ(text, c.text1) << c.players;
    }
}

TEST_F(CanastaFlow, TheGoingOutLabelFollowsHowTheSeatWentOutWhateverTheBonus) {
    start(2);
    arrange({"", "K5"}, "K11", "C2");
    meld(1, "K6 P6 H6 C6 K6 P6 H6");
    st().goingOutBonus = 200;
    st().concealedBonus = 100;
    for (int32_t concealed : {0, 1}) {
        st().wentOut = 1;
        st().wentOutConcealed = static_cast<uint8_t>(concealed);
        int32_t points = 0;
        std::string text;
        canasta::scoreBreakdown(1, points, text);
        const std::string label = concealed ? "f_canasta_handausmachen 100" : "f_canasta_fertigmachen 200";
        EXPECT_NE(text.find(label), std::string::npos) << text;
    }
}

TEST_F(CanastaFlow, TheResultNamesTheFirstSeatWithTheMostPointsAndTheTeamBlocks) {
    start(4, {{"teamPlay", "1"}});
    arrange({"K2", "K5", "H5", "C5"}, "K11", "C2");
    meld(2, "K6 P6 H6");
    cg.gs.stepCounter = 10;
    cg.gs.subState = 0;
    d.results.clear();
    canasta::endGame();
    ASSERT_EQ(d.results.size(), 1u);
    const TGameResult& r = d.results.back();
    // Seats 2 and 4 share the side's points; the first of them is applauded.
    EXPECT_EQ(r.points[2], r.points[4]);
    EXPECT_EQ(r.winner, 2);
    EXPECT_EQ(r.text2.find("f_canasta_team 1 ("), 0u) << r.text2;
    EXPECT_NE(r.text2.find(" f_resultmessage_und "), std::string::npos) << r.text2;
    EXPECT_NE(r.text2.find("\rf_canasta_team 2 ("), std::string::npos) << r.text2;
    EXPECT_NE(r.text2.back(), '\r');
}

TEST_F(CanastaFlow, TheHighscoreTableByTheGamesAndTheSides) {
    struct Case {
        int32_t players;
        bool teams;
        int32_t games;
        int32_t table;
    };
    testsupport::TempDir config;
    testsupport::ScopedEnv env("XDG_CONFIG_HOME", config.path());
    ASSERT_TRUE(files::makeDirs(tableview::getAppDataFolder()));
    const std::vector<Case> cases = {{2, false, 3, 2}, {4, true, 3, 1}, {4, true, 16, 3}, {3, false, 20, 3}};
    for (const Case& c : cases) {
        start(c.players, {{"teamPlay", c.teams ? "1" : "0"}});
        cg.gs.gamesPlayed = c.games;
        cg.gs.seatTotals[1] = 0;
        EXPECT_EQ(canasta::highscoreText(), "") << "no entry without points";
        cg.gs.seatTotals[1] = 4000;
        const std::string text = canasta::highscoreText();
        EXPECT_FALSE(text.empty()) << c.players << " " << c.games;
        bool found = false;
        for (int32_t place = 1; place <= 10; ++place)
            found = found || cg.highscores[gameid::kCanasta][c.table][place].score == 4000;
        EXPECT_TRUE(found) << "table " << c.table;
    }
}

TEST_F(CanastaFlow, TheMatchEndsByGamesOrPoints) {
    start(2, {{"roundsLimit", "3"}});
    cg.gs.gamesPlayed = 2;
    EXPECT_FALSE(canasta::isMatchOver(nullptr));
    cg.gs.gamesPlayed = 3;
    EXPECT_TRUE(canasta::isMatchOver(nullptr));
    start(2, {{"pointsLimit", "5000"}});
    cg.gs.gamesPlayed = 40;
    cg.gs.seatTotals[2] = 4990;
    EXPECT_FALSE(canasta::isMatchOver(nullptr));
    cg.gs.seatTotals[2] = 5000;
    EXPECT_TRUE(canasta::isMatchOver(nullptr));
}

// --- The table as the player sees it ------------------------------------------------------------------

int32_t pointsIn(const std::vector<testsupport::WindowPoint>& points, const testsupport::WindowBox& box) {
    int32_t n = 0;
    for (const testsupport::WindowPoint& p : points)
        if (box.contains(p)) ++n;
    return n;
}

// The rows a side lays out lie clear of the stock, the discard pile, the other seats' hands and
// their name plates and portraits, alone and in teams, in the window shapes a player meets.
TEST_F(CanastaFlow, MeldRowsLieClearOfTheStockAndTheOtherSeats) {
    struct Window {
        int32_t w, h;
    };
    struct Table {
        int32_t players;
        bool teams;
    };
    for (const Table t : {Table{2, false}, Table{3, false}, Table{4, true}})
        for (const Window win : {Window{640, 480}, Window{1280, 720}}) {
            SCOPED_TRACE(std::to_string(t.players) + " seats, " + std::to_string(win.w) + "x" + std::to_string(win.h));
            start(t.players, t.teams ? std::map<std::string, std::string>{{"teamPlay", "1"}}
                                     : std::map<std::string, std::string>{});
            // The cards as large as a new player's table draws them.
            cg.gs.cardScale = display::tableCardScale(gameid::kCanasta, 1, false);
            // One side's first rows at a time: the player's side (seat 1), then the other (seat 2).
            std::vector<testsupport::WindowPoint> rows[3];
            for (const int32_t side : {1, 2}) {
                std::vector<std::string> hands(static_cast<size_t>(t.players), "H4 H5 H6 H7 H8 H9 H10 H11 H12 K4 K5");
                arrange(hands, "P4 P5 P6 P7 P8 P9 P10 P11 P12 C4 C5 C6 C7 C8 C9 C10 C11 C12", "K9");
                for (const char* row : {"C1 H1 K1", "C13 H13 K13", "C12 P12 H12", "C11 P11 K11", "C10 P10 K10", "C8 P8 H8 K8 C8 P8 H8"})
                    meld(side, row);
                const testsupport::TableProjection table(win.w, win.h);
                rows[side] = table.pilePoints(pileTrick);
                ASSERT_FALSE(rows[side].empty()) << "side " << side;
            }
            const testsupport::TableProjection table(win.w, win.h);
            const testsupport::WindowBox stock = boxAround(table.pilePoints(pileStock));
            const testsupport::WindowBox discard = boxAround(table.pilePoints(pileDiscard13));
            for (const int32_t side : {1, 2}) {
                SCOPED_TRACE("side " + std::to_string(side) + ", rows " + boxText(boxAround(rows[side])));
                EXPECT_EQ(pointsIn(rows[side], stock), 0) << "over the stock " << boxText(stock);
                EXPECT_EQ(pointsIn(rows[side], discard), 0) << "over the discard pile " << boxText(discard);
                for (int32_t seat = 1; seat <= t.players; ++seat) {
                    const testsupport::WindowBox fan = boxAround(table.pilePoints(seat));
                    const testsupport::WindowBox plate = table.plateAndPortrait(seat, 72);
                    EXPECT_EQ(pointsIn(rows[side], fan), 0) << "over seat " << seat << "'s hand " << boxText(fan);
                    EXPECT_EQ(pointsIn(rows[side], plate), 0)
                        << "over seat " << seat << "'s plate and face " << boxText(plate);
                }
                int32_t outside = 0;
                for (const testsupport::WindowPoint& p : rows[side])
                    if (p.x < 0 || p.x > win.w || p.y < 0 || p.y > win.h) ++outside;
                EXPECT_EQ(outside, 0) << "of " << rows[side].size() << " points outside the window";
            }
        }
}

// --- Whole matches -------------------------------------------------------------------------------------

TEST_F(CanastaFlow, ComputerMatchesAloneAndInTeamsEndWithoutAFault) {
    struct Case {
        int32_t players;
        const char* teams;
    };
    for (const Case& c : std::vector<Case>{{2, "0"}, {3, "0"}, {4, "1"}, {6, "1"}}) {
        driver::Options o;
        o.seed = 21;
        o.players = c.players;
        o.levels = std::vector<int32_t>(static_cast<size_t>(c.players), 3);
        o.options = {{"teamPlay", c.teams}, {"pointsLimit", "3000"}};
        ASSERT_TRUE(d.startMatch(gameid::kCanasta, o));
        const std::vector<driver::GameOutcome> games = d.playMatch();
        ASSERT_FALSE(games.empty());
        for (const driver::GameOutcome& g : games) {
            EXPECT_TRUE(g.finished) << c.players << ": " << g.message;
            EXPECT_FALSE(g.failed) << c.players << ": " << g.message;
        }
        EXPECT_TRUE(d.matchOver());
    }
}

}  // namespace
