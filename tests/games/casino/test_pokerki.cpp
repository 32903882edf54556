// Poker's computer player on a scripted table: levels, the tension adjustment, the situation and
// its blur and confidence, the decisions of every family and the answer it posts, and the case
// base's part in a hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/base/movesink.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/table/decisionfacts.h"
#include "core/table/gameentry.h"
#include "games/casino/clusterer.h"
#include "games/casino/poker_table.h"
#include "games/casino/pokerki.h"
#include "games/casino/pokerki_preflop.h"
#include "support/cardtext.h"

namespace {

using pokerki::TPokerDecision;
using pokertest::PokerTable;

void layPile(int32_t pile, const std::string& names) {
    const THand h = testsupport::hand(names);
    TSpieler& p = spieler[pile];
    p.count = h.anz;
    for (int32_t i = 1; i <= h.anz; ++i) {
        p.k[i] = TCard();
        p.k[i].rank = h.k[i].rank;
        p.k[i].suit = h.k[i].suit;
    }
}

// Card codes: K Kreuz, P Pik, H Herz, C Karo; ranks 1..8 = 7, 8, 9, J, Q, K, 10, A; 9..13 = 2..6.
// Seat 2: two Aces; the board Ace, 7, 2, 9 and King of mixed suits: three Aces, unbeatable but
// for a set of Kings or Sevens (no straight, no flush).
constexpr const char* kAces = "H8 C8";
constexpr const char* kRiver = "K8 P1 H9 C3 K6";
constexpr const char* kWeak = "K10 P11";  // 3 and 4

class PokerAiTest : public ::testing::Test {
protected:
    void SetUp() override {
        poker::setCardOrder();
        rng::setSeed(11);
        // The moves go to the recorder, even when an earlier test left a controller's road in.
        previousSink_ = movesink::setSink(nullptr);
        movesink::recorder().moves.clear();
    }
    void TearDown() override {
        movesink::setSink(previousSink_);
        for (int32_t p = 1; p <= 12; ++p)
            spieler[p].count = 0;
        clusterer::freeCaseBase();
        std::fill(std::begin(pokerchips::preflopTable), std::end(pokerchips::preflopTable), 0);
    }
    movesink::Sink* previousSink_ = nullptr;

    // A three-seat table on the river after a bet to seat 2: pot 30, current bet 10.
    std::unique_ptr<PokerTable> riverTable(const char* hole2, int32_t level) {
        auto t = std::make_unique<PokerTable>(3, std::vector<int32_t>{200, 200, 200}, 2);
        layPile(2, hole2);
        layPile(1, "K7 P7");
        layPile(3, "K5 P5");
        layPile(12, kRiver);
        cg.gs.seatSettings[2][0] = level;
        cg.gs.seatSettings[3][0] = 2;
        TPokerState& p = cg.gs.poker;
        p.pot = 30;
        p.currentBet = 10;
        p.street = 7;
        cg.gs.poker.seats[1].stake = 10;
        cg.gs.poker.seats[2].stake = 4;
        cg.gs.poker.seats[3].stake = 10;
        cg.gs.akspieler = 2;
        cg.gs.stepCounter = 7;
        cg.gs.roundCounter = 2;
        return t;
    }
};

TEST_F(PokerAiTest, SeatOneIsAProAndTheOthersGoByTheirSettings) {
    PokerTable table(4, {100, 100, 100, 100}, 2);
    cg.seats[1].kind = kSeatLocalHuman;
    cg.gs.seatSettings[1][0] = 1;
    cg.gs.seatSettings[2][0] = 1;
    cg.gs.seatSettings[3][0] = 9;
    cg.gs.seatSettings[4][0] = 2;
    EXPECT_EQ(pokerki::seatLevel(1), 3);
    EXPECT_EQ(pokerki::seatLevel(2), 1);
    EXPECT_EQ(pokerki::seatLevel(3), 3);
    EXPECT_EQ(pokerki::seatLevel(4), 2);
}

// The human's seat 1 plays as pro; held by the computer, as every seat is in self-play, it plays
// the level it was given, and the blur of its chance shows that level.
TEST_F(PokerAiTest, SeatOneHeldByTheComputerPlaysItsOwnLevel) {
    struct Row {
        uint8_t kind;  // who holds seat 1
        int32_t level;
        int32_t plays;
        int32_t lowest, highest;  // of seat 1's chanceInHand in percent over seeded situations
    } rows[] = {{kSeatLocalHuman, 1, 3, 99, 100},
                {kSeatComputer, 3, 3, 99, 100},
                {kSeatComputer, 2, 2, 85, 100},
                {kSeatComputer, 1, 1, 0, 95}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.kind == kSeatComputer ? "computer" : "human") + " at level " +
                     std::to_string(r.level));
        // Seat 1 holds the Aces, seat 2 what seat 1 held.
        auto table = riverTable("K7 P7", 2);
        layPile(1, kAces);
        cg.seats[1].kind = r.kind;
        cg.gs.seatSettings[1][0] = r.level;
        EXPECT_EQ(pokerki::seatLevel(1), r.plays);
        int32_t lo = 1000, hi = -1;
        for (int32_t i = 0; i < 60; ++i) {
            const int32_t x = numeric::round32(pokerki::buildSituation(1).chanceInHand / 2.55);
            lo = std::min(lo, x), hi = std::max(hi, x);
        }
        EXPECT_GE(lo, r.lowest);
        EXPECT_LE(hi, r.highest);
        if (r.plays == 1) {
            EXPECT_LT(lo, 75) << "a beginner misjudges by much";
        }
        if (r.plays == 2) {
            EXPECT_LT(lo, 95) << "a normal seat is blurred";
        }
    }
    cg.seats[1].kind = kSeatLocalHuman;
}

