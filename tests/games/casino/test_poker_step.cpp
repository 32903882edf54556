// The poker table played through its step, the controller and the chip animation with every seat
// scripted: whole matches (blinds, all-ins with side pots, eliminations, rising blinds, the match
// end) with the money counted at every hand's end, a table without a computer player that plays on
// by itself, and a pot that cannot pay its winners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/table/gameentry.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips_anim.h"
#include "games/casino/pokerchips_draw.h"
#include "games/casino/pokerchips_layout.h"
#include "games/casino/pokerchips_table.h"
#include "support/table_projection.h"

namespace pokerstep_test {

// The scripted answer of the seat to act: its code and the raise amount.
struct Decision {
    int32_t code;
    int32_t amount = 0;
};
std::function<Decision(int32_t seat)> policy;

void scriptedStep() {
    const Decision d = policy(cg.gs.akspieler);
    cg.submitMove(movesink::mkAnswer, d.amount, d.code);
}

// Every seat answers through the computer player's role, as pokerki's will.
void scriptEverySeat() {
    gameentry::Roles r = gameentry::registered(gameid::kPoker);
    r.aiStep = scriptedStep;
    gameentry::registerGame(gameid::kPoker, r);
}

int32_t toCall(int32_t s) {
    return cg.gs.poker.currentBet - poker::seat(s).stake;
}

Decision checkOrCall(int32_t s) {
    return {toCall(s) > 0 ? poker::kCall : poker::kCheck};
}

int32_t tableMoney(int32_t n) {
    int32_t sum = 0;
    for (int32_t s = 1; s <= n; ++s)
        sum += pokerchips::chipSum(s);
    return sum;
}

// The chip seat whose marker stack holds the marker (0 dealer, 1 big blind, 2 small blind).
int32_t markerHolder(int16_t kind) {
    int32_t holder = 0;
    for (int32_t s = 1; s <= pokerchips::kChipSeats; ++s) {
        const pokerchips::TChipStack& st = pokerchips::stackOf(s, pokerchips::kChipSpecial);
        for (int32_t i = 0; i < st.count; ++i)
            if (st.slots[i].state == pokerchips::kChipAtRest && st.slots[i].value == kind)
                holder = holder == 0 ? s : -1;
    }
    return holder;
}

// A seed whose first all-in of seat 1 against seat 2 loses (found by trying).
constexpr uint32_t kSeat1LosesFirst = 1;

class PokerStepTest : public ::testing::Test {
protected:
    void SetUp() override { driver::registerKnownGames(); }
    void TearDown() override {
        policy = nullptr;
        driver::unregisterGames();
    }

    // What a match showed, hand by hand.
    struct Match {
        int32_t hands = 0;
        bool over = false;
        bool sidePot = false;
        bool eliminated = false;
        int32_t highestBlind = 0;
        int32_t seat1BrokeAt = 0;  // the hand after which seat 1 held less than the big blind
        std::string faults;
        std::string results;  // winner and points of every hand
    };

