// pokerkeycheck: the fast ranking key against the evaluator over every one of the 133,784,560
// seven-card hands (or every hand of fewer cards). Hands of one key must be equal under the
// evaluator's comparison, and the keys in rising order must name ever better hands; together that
// is the same order. Each key must also be the plain ranking's. Prints the hands checked, the
// classes found, the faults and the seconds; exit code 1 on any fault.
//
//   pokerkeycheck [--limit N] [--cards C]   (N: stop after N hands, for a quick look; C: 1..7
//                                             cards a hand, 7 when not given)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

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

}  // namespace

int main(int argc, char** argv) {
    int64_t limit = -1;
    int32_t n = 7;
    for (int32_t a = 1; a + 1 < argc; a += 2) {
        if (std::strcmp(argv[a], "--limit") == 0) limit = std::atoll(argv[a + 1]);
        else if (std::strcmp(argv[a], "--cards") == 0) n = std::atoi(argv[a + 1]);
    }
    if (n < 1 || n > 7) {
        std::fprintf(stderr, "pokerkeycheck: --cards takes 1..7\n");
        return 2;
    }
    poker::setCardOrder();
    const auto started = std::chrono::steady_clock::now();
    std::map<uint32_t, pokerchips::TPokerHandValue> classes;
    int64_t hands = 0, faults = 0;
    int32_t idx[7] = {0, 1, 2, 3, 4, 5, 6};
    TCardCode cards[7];
    THand64 list;
    list.count = static_cast<int16_t>(n);
    pokerchips::TPokerHandValue value;
    for (;;) {
        for (int32_t i = 0; i < n; ++i) {
            cards[i] = deckCard(idx[i]);
            list.k[i + 1] = cards[i];
        }
        pokerchips::evaluateHand(list, false, value);
        const uint32_t key = pokerkey::rank7(cards, n);
        auto [at, fresh] = classes.emplace(key, value);
        if ((!fresh && poker::compareHandValues(value, at->second) != 0) ||
            pokerkey::categoryOf(key) != value.category || key != pokerkey::plainRank7(cards, n)) {
            if (++faults <= 10) std::fprintf(stderr, "pokerkeycheck: hand %lld breaks key %06x\n", (long long)hands, key);
        }
        ++hands;
        if (limit >= 0 && hands >= limit) break;
        int32_t i = n - 1;
        while (i >= 0 && idx[i] == 52 - n + i)
            --i;
        if (i < 0) break;
        ++idx[i];
        for (int32_t j = i + 1; j < n; ++j)
            idx[j] = idx[j - 1] + 1;
    }
    // Rising keys, ever better hands.
    const pokerchips::TPokerHandValue* previous = nullptr;
    for (const auto& [key, v] : classes) {
        if (previous && poker::compareHandValues(v, *previous) != 1) {
            if (++faults <= 20) std::fprintf(stderr, "pokerkeycheck: key %06x does not beat the key below it\n", key);
        }
        previous = &v;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("cards=%d hands=%lld classes=%zu faults=%lld seconds=%.1f tables=%.4fs\n", n, (long long)hands,
                classes.size(), (long long)faults, seconds, pokerkey::tablesBuildSeconds());
    return faults == 0 ? 0 : 1;
}
