// The meld table's lay-off plan and lay-off test with Rommé's and Gin Rummy's rules, on a table
// of rows and selections, and the same questions as the card moves and the table drawing ask
// them through their seams.
#include <gtest/gtest.h>

#include <string>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "controller/results/resultsheet.h"
#include "controller/save/saveareas.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/meldseam.h"
#include "core/base/movesink.h"
#include "core/cards/skat_1.h"
#include "core/draw/drawseam.h"
#include "core/moves/glu_amove.h"
#include "core/moves/glu_flight.h"
#include "core/moves/glu_moves.h"
#include "core/table/gameentry.h"
#include "games/drawdiscard/romme.h"
#include "games/drawdiscard/romme_cards.h"
#include "platform/clock.h"
#include "support/recording_msgbox.h"

namespace {

using rommetest::layRow;
using rommetest::putCards;
using rommetest::rl;
using rommetest::rn;

class RommeMeldTableTest : public ::testing::Test {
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
    }
    void TearDown() override {
        meldtable::uninstall();
        meldtable::setRummyRules(meldtable::RummyRules());
        gameentry::unregisterAll();
        saveareas::unregisterAll();
        resultsheet::setFacts(resultsheet::Facts());
    }
    static std::string plan(const char* selection, int32_t row, int32_t dropSlot) {
        THand result;
        k12.legenanhand(rl(selection), row, dropSlot, result);
        return rn(result, true);
    }

    testsupport::RecordingMsgBox boxes;
};

TEST_F(RommeMeldTableTest, LayOffPlans) {
    struct Case {
        const char* row;
        const char* selection;
        int32_t dropSlot;
        bool duplicates;
        const char* plan;
    };
    const Case cases[] = {
        // A selected card takes the joker's place; the joker goes back to the hand.
        {"H5 KX H7", "H6#4", 0, false, "H5#0 H6#444 H7#0"},
        // One card at the end where it fits; a card fitting nowhere leaves no plan.
        {"H5 H6 H7", "H8#2", 0, false, "H5#0 H6#0 H7#0 H8#2"},
        {"H5 H6 H7", "H4#2", 0, false, "H4#2 H5#0 H6#0 H7#0"},
        {"H5 H6 H7", "H9#2", 0, false, ""},
        {"H5 H6 H7", "H8#2 H9#3 H4#1", 0, false, "H4#1 H5#0 H6#0 H7#0 H8#2 H9#3"},
        // The free joker goes to the end the player aimed at: past the middle at the end.
        {"H5 H6 H7", "H4#2 KX#5", 3, false, "H4#2 H5#0 H6#0 H7#0 KX#5"},
        {"H5 H6 H7", "H4#2 KX#5", 2, false, "KX#5 H4#2 H5#0 H6#0 H7#0"},
        {"H5 H6 H7", "H4#2 KX#5", 0, false, "KX#5 H4#2 H5#0 H6#0 H7#0"},
        // In front of a 2 it is no meld: it moves to the other end.
        {"H2 H3 H4", "KX#5", 0, false, "H2#0 H3#0 H4#0 KX#5"},
        // A gap the free joker bridges.
        {"H5 H6 H7", "H9#2 KX#5", 0, false, "H5#0 H6#0 H7#0 KX#5 H9#2"},
        // Sets: both ends fit alike, so the card is appended; a fourth card leaves no place for
        // the joker unless a suit may come twice.
        {"H5 P5 K5", "C5#1", 0, false, "H5#0 P5#0 K5#0 C5#1"},
        {"H5 P5 K5", "C5#1 KX#2", 0, false, ""},
        {"H5 P5 K5", "C5#1 KX#2", 0, true, "KX#2 H5#0 P5#0 K5#0 C5#1"},
        {"H5 P5 K5", "KX#2", 0, false, "KX#2 H5#0 P5#0 K5#0"},
        // Two jokers are never laid off together.
        {"H5 H6 H7", "KX#1 PX#2", 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " + " + c.selection + " at " + std::to_string(c.dropSlot));
        SetUp();
        cg.gs.romme.options.duplicateSuits = c.duplicates;
        const int32_t row = layRow(1, c.row);
        EXPECT_EQ(plan(c.selection, row, c.dropSlot), c.plan);
        // The card moves get the same plan through the meld seam.
        THand viaSeam;
        meldseam::layOffPlan(rl(c.selection), row, c.dropSlot, viaSeam);
        EXPECT_EQ(rn(viaSeam, true), c.plan);
    }
}

