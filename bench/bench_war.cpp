// War self-play: whole two-seat games, both seats turned by the random move, through the real
// controller and the headless driver, reported as games per second (items per second); with
// warsToWin 3 (Arg 3) or played until a seat is out of cards (Arg 0).
#include <benchmark/benchmark.h>

#include <string>

#include "core/base/gameid.h"
#include "driver/driver.h"
#include "driver/games.h"

namespace {

void BM_WarSelfplay(benchmark::State& state) {
    driver::registerKnownGames();
    driver::Driver d;
    d.recording = false;
    driver::Options o;
    o.seed = 1;
    o.levels = {1, 1};
    o.options = {{"warsToWin", std::to_string(state.range(0))}};
    int64_t games = 0, frames = 0;
    for (auto _ : state) {
        d.startMatch(gameid::kWar, o);
        const driver::GameOutcome g = d.playGame();
        if (!g.finished) state.SkipWithError(g.message.c_str());
        frames += g.frames;
        o.seed = d.clock().ticks();
        ++games;
    }
    state.SetItemsProcessed(games);
    state.counters["frames/game"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(games));
    driver::unregisterGames();
}
BENCHMARK(BM_WarSelfplay)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
