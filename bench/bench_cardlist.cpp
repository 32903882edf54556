// Card-list operations the computer players run in their inner loops.
#include <benchmark/benchmark.h>

#include "core/base/rng.h"
#include "core/cards/skat_1.h"

namespace {

THand deck52() {
    THand h;
    for (int s = 1; s <= 4; ++s)
        for (int r = 1; r <= 13; ++r) skat_1::handaddk(h, skat_1::makeCard(r, s));
    return h;
}

void BM_Shuffle52(benchmark::State& state) {
    rng::setSeed(1);
    THand h = deck52();
    for (auto _ : state) {
        skat_1::handShuffle(h);
        benchmark::DoNotOptimize(h);
    }
}
BENCHMARK(BM_Shuffle52);

void BM_FindAndCount(benchmark::State& state) {
    THand h = deck52();
    TCardCode probe = skat_1::makeCard(8, 4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(skat_1::handFind(h, probe));
        benchmark::DoNotOptimize(skat_1::handCountSuit(h, 3));
    }
}
BENCHMARK(BM_FindAndCount);

}  // namespace
