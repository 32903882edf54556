// Schwimmen's rules and flow on hand-worked cases, played through the real controller by the
// headless driver with every seat moved by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "core/moves/glu_moves.h"
#include "core/table/envparam.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_layout.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "framework/ozkframework.h"
#include "games/drawdiscard/schwimmen.h"
#include "games/gameoptions.h"
#include "support/cardtext.h"
#include "support/programs.h"
#include "support/tempdir.h"

namespace {

using testsupport::card;

// The piles that hold Schwimmen's 32 cards.
const int32_t kPiles[] = {1, 2, 3, 4, 5, 6, pileStock, pileTrick, schwimmen::pilePutAway, schwimmen::pileSetAside};


class SchwimmenTest : public ::testing::Test {
protected:
    void SetUp() override { driver::registerKnownGames(); }
    void TearDown() override {
        gameoptions::setReader(gameid::kSchwimmen, nullptr);
        driver::unregisterGames();
    }

    TSchwimmenState& st() { return cg.gs.schwimmen; }

    // A new match with the standard rules and the options given; every seat is moved by the test.
    void start(std::map<std::string, std::string> options = {}, int32_t players = 4, uint32_t seed = 5) {
        driver::Options o;
        o.seed = seed;
        o.players = players;
        o.options = std::move(options);
        ASSERT_TRUE(d.startMatch(gameid::kSchwimmen, o));
        for (int32_t s = 1; s <= players; ++s)
            cg.seats[s].kind = kSeatLocalHuman;
        settle();
    }

    // The program's German texts, so the result texts read as the player sees them.
    void useProgramTexts() {
        d.framework().baseFolder = testsupport::sourceDir();
        d.framework().settingsFolder = dir.path();
        d.framework().localizefrags();
    }

    // Frames until a decision is open or the game is over.
    void settle() {
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return cg.gs.bl.inputState == 2 || cg.gs.phase == 5; }, 3000, &why))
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

    // A table laid out by hand in the play phase: the hands of seats 1..n and the table; the
    // stock holds the rest of the 32 cards in their unshuffled order. The seat's turn starts.
    void arrange(const std::vector<std::string>& hands, const std::string& table, int32_t seat) {
        std::set<std::pair<int, int>> used;
        for (size_t i = 0; i < hands.size(); ++i) {
            setPile(static_cast<int32_t>(i) + 1, hands[i]);
            const THand h = testsupport::hand(hands[i]);
            for (int32_t k = 1; k <= h.anz; ++k)
                used.insert({h.k[k].rank, h.k[k].suit});
        }
        setPile(pileTrick, table);
        const THand t = testsupport::hand(table);
        for (int32_t k = 1; k <= t.anz; ++k)
            used.insert({t.k[k].rank, t.k[k].suit});
        std::string stock;
        for (int32_t rank = 1; rank <= 8; ++rank)
            for (int32_t suit = 1; suit <= 4; ++suit)
                if (!used.count({rank, suit}))
                    stock += testsupport::name(skat_1::makeCard(rank, suit)) + " ";
        setPile(pileStock, stock);
        setPile(schwimmen::pilePutAway, "");
        setPile(schwimmen::pileSetAside, "");
        cg.gs.akspieler = seat;
        st().knocked = 0;
        st().knockTurns = 0;
        st().passCount = 0;
        st().insertPosition = 0;
        cg.gs.phase = 4;
        cg.gs.stepCounter = 0;
        cg.gs.bl.inputState = 0;
        settle();
    }

    // Every card of the game, each once, wherever it lies.
    static std::set<std::pair<int, int>> cardsInPlay(int32_t* total) {
        std::set<std::pair<int, int>> seen;
        *total = 0;
        for (int32_t p : kPiles)
            for (int32_t i = 1; i <= spieler[p].count; ++i) {
                seen.insert({spieler[p].k[i].rank, spieler[p].k[i].suit});
                ++*total;
            }
        return seen;
    }
    static void expectAll32InPlay() {
        int32_t total = 0;
        const std::set<std::pair<int, int>> seen = cardsInPlay(&total);
        EXPECT_EQ(total, 32);
        EXPECT_EQ(seen.size(), 32u);
        for (const auto& c : seen) {
            EXPECT_GE(c.first, 1);
            EXPECT_LE(c.first, 8);
        }
    }

    void lay(int32_t position) {
        cg.submitMove(movesink::mkPlayCard, cg.gs.akspieler, position);
        settle();
    }
    void take(int32_t position) {
        cg.submitMove(movesink::mkDraw, pileTrick, position);
        settle();
    }
    void answer(int32_t value) {
        cg.submitMove(movesink::mkAnswer, 0, value);
        settle();
    }
    // The show-down as the knock sequence ends in it, and the game's result.
    const TGameResult& showDown() {
        cg.gs.stepCounter = 30;
        cg.gs.bl.inputState = 0;
        settle();
        EXPECT_EQ(cg.gs.phase, 5);
        return d.results.back();
    }

    testsupport::TempDir dir;
    driver::Driver d;
};

