// Doppelkopf's computer player: the observer on a card of the first trick, the card choice of a
// seat leading and following in tricks 1 and 6, and whole self-play games (games per second).
// The observer runs on the human's click, so one call must stay well inside a 16 ms frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "controller/central.h"
#include "controller/gamestate.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/doppelkopfki.h"

namespace {

// A match of four level-3 seats run on to trick `trick` with `cards` cards in it and a card
// asked for.
bool reach(driver::Driver& d, int32_t trick, int32_t cards) {
    driver::Options o;
    o.seed = 3;
    o.players = 4;
    o.levels = {3, 3, 3, 3};
    if (!d.startMatch(gameid::kDoppelkopf, o)) return false;
    return d.runUntil(
        [&] {
            const TGameState& gs = cg.gs;
            return gs.phase == 4 && gs.doppelkopf.trickNumber == trick && gs.doppelkopf.trick.anz == cards &&
                   gs.bl.mayPlayCard && gs.bl.pendingDecision == doppelkopf::kDecisionPlay;
        },
        20000);
}

void BM_DoppelkopfObserve(benchmark::State& state) {
    driver::registerKnownGames();
    driver::Driver d;
    d.recording = false;
    if (!reach(d, 1, static_cast<int32_t>(state.range(0)))) state.SkipWithError("position not reached");
    const TDoppelkopfState saved = cg.gs.doppelkopf;
    for (auto _ : state) {
        doppelkopfki::observeMove(movesink::mkPlayCard, cg.gs.akspieler, 1);
        state.PauseTiming();
        cg.gs.doppelkopf = saved;
        state.ResumeTiming();
    }
    driver::unregisterGames();
}
BENCHMARK(BM_DoppelkopfObserve)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_DoppelkopfChoice(benchmark::State& state) {
    driver::registerKnownGames();
    driver::Driver d;
    d.recording = false;
    if (!reach(d, static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1))))
        state.SkipWithError("position not reached");
    for (auto _ : state) {
        doppelkopfki::buildCardModel(0);
        benchmark::DoNotOptimize(doppelkopfki::chooseCard());
    }
    driver::unregisterGames();
}
BENCHMARK(BM_DoppelkopfChoice)->ArgsProduct({{1, 6}, {0, 2}})->Unit(benchmark::kMicrosecond);

void BM_DoppelkopfSelfplay(benchmark::State& state) {
    driver::registerKnownGames();
    driver::Driver d;
    d.recording = false;
    driver::Options o;
    o.seed = 1;
    o.players = 4;
    o.levels = {static_cast<int32_t>(state.range(0)), 1, 1, 1};
    int64_t games = 0;
    for (auto _ : state) {
        d.startMatch(gameid::kDoppelkopf, o);
        const driver::GameOutcome g = d.playGame();
        if (!g.finished) state.SkipWithError(g.message.c_str());
        o.seed = d.clock().ticks();
        ++games;
    }
    state.SetItemsProcessed(games);
    driver::unregisterGames();
}
BENCHMARK(BM_DoppelkopfSelfplay)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
