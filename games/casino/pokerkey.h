// A fast ranking key of up to seven poker cards, for the searches that rank millions of hands
// (the win-chance engine and its table generator): of two hands the one with the higher key is
// the better, equal keys split, exactly as poker::compareHandValues decides.
//
// Layout: the category (1..10) in bits 20..23, then up to five rank values of four bits each,
// most significant first (2 = 1 .. Ace = 13, 0 none): what decides within the category in the
// order it decides.
#pragma once
#include <cstdint>

#include "core/cards/cards.h"

namespace pokerkey {

// The poker index 0..12 (2 .. Ace) of a rank code; -1 for the Joker and anything else.
int32_t rankIndex(int8_t rank);

// A hand built card by card, for searches that share a part of the hand (the board) between
// many hands: copy the shared part, add the rest, take the key. Cards by poker index 0..12 and
// suit 1..4; the same card twice or more than seven are a programming error.
struct Hand7 {
    uint32_t suitMask[5] = {};
    // The ranks held at least once, twice, three times and four times.
    uint32_t all = 0, pairs = 0, trips = 0, quads = 0;
    int32_t count = 0;
    void add(int32_t index, int32_t suit) {
        const uint32_t bit = 1u << index;
        suitMask[suit] |= bit;
        quads |= trips & bit;
        trips |= pairs & bit;
        pairs |= all & bit;
        all |= bit;
        ++count;
    }
    uint32_t key() const;
};

// The key of n (0..7) different cards; duplicates or more than seven are a programming error.
uint32_t rank7(const TCardCode* cards, int32_t n);
// The category a key holds.
inline int32_t categoryOf(uint32_t key) {
    return static_cast<int32_t>(key >> 20);
}

}  // namespace pokerkey
