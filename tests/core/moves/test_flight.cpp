// The animation step around the paths: lifts, the shuffle flourish, the table rotation, the
// meld table's poses and lay-off, the Blackjack counting and the Zib-Zib hand marks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/base/appseam.h"
#include "core/base/chipseam.h"
#include "core/base/gameid.h"
#include "core/base/meldseam.h"
#include "core/moves/glu_flight.h"
#include "core/moves/glu_moves.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_layout.h"
#include "core/table/glu_picking.h"
#include "support/cardtext.h"
#include "support/running_game.h"
#include "support/table_stage.h"

using testsupport::card;
using testsupport::TableStage;

namespace {

// A lift set up by hand, its slot put in the list of cards in flight as the lifts do.
void startLift(TCard& c, int pile, int index, uint8_t state) {
    glu::addFlight(pile, index);
    TCardFlight& f = c.flight;
    f.active = 1;
    f.kind = 1;
    f.speed = 3;
    f.fromPile = f.toPile = pile;
    f.fromIndex = f.toIndex = index;
    f.liftState = state;
}

TEST(Lift, AHandCardRisesBobsAndSinks) {
    TableStage stage(gameid::kZibZib, 4);
    TableStage::deal(1, {"K1", "K2"});
    TCard& c = spieler[1].k[2];
    startLift(c, 1, 2, 0);
    // The held hand is drawn at a scale of its own, and its cards rise by as much.
    const float h = 40 * glu::heldHandScale();
    ASSERT_GT(h, 0);
    stage.frames(4);  // 8 / 60 a frame
    EXPECT_NEAR(c.flight.flightY, -h * 3 * 8.0f / 60, 0.01f) << "hand cards rise along -y";
    stage.frames(4);
    EXPECT_EQ(c.flight.liftState, 2);
    stage.frames(1);
    EXPECT_FLOAT_EQ(c.flight.flightY, -h);
    EXPECT_NEAR(c.flight.flightAngleC, -1.2f * std::sin(5.0f / 60), 1e-4f);
    c.flight.liftState = 1;
    stage.frames(7);
    EXPECT_TRUE(c.flight.active) << "still sinking";
    EXPECT_NEAR(c.flight.flightY, -h * (1 - 6 * 8.0f / 60), 0.01f);
    stage.frames(1);
    EXPECT_FALSE(c.flight.active);
    EXPECT_EQ(c.flight.flightY, 0);
    EXPECT_EQ(glu::doneMoves.count, 0) << "a lift is no move";
}

TEST(Lift, StockCardsAndTheDrawPileRiseAlongZ) {
    TableStage stage(gameid::kSchnapsen, 2);
    TableStage::deal(11, {"K1"});
    TableStage::deal(2, {"K1"});
    stage.ctl.mayDraw = 1;
    stage.ctl.drawPile = 2;
    startLift(spieler[11].k[1], 11, 1, 2);
    startLift(spieler[2].k[1], 2, 1, 2);
    stage.frames(1);
    EXPECT_FLOAT_EQ(spieler[11].k[1].flight.flightZ, 40);
    EXPECT_FLOAT_EQ(spieler[2].k[1].flight.flightZ, 40) << "the pile the seat may draw from";
    // Schnapsen lifts seat 1's cards less unless they are the picked one.
    TableStage::deal(1, {"K1", "K2"});
    startLift(spieler[1].k[2], 1, 2, 2);
    stage.frames(1);
    EXPECT_FLOAT_EQ(spieler[1].k[2].flight.flightY, -26 * glu::heldHandScale());
}

TEST(Flourish, EveryStockCardShufflesAndLandsInPlace) {
    TableStage stage(gameid::kZibZib, 4);
    TableStage::deal(11, {"H1", "H2", "H3", "H4", "H5"});
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(glu::movecard(11, i, 11, i, 0, 5, 0, 0, 0, 0));
    stage.frames(15);  // c = 0.35 on the way out: slot 3 forward, slot 4 back, slot 5 stays
    EXPECT_GT(spieler[11].k[3].flight.flightX, 0);
    EXPECT_LT(spieler[11].k[4].flight.flightX, 0);
    EXPECT_EQ(spieler[11].k[5].flight.flightX, 0);
    stage.framesUntilIdle();
    EXPECT_EQ(glu::doneMoves.count, 5);
    EXPECT_EQ(TableStage::cardsOf(11), "H1,H2,H3,H4,H5");
    int layDown = 0;
    for (const auto& e : stage.effects)
        layDown += e.effect == 10;
    EXPECT_EQ(layDown, 3) << "slots 1..3 sound as they land";
}

int chipFrames = 0;

class CountingChips : public chipseam::ChipAnimation {
public:
    void animate() override { ++chipFrames; }
};

TEST(AnimationStep, TheTableTurnsOutsideTheChipGamesAndTheChipsMoveInThem) {
    {
        TableStage stage(gameid::kZibZib, 4);
        stage.ctl.tableRotation = 359;
        stage.frames(1);
        EXPECT_NEAR(stage.ctl.tableRotation, 359.5f, 1e-4f);
        stage.ctl.tableRotation = 359.8f;
        stage.frames(1);
        EXPECT_EQ(stage.ctl.tableRotation, 0) << "restarts above 360";
        EXPECT_EQ(glu::frameTicks, 16u);
    }
    {
        TableStage stage(gameid::kPoker, 4);
        CountingChips chips;
        chipseam::setChipAnimation(&chips);
        chipFrames = 0;
        stage.frames(3);
        EXPECT_EQ(chipFrames, 3);
        EXPECT_EQ(stage.ctl.tableRotation, 0);
        chipseam::setChipAnimation(nullptr);
    }
}

TEST(AnimationStep, AHeldPokerTableStopsTheSeatsButNotThePiles) {
    TableStage stage(gameid::kPoker, 4);
    appseam::Framework fw;
    fw.framesPerSecond = [] { return TableStage::fps; };
    fw.holdByte = [] { return true; };
    appseam::setFramework(fw);
    testsupport::setRole(gameid::kPoker, &gameentry::Roles::holdsSeats, [] { return true; });
    TableStage::deal(2, {"K1"});
    TableStage::deal(11, {"H1"});
    ASSERT_TRUE(glu::movecard(2, 1, 12, 1, 0, 2, 14, 0, 0, 0));
    ASSERT_TRUE(glu::movecard(11, 1, 12, 2, 0, 2, 14, 0, 0, 0));
    stage.frames(10);
    EXPECT_EQ(spieler[2].k[1].flight.progress, 0.0f);
    EXPECT_GT(spieler[11].k[1].flight.progress, 0.0f);
}

// --- The meld table ----------------------------------------------------------------------------

class FakeMeldTable : public meldseam::MeldTable {
public:
    bool showsRows() const override { return shows; }
    void slotPose(int32_t row, int32_t slot, int32_t, TCard& block) override {
        block.pose.x = 1000.0f * row + slot;
    }
    TCardCode slotCard(int32_t row, int32_t slot) override { return skat_1makeCard(row, slot); }
    TPose rowPose(int32_t row) override {
        TPose p;
        p.x = 50.0f * row;
        return p;
    }
    bool layOffFlight(int32_t& seat, int32_t& slot) const override {
        seat = 1;
        slot = 2;
        return layingOff;
    }
    void advanceLayOff(float amount) override { progress += amount; }
    void applyLayOff() override { ++applied; }
    bool holdsBack(int32_t) const override { return false; }
    bool waitingCard(TCardCode&) const override { return false; }
    void removeCard(int32_t row, int32_t position) override { removed.push_back({row, position}); }