TEST_F(PokerAiTest, TensionAdjustmentBySeatsInTheHand) {
    struct Row {
        int32_t tension;
        std::vector<int32_t> inHand;  // seats 1..n: 1 in the hand, 2 folded, 0 out of the match
        int32_t expected;
    } rows[] = {
        {10, {1, 1}, -1},             // -2, x 0.6 two playing (-1.2)
        {100, {1, 1, 1, 1, 1, 1}, 1}, // 2 x 0.6 (five others) = 1.2
        {900, {1, 1, 1, 1, 1, 1}, 11},  // 18 x 0.6 = 10.8
        {900, {2, 1, 1, 1, 1, 1}, 3},   // and x 0.3 without seat 1: 3.3
        {900, {1, 1, 1, 2, 2, 2}, 16},  // two others: 18 x 0.9 = 16.2
        {900, {1, 1, 0, 0, 0, 0}, 11},  // one other, two playing: 18 x 0.6 = 10.8
        {900, {1, 1, 1, 0, 0, 0}, 13},  // two others x 0.9 = 16, three playing x 0.8 = 12.8
        {250, {1, 1, 2, 2}, 6},       // one other, four playing: 6
        {801, {1, 1, 1, 1}, 14},      // three others: 18 x 0.8 = 14.4
    };
    for (const Row& r : rows) {
        const int32_t n = static_cast<int32_t>(r.inHand.size());
        PokerTable table(n, std::vector<int32_t>(static_cast<size_t>(n), 100), 2);
        for (int32_t s = 1; s <= n; ++s)
            cg.gs.poker.seats[s].inHand = static_cast<uint8_t>(r.inHand[static_cast<size_t>(s - 1)]);
        cg.gs.poker.tension = r.tension;
        EXPECT_EQ(pokerki::tensionAdjustment(), r.expected) << r.tension << " with " << n << " seats";
    }
}

TEST_F(PokerAiTest, TheSituationOfASeatOnTheRiver) {
    auto table = riverTable(kAces, 2);
    const clusterer::TPokerSituation s = pokerki::buildSituation(2);
    EXPECT_EQ(s.potBB, 15);
    EXPECT_EQ(s.stakeBB, 2);
    EXPECT_EQ(s.toCallBB, 3);
    EXPECT_EQ(s.streetCode, 16);
    // Three Aces lose only to the two sets on this board: a chance near 100 %, blurred by -15..12
    // on a normal seat.
    EXPECT_GE(s.chanceInHand, 255 - 16 * 255 / 100);
    // Confidence: 100 - 0 (no raises) - 15 (pot) - min(20, (12 - 8) + 6) - round(6 / 200 x 20) -
    // min(10, round(10 - pace / 10)) with pace round((200 - 100) / 3) = 33: 100 - 15 - 10 - 1 - 7.
    EXPECT_EQ(pokerki::confidence(2), 67);
    EXPECT_EQ(s.confidence, 171);
    // The seat's record keeps the gain and the chance.
    EXPECT_EQ(cg.gs.poker.seats[2].winChance, s.chance);
    EXPECT_EQ(cg.gs.poker.seats[2].cardsValue, s.gain);
    const double c = s.chance / 255.0;
    EXPECT_NEAR(s.gain, c * 30 - (1 - c) * 6, 1.0);
    EXPECT_NEAR(s.relativeGain, 2 * (2 * c * 0.5 - (1 - c)), 1.0);
}

