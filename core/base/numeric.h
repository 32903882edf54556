// The one rounding helper of the program. "Rounded" always means: to the nearest integer,
// halves to the even neighbour. A value that is not finite rounds to 0 and never reaches a cast.
#pragma once
#include <cstdint>

namespace numeric {

// Nearest integer, halves to even, saturated to the int64 range; NaN and infinities give 0.
int64_t round64(double value);
// The same, saturated to the int32 range.
int32_t round32(double value);
// Clamps an integer into lo..hi.
template <class T>
constexpr T clampTo(T v, T lo, T hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace numeric