    static TCardCode skat_1makeCard(int rank, int suit) {
        TCardCode c;
        c.rank = static_cast<int8_t>(rank);
        c.suit = static_cast<int8_t>(suit);
        return c;
    }
    bool shows = true;
    bool layingOff = false;
    float progress = 0;
    int applied = 0;
    std::vector<std::pair<int, int>> removed;
};

TEST(MeldTable, ShownRowsGivePile12sPosesAndCards) {
    TableStage stage(gameid::kRomme, 2);
    FakeMeldTable melds;
    meldseam::setMeldTable(&melds);
    TableStage::deal(12, {"H1", "H2"});
    spieler[12].k[1].hi = 3;
    spieler[12].k[1].meldSlot = 2;
    TCard out;
    glu::cardPoseFor(12, 1, 1, out);
    EXPECT_EQ(out.pose.x, 3002);
    EXPECT_EQ(out.rank, 3);
    EXPECT_EQ(out.suit, 2);
    glu::cardPoseFor(-12, 2, 1, out);  // no row: no card
    EXPECT_EQ(out.rank, 0);
    TPose row;
    glu::ozk_getplayerpos(12, 1, row);
    EXPECT_EQ(row.x, 150);
    melds.shows = false;
    glu::cardPoseFor(12, 1, 1, out);
    EXPECT_EQ(out.rank, 1);
    EXPECT_EQ(out.pose.x, 0);
    meldseam::setMeldTable(nullptr);
}

TEST(MeldTable, TheLastCardOfALayOffCompletesIt) {
    TableStage stage(gameid::kRomme, 2);
    FakeMeldTable melds;
    melds.layingOff = true;
    meldseam::setMeldTable(&melds);
    stage.ctl.meldsDirty = 1;
    TableStage::deal(1, {"K1", "K2"});
    spieler[1].hand.k[2] = card("P5");  // the hand list the lay-off reads
    spieler[1].hand.anz = 2;
    spielerView[1].count = 1;
    TableStage::deal(12, {"H1"});
    ASSERT_TRUE(glu::movecard(1, 2, 12, 2, 1, 2, 2, 0, 0, 0));
    stage.framesUntilIdle();
    EXPECT_EQ(melds.applied, 1);
    EXPECT_GT(melds.progress, 0.9f) << "the lay-off advanced with the card's speed";
    EXPECT_EQ(testsupport::name(spieler[12].k[2].code()), "P5");
    EXPECT_EQ(testsupport::name(spieler[1].k[2].code()), "K2") << "the hand card stays";

    // Taking a meld card back to a hand in Gin Rummy leaves its row.
    stage.ctl.ginRummy = 1;
    spieler[12].k[2].hi = 4;
    spieler[12].k[2].meldSlot = 1;
    melds.layingOff = false;
    ASSERT_TRUE(glu::movecard(12, 2, -1, 2, 1, 2, 3, 0, 0, 0));
    stage.framesUntilIdle();
    ASSERT_EQ(melds.removed.size(), 1u);
    EXPECT_EQ(melds.removed[0], std::make_pair(4, 1));
    meldseam::setMeldTable(nullptr);
}

// --- Blackjack and Zib-Zib ---------------------------------------------------------------------------

std::vector<std::string> counted;

TEST(Arrivals, BlackjacksComputerPlayerCountsShoeCards) {
    TableStage stage(gameid::kBlackjack, 3);
    counted.clear();
    testsupport::setRole(gameid::kBlackjack, &gameentry::Roles::onCardMoved,
                         [](int32_t source, bool faceUp, const TCardCode& c, int32_t toIndex) {
                             counted.push_back(std::to_string(source) + (faceUp ? "u" : "d") +
                                               testsupport::name(c) + "@" + std::to_string(toIndex));
                         });
    testsupport::setRole(gameid::kBlackjack, &gameentry::Roles::isCardFaceUp,
                         [](int32_t, int32_t index) { return index != 2; });
    stage.ctl.phase = 4;
    TableStage::deal(11, {"H1", "H2", "H3"});
    ASSERT_TRUE(glu::movecard(11, 3, -2, 1, 1, 2, 3, 0, 0, 0));
    ASSERT_TRUE(glu::movecard(11, 2, -2, 2, 1, 2, 3, 0, 0, 0));
    stage.framesUntilIdle();
    ASSERT_EQ(counted.size(), 2u);
    // Landed in slot order of the shoe.
    EXPECT_EQ(counted[0], "1dH2@2");
    EXPECT_EQ(counted[1], "1uH3@1");
    // A move that does not touch the shoe is not counted; moves 17 to 19 always are.
    counted.clear();
    TableStage::deal(1, {"K1"});
    ASSERT_TRUE(glu::movecard(1, 1, 12, 1, 1, 2, 3, 0, 0, 0));
    ASSERT_TRUE(glu::movecard(2, 1, -2, 1, 1, 6, 17, 0, 0, 0));
    stage.framesUntilIdle();
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(counted[0], "4uH3@1");
}

TEST(Arrivals, ZibZibMarksTheHandSlotOfACardThatMayFollow) {
    TableStage stage(gameid::kZibZib, 4);
    testsupport::setRole(gameid::kZibZib, &gameentry::Roles::canMoveCard,
                         [](const TCardCode& c, const TCardCode& ref, bool) { return c.suit == ref.suit; });
    glu::hudElements[5] = 304;  // the element of hand slot 4
    glu::hudElements[6] = 305;
    stage.ctl.referenceCard = card("H8");
    TableStage::deal(11, {"P1", "H1"});
    ASSERT_TRUE(glu::movecard(11, 2, -1, 4, 1, 2, 3, 0, 0, 0));
    ASSERT_TRUE(glu::movecard(11, 1, -1, 5, 1, 2, 3, 0, 0, 0));
    stage.framesUntilIdle();
    ASSERT_EQ(TableStage::hudMarks.size(), 2u);
    EXPECT_EQ(TableStage::hudMarks[0], std::make_pair(305, false));
    EXPECT_EQ(TableStage::hudMarks[1], std::make_pair(304, true));
    glu::hudElements[5] = glu::hudElements[6] = 0;
}

}  // namespace

