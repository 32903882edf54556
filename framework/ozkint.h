// Integer helpers of the framework's records: int16 fields and list positions.
#pragma once
#include <algorithm>
#include <cstdint>

#include "core/base/numeric.h"

namespace ozkint {

// Whether a value fits an int16 field.
inline bool fits16(int32_t v) { return v >= -32768 && v <= 32767; }
// A computed value for an int16 field, held within its range.
inline int16_t to16(int32_t v) { return static_cast<int16_t>(numeric::clampTo<int32_t>(v, -32768, 32767)); }
// The program's rounding: to the nearest integer, halves to even, non-finite values to 0.
inline int32_t rounded(double v) { return numeric::round32(v); }
// Within lo..hi the way the lists clamp: first at most hi, then at least lo (so lo wins when the
// range is empty).
inline int32_t clampList(int32_t v, int32_t lo, int32_t hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace ozkint