    // Plays hands until the match is over (or maxHands), checking the money at every hand's end.
    Match play(driver::Driver& d, int32_t n, int32_t stack, int32_t maxHands) {
        Match m;
        for (int32_t hand = 0; hand < maxHands; ++hand) {
            if (hand > 0) d.nextGame();
            scriptEverySeat();
            const driver::GameOutcome g = d.playGame();
            EXPECT_TRUE(g.finished) << "hand " << hand << ": " << g.message;
            if (!g.finished) break;
            if (g.failed) m.faults += g.message + "\n";
            ++m.hands;
            // The pot is paid out and no money came or went.
            EXPECT_EQ(pokerchips::chipSum(poker::kPotSeat), 0) << "hand " << hand;
            EXPECT_EQ(tableMoney(n), n * stack) << "hand " << hand;
            // Each marker lies once, at the seat of its hand.
            EXPECT_EQ(markerHolder(pokerchips::kDealerButton), cg.gs.poker.dealerSeat) << "hand " << hand;
            EXPECT_EQ(markerHolder(pokerchips::kBigBlindMarker), cg.gs.poker.bigBlindSeat) << "hand " << hand;
            EXPECT_EQ(markerHolder(pokerchips::kSmallBlindMarker), cg.gs.poker.smallBlindSeat) << "hand " << hand;
            for (int32_t s = 1; s <= n; ++s) {
                if (poker::seat(s).potLevel >= 2 && poker::seat(s).won > 0) m.sidePot = true;
                if (poker::seat(s).inHand == 0) m.eliminated = true;
            }
            m.results += std::to_string(g.result.winner) + ":";
            for (int32_t s = 1; s <= n; ++s)
                m.results += std::to_string(g.result.points[s]) + ",";
            m.results += " ";
            m.highestBlind = std::max(m.highestBlind, cg.gs.poker.bigBlind);
            if (m.seat1BrokeAt == 0 && pokerchips::chipSum(1) < cg.gs.poker.bigBlind) m.seat1BrokeAt = m.hands;
            if (d.matchOver()) {
                m.over = true;
                break;
            }
        }
        return m;
    }
};

// After two quiet hands seat 2 pushes everything in, seat 3 raises a big blind once a round,
// seat 4 folds to anything above four big blinds, seat 1 calls: all-ins of unequal stacks with
// side pots, broke seats leaving, the blinds rising every seven hands, and the match ends when
// seat 1 or all but one seat are broke.
TEST_F(PokerStepTest, ScriptedSeatsPlayAMatchToItsEndWithTheMoneyKept) {
    policy = [](int32_t s) -> Decision {
        const TPokerState& p = cg.gs.poker;
        switch (s) {
            case 2: return cg.gs.gamesPlayed >= 2 ? Decision{poker::kAllIn} : checkOrCall(s);
            case 3:
                if (poker::seat(3).mayRaise && p.roundRaises == 0) return {poker::kRaise, p.bigBlind};
                return checkOrCall(s);
            case 4: return toCall(s) > 4 * p.bigBlind ? Decision{poker::kFold} : checkOrCall(s);
            default: return checkOrCall(s);
        }
    };
    driver::Driver d;
    d.recording = false;
    driver::Options o;
    o.seed = 6;
    o.players = 4;
    o.options = {{"stack", "1"}, {"blinds", "1"}, {"interval", "2"}};
    ASSERT_TRUE(d.startMatch(gameid::kPoker, o));
    const Match m = play(d, 4, 100, 200);
    EXPECT_EQ(m.faults, "");
    EXPECT_TRUE(m.over) << m.hands << " hands: " << m.results;
    EXPECT_TRUE(m.sidePot) << m.results;
    EXPECT_TRUE(m.eliminated) << m.results;
    EXPECT_GT(m.highestBlind, 2) << "the blinds never rose in " << m.hands << " hands";
    EXPECT_NE(poker::trace().find("abc["), std::string::npos);
}

// The same match from the same seed plays the same hands: the step draws nothing of its own.
TEST_F(PokerStepTest, AMatchRepeatsFromItsSeed) {
    policy = [](int32_t s) -> Decision {
        // Seat 3 raises two big blinds whenever it may, the others call or check.
        if (s == 3 && poker::seat(3).mayRaise && cg.gs.poker.roundRaises < 2)
            return {poker::kRaise, 2 * cg.gs.poker.bigBlind};
        return checkOrCall(s);
    };
    std::string first;
    for (int32_t run = 0; run < 2; ++run) {
        driver::Driver d;
        d.recording = false;
        driver::Options o;
        o.seed = 11;
        o.players = 3;
        o.options = {{"stack", "1"}, {"blinds", "3"}, {"limit", "pot"}};
        ASSERT_TRUE(d.startMatch(gameid::kPoker, o));
        const Match m = play(d, 3, 100, 12);
        EXPECT_EQ(m.faults, "");
        if (run == 0)
            first = m.results;
        else
            EXPECT_EQ(m.results, first);
    }
    EXPECT_FALSE(first.empty());
}

// When the computer plays every seat, seat 1 too, a match goes on once seat 1 is broke, until one
// seat alone can pay the big blind; at a player's table it ends with seat 1's money.
TEST_F(PokerStepTest, ASelfPlayMatchGoesOnOnceSeatOneIsBroke) {
    // Seat 1 pushes everything in every hand, seat 2 calls it, seat 3 folds to any bet.
    policy = [](int32_t s) -> Decision {
        if (s == 1) return {poker::kAllIn};
        if (s == 3) return {toCall(s) > 0 ? poker::kFold : poker::kCheck};
        return checkOrCall(s);
    };
    for (const bool selfPlay : {true, false}) {
        SCOPED_TRACE(selfPlay ? "self-play" : "a player's table");
        driver::Driver d;
        d.recording = false;
        driver::Options o;
        o.seed = kSeat1LosesFirst;
        o.players = 3;
        o.options = {{"stack", "1"}, {"blinds", "3"}};
        ASSERT_TRUE(d.startMatch(gameid::kPoker, o));
        EXPECT_EQ(poker::isSelfPlay(), true) << "the driver plays seat 1 by the computer";
        if (!selfPlay) poker::setSelfPlaySwitch(nullptr);
        const Match m = play(d, 3, 100, 300);
        EXPECT_EQ(m.faults, "");
        ASSERT_TRUE(m.over) << m.hands << " hands: " << m.results;
        ASSERT_NE(m.seat1BrokeAt, 0) << m.results;
        EXPECT_EQ(pokerchips::chipSum(1), 0);
        if (selfPlay) {
            EXPECT_GT(m.hands, m.seat1BrokeAt) << m.results;
            EXPECT_EQ(pokerchips::chipSum(2) + pokerchips::chipSum(3), 300);
            EXPECT_LT(std::min(pokerchips::chipSum(2), pokerchips::chipSum(3)), cg.gs.poker.bigBlind) << m.results;
        } else {
            EXPECT_EQ(m.hands, m.seat1BrokeAt) << m.results;
            EXPECT_GE(pokerchips::chipSum(3), cg.gs.poker.bigBlind) << m.results;
        }
    }
}

// Without a computer player registered the computer seats still answer (they check or call), so
// a hand comes to its end instead of waiting for ever.
TEST_F(PokerStepTest, WithoutAComputerPlayerTheSeatsCheckOrCallToTheEnd) {
    driver::Driver d;
    d.recording = false;
    driver::Options o;
    o.seed = 3;
    o.players = 3;
    ASSERT_TRUE(d.startMatch(gameid::kPoker, o));
    // The program registers its computer player with the rules; take it out again.
    gameentry::Roles r = gameentry::registered(gameid::kPoker);
    r.aiStep = nullptr;
    gameentry::registerGame(gameid::kPoker, r);
    ASSERT_FALSE(gameentry::has(gameid::kPoker, &gameentry::Roles::aiStep));
    const driver::GameOutcome g = d.playGame();
    ASSERT_TRUE(g.finished) << g.message;
    EXPECT_FALSE(g.failed) << g.message;
    EXPECT_EQ(tableMoney(3), 3 * 200);
    // Everybody called the big blind and checked on: three seats went to the showdown.
    int32_t shown = 0;
    for (int32_t s = 1; s <= 3; ++s)
        if (poker::seat(s).action == poker::kAtShowdown) ++shown;
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(spieler[12].count, 5) << "flop, turn and river";
    for (int32_t s = 1; s <= 3; ++s)
        EXPECT_EQ(spieler[s].count, 2) << "seat " << s;
    EXPECT_EQ(spieler[11].count, 52 - 5 - 6);
    // The board lies in a row, each card in its own place, not heaped on one spot.
    const float row[5] = {-350, -170, 10, 190, 370};
    for (int32_t i = 1; i <= 5; ++i)
        EXPECT_EQ(spieler[12].k[i].pose.x, row[i - 1]) << "board card " << i;
}

// The stock lies apart from the board's row: placed where every other game keeps its stock it lay
// over the board's second card.
TEST_F(PokerStepTest, TheStockLiesApartFromTheBoard) {
    policy = checkOrCall;
    driver::Driver d;
    d.recording = false;
    driver::Options o;
    o.seed = 4;
    o.players = 6;
    ASSERT_TRUE(d.startMatch(gameid::kPoker, o));
    scriptEverySeat();
    std::string why;
    ASSERT_TRUE(d.runUntil([] { return spieler[12].count >= 3; }, 20000, &why)) << why;
    const TPose& stock = spieler[11].basePose;
    const TPose& board = spieler[12].basePose;
    // A card lies about 180 wide on the table; the board's places stand 180 apart.
    for (int32_t i = 1; i <= 5; ++i) {
        const float x = board.x + spieler[12].k[i].pose.x;
        EXPECT_GT(std::abs(stock.x - x), 180.0f) << "board place " << i << " at " << x << ", stock at " << stock.x
                                                 << " (board " << board.x << "," << board.z << ", stock z " << stock.z << ")";
    }
}

// A player sees the whole stock, and it lies over no seat's name plate or portrait and over none of
// the board's cards, at any player count, in the window shapes a player meets.
TEST_F(PokerStepTest, TheStockLiesInSightClearOfThePortraitsAndTheBoard) {
    policy = checkOrCall;
    struct Window {
        int32_t w, h;
    };
    for (int32_t players = 2; players <= 6; ++players) {
        driver::Driver d;
        d.recording = false;
        driver::Options o;
        o.seed = 4;
        o.players = players;
        ASSERT_TRUE(d.startMatch(gameid::kPoker, o));
        scriptEverySeat();
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return spieler[12].count >= 5; }, 20000, &why)) << why;
        for (const Window win : {Window{640, 480}, Window{1280, 720}, Window{1920, 1080}}) {
            SCOPED_TRACE(std::to_string(players) + " seats, " + std::to_string(win.w) + "x" + std::to_string(win.h));
            const testsupport::TableProjection view(win.w, win.h);
            const std::vector<testsupport::WindowPoint> stock = view.pilePoints(11);
            ASSERT_FALSE(stock.empty());
            testsupport::WindowBox box;
            for (const testsupport::WindowPoint& p : stock) {
                EXPECT_TRUE(p.x >= 0 && p.x <= win.w && p.y >= 0 && p.y <= win.h) << p.x << "," << p.y;
                box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
                box.bottom = std::min(box.bottom, p.y), box.top = std::max(box.top, p.y);
            }
            auto overlaps = [&](const testsupport::WindowBox& b) {
                return box.left < b.right && b.left < box.right && box.bottom < b.top && b.bottom < box.top;
            };
            for (int32_t s = 2; s <= players; ++s)
                EXPECT_FALSE(overlaps(view.plateAndPortrait(s, 144))) << "seat " << s << "'s plate and portrait";
            const std::vector<testsupport::WindowBox> board = view.cardBoxes(12);
            for (size_t i = 0; i < board.size(); ++i)
                EXPECT_FALSE(overlaps(board[i])) << "board card " << i + 1;
        }
    }
}