// --- Values, deck, sort -----------------------------------------------------------------------------

TEST_F(SchwimmenTest, HandValuesWithAndWithoutThreeOfAKind) {
    struct Case {
        const char* hand;
        bool threeOfAKind;
        int32_t value;
        const char* text;
    } cases[] = {
        {"K8 K7 K6", false, 310, "31"},    // Ace, 10, King of one suit
        {"K8 K7 K6", true, 310, "31"},     //
        {"H4 H5 P8", false, 200, "20"},    // Jack and Queen beat a lone Ace
        {"K1 K2 K3", false, 240, "24"},    // 7, 8, 9
        {"C8 C1 P7", false, 180, "18"},    //
        {"K1 P1 H1", false, 70, "7"},      // three 7s without the option
        {"K1 P1 H1", true, 305, "30,5"},   // and with it
        {"K6 P6 C6", true, 305, "30,5"},   // three Kings
        {"K8 P8 H8", false, 110, "11"},    // three Aces without the option
        {"K8 P8 H8", true, 310, "31"},     // and with it: a Knack
        {"K8 K7 P8", true, 210, "21"},     // two Aces are no three of a kind
        {"K7 K8 K6 P8", true, 310, "31"},  // a fourth card of another suit changes nothing
        {"", false, 0, "0"},
    };
    start();
    for (const Case& c : cases) {
        st().threeOfAKind = c.threeOfAKind ? 1 : 0;
        setPile(6, c.hand);
        EXPECT_EQ(schwimmen::handValue(spieler[6]), c.value) << c.hand << " " << c.threeOfAKind;
        EXPECT_EQ(schwimmen::listValue(testsupport::hand(c.hand)), c.value) << c.hand;
        EXPECT_EQ(schwimmen::valueText(c.value), c.text) << c.value;
    }
    EXPECT_EQ(schwimmen::valueText(295), "29,5");
}

TEST_F(SchwimmenTest, TheDeckBeforeTheShuffleAndTheSortOrder) {
    start();
    schwimmen::fillDeck();
    std::string expected;
    for (int32_t rank = 1; rank <= 8; ++rank)
        for (const char* suit : {"K", "P", "H", "C"})
            expected += std::string(expected.empty() ? "" : " ") + suit + std::to_string(rank);
    EXPECT_EQ(testsupport::pileNames(pileStock), expected);
    schwimmen::makeDeck();
    EXPECT_EQ(spieler[pileStock].count, 32);
    EXPECT_NE(testsupport::pileNames(pileStock), expected) << "the stock is shuffled";
    schwimmen::buildSortTable();
    EXPECT_EQ(cardPriority[1][1], 401);
    EXPECT_EQ(cardPriority[4][8], 108);
    EXPECT_EQ(cardPriority[2][4], 304);
}

// --- Seats ------------------------------------------------------------------------------------------

// "Zufall" picks a seat 2..n (never the human's), "Spieler k" seat k, and a dealer beyond the table
// counts as "Zufall". The deal then passes on by one seat every game.
TEST_F(SchwimmenTest, StartSeatByTheDealerOptionAndPassedOnEachGame) {
    struct Case {
        const char* dealer;
        int32_t players;
        int32_t lowest, highest;  // the start seat lies in this range
    } cases[] = {
        {"1", 4, 2, 4}, {"1", 2, 2, 2}, {"3", 4, 2, 2}, {"7", 6, 6, 6},
        {"2", 3, 1, 1}, {"7", 4, 2, 4},  // "Spieler 6" at a table of four
        {"9", 3, 2, 3},
    };
    for (const Case& c : cases) {
        std::set<int32_t> seen;
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            start({{"dealer", c.dealer}}, c.players, seed);
            seen.insert(cg.gs.startPlayer);
            EXPECT_GE(cg.gs.startPlayer, c.lowest) << c.dealer << " of " << c.players;
            EXPECT_LE(cg.gs.startPlayer, c.highest) << c.dealer << " of " << c.players;
            EXPECT_EQ(cg.gs.bl.pendingDecision, schwimmen::kDecisionDealer);
            EXPECT_EQ(cg.gs.akspieler, cg.gs.startPlayer) << "the dealer decides first";
        }
        if (c.highest - c.lowest >= 2) {
            EXPECT_GE(seen.size(), 2u) << "random start seats vary";
        }
    }
    // The deal passes on: 3, 4, 1, 2, ...
    start({{"dealer", "4"}}, 4);
    for (int32_t expected : {4, 1, 2, 3, 4}) {
        d.nextGame();
        settle();
        EXPECT_EQ(cg.gs.startPlayer, expected);
    }
}

