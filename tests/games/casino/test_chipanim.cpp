// The chip animation handler: splits, flights, arrivals, change, hover and click, the speech gate,
// and seeded runs of random transfers that must keep every seat's money exact.
#include <gtest/gtest.h>

#include <vector>

#include "controller/sound/sound.h"
#include "core/base/chipseam.h"
#include "core/base/movesink.h"
#include "core/draw/drawseam.h"
#include "tests/games/casino/chip_fixture.h"

namespace {

using namespace pokerchips;
using chiptest::ChipTable;

// The denominations of the queued requests, bottom of the stack first.
std::vector<int32_t> requestAmounts(const tAnimationHandler& h) {
    std::vector<int32_t> v;
    for (int32_t i = 0; i < h.requestCount(); ++i) v.push_back(h.request(i).amount);
    return v;
}

TEST_F(ChipTable, SmallChipsFirstFromTheBankAndTheLastQueuedFliesFirst) {
    handler.queueMove(kBankSeat, 2, 23, false, 0, 1);
    ASSERT_FALSE(handler.step());
    ASSERT_EQ(handler.moveCount(), 17) << "fifteen 1s and two 4s";
    EXPECT_EQ(handler.move(0).fromType, kChip4);
    EXPECT_EQ(handler.move(1).fromType, kChip4);
    for (int32_t i = 2; i < 17; ++i) EXPECT_EQ(handler.move(i).fromType, kChip1) << i;
    EXPECT_EQ(stackOf(kBankSeat, kChip1).count, 15) << "made on demand";
    EXPECT_GT(runToIdle(), 0);
    EXPECT_EQ(chipSum(2), 23);
    EXPECT_EQ(stackOf(2, kChip4).count, 2);
}

TEST_F(ChipTable, LargestFirstTakesOnlyChipsTheSeatHas) {
    give(3, kChip20, 2);
    give(3, kChip4, 1);
    give(3, kChip1, 10);
    handler.queueMove(3, kPotSeat, 50, false, 1, 1);
    handler.step();
    // Split, then turned into moves in one step: the requests went in as 20, 20, 4, 1 x 6.
    std::vector<int32_t> flying;
    for (int32_t i = handler.moveCount() - 1; i >= 0; --i) flying.push_back(chipValue(handler.move(i).fromType));
    EXPECT_EQ(flying, (std::vector<int32_t>{20, 20, 4, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_GT(runToIdle(), 0);
    EXPECT_EQ(chipSum(3), 4) << "four 1s stay";
    EXPECT_EQ(chipSum(kPotSeat), 50);
}

TEST_F(ChipTable, ProportionalSplitTakesEachSmallTypeByTheDivisor) {
    give(2, kChip1, 8);
    give(2, kChip4, 4);
    give(2, kChip20, 2);
    // 8 / 2 ones, 4 / 2 fours, 2 / 2 twenties, then largest first: 60 = 4 + 8 + 20 + 20 + 4 + 4.
    handler.queueMove(2, kPotSeat, 60, false, 2, 2);
    handler.step();
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_GT(runToIdle(), 0);
    EXPECT_EQ(chipSum(kPotSeat), 60);
    EXPECT_EQ(chipSum(2), 8 + 16 + 40 - 60);
    // More than the seat can pay: said, and as far as the chips go.
    handler.queueMove(2, kPotSeat, 9, false, 2, 1);
    handler.step();
    EXPECT_GT(runToIdle(), 0);
    ASSERT_GE(boxes.count(), 1u);
    EXPECT_NE(boxes.texts().back().find("selDIV 2->8, sum:9"), std::string::npos) << boxes.texts().back();
}

TEST_F(ChipTable, NoChipGameNoStep) {
    testsupport::RunningGame other(gameid::kSkat);
    handler.queueMove(kBankSeat, 2, 20, false, 0, 1);
    EXPECT_TRUE(handler.step());
    EXPECT_EQ(handler.moveCount(), 0);
    EXPECT_EQ(handler.requestCount(), 1) << "the request waits for a chip game";
}

TEST_F(ChipTable, HoverLiftsAndLowersFromWhereItIs) {
    give(1, kChip4, 3);
    handler.setHover(12, false);
    ASSERT_EQ(handler.moveCount(), 1);
    EXPECT_EQ(handler.move(0).kind, kMoveLift);
    for (int i = 0; i < 3; ++i) frame();
    const float p = handler.move(0).progress;
    ASSERT_GT(p, 0.0f);
    ASSERT_LT(p, 1.0f);
    handler.setHover(0, false);
    EXPECT_EQ(handler.move(0).kind, kMoveLower);
    EXPECT_FLOAT_EQ(handler.move(0).progress, 1 - p);
    const float q = handler.move(0).progress;
    handler.setHover(12, false);
    EXPECT_EQ(handler.move(0).kind, kMoveLift);
    EXPECT_FLOAT_EQ(handler.move(0).progress, 1 - q) << "it turns back where it is";
    EXPECT_EQ(handler.moveCount(), 1);
    // Lifted, it keeps hovering; left, it sinks and rests.
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_EQ(handler.move(0).kind, kMoveLifted);
    EXPECT_FALSE(handler.step());
    handler.setHover(0, false);
    EXPECT_GT(runToIdle(), 0);
    EXPECT_EQ(stackOf(1, kChip4).slots[2].state, kChipAtRest);
    // Other seats' stacks do not lift.
    give(2, kChip4, 1);
    handler.setHover(33, false);
    EXPECT_EQ(handler.moveCount(), 0);
}

TEST_F(ChipTable, AClickOnALiftedStackIsOneChipActionAndOneIdleStep) {
    movesink::recorder().moves.clear();
    give(kBankSeat, kChip20, 5);
    handler.clickStack();
    EXPECT_TRUE(movesink::recorder().moves.empty()) << "nothing lifted";
    handler.setHover(23, false);
    handler.clickStack();
    ASSERT_EQ(movesink::recorder().moves.size(), 1u);
    EXPECT_EQ(movesink::recorder().moves[0].kind, movesink::mkChipAction);
    EXPECT_EQ(movesink::recorder().moves[0].a, kBankSeat);
    EXPECT_EQ(movesink::recorder().moves[0].b, 3);
    EXPECT_TRUE(handler.step()) << "the posted click lets the game step once";
    EXPECT_FALSE(handler.step()) << "then the lifted chip keeps it waiting again";
}

TEST_F(ChipTable, AFreshSpeechLineHoldsTheGame) {
    struct Row {
        int32_t displayTime;
        float threshold;
    } rows[] = {{3, 0.85f}, {4, 0.85f}, {5, 0.7f}, {6, 0.5f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.displayTime);
        envParam.displayTime = r.displayTime;
        chiptest::seats[3].speech = "Ich gehe mit";
        chiptest::seats[3].age = 0;
        chiptest::seats[3].action = 1;
        int32_t frames = 0;
        while (!frame() && frames < 100000) ++frames;
        const float perFrame = 16.0f / 6000.0f * (2.5f * static_cast<float>(r.displayTime) + 6);
        EXPECT_GE(chiptest::seats[3].age, r.threshold);
        EXPECT_LT(chiptest::seats[3].age, r.threshold + perFrame + 1e-4f) << "free as soon as it is old enough";
        EXPECT_EQ(chiptest::seats[3].speech, "Ich gehe mit");
        // At the showdown the line stays up to its end, and then it is gone.
        chiptest::seats[3].action = 8;
        EXPECT_GT(runToIdle(), 0);
        EXPECT_EQ(chiptest::seats[3].speech, "");
    }
    chiptest::selfPlay = true;
    chiptest::seats[2].speech = "x";
    chiptest::seats[2].age = 0;
    EXPECT_TRUE(handler.step()) << "self-play does not wait for speech";
}

TEST_F(ChipTable, AgeingFollowsTheFrameTimeCappedAt300Ms) {
    envParam.displayTime = 2;  // rate 2.5 x 2 + 6 = 11 per 6,000 ms
    chiptest::seats[1].speech = "Ich halte";
    handler.animate();
    chiptest::seats[1].age = 0;
    clock_.advance(60);
    handler.animate();
    EXPECT_NEAR(chiptest::seats[1].age, 0.11f, 1e-5);
    clock_.advance(5000);
    handler.animate();
    EXPECT_NEAR(chiptest::seats[1].age, 0.11f + 0.55f, 1e-5) << "a long frame counts 300 ms";
    const float angle = cg.gs.poker.tableRotation;
    clock_.advance(40);
    handler.animate();
    EXPECT_NEAR(cg.gs.poker.tableRotation, angle + 1.0f, 1e-4) << "150 degrees per 6,000 ms";
}

// A new chip game starts its chips' time where it starts: the time since the last chip game
// (another game played between, a menu left open) is no frame of the new table.
TEST_F(ChipTable, AStartedTableCountsItsFirstFrameFromTheStart) {
    envParam.displayTime = 2;  // rate 11 per 6,000 ms
    handler.animate();
    clock_.advance(120000);
    handler.reset();
    chiptest::seats[1].speech = "Ich halte";
    chiptest::seats[1].age = 0;
    const float angle = cg.gs.poker.tableRotation;
    clock_.advance(60);
    handler.animate();
    EXPECT_NEAR(chiptest::seats[1].age, 0.11f, 1e-5) << "60 ms since the start, not 300";
    EXPECT_NEAR(cg.gs.poker.tableRotation, angle + 1.5f, 1e-4);
}

TEST_F(ChipTable, ChangeForASeatWithTooManySmallChips) {
    give(2, kChip1, 40);
    give(2, kChip20, 2);
    EXPECT_TRUE(handler.needsChange()) << "more than 28 ones";
    handler.redistribute();
    EXPECT_GT(handler.requestCount(), 0);
    EXPECT_GT(runToIdle(), 0);
    EXPECT_EQ(chipSum(2), 80) << "change keeps the money";
    EXPECT_LE(freeChips(2, kChip1), 28);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(ChipTable, ChangeForASeatWithTooFewSmallChips) {
    give(3, kChip1, 2);
    give(3, kChip200, 1);
    ASSERT_TRUE(handler.needsChange());
    for (int round = 0; round < 10 && handler.needsChange(); ++round) {
        handler.redistribute();
        ASSERT_GT(runToIdle(), 0);
    }
    EXPECT_FALSE(handler.needsChange());
    EXPECT_EQ(chipSum(3), 202);
    EXPECT_GE(freeChips(3, kChip1), 5);
    EXPECT_EQ(boxes.count(), 0u);
    // Seats out of the hand are left alone.
    resetSeatChips(4, true);
    give(4, kChip1, 50);
    chiptest::seats[4].inHand = 0;
    EXPECT_FALSE(handler.needsChange());
}

TEST_F(ChipTable, ThePotChangesItsLargestChip) {
    give(kPotSeat, kChip20, 1);
    give(kPotSeat, kChip1, 3);
    handler.makeChangeInPot();
    // Four rounds of a 4 and a 1 from the bank, then the 20 to the bank.
    EXPECT_EQ(requestAmounts(handler), (std::vector<int32_t>{4, 1, 4, 1, 4, 1, 4, 1, 20}));
    EXPECT_GT(runToIdle(), 0);
    EXPECT_EQ(chipSum(kPotSeat), 23);
    EXPECT_EQ(stackOf(kPotSeat, kChip4).count, 4);
    EXPECT_EQ(stackOf(kPotSeat, kChip1).count, 7);
    EXPECT_EQ(stackOf(kPotSeat, kChip20).count, 0);
}

// Change cannot be made from ones or from nothing: said once, nothing queued (it never ended).
TEST_F(ChipTable, ThePotCannotChangeOnesOrNothing) {
    handler.makeChangeInPot();
    EXPECT_EQ(handler.requestCount(), 0);
    give(kPotSeat, kChip1, 5);
    handler.makeChangeInPot();
    EXPECT_EQ(handler.requestCount(), 0);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.texts()[1].rfind("ACHTUNG!", 0), 0u);
    EXPECT_EQ(chipSum(kPotSeat), 5);
}

// While the start money flies, the bank pays from below the top the pointer lifts; closing the
// leaving chip's slot moves the lifted chip down, and its move goes with it, so the stack still
// comes to rest.
TEST_F(ChipTable, AChipLeavingBelowALiftedTopKeepsTheLiftInStep) {
    give(kBankSeat, kChip4, 3);
    cg.gs.phase = 2;
    handler.setHover(22, false);
    for (int i = 0; i < 5; ++i) frame();
    handler.queueMove(kBankSeat, 2, 4, true, 4, 1);
    for (int i = 0; i < 2000 && chipSum(2) < 4; ++i) {
        frame();
        handler.setHover(22, false);  // the picking, every frame
    }
    // The transfer has landed; the lift goes on.
    ASSERT_EQ(chipSum(2), 4);
    ASSERT_EQ(stackOf(kBankSeat, kChip4).count, 2);
    ASSERT_EQ(handler.moveCount(), 1);
    EXPECT_EQ(handler.move(0).fromSlot, 1) << "the lifted chip's move names its new slot";
    EXPECT_EQ(stackOf(kBankSeat, kChip4).slots[1].move, 0);
    EXPECT_EQ(chipSeats[kBankSeat].departed, 0);
    handler.setHover(0, false);
    EXPECT_GT(runToIdle(), 0);
    EXPECT_EQ(chipSum(kBankSeat), 8);
    for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(stackOf(kBankSeat, kChip4).slots[i].state, kChipAtRest);
}

// The pointer lifts seat 1's stack while the pot's chip flies to it; the chip lands on top and the
// picking lifts the new top. Leaving the stack lowers both, and the game goes on.
TEST_F(ChipTable, AChipLandingOnALiftedStackSinksWithIt) {
    give(1, kChip20, 2);
    give(kPotSeat, kChip20, 1);
    handler.queueMove(kPotSeat, 1, 20, true, 4, 1);
    ASSERT_FALSE(handler.step());
    handler.setHover(13, false);
    for (int i = 0; i < 2000 && chipSum(1) < 60; ++i) {
        frame();
        handler.setHover(13, false);  // the picking, every frame
    }
    ASSERT_EQ(chipSum(1), 60);
    ASSERT_EQ(handler.moveCount(), 2) << "the old top and the new";
    handler.setHover(0, false);
    EXPECT_GT(runToIdle(2000), 0) << "no chip is left hovering";
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(stackOf(1, kChip20).slots[i].state, kChipAtRest) << i;
}

// The bank makes what it lacks at the bottom of its stack; a chip already leaving keeps its link.
TEST_F(ChipTable, BankChipsMadeOnDemandKeepTheMovesInStep) {
    give(kBankSeat, kChip40, 2);
    handler.queueMove(kBankSeat, 2, 40, true, 4, 1);
    handler.step();
    ASSERT_EQ(handler.moveCount(), 1);
    ASSERT_EQ(handler.move(0).fromSlot, 1);
    cg.gs.phase = 2;  // the start money runs while chips fly
    handler.queueMove(kBankSeat, 3, 40, true, 4, 1);
    EXPECT_EQ(stackOf(kBankSeat, kChip40).count, 2) << "the chip at rest is still there";
    handler.queueMove(kBankSeat, 3, 40, true, 4, 1);
    EXPECT_EQ(stackOf(kBankSeat, kChip40).count, 3) << "one made";
    EXPECT_EQ(handler.move(0).fromSlot, 2) << "the flying chip moved up with its stack";
    EXPECT_EQ(stackOf(kBankSeat, kChip40).slots[2].move, 0);
    EXPECT_EQ(stackOf(kBankSeat, kChip40).slots[2].state, kChipFlying);
    EXPECT_GT(runToIdle(), 0);
    EXPECT_EQ(chipSum(2), 40);
    EXPECT_EQ(chipSum(3), 80);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(ChipTable, RequestsBeyondTheRoomAreRefusedAndLoseNothing) {
    // A full request stack.
    give(2, kChip1, 300);
    for (int32_t i = 0; i < tAnimationHandler::kRequests; ++i) handler.queueMove(2, kPotSeat, 1, true, 4, 1);
    EXPECT_EQ(boxes.count(), 0u);
    handler.queueMove(2, kPotSeat, 1, true, 4, 1);
    EXPECT_EQ(handler.requestCount(), tAnimationHandler::kRequests);
    EXPECT_EQ(boxes.count(), 1u);
    handler.reset();
    // A split that would not fit: refused whole.
    for (int32_t i = 0; i < tAnimationHandler::kRequests - 5; ++i) handler.queueMove(2, 3, 1, true, 4, 1);
    handler.queueMove(kBankSeat, 4, 200, false, 0, 1);
    handler.step();
    EXPECT_EQ(boxes.count(), 2u);
    EXPECT_EQ(chipSum(4), 0);
    handler.reset();
    resetSeatChips(2, true);
    resetSeatChips(3, true);
    give(2, kChip1, 300);
    // A full target: the chip stays where it is.
    resetSeatChips(kBankSeat, true);
    resetSeatChips(kPotSeat, true);
    give(kPotSeat, kChip1, 319);
    handler.queueMove(2, kPotSeat, 1, true, 4, 1);
    handler.step();
    EXPECT_EQ(handler.moveCount(), 0);
    EXPECT_EQ(boxes.count(), 3u);
    EXPECT_EQ(chipSum(2), 300);
    EXPECT_EQ(chipSum(kPotSeat), 319);
    EXPECT_TRUE(handler.step());
}

TEST_F(ChipTable, StartMoneyOfEveryStackAndSeatCountArrivesWhole) {
    for (int32_t stack : {100, 200, 400, 800, 150, 1000}) {
        for (int32_t n = 2; n <= 6; ++n) {
            SCOPED_TRACE(::testing::Message() << stack << " for " << n);
            cg.playerCount = n;
            chiptest::startingStack = stack;
            handler.reset();
            for (int32_t s = 1; s <= kChipSeats; ++s) resetSeatChips(s, s != kBankSeat);
            cg.gs.phase = 2;
            for (int32_t s = 1; s <= n; ++s) handler.queueMove(kBankSeat, s, stack, false, 0, 1);
            ASSERT_GT(runToIdle(), 0);
            for (int32_t s = 1; s <= n; ++s) EXPECT_EQ(chipSum(s), stack) << s;
            EXPECT_EQ(boxes.count(), 0u);
            for (int32_t s = 1; s <= kChipSeats; ++s)
                for (TChipType t = 0; t <= kChipSpecial; ++t) ASSERT_LE(stackOf(s, t).count, 319);
        }
    }
}

// Seeded scripts of random transfers and change: every seat's money follows the transfers
// exactly, the table comes to rest within a frame bound, and no list or stack overflows.
TEST_F(ChipTable, RandomTransferScriptsKeepEverySeatsMoney) {
    for (uint32_t seed : {1u, 2u, 3u, 77u, 2024u, 65535u}) {
        SCOPED_TRACE(seed);
        rng::setSeed(seed);
        const int32_t n = 2 + static_cast<int32_t>(rng::randomInt(5));
        cg.playerCount = n;
        handler.reset();
        for (int32_t s = 1; s <= kChipSeats; ++s) resetSeatChips(s, true);
        int32_t expected[kChipSeats + 1] = {};
        const int32_t seatsUsed[] = {1, 2, 3, 4, 5, 6, kBankSeat, kPotSeat};
        for (int32_t step = 0; step < 60; ++step) {
            const uint32_t what = rng::randomInt(10);
            if (what == 0) {
                if (handler.needsChange()) handler.redistribute();
            } else if (what == 1) {
                if (stackOf(kPotSeat, kChip4).count + stackOf(kPotSeat, kChip20).count +
                        stackOf(kPotSeat, kChip40).count + stackOf(kPotSeat, kChip200).count > 0)
                    handler.makeChangeInPot();
            } else {
                int32_t from = seatsUsed[rng::randomInt(8)], to = seatsUsed[rng::randomInt(8)];
                if (from <= 6 && from > n) from = kBankSeat;
                if (to <= 6 && to > n) to = kPotSeat;
                if (from == to) continue;
                int32_t amount = 0;
                uint8_t mode = 1;
                if (from == kBankSeat) {
                    amount = 1 + static_cast<int32_t>(rng::randomInt(400));
                    mode = rng::randomInt(2) ? 0 : 4;
                } else {
                    // A sum of chips the seat holds, so the split can pay it.
                    for (TChipType t = kChip1; t <= kChip200; ++t) {
                        const int32_t f = freeChips(from, t);
                        if (f > 0) amount += chipValue(t) * static_cast<int32_t>(rng::randomInt(static_cast<uint32_t>(f) + 1));
                    }
                    mode = rng::randomInt(2) ? 1 : 4;
                }
                if (amount == 0) continue;
                handler.queueMove(from, to, amount, false, mode, 1);
                expected[from] -= amount;
                expected[to] += amount;
            }
            const int32_t frames = runToIdle(5000);
            ASSERT_GT(frames, 0) << "at step " << step;
            for (int32_t s : seatsUsed) {
                if (s != kBankSeat && (s > 6 || s <= n)) {
                    ASSERT_EQ(chipSum(s), expected[s]) << "seat " << s << " step " << step;
                }
            }
            ASSERT_EQ(handler.moveCount(), 0);
            for (int32_t s = 1; s <= kChipSeats; ++s) {
                ASSERT_EQ(chipSeats[s].departed, 0);
                for (TChipType t = 0; t <= kChipSpecial; ++t) {
                    ASSERT_LE(stackOf(s, t).count, 319);
                    ASSERT_EQ(stackOf(s, t).pending, 0);
                    for (int32_t i = 0; i < stackOf(s, t).count; ++i)
                        ASSERT_EQ(stackOf(s, t).slots[i].state, kChipAtRest) << s << "/" << int(t) << "/" << i;
                }
            }
        }
        EXPECT_EQ(boxes.count(), 0u) << (boxes.count() ? boxes.texts()[0] : "");
    }
}

// Money is neither made nor lost in flight: what the slots hold, frame by frame, stays the same.
TEST_F(ChipTable, MoneyInTheSlotsStaysTheSameInEveryFrame) {
    give(2, kChip20, 10);
    give(2, kChip1, 30);
    give(3, kChip40, 5);
    handler.queueMove(2, kPotSeat, 137, false, 1, 1);
    handler.queueMove(3, 4, 120, false, 4, 1);
    auto total = [] {
        int32_t sum = 0;
        for (int32_t s = 1; s <= kChipSeats; ++s)
            if (s != kBankSeat) sum += heldMoney(s);
        return sum;
    };
    const int32_t before = total();
    for (int32_t i = 0; i < 3000 && !frame(); ++i) ASSERT_EQ(total(), before) << "frame " << i;
    EXPECT_EQ(chipSum(kPotSeat), 137);
    EXPECT_EQ(chipSum(4), 120);
}

TEST_F(ChipTable, StackIdsOfSeatOneAndTheBank) {
    struct Row {
        int32_t id, seat;
        TChipType type;
    } rows[] = {{11, 1, kChip1}, {15, 1, kChip200}, {21, 7, kChip1}, {25, 7, kChip200},
                {10, 0, kChipNone}, {16, 0, kChipNone}, {20, 0, kChipNone}, {26, 0, kChipNone}, {0, 0, kChipNone}};
    for (const Row& r : rows) {
        int32_t seat = -1;
        TChipType type = 0;
        tAnimationHandler::stackIdToChip(r.id, seat, type);
        EXPECT_EQ(seat, r.seat) << r.id;
        EXPECT_EQ(type, r.type) << r.id;
    }
}

// The effects a transfer plays, by code and seat.
struct EffectLog : sound::SilentPlayer {
    std::vector<std::pair<int32_t, int32_t>> effects;
    void playEffect(int32_t code, int32_t pile, int32_t) override { effects.push_back({code, pile}); }
};

// How a chip travels: a marker as a marker, the bank's chips outside the start money fade across
// (slow transfer), Blackjack's fly while no change is made; the handful's sound at the start and
// the landing sound at the target (coins in cents), neither for what the bank pays in play.
TEST_F(ChipTable, HowAChipTravelsAndSounds) {
    struct Case {
        const char* what;
        int game, phase, from, to, amount;
        bool single, cents, change;
        uint8_t kind;
        std::vector<std::pair<int32_t, int32_t>> effects;
    } cases[] = {
        {"a bet", gameid::kPoker, 4, 2, kPotSeat, 20, false, false, false, kMoveTransfer, {{21, 2}, {20, kPotSeat}}},
        {"a bet in cents", gameid::kPoker, 4, 2, kPotSeat, 20, false, true, false, kMoveTransfer, {{21, 2}, {30, kPotSeat}}},
        {"start money", gameid::kPoker, 2, kBankSeat, 3, 20, false, false, false, kMoveTransfer, {{21, kBankSeat}, {20, 3}}},
        {"change from the bank", gameid::kPoker, 4, kBankSeat, 3, 20, true, false, false, kMoveSlow, {}},
        {"to the bank", gameid::kPoker, 4, 3, kBankSeat, 20, false, false, false, kMoveSlow, {}},
        {"a marker", gameid::kPoker, 4, 2, 3, -111, true, true, false, kMoveMarker, {{20, 3}}},
        {"a marker from the bank", gameid::kPoker, 4, kBankSeat, 3, -111, true, false, false, kMoveMarker, {}},
        {"Blackjack's win", gameid::kBlackjack, 4, kBankSeat, 3, 20, false, false, false, kMoveTransfer, {}},
        {"Blackjack's change", gameid::kBlackjack, 4, kBankSeat, 3, 20, true, false, true, kMoveSlow, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::RunningGame g(c.game);
        EffectLog log;
        sound::Player* previous = sound::setPlayer(&log);
        cg.gs.phase = static_cast<uint8_t>(c.phase);
        cg.gs.poker.currencyMode = c.cents ? 1 : 0;
        cg.gs.blackjack.currencyMode = c.cents ? 1 : 0;
        handler.reset();
        for (int32_t s = 1; s <= kChipSeats; ++s) resetSeatChips(s, true);
        give(c.from, kChip20, 2);
        addChips(c.from, kChipSpecial, 1, -1, -1);
        chiptest::seats[3].inHand = c.change ? 1 : 0;
        if (c.change) give(3, kChip1, 60);
        handler.needsChange();
        handler.queueMove(c.from, c.to, c.amount, c.single, 1, 1);
        handler.step();
        ASSERT_EQ(handler.moveCount(), 1);
        EXPECT_EQ(handler.move(0).kind, c.kind);
        EXPECT_GT(runToIdle(), 0);
        EXPECT_EQ(log.effects, c.effects);
        sound::setPlayer(previous);
        chiptest::seats[3].inHand = 1;
    }
}

// The installed handler is the card core's chip animation and the table picking's hover, which
// lifts seat 1's stacks only while a chip game runs.
TEST_F(ChipTable, TheInstalledHandlerServesTheCardCoreAndThePicking) {
    give(1, kChip4, 2);
    pokerchips::install();
    tAnimationHandler* installed = animator();
    ASSERT_NE(installed, nullptr);
    ASSERT_NE(installed, &handler);
    EXPECT_TRUE(drawseam::isChipGame());
    drawseam::setHover(12);
    EXPECT_EQ(installed->moveCount(), 1) << "seat 1's 4s rise";
    EXPECT_FALSE(chipseam::isIdle());
    chipseam::reset();
    EXPECT_EQ(installed->moveCount(), 0);
    {
        testsupport::RunningGame skat(gameid::kSkat);
        EXPECT_FALSE(drawseam::isChipGame());
        drawseam::setHover(13);
        EXPECT_EQ(installed->moveCount(), 0) << "Skat's picked names are no chip stacks";
        EXPECT_TRUE(chipseam::isIdle());
    }
    pokerchips::uninstall();
    EXPECT_EQ(animator(), nullptr);
    EXPECT_TRUE(chipseam::isIdle());
}

}  // namespace

