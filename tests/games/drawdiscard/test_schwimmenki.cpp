// The Schwimmen computer player on hand-worked positions: the seat under test is a computer of a
// given level, every other seat is moved by the test; the controller runs its move.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/rng.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/drawdiscard/schwimmen.h"
#include "games/drawdiscard/schwimmenki.h"
#include "games/gameoptions.h"
#include "support/cardtext.h"

namespace {


bool holds(int32_t pile, const std::string& name) {
    const TCardCode c = testsupport::card(name);
    for (int32_t i = 1; i <= spieler[pile].count; ++i)
        if (equalCard(spieler[pile].k[i].code(), c)) return true;
    return false;
}

class SchwimmenPlayer : public ::testing::Test {
protected:
    void SetUp() override { driver::registerKnownGames(); }
    void TearDown() override {
        gameoptions::setReader(gameid::kSchwimmen, nullptr);
        driver::unregisterGames();
    }

    TSchwimmenState& st() { return cg.gs.schwimmen; }
    ArrRange<int32_t, 0, 11>& plan(int32_t seat) { return st().aiPlans[seat]; }

    void start(std::map<std::string, std::string> options = {}, int32_t players = 3) {
        driver::Options o;
        o.seed = 17;
        o.players = players;
        o.options = std::move(options);
        ASSERT_TRUE(d.startMatch(gameid::kSchwimmen, o));
        for (int32_t s = 1; s <= players; ++s)
            cg.seats[s].kind = kSeatLocalHuman;
        settleForHuman();
    }

    // Frames until a seat played by the test has a decision open, or the game is over.
    void settleForHuman() {
        std::string why;
        ASSERT_TRUE(d.runUntil(
            [] {
                const int32_t s = cg.gs.akspieler;
                const bool human = s >= 1 && s <= 20 && cg.seats[s].kind == kSeatLocalHuman;
                return (cg.gs.bl.inputState == 2 && human) || cg.gs.phase == 5;
            },
            3000, &why))
            << why;
    }

    static void setPile(int32_t pile, const std::string& names) {
        const THand h = testsupport::hand(names);
        spieler[pile].count = 0;
        for (int32_t i = 1; i <= h.anz; ++i) {
            spieler[pile].k[i] = TCard();
            spieler[pile].k[i].setCode(h.k[i]);
            spieler[pile].k[i].cardId = i;
        }
        spieler[pile].count = h.anz;
        spielerView[pile] = spieler[pile];
    }

    // Hands and table by hand; the seat `computer` plays at `level` and moves first; the stock
    // holds the other cards.
    void arrange(const std::vector<std::string>& hands, const std::string& table, int32_t computer,
                 int32_t level, bool run = true) {
        std::set<std::pair<int, int>> used;
        auto use = [&](const std::string& names) {
            const THand h = testsupport::hand(names);
            for (int32_t k = 1; k <= h.anz; ++k)
                used.insert({h.k[k].rank, h.k[k].suit});
        };
        for (size_t i = 0; i < hands.size(); ++i) {
            setPile(static_cast<int32_t>(i) + 1, hands[i]);
            use(hands[i]);
        }
        setPile(pileTrick, table);
        use(table);
        std::string stock;
        for (int32_t rank = 1; rank <= 8; ++rank)
            for (int32_t suit = 1; suit <= 4; ++suit)
                if (!used.count({rank, suit})) stock += testsupport::name(skat_1::makeCard(rank, suit)) + " ";
        setPile(pileStock, stock);
        cg.seats[computer].kind = kSeatComputer;
        cg.gs.seatSettings[computer][0] = level;
        cg.gs.akspieler = computer;
        st().knockTurns = 0;
        st().passCount = 0;
        st().insertPosition = 0;
        cg.gs.phase = 4;
        cg.gs.stepCounter = 0;
        cg.gs.bl.inputState = 0;
        if (run) settleForHuman();
    }

    // The move the computer player makes for `seat` at its open turn: the controller opens the
    // decision, the player answers it once.
    void decide(int32_t seat) {
        cg.seats[seat].kind = kSeatLocalHuman;
        settleForHuman();
        ASSERT_EQ(cg.gs.akspieler, seat);
        ASSERT_EQ(cg.gs.bl.inputState, 2);
        schwimmenki::aiStep();
    }

