// The Rommé computer player's search on fixed hands and tables: the plans in their order at each
// depth, the buffer's bounds, the plan choice, the joker kept back, the lay-off kinds, the legal
// lay-out and the best arrangement of a hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "controller/results/resultsheet.h"
#include "controller/save/saveareas.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/rng.h"
#include "core/table/gameentry.h"
#include "games/drawdiscard/romme.h"
#include "games/drawdiscard/romme_cards.h"
#include "games/drawdiscard/rommeki.h"
#include "support/recording_msgbox.h"

namespace {

using rommetest::layRow;
using rommetest::putCards;
using rommetest::rc;
using rommetest::rl;
using rommetest::rn;

class RommeSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        central::createController();
        meldtable::install();
        romme::registerRoles();
        cg.gameType = gameid::kRomme;
        ::playerCount = 3;
        cg.playerCount = 3;
        cg.gs.akspieler = 1;
        for (int32_t p = 1; p <= kPileCount; ++p)
            spieler[p] = TSpieler();
        romme::defaultOptions(false);
        cg.gs.romme.options.minFirstMeld = 0;
        romme::buildCardOrders();
        rommeki::danger = 0;
        rommeki::Zugbuffer.count = 0;
    }
    void TearDown() override {
        meldtable::uninstall();
        meldtable::setRummyRules(meldtable::RummyRules());
        gameentry::unregisterAll();
        saveareas::unregisterAll();
        resultsheet::setFacts(resultsheet::Facts());
    }
    static std::string planText(const rommeki::TMovePlan& p) {
        std::string s;
        for (int32_t m = 1; m <= p.count; ++m)
            s += (m > 1 ? "|" : "") + std::string(p.moves[m].kind == 1 ? "+" : "") + rn(p.moves[m].cards);
        return s;
    }
    static std::vector<std::string> plans() {
        std::vector<std::string> out;
        for (int32_t p = 1; p <= rommeki::Zugbuffer.count; ++p)
            out.push_back(planText(rommeki::Zugbuffer.plans[p]));
        return out;
    }

    testsupport::RecordingMsgBox boxes;
};

// Each node lays off first, then seeds new melds card by card (set, rising run, falling run),
// every plan followed at once by its deeper plans.
TEST_F(RommeSearchTest, PlansComeInTheirOrderAtEachDepth) {
    const THand hand = rl("H5 H6 H7 P9 K9 C9 H2");
    const std::vector<std::string> top = {"H5 H6 H7", "H5 H6 H7", "P9 K9 C9", "K9 P9 C9", "C9 K9 P9"};
    rommeki::searchMelds(hand, 0);
    EXPECT_EQ(plans(), top);
    rommeki::quickMelds(hand);
    EXPECT_EQ(plans(), top);
    const std::vector<std::string> deep = {
        "H5 H6 H7",           "H5 H6 H7|P9 K9 C9", "H5 H6 H7|K9 P9 C9", "H5 H6 H7|C9 K9 P9",
        "H5 H6 H7",           "H5 H6 H7|P9 K9 C9", "H5 H6 H7|K9 P9 C9", "H5 H6 H7|C9 K9 P9",
        "P9 K9 C9",           "P9 K9 C9|H5 H6 H7", "P9 K9 C9|H5 H6 H7", "K9 P9 C9",
        "K9 P9 C9|H5 H6 H7",  "K9 P9 C9|H5 H6 H7", "C9 K9 P9",          "C9 K9 P9|H5 H6 H7",
        "C9 K9 P9|H5 H6 H7",
    };
    for (int32_t depth : {1, 3, 8}) {
        rommeki::searchMelds(hand, depth);
        EXPECT_EQ(plans(), deep) << "depth " << depth;
    }
    const rommeki::TMovePlan& second = rommeki::Zugbuffer.plans[2];
    EXPECT_EQ(second.cards, 6);
    EXPECT_EQ(second.points, 18 + 27);
    EXPECT_EQ(rn(second.moves[1].cards, true), "H5#1 H6#2 H7#3");  // ids: hand positions
}

