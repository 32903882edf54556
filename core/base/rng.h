// The program's one random generator: a 32-bit linear congruential generator,
// seed := seed * 134775813 + 1 (mod 2^32). Deals of numbered and network games depend on its
// exact sequence, so nothing else may draw random numbers.
#pragma once
#include <cstdint>

namespace rng {

uint32_t seed();
void setSeed(uint32_t seed);
// Steps the generator and returns the new seed / 2^32, in [0, 1).
double random();
// Steps the generator and returns an integer in 0..n-1 (the upper 32 bits of seed * n); 0 for n 0.
uint32_t randomInt(uint32_t n);
// Seeds from the program clock (platform::ticks), as a fresh start of the program does.
void randomize();

}  // namespace rng
