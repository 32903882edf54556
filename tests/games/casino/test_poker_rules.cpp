// The rules of a poker hand with every seat scripted: markers and blinds, the streets and the
// betting rounds, each answer with what it changes, the limits' caps and the consistency check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "core/moves/glu_moves.h"
#include "core/table/decisionfacts.h"
#include "games/casino/poker_table.h"
#include "games/casino/pokerchips_anim.h"

namespace pokerrules_test {

using pokertest::Answer;
using pokertest::PokerTable;
using pokertest::chips;

TEST(PokerMarkers, SmallBlindDealerAndBigBlindMoveOnAndSkipSeatsOutOfTheMatch) {
    struct Case {
        const char* name;
        int32_t n;
        std::vector<int32_t> out;  // seats out of the match
        int32_t previousSmallBlind, bb;
        int32_t small, dealer, big, smallStake, pot;
    } cases[] = {
        {"the first hand after the start", 4, {}, 0, 4, 1, 4, 2, 2, 6},
        {"the next hand", 4, {}, 1, 4, 2, 1, 3, 2, 6},
        {"round the table", 4, {}, 4, 4, 1, 4, 2, 2, 6},
        {"heads-up", 2, {}, 0, 4, 1, 2, 2, 2, 6},
        {"heads-up, next hand", 2, {}, 1, 4, 2, 1, 1, 2, 6},
        {"an odd big blind, seat 2 out", 4, {2}, 1, 5, 3, 1, 4, 2, 7},
        {"two seats out", 6, {3, 4}, 2, 4, 5, 2, 6, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PokerTable t(c.n, std::vector<int32_t>(static_cast<size_t>(c.n), 100), c.bb);
        for (const int32_t s : c.out)
            cg.gs.poker.seats[s].inHand = 0;
        t.startHand(c.previousSmallBlind);
        const TPokerState& p = cg.gs.poker;
        EXPECT_EQ(p.smallBlindSeat, c.small);
        EXPECT_EQ(p.dealerSeat, c.dealer);
        EXPECT_EQ(p.bigBlindSeat, c.big);
        EXPECT_EQ(cg.gs.akspieler, c.big);
        EXPECT_EQ(p.currentBet, c.bb);
        EXPECT_EQ(p.seats[c.small].stake, c.smallStake);
        EXPECT_EQ(p.seats[c.big].stake, c.bb);
        EXPECT_EQ(p.pot, c.pot);
        EXPECT_EQ(chips[poker::kPotSeat], c.pot);
        EXPECT_EQ(chips[c.big], 100 - c.bb);
    }
}

// The starting stacks (phase 2) and the hole cards (phase 1) go round the table from the seat
// after the current one, one seat a step, skipping a seat out of the match for the cards; the
// environment's deal order 2 goes the other way round, and deal-at-once serves every seat in one
// step.
TEST(PokerDeal, StacksAndHoleCardsGoRoundInDealOrderOneSeatAStepOrAllAtOnce) {
    struct Case {
        const char* name;
        int16_t direction, mode;
        std::vector<std::vector<int32_t>> stacks, cards;  // the seats served, step by step
    } cases[] = {
        {"one seat a step", 1, 0, {{3}, {4}, {5}, {1}, {2}}, {{4}, {5}, {1}, {2}}},
        {"the other way round", 2, 0, {{1}, {5}, {4}, {3}, {2}}, {{2}, {1}, {5}, {4}}},
        {"all at once", 1, 1, {{3, 4, 5, 1, 2}}, {{4, 5, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PokerTable t(5, {0, 0, 0, 0, 0}, 4);
        pokerchips::tAnimationHandler handler;
        pokerchips::setAnimator(&handler);
        glu::clearMoves();
        cg.gs.dealDirection = c.direction;
        cg.gs.dealMode = c.mode;
        cg.gs.poker.startingStack = 200;
        // The starting stacks: requests from the bank, in the order they are queued.
        cg.gs.phase = 2;
        cg.gs.stepCounter = 0;
        cg.gs.akspieler = 2;
        std::vector<std::vector<int32_t>> stacks;
        for (int32_t guard = 0; guard < 10 && cg.gs.phase == 2; ++guard) {
            const int32_t before = handler.requestCount();
            poker::step(cg.gs, 0);
            std::vector<int32_t> served;
            for (int32_t i = before; i < handler.requestCount(); ++i) {
                EXPECT_EQ(handler.request(i).from, poker::kBank);
                EXPECT_EQ(handler.request(i).amount, 200);
                served.push_back(handler.request(i).to);
            }
            stacks.push_back(served);
        }
        EXPECT_EQ(stacks, c.stacks);
        EXPECT_EQ(cg.gs.phase, 1);
        EXPECT_EQ(cg.gs.stepCounter, -1);
        // The hole cards, seat 3 out of the match: two cards a seat from the stock.
        cg.gs.poker.seats[3].inHand = 0;
        TSpieler& stock = spieler[11];
        stock.count = 52;
        for (int32_t i = 1; i <= 52; ++i) {
            stock.k[i] = TCard();
            stock.k[i].rank = static_cast<uint8_t>(1 + (i - 1) % 13);
            stock.k[i].suit = static_cast<uint8_t>(1 + (i - 1) / 13);
        }
        cg.gs.stepCounter = 0;
        cg.gs.akspieler = 3;
        std::vector<std::vector<int32_t>> cards;
        for (int32_t guard = 0; guard < 10 && cg.gs.phase == 1; ++guard) {
            const int32_t before = glu::moveQueueCount;
            poker::step(cg.gs, 0);
            std::vector<int32_t> served;
            for (int32_t i = before + 1; i <= glu::moveQueueCount; i += 2) {
                EXPECT_EQ(std::abs(glu::moveQueue[i].toPile), std::abs(glu::moveQueue[i + 1].toPile));
                served.push_back(std::abs(glu::moveQueue[i].toPile));
            }
            if (!served.empty()) cards.push_back(served);
        }
        EXPECT_EQ(cards, c.cards);
        EXPECT_EQ(cg.gs.phase, 4);
        EXPECT_EQ(cg.gs.subState, 8);
        glu::clearMoves();
        for (int32_t p = 1; p <= 12; ++p)
            spieler[p] = TSpieler();
        pokerchips::setAnimator(nullptr);
    }
}

TEST(PokerHand, TheStreetsAndBettingRoundsWithScriptedSeats) {
    struct Case {
        const char* name;
        int32_t n;
        std::vector<int32_t> stacks;
        std::deque<Answer> answers;
        const char* log;
        int32_t pot;
    } cases[] = {
        {"everybody folds: the big blind calls by itself and no card is dealt",
         3,
         {100, 100, 100},
         {{43}, {43}},
         " 3:43 1:43 2:self|showdown",
         6},
        {"all call before the flop: the big blind still acts",
         3,
         {100, 100, 100},
         {{99}, {99}, {42}, {42}, {42}, {42}, {42}, {42}, {42}, {42}, {42}, {42}},
         " 3:99 1:99 2:42|board3 1:42 2:42 3:42|board1 1:42 2:42 3:42|board1 1:42 2:42 3:42|showdown",
         12},
        {"two seats all in before the flop: the board is dealt out without betting",
         2,
         {40, 40},
         {{101}, {99}},
         " 1:101 2:99|board3|board1|board1|showdown",
         80},
        {"a raise, a re-raise and the calls; then one seat folds on the flop",
         3,
         {200, 200, 200},
         {{100, 8}, {99}, {100, 12}, {99}, {99}, {43}, {42}, {42}, {42}, {42}, {42}, {42}},
         " 3:100 1:99 2:100 3:99 1:99|board3 1:43 2:42 3:42|board1 2:42 3:42|board1 2:42 3:42|showdown",
         72},
        {"a seat all in on the flop, the others play on",
         3,
         {200, 200, 30},
         {{99}, {99}, {42}, {42}, {42}, {101}, {99}, {99}, {42}, {42}, {42}, {42}},
         " 3:99 1:99 2:42|board3 1:42 2:42 3:101 1:99 2:99|board1 1:42 2:42|board1 1:42 2:42|showdown",
         90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PokerTable t(c.n, c.stacks, 4);
        t.startHand(0);
        EXPECT_EQ(t.play(c.answers), c.log);
        EXPECT_EQ(cg.gs.poker.pot, c.pot);
        EXPECT_EQ(chips[poker::kPotSeat], c.pot);
        int32_t stakes = 0;
        for (int32_t s = 1; s <= c.n; ++s)
            stakes += cg.gs.poker.seats[s].stake;
        EXPECT_EQ(stakes, c.pot) << "the stakes make the pot";
        EXPECT_TRUE(t.boxes.texts().empty());
    }
}

// Seat 1 to answer in a betting round: 10 to match, a minimum raise of 4, the pot at 20.
TPokerState& seatOneToAnswer(uint8_t betMade) {
    TPokerState& p = cg.gs.poker;
    cg.gs.phase = 4;
    cg.gs.akspieler = 1;
    p.currentBet = 10;
    p.minRaise = 4;
    p.pot = 20;
    p.betMade = betMade;
    p.roundOpen = 1;
    return p;
}

// Seat 1 answers with 10 to match, 4 in, 50 chips left, a minimum raise of 4, the pot at 20.
TEST(PokerAnswer, EachAnswerWithItsStakePotLabelAndObservation) {
    struct Case {
        const char* name;
        int32_t code, amount, chipsLeft;
        uint8_t betMade;
        bool valid;
        int32_t moved, stake, pot, currentBet, minRaise;
        uint8_t action, inHand;
        const char* speech;
        int32_t observation;
        const char* message;
    } cases[] = {
        {"fold", 43, 0, 50, 1, true, 0, 4, 20, 10, 4, 7, 2, "Ich passe", -2, ""},
        {"check", 42, 0, 50, 1, true, 0, 4, 20, 10, 4, 3, 1, "Ich halte", -2, ""},
        {"call", 99, 0, 50, 1, true, 6, 10, 26, 10, 4, 1, 1, "Ich gehe mit", -1, ""},
        {"raise", 100, 8, 50, 1, true, 14, 18, 34, 18, 8, 4, 1, "Ich erhöhe", 3, ""},
        {"the first bet of a round", 100, 8, 50, 0, true, 14, 18, 34, 18, 8, 5, 1, "Ich erhöhe", 3, ""},
        {"a raise below the minimum is applied with a message", 100, 2, 50, 1, true, 8, 12, 28, 12, 2, 4, 1,
         "Ich erhöhe", 2, "ACHTUNG! Regelverstoss Raise(2) unter Minimum(4)"},
        {"all in", 101, 0, 50, 1, true, 50, 54, 70, 54, 4, 2, 1, "All In", 100, ""},
        {"a call of exactly the chips goes all in", 99, 0, 6, 1, true, 6, 10, 26, 10, 4, 2, 1, "All In", 100, ""},
        // A raise that needs every chip is the seat's all in: it moves what the seat holds.
        {"a raise reaching the chips", 100, 44, 50, 1, true, 50, 54, 70, 54, 4, 2, 1, "All In", 100, ""},
        {"a raise beyond the chips", 100, 500, 50, 1, true, 50, 54, 70, 54, 4, 2, 1, "All In", 100, ""},
        // A call of more than the seat holds puts in what it holds.
        {"a call beyond the chips", 99, 0, 3, 1, true, 3, 7, 23, 10, 4, 2, 1, "All In", 100, ""},
        {"a raise of nothing is a call", 100, 0, 50, 1, true, 6, 10, 26, 10, 4, 1, 1, "Ich gehe mit", -1, ""},
        {"an unknown answer changes nothing", 77, 5, 50, 1, false, 0, 4, 20, 10, 4, 11, 1, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PokerTable t(3, {c.chipsLeft, 100, 100}, 4);
        TPokerState& p = seatOneToAnswer(c.betMade);
        for (int32_t s = 1; s <= 3; ++s)
            p.seats[s].action = poker::kNotActed;
        p.seats[1].stake = 4;
        p.seats[2].stake = 10;
        p.seats[3].stake = 6;
        const int32_t roundCounter = cg.gs.roundCounter;
        const poker::AnswerResult r = poker::applyAnswer(c.code, c.amount);
        const TBetSeat& b = p.seats[1];
        EXPECT_EQ(r.valid, c.valid);
        EXPECT_EQ(r.amount, c.moved);
        EXPECT_EQ(b.stake, c.stake);
        EXPECT_EQ(p.pot, c.pot);
        EXPECT_EQ(p.currentBet, c.currentBet);
        EXPECT_EQ(p.minRaise, c.minRaise);
        EXPECT_EQ(b.action, c.action);
        EXPECT_EQ(b.inHand, c.inHand);
        EXPECT_EQ(b.speech.str(), c.speech);
        EXPECT_EQ(r.observation, c.observation);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(cg.gs.roundCounter, roundCounter + (c.valid ? 1 : 0));
        EXPECT_LE(r.amount, c.chipsLeft) << "never more than the seat holds";
    }
}

// An answer the decision does not know moves nothing and asks the seat again.
TEST(PokerAnswer, AnUnknownAnswerThroughTheStepOpensTheDecisionAgain) {
    PokerTable t(3, {50, 100, 100}, 4);
    TPokerState& p = seatOneToAnswer(1);
    p.seats[1].stake = 4;
    p.seats[1].action = poker::kNotActed;
    cg.gs.subState = 3;
    cg.gs.bl.pendingDecision = 0;
    cg.gs.bl.inputState = 0;
    cg.gs.bl.res_ii = 77;
    cg.gs.bl.res_i = 5;
    poker::step(cg.gs, 0);
    EXPECT_EQ(cg.gs.bl.pendingDecision, 98);
    EXPECT_EQ(cg.gs.bl.inputState, 2) << "waiting for the seat";
    EXPECT_EQ(cg.gs.subState, 3);
    EXPECT_EQ(cg.gs.akspieler, 1);
    EXPECT_EQ(p.pot, 20);
    EXPECT_EQ(p.seats[1].stake, 4);
    EXPECT_EQ(p.seats[1].action, poker::kNotActed);
    EXPECT_TRUE(t.boxes.texts().empty());
}

// Seat 1 raises through the table's step: a strong pro seat may remark on a raise of two big
// blinds or more, the more likely the larger it is; at most one remark a hand, from the first seat
// that qualifies, and never from a seat of another level or with a weaker hand.
TEST(PokerAnswer, TheHumansRaiseDrawsAtMostOneRemarkFromAStrongProSeat) {
    struct Case {
        const char* name;
        int32_t raise;  // in big blinds of 4
        int32_t level, chance;
        int32_t fewest, most;  // remarks over 100 seeds
    } cases[] = {
        {"ten big blinds", 10, 3, 90, 70, 100},
        {"one big blind: none", 1, 3, 90, 0, 0},
        {"a seat of another level: none", 10, 2, 90, 0, 0},
        {"a weak hand before the flop: none", 10, 3, 60, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t total = 0;
        for (uint32_t seed = 1; seed <= 100; ++seed) {
            rng::setSeed(seed);
            PokerTable t(4, {500, 500, 500, 500}, 4);
            pokertest::ReactionRecorder sound;
            TPokerState& p = seatOneToAnswer(1);
            p.street = 1;
            p.seats[1].stake = p.currentBet;  // the raise alone moves
            for (int32_t s = 2; s <= 4; ++s) {
                cg.gs.seatSettings[s][0] = c.level;
                p.seats[s].winChance = c.chance * 2.55f;
            }
            cg.gs.subState = 3;
            cg.gs.bl.res_ii = poker::kRaise;
            cg.gs.bl.res_i = static_cast<int16_t>(c.raise * 4);
            poker::step(cg.gs, 0);
            ASSERT_EQ(p.seats[1].action, 4) << "raised";
            ASSERT_LE(sound.reactions.size(), 1u) << "seed " << seed;
            for (const pokertest::Reaction& r : sound.reactions) {
                EXPECT_EQ(r.type, 3);
                EXPECT_EQ(r.situation, 36);
                EXPECT_EQ(r.importance, 95) << "85 and 10 for a chance of 90";
            }
            // A second raise in the same hand draws nothing more.
            if (!sound.reactions.empty()) {
                cg.gs.akspieler = 1;
                cg.gs.subState = 3;
                poker::step(cg.gs, 0);
                EXPECT_EQ(sound.reactions.size(), 1u);
            }
            total += static_cast<int32_t>(sound.reactions.size());
        }
        EXPECT_GE(total, c.fewest);
        EXPECT_LE(total, c.most);
    }
}

// What a seat says comes from the program's texts, so the English program's seats speak English.
TEST(PokerAnswer, ASeatSpeaksInTheProgramsLanguage) {
    textseam::setFragmentLookup([](const std::string& key, const std::string&, const std::string&,
                                   const std::string&, const std::string&) -> std::string {
        if (key == "f_poker_passe") return "I fold";
        if (key == "f_poker_halte") return "I check";
        if (key == "f_poker_erhoehe") return "I raise";
        if (key == "f_poker_mitgehen") return "I call";
        return std::string();
    });
    struct Case {
        int32_t code, amount;
        const char* speech;
    } cases[] = {{43, 0, "I fold"}, {42, 0, "I check"}, {100, 8, "I raise"}, {99, 0, "I call"}, {101, 0, "All In"}};
    for (const Case& c : cases) {
        PokerTable t(3, {50, 100, 100}, 4);
        TPokerState& p = seatOneToAnswer(1);
        p.seats[1].stake = 4;
        poker::applyAnswer(c.code, c.amount);
        EXPECT_EQ(p.seats[1].speech.str(), c.speech) << "answer " << c.code;
    }
    textseam::setFragmentLookup(nullptr);
}

// startTurn for seat 1 (the walk starts at the last seat): 10 to match, 4 in, a minimum raise
// of 4, the pot at 20, a bet step of 4.
TEST(PokerTurn, TheOptionsOfASeatUnderEachLimit) {
    struct Case {
        const char* name;
        uint8_t split, potLimit, street;
        int32_t roundRaises, chipsLeft;
        int32_t raiseLimit;
        uint8_t mayCall, mayRaise, mayAllIn;
    } cases[] = {
        {"no limit", 0, 0, 3, 0, 50, poker::kNoLimit, 1, 1, 1},
        {"pot limit: all in only within the pot", 0, 1, 3, 0, 50, 20, 1, 1, 0},
        {"pot limit, a short stack", 0, 1, 3, 0, 20, 20, 1, 1, 1},
        {"split limit: the fourth raise before the flop is not offered", 1, 0, 1, 3, 50, 4, 1, 0, 0},
        {"split limit: a third raise on the flop is", 1, 0, 3, 3, 50, 4, 1, 1, 0},
        {"split limit: not the fifth on the turn", 1, 0, 5, 4, 50, 4, 1, 0, 0},
        {"split limit: a short stack may still go all in", 1, 0, 5, 4, 3, 4, 0, 0, 1},
        {"too short to call", 0, 0, 3, 0, 3, poker::kNoLimit, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PokerTable t(3, {c.chipsLeft, 100, 100}, 4);
        TPokerState& p = cg.gs.poker;
        cg.gs.phase = 4;
        cg.gs.akspieler = 3;
        p.splitLimit = c.split;
        p.potLimit = c.potLimit;
        p.street = c.street;
        p.roundRaises = c.roundRaises;
        p.currentBet = 10;
        p.minRaise = 4;
        p.betStep = 4;
        p.pot = 20;
        p.seats[1].stake = 4;
        EXPECT_TRUE(poker::startTurn());
        EXPECT_EQ(cg.gs.akspieler, 1);
        EXPECT_EQ(cg.gs.subState, 3);
        EXPECT_EQ(p.raiseLimit, c.raiseLimit);
        EXPECT_EQ(p.proposedRaise, 4);
        const TBetSeat& b = p.seats[1];
        EXPECT_EQ(b.reach, c.chipsLeft + 4);
        EXPECT_EQ(b.mayCall, c.mayCall);
        EXPECT_EQ(b.mayRaise, c.mayRaise);
        EXPECT_EQ(b.mayAllIn, c.mayAllIn);
        EXPECT_EQ(poker::decisionFact(decisionfacts::kPokerActionAllowed, 1), c.mayCall);
        EXPECT_EQ(poker::decisionFact(decisionfacts::kPokerActionAllowed, 2), c.mayRaise);
        EXPECT_EQ(poker::decisionFact(decisionfacts::kPokerActionAllowed, 3), c.mayAllIn);
        EXPECT_EQ(poker::decisionFact(decisionfacts::kPokerToCall, 0), 6);
    }
}

TEST(PokerWalk, TheNextSeatSkipsFoldedAllInAndDepartedSeats) {
    PokerTable t(5, {100, 100, 100, 100, 100}, 4);
    TPokerState& p = cg.gs.poker;
    cg.gs.phase = 4;
    p.seats[2].inHand = 2;  // folded
    p.seats[3].allIn = 1;
    p.seats[4].inHand = 0;  // out of the match
    cg.gs.akspieler = 1;
    EXPECT_EQ(poker::nextSeat(1, true, false), 5);
    EXPECT_EQ(poker::nextSeat(1, false, false), 2);
    EXPECT_EQ(poker::nextSeat(2, true, false), 1);
    EXPECT_EQ(poker::previousSeat(1, true, false), 5);
    EXPECT_EQ(poker::previousSeat(1, false, false), 5);
    // The card buttons show a seat while it is at the table, folded or not.
    EXPECT_EQ(poker::decisionFact(decisionfacts::kPokerSeatState, 2), 2);
    EXPECT_EQ(poker::decisionFact(decisionfacts::kPokerSeatState, 3), 1);
    EXPECT_EQ(poker::decisionFact(decisionfacts::kPokerSeatState, 4), 7);
    // Outside the hand's phase without strict every seat counts.
    cg.gs.phase = 1;
    EXPECT_EQ(poker::nextSeat(3, false, false), 4);
    // Everybody in the hand all in: the all-in seats are acceptable again.
    cg.gs.phase = 4;
    p.seats[1].allIn = p.seats[5].allIn = 1;
    EXPECT_EQ(poker::nextSeat(1, true, false), 3);
    // No acceptable seat at all: the walk stays.
    for (int32_t s = 1; s <= 5; ++s)
        p.seats[s].inHand = 0;
    EXPECT_EQ(poker::nextSeat(1, false, true), 1);
}

TEST(PokerHandOpen, OtherSeatsCardsShowOnlyAfterTheRiverWithTwoSeatsInTheHand) {
    struct Case {
        int32_t seat, step, folded;
        bool open;
    } cases[] = {
        {2, 9, 0, true}, {1, 9, 0, false}, {2, 8, 0, false}, {3, 10, 3, false}, {2, 9, 3, true},
    };
    for (const Case& c : cases) {
        PokerTable t(3, {100, 100, 100}, 4);
        cg.gs.stepCounter = c.step;
        if (c.folded) cg.gs.poker.seats[c.folded].inHand = 2;
        EXPECT_EQ(poker::isHandOpen(c.seat), c.open) << c.seat << " at " << c.step;
    }
    PokerTable t(2, {100, 100}, 4);
    cg.gs.stepCounter = 9;
    cg.gs.poker.seats[1].inHand = 2;
    EXPECT_FALSE(poker::isHandOpen(2)) << "alone in the hand";
}

TEST(PokerStakes, TheCheckNamesEachInconsistency) {
    PokerTable t(3, {100, 100, 100}, 4);
    TPokerState& p = cg.gs.poker;
    p.currentBet = 10;
    p.minRaise = 4;
    p.seats[1].stake = 10;
    p.seats[2].stake = 4;
    p.seats[3].stake = 10;
    EXPECT_TRUE(poker::checkStakes().empty());
    p.seats[2].stake = 20;
    p.minRaise = 0;
    cg.gs.akspieler = 3;
    EXPECT_EQ(poker::checkStakes(), (std::vector<std::string>{"ACHTUNG! Inkonsistenz Spieler2: poteinsatz-setsum = -10",
                                                              "ACHTUNG! Inkonsistenz Spieler3:  rminimum = 0"}));
    p.seats[2].inHand = 0;  // out of the match: not checked
    EXPECT_EQ(poker::checkStakes().size(), 1u);
}

}  // namespace pokerrules_test

namespace pokerlabels_test {

using pokertest::PokerTable;

TEST(PokerLabels, EachSeatsTextFollowsItsAction) {
    struct Case {
        const char* name;
        uint8_t action;
        int32_t lastRaise;
        const char* speech;
        uint8_t german;
        const char* label;
    } cases[] = {
        {"called", 1, 0, "", 1, "Geht mit"},
        {"all in", 2, 0, "", 1, "Alles gesetzt"},
        {"checked", 3, 0, "", 0, "Checked"},
        {"raised", 4, 8, "", 1, "Erhöht um 200 €"},
        {"bet", 5, 4, "", 0, "Bet 100 €"},
        {"folded, speaking", 7, 0, "Ich passe", 1, "Passt"},
        {"folded, silent", 7, 0, "leer", 1, ""},
        {"not yet acted", 11, 0, "", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PokerTable t(3, {100, 100, 100}, 4);
        TPokerState& p = cg.gs.poker;
        p.germanText = c.german;
        p.seats[2].action = c.action;
        p.seats[2].lastRaise = c.lastRaise;
        p.seats[2].speech.set(c.speech);
        p.seats[2].label.set("vorher");
        poker::refreshSeatLabels();
        EXPECT_EQ(p.seats[2].label.str(), c.label);
        EXPECT_EQ(p.seats[2].previousLabel.str(), std::string(c.label) == "vorher" ? "" : "vorher");
    }
    // The only seat left wins, and says so.
    PokerTable t(3, {100, 100, 100}, 4);
    cg.gs.poker.seats[1].inHand = cg.gs.poker.seats[3].inHand = 2;
    poker::refreshSeatLabels();
    EXPECT_EQ(cg.gs.poker.seats[2].label.str(), "Gewinnt");
    EXPECT_EQ(cg.gs.poker.seats[2].action, poker::kWinnerShown);
}

}  // namespace pokerlabels_test

namespace pokerstart_test {

using pokertest::PokerTable;

TEST(PokerStart, ANewMatchSeatsEveryoneAndAContinuingOneDropsTheBrokeSeats) {
    PokerTable t(4, {100, 0, 100, 2}, 4);
    TPokerState& p = cg.gs.poker;
    p.dealerChoice = 1;
    p.seats[2].inHand = 0;
    p.seats[3].speech.set("Ich passe");
    p.seats[3].won = 9;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        rng::setSeed(seed);
        poker::prepareGame(true);
        EXPECT_GE(cg.gs.startPlayer, 2);
        EXPECT_LE(cg.gs.startPlayer, 4);
        EXPECT_EQ(cg.gs.akspieler, cg.gs.startPlayer);
    }
    EXPECT_EQ(p.tension, 100);
    EXPECT_EQ(p.seats[2].inHand, 1) << "a new match seats everyone";
    EXPECT_TRUE(p.seats[3].speech.empty());
    EXPECT_EQ(p.seats[3].won, 0);
    EXPECT_EQ(p.seats[3].action, poker::kNotActed);
    p.dealerChoice = 3;
    poker::prepareGame(true);
    EXPECT_EQ(cg.gs.startPlayer, 2);
    // The next game: seats 2 and 4 cannot pay the big blind any more.
    cg.gs.gamesPlayed = 5;
    p.tension = 250;
    poker::prepareGame(false);
    EXPECT_EQ(p.tension, 250);
    EXPECT_EQ(p.seats[2].inHand, 0);
    EXPECT_EQ(p.seats[4].inHand, 0);
    EXPECT_EQ(p.seats[4].place, 3);
    EXPECT_EQ(p.seats[4].eliminatedAtHand, 5);
    EXPECT_EQ(poker::seatsInGame(), 2);
}

}  // namespace pokerstart_test
