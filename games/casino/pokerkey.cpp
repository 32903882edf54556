#include "games/casino/pokerkey.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>

namespace pokerkey {

namespace {

// Rank code (1..14 of TCardCode) to the poker index 0..12 (2 .. Ace); -1 for the Joker and
// anything else.
constexpr int8_t kIndex[16] = {-1, 5, 6, 7, 9, 10, 11, 8, 12, 0, 1, 2, 3, 4, -1, -1};

// The highest set bit of m (m not 0).
inline int32_t top(uint32_t m) {
    return 31 - std::countl_zero(m);
}

// The top index of the highest straight in a 13-bit rank mask; -1 when none. The wheel's top is
// the 5 (index 3).
inline int32_t straightTop(uint32_t ranks) {
    // Bit 0 the Ace below the 2, bits 1..13 the 2 .. Ace.
    const uint32_t m = (ranks << 1) | ((ranks >> 12) & 1u);
    const uint32_t runs = m & (m >> 1) & (m >> 2) & (m >> 3) & (m >> 4);
    return runs ? top(runs) + 3 : -1;
}

// Up to `count` highest indexes of the mask as values 1..13, packed from `shift` down.
inline uint32_t packHighest(uint32_t mask, int32_t count, int32_t shift) {
    uint32_t key = 0;
    for (int32_t k = 0; k < count && mask; ++k) {
        const int32_t t = top(mask);
        mask &= ~(1u << t);
        key |= static_cast<uint32_t>(t + 1) << (shift - 4 * k);
    }
    return key;
}

// What one card adds to a Hand7, by (rank code & 15) x 8 + (suit & 7); all zero for what is not a
// poker card. One look-up a card keeps rank7's loop free of dependent steps.
struct CardBits {
    uint64_t ranks = 0;
    uint32_t weight = 0;
    uint32_t count = 0;
};
constexpr auto kCardBits = [] {
    std::array<CardBits, 128> t{};
    for (int32_t rank = 0; rank < 16; ++rank)
        for (int32_t suit = 1; suit <= 4; ++suit)
            if (kIndex[rank] >= 0) {
                CardBits& b = t[static_cast<size_t>(rank * 8 + suit)];
                b.ranks = uint64_t{1} << (16 * (suit - 1) + kIndex[rank]);
                b.weight = detail::kRankWeight[kIndex[rank]];
                b.count = 1u << (4 * suit);
            }
    return t;
}();

inline uint32_t make(uint32_t category, uint32_t rest) {
    return (category << 20) | rest;
}

// The key of five or more cards of one suit, by their rank mask.
uint32_t flushKeyOf(uint32_t mask) {
    const int32_t t = straightTop(mask);
    if (t == 12) return make(10, 0);
    if (t >= 0) return make(9, static_cast<uint32_t>(t + 1) << 16);
    return make(6, packHighest(mask, 5, 16));
}

// Every set of ranks of up to seven cards, each rank at most four times, as counts by rank.
void forEachRankSet(int32_t rank, int32_t cardsLeft, int32_t* counts, const auto& visit) {
    if (rank == 13) {
        visit(counts);
        return;
    }
    for (int32_t c = 0; c <= 4 && c <= cardsLeft; ++c) {
        counts[rank] = c;
        forEachRankSet(rank + 1, cardsLeft - c, counts, visit);
    }
    counts[rank] = 0;
}

}  // namespace

namespace detail {

Tables::Tables() {
    const auto started = std::chrono::steady_clock::now();

    // 1. Flushes: the plain key of each suit mask of five cards or more.
    std::vector<uint32_t> flushKey(1u << 13, 0);
    for (uint32_t mask = 0; mask < (1u << 13); ++mask)
        if (std::popcount(mask) >= 5) flushKey[mask] = flushKeyOf(mask);

    // 2. Every set of ranks with its weight sum and its plain key, the suits spread so that no
    // suit holds five (a flush is the other table's).
    struct Entry {
        uint32_t sum, key;
    };
    std::vector<Entry> entries;
    entries.reserve(80000);
    int32_t counts[13] = {};
    forEachRankSet(0, 7, counts, [&entries](const int32_t* c) {
        PlainHand7 h;
        uint32_t sum = 0;
        int32_t dealt = 0;
        for (int32_t r = 0; r < 13; ++r)
            for (int32_t k = 0; k < c[r]; ++k) {
                h.add(r, dealt % 4 + 1);
                ++dealt;
                sum += kRankWeight[r];
            }
        entries.push_back({sum, h.key()});
    });

    // 3. Every key once, numbered.
    keyOfClass = flushKey;
    for (const Entry& e : entries)
        keyOfClass.push_back(e.key);
    std::sort(keyOfClass.begin(), keyOfClass.end());
    keyOfClass.erase(std::unique(keyOfClass.begin(), keyOfClass.end()), keyOfClass.end());
    assert(keyOfClass.size() <= 65536);
    auto classOf = [this](uint32_t key) {
        return static_cast<uint16_t>(std::lower_bound(keyOfClass.begin(), keyOfClass.end(), key) - keyOfClass.begin());
    };
    flushClass.resize(flushKey.size());
    for (size_t m = 0; m < flushKey.size(); ++m)
        flushClass[m] = classOf(flushKey[m]);

    // 4. The sums into their buckets; then, fullest bucket first, the smallest displacement that
    // puts each of its cells on a free one.
    std::vector<std::vector<const Entry*>> buckets(1u << kBucketBits);
    for (const Entry& e : entries)
        buckets[bucketOf(e.sum)].push_back(&e);
    std::vector<uint32_t> order(buckets.size());
    for (uint32_t b = 0; b < order.size(); ++b)
        order[b] = b;
    std::stable_sort(order.begin(), order.end(),
                     [&buckets](uint32_t a, uint32_t b) { return buckets[a].size() > buckets[b].size(); });
    std::vector<uint8_t> taken(kCells, 0);
    rankClass.assign(kCells, 0);
    displacement.assign(buckets.size(), 0);
    for (const uint32_t b : order) {
        const std::vector<const Entry*>& bucket = buckets[b];
        if (bucket.empty()) break;  // the rest are empty too
        bool placed = false;
        for (uint32_t d = 0; d < 65536 && !placed; ++d) {
            bool fits = true;
            for (size_t i = 0; i < bucket.size() && fits; ++i) {
                fits = !taken[displaced(cellOf(bucket[i]->sum), d)];
                // Two sums of one bucket on one cell can never be parted: no displacement fits.
                for (size_t j = 0; j < i && fits; ++j)
                    fits = cellOf(bucket[j]->sum) != cellOf(bucket[i]->sum);
            }
            if (!fits) continue;
            displacement[b] = static_cast<uint16_t>(d);
            for (const Entry* e : bucket) {
                const uint32_t cell = displaced(cellOf(e->sum), d);
                taken[cell] = 1;
                rankClass[cell] = classOf(e->key);
            }
            placed = true;
        }
        assert(placed);
    }
    buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace detail

int32_t rankIndex(int8_t rank) {
    return rank >= 0 && rank < 16 ? kIndex[rank] : -1;
}

uint32_t rank7(const TCardCode* cards, int32_t n) {
    assert(n >= 0 && n <= 7);
    Hand7 h;
    for (int32_t i = 0; i < n; ++i) {
        const CardBits& b = kCardBits[static_cast<size_t>(((cards[i].rank & 15) << 3) | (cards[i].suit & 7))];
        assert(b.weight != 0 && !(h.suitRanks & b.ranks));
        h.suitRanks |= b.ranks;
        h.weightSum += b.weight;
        h.suitCounts += b.count;
    }
    h.count = n;
    return h.key();
}

bool tryRank(const THand64& cards, uint32_t& key) {
    if (cards.count < 0 || cards.count > 7) return false;
    Hand7 h;
    for (int32_t i = 1; i <= cards.count; ++i) {
        const int32_t r = rankIndex(cards.k[i].rank);
        const int32_t s = cards.k[i].suit;
        if (r < 0 || s < 1 || s > 4 || (h.suitMask(s) & (1u << r))) return false;
        h.add(r, s);
    }
    key = h.key();
    return true;
}

double tablesBuildSeconds() {
    return detail::tables().buildSeconds;
}

uint32_t plainRank7(const TCardCode* cards, int32_t n) {
    assert(n >= 0 && n <= 7);
    PlainHand7 h;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t r = rankIndex(cards[i].rank);
        const int32_t s = cards[i].suit;
        assert(r >= 0 && s >= 1 && s <= 4);
        assert(!(h.suitMask(s) & (1u << r)));
        h.add(r, s);
    }
    return h.key();
}

uint32_t PlainHand7::key() const {
    if (count == 0) return 0;

    // A flush, and a straight inside it.
    for (int32_t s = 1; s <= 4; ++s) {
        // Seven cards with five of one suit hold no four of a kind and no full house.
        if (std::popcount(suitRanks[s]) >= 5) return flushKeyOf(suitRanks[s]);
    }

    if (quads) {
        const int32_t q = top(quads);
        return make(8, (static_cast<uint32_t>(q + 1) << 16) | packHighest(all & ~(1u << q), 1, 12));
    }
    if (trips) {
        const int32_t t = top(trips);
        const uint32_t others = pairs & ~(1u << t);
        if (others) return make(7, (static_cast<uint32_t>(t + 1) << 16) | (static_cast<uint32_t>(top(others) + 1) << 12));
    }
    const int32_t straight = straightTop(all);
    if (straight >= 0) return make(5, static_cast<uint32_t>(straight + 1) << 16);
    if (trips) {
        const int32_t t = top(trips);
        return make(4, (static_cast<uint32_t>(t + 1) << 16) | packHighest(all & ~(1u << t), 2, 12));
    }
    if (std::popcount(pairs) >= 2) {
        const int32_t p1 = top(pairs);
        const int32_t p2 = top(pairs & ~(1u << p1));
        const uint32_t rest = all & ~(1u << p1) & ~(1u << p2);
        return make(3, (static_cast<uint32_t>(p1 + 1) << 16) | (static_cast<uint32_t>(p2 + 1) << 12) |
                           packHighest(rest, 1, 8));
    }
    if (pairs) {
        const int32_t p = top(pairs);
        return make(2, (static_cast<uint32_t>(p + 1) << 16) | packHighest(all & ~(1u << p), 3, 12));
    }
    return make(1, packHighest(all, 5, 16));
}

}  // namespace pokerkey
