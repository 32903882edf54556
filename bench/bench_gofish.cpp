// Go Fish self-play: whole games of computer players (seat 2 at the level given, the others
// beginners) through the real controller and the headless driver at two, four and six seats,
// reported as games per second (items per second).
#include <benchmark/benchmark.h>

#include <vector>

#include "core/base/gameid.h"
#include "driver/driver.h"
#include "driver/games.h"

namespace {

void BM_GoFishSelfplay(benchmark::State& state) {
    driver::registerKnownGames();
    driver::Driver d;
    d.recording = false;
    driver::Options o;
    o.seed = 1;
    o.players = static_cast<int32_t>(state.range(0));
    o.levels = std::vector<int32_t>(static_cast<size_t>(o.players), 1);
    o.levels[1] = static_cast<int32_t>(state.range(1));
    int64_t games = 0, frames = 0;
    for (auto _ : state) {
        d.startMatch(gameid::kGoFish, o);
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
BENCHMARK(BM_GoFishSelfplay)
    ->ArgsProduct({{2, 4, 6}, {1, 2, 3}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
