#include "games/casino/pokerkey.h"

#include <bit>
#include <cassert>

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

inline uint32_t make(uint32_t category, uint32_t rest) {
    return (category << 20) | rest;
}

}  // namespace

int32_t rankIndex(int8_t rank) {
    return rank >= 0 && rank < 16 ? kIndex[rank] : -1;
}

uint32_t rank7(const TCardCode* cards, int32_t n) {
    assert(n >= 0 && n <= 7);
    Hand7 h;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t r = rankIndex(cards[i].rank);
        const int32_t s = cards[i].suit;
        assert(r >= 0 && s >= 1 && s <= 4);
        assert(!(h.suitMask[s] & (1u << r)));
        h.add(r, s);
    }
    return h.key();
}

uint32_t Hand7::key() const {
    if (count == 0) return 0;

    // A flush, and a straight inside it.
    for (int32_t s = 1; s <= 4; ++s) {
        if (std::popcount(suitMask[s]) < 5) continue;
        const int32_t t = straightTop(suitMask[s]);
        if (t == 12) return make(10, 0);
        if (t >= 0) return make(9, static_cast<uint32_t>(t + 1) << 16);
        // Seven cards with five of one suit hold no four of a kind and no full house.
        return make(6, packHighest(suitMask[s], 5, 16));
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