TEST_F(RommeMeldTableTest, ASeatThatHasNotOpenedPlansNothing) {
    const int32_t row = layRow(2, "H5 H6 H7");
    EXPECT_EQ(plan("H8#1", row, 0), "");
    layRow(1, "P9 K9 C9");
    EXPECT_EQ(plan("H8#1", row, 0), "H5#0 H6#0 H7#0 H8#1");
}

TEST_F(RommeMeldTableTest, WhoMayLayOffWhere) {
    struct Case {
        bool gin, others, opened;
        const char* hand;
        const char* selection;
        bool onOwn, onOther;
    };
    const Case cases[] = {
        {false, true, true, "H8 C2 C3", "H8", true, true},
        {false, false, true, "H8 C2 C3", "H8", true, false},
        // The last card may not be laid off in Rommé; in Gin Rummy it may.
        {false, true, true, "H8", "H8", false, false},
        {true, true, true, "H8", "H8", true, true},
        // Not opened: nothing in Rommé (the own row then is another seat's); Gin Rummy knows no opening.
        {false, true, false, "H8 C2 C3", "H8", false, false},
        {true, true, false, "H8 C2 C3", "H8", false, true},
        {false, true, true, "H8 C2 C3", "", false, false},
        {false, true, true, "H9 C2 C3", "H9", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.selection) + (c.gin ? " gin" : "") + (c.others ? " others" : "") +
                     (c.opened ? " opened" : ""));
        SetUp();
        cg.gs.romme.variantGinRummy = c.gin;
        cg.gs.romme.options.layOffOnOthers = c.others;
        cg.gs.romme.options.layOffAtKnocker = c.others;
        romme::buildCardOrders();
        const int32_t own = c.opened ? layRow(1, "H5 H6 H7") : 0;
        const int32_t other = layRow(2, "P5 P6 P7");
        // The other seat's run in the same ranks as the own one, so the card fits both.
        for (int32_t j = 1; j <= 3; ++j)
            spieler[pileTrick].k[spieler[pileTrick].count - 3 + j].suit = kHerz;
        putCards(1, c.hand);
        if (own) {
            EXPECT_EQ(k12.canLayOff(rl(c.selection), own), c.onOwn);
        }
        EXPECT_EQ(k12.canLayOff(rl(c.selection), other), c.onOther);
    }
}

// The table's picking asks with the local seat's raised cards; the plates ask owners and sizes.
TEST_F(RommeMeldTableTest, TheTableAsksWithTheRaisedCards) {
    layRow(1, "P9 K9 C9");
    const int32_t row = layRow(2, "H5 H6 H7");
    putCards(1, "C2 H8 C3");
    EXPECT_FALSE(drawseam::canLayOff(row));
    TCardFlight& lift = spieler[1].k[2].flight;
    lift.active = 1, lift.kind = 1, lift.liftState = 2;
    EXPECT_TRUE(drawseam::canLayOff(row));
    EXPECT_FALSE(drawseam::canLayOff(1));
    EXPECT_EQ(drawseam::meldRowOwner(row), 2);
    EXPECT_EQ(drawseam::meldRowOwner(1), 1);
    EXPECT_EQ(drawseam::meldRowCount(row), 3);
    EXPECT_EQ(drawseam::meldRowCount(99), 0);
}

// glu::amove type 4 lays off only a plan that is a meld.
TEST_F(RommeMeldTableTest, TheMeldRoleIsTheLayOffTest) {
    layRow(1, "P9 K9 C9");
    EXPECT_TRUE(gameentry::running().isMeld(rl("H5 H6 H7 H8")));
    EXPECT_FALSE(gameentry::running().isMeld(rl("H5 H6 H8")));
    EXPECT_FALSE(gameentry::running().isMeld(THand()));
}