// The dealer button and the blind markers carry letters: wherever one rests, the player reads it
// the right way up (turned by at most a quarter turn), the marker before the player as those
// across the table.
TEST_F(PokerStepTest, EveryMarkerReadsTheRightWayUpForThePlayer) {
    policy = checkOrCall;
    for (int32_t players : {2, 4, 6}) {
        SCOPED_TRACE(std::to_string(players) + " seats");
        driver::Driver d;
        d.recording = false;
        driver::Options o;
        o.seed = 4;
        o.players = players;
        ASSERT_TRUE(d.startMatch(gameid::kPoker, o));
        scriptEverySeat();
        int32_t seen = 0;
        // Over three hands the markers move round the table: seat 1 holds one at some point.
        for (int32_t hand = 0; hand < 3; ++hand) {
            if (hand > 0) {
                if (d.matchOver()) break;
                d.nextGame();
                scriptEverySeat();
            }
            std::string why;
            ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 4 && pokerchips::animator()->moveCount() == 0; },
                                   20000, &why))
                << why;
            for (int32_t s = 1; s <= players; ++s) {
                const pokerchips::TChipStack& st = pokerchips::stackOf(s, pokerchips::kChipSpecial);
                for (int32_t i = 0; i < st.count; ++i) {
                    if (st.slots[i].state != pokerchips::kChipAtRest) continue;
                    const float c = pokerchips::tablePoseOf(s, pokerchips::kChipSpecial,
                                                            pokerchips::restPoseOf(s, pokerchips::kChipSpecial, i)).c;
                    const float fromUpright = std::abs(std::remainder(c - 180.0f, 360.0f));
                    EXPECT_LE(fromUpright, 90.0f) << "seat " << s << ", marker " << st.slots[i].value << " turned " << c;
                    if (s == 1) ++seen;
                }
            }
            ASSERT_TRUE(d.playGame().finished);
        }
        EXPECT_GT(seen, 0) << "seat 1 never held a marker";
    }
}

