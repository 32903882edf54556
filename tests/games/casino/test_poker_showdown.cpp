// The end of a poker hand and the match: the showdown with its best-five marks, main and side
// pots on hand-worked stakes, the result text, the tension, the blind schedule, places and the
// match's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/results/gameresult.h"
#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "games/casino/poker.h"
#include "games/casino/poker_table.h"
#include "support/cardtext.h"

namespace pokershowdown_test {

using pokertest::PokerTable;
using pokertest::Reaction;
using pokertest::ReactionRecorder;
using pokertest::chips;

// 2 Kreuz, 3 Pik, 4 Herz, 9 Karo, Jack Kreuz: no straight, no flush with any pair below.
constexpr const char* kBoard = "K9 P10 H11 C3 K4";

void lay(int32_t pile, const std::string& names) {
    const THand h = testsupport::hand(names);
    TSpieler& p = spieler[pile];
    p.count = h.anz;
    for (int32_t i = 1; i <= h.anz; ++i) {
        p.k[i] = TCard();
        p.k[i].rank = h.k[i].rank;
        p.k[i].suit = h.k[i].suit;
    }
}

class PokerShowdownTest : public ::testing::Test {
protected:
    void SetUp() override { poker::setCardOrder(); }
    void TearDown() override {
        for (int32_t p = 1; p <= 12; ++p)
            spieler[p].count = 0;
    }
};

// Hole cards by their pair: Aces (two suits each way), Kings, Queens, Tens.
const char* hole(char c) {
    switch (c) {
        case 'A': return "H8 C8";
        case 'a': return "K8 P8";
        case 'K': return "H6 C6";
        case 'Q': return "H5 C5";
        case 'T': return "H7 C7";
        default: return "";
    }
}

TEST_F(PokerShowdownTest, MainAndSidePotsOnHandWorkedStakes) {
    struct Case {
        const char* name;
        const char* hands;  // per seat: its pair letter, '-' no cards
        std::vector<uint8_t> inHand;
        std::vector<int32_t> stakes;
        std::vector<int32_t> won;
        std::vector<int32_t> potLevel;
    } cases[] = {
        {"a tie splits the pot; the odd unit goes to the later seat", "AaK", {1, 1, 2}, {5, 5, 1}, {5, 6, 0}, {1, 1, 0}},
        {"a short all-in winner takes the main pot only", "AKQ", {1, 1, 1}, {10, 50, 50}, {30, 80, 0}, {1, 2, 0}},
        {"several side pots", "AKQT", {1, 1, 1, 1}, {10, 30, 60, 60}, {40, 60, 60, 0}, {1, 2, 3, 0}},
        {"a folded seat pays but never wins", "AKQ", {2, 1, 1}, {20, 20, 20}, {0, 60, 0}, {0, 1, 0}},
        {"everybody else folded", "-K-", {2, 1, 2}, {2, 4, 4}, {0, 10, 0}, {0, 1, 0}},
        {"a tie with a short all-in: the main pot split, the side pot to the deeper seat", "AaK", {1, 1, 1},
         {10, 40, 40}, {15, 75, 0}, {1, 1, 0}},
        {"the bet nobody called goes back", "KA", {1, 1}, {20, 8}, {12, 16}, {2, 1}},
        {"a three-way tie of ten units: the cut thirds go to the last winner", "AaA-", {1, 1, 1, 2}, {3, 3, 3, 1},
         {3, 3, 4, 0}, {1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t n = static_cast<int32_t>(c.stakes.size());
        PokerTable t(n, std::vector<int32_t>(static_cast<size_t>(n), 100), 4);
        lay(pileTrick, c.hands[0] == '-' && c.hands[1] == 'K' ? "" : kBoard);
        int32_t pot = 0;
        for (int32_t s = 1; s <= n; ++s) {
            lay(s, hole(c.hands[s - 1]));
            cg.gs.poker.seats[s].inHand = c.inHand[static_cast<size_t>(s - 1)];
            cg.gs.poker.seats[s].stake = c.stakes[static_cast<size_t>(s - 1)];
            pot += c.stakes[static_cast<size_t>(s - 1)];
        }
        cg.gs.poker.pot = pot;
        ASSERT_TRUE(poker::dividePot(true));
        int32_t paid = 0;
        for (int32_t s = 1; s <= n; ++s) {
            const TBetSeat& b = cg.gs.poker.seats[s];
            EXPECT_EQ(b.won, c.won[static_cast<size_t>(s - 1)]) << "seat " << s;
            EXPECT_EQ(b.potLevel, c.potLevel[static_cast<size_t>(s - 1)]) << "seat " << s;
            EXPECT_EQ(b.winner, b.won > 0 ? 1 : 0) << "seat " << s;
            paid += b.won;
        }
        EXPECT_EQ(paid, pot) << "the whole pot is paid";
        EXPECT_TRUE(t.boxes.texts().empty());
    }
}

TEST_F(PokerShowdownTest, TheBestFiveMarksNameTheSeatsCardsInItsHand) {
    PokerTable t(2, {100, 100}, 4);
    lay(pileTrick, kBoard);
    lay(1, hole('A'));
    lay(2, "H9 C10");  // 2 and 3: two pairs, 3s and 2s
    poker::rankAllSeats();
    const TPokerState& p = cg.gs.poker;
    std::string marks1, marks2;
    for (int32_t i = 1; i <= 7; ++i) {
        marks1 += std::to_string(p.seats[1].bestFiveMarks[i]);
        marks2 += std::to_string(p.seats[2].bestFiveMarks[i]);
    }
    EXPECT_EQ(marks1, "1100111");  // A A J 9 4
    EXPECT_EQ(marks2, "1111001");  // 3 3 2 2 J
    EXPECT_EQ(p.seats[1].winner, 0);
    EXPECT_EQ(p.seats[2].winner, 1);
}

TEST_F(PokerShowdownTest, ThePotTextNamesMainAndSidePotWinnersAndTheSeatsThatWentOut) {
    PokerTable t(3, {0, 0, 95}, 4);
    cg.playerNames[1].set("Anna");
    cg.playerNames[2].set("Bert");
    cg.playerNames[3].set("Cleo");
    TPokerState& p = cg.gs.poker;
    p.seats[1].winner = 1, p.seats[1].potLevel = 1, p.seats[1].won = 30;
    p.seats[2].winner = 1, p.seats[2].potLevel = 2, p.seats[2].won = 80;
    // Anna had gone all in: with her winnings she plays on. Bert too; Cleo keeps too little.
    chips[3] = 3;
    EXPECT_EQ(poker::potText(), "Pot geht an: Anna (750 €)\rSidepot: Bert (2000 €). Cleo ist ausgeschieden.");
    chips[3] = 95;
    p.seats[2].won = 0, p.seats[2].winner = 0;
    p.seats[1].won = 2;
    EXPECT_EQ(poker::potText(), "Pot geht an: Anna (50 €). Anna, Bert sind ausgeschieden.");
    for (int32_t s = 1; s <= 3; ++s)
        cg.playerNames[s].set("");
}

// The English program's words for the result line and the seat left alone with the pot.
std::string englishPokerWords(const std::string& key, const std::string&, const std::string&, const std::string&,
                              const std::string&) {
    if (key == "f_poker_potgehtan") return "Pot goes to";
    if (key == "f_poker_sidepot") return "Side pot";
    if (key == "f_poker_istraus") return "is out.";
    if (key == "f_poker_sindraus") return "are out.";
    if (key == "f_poker_gewinnt") return "Wins";
    return std::string();
}

// The result line and the lone winner's word are the program's own: the English program says
// them in English, whichever names the poker terms option gives the hands and actions (a German
// program with the English terms keeps "Gewinnt"). Costs under a millisecond.
TEST_F(PokerShowdownTest, TheResultLineAndTheLoneWinnersWordAreInTheProgramsLanguage) {
    textseam::setFragmentLookup(englishPokerWords);
    for (const uint8_t german : {0, 1}) {
        SCOPED_TRACE(german ? "German poker terms" : "English poker terms");
        PokerTable t(3, {0, 0, 95}, 4);
        TPokerState& p = cg.gs.poker;
        p.germanText = german;
        cg.playerNames[1].set("Anna");
        cg.playerNames[2].set("Bert");
        cg.playerNames[3].set("Cleo");
        p.seats[1].winner = 1, p.seats[1].potLevel = 1, p.seats[1].won = 30;
        p.seats[2].winner = 1, p.seats[2].potLevel = 2, p.seats[2].won = 80;
        chips[3] = 3;
        EXPECT_EQ(poker::potText(), "Pot goes to: Anna (750 €)\rSide pot: Bert (2000 €). Cleo is out.");
        chips[3] = 95;
        p.seats[2].won = 0, p.seats[2].winner = 0;
        p.seats[1].won = 2;
        EXPECT_EQ(poker::potText(), "Pot goes to: Anna (50 €). Anna, Bert are out.");
        // The others folded: seat 2 is left alone with the pot.
        p.seats[1].inHand = p.seats[3].inHand = 2;
        poker::refreshSeatLabels();
        EXPECT_EQ(p.seats[2].label.str(), "Wins");
        for (int32_t s = 1; s <= 3; ++s)
            cg.playerNames[s].set("");
    }
    textseam::setFragmentLookup(nullptr);
}

TEST_F(PokerShowdownTest, TheHandsResultIsWhatEachSeatWonMinusItsStake) {
    PokerTable t(3, {100, 100, 100}, 4);
    TPokerState& p = cg.gs.poker;
    p.seats[1].stake = 10, p.seats[1].won = 15, p.seats[1].winner = 1;
    p.seats[2].stake = 10, p.seats[2].won = 15, p.seats[2].winner = 1;
    p.seats[2].label.set("Zwei Paare");
    p.seats[3].stake = 10;
    const TGameResult r = poker::handResult();
    EXPECT_EQ(r.skip, 0);
    EXPECT_EQ(r.points[1], 5);
    EXPECT_EQ(r.points[2], 5);
    EXPECT_EQ(r.points[3], -10);
    EXPECT_EQ(r.winner, 2);
    EXPECT_EQ(r.text, "Zwei Paare");
}

TEST_F(PokerShowdownTest, TheTensionFollowsSeatOnesRisk) {
    struct Case {
        const char* name;
        int32_t n, gamesPlayed, earlier;  // earlier: history entries of 100 before the hand
        bool alone, allIn;
        int32_t pot, tension;
    } cases[] = {
        {"the first hand", 6, 0, 0, false, true, 10, 180},
        {"seat 1 all in at the second hand", 6, 1, 0, false, true, 10, 600},
        {"a quiet second hand", 6, 1, 0, false, false, 10, 0},
        {"seat 1 alone with a small pot is no risk", 6, 1, 0, true, false, 10, 0},
        {"seat 1 took a pot of five big blinds, after seven tense hands", 2, 7, 7, true, false, 20, 385},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PokerTable t(c.n, std::vector<int32_t>(static_cast<size_t>(c.n), 100), 4);
        TPokerState& p = cg.gs.poker;
        cg.gs.gamesPlayed = c.gamesPlayed;
        for (int32_t i = 0; i < c.earlier; ++i)
            p.tensionHistory[i] = 100;
        if (c.alone)
            for (int32_t s = 2; s <= c.n; ++s)
                p.seats[s].inHand = 2;
        p.seats[1].allIn = c.allIn ? 1 : 0;
        p.pot = c.pot;
        poker::updateTension();
        EXPECT_EQ(p.tension, c.tension);
        EXPECT_EQ(p.tensionHistory[0], c.tension == 0 ? 0 : 100);
    }
}

// Three seats, a big blind of 4 and stacks of 200: the main pot's only winner is glad by how much
// it won, the seat that lost most is annoyed by how much it put in, each by its chance.
TEST(PokerComments, TheWinnerAndTheBiggestLoserCommentOnTheResult) {
    struct SeatFacts {
        uint8_t inHand;
        int32_t stake, won, potLevel, chips;
        float chance, cardsValue;  // chance in percent
    };
    struct Case {
        const char* name;
        std::vector<SeatFacts> seats;
        std::vector<Reaction> reactions;
    } cases[] = {
        {"thirty big blinds won; ten lost on a good hand",
         {{1, 24, 0, 0, 500, 50, 8}, {1, 40, 120, 1, 500, 55, 0}, {1, 40, 0, 0, 500, 80, 8}},
         {{2, 0, 3, 3, 92}, {3, 0, -1, -2, 98}}},
        {"a win as large as the winner's reach, a loss of half the loser's",
         {{1, 4, 0, 0, 20, 50, 8}, {1, 10, 30, 1, 20, 35, 0}, {1, 16, 0, 0, 16, 20, 8}},
         {{2, 0, 2, 1, 95}, {3, 0, -2, -3, 84}}},
        {"a win of twice the reach; everything lost, the folded seat not counted",
         {{1, 60, 0, 0, 0, 76, 8}, {1, 30, 100, 1, 15, 45, 0}, {2, 60, 0, 0, 40, 0, 0}},
         {{2, 0, 3, 2, 93}, {1, 0, -3, -3, 100}}},
        {"small amounts and a weak losing hand say nothing",
         {{1, 4, 0, 0, 100, 50, 8}, {1, 4, 11, 1, 100, 50, 0}, {1, 3, 0, 0, 100, 90, 4}},
         {}},
        {"two winners of the main pot: no joy", {{1, 8, 8, 1, 100, 50, 0}, {1, 8, 8, 1, 100, 50, 0}, {1, 0, 0, 0, 100, 0, 0}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PokerTable t(3, {0, 0, 0}, 4);
        ReactionRecorder sound;
        for (int32_t s = 1; s <= 3; ++s) {
            const SeatFacts& f = c.seats[static_cast<size_t>(s - 1)];
            TBetSeat& b = cg.gs.poker.seats[s];
            b.inHand = f.inHand, b.stake = f.stake, b.won = f.won, b.potLevel = f.potLevel;
            b.winner = f.won > 0 ? 1 : 0;
            b.winChance = f.chance * 2.55f;
            b.cardsValue = f.cardsValue;
            chips[s] = f.chips;
        }
        EXPECT_EQ(poker::commentOnResult(), !c.reactions.empty());
        EXPECT_EQ(sound.reactions, c.reactions);
    }
    // Alone in the hand the winner speaks only every other time, and more quietly.
    int32_t spoke = 0;
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        rng::setSeed(seed);
        PokerTable t(3, {0, 30, 0}, 4);
        ReactionRecorder sound;
        cg.gs.poker.seats[1].inHand = cg.gs.poker.seats[3].inHand = 2;
        TBetSeat& b = cg.gs.poker.seats[2];
        b.stake = 10, b.won = 40, b.potLevel = 1, b.winner = 1;
        b.winChance = 255;
        poker::commentOnResult();
        for (const Reaction& r : sound.reactions) EXPECT_EQ(r, (Reaction{2, 0, 2, 1, 65}));
        spoke += static_cast<int32_t>(sound.reactions.size());
    }
    EXPECT_GT(spoke, 30);
    EXPECT_LT(spoke, 70);
}

TEST(PokerMatch, TheBlindScheduleDoublesUntilHalfTheStackThenAddsIt) {
    struct Case {
        const char* name;
        int32_t gamesPlayed, interval, bb, richest, next;
    } cases[] = {
        {"60 doubles", 10, 10, 60, 200, 120},
        {"120 grows by half the stack", 20, 10, 120, 300, 220},
        {"not yet time", 9, 10, 60, 200, 60},
        {"nobody could pay twice the blind", 10, 10, 60, 119, 60},
        {"blinds never rise", 10, 100000, 60, 200, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PokerTable t(3, {c.richest, 50, 50}, c.bb);
        cg.gs.gamesPlayed = c.gamesPlayed;
        cg.gs.poker.blindInterval = c.interval;
        cg.gs.poker.startingStack = 200;
        EXPECT_EQ(poker::blindForNextHand(), c.next);
    }
}

TEST(PokerMatch, BrokeSeatsShareTheirPlaceAndLeaveTheMatch) {
    PokerTable t(4, {50, 2, 0, 100}, 4);
    cg.gs.gamesPlayed = 12;
    EXPECT_EQ(poker::humanPlace(), 2);
    poker::markEliminatedSeats(true);
    EXPECT_EQ(cg.gs.poker.seats[2].place, 3);
    EXPECT_EQ(cg.gs.poker.seats[3].place, 3);
    EXPECT_EQ(cg.gs.poker.seats[2].inHand, 1) << "kept";
    poker::markEliminatedSeats(false);
    EXPECT_EQ(cg.gs.poker.seats[2].inHand, 0);
    EXPECT_EQ(cg.gs.poker.seats[3].eliminatedAtHand, 12);
    EXPECT_EQ(cg.gs.poker.seats[1].place, 0);
    EXPECT_EQ(poker::seatsInGame(), 2);
    EXPECT_EQ(poker::humanPlace(), 2);
    chips[4] = 1;
    EXPECT_EQ(poker::humanPlace(), 1);
}

TEST(PokerMatch, TheMatchEndsWithOneSeatLeftOrSeatOneBroke) {
    struct Case {
        const char* name;
        std::vector<int32_t> stacks;
        bool over;
    } cases[] = {
        {"two can pay", {100, 100, 0}, false},
        {"one seat left", {100, 0, 0}, true},
        {"seat 1 broke", {1, 100, 100}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PokerTable t(3, c.stacks, 4);
        cg.gs.gamesPlayed = 3;
        EXPECT_EQ(poker::isMatchOver(nullptr), c.over);
    }
}

}  // namespace pokershowdown_test
