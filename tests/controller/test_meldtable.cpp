#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "controller/meldtable.h"
#include "core/base/gameid.h"
#include "core/base/meldseam.h"
#include "core/cards/skat_1.h"
#include "core/moves/glu_amove.h"
#include "core/moves/glu_moves.h"
#include "support/cardtext.h"
#include "support/table_stage.h"

using testsupport::TableStage;

namespace {

class MeldTable : public ::testing::Test {
protected:
    MeldTable() : stage(gameid::kRomme, 3) { meldtable::install(); }
    ~MeldTable() override {
        meldtable::uninstall();
        glu::clearMoves();
    }
    // Lays the cards into pile 12 as one new row of the seat.
    int32_t layRow(int32_t seat, const std::vector<std::string>& cards) {
        const int32_t row = k12.addRow(seat, static_cast<int32_t>(cards.size()));
        TSpieler& pile = spieler[pileTrick];
        for (size_t j = 0; j < cards.size(); ++j) {
            TCard& c = pile.k[++pile.count];
            c.setCode(testsupport::card(cards[j]));
            c.hi = row;
            c.meldSlot = static_cast<int32_t>(j + 1);
        }
        k12.rebuildFromCards();
        return row;
    }
    TableStage stage;
};

TEST_F(MeldTable, RowsOpenOnTheOwnersSideAndAFullSideOpensNone) {
    EXPECT_EQ(k12.addRow(1, 3), 1);
    stage.ctl.akspieler = 3;
    EXPECT_EQ(k12.addRow(3, 4), 21);
    EXPECT_EQ(k12.rows[21].tag, 3);
    EXPECT_EQ(k12.lastRow(2), 21);
    for (int i = 2; i <= 20; ++i)
        EXPECT_EQ(k12.addRow(1, 3), i);
    for (int i = 2; i <= 40; ++i)
        EXPECT_EQ(k12.addRow(2, 3), 20 + i);
    // The 21st own and the 41st other row: nothing opens, the other side is untouched.
    const THand64 first = k12.rows[21];
    EXPECT_EQ(k12.addRow(1, 5), 0);
    EXPECT_EQ(k12.addRow(2, 5), 0);
    EXPECT_EQ(k12.ownRowCount, 20);
    EXPECT_EQ(k12.otherRowCount, 40);
    EXPECT_EQ(k12.rows[21].count, first.count);
    EXPECT_EQ(k12.rows[21].tag, first.tag);
}

TEST_F(MeldTable, ASeatsAndATeamsRows) {
    // Four seats; with team play seat 3 is seat 1's partner, seats 2 and 4 the others.
    auto rowsOf = [](void (Tk12Container::*ask)(int32_t, THand&) const, int32_t player) {
        THand list;
        (k12.*ask)(player, list);
        std::string out;
        for (int i = 1; i <= list.anz; ++i)
            out += std::to_string(list.k[i].id) + " ";
        return out;
    };
    k12.addRow(1, 3);
    for (int seat : {2, 4, 2}) {
        stage.ctl.akspieler = seat;
        k12.addRow(seat, 3);
    }
    EXPECT_EQ(rowsOf(&Tk12Container::getPlayerRows, 1), "1 ");
    EXPECT_EQ(rowsOf(&Tk12Container::getPlayerRows, 2), "21 23 ");
    EXPECT_EQ(rowsOf(&Tk12Container::getTeamRows, 4), "22 ");
    meldtable::setTeamTest([](int32_t a, int32_t b) { return a % 2 == b % 2; });
    stage.ctl.akspieler = 3;
    EXPECT_EQ(k12.addRow(3, 4), 2);  // the partner's meld lies on the own side
    EXPECT_EQ(rowsOf(&Tk12Container::getTeamRows, 3), "1 2 ");
    EXPECT_EQ(rowsOf(&Tk12Container::getTeamRows, 4), "21 22 23 ");
    meldtable::setTeamTest(nullptr);
}

TEST_F(MeldTable, AMeldOnAFullSideMovesNoCard) {
    for (int i = 1; i <= 20; ++i)
        k12.addRow(1, 3);
    TableStage::deal(1, {"K1", "P3", "H2"});
    stage.ctl.selhand = THand();
    for (int p = 1; p <= 3; ++p) {
        TCardCode c = spieler[1].k[p].code();
        c.id = static_cast<int16_t>(p);
        skat_1::handaddk(stage.ctl.selhand, c);
    }
    stage.ctl.arrivalPile = 5;
    EXPECT_EQ(glu::amove(1, 0, 12, 0, 0, glu::amtMeld), glu::AMoveResult::kNoRoute);
    EXPECT_EQ(glu::moveQueueCount, 0);
    EXPECT_EQ(spieler[12].count, 0);
    EXPECT_EQ(stage.ctl.arrivalPile, 5);
}

TEST_F(MeldTable, AnImpossiblePlaceIsPosedAsTheFirstCardAndWritesNothing) {
    const int32_t row = layRow(1, {"H5", "H6", "H7"});
    TCard first;
    k12.slotPose(1, 1, 1, false, first);
    const THand64 before = k12.rows[row];
    struct Case {
        int32_t row, slot;
    } cases[] = {{0, 1}, {-3, 2}, {21, 1}, {61, 1}, {1, 0}, {1, 21}, {1000000, 5}};
    for (const Case& c : cases) {
        TCard block;
        block.hi = 7;
        k12.slotPose(c.row, c.slot, 99, false, block);
        EXPECT_FLOAT_EQ(block.pose.x, first.pose.x) << c.row << "/" << c.slot;
        EXPECT_FLOAT_EQ(block.pose.y, first.pose.y);
        EXPECT_FLOAT_EQ(block.pose.c, first.pose.c);
        EXPECT_EQ(block.hi, 7);
        for (int j = 1; j <= 64; ++j)
            EXPECT_EQ(k12.rows[row].k[j].id, before.k[j].id);
    }
    // A valid place follows the card that asks.
    TCard block;
    k12.slotPose(1, 2, 3, false, block);
    EXPECT_EQ(k12.rows[1].k[2].id, 3);
    EXPECT_EQ(block.hi, 1);
    EXPECT_EQ(block.meldSlot, 2);
    EXPECT_GT(block.pose.x, first.pose.x);
}

TEST_F(MeldTable, AnEmptiedRowClosesAndTheCardsFollowTheirRows) {
    layRow(1, {"H5"});
    layRow(1, {"K2", "K3", "K4"});
    layRow(1, {"P8", "H8", "C8"});
    k12.removeCard(1, 1);
    EXPECT_EQ(k12.ownRowCount, 2);
    EXPECT_EQ(k12.rows[1].count, 3);
    EXPECT_EQ(k12.rows[1].k[1].id, 2);
    EXPECT_EQ(k12.rows[3].count, 0);
    k12.writePositions();
    EXPECT_EQ(spieler[12].k[2].hi, 1);
    EXPECT_EQ(spieler[12].k[7].hi, 2);
    EXPECT_EQ(spieler[12].k[7].meldSlot, 3);
    // A card out of range is ignored by the rebuild.
    spieler[12].k[1].hi = 61;
    k12.rebuildFromCards();
    THand cards;
    k12.getRowCards(2, cards);
    ASSERT_EQ(cards.anz, 3);
    EXPECT_EQ(cards.k[2].id, 6);
    EXPECT_TRUE(equalCard(cards.k[2], testsupport::card("H8")));
}

TEST_F(MeldTable, AJokerExchangeGivesTheCardTheJokersSlot) {
    // Row 5-joker-7 of Herz; the 6 takes the joker's place and the joker goes home.
    const int32_t row = layRow(1, {"H12", "C14", "H1"});
    const TCardCode six = testsupport::card("H13");
    THand plan, selected, moveCards;
    auto add = [](THand& list, TCardCode c, int16_t id) {
        c.id = id;
        skat_1::handaddk(list, c);
    };
    add(plan, spieler[12].k[1].code(), 0);
    add(plan, six, 444);
    add(plan, spieler[12].k[3].code(), 0);
    add(selected, six, 2);   // its place in the new row
    add(moveCards, six, 4);  // its hand slot
    k12.beginLayOff(moveCards, selected, 2, true, 4, 1, row, plan);
    EXPECT_EQ(k12.jokerPos, 2);
    EXPECT_EQ(k12.jokerSlot, 2);
    int32_t seat = 0, slot = 0;
    ASSERT_TRUE(meldseam::layOffFlight(seat, slot));
    EXPECT_EQ(seat, 1);
    EXPECT_EQ(slot, 4);
    // The 6 has landed in the joker's slot.
    spieler[12].k[2].setCode(six);
    k12.applyLayOff();
    EXPECT_FALSE(meldseam::isLayingOff());
    EXPECT_EQ(spieler[12].k[2].hi, row);
    EXPECT_EQ(spieler[12].k[2].meldSlot, 2);
    EXPECT_EQ(spieler[12].k[1].meldSlot, 1);
    EXPECT_EQ(spieler[12].k[3].meldSlot, 3);
    EXPECT_EQ(k12.rows[row].k[2].id, 2);
}

TEST_F(MeldTable, ScalesSpacingsAndTheLiftCurve) {
    struct Case {
        int32_t cards;
        float scale, spacing;
    } cases[] = {{0, 1.0f, 50},     {40, 1.0f, 45},   {105, 1.0f, 12.5f},
                 {120, 0.9775f, 5}, {135, 0.955f, 0}, {200, 0.955f, 0}};
    for (const Case& c : cases) {
        spieler[12].count = c.cards;
        EXPECT_NEAR(central::meldScale(), c.scale, 1e-5) << c.cards;
        EXPECT_NEAR(central::meldCardSpacing(), c.spacing, 1e-5) << c.cards;
    }
    stage.ctl.ginRummy = 1;
    spieler[12].count = 135;
    EXPECT_NEAR(central::meldScale(), 0.955f * 1.1f, 1e-5);
    EXPECT_NEAR(central::layOffArc(0), 0, 1e-3);
    EXPECT_NEAR(central::layOffArc(0.2f), 420, 1e-3);
    EXPECT_NEAR(central::layOffArc(1), 0, 1e-2);
}

TEST_F(MeldTable, RowsFillALineThenStartTheNextAndShrinkOnlyWhenTheyMust) {
    // The other seats' rows lie side by side in a line until it is full; later rows open the next.
    TCardPose a, b, c;
    layRow(2, {"H2", "H3", "H4"});
    k12.cardPose(21, false, 0, a);
    layRow(2, {"K2", "K3", "K4"});
    k12.cardPose(22, false, 0, b);
    EXPECT_GT(b.x, a.x);
    EXPECT_FLOAT_EQ(b.z, a.z);
    EXPECT_EQ(k12.cardShrink(), 1) << "two rows find room at the cards' size";
    for (int i = 0; i < 6; ++i)
        layRow(2, {"P2", "P3", "P4", "P5", "P6", "P7"});
    k12.cardPose(20 + k12.otherRowCount, false, 0, c);
    EXPECT_NE(c.z, a.z);
    EXPECT_LT(k12.cardShrink(), 1) << "eight rows do not";
    EXPECT_GE(k12.cardShrink(), 0.4f);
}

}  // namespace