// Each seat gets three cards from the stock, the dealer's answer lays three table cards.
TEST_F(SchwimmenTest, TheDealAndTheDealersChoice) {
    for (int32_t dealMode : {0, 1}) {
        for (int32_t choice : {schwimmen::kAnswerNewCards, schwimmen::kAnswerKeep}) {
            SCOPED_TRACE(std::to_string(dealMode) + " " + std::to_string(choice));
            envParam.dealMode = dealMode;
            start({{"dealer", "3"}}, 4);
            envParam.dealMode = 0;
            ASSERT_EQ(cg.gs.dealMode, dealMode);
            for (int32_t s = 1; s <= 4; ++s)
                ASSERT_EQ(spieler[s].count, 3);
            ASSERT_EQ(cg.gs.phase, 3);
            const std::string dealt = testsupport::pileNames(2);
            answer(choice);
            ASSERT_EQ(cg.gs.phase, 4);
            EXPECT_EQ(cg.gs.akspieler, 3) << "the seat after the dealer plays first";
            EXPECT_EQ(spieler[pileTrick].count, 3);
            EXPECT_EQ(spieler[2].count, 3);
            if (choice == schwimmen::kAnswerNewCards) {
                THand table = testsupport::hand(testsupport::pileNames(pileTrick)), hand = testsupport::hand(dealt);
                gtool::sortHand(table, 1, 0, 0);
                gtool::sortHand(hand, 1, 0, 0);
                EXPECT_EQ(testsupport::names(table), testsupport::names(hand)) << "the dealer's cards lie open";
                EXPECT_NE(testsupport::pileNames(2), dealt);
            } else {
                EXPECT_EQ(testsupport::pileNames(2), dealt);
                // The stock's top three, ordered best first.
                const THand t = testsupport::hand(testsupport::pileNames(pileTrick));
                EXPECT_TRUE(cardPriority[t.k[1].suit][t.k[1].rank] > cardPriority[t.k[2].suit][t.k[2].rank] &&
                            cardPriority[t.k[2].suit][t.k[2].rank] > cardPriority[t.k[3].suit][t.k[3].rank])
                    << testsupport::pileNames(pileTrick);
            }
            expectAll32InPlay();
        }
    }
}

// --- Turns ------------------------------------------------------------------------------------------

// A hand card goes to its sorted place among the table's cards, then a table card comes back.
TEST_F(SchwimmenTest, ASingleExchangeAndTheLastLaidSlot) {
    start({}, 3);
    arrange({"K1 H5 C2", "P1 P2 P3", "H1 H2 H3"}, "K8 H7 C4", 1);
    ASSERT_EQ(cg.gs.bl.pendingDecision, schwimmen::kDecisionTurn) << "shown as 70 with the exchange of all";
    lay(2);  // H5, Herz Queen
    EXPECT_EQ(testsupport::pileNames(pileTrick), "K8 H7 H5 C4");
    EXPECT_EQ(st().insertPosition, 3);
    EXPECT_EQ(cg.gs.bl.pendingDecision, schwimmen::kDecisionTakeCard);
    EXPECT_EQ(cg.gs.akspieler, 1);
    take(1);  // K8 lies below the laid card: the laid card moves down to slot 2
    EXPECT_EQ(testsupport::pileNames(pileTrick), "H7 H5 C4");
    EXPECT_EQ(st().insertPosition, 2);
    EXPECT_EQ(spieler[1].count, 3);
    EXPECT_NE(testsupport::pileNames(1).find("K8"), std::string::npos);
    EXPECT_EQ(cg.gs.akspieler, 2);
    expectAll32InPlay();
    // Taking the card just laid clears the slot.
    lay(1);
    const int32_t laid = st().insertPosition;
    ASSERT_GT(laid, 0);
    take(laid);
    EXPECT_EQ(st().insertPosition, 0);
}