TEST_F(PokerAiTest, ConfidenceStaysWithinItsRangeOnALongHand) {
    // Many actions make the pace term negative; unclamped the figure passed 100 and its byte
    // wrapped to a low confidence.
    auto table = riverTable(kAces, 2);
    cg.gs.roundCounter = 30;
    cg.gs.poker.currentBet = 4;
    cg.gs.poker.pot = 2;
    EXPECT_EQ(pokerki::confidence(2), 100);
    EXPECT_EQ(pokerki::buildSituation(2).confidence, 255);
}

TEST_F(PokerAiTest, BlurByLevel) {
    // A pro keeps a chance of 95 % or more as it is; a normal seat moves it by -15..12; a
    // beginner loses 10 at least and often much more.
    struct Row {
        int32_t level;
        int32_t lowest, highest;  // of chanceInHand in percent over seeded situations
    } rows[] = {{3, 99, 100}, {2, 85, 100}, {1, 0, 95}};
    for (const Row& r : rows) {
        auto table = riverTable(kAces, r.level);
        int32_t lo = 1000, hi = -1;
        for (int32_t i = 0; i < 60; ++i) {
            const int32_t x = numeric::round32(pokerki::buildSituation(2).chanceInHand / 2.55);
            lo = std::min(lo, x), hi = std::max(hi, x);
        }
        EXPECT_GE(lo, r.lowest) << "level " << r.level;
        EXPECT_LE(hi, r.highest) << "level " << r.level;
        if (r.level == 1) {
            EXPECT_LT(lo, 75) << "a beginner misjudges by much";
        }
        if (r.level == 2) {
            EXPECT_LT(lo, 95) << "a normal seat is blurred";
        }
    }
}

TEST_F(PokerAiTest, BeforeTheFlopAnEmptyTableLeavesOnlyTheBlur) {
    auto table = riverTable(kAces, 2);
    spieler[12].count = 0;
    int32_t hi = 0;
    for (int32_t i = 0; i < 40; ++i) {
        const clusterer::TPokerSituation s = pokerki::buildSituation(2);
        EXPECT_EQ(s.streetCode, 10);
        hi = std::max(hi, int32_t(s.chanceInHand));
    }
    EXPECT_LE(hi, 31) << "at most the blur's 12 %";
    // With the committed table two Aces are strong before the flop.
    pokerki::loadPreflopTable();
    double inHand = 0, all = 0;
    pokerki::winChances(2, 3, 3, inHand, all);
    EXPECT_GT(inHand, 0.6);
    EXPECT_NEAR(inHand, all, 1e-9);
}

TEST_F(PokerAiTest, WithNoCaseTheFallbackRulesDecide) {
    // A base without a file answers -10: the fallback decides, and with three Aces on the river
    // it never folds.
    auto table = riverTable(kAces, 2);
    clusterer::createCaseBase("");
    for (int32_t i = 0; i < 30; ++i) {
        pokerki::clearDebugText();
        const TPokerDecision d = pokerki::decide(2);
        EXPECT_NE(d.kind, TPokerDecision::kFold);
        EXPECT_NE(pokerki::debugText().find(" - G:"), std::string::npos) << "the fallback's line";
    }
}

TEST_F(PokerAiTest, TheNearestCaseAdvisesAfterTheFlop) {
    auto table = riverTable(kAces, 2);
    clusterer::createCaseBase("");
    clusterer::tClusterer& base = *clusterer::caseBase();
    clusterer::TClusterCase c;
    c.situation = pokerki::buildSituation(2);
    c.action = 6;
    base.addCase(c);
    cg.gs.poker.seats[2].mayRaise = 1;
    cg.gs.poker.seats[2].mayAllIn = 1;
    cg.gs.poker.raiseLimit = poker::kNoLimit;
    int32_t raises = 0;
    for (int32_t i = 0; i < 40; ++i) {
        const TPokerDecision d = pokerki::decide(2);
        if (d.kind == TPokerDecision::kRaise) {
            ++raises;
            EXPECT_EQ(d.unit, 3);
            EXPECT_GE(d.amount, 12) << "at least the case's six big blinds";
            EXPECT_EQ(d.amount % 2, 0);
        }
    }
    EXPECT_EQ(raises, 40);
}