    driver::Driver d;
};

// A 31 within one exchange, or all three, is always taken: "Knack" ends the game.
TEST_F(SchwimmenPlayer, ThirtyOneWithinReachIsTakenAtEveryLevel) {
    struct Case {
        const char* hand;
        const char* table;
        bool swapAll;
        const char* ends;  // the seat's hand at the end
    } cases[] = {
        {"K8 K7 P1", "H2 K5 C3", true, "K8 K7 K5"},
        {"H1 K7 P1", "K8 K6 C3", false, ""},  // two cards away: no 31 this turn
        {"P1 H2 C3", "K8 K7 K6", true, "K8 K7 K6"},
        {"C8 H1 C7", "C4 P2 C5", true, "C8 C7 C5"},  // the last of two 31s found
    };
    for (int32_t level = 1; level <= 3; ++level) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.hand) + " / " + c.table + " at level " + std::to_string(level));
            start({{"swapAllAllowed", c.swapAll ? "1" : "0"}});
            arrange({c.hand, "P5 P6 H3", "H4 H5 C1"}, c.table, 1, level);
            if (c.ends[0] == '\0') {
                EXPECT_NE(cg.gs.phase, 5);
                continue;
            }
            EXPECT_EQ(cg.gs.phase, 5) << "Knack ends the game";
            THand h = testsupport::hand(testsupport::pileNames(1)), want = testsupport::hand(c.ends);
            gtool::sortHand(h, 1, 0, 0);
            gtool::sortHand(want, 1, 0, 0);
            EXPECT_EQ(testsupport::names(h), testsupport::names(want));
            EXPECT_EQ(schwimmen::handValue(spieler[1]), 310);
        }
    }
}

// Under positive scoring a hand of 29 or more that cannot reach 31 knocks, unless somebody has
// knocked already; below 29 the seat exchanges or passes.
TEST_F(SchwimmenPlayer, TheKnockRule) {
    struct Case {
        const char* hand;
        bool knockedBefore;
        bool everyLevel;  // a hand of 28 the beginner may exchange by its coin, the pro to block
        int32_t answer;
    } cases[] = {
        {"K8 K7 K3", false, true, schwimmen::kAnswerKnock},  // 30
        {"K8 K7 K2", false, true, schwimmen::kAnswerKnock},  // 29
        {"K8 K7 K3", true, true, schwimmen::kAnswerPass},    // never a second knock
        {"K8 K7 K1", false, false, schwimmen::kAnswerPass},  // 28, and no exchange is worth more
    };
    for (int32_t level = 1; level <= 3; ++level) {
        for (const Case& c : cases) {
            if (!c.everyLevel && level != 2) continue;
            SCOPED_TRACE(std::string(c.hand) + (c.knockedBefore ? " after a knock" : "") + " at level " +
                         std::to_string(level));
            start({{"positiveScoring", "1"}});
            arrange({"P1 H2 C3", c.hand, "H4 H5 C1"}, "H1 P2 H8", 2, level, false);
            st().knocked = c.knockedBefore ? 1 : 0;
            decide(2);
            EXPECT_EQ(cg.gs.bl.lastMoveKind, movesink::mkAnswer);
            EXPECT_EQ(cg.gs.bl.res_ii, c.answer);
        }
    }
}

