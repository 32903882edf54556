// The chance product both trick-game players ask about hidden cards, on hand-worked counts.
#include <gtest/gtest.h>

#include <cmath>

#include "games/skat_doko/cardchance.h"

namespace {

TEST(CardChance, NoneOfTheMatchingCardsLiesWithTheSeat) {
    struct Case {
        int32_t mine, others, n;
        double chance;
    } cases[] = {
        // Three matching cards, two unknown places at the seat, six elsewhere.
        {2, 6, 3, (6.0 / 8) * (5.0 / 7) * (4.0 / 6)},
        {8, 16, 1, 16.0 / 24},
        {1, 1, 1, 0.5},
        // Nothing to hold, or no place to hold it in: surely none.
        {2, 6, 0, 1},
        {0, 6, 3, 1},
        // The others have fewer places than there are cards: one must be the seat's.
        {2, 2, 3, 0},
        {3, 0, 1, 0},
        // Counts out of step with the hands (more known cards than held) stay a chance.
        {1, -1, 1, 0},
        {2, -3, 2, 0},
    };
    for (const Case& c : cases) {
        const double p = cardchance::noneAmong(c.mine, c.others, c.n);
        EXPECT_TRUE(std::isfinite(p)) << c.mine << "/" << c.others << "/" << c.n;
        EXPECT_NEAR(p, c.chance, 1e-12) << c.mine << "/" << c.others << "/" << c.n;
    }
}

}  // namespace