TEST_F(PokerAiTest, ABeginnerCallsTwoRaisesInFiveAndHalvesTheBasesRaises) {
    // A weak hand, so that no chance band adds to the case's raise.
    auto table = riverTable(kWeak, 1);
    clusterer::createCaseBase("");
    clusterer::tClusterer& base = *clusterer::caseBase();
    clusterer::TClusterCase c;
    c.situation = pokerki::buildSituation(2);
    c.action = 20;
    base.addCase(c);
    cg.gs.poker.seats[2].mayRaise = 1;
    cg.gs.poker.raiseLimit = poker::kNoLimit;
    // Enough chips that no raise is all in.
    pokertest::chips[2] = 100000;
    int32_t calls = 0, halved = 0, raises = 0;
    const int32_t n = 2000;
    for (int32_t i = 0; i < n; ++i) {
        const TPokerDecision d = pokerki::decide(2);
        if (d.kind == TPokerDecision::kCall) ++calls;
        if (d.kind == TPokerDecision::kRaise) {
            ++raises;
            if (d.amount < 20 * 2) ++halved;
        }
    }
    EXPECT_NEAR(calls / double(n), 0.4, 0.04);
    EXPECT_NEAR(halved / double(raises), 0.8, 0.05) << "most raises are halved";
}

TEST_F(PokerAiTest, ASeatThatCannotCoverTheCallGoesAllInUnlessTheBaseFoldsAtALoss) {
    struct Row {
        const char* hole;
        int16_t code;
        uint8_t expected;
    } rows[] = {
        {kAces, -1, TPokerDecision::kAllIn},
        {kAces, -2, TPokerDecision::kAllIn},  // folds, but the gain is positive
        {kWeak, -2, TPokerDecision::kFold},   // folds at a loss
        {kWeak, 3, TPokerDecision::kAllIn},
    };
    for (const Row& r : rows) {
        auto table = riverTable(r.hole, 2);
        pokertest::chips[2] = 3;  // the call costs 6
        cg.gs.poker.seats[2].mayAllIn = 1;
        cg.gs.poker.pot = 4;
        clusterer::createCaseBase("");
        clusterer::TClusterCase c;
        c.situation = pokerki::buildSituation(2);
        c.action = r.code;
        clusterer::caseBase()->addCase(c);
        cg.gs.poker.raiseLimit = poker::kNoLimit;
        EXPECT_EQ(pokerki::decide(2).kind, r.expected) << r.hole << " " << r.code;
        for (int32_t p = 1; p <= 12; ++p)
            spieler[p].count = 0;
    }
}

TEST_F(PokerAiTest, NeverARaiseAgainstSeatsAllInAndNoneBeyondSplitLimitsRaises) {
    for (int32_t variant = 0; variant < 2; ++variant) {
        auto table = riverTable(kAces, 3);
        clusterer::createCaseBase("");
        clusterer::TClusterCase c;
        c.situation = pokerki::buildSituation(2);
        c.action = 8;
        clusterer::caseBase()->addCase(c);
        TPokerState& p = cg.gs.poker;
        p.raiseLimit = poker::kNoLimit;
        cg.gs.poker.seats[2].mayAllIn = 1;
        cg.gs.poker.seats[2].mayRaise = 1;
        if (variant == 0) {
            p.seats[1].allIn = 1;
            p.seats[3].allIn = 1;
        } else {
            p.splitLimit = 1;
            p.raiseLimit = 4;
            cg.gs.poker.seats[2].mayRaise = 0;
            cg.gs.poker.seats[2].mayAllIn = 0;
        }
        for (int32_t i = 0; i < 50; ++i) {
            const TPokerDecision d = pokerki::decide(2);
            EXPECT_NE(d.kind, TPokerDecision::kRaise) << (variant == 0 ? "others all in" : "split limit");
            if (variant == 1) {
                EXPECT_NE(d.kind, TPokerDecision::kAllIn);
            }
        }
    }
}