// A pot that holds less than its winners' shares pays what it holds, says so once, and the hand
// ends; asking it to make change would never end.
TEST_F(PokerStepTest, APotShortOfItsWinnersPaysWhatItHoldsAndTheHandEnds) {
    policy = checkOrCall;
    driver::Driver d;
    d.recording = false;
    driver::Options o;
    o.seed = 9;
    o.players = 2;
    ASSERT_TRUE(d.startMatch(gameid::kPoker, o));
    scriptEverySeat();
    // Play to the payout step, then take a chip out of the pot behind the game's back.
    std::string why;
    ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 4 && cg.gs.stepCounter == 12; }, 20000, &why)) << why;
    const int32_t pot = pokerchips::chipSum(poker::kPotSeat);
    ASSERT_GE(pot, 4);
    pokerchips::TChipStack& ones = pokerchips::stackOf(poker::kPotSeat, pokerchips::kChip1);
    ASSERT_GT(ones.count, 0);
    ones.count -= 1;
    const driver::GameOutcome g = d.playGame();
    ASSERT_TRUE(g.finished) << g.message;
    int32_t shortfalls = 0;
    for (const driver::Box& b : d.boxes)
        if (b.text.find("Pot reicht nicht") != std::string::npos) ++shortfalls;
    EXPECT_EQ(shortfalls, 1);
    EXPECT_EQ(pokerchips::chipSum(poker::kPotSeat), 0);
    EXPECT_EQ(tableMoney(2), 2 * 200 - 1);
}

