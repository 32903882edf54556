// The card under the pointer: which cards rise and sink, how often the selection sounds, the
// decision bar's answer preview, Enter on the network lists and the developer's card swap.
#include <gtest/gtest.h>

#include "core/base/gameid.h"
#include "input_fixture.h"
#include "support/running_game.h"

namespace {

using inputtest::InputTest;
using testsupport::setRole;

void pointAt(int32_t hand, int32_t pile = 0, int32_t slot = 0) {
    glu::prevPickedPile = glu::pickedPile;
    glu::prevPickedSlot = glu::pickedSlot;
    glu::pickedObject = hand;
    glu::pickedPile = pile;
    glu::pickedSlot = slot;
    hover::checkupdownmoves();
}

TEST_F(InputTest, MovingAlongTheHandRaisesOneCardAtATimeWithOneSoundEach) {
    cg.gameType = gameid::kZibZib;
    deal(1, 5);
    pointAt(2);
    EXPECT_TRUE(raised(1, 2));
    pointAt(3);
    EXPECT_TRUE(sinking(1, 2));
    EXPECT_TRUE(raised(1, 3));
    pointAt(3);
    pointAt(3);
    EXPECT_EQ(countEffect(15), 2);
    EXPECT_EQ(hover::lastPickedObject, 3);
}

bool onlyOddRanks(const TCardCode& c) {
    return c.rank % 2 == 1;
}

TEST_F(InputTest, ACardThatMayNotBePlayedStaysDownWhileThePreviousOneSinks) {
    cg.gameType = gameid::kZibZib;
    setRole(gameid::kZibZib, &gameentry::Roles::isCardPlayable, onlyOddRanks);
    deal(1, 5);
    pointAt(3);
    EXPECT_TRUE(raised(1, 3));
    pointAt(4);
    EXPECT_FALSE(spieler[1].k[4].flight.active);
    EXPECT_TRUE(sinking(1, 3));
    EXPECT_EQ(countEffect(15), 1);
}

TEST_F(InputTest, SelectionByClicksLeavesTheHandAsTheClicksLeftIt) {
    cg.gameType = gameid::kZibZib;
    cg.multiSelect = 1;
    deal(1, 5);
    glu::startCardLift(spieler[1].k[1].flight, 0, 1, 1);
    pointAt(2);
    pointAt(0);
    EXPECT_FALSE(spieler[1].k[2].flight.active);
    EXPECT_TRUE(raised(1, 1));
    EXPECT_EQ(countEffect(15), 0);
}

TEST_F(InputTest, WhenTheTurnEndsEveryRaisedCardOfTheViewerSinks) {
    cg.gameType = gameid::kZibZib;
    deal(1, 5);
    pointAt(2);
    glu::startCardLift(spieler[1].k[4].flight, 0, 1, 4);
    turnState = 2;
    pointAt(2);
    EXPECT_TRUE(sinking(1, 2));
    EXPECT_TRUE(sinking(1, 4));
    EXPECT_EQ(glu::pickedObject, 0);
    EXPECT_EQ(hover::lastPickedObject, 0);
}

TEST_F(InputTest, TheStockRisesOnlyWhenItMayBeDrawnFrom) {
    cg.gameType = gameid::kZibZib;
    deal(11, 30);
    cg.gs.bl.drawPile = 12;
    pointAt(0, 11, 7);
    EXPECT_FALSE(spieler[11].k[30].flight.active);
    EXPECT_EQ(countEffect(15), 0);
    pointAt(0);
    cg.gs.bl.drawPile2 = 11;
    pointAt(0, 11, 7);
    EXPECT_TRUE(raised(11, 30));
    EXPECT_EQ(countEffect(15), 1);
    pointAt(0);
    EXPECT_TRUE(sinking(11, 30));
}

TEST_F(InputTest, AMeldRisesAsOneGroupAndOnlyWhenThePointerReachesAnotherMeld) {
    cg.gameType = gameid::kRomme;
    cg.gs.meldsDirty = 1;
    cg.gs.bl.drawPile = 12;
    deal(12, 6);
    // Two melds: slots 1..3 are row 1 (laid in the order 3, 1, 2), slots 4..6 row 2.
    const int32_t rows[7] = {0, 1, 1, 1, 2, 2, 2};
    const int32_t places[7] = {0, 2, 3, 1, 1, 2, 3};
    for (int i = 1; i <= 6; ++i) {
        spieler[12].k[i].hi = rows[i];
        spieler[12].k[i].meldSlot = places[i];
    }
    pointAt(0, 12, 1);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(raised(12, i)) << i;
    ASSERT_EQ(countEffect(13), 1);
    // The row's first card sounds, not the one under the pointer.
    EXPECT_EQ(effects.played.back()[2], 3);
    pointAt(0, 12, 2);
    EXPECT_EQ(countEffect(13), 1);
    pointAt(0, 12, 5);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(sinking(12, i)) << i;
    for (int i = 4; i <= 6; ++i)
        EXPECT_TRUE(raised(12, i)) << i;
    EXPECT_EQ(countEffect(13), 2);
}

TEST_F(InputTest, WithoutMeldsTheTrickPileCardUnderThePointerRises) {
    cg.gameType = gameid::kHearts;
    cg.gs.bl.drawPile = 0;
    deal(12, 4);
    pointAt(0, 12, 2);
    EXPECT_TRUE(raised(12, 2));
    pointAt(0, 12, 3);
    EXPECT_TRUE(sinking(12, 2));
    EXPECT_TRUE(raised(12, 3));
    pointAt(0, 0, 0);
    EXPECT_TRUE(sinking(12, 3));
    EXPECT_EQ(countEffect(13), 2);
}

int32_t previewSlot = 0, previewValue = 0;
void preview(int32_t slot, int32_t value) {
    previewSlot = slot;
    previewValue = value;
}

TEST_F(InputTest, ThePointerOnAnAnswerPreviewsItsValueAndOtherElementsDoNothing) {
    cg.gameType = gameid::kSkat;
    setRole(gameid::kSkat, &gameentry::Roles::previewAnswer, preview);
    openDecision({11, 12, 13, 14, 15, 16, 17});
    hover::mouseover(tablepanels::di_ingamedialog, tablepanels::barButtons(7)[6]);
    EXPECT_EQ(previewSlot, 7);
    EXPECT_EQ(previewValue, 17);
    previewSlot = 0;
    hover::mouseover(tablepanels::di_ingamedialog, tablepanels::barButtons(2)[0]);
    hover::mouseover(catalog::di_cornerbar, 1);
    EXPECT_EQ(previewSlot, 0);
}

TEST_F(InputTest, EnterOnTheLanListActsAsADoubleClick) {
    uint32_t tick = 0;
    hover::setPreviousActivationHook([&](uint32_t t) { tick = t + 1; });
    app->currentDialog = catalog::di_netzspiele;
    hover::specialKey13(*app, 0, 0);
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_EQ(dispatched[0], std::make_pair(catalog::di_netzspiele, catalog::netzspiele.list));
    EXPECT_NE(tick, 0u);
    app->currentDialog = catalog::di_start;
    hover::specialKey13(*app, 0, 0);
    EXPECT_EQ(dispatched.size(), 1u);
}

TEST_F(InputTest, TheCardSwapExchangesCardsWithinAHandAndBetweenHands) {
    deal(1, 3);
    deal(2, 3);
    spieler[2].k[2].suit = 2;  // seat 2: (1,1) (2,2) (3,1)
    TCardCode a, b;
    a.rank = 1, a.suit = 1;
    b.rank = 3, b.suit = 1;
    hover::ktausch(a, b);  // the last matches are both in seat 2
    EXPECT_EQ(spieler[2].k[1].rank, 3);
    EXPECT_EQ(spieler[2].k[3].rank, 1);
    EXPECT_EQ(spieler[1].k[1].rank, 1);
    TCardCode seatOnly;
    seatOnly.rank = 2, seatOnly.suit = 1;  // only seat 1 holds it
    TCardCode other;
    other.rank = 2, other.suit = 2;
    hover::ktausch(seatOnly, other);
    EXPECT_EQ(spieler[1].k[2].suit, 2);
    EXPECT_EQ(spieler[2].k[2].suit, 1);
    TCardCode missing;
    missing.rank = 9, missing.suit = 4;
    hover::ktausch(missing, a);
    EXPECT_EQ(spieler[2].k[3].rank, 1);
    EXPECT_EQ(spieler[1].k[1].rank, 1);
}

}  // namespace