TEST_F(RommeSearchTest, LayOffsComeFirstAndNameTheirRowsEnd) {
    layRow(1, "P9 K9 C9");
    const int32_t row = layRow(2, "H5 H6 H7");
    rommeki::searchMelds(rl("H4 H8 C2"), 3);
    const std::vector<std::string> want = {"+H4", "+H4|+H8", "+H8", "+H8|+H4"};
    EXPECT_EQ(plans(), want);
    // The target is the pile-12 slot of the row's first card (in front) or of its last.
    THand cards;
    k12.getRowCards(row, cards);
    EXPECT_EQ(rommeki::Zugbuffer.plans[1].moves[1].target, cards.k[1].id);
    EXPECT_EQ(rommeki::Zugbuffer.plans[3].moves[1].target, cards.k[3].id);
    EXPECT_EQ(rommeki::Zugbuffer.plans[1].moves[1].points, 4);
}

TEST_F(RommeSearchTest, TheBufferStaysWithinItsBoundsAndTheSearchRepeats) {
    cg.gs.romme.options.decks = 2;
    cg.gs.romme.options.duplicateSuits = 1;
    for (int32_t i = 0; i < 20; ++i) {
        layRow(1, i % 2 ? "H5 H6 H7" : "P9 K9 C9");
        layRow(2, i % 2 ? "K2 K3 K4" : "P8 H8 C8");
    }
    const THand hand = rl("H2 H3 H4 H8 P5 K5 C5 P9 P10 PJ KX PX C8 K8");
    putCards(1, "H2 H3 H4 H8 P5 K5 C5 P9 P10 PJ KX PX C8 K8");
    rommeki::searchMelds(hand, 8);
    const std::vector<std::string> first = plans();
    EXPECT_LE(rommeki::Zugbuffer.count, rommeki::kBufferPlans);
    EXPECT_EQ(rommeki::Zugbuffer.count, rommeki::kBufferPlans);  // this hand fills it
    for (int32_t p = 1; p <= rommeki::Zugbuffer.count; ++p)
        EXPECT_LE(rommeki::Zugbuffer.plans[p].count, rommeki::kPlanMoves);
    EXPECT_EQ(boxes.count(), 0u);
    rommeki::searchMelds(hand, 8);
    EXPECT_EQ(plans(), first);
}

TEST_F(RommeSearchTest, TheChosenPlanLaysMostAndTiesKeepTheEarlier) {
    putCards(1, "H5 H6 H7 P9 K9 C9 H2");
    for (bool others : {true, false}) {
        cg.gs.romme.options.layOffOnOthers = others;
        rommeki::searchMelds(rl("H5 H6 H7 P9 K9 C9 H2"), 3);
        rommeki::TMovePlan plan;
        ASSERT_TRUE(rommeki::chooseEntry(0, plan));
        EXPECT_EQ(planText(plan), "H5 H6 H7|P9 K9 C9") << others;
    }
    // No plan: nothing is chosen and the buffer is emptied.
    rommeki::searchMelds(rl("H5 P9 H2"), 3);
    rommeki::TMovePlan none;
    EXPECT_FALSE(rommeki::chooseEntry(0, none));
    EXPECT_EQ(rommeki::Zugbuffer.count, 0);
}

