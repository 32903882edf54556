// The result sheet's facts of the two chip games, registered more than once in one process (each
// form registers the games it offers): every game answers what it owns, and a game that does not
// run hands the question on to the facts before it, never round in a loop.
#include <gtest/gtest.h>

#include <vector>

#include "controller/central.h"
#include "controller/results/resultsheet.h"
#include "core/base/gameid.h"
#include "core/table/gameentry.h"
#include "games/casino/blackjack.h"
#include "games/casino/poker.h"

namespace {

class ChipSheetFacts : public ::testing::Test {
protected:
    resultsheet::Facts before;
    void SetUp() override {
        central::createController();
        before = resultsheet::facts();
    }
    void TearDown() override {
        resultsheet::setFacts(before);
        gameentry::unregisterAll();
        cg.gameType = 0;
        central::releaseController();
    }
};

TEST_F(ChipSheetFacts, RegisteredAgainInAnyOrderEachGameStillAnswersOnce) {
    const struct {
        const char* order;
        std::vector<void (*)()> steps;
    } cases[] = {
        {"Poker, Blackjack, Poker", {poker::registerRoles, blackjack::registerRoles, poker::registerRoles}},
        {"Poker, Blackjack, Poker, Blackjack",
         {poker::registerRoles, blackjack::registerRoles, poker::registerRoles, blackjack::registerRoles}},
        {"Blackjack, Poker, Blackjack", {blackjack::registerRoles, poker::registerRoles, blackjack::registerRoles}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        resultsheet::setFacts(resultsheet::Facts());
        for (auto step : c.steps) step();
        const resultsheet::Facts& f = resultsheet::facts();
        ASSERT_TRUE(f.handsPerBlindLevel && f.betSeat && f.isBankBroken && f.minimumStake);
        // Neither game runs: the answers of the program without them.
        cg.gameType = gameid::kZibZib;
        EXPECT_EQ(f.handsPerBlindLevel(), 0);
        EXPECT_EQ(f.betSeat(1), nullptr);
        EXPECT_EQ(f.minimumStake(), 0);
        EXPECT_FALSE(f.isBankBroken());
        // Each game answers while it runs.
        cg.gameType = gameid::kBlackjack;
        EXPECT_NE(f.betSeat(1), nullptr) << "Blackjack's seat record";
        EXPECT_EQ(f.handsPerBlindLevel(), 0) << "Blackjack's blinds never rise";
        cg.gameType = gameid::kPoker;
        EXPECT_NE(f.betSeat(1), nullptr) << "Poker's seat record";
    }
}

}  // namespace