TEST_F(RommeMeldTableTest, TheRaisedCardsAsASelection) {
    struct Case {
        const char* hand;
        const char* raised;  // which slots are raised, '1' each
        bool corner;
        const char* selection;
    };
    const Case cases[] = {
        {"H7 H5 C2 H6", "1101", false, "H5#2 H6#4 H7#1"},
        {"H3 HA H2", "111", false, "HA#2 H2#3 H3#1"},
        {"HK H2 HA", "111", true, "HK#1 HA#3 H2#2"},
        {"H5 KX H7", "111", false, "H5#1 KX#2 H7#3"},
        {"H5 KX H6", "111", false, "H5#1 H6#3 KX#2"},
        {"KX PX H6", "111", false, "H6#3 PX#2 KX#1"},
        {"H5 C2 H6", "000", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        cg.gs.romme.options.aroundCorner = c.corner;
        putCards(1, c.hand);
        for (int32_t i = 1; i <= spieler[1].count; ++i)
            if (c.raised[i - 1] == '1') {
                TCardFlight& f = spieler[1].k[i].flight;
                f.active = 1, f.kind = 1, f.liftState = i % 2 == 0 ? 0 : 2;
            }
        THand sel;
        romme::selectedCards(sel);
        EXPECT_EQ(rn(sel, true), c.selection);
    }
}

// A lay-off that takes a row's joker: the joker flies home while the hand cards fly to the row, and
// whichever lands first, the row ends with every card in its place and no empty slot in pile 12.
TEST_F(RommeMeldTableTest, AJokerTakenFromARowLeavesNoGapWhicheverCardLandsFirst) {
    platform::FakeClock clock{1000};
    platform::Clock* previous = platform::setClock(&clock);
    appseam::Framework frames;
    frames.framesPerSecond = [] { return 60.0f; };
    appseam::setFramework(frames);
    const int32_t piles = ::pileCount;
    ::pileCount = 6;  // the table piles up to the discard pile are stepped
    for (const bool jokerLate : {true, false}) {
        SCOPED_TRACE(jokerLate ? "the joker lands last" : "the joker lands first");
        spieler[pileTrick] = TSpieler();
        k12.clear();
        cg.gs.meldsDirty = 1;
        layRow(1, "P9 K9 C9");
        const int32_t row = layRow(1, "H5 KX H7");
        putCards(1, "H6 H8 P2");
        spielerView[1] = spieler[1];
        spielerView[pileTrick] = spieler[pileTrick];
        cg.gs.bl.selhand = rl("H6#1 H8#2");
        ASSERT_EQ(glu::amove(1, 0, pileTrick, 5, 0, glu::amtAnlegen), glu::AMoveResult::kIssued);
        // Hold back one side's flights so that the other lands first.
        for (int32_t i = 1; i <= 2; ++i)
            if (!jokerLate) spieler[1].k[i].flight.startDelay += 2;
        if (jokerLate) spieler[pileTrick].k[5].flight.startDelay += 2;
        for (int n = 0; glu::moveQueueCount > 0 && n < 5000; ++n) {
            clock.advance(16);
            glu::stepAnimation();
        }
        ASSERT_EQ(glu::moveQueueCount, 0);
        EXPECT_FALSE(meldseam::isLayingOff());
        const TSpieler& pile = spieler[pileTrick];
        ASSERT_EQ(pile.count, 7);
        for (int32_t i = 1; i <= pile.count; ++i)
            EXPECT_NE(pile.k[i].rank, 0) << "pile 12 slot " << i;
        // The rows as the controller rebuilds them from the cards' marks before its next step.
        k12.rebuildFromCards();
        THand cards;
        k12.getRowCards(row, cards);
        EXPECT_EQ(rn(cards), "H5 H6 H7 H8");
        k12.getRowCards(1, cards);
        EXPECT_EQ(rn(cards), "P9 K9 C9");
        EXPECT_EQ(spieler[1].count, 2);
        THand hand;
        for (int32_t i = 1; i <= spieler[1].count; ++i)
            skat_1::handaddk(hand, spieler[1].k[i].code());
        EXPECT_EQ(rn(hand), "KX P2") << "the joker is home";
    }
    ::pileCount = piles;
    appseam::setFramework(appseam::Framework());
    platform::setClock(previous);
}

// The card taken from the discard pile stays forbidden while it is in the hand; once it is laid out
// nothing is forbidden, and the other deck's copy left in the hand may be discarded.
TEST_F(RommeMeldTableTest, TheTakenCardLaidOutIsForbiddenNoMore) {
    struct Case {
        const char* selection;  // hand positions laid out
        bool stillForbidden;
    };
    const Case cases[] = {{"HQ#1 HK#2 HA#3", true}, {"HQ#1 HK#2 HA#4", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        spieler[pileTrick] = TSpieler();
        k12.clear();
        layRow(1, "P9 K9 C9");
        putCards(1, "HQ HK HA HA P2");
        spielerView[1] = spieler[1];
        TGameState& gs = cg.gs;
        gs.phase = 4;
        gs.stepCounter = 3;  // the lay-out answer
        gs.akspieler = 1;
        gs.bl.lastMoveKind = movesink::mkAnswer;
        gs.bl.res_ii = romme::kDecisionLayOut;
        gs.bl.selhand = rl(c.selection);
        gs.romme.forbiddenDiscard = rc("HA#4");
        romme::step(gs, 1);
        EXPECT_EQ(gs.romme.forbiddenDiscard.rank != 0, c.stillForbidden);
        glu::clearMoves();
    }
}

}  // namespace