TEST_F(PokerAiTest, PreflopStrengthByBand) {
    // Two Aces raise or go all in often before the flop; three and four fold when raised.
    pokerki::loadPreflopTable();
    struct Row {
        const char* hole;
        bool raised;
        int32_t minRaises, maxFolds;  // out of 200
    } rows[] = {{kAces, false, 60, 0}, {kWeak, true, 0, 200}};
    for (const Row& r : rows) {
        auto table = riverTable(r.hole, 2);
        spieler[12].count = 0;
        cg.gs.poker.street = 1;
        cg.gs.poker.handRaises = r.raised ? 1 : 0;
        cg.gs.poker.seats[3].raises = r.raised ? 1 : 0;
        cg.gs.poker.raiseLimit = poker::kNoLimit;
        cg.gs.poker.seats[2].mayAllIn = 1;
        cg.gs.poker.seats[2].mayRaise = 1;
        int32_t raises = 0, folds = 0;
        for (int32_t i = 0; i < 200; ++i) {
            const TPokerDecision d = pokerki::decide(2);
            if (d.kind == TPokerDecision::kRaise || d.kind == TPokerDecision::kAllIn) ++raises;
            if (d.kind == TPokerDecision::kFold) ++folds;
        }
        EXPECT_GE(raises, r.minRaises) << r.hole;
        EXPECT_LE(folds, r.maxFolds) << r.hole;
        if (r.raised) {
            EXPECT_GT(folds, 150) << r.hole;
        }
        for (int32_t p = 1; p <= 12; ++p)
            spieler[p].count = 0;
    }
}

TEST_F(PokerAiTest, TheAnswerPostedUsesTheOpenDecisionsCodes) {
    auto table = riverTable(kWeak, 2);
    clusterer::createCaseBase("");
    clusterer::TClusterCase c;
    c.situation = pokerki::buildSituation(2);
    c.action = -1;
    clusterer::caseBase()->addCase(c);
    cg.gs.bl.choiceValues[1] = poker::kFold;
    cg.gs.bl.choiceValues[2] = poker::kCall;
    pokerki::aiStep();
    ASSERT_EQ(movesink::recorder().moves.size(), 1u);
    EXPECT_EQ(movesink::recorder().moves[0].kind, movesink::mkAnswer);
    EXPECT_EQ(movesink::recorder().moves[0].b, poker::kCall);
    // Nothing to pay: the panel offers the check instead.
    cg.gs.poker.seats[2].stake = 10;
    cg.gs.bl.choiceValues[2] = poker::kCheck;
    pokerki::aiStep();
    EXPECT_EQ(movesink::recorder().moves.back().b, poker::kCheck);
}

TEST_F(PokerAiTest, AHandRecordedAndKeptThroughTheRoles) {
    auto table = riverTable(kAces, 2);
    clusterer::createCaseBase("");
    clusterer::tClusterer& base = *clusterer::caseBase();
    base.learn();  // mode 1: every winner's actions
    pokerki::registerRoles();
    cg.gs.phase = 4;
    pokerki::startHand();
    const gameentry::Roles& roles = gameentry::of(gameid::kPoker);
    roles.decisionAction(decisionfacts::kPokerSituation, 2);
    roles.decisionAction(decisionfacts::kPokerSituation, 2);  // kept once
    roles.observeMove(movesink::mkAnswer, 0, poker::kCall);
    cg.gs.akspieler = 3;
    roles.decisionAction(decisionfacts::kPokerSituation, 3);
    roles.observeMove(movesink::mkAnswer, 0, poker::kFold);
    roles.observeMove(movesink::mkAnswer, 0, poker::kFold);  // no situation kept: nothing
    EXPECT_EQ(base.observations.size(), 2u);
    cg.gs.poker.seats[2].winner = 1;
    cg.gs.poker.seats[2].won = 30;
    pokerki::learnFromHand();
    ASSERT_EQ(base.caseCount, 1);
    EXPECT_EQ(base.cases[0].seat, 2);
    EXPECT_EQ(base.cases[0].action, -1);
    EXPECT_TRUE(base.observations.empty());
    EXPECT_TRUE(gameentry::of(gameid::kPoker).aiStep != nullptr);
    gameentry::unregisterGame(gameid::kPoker);
}

