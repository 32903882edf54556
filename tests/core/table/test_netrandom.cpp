// The random number all machines of a network game draw alike.
#include <gtest/gtest.h>

#include "core/base/ctlview.h"
#include "core/base/netseam.h"
#include "core/base/rng.h"
#include "core/cards/cards.h"
#include "core/table/tableview_netrandom.h"

namespace {

class InSession : public netseam::Session {
public:
    bool isNetworkGame() const override { return true; }
    bool hasOutgoingRecords() const override { return false; }
};

class NetRandom : public ::testing::Test {
protected:
    void SetUp() override {
        playerCount = 3;
        ctlview::Binding b;
        b.akspieler = &current;
        b.stepCounter = &step;
        b.gamesPlayed = &games;
        b.zibzibDirection = &direction;
        ctlview::bind(b);
        tableview::setRuleRandomSource([] { return 4711; });
        deal();
    }
    void TearDown() override {
        netseam::setSession(nullptr);
        tableview::setRuleRandomSource(nullptr);
        ctlview::unbind();
        for (int s = 1; s <= 3; ++s)
            spieler[s] = TSpieler();
        playerCount = 0;
    }
    void deal() {
        for (int s = 1; s <= 3; ++s) {
            spieler[s].count = 5;
            for (int i = 1; i <= 5; ++i) {
                spieler[s].k[i].rank = static_cast<int8_t>(i + s);
                spieler[s].k[i].suit = static_cast<int8_t>(1 + (i + s) % 4);
            }
        }
    }
    int32_t current = 2, step = 7, games = 3, direction = 1;
};

TEST_F(NetRandom, OutsideASessionTheRunningGeneratorDraws) {
    rng::setSeed(99);
    const uint32_t expected = rng::randomInt(52);
    const uint32_t after = rng::seed();
    rng::setSeed(99);
    EXPECT_EQ(tableview::netRandom(52), static_cast<int32_t>(expected));
    EXPECT_EQ(rng::seed(), after);
}

TEST_F(NetRandom, TheSameTableGivesTheSameNumberOnEveryMachine) {
    InSession session;
    netseam::setSession(&session);
    std::vector<int32_t> first;
    for (uint32_t machineSeed : {1u, 12345u, 999999u}) {
        rng::setSeed(machineSeed);  // each machine's generator stands elsewhere
        first.push_back(tableview::netRandom(1000000));
    }
    EXPECT_EQ(first[0], first[1]);
    EXPECT_EQ(first[0], first[2]);
    // The next seat's hand (seat 3, forward) changes it; the seat before does not count.
    spieler[1].k[1].rank = 8;
    EXPECT_EQ(tableview::netRandom(1000000), first[0]);
    spieler[3].k[1].rank = 8;
    EXPECT_NE(tableview::netRandom(1000000), first[0]);
    EXPECT_EQ(tableview::netRandom(0), 0);
}

}  // namespace
