#include "core/base/numeric.h"

#include <cmath>

namespace numeric {

namespace {

// Halves to even without depending on the FPU rounding mode.
double roundHalfEven(double value) {
    double lower = std::floor(value);
    double diff = value - lower;
    if (diff > 0.5) return lower + 1.0;
    if (diff < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

}  // namespace

int64_t round64(double value) {
    if (!std::isfinite(value)) return 0;
    // 2^63 is exactly representable; anything at or beyond it saturates.
    if (value >= 9223372036854775808.0) return INT64_MAX;
    if (value <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(roundHalfEven(value));
}

int32_t round32(double value) {
    if (!std::isfinite(value)) return 0;
    double r = roundHalfEven(value);
    if (r >= 2147483647.0) return INT32_MAX;
    if (r <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(r);
}

}  // namespace numeric