// The four bet buttons of the bar follow the seat's raise: hidden under the split limit, the
// raising pair while the offer can grow within the seat's money and the limit, the lowering pair
// while the offer is above the minimum.
TEST_F(PokerStepTest, TheBetButtonsFollowTheOfferTheMoneyAndTheLimit) {
    driver::Driver d;
    d.recording = false;
    driver::Options o;
    o.players = 2;
    ASSERT_TRUE(d.startMatch(gameid::kPoker, o));
    std::string why;
    ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 4 && cg.gs.subState == 3; }, 20000, &why)) << why;
    struct Case {
        const char* name;
        uint8_t split;
        uint8_t mayRaise;
        int32_t proposed, minimum, limit;
        bool shown, up, down;
    } cases[] = {
        {"split limit", 1, 1, 4, 2, 4, false, false, false},
        {"at the minimum", 0, 1, 2, 2, 1000000, true, true, false},
        {"above the minimum", 0, 1, 6, 2, 1000000, true, true, true},
        {"at the limit", 0, 1, 6, 2, 6, true, false, true},
        {"beyond the money", 0, 1, 500, 2, 1000000, true, false, true},
        {"no raise allowed", 0, 0, 4, 2, 1000000, true, false, true},
    };
    const int32_t dlg = tablepanels::di_ingamedialog;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPokerState& p = cg.gs.poker;
        p.splitLimit = c.split;
        p.proposedRaise = c.proposed;
        p.minRaise = c.minimum;
        p.raiseLimit = c.limit;
        poker::seat(cg.gs.akspieler).mayRaise = c.mayRaise;
        poker::updateBetButtons();
        for (int32_t i = 1; i <= 4; ++i) {
            EXPECT_EQ(panelui::isVisible(dlg, tablepanels::barBetButtons[i]), c.shown) << "button " << i;
            const bool expected = c.shown && (i % 2 == 1 ? c.up : c.down);
            EXPECT_EQ(panelui::isEnabled(dlg, tablepanels::barBetButtons[i]), expected) << "button " << i;
        }
    }
    // The panel's texts: the pot and the stake to match as money.
    cg.gs.poker.pot = 12;
    cg.gs.poker.currentBet = 4;
    cg.gs.poker.currencyMode = 2;
    EXPECT_EQ(poker::potLabelText(), "Pot: " + pokerchips::moneyText(12, false));
    EXPECT_EQ(poker::stakeLabelText(), "Einsatz: " + pokerchips::moneyText(4, false));
}

// A seat's status line is its speech while the speech is fresh, else its table label; "leer" is
// the mark of no speech.
TEST(PokerStatusLine, FreshSpeechElseTheLabel) {
    struct Case {
        const char* speech;
        float age;
        const char* shown;
        bool bubble;
    } cases[] = {
        {"Ich erhöhe", 0.0f, "Ich erhöhe", true},
        {"Ich erhöhe", 0.99f, "Ich erhöhe", true},
        {"Ich erhöhe", 1.0f, "Erhöht um", false},
        {"leer", 0.0f, "Erhöht um", false},
        {"", 0.0f, "Erhöht um", false},
    };
    for (const Case& c : cases) {
        TBetSeat& b = poker::seat(3);
        b.speech.set(c.speech);
        b.speechAge = c.age;
        b.label.set("Erhöht um");
        EXPECT_EQ(poker::seatStatusText(3), c.shown) << c.speech << " " << c.age;
        EXPECT_EQ(poker::speechShows(3), c.bubble) << c.speech << " " << c.age;
    }
    cg.gs.poker.seats[3] = TBetSeat();
}

}  // namespace pokerstep_test
