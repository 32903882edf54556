// Poker self-play: hands of six computer seats through the real controller, the chip table and
// the headless driver, reported as hands per second (items per second) at each level and limit.
// A match that ends starts a new one, so every hand is played at a full or thinning table.
#include <benchmark/benchmark.h>

#include <string>

#include "core/base/gameid.h"
#include "driver/driver.h"
#include "driver/games.h"

namespace {

void BM_PokerSelfplayHands(benchmark::State& state) {
    driver::registerKnownGames();
    driver::Driver d;
    d.recording = false;
    driver::Options o;
    o.seed = 1;
    o.players = 6;
    const int level = static_cast<int>(state.range(0));
    o.levels = {level, level, level, level, level, level};
    static const char* const limits[3] = {"no", "pot", "split"};
    o.options = {{"stack", "1"}, {"limit", limits[state.range(1)]}};
    d.startMatch(gameid::kPoker, o);
    int64_t hands = 0, frames = 0;
    for (auto _ : state) {
        if (d.matchOver()) {
            o.seed = d.clock().ticks();
            d.startMatch(gameid::kPoker, o);
        } else if (hands > 0) {
            d.nextGame();
        }
        const driver::GameOutcome g = d.playGame();
        if (!g.finished) state.SkipWithError(g.message.c_str());
        frames += g.frames;
        ++hands;
    }
    state.SetItemsProcessed(hands);
    state.counters["frames/hand"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(hands));
    driver::unregisterGames();
}
BENCHMARK(BM_PokerSelfplayHands)
    ->ArgsProduct({{1, 2, 3}, {0, 1, 2}})
    ->ArgNames({"level", "limit"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
