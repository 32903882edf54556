// A random number that every machine of a network game draws alike.
#pragma once
#include <cstdint>

namespace tableview {

// The rule value all machines of a session share (Tglapp.zz_neuRegelRnd); unset: 0.
void setRuleRandomSource(int32_t (*source)());

// A whole number in 0..n-1. Outside a network game it is the running generator's next number;
// in one the generator is first seeded from what all machines share: the rule value, the
// current seat's and the next seat's cards, the step counter and the games played.
int32_t netRandom(int32_t n);

// The seat of a new network match that every machine picks alike among players seats: the rule
// value (1..the session's seat count) taken round the players, (value - 1) mod players + 1. It
// answers 1 without a rule value.
int32_t agreedSeat(int32_t players);

// Doppelkopf's own agreed seat 1..4 (Tglapp.doko_neuRegelRnd); unset: 1.
void setDokoSeatSource(int32_t (*source)());
int32_t agreedDokoSeat();

}  // namespace tableview
