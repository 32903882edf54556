// Seven-card poker hands ranked per second on one core: the evaluator's pattern search, the plain
// ranking key (the yardstick) and the fast one, over the hands in enumeration order (each hand
// differs from the one before in its last cards), over a fixed random order of a million hands,
// and card by card over all 133,784,560 hands (the state of five and six cards reused, as the
// searches do). bench/pokereval.md holds the figures.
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

// The key of seven card codes: the fast one and the plain yardstick.
struct Fast {
    using Hand = pokerkey::Hand7;
    static uint32_t rank(const TCardCode* c) { return pokerkey::rank7(c, 7); }
};
struct Plain {
    using Hand = pokerkey::PlainHand7;
    static uint32_t rank(const TCardCode* c) { return pokerkey::plainRank7(c, 7); }
};

template <class Key>
void BM_PokerKeySequential(benchmark::State& state) {
    int32_t idx[7] = {0, 1, 2, 3, 4, 5, 6};
    TCardCode cards[7];
    uint32_t sum = Key::rank(randomHands().data());  // the tables are made before the clock runs
    for (auto _ : state) {
        for (int32_t i = 0; i < 7; ++i)
            cards[i] = deckCard(idx[i]);
        sum += Key::rank(cards);
        if (!nextCombination(idx))
            for (int32_t i = 0; i < 7; ++i)
                idx[i] = i;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_TEMPLATE(BM_PokerKeySequential, Plain);
BENCHMARK_TEMPLATE(BM_PokerKeySequential, Fast);

template <class Key>
void BM_PokerKeyRandom(benchmark::State& state) {
    const std::vector<TCardCode>& hands = randomHands();
    const size_t n = hands.size() / 7;
    size_t h = 0;
    uint32_t sum = Key::rank(hands.data());
    for (auto _ : state) {
        sum += Key::rank(&hands[h * 7]);
        if (++h == n) h = 0;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_TEMPLATE(BM_PokerKeyRandom, Plain);
BENCHMARK_TEMPLATE(BM_PokerKeyRandom, Fast);

// The same random hands as card numbers (poker index x 4 + suit - 1), added to a fresh hand: the
// cost of the key without the card codes' conversion.
const std::vector<uint8_t>& randomCardNumbers() {
    static std::vector<uint8_t> numbers = [] {
        std::vector<uint8_t> out;
        for (const TCardCode& c : randomHands())
            out.push_back(static_cast<uint8_t>(pokerkey::rankIndex(c.rank) * 4 + c.suit - 1));
        return out;
    }();
    return numbers;
}

template <class Key>
void BM_PokerHandRandom(benchmark::State& state) {
    const std::vector<uint8_t>& cards = randomCardNumbers();
    const size_t n = cards.size() / 7;
    size_t h = 0;
    uint32_t sum = Key::rank(randomHands().data());
    for (auto _ : state) {
        typename Key::Hand hand;
        const uint8_t* c = &cards[h * 7];
        for (int32_t i = 0; i < 7; ++i)
            hand.add(c[i] >> 2, (c[i] & 3) + 1);
        sum += hand.key();
        if (++h == n) h = 0;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_TEMPLATE(BM_PokerHandRandom, Plain);
BENCHMARK_TEMPLATE(BM_PokerHandRandom, Fast);

// All 133,784,560 hands card by card: each level copies the hand of the level above and adds one
// card; one iteration is the whole deck.
template <class Key>
void BM_PokerHandEnumerateAll(benchmark::State& state) {
    using Hand = typename Key::Hand;
    uint64_t sum = Key::rank(randomHands().data());
    int64_t hands = 0;
    for (auto _ : state) {
        sum = 0;
        const Hand h0;
        for (int32_t c1 = 0; c1 < 46; ++c1) {
            Hand h1 = h0;
            h1.add(c1 >> 2, (c1 & 3) + 1);
            for (int32_t c2 = c1 + 1; c2 < 47; ++c2) {
                Hand h2 = h1;
                h2.add(c2 >> 2, (c2 & 3) + 1);
                for (int32_t c3 = c2 + 1; c3 < 48; ++c3) {
                    Hand h3 = h2;
                    h3.add(c3 >> 2, (c3 & 3) + 1);
                    for (int32_t c4 = c3 + 1; c4 < 49; ++c4) {
                        Hand h4 = h3;
                        h4.add(c4 >> 2, (c4 & 3) + 1);
                        for (int32_t c5 = c4 + 1; c5 < 50; ++c5) {
                            Hand h5 = h4;
                            h5.add(c5 >> 2, (c5 & 3) + 1);
                            for (int32_t c6 = c5 + 1; c6 < 51; ++c6) {
                                Hand h6 = h5;
                                h6.add(c6 >> 2, (c6 & 3) + 1);
                                for (int32_t c7 = c6 + 1; c7 < 52; ++c7) {
                                    Hand h7 = h6;
                                    h7.add(c7 >> 2, (c7 & 3) + 1);
                                    sum += h7.key();
                                    ++hands;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(hands);
    // The sum of one pass's keys: the same for both keys when they agree on every hand.
    state.counters["checksum"] = static_cast<double>(sum % 1000000007u);
}
BENCHMARK_TEMPLATE(BM_PokerHandEnumerateAll, Plain)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PokerHandEnumerateAll, Fast)->Unit(benchmark::kMillisecond);

// The first key of a fresh program: the tables are made then.
void BM_PokerKeyTables(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(pokerkey::detail::Tables());
    state.counters["bytes"] = [] {
        const pokerkey::detail::Tables& t = pokerkey::detail::tables();
        return static_cast<double>(t.keyOfClass.size() * sizeof(uint32_t) + t.flushClass.size() * sizeof(uint16_t) +
                                   t.displacement.size() * sizeof(uint16_t) + t.rankClass.size() * sizeof(uint16_t));
    }();
}
BENCHMARK(BM_PokerKeyTables)->Unit(benchmark::kMillisecond);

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