// After a knock by seat k every other seat plays once more; the show-down comes at k's turn, and
// nobody knocks twice.
TEST_F(SchwimmenTest, TheKnockSequence) {
    struct Case {
        int32_t players, knocker;
        std::vector<int32_t> turns;  // the seats that play after the knock
    } cases[] = {
        {3, 2, {3, 1}},
        {4, 3, {4, 1, 2}},
        {4, 1, {2, 3, 4}},
        {6, 5, {6, 1, 2, 3, 4}},
    };
    const char* hands[] = {"K1 P2 H3", "P1 H2 C3", "H1 C2 K3", "C1 K2 P3", "K4 P5 H6", "P4 H5 C6"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " seats, seat " + std::to_string(c.knocker) + " knocks");
        start({}, c.players);
        arrange(std::vector<std::string>(hands, hands + c.players), "C4 C5 H8", c.knocker);
        answer(schwimmen::kAnswerKnock);
        EXPECT_EQ(st().knocked, 1);
        std::vector<int32_t> turns;
        while (cg.gs.phase != 5 && turns.size() < 10) {
            turns.push_back(cg.gs.akspieler);
            // The knock is no longer offered: a second one is not taken.
            answer(schwimmen::kAnswerKnock);
            EXPECT_EQ(cg.gs.akspieler, turns.back());
            EXPECT_EQ(cg.gs.bl.inputState, 2);
            answer(schwimmen::kAnswerPass);
        }
        EXPECT_EQ(turns, c.turns);
        EXPECT_EQ(cg.gs.akspieler, c.knocker) << "the show-down at the knocker's turn";
        EXPECT_EQ(cg.gs.phase, 5);
    }
}

TEST_F(SchwimmenTest, AllThreeCardsAreExchanged) {
    start({}, 4);
    arrange({"K1 K2 K3", "P1 P2 P3", "H1 H2 H3", "C1 C2 C3"}, "H4 H5 H6", 1);
    ASSERT_EQ(cg.gs.bl.choiceCount, 3);
    answer(schwimmen::kAnswerAll);
    EXPECT_EQ(testsupport::pileNames(1), "H4 H5 H6");
    EXPECT_EQ(testsupport::pileNames(pileTrick), "K1 K2 K3");
    EXPECT_EQ(spieler[schwimmen::pileSetAside].count, 0);
    EXPECT_EQ(cg.gs.akspieler, 2);
    expectAll32InPlay();
}

// Everybody passed: the table's cards go under the stock and three new ones are turned up; all
// 32 cards stay in play and the seat that passed first plays on.
TEST_F(SchwimmenTest, EverybodyPassesAndTheTableIsRenewed) {
    for (int32_t players : {2, 4}) {
        SCOPED_TRACE(players);
        start({}, players);
        const char* hands[] = {"K1 P2 H3", "P1 H2 C3", "H1 C2 K3", "C1 K2 P3"};
        arrange(std::vector<std::string>(hands, hands + players), "C4 K5 H8", 2);
        const std::string stock = testsupport::pileNames(pileStock);
        for (int32_t i = 0; i < players; ++i)
            answer(schwimmen::kAnswerPass);
        EXPECT_EQ(cg.gs.akspieler, 2);
        EXPECT_EQ(st().passCount, 0);
        EXPECT_EQ(cg.gs.bl.pendingDecision, schwimmen::kDecisionTurn);
        THand top = testsupport::hand(stock.substr(stock.size() - 8));
        gtool::sortHand(top, 1, 0, 0);
        EXPECT_EQ(testsupport::pileNames(pileTrick), testsupport::names(top)) << "the stock's top three, best first";
        EXPECT_EQ(testsupport::pileNames(pileStock).substr(0, 8), "C4 K5 H8") << "the old table lies under the stock";
        EXPECT_EQ(testsupport::pileNames(pileStock).substr(9), stock.substr(0, stock.size() - 9));
        EXPECT_EQ(spieler[schwimmen::pilePutAway].count, 0);
        expectAll32InPlay();
    }
}

TEST_F(SchwimmenTest, ADealtThirtyOneEndsTheGameAtOnce) {
    start({}, 3);
    arrange({"K1 P2 H3", "C8 C7 C6", "H1 C2 K3"}, "P4 P5 H8", 1);
    EXPECT_EQ(cg.gs.phase, 5) << "no turn is played";
    EXPECT_EQ(cg.gs.akspieler, 2) << "the seat with 31 calls Knack";
    const TGameResult& r = d.results.back();
    EXPECT_EQ(r.winner, 2);
    EXPECT_EQ(r.points[2], 1);
}

