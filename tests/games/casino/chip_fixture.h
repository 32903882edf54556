// A chip table on its own: poker (or Blackjack) running, n seats, a handler of the test's own, a
// fake clock, recorded boxes, and seat records kept here.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "controller/central.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/rng.h"
#include "core/draw/glu_cardtextures.h"
#include "core/table/envparam.h"
#include "games/casino/pokerchips_anim.h"
#include "games/casino/pokerchips_layout.h"
#include "games/casino/pokerchips_table.h"
#include "platform/clock.h"
#include "support/recording_msgbox.h"
#include "support/running_game.h"

namespace chiptest {

// The seat records the chip table reads (seats 1..6).
struct Seat {
    int32_t inHand = 1, action = 11, won = 0;
    bool winner = false;
    std::string speech;
    float age = 0;
};
inline std::array<Seat, 7> seats;

// The cards at the size the games draw them, scaled by the running game's card size as the
// program binds it. Gives the binding before, for the caller to put back.
inline ctlview::Binding cardsSizedByTheGame() {
    glu::cardWidth = 178;
    glu::cardHeight = 290;
    const ctlview::Binding before = ctlview::binding();
    ctlview::Binding b = before;
    b.cardScale = &cg.gs.cardScale;
    ctlview::bind(b);
    return before;
}

// No chip of any chip seat is still on its way to a stack.
inline bool chipsAtRest() {
    for (const pokerchips::TChipSeat& cs : pokerchips::chipSeats)
        for (const pokerchips::TChipStack& st : cs.stacks)
            if (st.pending > 0) return false;
    return true;
}
inline int32_t startingStack = 100;
inline bool selfPlay = false;

inline void registerSeats() {
    seats = {};
    pokerchips::Facts f;
    f.inHand = [](int32_t s) { return seats[s].inHand; };
    f.action = [](int32_t s) { return seats[s].action; };
    f.winner = [](int32_t s) { return seats[s].winner; };
    f.won = [](int32_t s) { return seats[s].won; };
    f.speech = [](int32_t s) { return seats[s].speech; };
    f.speechAge = [](int32_t s) { return seats[s].age; };
    f.setSpeech = [](int32_t s, const std::string& text, float age) {
        seats[s].speech = text;
        seats[s].age = age;
    };
    f.selfPlay = [] { return selfPlay; };
    f.startingStack = [] { return startingStack; };
    pokerchips::setFacts(f);
}

class ChipTable : public ::testing::Test {
protected:
    explicit ChipTable(int game = gameid::kPoker) : running_(game) {}

    void SetUp() override {
        savedEnv_ = envParam;
        envParam.animationSteps = 100;
        envParam.displayTime = 5;
        envParam.chipScale = 0.92f;
        cg.playerCount = 4;
        cg.gs.phase = 4;
        cg.gs.stepCounter = 1;
        cg.gs.poker.currencyMode = 0;
        rng::setSeed(4711);
        startingStack = 100;
        selfPlay = false;
        registerSeats();
        previousClock_ = platform::setClock(&clock_);
        // The table's moves reach the recorder, whatever controller an earlier test left behind.
        previousSink_ = movesink::setSink(nullptr);
        pokerchips::setAnimator(&handler);
        for (int32_t s = 1; s <= pokerchips::kChipSeats; ++s)
            pokerchips::resetSeatChips(s, true);
        // The handler's first frame measures from its start; the tests measure from here.
        handler.animate();
    }

    void TearDown() override {
        pokerchips::setAnimator(nullptr);
        pokerchips::setFacts(pokerchips::Facts());
        platform::setClock(previousClock_);
        movesink::setSink(previousSink_);
        envParam = savedEnv_;
        cg.playerCount = 0;
        cg.gs.phase = 0;
        cg.gs.stepCounter = 0;
    }

    // One frame of 16 ms: the animation, then the step. True when the step reports idle.
    bool frame() {
        clock_.advance(16);
        handler.animate();
        return handler.step();
    }
    // Frames until the step reports idle; the frames taken, or -1 past the cap.
    int32_t runToIdle(int32_t cap = 20000) {
        for (int32_t i = 1; i <= cap; ++i)
            if (frame()) return i;
        return -1;
    }

    // The money in a seat's slots that hold a chip (at rest or leaving), gaps and departed chips
    // left out: exact in every frame, not only at rest.
    static int32_t heldMoney(int32_t seat) {
        int32_t sum = 0;
        for (pokerchips::TChipType t = pokerchips::kChip1; t <= pokerchips::kChip200; ++t) {
            const pokerchips::TChipStack& st = pokerchips::stackOf(seat, t);
            for (int32_t i = 0; i < st.count; ++i)
                if (st.slots[i].state == pokerchips::kChipAtRest || st.slots[i].state == pokerchips::kChipFlying)
                    sum += pokerchips::chipValue(t);
        }
        return sum;
    }

    static void give(int32_t seat, pokerchips::TChipType type, int32_t n) {
        pokerchips::addChips(seat, type, n, -1, -1);
    }

    testsupport::RunningGame running_;
    platform::FakeClock clock_{1000};
    platform::Clock* previousClock_ = nullptr;
    movesink::Sink* previousSink_ = nullptr;
    testsupport::RecordingMsgBox boxes;
    pokerchips::tAnimationHandler handler;
    TEnvParam savedEnv_;
};

}  // namespace chiptest
