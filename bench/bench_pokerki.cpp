// Poker's computer player: the exact win chances of one seat on the flop, the turn and the river
// against one and five opponents (the flop must stay well inside one frame), a case-base answer
// among 10,000 cases, and the pre-flop table's generation at its committed size.
#include <benchmark/benchmark.h>

#include "core/base/rng.h"
#include "games/casino/clusterer.h"
#include "games/casino/poker.h"
#include "games/casino/pokerki_chances.h"
#include "games/casino/pokerki_preflop.h"

namespace {

TCardCode card(int8_t rank, int8_t suit) {
    TCardCode c;
    c.rank = rank;
    c.suit = suit;
    return c;
}

// Seven and six of hearts on a board of 5 and King of hearts, 2 of clubs, then 10 of spades and
// Queen of diamonds.
pokerki::KnownCards seat(int32_t boardCount) {
    pokerki::KnownCards k;
    k.hole[0] = card(kRank7, 3);
    k.hole[1] = card(kRank6, 3);
    const TCardCode board[5] = {card(kRank5, 3), card(kRankKing, 3), card(kRank2, 1), card(kRank10, 2),
                                card(kRankQueen, 4)};
    for (int32_t i = 0; i < boardCount; ++i)
        k.board[k.boardCount++] = board[i];
    return k;
}

using Engine = pokerki::CategoryFigures (*)(const pokerki::KnownCards&, int32_t, int32_t,
                                            const pokerki::HoldingWeights&);

// Arguments: board cards, opponents.
void winChancesRun(benchmark::State& state, Engine engine) {
    poker::setCardOrder();
    const pokerki::KnownCards k = seat(static_cast<int32_t>(state.range(0)));
    const int32_t opponents = static_cast<int32_t>(state.range(1));
    double sum = 0;
    for (auto _ : state) {
        const pokerki::CategoryFigures f = engine(k, opponents, opponents, {});
        sum += pokerki::sumOverCategories(f, false, nullptr);
    }
    benchmark::DoNotOptimize(sum);
}

void BM_PokerWinChances(benchmark::State& state) {
    winChancesRun(state, pokerki::categoryChance);
}
BENCHMARK(BM_PokerWinChances)->Args({3, 1})->Args({3, 5})->Args({4, 1})->Args({4, 5})->Args({5, 1})->Args({5, 5})->Unit(benchmark::kMillisecond);

// The same engine on the plain ranking key: the yardstick of the fast key's gain.
void BM_PokerWinChancesPlainKey(benchmark::State& state) {
    winChancesRun(state, pokerki::categoryChancePlain);
}
BENCHMARK(BM_PokerWinChancesPlainKey)->Args({3, 1})->Args({3, 5})->Args({4, 1})->Args({5, 1})->Unit(benchmark::kMillisecond);

void BM_PokerNearestOf10000Cases(benchmark::State& state) {
    clusterer::tClusterer base("", false);
    rng::setSeed(3);
    for (int32_t i = 0; i < 10000; ++i) {
        clusterer::TClusterCase c;
        c.situation.chance = static_cast<uint8_t>(rng::randomInt(256));
        c.situation.chanceInHand = static_cast<uint8_t>(rng::randomInt(256));
        c.situation.chanceAll = static_cast<uint8_t>(rng::randomInt(256));
        c.situation.potBB = static_cast<int16_t>(rng::randomInt(200));
        c.situation.toCallBB = static_cast<int16_t>(rng::randomInt(20));
        c.situation.streetCode = static_cast<uint8_t>(13 + rng::randomInt(4));
        c.situation.confidence = static_cast<uint8_t>(rng::randomInt(256));
        c.action = static_cast<int16_t>(static_cast<int32_t>(rng::randomInt(12)) - 2);
        base.addCase(c);
    }
    clusterer::TPokerSituation s = base.cases[17].situation;
    int64_t sum = 0;
    for (auto _ : state)
        sum += base.findNearest(s, 3, 2);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PokerNearestOf10000Cases)->Unit(benchmark::kMicrosecond);

void BM_PokerPreflopTable(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(pokerki::generatePreflopTable(pokerki::kPreflopSamples, pokerki::kPreflopSeed));
}
BENCHMARK(BM_PokerPreflopTable)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