TEST_F(RommeSearchTest, AJokerIsKeptBackWhenTheRestIsAMeld) {
    struct Case {
        const char *move, *after;
        int32_t cards, points;
    };
    const Case cases[] = {
        {"H5 H6 H7 KX", "H5 H6 H7", 3, 26 - 20},
        {"H5 KX H7", "H5 KX H7", 3, 18},  // the joker in the middle is the 6
        {"H5 H6 H7", "H5 H6 H7", 3, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        rommeki::TMovePlan plan;
        plan.count = 1;
        plan.moves[1].cards = rl(c.move);
        plan.moves[1].points = romme::meldPoints(plan.moves[1].cards, false, false);
        plan.points = plan.moves[1].points;
        plan.cards = plan.moves[1].cards.anz;
        const int32_t hadJoker = rommeki::entryHasJoker(plan);
        rommeki::keepJokerBack(plan);
        EXPECT_EQ(rn(plan.moves[1].cards), c.after);
        EXPECT_EQ(plan.cards, c.cards);
        EXPECT_EQ(plan.points, c.points);
        EXPECT_EQ(hadJoker, std::string(c.move).find('X') != std::string::npos ? 1 : 0);
    }
}

TEST_F(RommeSearchTest, LayOffKinds) {
    layRow(1, "P9 K9 C9");
    putCards(1, "H2 H3 H4 H5 C2");
    struct Case {
        const char *row, *card;
        int32_t danger, kind;
        const char* best;
        int32_t gain;
    };
    const Case cases[] = {
        {"H5 H6 H7", "H4", 0, 1, "H4 H5 H6 H7", 4},  {"H5 H6 H7", "H8", 0, 2, "H5 H6 H7 H8", 8},
        // The joker between the 5 and the 7 already counts as the 6: taking its place gains nothing.
        {"H5 KX H7", "H6", 0, 3, "H5 H6 H7", 0},     {"H5 H6 H7", "H9", 0, 0, "", 0},
        // A joker is worth the 8 at either end (in front the swap values it there too); the
        // earlier variant wins.
        {"H5 H6 H7", "KX", 0, 0, "KX H5 H6 H7", 8},  {"H5 H6 H7", "KX", 19, 1, "KX H5 H6 H7", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " + " + c.card);
        rommeki::danger = c.danger;
        EXPECT_EQ(rommeki::layOffKind(rl(c.row), rc(c.card)), c.kind);
        THand best;
        rommeki::bestLayOff(rl(c.row), rc(c.card), best);
        EXPECT_EQ(rn(best), c.best);
        EXPECT_EQ(rommeki::layOffGain(rl(c.row), rc(c.card)), c.gain);
    }
}

TEST_F(RommeSearchTest, WhichRowsTheSearchMayUse) {
    putCards(1, "H2 H3 H4 H5");
    struct Case {
        int32_t owner;
        const char* card;
        bool others, positive;
        int32_t danger;
        bool may;
    };
    const Case cases[] = {
        {1, "KX", false, false, 0, true},  {2, "H5", true, false, 0, true},  {2, "H5", false, false, 0, false},
        {2, "KX", true, false, 0, false},  {2, "KX", true, false, 19, true}, {2, "KX", true, true, 30, false},
    };
    for (const Case& c : cases) {
        cg.gs.romme.options.layOffOnOthers = c.others;
        cg.gs.romme.options.positiveScoring = c.positive;
        rommeki::danger = c.danger;
        EXPECT_EQ(rommeki::mayUseRow(c.owner, rc(c.card)), c.may) << c.owner << " " << c.card;
    }
}

TEST_F(RommeSearchTest, ALegalLayOut) {
    struct Case {
        const char *hand, *selection, *forbidden;
        bool gin, search;
        int32_t game;
        bool legal;
    };
    const Case cases[] = {
        {"H5 H6 H7 P9#9", "H5 H6 H7", "", false, false, gameid::kRomme, true},
        {"H5 H6 H7 P9#9", "H5 H6 H7", "P9#9", false, false, gameid::kRomme, false},
        {"H5 H6 H7 P9#9", "H5 H6 H7", "P9#10", false, false, gameid::kRomme, true},
        {"H5 H6 H7 P9#9 P9#10", "H5 H6 H7", "P9#9", false, false, gameid::kRomme, true},
        {"H5 H6 H7", "H5 H6 H7", "", false, false, gameid::kRomme, false},
        {"H5 H6 H7", "H5 H6 H7", "", true, false, gameid::kRomme, true},
        {"H5 H6 H7", "H5 H6 H7", "", false, true, gameid::kRomme, true},
        {"H5 H6 H7", "H5 H6", "", false, false, gameid::kCanasta, true},
        {"H5 H6", "H5 H6", "", false, false, gameid::kCanasta, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " - " + c.selection);
        cg.gameType = static_cast<uint8_t>(c.game);
        cg.gs.romme.variantGinRummy = c.gin;
        cg.gs.romme.forbiddenDiscard = *c.forbidden ? rc(c.forbidden) : TCardCode();
        rommeki::searchMode = c.search;
        EXPECT_EQ(rommeki::mayLayOut(rl(c.hand), rl(c.selection), "test"), c.legal);
    }
    rommeki::searchMode = false;
}

TEST_F(RommeSearchTest, TheBestArrangementLeavesTheFewestPointsLoose) {
    struct Case {
        const char* hand;
        bool gin;
        int32_t position;
        const char* deadwood;
    };
    const Case cases[] = {
        {"H5 H6 H7 PK KK CK H2 C3 P4", false, 0, "H2 C3 P4"},
        {"H5 H6 H7 PK KK CK H2 C3 P4", false, 9, "H2 C3"},
        {"H5 H6 H7 PK KK CK H2 C3 P4", false, 1, "H6 H7 H2 C3 P4"},
        {"H5 H6 H7 PK KK CK", true, 0, ""},
        {"H4 H5 H6 H7 P7 K7", true, 0, ""},  // the 7 of Herz goes to the set, the run stays three
        {"H4 H5 H6 H7 P7 C2", true, 0, "P7 C2"},
        {"HQ HK HA P2", true, 0, "HQ HK HA P2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        cg.gs.romme.variantGinRummy = c.gin;
        romme::buildCardOrders();
        putCards(1, c.hand);
        EXPECT_TRUE(rommeki::bestArrangement(c.position));
        EXPECT_EQ(rn(cg.gs.romme.deadwood), c.deadwood);
        EXPECT_FALSE(rommeki::searchMode);
    }
}

// Of two equal cards the seat lays off the one it took from the discard pile: the copy it keeps may
// then be discarded, where the taken card kept as the last one could never be.
TEST_F(RommeSearchTest, OfTwoEqualCardsTheTakenOneIsLaidOff) {
    for (const char* hand : {"KX#20 KX#7", "KX#7 KX#20"}) {
        SCOPED_TRACE(hand);
        spieler[pileTrick] = TSpieler();
        k12.clear();
        layRow(1, "C7 C8 C9");
        putCards(1, hand);
        cg.gs.phase = 4;
        cg.gs.stepCounter = 3;
        cg.gs.bl.pendingDecision = romme::kDecisionLayOut;
        cg.gs.romme.forbiddenDiscard = rc("KX#7");
        rommeki::aiStep();
        const THand& laid = cg.gs.romme.meldSelection;
        ASSERT_EQ(laid.anz, 1);
        const int32_t p = laid.k[1].id;
        ASSERT_GE(p, 1);
        ASSERT_LE(p, 2);
        EXPECT_EQ(spieler[1].k[p].code().id, 7) << "the taken joker is laid off";
    }
}

// A joker on the discard pile is taken (it counts one card more than any plan), except by a seat
// whose hand holds nothing but jokers: it could only throw one of its own back, and two such seats
// would pass jokers to each other for ever.
TEST_F(RommeSearchTest, AJokerOnTheDiscardPileIsTakenUnlessTheHandHoldsOnlyJokers) {
    const struct {
        const char* hand;
        int32_t pile;
    } cases[] = {{"KX", pileStock}, {"KX HX", pileStock}, {"KX H5", pileDiscard13}, {"H5 C9 P12", pileDiscard13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hand);
        cg.gs.seatSettings[2][0] = 3;
        cg.gs.akspieler = 2;
        cg.gs.phase = 4;
        cg.gs.stepCounter = 1;
        cg.gs.bl.mayDraw = 1;
        cg.gs.bl.lastMoveKind = 255;
        putCards(2, c.hand);
        putCards(pileStock, "C2 C3 C4");
        putCards(pileDiscard13, "K5 PX");
        rommeki::aiStep();
        EXPECT_EQ(cg.gs.bl.lastMoveKind, movesink::mkDraw);
        EXPECT_EQ(cg.gs.bl.res_i, c.pile);
    }
}

// An empty stock is refilled from the discard pile, and the meld pile's size then is noted; when
// the next refill finds the meld pile as it was, a whole stock went by with no card laid out or off
// (no row can take what the seats hold or draw), and the hand ends without a winner instead of
// going round for ever.
TEST_F(RommeSearchTest, AStockThatWentByWithNothingLaidEndsTheHandWithoutAWinner) {
    const struct {
        int32_t mark;  // the restock mark before
        bool ends;
    } cases[] = {{0, false}, {4, true}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        spieler[pileTrick] = TSpieler();
        k12.clear();
        layRow(1, "C7 C8 C9");
        putCards(1, "KX");
        putCards(2, "H4 PX");
        putCards(pileStock, "");
        putCards(pileDiscard13, "K5 P5 H5 C2");
        TGameState& gs = cg.gs;
        gs.phase = 4;
        gs.stepCounter = 0;
        gs.akspieler = 1;
        gs.lastSeat = 2;
        gs.romme.handBlocked = 0;
        gs.romme.restockMark = c.mark;
        romme::step(gs, 1);
        EXPECT_EQ(gs.romme.handBlocked, c.ends ? 1 : 0);
        if (c.ends) {
            EXPECT_EQ(gs.stepCounter, 10);
        } else {
            EXPECT_EQ(gs.phase, 3);
            EXPECT_EQ(gs.shuffleCounter, 2);
            EXPECT_EQ(gs.romme.restockMark, 4);
        }
    }
}

// Gin Rummy: a seat's discard is remembered for the hand, and a computer seat never takes back a
// card it discarded, though the card would make a meld for it: two seats that traded such cards
// would keep the stock from running down for ever. The same card discarded by the other seat is
// taken. The weaker levels' random draw keeps to the rule as well.
TEST_F(RommeSearchTest, AGinRummySeatNeverTakesBackACardItDiscardedThisHand) {
    cg.gs.romme.variantGinRummy = 1;
    romme::defaultOptions(true);
    romme::buildCardOrders();
    ::playerCount = 2;
    cg.playerCount = 2;
    TGameState& gs = cg.gs;
    const struct {
        int32_t discarder;  // the seat that threw the 7 of Herz away
        int32_t level;      // of seat 2, who may take it
        bool mayTake;
    } cases[] = {{2, 3, false}, {2, 2, false}, {2, 1, false}, {1, 3, true}, {1, 2, true}, {1, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("discarded by seat " + std::to_string(c.discarder) + ", level " +
                     std::to_string(c.level));
        gs.romme.discarded = {};
        gs.romme.upcardTurns = 2;
        gs.romme.knocked = 0;
        gs.romme.handBlocked = 0;
        gs.phase = 4;
        // The discard, as the flow carries it out.
        gs.akspieler = c.discarder;
        putCards(c.discarder, "H7 K2 P9 C4 KQ PJ C8 K10 HA PK H9");
        putCards(pileDiscard13, "C5");
        putCards(pileStock, "C3 C6 C7 C9");
        gs.stepCounter = 6;
        gs.bl.lastMoveKind = movesink::mkPlayCard;
        gs.bl.res_ii = 1;
        romme::step(gs, c.discarder);
        ASSERT_EQ(gs.stepCounter, 7);
        EXPECT_TRUE(romme::discardedThisHand(c.discarder, rc("H7")));
        EXPECT_FALSE(romme::discardedThisHand(3 - c.discarder, rc("H7")));
        EXPECT_FALSE(romme::discardedThisHand(c.discarder, rc("K2")));
        // Seat 2's draw with the 7 of Herz on top: it makes a run with the 5 and 6.
        gs.seatSettings[2][0] = c.level;
        gs.akspieler = 2;
        gs.stepCounter = 1;
        gs.bl.mayDraw = 1;
        putCards(2, "H5 H6 K3 P8 C10 KK PA C2 H4 PQ");
        putCards(pileDiscard13, "C5 H7");
        int32_t taken = 0;
        for (int32_t i = 0; i < 60; ++i) {
            gs.bl.lastMoveKind = 255;
            rommeki::aiStep();
            ASSERT_EQ(gs.bl.lastMoveKind, movesink::mkDraw);
            if (gs.bl.res_i == pileDiscard13) ++taken;
        }
        if (c.mayTake)
            EXPECT_GT(taken, 30);
        else
            EXPECT_EQ(taken, 0);
    }
}

// Seat 1 held by the human plays as pro (it answers the human's hints); when the computer holds it,
// as every seat in self-play, it plays at the level it was given. The draw shows the level: with the
// discard pile's top card extending a run, a beginner misjudges the draw three times in ten (half
// of those take the stock), a normal seat once in ten, a pro never. Rommé and Gin Rummy alike.
TEST_F(RommeSearchTest, SeatOnePlaysItsOwnLevelWhenTheComputerHoldsIt) {
    const struct {
        uint8_t kind;  // who holds seat 1
        int32_t level;
        bool gin;
        int32_t plays;  // the level seat 1 plays at
        int32_t stockMin, stockMax;
    } cases[] = {
        {kSeatComputer, 1, false, 1, 100, 220}, {kSeatComputer, 2, false, 2, 15, 90},
        {kSeatComputer, 3, false, 3, 0, 0},     {kSeatLocalHuman, 1, false, 3, 0, 0},
        {kSeatLocalHuman, 2, false, 3, 0, 0},   {kSeatComputer, 1, true, 1, 100, 220},
        {kSeatComputer, 2, true, 2, 15, 90},    {kSeatLocalHuman, 1, true, 3, 0, 0},
    };
    constexpr int32_t kTrials = 1000;
    TGameState& gs = cg.gs;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind == kSeatComputer ? "computer" : "human") + " at seat 1, level " +
                     std::to_string(c.level) + (c.gin ? ", Gin Rummy" : ", Rommé"));
        gs.romme.variantGinRummy = c.gin ? 1 : 0;
        romme::defaultOptions(c.gin);
        gs.romme.options.minFirstMeld = 0;
        romme::buildCardOrders();
        ::playerCount = c.gin ? 2 : 3;
        cg.playerCount = ::playerCount;
        gs.romme.discarded = {};
        gs.romme.upcardTurns = 2;
        gs.romme.knocked = 0;
        cg.seats[1].kind = c.kind;
        gs.seatSettings[1][0] = c.level;
        EXPECT_EQ(rommeki::seatLevel(1), c.plays);
        gs.phase = 4;
        gs.akspieler = 1;
        putCards(1, "H4 H5 H6 K3 P8 C10 KK PA C2 PQ");
        putCards(pileStock, "C3 C6 C7 C9");
        putCards(pileDiscard13, "C5 H7");
        rng::setSeed(75);
        int32_t fromStock = 0, fromPile = 0;
        for (int32_t i = 0; i < kTrials; ++i) {
            gs.stepCounter = 1;
            gs.bl.mayDraw = 1;
            gs.bl.lastMoveKind = 255;
            rommeki::aiStep();
            ASSERT_EQ(gs.bl.lastMoveKind, movesink::mkDraw);
            if (gs.bl.res_i == pileStock) ++fromStock;
            if (gs.bl.res_i == pileDiscard13) ++fromPile;
        }
        EXPECT_EQ(fromStock + fromPile, kTrials) << "every draw is from the stock or the discard pile";
        EXPECT_GE(fromStock, c.stockMin);
        EXPECT_LE(fromStock, c.stockMax);
    }
    cg.seats[1].kind = kSeatLocalHuman;
}

}  // namespace
