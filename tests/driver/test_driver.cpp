// The headless driver and selfplay, end to end with the fake game.
#include <gtest/gtest.h>

#include <sstream>

#include "controller/central.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "driver/selfplay.h"
#include "support/fake_game.h"

namespace {

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver::registerGame(fakegame::plug());
        fakegame::counters = fakegame::Counters();
    }
    void TearDown() override { driver::unregisterGames(); }
};

TEST_F(DriverTest, PlaysAFakeGameToItsResult) {
    driver::Driver d;
    driver::Options o;
    o.seed = 11;
    o.levels = {3, 2, 1};
    ASSERT_TRUE(d.startMatch(fakegame::kId, o));
    driver::GameOutcome g = d.playGame();
    ASSERT_TRUE(g.finished) << g.message;
    EXPECT_FALSE(g.failed) << g.message;
    EXPECT_GE(g.result.winner, 1);
    EXPECT_LE(g.result.winner, 3);
    EXPECT_GT(fakegame::counters.aiMoves, 3);
}

}  // namespace
