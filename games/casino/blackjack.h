// Blackjack and "17 und 4" (game 9, which also runs game 11): so far the bet tables that the
// rules dialogs' bet lists and the options read.
#pragma once
#include <cstdint>

namespace blackjack {

// The bet of option entry index (1-based) in chip units; an index outside the table answers
// fallback. Blackjack has six entries (minimum 0, 2, 4, 6, 8, 10; maximum 10, 20, 30, 40, 80,
// unlimited as the largest int32), "17 und 4" five (1, 2, 3, 5, 10; 10, 15, 25, 40, 50); the
// "17 und 4" table holds while that variant is set or runs, or with forceAlt.
int32_t minBetOption(int32_t index, bool forceAlt, int32_t fallback);
int32_t maxBetOption(int32_t index, bool forceAlt, int32_t fallback);

}  // namespace blackjack
