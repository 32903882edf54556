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

// The key of n (0..7) different cards; duplicates or more than seven are a programming error.
uint32_t rank7(const TCardCode* cards, int32_t n);
// The category a key holds.
inline int32_t categoryOf(uint32_t key) {
    return static_cast<int32_t>(key >> 20);
}

}  // namespace pokerkey
