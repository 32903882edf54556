// Schwimmen self-play: whole four-seat games of computer players through the real controller and
// the headless driver, reported as games per second (items per second) at each level.
#include <benchmark/benchmark.h>

#include "core/base/gameid.h"
#include "driver/driver.h"
#include "driver/games.h"

namespace {

void BM_SchwimmenSelfplay(benchmark::State& state) {
    driver::registerKnownGames();
    driver::Driver d;
    d.recording = false;
    driver::Options o;
    o.seed = 1;
    const int level = static_cast<int>(state.range(0));
    o.levels = {level, level, level, level};
    int64_t games = 0, frames = 0;
    for (auto _ : state) {
        d.startMatch(gameid::kSchwimmen, o);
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
BENCHMARK(BM_SchwimmenSelfplay)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