TEST_F(PokerAiTest, AnAnswersObservationAsTheTableTakesIt) {
    auto table = riverTable(kAces, 2);  // seat 2: 200 chips, 6 to call, big blind 2
    struct Row {
        int32_t code, amount, observation;
    } rows[] = {
        {poker::kFold, 0, -2}, {poker::kCheck, 0, -2}, {poker::kCall, 0, -1},
        {poker::kRaise, 10, 8},    // 6 + 10 put in: 8 big blinds
        {poker::kRaise, 0, -1},    // a raise of nothing is a call
        {poker::kRaise, 194, 100}, // all the seat holds
        {poker::kRaise, 500, 100}, {poker::kAllIn, 1, 100},
    };
    for (const Row& r : rows)
        EXPECT_EQ(pokerki::observationOf(r.code, r.amount), r.observation) << r.code << " " << r.amount;
    pokertest::chips[2] = 4;
    EXPECT_EQ(pokerki::observationOf(poker::kCall, 0), 100) << "a call beyond the chips is all in";
}

TEST(PokerAiMix, TheConfidenceChoosesBetweenTheTwoChances) {
    struct Row {
        int32_t confidence;
        double expected;  // A = 80, B = 20
    } rows[] = {{0, 19.95}, {10, 19.95}, {11, 20}, {20, 20}, {50, 50}, {79, 79}, {80, 80}, {100, 80}};
    for (const Row& r : rows)
        EXPECT_NEAR(pokerki::mixChances(80, 20, r.confidence), r.expected, 1e-9) << r.confidence;
}

TEST_F(PokerAiTest, NoLargeCallForAPoorGainUnlessTheHandIsStrong) {
    // 56 to call (28 big blinds, more than a quarter of the starting stack): the weak hand folds
    // whatever the case base says, three Aces go on.
    struct Row {
        const char* hole;
        bool folds;
    } rows[] = {{kWeak, true}, {kAces, false}};
    for (const Row& r : rows) {
        auto table = riverTable(r.hole, 2);
        cg.gs.poker.currentBet = 60;
        cg.gs.poker.raiseLimit = poker::kNoLimit;
        cg.gs.poker.seats[2].mayRaise = 1;
        clusterer::createCaseBase("");
        clusterer::TClusterCase c;
        c.situation = pokerki::buildSituation(2);
        c.action = 5;
        clusterer::caseBase()->addCase(c);
        for (int32_t i = 0; i < 30; ++i) {
            const TPokerDecision d = pokerki::decide(2);
            EXPECT_EQ(d.kind == TPokerDecision::kFold, r.folds) << r.hole << " " << int(d.kind);
        }
        for (int32_t p = 1; p <= 12; ++p)
            spieler[p].count = 0;
    }
}

TEST_F(PokerAiTest, AStackBelowABigBlindAfterTheCallGoesInWhole) {
    // Before the flop, two Aces with 7 chips and 6 to call: a call would leave 1.
    pokerki::loadPreflopTable();
    for (const uint8_t mayAllIn : {uint8_t(1), uint8_t(0)}) {
        auto table = riverTable(kAces, 2);
        spieler[12].count = 0;
        cg.gs.poker.street = 1;
        cg.gs.poker.raiseLimit = poker::kNoLimit;
        pokertest::chips[2] = 7;
        cg.gs.poker.seats[2].mayAllIn = mayAllIn;
        for (int32_t i = 0; i < 30; ++i) {
            const TPokerDecision d = pokerki::decide(2);
            EXPECT_EQ(d.kind, mayAllIn ? TPokerDecision::kAllIn : TPokerDecision::kCall) << int(mayAllIn);
        }
        for (int32_t p = 1; p <= 12; ++p)
            spieler[p].count = 0;
    }
}

TEST_F(PokerAiTest, DeveloperLines) {
    auto table = riverTable(kAces, 2);
    const std::string timing = pokerki::logWinOddsTiming();
    EXPECT_EQ(timing.find("GETWKT2.1: 2: "), 0u) << timing;
    for (const char* part : {"\n\rGETWKT2.2: 2: ", " ms\n\rGETWKT3.1: 2: ", "\n\rGETWKT3.2: 2: "})
        EXPECT_NE(timing.find(part), std::string::npos) << part << " in " << timing;
    layPile(1, kAces);
    layPile(2, "K7 P7");
    const std::string text = pokerki::testCaseText();
    EXPECT_EQ(cg.gs.akspieler, 4);
    EXPECT_EQ(text.find("Testfall1: "), 0u);
    EXPECT_NE(text.find("\n\n3-GEGENSPIELER:"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 2 * 11);
}

}  // namespace
