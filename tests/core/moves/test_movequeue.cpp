// Card moves, the move queue, arrivals and the composite deal and play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/cards/gtool.h"
#include "core/moves/cardai.h"
#include "core/moves/glu_flight.h"
#include "core/moves/glu_moves.h"
#include "core/table/gameentry.h"
#include "core/table/glu_layout.h"
#include "core/table/glu_picking.h"
#include "support/cardtext.h"
#include "support/table_stage.h"

using testsupport::card;
using testsupport::TableStage;

namespace {

// A card-AI object that writes down what it hears.
class ListeningAI : public TAbstractCardAIImpl {
public:
    ListeningAI() : TAbstractCardAIImpl("Listening KI", 0) {}
    void cleanUp() override {}
    void karte_bewegt(int32_t fromPile, int32_t toPile, TCardCode c) override {
        heard.push_back(std::to_string(fromPile) + ">" + std::to_string(toPile) + ":" + testsupport::name(c));
    }
    std::vector<std::string> heard;
};

ListeningAI* listening = nullptr;

// The table every arrival case starts from. Real slot i of pile p lies at x = 100p + i, angle A
// 10p + i; display slot i lies at (700 + i, 70, 50 + i) with angles (80 + i, 90 + i, 100 + i).
void setUpArrivalTable() {
    TableStage::deal(1, {"K1", "K2", "K3"});
    TableStage::deal(-1, {"P5", "P6", "P7", "P8"});
    spielerView[1].count = 2;
    TableStage::deal(2, {"H5", "H6"});
    TableStage::deal(-2, {"H5"});
    TableStage::deal(11, {"H1", "H2", "H3", "H4"});
    TableStage::deal(12, {"C8"});
    TableStage::deal(13, {"C1"});
    for (int p = 1; p <= 13; ++p) {
        for (int i = 1; i <= 6; ++i) {
            spieler[p].k[i].pose.x = 100.0f * p + i;
            spieler[p].k[i].pose.a = 10.0f * p + i;
            spieler[p].k[i].pose.z = 5;
            TCardPose& v = spielerView[p].k[i].pose;
            v.x = 700.0f + i;
            v.y = 70;
            v.z = 50.0f + i;
            v.a = 80.0f + i;
            v.b = 90.0f + i;
            v.c = 100.0f + i;
        }
    }
}

struct SlotPose {
    int pile = 0, index = 0;
    float x = NAN, y = NAN, z = NAN, a = NAN, b = NAN, c = NAN;
};

struct ArrivalCase {
    const char* what;
    int game;
    int moveType;
    int fromPile, fromIndex, toPile, toIndex;
    int countRule;
    int pileA;
    const char* cardsA;  // the real record's slots 1..count afterwards ("-" an empty slot)
    int pileB;
    const char* cardsB;
    SlotPose pose;  // a slot's pose afterwards (NAN: not checked)
    bool heard;     // the card-AI object hears the landing
};

TEST(Arrival, EachMoveTypeBooksItsLanding) {
    // clang-format off
    const ArrivalCase cases[] = {
        {"1 into the display copy takes its code and block", gameid::kZibZib, 1, 1, 3, -1, 1, 0, 1, "P5,K2,K3", 11,
         "H1,H2,H3,H4", {1, 1, 701, 70, 51, 81, 91, 101}, false},
        {"1 with count rule -1 takes the display count", gameid::kZibZib, 1, 1, 3, -1, 1, -1, 1, "P5,K2", 12, "C8",
         {}, false},
        {"1 to a real pile: the source takes the target's place", gameid::kZibZib, 1, 11, 4, 11, 1, 0, 11,
         "H1,H2,H3,H4", 12, "C8", {11, 4, 1101, NAN, 5, 111}, false},
        {"2 from a hand empties the slot and takes the display count", gameid::kZibZib, 2, 1, 3, 12, 2, 0, 12,
         "C8,K3", 1, "K1,K2", {}, true},
        {"2 from the stock lowers its count", gameid::kZibZib, 2, 11, 4, 12, 2, 0, 12, "C8,H4", 11, "H1,H2,H3", {},
         true},
        {"7 books like 2", gameid::kZibZib, 7, 1, 3, 12, 2, 0, 12, "C8,K3", 1, "K1,K2", {}, true},
        {"2 in Jass writes the Jass value and keeps the hand card", gameid::kJass, 2, 1, 3, 12, 2, 0, 12, "C8,P8", 1,
         "K1,K2", {}, true},
        {"3 into the display copy: code of the card, block of the copy", gameid::kZibZib, 3, 11, 4, -1, 4, 0, 1,
         "K1,K2,K3,H4", 11, "H1,H2,H3", {1, 4, 704, 70, 54, 84, 94, 104}, true},
        {"3 from a seat takes the display count", gameid::kZibZib, 3, 2, 2, -1, 4, 0, 1, "K1,K2", 2, "H5", {}, true},
        {"4 moves rank and suit and both counts", gameid::kZibZib, 4, 13, 1, 12, 2, 0, 12, "C8,C1", 13, "", {}, true},
        {"5 books like 4", gameid::kZibZib, 5, 13, 1, 12, 2, 0, 12, "C8,C1", 13, "", {}, true},
        {"8 writes rank and suit only", gameid::kZibZib, 8, 11, 4, 12, 1, 0, 12, "H4", 11, "H1,H2,H3,H4", {}, true},
        {"14 writes the code and both counts, the source slot stays", gameid::kZibZib, 14, 11, 4, 12, 2, 0, 12,
         "C8,H4", 11, "H1,H2,H3", {}, true},
        {"15 books like 14", gameid::kZibZib, 15, 11, 4, 12, 2, 0, 12, "C8,H4", 11, "H1,H2,H3", {}, true},
        {"16 books like 14", gameid::kZibZib, 16, 11, 4, 12, 2, 0, 12, "C8,H4", 11, "H1,H2,H3", {}, true},
        {"17 only finishes", gameid::kZibZib, 17, 11, 4, 11, 4, 0, 11, "H1,H2,H3,H4", 12, "C8", {}, false},
        {"18 takes the display copy's angles", gameid::kZibZib, 18, 2, 1, -2, 1, 0, 2, "H5,H6", 12, "C8",
         {2, 1, 201, NAN, 5, 81, 91, 101}, false},
        {"19 takes x, y, angles and z - 120", gameid::kZibZib, 19, 2, 1, -2, 1, 0, 2, "H5,H6", 12, "C8",
         {2, 1, 701, 70, -69, 81, 91, 101}, false},
        {"20 takes the whole pose", gameid::kZibZib, 20, 2, 1, -2, 1, 0, 2, "H5,H6", 12, "C8",
         {2, 1, 701, 70, 51, 81, 91, 101}, false},
        {"21 takes the whole pose like 20", gameid::kZibZib, 21, 2, 1, -2, 1, 0, 2, "H5,H6", 12, "C8",
         {2, 1, 701, 70, 51, 81, 91, 101}, false},
        {"0 only finishes", gameid::kZibZib, 0, 11, 4, 12, 2, 0, 12, "C8", 11, "H1,H2,H3,H4", {}, true},
        {"0 into a display copy in Old Maid books like 3", gameid::kOldMaid, 0, 2, 2, -1, 4, 0, 1, "K1,K2", 2, "H5",
         {1, 4, 704}, true},
    };
    // clang-format on
    for (const ArrivalCase& k : cases) {
        SCOPED_TRACE(k.what);
        TableStage stage(k.game, 4);
        stage.ctl.jassCardValue = card("P8");
        ListeningAI ai;
        listening = &ai;
        cardai::setLookup([](int32_t) -> ICardAI* { return listening; });
        setUpArrivalTable();
        TCardCode moving = spieler[std::abs(k.fromPile)].k[k.fromIndex].code();

        ASSERT_TRUE(glu::movecard(k.fromPile, k.fromIndex, k.toPile, k.toIndex, 0, 2,
                                  static_cast<uint8_t>(k.moveType), 0, k.countRule, 0));
        EXPECT_EQ(turnState, 2);
        stage.framesUntilIdle();
        ASSERT_EQ(glu::moveQueueCount, 0);

        EXPECT_EQ(TableStage::cardsOf(k.pileA), k.cardsA);
        EXPECT_EQ(TableStage::cardsOf(k.pileB), k.cardsB);
        if (k.pose.pile != 0) {
            const TCardPose& p = spieler[k.pose.pile].k[k.pose.index].pose;
            const float want[6] = {k.pose.x, k.pose.y, k.pose.z, k.pose.a, k.pose.b, k.pose.c};
            const float got[6] = {p.x, p.y, p.z, p.a, p.b, p.c};
            for (int i = 0; i < 6; ++i)
                if (!std::isnan(want[i])) {
                    EXPECT_FLOAT_EQ(got[i], want[i]) << "pose value " << i;
                }
        }
        ASSERT_EQ(glu::doneMoves.count, 1);
        const TDoneMove& d = glu::doneMoves.entries[1];
        EXPECT_EQ(d.fromPile, std::abs(k.fromPile));
        EXPECT_EQ(d.toPile, std::abs(k.toPile));
        EXPECT_EQ(d.fromIndex, k.fromIndex);
        EXPECT_EQ(d.toIndex, k.toIndex);
        EXPECT_EQ(d.moveType, k.moveType);
        EXPECT_EQ(stage.ctl.lastMoveFromPile, k.fromPile);
        EXPECT_EQ(stage.ctl.lastMoveToIndex, k.toIndex);
        if (k.heard) {
            ASSERT_EQ(ai.heard.size(), 1u);
            EXPECT_EQ(ai.heard[0], std::to_string(std::abs(k.fromPile)) + ">" +
                                       std::to_string(std::abs(k.toPile)) + ":" + testsupport::name(moving));
        } else {
            EXPECT_TRUE(ai.heard.empty());
        }
        EXPECT_FALSE(spieler[std::abs(k.fromPile)].k[k.fromIndex].flight.active);
        EXPECT_TRUE(stage.boxes.shown().empty());
        listening = nullptr;
    }
}

TEST(Arrival, TheLastCardOfPile13FollowsOntoTheDiscardPile) {
    TableStage stage(gameid::kZibZib, 4);
    TableStage::deal(12, {"C8"});
    TableStage::deal(13, {"C1", "C2"});
    ASSERT_TRUE(glu::movecard(13, 2, 12, 2, 1, 3, 5, 0, 0, 0));
    // Run until the first card has landed: the second is then under way on its own.
    while (glu::doneMoves.count == 0)
        stage.frames(1);
    ASSERT_EQ(glu::moveQueueCount, 1);
    EXPECT_EQ(glu::moveQueue[1].fromPile, 13);
    EXPECT_EQ(glu::moveQueue[1].toPile, 12);
    EXPECT_EQ(glu::moveQueue[1].moveType, 5);
    EXPECT_EQ(glu::moveQueue[1].toIndex, 1);
    stage.framesUntilIdle();
    EXPECT_EQ(testsupport::name(spieler[12].k[1].code()), "C1");
    EXPECT_EQ(testsupport::name(spieler[12].k[2].code()), "C2");
    EXPECT_EQ(spieler[13].count, 0);
}

TEST(Arrival, ACardFlyingAboveALoweredCountStillLands) {
    TableStage stage(gameid::kZibZib, 4);
    TableStage::deal(1, {"K1", "K2", "K3"});
    ASSERT_TRUE(glu::movecard(1, 3, 12, 1, 0, 2, 14, 0, 0, 0));
    spieler[1].count = 2;  // an earlier arrival took the count down
    EXPECT_LT(stage.framesUntilIdle(), 100);
    EXPECT_EQ(glu::moveQueueCount, 0);
    EXPECT_EQ(TableStage::cardsOf(12), "K3");
}

TEST(Arrival, ACountNeverPassesTwoHundred) {
    TableStage stage(gameid::kZibZib, 4);
    spieler[12].count = 200;
    TableStage::deal(11, {"H1"});
    ASSERT_TRUE(glu::movecard(11, 1, 12, 200, 0, 2, 14, 0, 0, 0));
    stage.framesUntilIdle();
    EXPECT_EQ(spieler[12].count, 200);
}

// Cards go under a pile as Blackjack's shoe takes a hand back: the pile's cards fly aside, the
// hand's cards land in the slots they leave, later. At a low frame rate (or the fastest play) every
// flight ends in one frame, and the hand's card is stepped first: it must not take the place, and
// the code, of a card that has not left yet.
TEST(Arrival, ACardLandsOnASlotOnlyAfterTheCardLeavingItHasLanded) {
    const float rates[] = {60, 0.2f};
    for (const float fps : rates) {
        for (const bool landAtOnce : {false, true}) {
            SCOPED_TRACE("fps " + std::to_string(fps) + (landAtOnce ? ", landed at once" : ", by frames"));
            TableStage stage(gameid::kBlackjack, 4, fps);
            TableStage::deal(11, {"H1", "H2", "H3"});
            TableStage::deal(2, {"K1", "K2"});
            for (int i = 1; i <= 3; ++i)
                ASSERT_TRUE(glu::movecard(11, i, 13, i, 0, 2, 15, 2, 0, 0));
            for (int j = 1; j <= 2; ++j)
                ASSERT_TRUE(
                    glu::movecard(2, 3 - j, 11, j, 0, 2, 16, 0.35f * static_cast<float>(j) + 2.3f, 0, 0));
            if (landAtOnce)
                glu::landFlights();
            else
                EXPECT_LT(stage.framesUntilIdle(), 400);
            ASSERT_EQ(glu::moveQueueCount, 0);
            EXPECT_EQ(TableStage::cardsOf(13), "H1,H2,H3");
            EXPECT_EQ(TableStage::cardsOf(11), "K2,K1");
            EXPECT_EQ(spieler[2].count, 0);
            EXPECT_EQ(glu::doneMoves.count, 5);
        }
    }
}

// Where the flights of a table end: each pile's cards and count, and the landings reported (in
// any order: the arrival takes only the one it awaits).
std::string landedTable() {
    std::string s;
    for (int p : {1, 2, 11, 12, 13})
        s += std::to_string(p) + ":" + TableStage::cardsOf(p) + "/" + std::to_string(spieler[p].count) + " ";
    std::vector<std::string> done;
    for (int i = 1; i <= glu::doneMoves.count; ++i) {
        const TDoneMove& m = glu::doneMoves.entries[i];
        done.push_back(std::to_string(m.fromPile) + "." + std::to_string(m.fromIndex) + ">" +
                       std::to_string(m.toPile) + "." + std::to_string(m.toIndex));
    }
    std::sort(done.begin(), done.end());
    for (const std::string& d : done)
        s += d + " ";
    return s;
}

// A save lands every card in the air at once: the table ends as the frames would leave it.
TEST(Arrival, LandingEveryFlightAtOnceEndsAsTheFramesDo) {
    struct Case {
        const char* what;
        void (*queue)();
    } cases[] = {
        {"cards under way, one of them after a start delay, one held short of its end",
         [] {
             TableStage::deal(11, {"H1", "H2", "H3"});
             TableStage::deal(1, {"K1"});
             glu::movecard(11, 3, 12, 1, 0, 2, 14, 0, 0, 0);
             glu::movecard(11, 2, 12, 2, 0, 2, 14, 0.5f, 0, 0);
             glu::movecard(1, 1, 12, 3, 0, 2, 14, 0, 0, 0.2f);
         }},
        {"the last card of pile 13 follows the one before it",
         [] {
             TableStage::deal(12, {"C8"});
             TableStage::deal(13, {"C1", "C2"});
             glu::movecard(13, 2, 12, 2, 1, 3, 5, 0, 0, 0);
         }},
        {"a card drawn from another hand",
         [] {
             TableStage::deal(1, {"K1", "K2"});
             TableStage::deal(2, {"H5", "H6", "H7"});
             glu::gethand(1, 1, 0, 0, 2, 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string byFrames;
        {
            TableStage stage(gameid::kZibZib, 4);
            c.queue();
            stage.frames(3);
            stage.framesUntilIdle();
            byFrames = landedTable();
        }
        TableStage stage(gameid::kZibZib, 4);
        c.queue();
        stage.frames(3);
        ASSERT_GT(glu::moveQueueCount, 0);
        glu::landFlights();
        EXPECT_EQ(glu::moveQueueCount, 0);
        EXPECT_EQ(landedTable(), byFrames);
        for (int p = 1; p <= kPileCount; ++p)
            for (int i = 1; i <= kMaxCards; ++i)
                EXPECT_FALSE(spieler[p].k[i].flight.active && spieler[p].k[i].flight.kind != 1) << p << "." << i;
    }
}

// --- Timing -------------------------------------------------------------------------------------

// The frame in which the card lands (1-based), or 0 within max frames.
int landingFrame(TableStage& stage, int max) {
    for (int f = 1; f <= max; ++f) {
        stage.frames(1);
        if (glu::doneMoves.count > 0) return f;
    }
    return 0;
}

TEST(Timing, SpeedFifteenAtSixtyFramesLandsAfterFortyFrames) {
    TableStage stage(gameid::kZibZib, 4);
    TableStage::deal(11, {"H1"});
    ASSERT_TRUE(glu::movecard(11, 1, 12, 1, 0, 2, 14, 0, 0, 0));
    EXPECT_EQ(landingFrame(stage, 100), 40);
}

TEST(Timing, AStartDelayOfHalfWaitsTwentyFrames) {
    TableStage stage(gameid::kZibZib, 4);
    TableStage::deal(11, {"H1"});
    ASSERT_TRUE(glu::movecard(11, 1, 12, 1, 0, 2, 14, 0.5f, 0, 0));
    stage.frames(20);
    EXPECT_EQ(spieler[11].k[1].flight.progress, 0.0f);
    EXPECT_FALSE(spieler[11].k[1].flight.started);
    stage.frames(1);
    EXPECT_TRUE(spieler[11].k[1].flight.started);
    EXPECT_GT(spieler[11].k[1].flight.progress, 0.0f);
    EXPECT_EQ(landingFrame(stage, 100), 39);
}

TEST(Timing, AnEndHoldKeepsTheCardShortOfItsTargetForEightFrames) {
    TableStage stage(gameid::kZibZib, 4);
    TableStage::deal(11, {"H1"});
    ASSERT_TRUE(glu::movecard(11, 1, 12, 1, 0, 2, 14, 0, 0, 0.2f));
    stage.frames(39);
    int held = 0;
    while (glu::doneMoves.count == 0 && held < 20) {
        stage.frames(1);
        if (glu::doneMoves.count == 0) {
            EXPECT_FLOAT_EQ(spieler[11].k[1].flight.progress, 0.99998f);
            ++held;
        }
    }
    EXPECT_EQ(held, 8);
}

TEST(Timing, NoProgressInAFrameWithoutAMeasuredRate) {
    for (float fps : {0.0f, 0.1f}) {
        TableStage stage(gameid::kZibZib, 4, fps);
        TableStage::deal(11, {"H1"});
        ASSERT_TRUE(glu::movecard(11, 1, 12, 1, 0, 2, 14, 0, 0, 0));
        stage.frames(5);
        EXPECT_EQ(spieler[11].k[1].flight.progress, 0.0f) << fps;
        EXPECT_EQ(stage.ctl.tableRotation, 0.0f) << fps;
        EXPECT_TRUE(std::isfinite(glu::frameFactor));
        TableStage::fps = 60;
        EXPECT_EQ(landingFrame(stage, 100), 40) << fps;
    }
}

TEST(Timing, TwoCardsLandingInOneFrameAreReportedNewestFirst) {
    TableStage stage(gameid::kZibZib, 4);
    TableStage::deal(11, {"H1", "H2"});
    TableStage::deal(1, {"K1"});
    ASSERT_TRUE(glu::movecard(11, 2, 12, 1, 0, 2, 14, 0, 0, 0));
    ASSERT_TRUE(glu::movecard(1, 1, 12, 2, 0, 2, 14, 0, 0, 0));
    stage.framesUntilIdle();
    ASSERT_EQ(glu::doneMoves.count, 2);
    // Landed in the order of pile and slot: the seat is stepped before the stock.
    EXPECT_EQ(glu::doneMoves.entries[1].fromPile, 1);
    EXPECT_EQ(glu::doneMoves.entries[2].fromPile, 11);
    TDoneMove m;
    ASSERT_TRUE(glu::popNewestDoneMove(m));
    EXPECT_EQ(m.fromPile, 11);
    ASSERT_TRUE(glu::popNewestDoneMove(m));
    EXPECT_EQ(m.fromPile, 1);
    EXPECT_FALSE(glu::popNewestDoneMove(m));
}

TEST(Timing, CardsToASidePileFlyAtEightTenthsOfTheSpeed) {
    TableStage stage(gameid::kDoppelkopf, 4);
    TableStage::deal(12, {"H1", "H2"});
    ASSERT_TRUE(glu::movecard(12, 1, 9, 1, 0, 2, 14, 0, 0, 0));
    ASSERT_TRUE(glu::movecard(12, 2, 13, 1, 0, 2, 14, 0, 0, 0));
    EXPECT_FLOAT_EQ(spieler[12].k[1].flight.speed, 0.8f * spieler[12].k[2].flight.speed);
    EXPECT_FLOAT_EQ(spieler[12].k[2].flight.speed, 15.0f);
}

// --- Sounds -------------------------------------------------------------------------------------

TEST(Sounds, TakingOneOfTheTopTwoCardsSoundsAndLayingOnATablePileToo) {
    TableStage stage(gameid::kZibZib, 4);
    TableStage::deal(11, {"H1", "H2", "H3", "H4"});
    ASSERT_TRUE(glu::movecard(11, 4, -1, 1, 1, 2, 3, 0, 0, 0));
    ASSERT_EQ(stage.effects.size(), 1u);
    EXPECT_EQ(stage.effects[0].effect, 12);
    EXPECT_EQ(stage.effects[0].pile, 11);
    EXPECT_EQ(stage.effects[0].index, 4);
    ASSERT_TRUE(glu::movecard(11, 2, -1, 2, 1, 2, 3, 0, 0, 0));
    EXPECT_EQ(stage.effects.size(), 1u) << "the third card from the top is silent";
    stage.framesUntilIdle();
    EXPECT_EQ(stage.effects.size(), 1u) << "landing in a hand is silent";

    stage.effects.clear();
    TableStage::deal(1, {"K1"});
    ASSERT_TRUE(glu::movecard(1, 1, 12, 1, 1, 2, 2, 0, 0, 0));
    stage.framesUntilIdle();
    ASSERT_EQ(stage.effects.size(), 1u);
    EXPECT_EQ(stage.effects[0].effect, 10);
    EXPECT_EQ(stage.effects[0].pile, 12);
}

// --- Refused moves -------------------------------------------------------------------------------

TEST(RefusedMove, ABadSlotPileOrAFullQueueQueuesNothing) {
    struct Case {
        int fromPile, fromIndex, toPile, toIndex;
        bool fill;  // the queue holds 200 moves already
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {1, 0, 12, 1, false, "Fehler 0: movecard from zero index at spi1.0:spi12.1"},
        {1, -3, 12, 1, false, "Fehler 0: movecard from zero index at spi1.-3:spi12.1"},
        {1, 201, 12, 1, false, "Fehler: Bereichsüberschreitung bei glu.movecard:1.201"},
        {21, 1, 12, 1, false, "Fehler: Bereichsüberschreitung bei glu.movecard:21.1"},
        {0, 1, 12, 1, false, "Fehler: Bereichsüberschreitung bei glu.movecard:0.1"},
        {1, 1, 0, 1, false, "Fehler: Bereichsüberschreitung bei glu.movecard:0.1"},
        {1, 1, -21, 1, false, "Fehler: Bereichsüberschreitung bei glu.movecard:-21.1"},
        {1, 1, 12, 0, false, "Fehler: Bereichsüberschreitung bei glu.movecard:12.0"},
        {1, 1, 12, 201, false, "Fehler: Bereichsüberschreitung bei glu.movecard:12.201"},
        {1, 1, 12, 1, true, "Fehler: Bereichsüberschreitung bei glu.movecard:12.1"},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        TableStage stage(gameid::kZibZib, 4);
        TableStage::deal(1, {"K1"});
        TableStage::deal(12, {"C8"});
        if (k.fill) glu::moveQueueCount = glu::kMoveQueueSize;
        int queued = glu::moveQueueCount;
        turnState = 1;
        TSpieler before12 = spieler[12];
        EXPECT_FALSE(glu::movecard(k.fromPile, k.fromIndex, k.toPile, k.toIndex, 1, 2, 2, 0, 0, 0));
        EXPECT_EQ(glu::moveQueueCount, queued);
        EXPECT_EQ(turnState, 1);
        EXPECT_FALSE(spieler[1].k[1].flight.active);
        EXPECT_EQ(spieler[14].count, 0) << "the last-discard copy stays";
        EXPECT_EQ(spieler[12].count, before12.count);
        ASSERT_EQ(stage.boxes.count(), 1u);
        EXPECT_EQ(stage.boxes.shown()[0].text, k.text);
        // The refusal's reason in the log, after the box's text where the box tells an internal error.
        const bool internal = k.fromIndex > 0;
        ASSERT_EQ(TableStage::errors.size(), internal ? 2u : 1u);
        if (internal) {
            EXPECT_EQ(TableStage::errors[0], k.text);
        }
        EXPECT_EQ(TableStage::errors.back().rfind("glu.movecard refused (", 0), 0u) << TableStage::errors.back();
        glu::moveQueueCount = 0;
    }
}

// --- The deal and the play -------------------------------------------------------------------------

void plainOrder() {
    for (int s = 1; s <= 4; ++s)
        for (int r = 1; r <= 14; ++r)
            cardPriority[s][r] = 20 * s + r;
}

TEST(Gethand, DealsASortedHandIntoSeatOne) {
    TableStage stage(gameid::kZibZib, 4);
    plainOrder();
    TableStage::deal(1, {"K5", "H2"});
    TableStage::deal(11, {"P1", "H7", "K1", "K8", "P6"});
    ASSERT_TRUE(glu::gethand(1, 3, 0, 0, 11, 0));
    EXPECT_EQ(spielerView[1].count, 5);
    stage.framesUntilIdle();
    EXPECT_EQ(TableStage::cardsOf(1), "K1,K5,K8,P6,H2");
    EXPECT_EQ(spieler[11].count, 2);
    // Every card lies at its fan place of a five-card hand.
    for (int i = 1; i <= 5; ++i)
        EXPECT_FLOAT_EQ(spieler[1].k[i].pose.x, 60 * (i - 2.5f) * 0.8f - 80) << i;
    EXPECT_EQ(stage.ctl.awaitArrival, 0) << "a deal from the stock awaits nothing itself";
}

TEST(Gethand, DealsToAnotherSeatInOrderFromSlotOne) {
    TableStage stage(gameid::kZibZib, 4);
    plainOrder();
    TableStage::deal(11, {"P1", "H7", "K1"});
    ASSERT_TRUE(glu::gethand(2, 3, 0, 0, 11, 0));
    stage.framesUntilIdle();
    // The three cards are put in order on the stock first (K1, P1, H7) and dealt from the top.
    EXPECT_EQ(TableStage::cardsOf(2), "H7,P1,K1");
    EXPECT_EQ(spieler[11].count, 0);
}

TEST(Gethand, ACardDrawnIntoAFilledHandGoesInFrontOfIt) {
    TableStage stage(gameid::kZibZib, 4);
    TableStage::deal(2, {"C1", "C2", "C3"});
    TableStage::deal(11, {"P1", "H7"});
    ASSERT_TRUE(glu::gethand(2, 1, 0, 0, 11, 0));
    stage.framesUntilIdle();
    EXPECT_EQ(TableStage::cardsOf(2), "H7,C1,C2,C3");
}

// A window change lays the table out again while a drawn or played card and the hand's shifted
// cards are in the air. A landing takes its card from the hand's display copy: before, the layout copied the
// hand's records over that copy, so the drawn card never arrived and another card of the hand came
// twice, and the other table of a network game, laid out at another moment, held other cards.
TEST(Gethand, AWindowChangeWhileCardsFlyLeavesTheHandAsWithout) {
    struct Case {
        int seat;
        std::vector<std::string> hand;
        int cards;  // drawn from the stock; 0: the hand's second card is played instead
    };
    for (const Case& c : {Case{1, {"K5", "H2", "C3"}, 1}, Case{2, {"C1", "C2", "C3"}, 1}, Case{3, {"K4"}, 2},
                          Case{2, {"C1", "C2", "C3", "C4"}, 0}}) {
        SCOPED_TRACE(c.seat);
        std::string without;
        for (int relayoutAt : {0, 1, 3, 10}) {
            SCOPED_TRACE(relayoutAt);
            TableStage stage(gameid::kZibZib, 4);
            plainOrder();
            TableStage::deal(c.seat, c.hand);
            TableStage::deal(11, {"P1", "H7", "K1", "K8", "P6"});
            TableStage::deal(12, {"H8"});
            if (c.cards > 0)
                ASSERT_TRUE(glu::gethand(c.seat, c.cards, 0, 0, 11, 0));
            else
                ASSERT_EQ(glu::playCard(c.seat, 2, -1, 0), 2);
            if (relayoutAt > 0) {
                stage.frames(relayoutAt);
                ASSERT_GT(glu::moveQueueCount, 0);
                glu::layoutTable(0);
            }
            stage.framesUntilIdle();
            const std::string cards = TableStage::cardsOf(c.seat) + "/" + std::to_string(spieler[c.seat].count) +
                                      " stock " + TableStage::cardsOf(11) + " pile " + TableStage::cardsOf(12);
            if (relayoutAt == 0)
                without = cards;
            else
                EXPECT_EQ(cards, without);
        }
    }
}

TEST(Gethand, DrawingFromAnotherHandAwaitsThatCardAndClosesTheGap) {
    TableStage stage(gameid::kOldMaid, 4);
    plainOrder();
    TableStage::deal(1, {"K1"});
    TableStage::deal(2, {"C1", "C2", "C3"});
    ASSERT_TRUE(glu::gethand(1, 1, 0, 0, 2, 2));
    EXPECT_EQ(stage.ctl.awaitArrival, 3);
    EXPECT_EQ(stage.ctl.arrivalPile, 2);
    EXPECT_EQ(stage.ctl.arrivalIndex, 2);
    stage.framesUntilIdle();
    EXPECT_EQ(TableStage::cardsOf(1), "K1,C2");
    EXPECT_EQ(TableStage::cardsOf(2), "C1,C3");
}

TEST(Gethand, ARefusedDrawAwaitsNothing) {
    TableStage stage(gameid::kOldMaid, 4);
    TableStage::deal(1, {"K1"});
    TableStage::deal(2, {"C1"});
    glu::moveQueueCount = glu::kMoveQueueSize;  // no room for the draw
    EXPECT_FALSE(glu::gethand(1, 1, 0, 0, 2, 1));
    EXPECT_EQ(stage.ctl.awaitArrival, 0);
    EXPECT_EQ(stage.ctl.arrivalPile, 0);
    EXPECT_GE(stage.boxes.count(), 1u);
    glu::moveQueueCount = 0;
}

TEST(PlayCard, ThePlayedCardLeavesAndTheHandClosesUp) {
    TableStage stage(gameid::kZibZib, 4);
    TableStage::deal(1, {"K1", "K2", "K3", "K4"});
    TableStage::deal(12, {"C8"});
    EXPECT_EQ(glu::playCard(1, 2, -1, 0), 2);
    EXPECT_EQ(spielerView[1].count, 3);
    EXPECT_EQ(spieler[14].count, 1);
    EXPECT_EQ(testsupport::name(spieler[14].k[1].code()), "K2");
    stage.framesUntilIdle();
    EXPECT_EQ(TableStage::cardsOf(1), "K1,K3,K4");
    EXPECT_EQ(TableStage::cardsOf(12), "C8,K2");
}

TEST(PlayCard, AHiddenOpponentInSkatPlaysFromARandomPlace) {
    TableStage stage(gameid::kSkat, 3);
    TableStage::deal(2, {"K1", "K2", "K3", "K4", "K5"});
    rng::setSeed(7);
    uint32_t expectedDraw = [] {
        rng::setSeed(7);
        return rng::randomInt(5) + 1;
    }();
    rng::setSeed(7);
    int32_t played = glu::playCard(2, 1, 12, 0);
    EXPECT_EQ(played, static_cast<int32_t>(expectedDraw));
    stage.framesUntilIdle();
    // The card asked for (K1) is the one that reached the trick.
    EXPECT_EQ(TableStage::cardsOf(12), "K1");
    EXPECT_EQ(spieler[2].count, 4);

    // Seat 1 plays from the slot it names.
    TableStage::deal(1, {"P1", "P2"});
    EXPECT_EQ(glu::playCard(1, 2, 12, 0), 2);
}

TEST(PlayCard, ARefusedPlayAnswersZeroAndLeavesTheHand) {
    TableStage stage(gameid::kZibZib, 4);
    TableStage::deal(1, {"K1", "K2"});
    spielerView[1].count = 2;
    EXPECT_EQ(glu::playCard(1, 2, 12, 201), 0);
    EXPECT_EQ(glu::moveQueueCount, 0);
    EXPECT_EQ(spielerView[1].count, 2);
}

TEST(SortedInsert, ThePlaceAboveTheFirstLowerRankFromTheTop) {
    TableStage stage(gameid::kZibZib, 4);
    EXPECT_EQ(glu::sortedInsertPosition(spieler[1], card("K5"), true), 1) << "an empty pile";
    TableStage::deal(1, {"K2", "K4", "K6", "K8"});
    EXPECT_EQ(glu::sortedInsertPosition(spieler[1], card("H5"), true), 3);
    EXPECT_EQ(glu::sortedInsertPosition(spieler[1], card("H9"), true), 5);
    EXPECT_EQ(glu::sortedInsertPosition(spieler[1], card("H1"), true), 1);
    EXPECT_EQ(TableStage::cardsOf(1), "K2,K4,K6,K8") << "a probe changes nothing";
}

// --- Poses of piles -----------------------------------------------------------------------------

TEST(PlayerPose, AnIllegalIdShowsItsMessageAndGivesAZeroPose) {
    TableStage stage(gameid::kZibZib, 4);
    for (int id : {0, 21, -21}) {
        TPose p;
        p.x = 5;
        glu::ozk_getplayerpos(id, 1, p);
        EXPECT_EQ(p.x, 0.0f) << id;
    }
    EXPECT_EQ(stage.boxes.texts(), std::vector<std::string>(3, "ozk_getplayerpos:illegal playerid"));

    spieler[3].basePose.x = 11;
    spieler[3].pose.x = 22;
    spielerView[3].pose.x = 33;
    TPose p;
    glu::ozk_getplayerpos(3, 0, p);
    EXPECT_EQ(p.x, 11.0f);
    spieler[3].animActive = 1;
    glu::ozk_getplayerpos(3, 0, p);
    EXPECT_EQ(p.x, 22.0f);
    glu::ozk_getplayerpos(-3, 0, p);
    EXPECT_EQ(p.x, 33.0f);
}

TEST(PlayerPose, APoseAnimationGlidesToItsTargetAndRests) {
    TableStage stage(gameid::kZibZib, 4);
    spieler[2].basePose.x = 100;
    TPose target;
    target.x = 300;
    glu::animatePilePose(target, spieler[2], 200);
    EXPECT_EQ(spieler[2].animMode, 2);
    EXPECT_EQ(spieler[2].animValue, 200);
    stage.frames(20);  // speed 15 at 60 frames: half way
    EXPECT_NEAR(spieler[2].pose.x, 200.0f, 0.01f);
    EXPECT_NEAR(spielerView[2].pose.x, 200.0f, 0.01f);
    stage.frames(30);
    EXPECT_FALSE(spieler[2].animActive);
    EXPECT_NEAR(spieler[2].basePose.x, 300.0f, 0.01f);
}

}  // namespace
