// The bet tables of Blackjack and "17 und 4".
#include "games/casino/blackjack.h"

#include <limits>

#include "controller/central.h"
#include "core/base/gameid.h"

namespace blackjack {

namespace {

constexpr int32_t kUnlimited = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinBets[6] = {0, 2, 4, 6, 8, 10};
constexpr int32_t kMaxBets[6] = {10, 20, 30, 40, 80, kUnlimited};
constexpr int32_t kMinBets17und4[5] = {1, 2, 3, 5, 10};
constexpr int32_t kMaxBets17und4[5] = {10, 15, 25, 40, 50};

bool seventeenAndFourTable(bool forceAlt) {
    return forceAlt || cg.gs.blackjack.seventeenAndFour != 0 || gameid::running() == gameid::kSiebzehnUndVier;
}

template <int N>
int32_t entry(const int32_t (&table)[N], int32_t index, int32_t fallback) {
    return index >= 1 && index <= N ? table[index - 1] : fallback;
}

}  // namespace

int32_t minBetOption(int32_t index, bool forceAlt, int32_t fallback) {
    return seventeenAndFourTable(forceAlt) ? entry(kMinBets17und4, index, fallback)
                                           : entry(kMinBets, index, fallback);
}

int32_t maxBetOption(int32_t index, bool forceAlt, int32_t fallback) {
    return seventeenAndFourTable(forceAlt) ? entry(kMaxBets17und4, index, fallback)
                                           : entry(kMaxBets, index, fallback);
}

}  // namespace blackjack
