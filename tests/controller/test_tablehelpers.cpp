// The tutorial's stacked deal and the places of the Zib-Zib and Schwimmen status icons.
#include <gtest/gtest.h>

#include "controller/central.h"
#include "controller/panels/iconlayout.h"
#include "controller/tutorialdeal.h"
#include "core/base/gameid.h"
#include "core/cards/cards.h"
#include "tests/support/running_game.h"

namespace {

TEST(SpecialIcons, StackSuitsAndArrows) {
    struct Row {
        tableview::IconKind kind;
        int32_t index;
        int32_t left, top;
    } rows[] = {
        {tableview::kIconArrow, 0, -2, 493}, {tableview::kIconSuit, 0, -2, 416},
        {tableview::kIconStack, 1, -2, 416}, {tableview::kIconStack, 2, 15, 416},
        {tableview::kIconStack, 3, 32, 416}, {tableview::kIconStack, 4, 49, 416},
        {tableview::kIconStack, 5, 65, 416}, {tableview::kIconStack, 6, 82, 416},
        {tableview::kIconStack, 7, 99, 416}, {tableview::kIconStack, 8, 116, 416},
    };
    for (const Row& r : rows) {
        const tableview::IconPlace p = tableview::specialIconPlace(r.kind, r.index);
        EXPECT_TRUE(p.moves);
        EXPECT_EQ(p.left, r.left) << r.kind << " " << r.index;
        EXPECT_EQ(p.top, r.top) << r.kind << " " << r.index;
        EXPECT_EQ(p.width, 70);
        EXPECT_EQ(p.height, 85);
    }
    EXPECT_FALSE(tableview::specialIconPlace(tableview::kIconOther, 12).moves);
    tableview::setSuitIcons(11, 12, 13, 14);
    tableview::setDirectionArrows(9, 10);
    EXPECT_EQ(tableview::iconKind(3), tableview::kIconStack);
    EXPECT_EQ(tableview::iconKind(13), tableview::kIconSuit);
    EXPECT_EQ(tableview::iconKind(10), tableview::kIconArrow);
    EXPECT_EQ(tableview::iconKind(17), tableview::kIconOther);
    tableview::setSuitIcons(0, 0, 0, 0);
    tableview::setDirectionArrows(0, 0);
}

void fortyCardStock(bool) {
    spieler[pileStock].count = 40;
    for (int i = 1; i <= 40; ++i) {
        spieler[pileStock].k[i].rank = 2;
        spieler[pileStock].k[i].suit = 1;
        spieler[pileStock].k[i].slot = static_cast<int16_t>(i);
    }
}

TEST(TutorialDeal, TheStockIsStackedForTheLessons) {
    central::createController();
    testsupport::RunningGame game(gameid::kZibZib);
    testsupport::setRole(gameid::kZibZib, &gameentry::Roles::startGame, &fortyCardStock);
    playerCount = 4;
    cg.gs.zibzib.options.sortByRank = 1;
    tableview::dealTutorialDefault();
    EXPECT_EQ(cg.gs.akspieler, 4);
    EXPECT_EQ(cg.gs.startPlayer, 4);
    EXPECT_EQ(cg.gs.zibzib.options.sortByRank, 0);
    const auto& k = spieler[pileStock].k;
    struct Row {
        int slot;
        int8_t rank, suit;
    } rows[] = {{40, 7, 4},  {39, 3, 3},  {38, 4, 1}, {37, 10, 2}, {36, 12, 2},
                {35, 12, 4}, {31, 12, 4}, {30, 2, 1}, {20, 3, 4},  {21, 2, 1}};
    for (const Row& r : rows) {
        EXPECT_EQ(k[r.slot].rank, r.rank) << r.slot;
        EXPECT_EQ(k[r.slot].suit, r.suit) << r.slot;
    }
    EXPECT_EQ(k[40].slot, 0);   // the stacked cards have no identity
    EXPECT_EQ(k[30].slot, 30);  // the others stay as dealt
    spieler[pileStock] = TSpieler();
    playerCount = 0;
    central::releaseController();
    cg = TCG();
}

}  // namespace
