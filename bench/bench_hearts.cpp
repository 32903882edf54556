// Hearts: the pro player's play-out at its widest (a seat leading with seven cards, every lead
// played out over the four true hands, each trick's winner trying every card as the next lead),
// and whole self-play rounds through the real controller and the headless driver (rounds per
// second) at each computer level.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/base/gameid.h"
#include "core/cards/skat_1.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/tricks/heartski.h"

namespace {

// Seven cards a seat, dealt from a fixed order so every run times the same tree.
heartski::PlayOut sevenCardPosition() {
    heartski::PlayOut p;
    const int8_t ranks[7] = {kRank2, kRank5, kRank8, kRankJack, kRankQueen, kRankKing, kRankAce};
    for (int32_t seat = 1; seat <= 4; ++seat)
        for (int32_t i = 0; i < 7; ++i) {
            // Each seat holds a mix of suits, so the followers are not always forced.
            const int32_t suit = (seat + i) % 4 + 1;
            const int8_t rank = ranks[(i + 2 * seat) % 7];
            skat_1::handaddk(p.hands[static_cast<size_t>(seat)], skat_1::makeCard(rank, suit));
        }
    return p;
}

void BM_HeartsProPlayOutSevenCards(benchmark::State& state) {
    const heartski::PlayOut start = sevenCardPosition();
    int64_t tricks = 0;
    for (auto _ : state) {
        // The pro player plays out each of its seven leads.
        for (int32_t lead = 1; lead <= 7; ++lead) {
            heartski::PlayOut p = start;
            heartski::playOut(p, 1, lead);
            tricks += p.tricks;
            benchmark::DoNotOptimize(p.score);
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["tricks/decision"] =
        benchmark::Counter(static_cast<double>(tricks) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HeartsProPlayOutSevenCards)->Unit(benchmark::kMillisecond);

void BM_HeartsSelfplayRounds(benchmark::State& state) {
    driver::registerKnownGames();
    driver::Driver d;
    d.recording = false;
    driver::Options o;
    o.seed = 1;
    o.players = 4;
    o.levels = std::vector<int32_t>(4, static_cast<int32_t>(state.range(0)));
    int64_t rounds = 0, frames = 0;
    for (auto _ : state) {
        d.startMatch(gameid::kHearts, o);
        const driver::GameOutcome g = d.playGame();
        if (!g.finished) state.SkipWithError(g.message.c_str());
        frames += g.frames;
        o.seed = d.clock().ticks();
        ++rounds;
    }
    state.SetItemsProcessed(rounds);
    state.counters["frames/round"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(rounds));
    driver::unregisterGames();
}
BENCHMARK(BM_HeartsSelfplayRounds)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