// --- Scoring ----------------------------------------------------------------------------------------

TEST_F(SchwimmenTest, ScoringWithTiesAndItsTexts) {
    struct Case {
        int32_t positive;
        std::vector<std::string> hands;
        int32_t winner;
        std::vector<int32_t> points;
        const char* text;
        const char* shortText;
    } cases[] = {
        {1, {"K8 K7 K1", "P1 P2 P3", "H1 C2 K3"}, 1, {1, 0, 0}, "Spieler 1 gewinnt mit 28 Augen.",
         "Gewonnen mit 28 Augen"},
        {1, {"H1 C2 K3", "K8 K7 K1", "P8 P7 P1", "C8 C7 C1"}, 2, {0, 1, 1, 1},
         "Spieler 2, Spieler 3 und Spieler 4 gewinnen mit 28 Augen.", "Gewonnen mit 28 Augen"},
        {1, {"K1 P1 H1", "K2 P2 C2", "H3 C3 K4"}, 1, {1, 1, 0}, "Spieler 1 und Spieler 2 gewinnen mit 30,5 Augen.",
         "Gewonnen mit 30,5 Augen"},
        {0, {"K8 K7 K1", "P1 H2 C3", "H5 H6 H7"}, 0, {0, -1, 0}, "Spieler 2 verliert mit 9 Augen.",
         "Verloren mit 9 Augen"},
        {0, {"K1 P2 H3", "P1 H2 C3", "K8 K7 K2"}, 0, {-1, -1, 0}, "Spieler 1 und Spieler 2 verlieren mit 9 Augen.",
         "Verloren mit 9 Augen"},
    };
    for (const Case& c : cases) {
        const int32_t n = static_cast<int32_t>(c.hands.size());
        start({{"positiveScoring", std::to_string(c.positive)}}, n);
        useProgramTexts();
        for (int32_t s = 1; s <= n; ++s)
            cg.playerNames[s].set("Spieler " + std::to_string(s));
        arrange(c.hands, "H4 P5 C6", 1);
        const TGameResult& r = showDown();
        EXPECT_EQ(r.winner, c.winner) << c.text;
        for (int32_t s = 1; s <= n; ++s)
            EXPECT_EQ(r.points[s], c.points[static_cast<size_t>(s - 1)]) << c.text << " seat " << s;
        EXPECT_EQ(schwimmen::resultText(r), c.text);
        EXPECT_EQ(r.text, c.shortText);
    }
}

// The open cards lie side by side, each in its own place, whatever brought them there: the deal,
// a laid card sorted in, a taken card closing the row, all three exchanged, a renewed table.
TEST_F(SchwimmenTest, TheTableCardsLieSideBySide) {
    const float places[] = {-380, -180, 20, 220};
    for (uint32_t seed : {3u, 8u}) {
        SCOPED_TRACE(seed);
        start({}, 4, seed);
        for (int32_t s = 1; s <= 4; ++s)
            cg.seats[s].kind = kSeatComputer;
        int32_t restingTables = 0;
        std::string wrong;
        std::string why;
        const bool over = d.runUntil(
            [&] {
                if (cg.gs.phase == 4 && glu::moveQueueCount == 0 && spieler[pileTrick].count >= 3) {
                    ++restingTables;
                    for (int32_t i = 1; i <= spieler[pileTrick].count && i <= 4; ++i) {
                        const TCardPose& p = spieler[pileTrick].k[i].pose;
                        if (p.x != places[i - 1] || p.y < -14 || p.y > 4 || p.a != 0 || p.b != 0)
                            wrong = "card " + std::to_string(i) + " of " + std::to_string(spieler[pileTrick].count) +
                                    " at x " + std::to_string(p.x) + ", y " + std::to_string(p.y);
                    }
                }
                return cg.gs.phase == 5 || !wrong.empty();
            },
            20000, &why);
        EXPECT_TRUE(over) << why;
        EXPECT_EQ(wrong, "");
        EXPECT_GT(restingTables, 5);
    }
}

