// The chip animation handler with a full table: one step and one animate while 180 chips fly (the
// most a run of transfers puts in the air), and one step that turns 180 requests into flights.
#include <benchmark/benchmark.h>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/table/envparam.h"
#include "games/casino/pokerchips_anim.h"
#include "games/casino/pokerchips_table.h"
#include "platform/clock.h"

namespace {

using namespace pokerchips;

// Poker with six seats; seat 2 holds 180 ones, the bank its starting chips.
struct Table {
    uint8_t game = gameid::kPoker;
    platform::FakeClock clock{1000};
    tAnimationHandler handler;

    Table() {
        gameid::bind(&game);
        platform::setClock(&clock);
        cg.playerCount = 6;
        cg.gs.phase = 4;
        envParam.displayTime = 5;
        setAnimator(&handler);
        for (int32_t s = 1; s <= kChipSeats; ++s) resetSeatChips(s, true);
        addChips(2, kChip1, 180, -1, -1);
    }
    ~Table() {
        setAnimator(nullptr);
        platform::setClock(nullptr);
        gameid::bind(nullptr);
    }
    // 180 single chips from seat 2 to the pot, turned into flights.
    void fly() {
        for (int32_t i = 0; i < 180; ++i) handler.queueMove(2, kPotSeat, 1, true, 4, 1);
        handler.step();
    }
};

void BM_ChipStep180InFlight(benchmark::State& state) {
    envParam.animationSteps = 0;  // they never land
    Table t;
    t.fly();
    for (auto _ : state) benchmark::DoNotOptimize(t.handler.step());
    state.counters["moves"] = t.handler.moveCount();
}
BENCHMARK(BM_ChipStep180InFlight);

void BM_ChipAnimate180InFlight(benchmark::State& state) {
    envParam.animationSteps = 0;
    Table t;
    t.fly();
    for (auto _ : state) {
        t.clock.advance(16);
        t.handler.animate();
    }
    state.counters["moves"] = t.handler.moveCount();
}
BENCHMARK(BM_ChipAnimate180InFlight);

void BM_ChipStepStarts180Flights(benchmark::State& state) {
    envParam.animationSteps = 100;
    Table t;
    for (auto _ : state) {
        state.PauseTiming();
        t.handler.reset();
        resetSeatChips(2, true);
        resetSeatChips(kPotSeat, true);
        addChips(2, kChip1, 180, -1, -1);
        for (int32_t i = 0; i < 180; ++i) t.handler.queueMove(2, kPotSeat, 1, true, 4, 1);
        state.ResumeTiming();
        t.handler.step();
    }
}
BENCHMARK(BM_ChipStepStarts180Flights);

}  // namespace
