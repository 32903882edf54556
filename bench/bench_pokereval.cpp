// Seven-card poker hands ranked per second on one core: the evaluator's pattern search and the
// fast ranking key, once over the hands in enumeration order (each hand differs from the one
// before in its last cards) and once over a fixed random order of a million hands.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/base/rng.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips_eval.h"
#include "games/casino/pokerkey.h"

namespace {

TCardCode deckCard(int32_t i) {
    static const int8_t ranks[13] = {kRank2, kRank3, kRank4, kRank5, kRank6, kRank7, kRank8,
                                     kRank9, kRank10, kRankJack, kRankQueen, kRankKing, kRankAce};
    TCardCode c;
    c.rank = ranks[i % 13];
    c.suit = static_cast<int8_t>(i / 13 + 1);
    return c;
}

// The next seven-card combination of the 52 in enumeration order; false after the last.
bool nextCombination(int32_t* idx) {
    int32_t i = 6;
    while (i >= 0 && idx[i] == 52 - 7 + i)
        --i;
    if (i < 0) return false;
    ++idx[i];
    for (int32_t j = i + 1; j < 7; ++j)
        idx[j] = idx[j - 1] + 1;
    return true;
}

const std::vector<TCardCode>& randomHands() {
    static std::vector<TCardCode> hands = [] {
        std::vector<TCardCode> h;
        rng::setSeed(101);
        constexpr int32_t kHands = 1000000;
        h.reserve(kHands * 7);
        for (int32_t n = 0; n < kHands; ++n) {
            int32_t deck[52];
            for (int32_t i = 0; i < 52; ++i)
                deck[i] = i;
            for (int32_t i = 0; i < 7; ++i) {
                const int32_t j = i + static_cast<int32_t>(rng::randomInt(static_cast<uint32_t>(52 - i)));
                std::swap(deck[i], deck[j]);
                h.push_back(deckCard(deck[i]));
            }
        }
        return h;
    }();
    return hands;
}

void BM_PokerKeySequential(benchmark::State& state) {
    int32_t idx[7] = {0, 1, 2, 3, 4, 5, 6};
    TCardCode cards[7];
    uint32_t sum = 0;
    for (auto _ : state) {
        for (int32_t i = 0; i < 7; ++i)
            cards[i] = deckCard(idx[i]);
        sum += pokerkey::rank7(cards, 7);
        if (!nextCombination(idx))
            for (int32_t i = 0; i < 7; ++i)
                idx[i] = i;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PokerKeySequential);

void BM_PokerKeyRandom(benchmark::State& state) {
    const std::vector<TCardCode>& hands = randomHands();
    const size_t n = hands.size() / 7;
    size_t h = 0;
    uint32_t sum = 0;
    for (auto _ : state) {
        sum += pokerkey::rank7(&hands[h * 7], 7);
        if (++h == n) h = 0;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PokerKeyRandom);

void evaluatorRun(benchmark::State& state, bool random) {
    poker::setCardOrder();
    const std::vector<TCardCode>& hands = randomHands();
    const size_t n = hands.size() / 7;
    int32_t idx[7] = {0, 1, 2, 3, 4, 5, 6};
    size_t h = 0;
    THand64 list;
    list.count = 7;
    pokerchips::TPokerHandValue value;
    int64_t sum = 0;
    for (auto _ : state) {
        for (int32_t i = 0; i < 7; ++i)
            list.k[i + 1] = random ? hands[h * 7 + static_cast<size_t>(i)] : deckCard(idx[i]);
        pokerchips::evaluateHand(list, false, value);
        sum += value.categoryNumber;
        if (random) {
            if (++h == n) h = 0;
        } else if (!nextCombination(idx)) {
            for (int32_t i = 0; i < 7; ++i)
                idx[i] = i;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}

void BM_PokerEvaluatorSequential(benchmark::State& state) {
    evaluatorRun(state, false);
}
BENCHMARK(BM_PokerEvaluatorSequential);

void BM_PokerEvaluatorRandom(benchmark::State& state) {
    evaluatorRun(state, true);
}
BENCHMARK(BM_PokerEvaluatorRandom);

}  // namespace
