#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/base/numeric.h"

namespace {

struct RoundCase {
    double in;
    int64_t out;
};

TEST(Numeric, RoundsHalvesToEven) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const RoundCase cases[] = {
        {0.5, 0},   {1.5, 2},   {2.5, 2},   {3.5, 4},    {-0.5, 0},  {-1.5, -2},
        {-2.5, -2}, {0.49999, 0}, {0.50001, 1}, {-0.50001, -1}, {7.0, 7}, {-7.0, -7},
        {nan, 0},   {inf, 0},   {-inf, 0},  {1e300, INT64_MAX}, {-1e300, INT64_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(numeric::round64(c.in), c.out) << "round64(" << c.in << ")";
}

TEST(Numeric, Round32SaturatesInsteadOfWrapping) {
    EXPECT_EQ(numeric::round32(3e9), INT32_MAX);
    EXPECT_EQ(numeric::round32(-3e9), INT32_MIN);
    EXPECT_EQ(numeric::round32(2147483646.5), 2147483646);  // half to even, still in range
    EXPECT_EQ(numeric::round32(std::nan("")), 0);
    EXPECT_EQ(numeric::round32(-2.5), -2);
}

}  // namespace
