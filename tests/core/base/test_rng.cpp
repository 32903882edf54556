#include <gtest/gtest.h>

#include "core/base/rng.h"
#include "platform/clock.h"

namespace {

TEST(Rng, FollowsTheLinearCongruentialSequence) {
    rng::setSeed(0);
    // seed := seed * 134775813 + 1, the result being the new seed / 2^32.
    EXPECT_DOUBLE_EQ(rng::random(), 1.0 / 4294967296.0);
    EXPECT_EQ(rng::seed(), 1u);
    EXPECT_DOUBLE_EQ(rng::random(), 134775814.0 / 4294967296.0);
    EXPECT_EQ(rng::seed(), 134775814u);
    uint32_t expected = 134775814u * 134775813u + 1u;
    rng::random();
    EXPECT_EQ(rng::seed(), expected);
}

TEST(Rng, IntegersAreTheUpperHalfOfSeedTimesN) {
    rng::setSeed(0xFFFFFFFFu);
    uint32_t next = 0xFFFFFFFFu * 134775813u + 1u;
    uint32_t n = 52;
    EXPECT_EQ(rng::randomInt(n), static_cast<uint32_t>((static_cast<uint64_t>(next) * n) >> 32));
    for (int i = 0; i < 1000; ++i) EXPECT_LT(rng::randomInt(n), n);
    EXPECT_EQ(rng::randomInt(0), 0u);
}

TEST(Rng, RandomizeTakesTheInjectedClock) {
    platform::FakeClock clock(123456);
    platform::setClock(&clock);
    rng::randomize();
    EXPECT_EQ(rng::seed(), 123456u);
    platform::setClock(nullptr);
}

}  // namespace