// Level 2 takes the best value; level 3 weighs what the next seat could make of the table and
// takes the Ace the next seat needs for its 31 instead of the higher Herz.
TEST_F(SchwimmenPlayer, TheProWeighsTheNextSeatsChances) {
    struct Case {
        int32_t level;
        const char* taken;
    } cases[] = {{2, "H2"}, {3, "C8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Without three of a kind, or the three 7s would tempt both.
        start({{"positiveScoring", "1"}, {"threeOfAKind", "0"}});
        arrange({"H8 H1 P1", "C7 C6 P3", "P4 P5 K2"}, "H2 C8 K1", 1, c.level);
        EXPECT_TRUE(holds(1, c.taken)) << testsupport::pileNames(1) << " / " << testsupport::pileNames(pileTrick);
        EXPECT_FALSE(holds(1, "P1")) << "the lone Pik goes";
        EXPECT_EQ(schwimmenki::seatLevel(1), c.level);
    }
}

// A beginner's comparison is a coin toss one time in five; the others always compare.
TEST_F(SchwimmenPlayer, TheBeginnerTossesACoinInOneComparisonOfFive) {
    start();
    cg.gs.akspieler = 2;
    for (int32_t level = 1; level <= 3; ++level) {
        cg.gs.seatSettings[2][0] = level;
        rng::setSeed(99);
        int32_t worseTaken = 0, betterTaken = 0;
        constexpr int32_t kTrials = 20000;
        for (int32_t i = 0; i < kTrials; ++i) {
            schwimmenki::Plan worse, better, best;
            worse.value = 200;
            better.value = 260;
            best.value = 230;
            worseTaken += schwimmenki::isBetter(worse, best) ? 1 : 0;
            betterTaken += schwimmenki::isBetter(better, best) ? 1 : 0;
        }
        if (level == 1) {
            // Half of the fifth of the comparisons goes the wrong way.
            EXPECT_NEAR(worseTaken, kTrials / 10, kTrials / 50) << level;
            EXPECT_NEAR(betterTaken, kTrials - kTrials / 10, kTrials / 50) << level;
        } else {
            EXPECT_EQ(worseTaken, 0) << level;
            EXPECT_EQ(betterTaken, kTrials) << level;
        }
    }
}

// The plan key of two or three turns ago stops the seat from playing that exchange again; the
// key of its last turn does not.
TEST_F(SchwimmenPlayer, TheKeyHistoryStopsASwapBack) {
    for (int32_t slot = 0; slot <= 3; ++slot) {
        SCOPED_TRACE("the key in history slot " + std::to_string(slot));
        start();
        arrange({"H8 H1 P1", "C7 C6 P3", "P4 P5 K2"}, "H2 C8 K1", 1, 2, false);
        cg.gs.akspieler = 1;
        const schwimmenki::Plan planned = schwimmenki::evaluate();
        ASSERT_EQ(planned.kind, schwimmenki::kExchangeOne);
        ASSERT_NE(planned.key, 0);
        if (slot < 3) plan(1)[schwimmenki::kLastKeys + slot] = planned.key;
        decide(1);
        const bool stopped = slot == 1 || slot == 2;
        EXPECT_EQ(cg.gs.bl.lastMoveKind, stopped ? movesink::mkAnswer : movesink::mkPlayCard);
        if (stopped) {
            EXPECT_EQ(cg.gs.bl.res_ii, schwimmen::kAnswerPass);
        }
        EXPECT_EQ(plan(1)[schwimmenki::kLastKeys], planned.key) << "the newest key is the one just planned";
    }
}

// Four pros whose weighing passes the same hands round the table for ever, none reaching the 29
// a knock asks for: once the game has run long the seat to move knocks, so the game ends.
TEST_F(SchwimmenPlayer, AGameGoingRoundInCirclesEnds) {
    start({{"swapAllAllowed", "1"}, {"positiveScoring", "1"}}, 4);
    arrange({"P1 K5 K8", "C2 C7 C3", "H3 K2 H5", "H6 H4 C8"}, "K4 P7 P4", 4, 3, false);
    for (int32_t s = 1; s <= 4; ++s) {
        cg.seats[s].kind = kSeatComputer;
        cg.gs.seatSettings[s][0] = 3;
    }
    cg.gs.playSteps = 0;
    int32_t exchangesAll = 0;
    std::string why;
    const bool ended = d.runUntil(
        [&] {
            if (cg.gs.stepCounter == 4) ++exchangesAll;
            return cg.gs.phase == 5;
        },
        6000, &why);
    EXPECT_TRUE(ended) << why;
    EXPECT_GT(exchangesAll, 20) << "the position no longer circles; the test shows nothing";
    EXPECT_EQ(st().knocked, 1);
}

// The dealer takes new cards only when the stock's top three are worth more than its hand.
TEST_F(SchwimmenPlayer, TheDealerKeepsTheBetterHand) {
    struct Case {
        const char* hand;
        const char* stockTop;
        int32_t answer;
    } cases[] = {
        {"K1 P2 H3", "C8 C7 C6", schwimmen::kAnswerNewCards},
        {"C8 C7 C6", "K1 P2 H3", schwimmen::kAnswerKeep},
        {"K4 P4 H4", "C5 C6 C7", schwimmen::kAnswerKeep},  // three Jacks: 30.5 against 30
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        start();
        arrange({c.hand, "P5 P6 P7", "H5 H6 H7"}, "", 1, 2, false);
        setPile(pileStock, std::string("K2 P3 ") + c.stockTop);
        cg.gs.phase = 3;
        cg.gs.stepCounter = 0;
        cg.showBlender(schwimmen::kDecisionDealer);
        schwimmenki::aiStep();
        EXPECT_EQ(cg.gs.bl.lastMoveKind, movesink::mkAnswer);
        EXPECT_EQ(cg.gs.bl.res_ii, c.answer);
    }
}

// The seats' known cards follow the moves they see: a laid card leaves, a taken card joins, all
// three exchanged make the table's cards known.
TEST_F(SchwimmenPlayer, TheKnownCardsAndTheCollectedSuit) {
    start({}, 3);
    arrange({"K1 K2 H3", "P1 P2 P3", "H4 H5 C1"}, "C4 C5 H8", 1, 2, false);
    cg.seats[1].kind = kSeatLocalHuman;
    settleForHuman();
    skat_1::handaddk(cg.gs.knownCards[1], testsupport::card("K1"));
    cg.submitMove(movesink::mkPlayCard, 1, 1);
    settleForHuman();
    EXPECT_EQ(testsupport::names(cg.gs.knownCards[1]), "") << "the laid card is no longer known";
    EXPECT_EQ(plan(1)[schwimmenki::kSuit], 1) << "two Kreuz cards";
    cg.submitMove(movesink::mkDraw, pileTrick, 2);
    settleForHuman();
    EXPECT_EQ(testsupport::names(cg.gs.knownCards[1]), "C4") << "the taken card is known";
    // Seat 2 exchanges all three: the table's cards become known in its hand.
    const std::string table = testsupport::pileNames(pileTrick);
    cg.submitMove(movesink::mkAnswer, 0, schwimmen::kAnswerAll);
    settleForHuman();
    EXPECT_EQ(testsupport::names(cg.gs.knownCards[2]), table);
    EXPECT_EQ(testsupport::pileNames(2), table);
}

}  // namespace