// The stock lies clear of every open place, whatever the card size: a card on the table covers
// 0.99 x 178 by 0.87 x 290 table units around its place.
TEST_F(SchwimmenTest, NoOpenPlaceLiesUnderTheStock) {
    const float width = 0.99f * 178, depth = 0.87f * 290;
    const int32_t previous = envParam.cardSize;
    start({}, 4);
    for (int32_t size : {1, 2, 3}) {
        envParam.cardSize = size;
        glu::layoutTable(0);
        const TPose& stock = spieler[pileStock].basePose;
        const TPose& row = spieler[pileTrick].basePose;
        for (int32_t i = 1; i <= 4; ++i) {
            const TCardPose& p = spieler[pileTrick].k[i].pose;
            const bool apart = std::abs(row.x + p.x - stock.x) >= width || std::abs(row.z - stock.z) >= depth;
            EXPECT_TRUE(apart) << "card size " << size << ", place " << i << " at x " << row.x + p.x
                               << ", the stock at x " << stock.x << ", z " << stock.z << " against " << row.z;
        }
    }
    envParam.cardSize = previous;
}

// The other seats' hands lie open at the show-down, seat 1's is its own anyway.
TEST_F(SchwimmenTest, HandsAreOpenFromTheShowDownUntilTheRoundIsScored) {
    start({}, 3);
    arrange({"K1 P2 H3", "P1 H2 C3", "H1 C2 K3"}, "P4 P5 H8", 1);
    EXPECT_FALSE(glu::isHandOpen(2));
    cg.gs.stepCounter = 30;
    cg.gs.bl.inputState = 0;
    d.frame();
    ASSERT_EQ(cg.gs.stepCounter, 31);
    EXPECT_TRUE(glu::isHandOpen(2));
    EXPECT_TRUE(glu::isHandOpen(3));
    EXPECT_FALSE(glu::isHandOpen(1));
    // The result is shown: the hands it speaks of stay open.
    for (int32_t i = 0; i < 50 && cg.gs.phase != 5; ++i) d.frame();
    ASSERT_EQ(cg.gs.phase, 5);
    EXPECT_TRUE(glu::isHandOpen(2));
    EXPECT_TRUE(glu::isHandOpen(3));
    EXPECT_FALSE(glu::isHandOpen(1));
}

// --- Moves the open decision does not take --------------------------------------------------------

// A hand position outside the seat's cards, a table position outside the table, or an answer the
// decision does not offer changes nothing, and the same decision opens again.
TEST_F(SchwimmenTest, AMoveTheDecisionDoesNotTakeChangesNothing) {
    struct Case {
        const char* what;
        bool swapAll;
        bool toTakeCard;  // the seat has laid a card and takes one now
        uint8_t kind;
        int32_t value;
    } cases[] = {
        {"hand position 0", true, false, movesink::mkPlayCard, 0},
        {"hand position 4", true, false, movesink::mkPlayCard, 4},
        {"an answer no button gives", true, false, movesink::mkAnswer, 99},
        {"all three without the rule", false, false, movesink::mkAnswer, schwimmen::kAnswerAll},
        {"the dealer's answer", true, false, movesink::mkAnswer, schwimmen::kAnswerNewCards},
        {"table position 0", true, true, movesink::mkDraw, 0},
        {"table position 5", true, true, movesink::mkDraw, 5},
        {"a pass while taking", true, true, movesink::mkAnswer, schwimmen::kAnswerPass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start({{"swapAllAllowed", c.swapAll ? "1" : "0"}}, 3);
        arrange({"K1 P2 H3", "P1 H2 C3", "H1 C2 K3"}, "P4 P5 H8", 1);
        if (c.toTakeCard) lay(1);
        const int32_t pending = cg.gs.bl.pendingDecision;
        const std::string hand = testsupport::pileNames(1), table = testsupport::pileNames(pileTrick);
        const int32_t step = cg.gs.stepCounter;
        // A draw is taken only while the decision allows it, as the controller checks.
        cg.gs.bl.mayDraw = 1;
        cg.gs.bl.mayPlayCard = 1;
        cg.submitMove(c.kind, c.kind == movesink::mkDraw ? pileTrick : 1, c.value);
        settle();
        EXPECT_EQ(cg.gs.akspieler, 1);
        EXPECT_EQ(cg.gs.bl.inputState, 2);
        EXPECT_EQ(cg.gs.bl.pendingDecision, pending);
        EXPECT_EQ(cg.gs.stepCounter, step);
        EXPECT_EQ(testsupport::pileNames(1), hand);
        EXPECT_EQ(testsupport::pileNames(pileTrick), table);
        expectAll32InPlay();
    }
}

}  // namespace
