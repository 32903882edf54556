// Blackjack and "17 und 4" self-play: whole games (start money, bets, deal, play, settlement, with
// every chip flown) through the real controller and the headless driver, reported as games per
// second (items per second), at three and at six seats of computer players of level 2.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/base/gameid.h"
#include "driver/driver.h"
#include "driver/games.h"

namespace {

void playGames(benchmark::State& state, int32_t game) {
    driver::registerKnownGames();
    driver::Driver d;
    d.recording = false;
    driver::Options o;
    o.seed = 1;
    o.players = static_cast<int32_t>(state.range(0));
    o.levels = std::vector<int32_t>(static_cast<size_t>(o.players), 2);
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

void BM_BlackjackSelfplay(benchmark::State& state) { playGames(state, gameid::kBlackjack); }
BENCHMARK(BM_BlackjackSelfplay)->Arg(3)->Arg(6)->Unit(benchmark::kMicrosecond);

void BM_SiebzehnUndVierSelfplay(benchmark::State& state) { playGames(state, gameid::kSiebzehnUndVier); }
BENCHMARK(BM_SiebzehnUndVierSelfplay)->Arg(3)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace
