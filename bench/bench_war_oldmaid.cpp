// War and Old Maid self-play: whole games through the real controller and the headless driver,
// reported as games per second (items per second). War's two seats are both turned by the random
// move, with warsToWin 3 (Arg 3) or played until a seat is out of cards (Arg 0); Old Maid's
// computer players play at two, four and six seats.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/base/gameid.h"
#include "driver/driver.h"
#include "driver/games.h"

namespace {

// Plays whole games of `game` from `o`, each from a fresh seed taken from the clock.
void playGames(benchmark::State& state, int32_t game, driver::Options o) {
    driver::registerKnownGames();
    driver::Driver d;
    d.recording = false;
    int64_t games = 0, frames = 0;
    for (auto _ : state) {
        d.startMatch(game, o);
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

void BM_WarSelfplay(benchmark::State& state) {
    driver::Options o;
    o.seed = 1;
    o.levels = {1, 1};
    o.options = {{"warsToWin", std::to_string(state.range(0))}};
    playGames(state, gameid::kWar, o);
}
BENCHMARK(BM_WarSelfplay)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_OldMaidSelfplay(benchmark::State& state) {
    driver::Options o;
    o.seed = 1;
    o.players = static_cast<int32_t>(state.range(0));
    o.levels = std::vector<int32_t>(static_cast<size_t>(o.players), 2);
    playGames(state, gameid::kOldMaid, o);
}
BENCHMARK(BM_OldMaidSelfplay)->Arg(2)->Arg(4)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace
