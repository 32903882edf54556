#include "games/casino/pokerki_preflop.h"

#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "games/casino/pokerchips_table.h"
#include "games/casino/pokerkey.h"

namespace pokerki {

namespace {

const uint8_t kCommitted[kPreflopCells] = {
#include "tools/preflopgen/preflop_table.inc"
};

int32_t cellOf(int32_t r1, int32_t r2, int32_t suited, int32_t n) {
    return pokerchips::preflopIndex(r1, r2, suited, n) - pokerchips::preflopIndex(1, 1, 0, 1);
}

// The share of `samples` deals in which hole cards of rank indexes hi, lo (0..12) beat n - 1
// random hands on a random board.
double sampleChance(int32_t hi, int32_t lo, bool suited, int32_t n, int32_t samples) {
    // The seat's cards: suit 1 and suit 1 or 2. Cards 0..51 as index x 4 + suit - 1.
    const int32_t a = hi * 4, b = lo * 4 + (suited ? 0 : 1);
    int32_t rest[50];
    int32_t count = 0;
    for (int32_t c = 0; c < 52; ++c)
        if (c != a && c != b) rest[count++] = c;
    int32_t wins = 0;
    const int32_t dealt = 5 + 2 * (n - 1);
    for (int32_t s = 0; s < samples; ++s) {
        // A partial shuffle: the first `dealt` cards of rest are the board and the holdings.
        for (int32_t i = 0; i < dealt; ++i) {
            const int32_t j = i + static_cast<int32_t>(rng::randomInt(static_cast<uint32_t>(count - i)));
            const int32_t t = rest[i];
            rest[i] = rest[j];
            rest[j] = t;
        }
        pokerkey::Hand7 board;
        for (int32_t i = 0; i < 5; ++i)
            board.add(rest[i] / 4, rest[i] % 4 + 1);
        pokerkey::Hand7 own = board;
        own.add(a / 4, a % 4 + 1);
        own.add(b / 4, b % 4 + 1);
        const uint32_t key = own.key();
        bool won = true;
        for (int32_t o = 0; o < n - 1 && won; ++o) {
            pokerkey::Hand7 theirs = board;
            theirs.add(rest[5 + 2 * o] / 4, rest[5 + 2 * o] % 4 + 1);
            theirs.add(rest[6 + 2 * o] / 4, rest[6 + 2 * o] % 4 + 1);
            won = theirs.key() < key;
        }
        if (won) ++wins;
    }
    return samples > 0 ? static_cast<double>(wins) / samples : 0.0;
}

}  // namespace

std::vector<uint8_t> generatePreflopTable(int32_t samples, uint32_t seed) {
    const uint32_t before = rng::seed();
    std::vector<uint8_t> table(kPreflopCells, 0);
    for (int32_t hi = 0; hi < 13; ++hi)
        for (int32_t lo = 0; lo <= hi; ++lo)
            for (int32_t suited = 0; suited <= 1; ++suited)
                for (int32_t n = 1; n <= 6; ++n) {
                    uint8_t value = 255;
                    if (hi == lo && suited == 1) {
                        value = table[cellOf(hi + 1, lo + 1, 0, n)];
                    } else if (n > 1) {
                        rng::setSeed(seed ^ static_cast<uint32_t>(((hi * 13 + lo) * 2 + suited) * 8 + n) * 2654435761u);
                        const double chance = sampleChance(hi, lo, suited == 1, n, samples);
                        value = static_cast<uint8_t>(numeric::round32(chance * 255));
                    }
                    table[cellOf(hi + 1, lo + 1, suited, n)] = value;
                    table[cellOf(lo + 1, hi + 1, suited, n)] = value;
                }
    rng::setSeed(before);
    return table;
}

void loadPreflopTable() {
    const int32_t first = pokerchips::preflopIndex(1, 1, 0, 1);
    for (int32_t i = 0; i < kPreflopCells; ++i)
        pokerchips::preflopTable[first + i] = kCommitted[i];
}

const uint8_t* committedPreflopTable() {
    return kCommitted;
}

}  // namespace pokerki
