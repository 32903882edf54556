// Game moves as card moves (glu::amove): the routes of a plain move, the other move types, the
// awaited arrival, the refused lay-off; the lift and pose helpers of the card core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/gameid.h"
#include "core/base/meldseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "core/moves/glu_amove.h"
#include "core/moves/glu_moves.h"
#include "core/table/gameentry.h"
#include "core/table/glu_picking.h"
#include "support/cardtext.h"
#include "support/table_stage.h"

using testsupport::card;
using testsupport::TableStage;

namespace {

// A queued move as "from.index>to.index/type".
std::string queued(int q) {
    const TCardMove& m = glu::moveQueue[q];
    return std::to_string(m.fromPile) + "." + std::to_string(m.fromIndex) + ">" + std::to_string(m.toPile) + "." +
           std::to_string(m.toIndex) + "/" + std::to_string(m.moveType);
}

std::vector<std::string> allQueued() {
    std::vector<std::string> out;
    for (int q = 1; q <= glu::moveQueueCount; ++q)
        out.push_back(queued(q));
    return out;
}

// The awaited arrival as "pile.index awaited".
std::string arrivalOf(const TableStage& stage) {
    return std::to_string(stage.ctl.arrivalPile) + "." + std::to_string(stage.ctl.arrivalIndex) +
           (stage.ctl.awaitArrival == 3 ? " awaited" : " not awaited");
}

void setUpTable() {
    TableStage::deal(11, {"K1", "K2", "K3", "K4", "K5", "K6", "K7", "K8", "P1", "P2"});
    TableStage::deal(12, {"H1", "H3", "H5"});
    TableStage::deal(13, {"C1", "C2", "C3"});
    TableStage::deal(15, {"P5", "P6", "P7"});
    TableStage::deal(16, {"H6", "H7", "H8"});
    TableStage::deal(1, {"K1", "P3", "H2", "C4"});
    TableStage::deal(2, {"K2", "P4", "H4", "C5"});
    TableStage::deal(3, {"K3", "P8", "H7", "C6"});
    for (int8_t s = 1; s <= 4; ++s)
        for (int8_t r = 1; r <= 14; ++r)
            cardPriority[s][r] = s * 20 + r;
}

class AMove : public ::testing::Test {
protected:
    AMove() : stage(gameid::kGoFish, 3) {
        setUpTable();
        stage.ctl.arrivalPile = 5;
        stage.ctl.arrivalIndex = 5;
    }
    std::string arrival() const { return arrivalOf(stage); }
    TableStage stage;
};

TEST_F(AMove, PlainMovesTakeTheFirstMatchingRoute) {
    struct Case {
        const char* route;
        int32_t from, fromIndex, to, toIndex, n;
        std::string first;  // the first card move queued
        std::string arrival;
    };
    const Case cases[] = {
        {"1: the rummy discard pile into a hand, even one card", 13, 3, 1, 5, 1, "13.3>1.5/14", "13.3 awaited"},
        {"1: two cards", 13, 2, 2, 5, 2, "13.2>2.5/14", "13.3 awaited"},
        {"2: one card of a side pile", 12, 2, 2, 1, 1, "12.2>-2.1/3", "12.2 awaited"},
        {"2: several into the display copy", 16, 3, 2, 6, 2, "16.3>-2.6/3", "16.3 awaited"},
        {"4: a deal from the stock", 11, 10, 3, 1, 2, "11.10>-3.1/3", "11.9 awaited"},
        {"2: pile 15 is a seat's own pile before it is a stock", 15, 3, 3, 1, 1, "15.3>-3.1/3", "15.3 awaited"},
        {"5: the stock onto pile 15", 11, 10, 15, 2, 2, "11.10>15.2/14", "11.9 awaited"},
        {"6: a hand card played", 2, 1, 12, 4, 1, "2.1>12.4/2", "2.1 awaited"},
        {"6: a hand card onto pile 13", 2, 2, 13, 4, 1, "2.2>13.4/2", "2.2 awaited"},
        {"6: several hand cards", 1, 1, 16, 0, 2, "1.1>16.4/2", "1.2 awaited"},
        {"7: the flop, remembered from the stock", 11, 10, 12, 1, 3, "11.10>12.1/7", "11.8 awaited"},
        {"8: between the discard piles", 12, 3, 13, 4, 2, "12.3>13.4/15", "12.2 awaited"},
        {"9: between the stock piles", 15, 3, 11, 11, 1, "15.3>11.11/14", "15.3 awaited"},
        {"10: a discard pile back to the stock", 12, 3, 11, 11, 2, "12.3>11.11/7", "12.2 awaited"},
        {"11: a hand into a hand moves nothing", 2, 1, 3, 1, 1, "", "5.5 not awaited"},
    };
    for (const Case& c : cases) {
        glu::clearMoves();
        stage.ctl.arrivalPile = 5;
        stage.ctl.arrivalIndex = 5;
        stage.ctl.awaitArrival = 0;
        const glu::AMoveResult r = glu::amove(c.from, c.fromIndex, c.to, c.toIndex, c.n, glu::amtMove);
        EXPECT_EQ(glu::moveQueueCount > 0 ? queued(1) : std::string(), c.first) << c.route;
        EXPECT_EQ(arrival(), c.arrival) << c.route;
        EXPECT_EQ(r, c.first.empty() ? glu::AMoveResult::kNoRoute : glu::AMoveResult::kIssued) << c.route;
    }
    EXPECT_TRUE(stage.boxes.shown().empty());
}

TEST_F(AMove, TheFlopFliesCardByCardFromTheStockTop) {
    spieler[12].count = 0;
    glu::amove(11, 10, 12, 1, 3, glu::amtMove);
    EXPECT_EQ(allQueued(), (std::vector<std::string>{"11.10>12.1/7", "11.9>12.2/7", "11.8>12.3/7"}));
    EXPECT_FLOAT_EQ(spieler[11].k[8].flight.startDelay, 0.2f);
    stage.framesUntilIdle();
    EXPECT_EQ(TableStage::cardsOf(12), "P2,P1,K8");
}

TEST_F(AMove, TheOtherMoveTypes) {
    struct Case {
        const char* type;
        uint8_t t;
        int32_t from, fromIndex, to, toIndex, n;
        std::vector<std::string> moves;
        std::string arrival;
    };
    const Case cases[] = {
        {"play onto the default pile", glu::amtPlay, 2, 3, 0, 0, 1,
         {"2.3>12.4/2", "2.1>-2.1/1", "2.2>-2.2/1", "2.4>-2.3/1"}, "2.3 awaited"},
        {"restock one after another", glu::amtRestock, 12, 3, 11, 11, 3, {"12.3>11.11/16", "12.2>11.12/16", "12.1>11.13/16"},
         "12.1 awaited"},
        {"take the discard only from 13", glu::amtTakeDiscard, 12, 3, 1, 0, 1, {}, "5.5 not awaited"},
        {"take the discard pile", glu::amtTakePile, 13, 3, 2, 0, 3, {"13.3>-2.1/3", "13.2>-2.2/3", "13.1>-2.3/3"},
         "13.1 awaited"},
    };
    for (const Case& c : cases) {
        glu::clearMoves();
        stage.ctl.arrivalPile = 5;
        stage.ctl.arrivalIndex = 5;
        stage.ctl.awaitArrival = 0;
        glu::amove(c.from, c.fromIndex, c.to, c.toIndex, c.n, c.t);
        std::vector<std::string> first = allQueued();
        first.resize(std::min(first.size(), c.moves.size()));
        EXPECT_EQ(first, c.moves) << c.type;
        EXPECT_EQ(arrival(), c.arrival) << c.type;
    }
}

TEST_F(AMove, OneCardGoesToItsSortedPlace) {
    TableStage::deal(12, {"H7", "H5", "H3", "H1"});
    TableStage::deal(2, {"H4"});
    glu::amove(2, 1, 12, 0, 1, glu::amtInsertSorted);
    // The cards from its place up make room, top first; then it is played into the gap.
    EXPECT_EQ(allQueued(), (std::vector<std::string>{"12.4>12.5/1", "12.3>12.4/1", "2.1>12.3/2"}));
    EXPECT_EQ(arrival(), "2.1 awaited");
    stage.framesUntilIdle();
    EXPECT_EQ(TableStage::cardsOf(12), "H7,H5,H4,H3,H1");
}

// --- Melds and lay-offs ---------------------------------------------------------------------------

// A meld table that plans a lay-off by appending the selection to the row and records what it is
// asked.
class FakeMelds : public meldseam::MeldTable {
public:
    bool showsRows() const override { return false; }
    void slotPose(int32_t, int32_t, int32_t pileSlot, TCard& block) override { block.pose.z = zOf[pileSlot]; }
    TCardCode slotCard(int32_t, int32_t) override { return TCardCode(); }
    TPose rowPose(int32_t) override { return TPose(); }
    bool layOffFlight(int32_t&, int32_t&) const override { return false; }
    void advanceLayOff(float) override {}
    void applyLayOff() override {}
    bool holdsBack(int32_t) const override { return false; }
    bool waitingCard(TCardCode&) const override { return false; }
    void removeCard(int32_t, int32_t) override {}
    int32_t addRow(int32_t player, int32_t count) override {
        rows.push_back(player * 100 + count);
        return 21;
    }
    void layOffPlan(const THand& selection, int32_t row, int32_t, THand& plan) override {
        plan = THand();
        for (int32_t s = 1; s <= spieler[pileTrick].count; ++s)
            if (spieler[pileTrick].k[s].hi == row) skat_1::handaddk(plan, spieler[pileTrick].k[s].code());
        for (int32_t i = 1; i <= selection.anz; ++i)
            skat_1::handaddk(plan, selection.k[i]);
    }
    void beginLayOff(const THand&, const THand& selection, int32_t lastPileSlot, bool jokerSwap, int32_t flightSlot,
                     int32_t flightSeat, int32_t row, const THand&) override {
        begun = std::to_string(row) + " seat " + std::to_string(flightSeat) + " slot " + std::to_string(flightSlot) +
                " to " + std::to_string(lastPileSlot) + (jokerSwap ? " swap" : "") + " n " +
                std::to_string(selection.anz);
    }
    bool freedJoker(int32_t& slot) const override {
        slot = jokerSlot;
        return jokerSlot > 0;
    }
    std::vector<int32_t> rows;
    std::string begun;
    int32_t jokerSlot = 0;
    float zOf[kMaxCards + 1] = {};
};

class Melds : public ::testing::Test {
protected:
    Melds() : stage(gameid::kRomme, 3) {
        previous = meldseam::setMeldTable(&melds);
        setUpTable();
        TableStage::deal(1, {"K1", "P3", "H2", "C4", "H3"});
        stage.ctl.arrivalPile = 5;
        stage.ctl.arrivalIndex = 5;
    }
    ~Melds() override { meldseam::setMeldTable(previous); }
    std::string arrival() const { return arrivalOf(stage); }
    void select(std::initializer_list<int> positions) {
        stage.ctl.selhand = THand();
        for (int p : positions) {
            TCardCode c = spieler[1].k[p].code();
            c.id = static_cast<int16_t>(p);
            skat_1::handaddk(stage.ctl.selhand, c);
        }
    }
    TableStage stage;
    FakeMelds melds;
    meldseam::MeldTable* previous;
};

TEST_F(Melds, ASelectionBecomesANewRowAndTheHandClosesUp) {
    select({2, 4});
    ASSERT_EQ(glu::amove(1, 0, 12, 0, 0, glu::amtMeld), glu::AMoveResult::kIssued);
    EXPECT_EQ(melds.rows, std::vector<int32_t>{102});
    EXPECT_EQ(allQueued(), (std::vector<std::string>{"1.2>12.4/2", "1.4>12.5/2", "1.1>-1.1/1", "1.3>-1.2/1",
                                                     "1.5>-1.3/1"}));
    EXPECT_EQ(spieler[12].k[4].hi, 21);
    EXPECT_EQ(spieler[12].k[5].meldSlot, 2);
    EXPECT_EQ(spielerView[1].count, 3);
    EXPECT_EQ(arrival(), "1.5 awaited");
}

TEST_F(Melds, ALayOffMovesTheSelectionOntoTheRow) {
    for (int s = 1; s <= 3; ++s)
        spieler[12].k[s].hi = 21;
    gameentry::Roles r;
    r.isMeld = [](const THand& plan) { return plan.anz == 4; };
    gameentry::registerGame(gameid::kRomme, r);
    select({5});
    ASSERT_EQ(glu::amove(1, 0, 12, 2, 0, glu::amtAnlegen), glu::AMoveResult::kIssued);
    EXPECT_EQ(queued(1), "1.5>12.4/2");
    EXPECT_EQ(spieler[12].k[4].hi, 21);
    EXPECT_EQ(spieler[12].k[4].meldSlot, 4);
    EXPECT_EQ(melds.begun, "21 seat 1 slot 5 to 4 n 1");
    EXPECT_EQ(spielerView[1].count, 4);
    EXPECT_EQ(arrival(), "1.4 awaited");
    EXPECT_TRUE(stage.boxes.shown().empty());

    // A freed joker flies back into the hand's first place.
    glu::clearMoves();
    TableStage::deal(12, {"H1", "H3", "C14"});
    melds.jokerSlot = 3;
    select({5});
    glu::amove(1, 0, 12, 2, 0, glu::amtAnlegen);
    EXPECT_EQ(queued(2), "12.3>-1.1/3");
    EXPECT_EQ(spielerView[1].count, 5);
}

TEST_F(Melds, ARefusedLayOffMovesNothingAndLeavesTheAwaitedArrival) {
    struct Case {
        const char* what;
        int32_t game;
        std::initializer_list<int> selection;
        std::string message;
    };
    const Case cases[] = {
        {"nothing selected", gameid::kRomme, {}, "ERROR at amtAnlegen(1->12.2): cg.gs.bl.selhand.anz=0"},
        {"a row that is no meld", gameid::kRomme, {5}, "ERROR at amtAnlegen(1->12.2): isset(newh)=false"},
        {"a canasta that is no meld", gameid::kCanasta, {5}, "ERROR at amtAnlegen(1->12.2): ismeldung(newh)=false"},
    };
    for (const Case& c : cases) {
        testsupport::RunningGame running(c.game);
        stage.boxes.clear();
        glu::clearMoves();
        stage.ctl.awaitArrival = 0;
        select(c.selection);
        const TSpieler before = spieler[1];
        EXPECT_EQ(glu::amove(1, 0, 12, 2, 0, glu::amtAnlegen), glu::AMoveResult::kRefused) << c.what;
        EXPECT_EQ(stage.boxes.texts(), std::vector<std::string>{c.message}) << c.what;
        EXPECT_EQ(glu::moveQueueCount, 0) << c.what;
        EXPECT_EQ(arrival(), "5.5 not awaited") << c.what;
        EXPECT_EQ(spieler[1].count, before.count) << c.what;
        EXPECT_TRUE(melds.begun.empty()) << c.what;
    }
}

// --- Lift and pose helpers ------------------------------------------------------------------------

TEST_F(AMove, PosesShiftAndSwapWhileTheCardsKeepTheirSlots) {
    for (int i = 1; i <= 8; ++i) {
        spieler[2].k[i].pose.x = static_cast<float>(i);
        spieler[1].k[i].pose.x = static_cast<float>(i);
    }
    glu::shiftCardPose(2, 3, 6);
    const float forward[] = {1, 2, 4, 5, 6, 3, 7};
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(spieler[2].k[i].pose.x, forward[i - 1]) << i;
    glu::shiftCardPose(2, 6, 3);
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(spieler[2].k[i].pose.x, static_cast<float>(i)) << i;
    EXPECT_TRUE(equalCard(spieler[2].k[3].code(), card("H4")));
    glu::shiftCardPose(1, 1, 4);  // the local hand is laid out by the layout
    EXPECT_EQ(spieler[1].k[1].pose.x, 1);
    spieler[2].k[2].pose.crosswise = 1;
    glu::swapCardPose(2, 2, 8);
    EXPECT_EQ(spieler[2].k[8].pose.x, 2);
    EXPECT_EQ(spieler[2].k[8].pose.crosswise, 1);
    EXPECT_EQ(spieler[2].k[2].pose.crosswise, 0);
}

int partnerLifts = 0;

TEST_F(AMove, ACardIsRaisedFromRestAndLoweredFromWhereItIs) {
    TCardFlight& f = spieler[3].k[4].flight;
    f.flightX = 9;
    f.progress = 0.7f;
    glu::startCardLift(f, 1, 3, 4);  // lowering a card that is not lifted does nothing
    EXPECT_EQ(f.active, 0);
    glu::startCardLift(f, 0, 3, 0);  // 0: the top card
    EXPECT_EQ(f.active, 1);
    EXPECT_EQ(f.kind, 1);
    EXPECT_EQ(f.liftState, 0);
    EXPECT_EQ(f.fromIndex, 4);
    EXPECT_EQ(f.progress, 0);
    EXPECT_EQ(f.flightX, 0);
    EXPECT_EQ(f.speed, 3);
    f.flightX = 5;
    glu::startCardLift(f, 1, 3, 4);
    EXPECT_EQ(f.liftState, 1);
    EXPECT_EQ(f.flightX, 5);

    // In Schnapsen the picked King or Queen sinks with its partner.
    testsupport::RunningGame schnapsen(gameid::kSchnapsen);
    partnerLifts = 0;  // counted afresh when the test runs again in the same process
    testsupport::setRole(gameid::kSchnapsen, &gameentry::Roles::raiseMarriagePartner, [](int32_t) { ++partnerLifts; });
    glu::pickedSlot = 4;
    glu::startCardLift(f, 1, 3, 4);
    glu::startCardLift(f, 0, 3, 4);
    EXPECT_EQ(partnerLifts, 1);
}

TEST_F(Melds, TheFrontMeldCardWinsThePick) {
    melds.zOf[1] = 10;
    melds.zOf[2] = 20;
    EXPECT_FALSE(glu::isMeldCardInFront(1, 2));
    EXPECT_TRUE(glu::isMeldCardInFront(2, 1));
    EXPECT_TRUE(glu::isMeldCardInFront(0, 1));
    EXPECT_TRUE(glu::isMeldCardInFront(1, 4));  // beyond pile 12's count
    testsupport::RunningGame other(gameid::kZibZib);
    EXPECT_TRUE(glu::isMeldCardInFront(1, 2));
}

TEST_F(AMove, ARememberedMoveNamesItsSource) {
    stage.ctl.awaitArrival = 0;
    EXPECT_TRUE(glu::movecardRemember(11, 10, 12, 4, 0, 3, 7, 0, 1));
    EXPECT_EQ(arrival(), "11.10 not awaited");
    EXPECT_EQ(queued(1), "11.10>12.4/7");
}

}  // namespace
