// A fast ranking key of up to seven poker cards, for the searches that rank millions of hands
// (the win-chance engine and its table generator) and for the showdown: of two hands the one with
// the higher key is the better, equal keys split, exactly as poker::compareHandValues decides.
//
// Layout: the category (1..10) in bits 20..23, then up to five rank values of four bits each,
// most significant first (2 = 1 .. Ace = 13, 0 none): what decides within the category in the
// order it decides.
//
// How it is fast: a hand keeps, card by card, the sum of its ranks' weights (chosen so that no two
// sets of ranks of up to seven cards share a sum), a counter per suit and the ranks of each suit.
// The key is then one lookup: the suit's rank mask in the flush table when a suit holds five
// cards, else the weight sum through a hash whose buckets are displaced so that no two sums meet.
// The tables (260 KB) are made the first time a key is asked for, from the plain ranking below, in
// well under a tenth of a second; `tablesBuildSeconds` says how long it took.
#pragma once
#include <bit>
#include <cstdint>
#include <vector>

#include "core/cards/cards.h"

namespace pokerkey {

// The poker index 0..12 (2 .. Ace) of a rank code; -1 for the Joker and anything else.
int32_t rankIndex(int8_t rank);

namespace detail {

// The weight of each rank index: every set of ranks of up to seven cards (each rank at most four
// times) has its own sum, below 2^27. The eleven low weights are the least that keep the sums
// apart (found by search), the two high ones one above the largest sum the ranks below can make.
inline constexpr uint32_t kRankWeight[13] = {1,      5,      24,     112,    521,     2247,    9244,
                                             30823,  103066, 250154, 667453, 3420275, 15683460};
// A weight sum's place in the rank table: its product with kMix picks a bucket (the top bits)
// and a cell (the next bits, scaled to the table); the bucket's displacement moves its cells on to
// free ones, round the end of the table.
inline constexpr uint64_t kMix = 0x9E3779B97F4A7C15ull;
inline constexpr int32_t kBucketBits = 14;
inline constexpr uint32_t kCells = 88000;  // the 76,155 sets of ranks and some room
inline uint32_t bucketOf(uint32_t sum) {
    return static_cast<uint32_t>((sum * kMix) >> (64 - kBucketBits));
}
inline uint32_t cellOf(uint32_t sum) {
    const uint32_t low = static_cast<uint32_t>((sum * kMix) >> (32 - kBucketBits));
    return static_cast<uint32_t>((static_cast<uint64_t>(low) * kCells) >> 32);
}
inline uint32_t displaced(uint32_t cell, uint32_t displacement) {
    const uint32_t at = cell + displacement;
    return at >= kCells ? at - kCells : at;
}
// Each suit's card count in four bits from bit 4 x suit, started at 3, so that the count reaches
// five exactly when the nibble's top bit is set.
inline constexpr uint32_t kSuitCountStart = 0x33330u;
inline constexpr uint32_t kFlushBits = 0x88880u;

struct Tables {
    // Keys are stored as their number in the list of all keys, which halves the tables.
    std::vector<uint32_t> keyOfClass;
    std::vector<uint16_t> flushClass;    // by one suit's 13-bit rank mask of five or more cards
    std::vector<uint16_t> displacement;  // by bucket (all found below 2^16)
    std::vector<uint16_t> rankClass;     // by the cell moved on by its bucket's displacement
    double buildSeconds = 0;
    Tables();
};

// Made on first use; thread-safe.
inline const Tables& tables() {
    static const Tables t;
    return t;
}

}  // namespace detail

// A hand built card by card, for searches that share a part of the hand (the board) between
// many hands: copy the shared part, add the rest, take the key. Cards by poker index 0..12 and
// suit 1..4; the same card twice or more than seven are a programming error.
struct Hand7 {
    // Each suit's ranks in 16 bits, suit 1 lowest: one word, so that a copied hand stays in
    // registers (an array indexed by suit would go through memory on every key).
    uint64_t suitRanks = 0;
    uint32_t weightSum = 0;
    uint32_t suitCounts = detail::kSuitCountStart;
    int32_t count = 0;
    void add(int32_t index, int32_t suit) {
        suitRanks |= uint64_t{1} << (16 * (suit - 1) + index);
        weightSum += detail::kRankWeight[index];
        suitCounts += 1u << (4 * suit);
        ++count;
    }
    // The 13-bit rank mask of suit 1..4.
    uint32_t suitMask(int32_t suit) const {
        return static_cast<uint32_t>(suitRanks >> (16 * (suit - 1))) & 0x1FFFu;
    }
    uint32_t key() const {
        const detail::Tables& t = detail::tables();
        const uint32_t flush = suitCounts & detail::kFlushBits;
        if (flush) return t.keyOfClass[t.flushClass[suitMask(std::countr_zero(flush) >> 2)]];
        return t.keyOfClass[t.rankClass[detail::displaced(detail::cellOf(weightSum),
                                                           t.displacement[detail::bucketOf(weightSum)])]];
    }
};

// The key of n (0..7) different cards; duplicates or more than seven are a programming error.
uint32_t rank7(const TCardCode* cards, int32_t n);
// The key of a list of cards from outside (a seat's cards at the table): false, and key left
// alone, when the list holds more than seven cards, a card that is not a poker card, or a card
// twice; such a list must be ranked by the pattern evaluator.
bool tryRank(const THand64& cards, uint32_t& key);
// The category a key holds.
inline int32_t categoryOf(uint32_t key) {
    return static_cast<int32_t>(key >> 20);
}
// Seconds the first key spent making the tables (makes them when not yet made).
double tablesBuildSeconds();

// The plain ranking the tables are made from, kept as the yardstick of the fast one (tests,
// pokerkeycheck, the benchmark): the same keys, found from rank masks by bit tricks on every call.
struct PlainHand7 {
    uint32_t suitRanks[5] = {};
    // The ranks held at least once, twice, three times and four times.
    uint32_t all = 0, pairs = 0, trips = 0, quads = 0;
    int32_t count = 0;
    void add(int32_t index, int32_t suit) {
        const uint32_t bit = 1u << index;
        suitRanks[suit] |= bit;
        quads |= trips & bit;
        trips |= pairs & bit;
        pairs |= all & bit;
        all |= bit;
        ++count;
    }
    uint32_t suitMask(int32_t suit) const { return suitRanks[suit]; }
    uint32_t key() const;
};
uint32_t plainRank7(const TCardCode* cards, int32_t n);

}  // namespace pokerkey