// --- The list of cards in flight ----------------------------------------------------------------

namespace {

// Every card that flies, in any record or display copy, has its slot in the list.
std::string unlistedFlyingCard() {
    for (int id = 1; id <= kPileCount; ++id)
        for (int i = 1; i <= kMaxCards; ++i)
            for (const TSpieler* r : {&spieler[id], &spielerView[id]})
                if (r->k[i].flight.active && !glu::inFlightList(id, i))
                    return (r == &spieler[id] ? "pile " : "display copy ") + std::to_string(id) + " slot " +
                           std::to_string(i);
    return "";
}

bool anyFlies() {
    for (int id = 1; id <= kPileCount; ++id)
        for (int i = 1; i <= kMaxCards; ++i)
            if (spieler[id].k[i].flight.active || spielerView[id].k[i].flight.active) return true;
    return false;
}

}  // namespace

// The step walks only the list of cards in flight: whatever sets cards flying, every flying card
// is on it after every step, so every card is stepped as a walk over all slots would step it, and
// each lands; once the table is still the list holds nothing of it.
TEST(FlightList, EveryFlyingCardIsOnTheListUntilItLands) {
    struct Case {
        const char* what;
        void (*start)();
        int landings;  // completed moves once everything has landed
    };
    const Case cases[] = {
        {"a seat's card to the discard pile and a stock card into a display copy",
         [] {
             ASSERT_TRUE(glu::movecard(2, 1, 12, 1, 1, 2, 2, 0, 0, 0));
             ASSERT_TRUE(glu::movecard(11, 3, -1, 2, 1, 2, 3, 0, 0, 0));
         },
         2},
        {"a card from a display copy", [] { ASSERT_TRUE(glu::movecard(-3, 2, 12, 1, 1, 2, 2, 0, 0, 0)); }, 1},
        {"a deal of twelve stock cards into four hands",
         [] {
             for (int i = 1; i <= 12; ++i)
                 ASSERT_TRUE(glu::movecard(11, i, -((i - 1) % 4 + 1), (i - 1) / 4 + 3, 1, 2, 3, 0, 0, 0));
         },
         12},
        {"a card flying above a count lowered under it",
         [] {
             ASSERT_TRUE(glu::movecard(4, 2, 12, 1, 1, 2, 2, 0, 0, 0));
             spieler[4].count = 1;
         },
         1},
        {"a shuffle flourish of the stock",
         [] {
             for (int i = 1; i <= 3; ++i)
                 ASSERT_TRUE(glu::movecard(11, i, 11, i, 0, 5, 0, 0, 0, 0));
         },
         3},
        {"the last card of pile 13 follows its neighbour onto the discard pile",
         [] { ASSERT_TRUE(glu::movecard(13, 2, 12, 1, 1, 2, 4, 0, 0, 0)); }, 2},
        {"a hand card lifted and lowered", [] { glu::startCardLift(spieler[1].k[2].flight, 0, 1, 2); }, 0},
    };
    for (const Case& c : cases) {
        TableStage stage(gameid::kZibZib, 4);
        glu::clearMoves();
        for (int p : {1, 2, 3, 4})
            TableStage::deal(p, {"K1", "K2", "K3"});
        for (int p : {1, 2, 3, 4})
            TableStage::deal(-p, {"K1", "K2", "K3"});
        TableStage::deal(11, {"H1", "H2", "H3", "H4", "H5", "H6", "H7", "H8", "C1", "C2", "C3", "C4"});
        TableStage::deal(13, {"P1", "P2"});
        c.start();
        int steps = 0;
        for (; steps < 2000 && anyFlies(); ++steps) {
            if (steps == 30 && spieler[1].k[2].flight.kind == 1) spieler[1].k[2].flight.liftState = 1;
            stage.frames(1);
            ASSERT_EQ(unlistedFlyingCard(), "") << c.what << ", step " << steps;
        }
        EXPECT_FALSE(anyFlies()) << c.what;
        EXPECT_EQ(glu::doneMoves.count, c.landings) << c.what;
        for (int id = 1; id <= 16; ++id)
            for (int i = 1; i <= kMaxCards; ++i)
                ASSERT_FALSE(glu::inFlightList(id, i)) << c.what << ": pile " << id << " slot " << i;
        glu::clearMoves();
    }
}
