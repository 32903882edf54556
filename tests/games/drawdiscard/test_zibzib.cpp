// Zib-Zib's rules and flow on hand-worked cases, played through the real controller by the
// headless driver with every seat moved by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/results/highscores.h"
#include "controller/results/resultsheet.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/cards/gtool.h"
#include "core/table/glu_hooks.h"
#include "core/table/tableview.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/drawdiscard/zibzib.h"
#include "games/drawdiscard/zibzibki.h"
#include "games/gameoptions.h"
#include "platform/files.h"
#include "support/cardtext.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace {

using testsupport::card;

// A free turn (decision 0) leaves the turn start's pending value 1.
constexpr int32_t kFreeTurn = 1;

class ZibZibTest : public ::testing::Test {
protected:
    void SetUp() override { driver::registerKnownGames(); }
    void TearDown() override {
        gameoptions::setReader(gameid::kZibZib, nullptr);
        zibzib::setSavers(zibzib::Savers());
        driver::unregisterGames();
    }

    TZibZibOptions& opt() { return cg.gs.zibzib.options; }

    // A new match with the standard rules and the options given; every seat is moved by the test.
    void start(std::map<std::string, std::string> options = {}, int32_t players = 4, uint32_t seed = 5) {
        driver::Options o;
        o.seed = seed;
        o.players = players;
        o.options = std::move(options);
        ASSERT_TRUE(d.startMatch(gameid::kZibZib, o));
        for (int32_t s = 1; s <= players; ++s)
            cg.seats[s].kind = kSeatLocalHuman;
        settle();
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

    // A table laid out by hand: the hands of seats 1..n, the discard pile (its last card on top)
    // and the stock; the seat's turn starts afresh.
    void arrange(const std::vector<std::string>& hands, const std::string& discard, const std::string& stock,
                 int32_t seat) {
        for (size_t i = 0; i < hands.size(); ++i)
            setPile(static_cast<int32_t>(i) + 1, hands[i]);
        setPile(pileTrick, discard);
        setPile(pileStock, stock);
        const THand d = testsupport::hand(discard);
        setPile(pileLastDiscard, d.anz >= 1 ? testsupport::name(d.k[d.anz]) : "");
        cg.gs.akspieler = seat;
        cg.gs.zibzib.effectCard = TCardCode();
        opt().stackCount = 0;
        opt().stackFunction = 0;
        opt().pendingDecision = 0;
        opt().wishedSuit = 0;
        opt().direction = 1;
        cg.gs.subState = 4;
        cg.gs.stepCounter = 0;
        cg.gs.playSteps = 10;
        cg.gs.bl.inputState = 0;
        settle();
    }

    // The current seat gets a new hand and its turn starts afresh.
    void giveHand(int32_t seat, const std::string& names) {
        setPile(seat, names);
        cg.gs.subState = 4;
        cg.gs.stepCounter = 0;
        cg.gs.bl.inputState = 0;
        settle();
    }

    static int32_t positionOf(int32_t seat, const std::string& name) {
        const TCardCode c = card(name);
        for (int32_t i = 1; i <= spieler[seat].count; ++i)
            if (equalCard(spieler[seat].k[i].code(), c)) return i;
        return 0;
    }

    void lay(const std::string& name) {
        const int32_t seat = cg.gs.akspieler;
        const int32_t pos = positionOf(seat, name);
        ASSERT_GT(pos, 0) << name << " not in seat " << seat;
        cg.submitMove(movesink::mkPlayCard, seat, pos);
        settle();
    }
    void answer(int32_t value) {
        cg.submitMove(movesink::mkAnswer, 0, value);
        settle();
    }
    void drawOne() {
        cg.submitMove(movesink::mkDraw, pileStock, spieler[pileStock].count);
        settle();
    }

    // The last n fragments the game looked up.
    std::vector<std::string> lastFragments(size_t n) const {
        const size_t from = d.fragments.size() > n ? d.fragments.size() - n : 0;
        return std::vector<std::string>(d.fragments.begin() + from, d.fragments.end());
    }
    bool said(const std::string& key) const {
        return std::find(d.fragments.begin(), d.fragments.end(), key) != d.fragments.end();
    }

    driver::Driver d;
};

// --- Deck, functions, fit test, sort, values -------------------------------------------------------

TEST_F(ZibZibTest, DeckSizeFollowsSetsAndSwitches) {
    struct Case {
        const char* switches;
        int32_t sets;
        int32_t cards;
    } cases[] = {
        {"111110", 1, 84},   // 52 + the 32 number cards of the second pass
        {"111111", 1, 86},   // two jokers per set
        {"111110", 2, 168},  //
        {"111111", 2, 172},  //
        {"000000", 1, 64},   // 8 number ranks x 4 suits x 2 passes
        {"111", 1, 64},      // a short switch string: no special cards
        {"100000", 1, 68},   // the Jacks only
    };
    start();
    for (const Case& c : cases) {
        cg.gs.zibzib.deckSwitches.set(c.switches);
        opt().deckSets = c.sets;
        zibzib::makeDeck();
        EXPECT_EQ(spieler[pileStock].count, c.cards) << c.switches << " x" << c.sets;
        int32_t jokers = 0;
        for (int32_t i = 1; i <= spieler[pileStock].count; ++i)
            if (spieler[pileStock].k[i].rank == kRankJoker) ++jokers;
        EXPECT_EQ(jokers, std::string(c.switches) == "111111" ? 2 * c.sets : 0);
    }
}

TEST_F(ZibZibTest, CardFunctionsFollowTheBoundRanks) {
    start();
    EXPECT_EQ(zibzib::cardFunction(card("H7")), zibzib::sfDrawTwo);
    EXPECT_EQ(zibzib::cardFunction(card("H6")), zibzib::sfSkip);
    EXPECT_EQ(zibzib::cardFunction(card("H4")), zibzib::sfSuitWish);
    EXPECT_EQ(zibzib::cardFunction(card("H5")), zibzib::sfReverse);
    EXPECT_EQ(zibzib::cardFunction(card("H8")), zibzib::sfPlayAgain);
    EXPECT_EQ(zibzib::cardFunction(card("K14")), zibzib::sfJoker);
    EXPECT_EQ(zibzib::cardFunction(card("H9")), zibzib::sfNone);
    // Two functions on one rank: the higher number; an unbound function matches nothing.
    opt().functionRank[1] = kRankAce;
    EXPECT_EQ(zibzib::cardFunction(card("H8")), zibzib::sfPlayAgain);
    opt().functionRank[5] = 0;
    EXPECT_EQ(zibzib::cardFunction(card("H8")), zibzib::sfDrawTwo);
    EXPECT_EQ(zibzib::cardFunction(TCardCode()), zibzib::sfNone);
}

TEST_F(ZibZibTest, FitTestOnHandWorkedCases) {
    start();
    struct Case {
        const char* card;
        const char* top;
        int32_t wished;
        bool jackOnJack;
        int32_t decision;  // an open decision with buttons (31, 32) or 0
        bool fits;
    } cases[] = {
        {"H9", "H1", 0, false, 0, true},    // same suit
        {"K1", "H1", 0, false, 0, true},    // same rank
        {"K9", "H1", 0, false, 0, false},   // neither
        {"K4", "H1", 0, false, 0, true},    // a suit-wish card fits on anything
        {"K14", "H1", 0, false, 0, true},   // so does the joker
        {"P9", "K14", 0, false, 0, true},   // and anything on the joker
        {"P9", "K14", 0, false, 31, true},  // even with a draw-two open
        {"C9", "K4", 4, false, 0, true},    // the wished suit
        {"K9", "K4", 4, false, 0, false},   // the jack's own suit no more
        {"C4", "K4", 4, false, 0, false},   // jack on jack, off
        {"C4", "K4", 4, true, 0, true},     // jack on jack, on
        {"C9", "K4", 0, false, 0, false},   // a jack on top before its wish
        {"K14", "K4", 3, false, 0, true},   // the joker on a jack
        {"H7", "P7", 0, false, 31, true},   // a draw-two answers a draw-two
        {"P9", "P7", 0, false, 31, false},  // nothing else does
        {"P6", "H6", 0, false, 32, true},   // a skip answers a skip
        {"H9", "H6", 0, false, 32, false},  //
    };
    for (const Case& c : cases) {
        opt().wishedSuit = c.wished;
        opt().jackOnJack = c.jackOnJack ? 1 : 0;
        TBlender& bl = cg.gs.bl;
        bl.mayPlayCard = 1;
        bl.choicesShown = c.decision != 0 ? 1 : 0;
        bl.pendingDecision = c.decision;
        EXPECT_EQ(zibzib::canMoveCard(card(c.card), card(c.top), false), c.fits) << c.card << " on " << c.top;
    }
}

// A card from another machine is judged by the decision the turn started with.
TEST_F(ZibZibTest, NetworkMovesAreJudgedByTheTurnStartSnapshot) {
    start();
    TBlender& bl = cg.gs.bl;
    bl.mayPlayCard = 1;
    bl.choicesShown = 0;
    bl.pendingDecision = 0;
    TDecisionSnapshot& snap = cg.gs.decisionSnapshot;
    snap.mayPlayCard = 1;
    snap.choicesShown = 1;
    snap.pendingDecision = 31;
    EXPECT_TRUE(zibzib::canMoveCard(card("P7"), card("H7"), true));
    EXPECT_FALSE(zibzib::canMoveCard(card("H9"), card("H7"), true));
    EXPECT_TRUE(zibzib::canMoveCard(card("H9"), card("H7"), false));
    snap.mayPlayCard = 0;
    EXPECT_FALSE(zibzib::canMoveCard(card("P7"), card("H7"), true));
}

TEST_F(ZibZibTest, PlayableTestOnAWishedSuitIsStricter) {
    start();
    arrange({"K14 C9", "H9", "H9", "H9"}, "P4", "H1 H2", 1);
    opt().wishedSuit = 4;
    cg.gs.bl.mayPlayCard = 1;
    // The fit test lets the joker onto the jack; the playable test only with the wished suit.
    EXPECT_TRUE(zibzib::canMoveCard(card("K14"), card("P4"), false));
    EXPECT_FALSE(zibzib::isCardPlayable(card("K14")));
    EXPECT_TRUE(zibzib::isCardPlayable(card("C9")));
    opt().jackOnJack = 1;
    EXPECT_TRUE(zibzib::isCardPlayable(card("C4")));
    EXPECT_FALSE(zibzib::isCardPlayable(card("K4")));
}

// The table lights the human's cards by the game's marks: at the human's turn exactly the cards
// that may be laid on the discard, the cards dealt before the turn too; on another seat's turn none.
TEST_F(ZibZibTest, AtTheHumansTurnExactlyTheCardsThatMayBeLaidAreLit) {
    start();
    static std::map<int32_t, bool> lit;  // HUD element -> shown
    lit.clear();
    appseam::Framework fw;
    fw.framesPerSecond = [] { return 60.0f; };
    fw.showHudElement = [](int32_t element, bool shown) { lit[element] = shown; };
    appseam::setFramework(fw);
    arrange({"H2 C9 K1 P3 C5", "H1 H3", "H1 H3", "H1 H3"}, "C3 H9", "P1 P2", 1);
    int32_t fitting = 0;
    for (int32_t i = 1; i <= spieler[1].count; ++i) {
        const TCardCode c = spieler[1].k[i].code();
        const bool fits = zibzib::canMoveCard(c, card("H9"), false);
        fitting += fits ? 1 : 0;
        ASSERT_TRUE(lit.count(glu::hudElement(i))) << "hand card " << i << " has no mark";
        EXPECT_EQ(lit[glu::hudElement(i)], fits) << testsupport::name(c);
    }
    ASSERT_GT(fitting, 0);
    ASSERT_LT(fitting, spieler[1].count) << "the hand shows both kinds";

    lay(testsupport::name(spieler[1].k[positionOf(1, "H2")].code()));
    ASSERT_NE(cg.gs.akspieler, 1);
    for (int32_t i = 1; i <= spieler[1].count; ++i)
        EXPECT_FALSE(lit[glu::hudElement(i)]) << "another seat's turn: hand card " << i;
    appseam::setFramework(appseam::Framework());
}

TEST_F(ZibZibTest, SortPutsJacksAndJokersLastWhateverRanBefore) {
    start();
    // Another game left the joker's place high.
    for (int32_t s = 1; s <= 4; ++s)
        cardPriority[s][kRankJoker] = 99999;
    for (bool byRank : {false, true}) {
        opt().sortByRank = byRank ? 1 : 0;
        zibzib::buildSortTable();
        THand h = testsupport::hand("K14 C4 K4 C8 H5 P6 K7 H9 C1");
        gtool::sortHand(h, 1, 0, 0);
        const std::string sorted = testsupport::names(h);
        EXPECT_EQ(sorted.substr(sorted.size() - 3), "K14") << sorted;
        EXPECT_LT(sorted.find("C8"), sorted.find("K4")) << sorted;
    }
    // By rank: Ace, Queen, King, 10, then the Jacks.
    EXPECT_LT(zibzib::rankSortKey(kRankAce), zibzib::rankSortKey(kRankQueen));
    EXPECT_LT(zibzib::rankSortKey(kRankQueen), zibzib::rankSortKey(kRankKing));
    EXPECT_LT(zibzib::rankSortKey(kRankKing), zibzib::rankSortKey(kRank10));
    EXPECT_LT(zibzib::rankSortKey(kRank10), zibzib::rankSortKey(kRankJack));
    EXPECT_LT(zibzib::rankSortKey(kRankJack), zibzib::rankSortKey(kRankJoker));
}

TEST_F(ZibZibTest, HandPenaltyValues) {
    struct Case {
        const char* hand;
        int32_t penalty;
    } cases[] = {
        {"", 0},           {"K14", 20}, {"K4 K5 K6 K7 K8", 50}, {"K1 K2 K3", 24}, {"K9 K10 K11 K12 K13", 20},
        {"K14 H9 C3", 31},
    };
    start();
    for (const Case& c : cases) {
        setPile(6, c.hand);
        EXPECT_EQ(zibzib::handPenalty(spieler[6]), c.penalty) << c.hand;
    }
}

TEST_F(ZibZibTest, LimitTextsAndRankEntries) {
    EXPECT_EQ(zibzib::limitFromText("30 Spiele"), 30);
    EXPECT_EQ(zibzib::limitFromText("1 Spiel"), 1);
    EXPECT_EQ(zibzib::limitFromText("2000 Punkte"), 2000);
    EXPECT_EQ(zibzib::limitFromText("Keine Grenze"), 99999);
    EXPECT_EQ(zibzib::limitFromText("50"), 99999);
    EXPECT_EQ(zibzib::limitFromText(""), 99999);
    EXPECT_EQ(zibzib::comboToRank(9), 0);
    EXPECT_EQ(zibzib::comboToRank(4), 4);
    EXPECT_EQ(zibzib::rankToCombo(14), 0);
}

// Option values out of range are brought back before they are used.
TEST_F(ZibZibTest, OptionValuesAreChecked) {
    start();
    ::playerCount = 4;
    cg.playerCount = 4;
    struct Case {
        int32_t dealer, startCards, deckSets, rank;
        int32_t wantDealer, wantStart, wantSets, wantRank;
    } cases[] = {
        {6, 9, 0, 12, 1, 7, 1, 0},  // seat 5 of four, too many cards, no set, a number rank
        {5, 1, 3, -1, 5, 3, 2, 0},  // seat 4 stays
        {0, 5, 1, 8, 1, 5, 1, 8},
        {-3, 3, 2, 1, 1, 3, 2, 1},
    };
    for (const Case& c : cases) {
        opt().dealer = c.dealer;
        opt().startCards = c.startCards;
        opt().deckSets = c.deckSets;
        opt().functionRank[2] = c.rank;
        zibzib::checkOptions();
        EXPECT_EQ(opt().dealer, c.wantDealer);
        EXPECT_EQ(opt().startCards, c.wantStart);
        EXPECT_EQ(opt().deckSets, c.wantSets);
        EXPECT_EQ(opt().functionRank[2], c.wantRank);
    }
}

TEST_F(ZibZibTest, ADealerOutOfRangeStartsAtARandomSeat) {
    start({{"dealer", "9"}, {"startCards", "12"}}, 3);
    EXPECT_EQ(opt().dealer, 1);
    EXPECT_EQ(opt().startCards, 7);
    EXPECT_GE(cg.gs.startPlayer, 2);
    EXPECT_LE(cg.gs.startPlayer, 3);
}

// Random portraits: seat 2 takes portrait 1 (2 when seat 1 has it), seat 3 portrait 7, the others
// one nobody has yet; seats 2..n are named after their portraits.
TEST_F(ZibZibTest, PortraitsAndNamesOfANewMatch) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        start({}, 5, seed);
        EXPECT_EQ(cg.avatars[2], cg.avatars[1] == 1 ? 2 : 1);
        EXPECT_EQ(cg.avatars[3], 7);
        for (int32_t s = 1; s <= 5; ++s) {
            EXPECT_GE(cg.avatars[s], 1);
            EXPECT_LE(cg.avatars[s], 9);
            const int32_t p = cg.avatars[s];
            EXPECT_EQ(cg.gs.seatTexts[s].flag, (p == 1 || p == 3 || p == 5 || p == 9) ? 1 : 4);
        }
        EXPECT_NE(cg.avatars[4], cg.avatars[1]);
        EXPECT_EQ(cg.playerNames[1].str(), "Spieler 1");
        EXPECT_EQ(cg.playerNames[3].str(), "Robbie");
        EXPECT_EQ(cg.gs.zibzib.seatNames[3].str(), "Robbie");
    }
}

// A new match starts from a clean rule state whatever the last game left behind.
TEST_F(ZibZibTest, ANewMatchForgetsTheLastGamesRuleState) {
    start();
    opt().stackCount = 3;
    opt().stackFunction = 31;
    opt().pendingDecision = 2;
    opt().direction = 2;
    opt().wishedSuit = 4;
    cg.gs.phase = 5;
    start({}, 4, 9);
    EXPECT_EQ(opt().pendingDecision, 0);
    EXPECT_LE(opt().stackCount, 1);  // at most the turned-up card's own
}

// --- The function cards ---------------------------------------------------------------------------

TEST_F(ZibZibTest, DrawTwoAndItsStack) {
    for (bool stacking : {true, false}) {
        SCOPED_TRACE(stacking);
        start({{"stackDrawTwo", stacking ? "1" : "0"}});
        arrange({"H7 H9 H9", "P7 P9 P9", "C9 C9", "K9"}, "H1", "K1 K2 K3 P1 P2 P3 C1 C2", 1);
        lay("H7");
        EXPECT_TRUE(said("f_dovi_31"));  // the shout of the function
        EXPECT_EQ(cg.gs.akspieler, 2);
        EXPECT_EQ(cg.gs.bl.pendingDecision, 31);
        EXPECT_EQ(opt().stackCount, 1);
        lay("P7");
        EXPECT_EQ(cg.gs.akspieler, 3);
        EXPECT_EQ(opt().stackCount, stacking ? 2 : 1);
        answer(31);
        // The seat that drew goes on with a free turn.
        EXPECT_EQ(spieler[3].count, 2 + (stacking ? 4 : 2));
        EXPECT_EQ(cg.gs.akspieler, 3);
        EXPECT_EQ(opt().stackCount, 0);
        EXPECT_EQ(cg.gs.bl.pendingDecision, kFreeTurn);
    }
}

TEST_F(ZibZibTest, SkipAndStackedSkips) {
    start();
    arrange({"H6 H9", "P6 P9", "C9", "K9"}, "H1", "K1 K2 K3 P1", 1);
    lay("H6");
    EXPECT_EQ(cg.gs.akspieler, 2);
    EXPECT_EQ(cg.gs.bl.pendingDecision, 32);
    lay("P6");
    EXPECT_EQ(cg.gs.akspieler, 3);
    EXPECT_EQ(cg.gs.bl.pendingDecision, 32);
    answer(32);
    // Two skips: seats 3 and 4 sit out in turn.
    EXPECT_EQ(cg.gs.akspieler, 4);
    EXPECT_EQ(cg.gs.bl.pendingDecision, 32);
    answer(32);
    EXPECT_EQ(cg.gs.akspieler, 1);
    EXPECT_EQ(cg.gs.bl.pendingDecision, kFreeTurn);
    EXPECT_TRUE(said("f_zibzib_setztaus"));
}

TEST_F(ZibZibTest, SuitWishReverseAndPlayAgain) {
    start();
    arrange({"H4 H9 C8 C9", "P9 C2", "C3 P3", "K9 P1"}, "H1", "K1 K2 K3 P1", 1);
    lay("H4");
    EXPECT_EQ(cg.gs.akspieler, 1);
    EXPECT_EQ(cg.gs.bl.pendingDecision, 33);
    answer(4);
    EXPECT_EQ(opt().wishedSuit, 4);
    EXPECT_EQ(cg.gs.akspieler, 2);
    EXPECT_EQ(zibzib::discardSuit(card("H4")), 4);
    lay("C2");
    EXPECT_EQ(opt().wishedSuit, 0);
    EXPECT_EQ(cg.gs.akspieler, 3);
    // Seat 3 lays the Queen of Karo: the direction turns and seat 2 follows.
    giveHand(3, "C5 P3");
    lay("C5");
    EXPECT_EQ(opt().direction, 2);
    EXPECT_EQ(cg.gs.akspieler, 2);
    // The Ace: the same seat again, with a "Weiter" button.
    giveHand(2, "C8 P9 P2");
    lay("C8");
    EXPECT_EQ(cg.gs.akspieler, 2);
    EXPECT_EQ(cg.gs.bl.choiceValues[1], 37);
    answer(37);
    EXPECT_EQ(cg.gs.akspieler, 1);
}

TEST_F(ZibZibTest, TheJokerMakesOneSeatDrawUpToSix) {
    std::map<int32_t, int32_t> hits;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        start({{"deckSwitches", "111111"}}, 4, seed);
        arrange({"K14 H9", "P9 P9", "C9 C9", "K9 K9"}, "H1", "K1 K2 K3 P1 P2 P3 C1 C2 C3 H2 H3", 1);
        std::vector<int32_t> before;
        for (int32_t s = 1; s <= 4; ++s)
            before.push_back(spieler[s].count - (s == 1 ? 1 : 0));
        lay("K14");
        const int32_t seat = cg.gs.zibzib.jokerSeat;
        const int32_t cards = cg.gs.zibzib.jokerCards;
        ASSERT_GE(seat, 1);
        ASSERT_LE(seat, 4);
        ASSERT_GE(cards, 0);
        ASSERT_LE(cards, 6);
        EXPECT_EQ(cg.gs.akspieler, seat);
        EXPECT_EQ(spieler[seat].count, before[static_cast<size_t>(seat - 1)] + cards);
        hits[seat] += 1;
    }
    EXPECT_GE(hits.size(), 3u);  // any seat may be hit, the one who laid it included
}

// --- The computer player ------------------------------------------------------------------------------

// A lone reverse card that would hand the turn to a previous seat about to win is held back when
// the decision shows a button (after a draw), and laid on a free turn without one.
TEST_F(ZibZibTest, ComputerHoldsBackALoneReverseAfterADraw) {
    for (bool afterDraw : {false, true}) {
        SCOPED_TRACE(afterDraw);
        start();
        arrange({"K9", "H5 K9", "C9 C9 C2", "P9 P2"}, "H1", "C10 C11", 2);
        cg.gs.seatSettings[2][0] = 2;
        if (afterDraw) drawOne();
        ASSERT_EQ(cg.gs.bl.choicesShown != 0, afterDraw);
        zibzibki::aiStep();
        EXPECT_EQ(cg.gs.bl.lastMoveKind, afterDraw ? movesink::mkAnswer : movesink::mkPlayCard);
        EXPECT_EQ(cg.gs.bl.res_ii, afterDraw ? 37 : positionOf(2, "H5"));
    }
}

TEST_F(ZibZibTest, ComputerStacksADrawTwoAtEveryLevel) {
    for (int32_t level = 1; level <= 3; ++level) {
        start();
        arrange({"H7 H9 H9", "K9 P7 P9", "C9 C9", "K9"}, "H1", "K1 K2 K3", 1);
        cg.gs.seatSettings[2][0] = level;
        lay("H7");
        ASSERT_EQ(cg.gs.bl.pendingDecision, 31);
        zibzibki::aiStep();
        EXPECT_EQ(cg.gs.bl.lastMoveKind, movesink::mkPlayCard);
        EXPECT_EQ(cg.gs.bl.res_ii, positionOf(2, "P7"));
    }
}

// A pro whose hand holds only suit-wish cards wishes the highest suit (all weights 0).
TEST_F(ZibZibTest, ComputerWithOnlyJacksWishesSuitFour) {
    start();
    arrange({"H4 K4 P4", "K9", "C9", "P9"}, "H1", "K1 K2 K3", 1);
    cg.gs.seatSettings[1][0] = 3;
    lay("H4");
    ASSERT_EQ(cg.gs.bl.pendingDecision, 33);
    zibzibki::aiStep();
    EXPECT_EQ(cg.gs.bl.lastMoveKind, movesink::mkAnswer);
    EXPECT_EQ(cg.gs.bl.res_ii, 4);
}

// --- Calls, penalties and faulty moves -----------------------------------------------------------

TEST_F(ZibZibTest, AForgottenCallCostsTwoCardsAndTheCardStillActs) {
    struct Case {
        const char* laid;
        int32_t nextSeat;
        int32_t nextDecision;
    } cases[] = {
        {"H9", 2, kFreeTurn},  // a plain card: the turn passes
        {"H7", 2, 31},         // the draw-two still reaches the next seat
        {"H4", 1, 33},         // the wish is still made
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.laid);
        start({{"callDuty", "1"}});
        arrange({std::string(c.laid) + " K9", "P9 P9 P1", "C9 C9", "K9"}, "H1", "K1 K2 K3 P1 P2 P3", 1);
        EXPECT_EQ(cg.gs.bl.choiceValues[cg.gs.bl.choiceCount], 56);  // the call is offered
        lay(c.laid);
        // The call was not made: the seat says so and draws two.
        EXPECT_TRUE(said("f_zibzib_zibzibvergessen"));
        EXPECT_EQ(cg.gs.akspieler, 1);
        EXPECT_EQ(cg.gs.bl.pendingDecision, 31);
        EXPECT_EQ(opt().stackCount, 1);
        answer(31);
        EXPECT_EQ(spieler[1].count, 3);
        EXPECT_EQ(cg.gs.akspieler, c.nextSeat);
        EXPECT_EQ(cg.gs.bl.pendingDecision, c.nextDecision);
    }
}

TEST_F(ZibZibTest, AMadeCallIsNoPenalty) {
    start({{"callDuty", "1"}});
    arrange({"H9 K9", "P9 P9 P1", "C9 C9", "K9"}, "H1", "K1 K2 K3 P1 P2 P3", 1);
    answer(56);
    EXPECT_EQ(opt().zibCalled[1], 1);
    lay("H9");
    EXPECT_FALSE(said("f_zibzib_zibzibvergessen"));
    EXPECT_EQ(spieler[1].count, 1);
    EXPECT_EQ(cg.gs.akspieler, 2);
}

TEST_F(ZibZibTest, WithoutCallDutyNoCallButton) {
    start();
    arrange({"H9 K9", "P9 P9 P1", "C9 C9", "K9"}, "H1", "K1 K2 K3 P1 P2 P3", 1);
    for (int32_t i = 1; i <= cg.gs.bl.choiceCount; ++i)
        EXPECT_NE(cg.gs.bl.choiceValues[i], 56);
    lay("H9");
    EXPECT_EQ(cg.gs.akspieler, 2);
    EXPECT_EQ(spieler[1].count, 1);
}

// A card that does not fit, a position beyond the hand and an answer nobody offered change
// nothing and leave the decision open.
TEST_F(ZibZibTest, InvalidMovesChangeNothing) {
    start();
    arrange({"K9 H9", "P9 P9 P1", "C9 C9", "K9"}, "H1", "K1 K2 K3 P1 P2 P3", 1);
    struct Case {
        uint8_t kind;
        int32_t b;
    } cases[] = {{movesink::mkPlayCard, 1},  {movesink::mkPlayCard, 0}, {movesink::mkPlayCard, 7},
                 {movesink::mkPlayCard, -3}, {movesink::mkAnswer, 31},  {movesink::mkAnswer, 56}};
    for (const Case& c : cases) {
        const int32_t pos = positionOf(1, "K9");
        cg.submitMove(c.kind, 1, c.kind == movesink::mkPlayCard && c.b == 1 ? pos : c.b);
        settle();
        EXPECT_EQ(cg.gs.akspieler, 1);
        EXPECT_EQ(spieler[1].count, 2);
        EXPECT_EQ(spieler[pileTrick].count, 1);
        EXPECT_EQ(cg.gs.bl.inputState, 2);
        EXPECT_EQ(cg.gs.subState, 3);
    }
    lay("H9");
    EXPECT_EQ(cg.gs.akspieler, 2);
}

// --- The stock --------------------------------------------------------------------------------------

TEST_F(ZibZibTest, AnEmptyStockIsRefilledFromTheDiscardPile) {
    start();
    arrange({"K9 K10", "P9 P9 P1", "C9 C9", "K2"}, "C1 C2 C3 H1", "", 1);
    drawOne();
    // Three discard cards came back, one was drawn; the top card was set aside.
    EXPECT_EQ(spieler[1].count, 3);
    EXPECT_EQ(spieler[pileStock].count, 2);
    EXPECT_EQ(spieler[pileTrick].count, 0);
    EXPECT_EQ(spieler[pileDiscard13].count, 1);
    EXPECT_EQ(spieler[pileLastDiscard].k[1].rank, 1);
}

// Stacked draw-twos asking for more cards than stock and discard pile hold: the seat draws what
// there is and play goes on.
TEST_F(ZibZibTest, ADrawBeyondAllCardsTakesWhatThereIsAndGoesOn) {
    for (bool reshuffle : {true, false}) {
        SCOPED_TRACE(reshuffle);
        start({{"reshuffleStock", reshuffle ? "1" : "0"}});
        arrange({"H7 H9", "P7 P9", "C7 C9", "K9 K9"}, "H1", "K1", 1);
        lay("H7");
        lay("P7");
        lay("C7");
        EXPECT_EQ(opt().stackCount, 3);
        answer(31);
        // The stock's card, and when reshuffling the three cards under the discard pile's top.
        const int32_t got = spieler[4].count - 2;
        EXPECT_EQ(got, reshuffle ? 1 + 3 : 1);
        EXPECT_EQ(cg.gs.akspieler, 4);
        EXPECT_EQ(cg.gs.bl.inputState, 2);
    }
}

TEST_F(ZibZibTest, NobodyCanMoveAndEveryonePasses) {
    for (bool positive : {false, true}) {
        SCOPED_TRACE(positive);
        start({{"positiveScoring", positive ? "1" : "0"}, {"reshuffleStock", "0"}});
        arrange({"K9", "P9 P1", "C2 C9", "K8 K2"}, "H3", "", 1);
        for (int32_t s = 1; s <= 4; ++s) {
            ASSERT_EQ(cg.gs.bl.pendingDecision, 43);
            answer(43);
        }
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 5; }, 500, &why)) << why;
        const TGameResult& r = d.results.back();
        if (positive) {
            EXPECT_EQ(r.winner, 0);
            for (int32_t s = 1; s <= 4; ++s)
                EXPECT_EQ(r.points[s], 0);
            EXPECT_TRUE(said("f_crazyeights_nowingame"));
        } else {
            EXPECT_EQ(r.winner, 1);
            EXPECT_EQ(r.points[1], -2);
            EXPECT_EQ(r.points[2], -9);
            EXPECT_EQ(r.points[3], -10);
            EXPECT_EQ(r.points[4], -18);
        }
    }
}

// --- Scoring, match end, texts ---------------------------------------------------------------------

TEST_F(ZibZibTest, ScoringOfAFinishedGame) {
    for (bool positive : {false, true}) {
        SCOPED_TRACE(positive);
        start({{"positiveScoring", positive ? "1" : "0"}});
        arrange({"H9", "P9 P4", "C8 K14", "K9 K1 K7"}, "H1", "K2 K3", 1);
        lay("H9");
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 5; }, 500, &why)) << why;
        const TGameResult& r = d.results.back();
        EXPECT_EQ(r.winner, 1);
        if (positive) {
            EXPECT_EQ(r.points[1], 12 + 30 + 19);
            EXPECT_EQ(r.points[2], 0);
        } else {
            EXPECT_EQ(r.points[1], 0);
            EXPECT_EQ(r.points[2], -12);
            EXPECT_EQ(r.points[3], -30);
            EXPECT_EQ(r.points[4], -19);
        }
        EXPECT_TRUE(zibzib::isHandOpen(2));
        EXPECT_FALSE(zibzib::isHandOpen(1));
        EXPECT_TRUE(said("f_dialog_gewinner"));
        const std::string text = zibzib::resultText(r);
        EXPECT_NE(text.find("Spieler 1"), std::string::npos);
        EXPECT_EQ(text.find(cg.playerNames[2].str() + ":") != std::string::npos, !positive) << text;
    }
}

TEST_F(ZibZibTest, MatchEndsByRoundsOrPoints) {
    start();
    opt().roundsLimit = 3;
    opt().pointsLimit = 0;
    cg.gs.gamesPlayed = 2;
    EXPECT_FALSE(zibzib::isMatchOver(nullptr));
    cg.gs.gamesPlayed = 3;
    EXPECT_TRUE(zibzib::isMatchOver(nullptr));
    opt().roundsLimit = 99999;
    opt().pointsLimit = 100;
    opt().positiveScoring = 0;
    cg.gs.seatTotals[3] = -99;
    EXPECT_FALSE(zibzib::isMatchOver(nullptr));
    cg.gs.seatTotals[3] = -100;
    EXPECT_TRUE(zibzib::isMatchOver(nullptr));
    opt().positiveScoring = 1;
    EXPECT_FALSE(zibzib::isMatchOver(nullptr));
    opt().pointsLimit = 99999;
    cg.gs.seatTotals[3] = 100000;
    EXPECT_FALSE(zibzib::isMatchOver(nullptr));
}

TEST_F(ZibZibTest, HighscoreEntersAtItsPlaceAndIsWrittenAtOnce) {
    testsupport::TempDir config;
    testsupport::ScopedEnv env("XDG_CONFIG_HOME", config.path());
    ASSERT_TRUE(files::makeDirs(tableview::getAppDataFolder()));
    start();
    auto& table = cg.highscores[gameid::kZibZib][1];
    for (int32_t i = 1; i <= 10; ++i) {
        table[i].place = static_cast<uint8_t>(i);
        table[i].score = 100 - 10 * i;  // 90, 80, ..., 0
    }
    cg.gs.gamesPlayed = 2;
    cg.gs.seatWinPoints[1] = 75;
    d.fragments.clear();
    zibzib::highscoreText();
    EXPECT_EQ(lastFragments(3),
              (std::vector<std::string>{"f_dialog_hs_habenplatz", "f_3rd", "f_dialog_hs_platz"}));
    EXPECT_EQ(table[3].score, 75);
    EXPECT_EQ(table[3].name.str(), "Spieler 1");
    EXPECT_EQ(table[4].score, 70);
    EXPECT_EQ(table[10].score, 10);  // the old tenth fell out
    // The entry is on disk: a new start reads it back.
    const auto entered = cg.highscores;
    cg.highscores = {};
    ASSERT_TRUE(highscores::loadHighscores(cg));
    EXPECT_EQ(highscores::encode(cg.highscores), highscores::encode(entered));
    // No score, no entry and nothing written.
    ASSERT_TRUE(files::removeFile(highscores::filePath()));
    cg.gs.seatWinPoints[1] = 0;
    d.fragments.clear();
    EXPECT_TRUE(zibzib::highscoreText().empty());
    EXPECT_TRUE(d.fragments.empty());
    EXPECT_FALSE(files::exists(highscores::filePath()));
    // Matches of eleven games and more go to table 2.
    cg.gs.gamesPlayed = 11;
    cg.gs.seatWinPoints[1] = 5;
    zibzib::highscoreText();
    EXPECT_EQ(cg.highscores[gameid::kZibZib][2][1].score, 5);
    EXPECT_EQ(table[1].score, 90);
}

TEST_F(ZibZibTest, AutosaveAtEveryTurnStart) {
    int saves = 0;
    static int* counter = nullptr;
    counter = &saves;
    zibzib::Savers s;
    s.autosave = [] { ++*counter; };
    zibzib::setSavers(s);
    start();
    const int before = saves;
    EXPECT_GE(before, 1);
    arrange({"H9 K9", "P9 P9 P1", "C9 C9", "K9"}, "H1", "K1 K2 K3 P1 P2 P3", 1);
    lay("H9");
    EXPECT_EQ(saves, before + 2);
}

// --- Whole games ------------------------------------------------------------------------------------

class ZibZibGames : public ::testing::Test {
protected:
    void SetUp() override { driver::registerKnownGames(); }
    void TearDown() override {
        gameoptions::setReader(gameid::kZibZib, nullptr);
        driver::unregisterGames();
    }
};

TEST_F(ZibZibGames, TheSameSeedGivesTheSameMatch) {
    auto run = [](uint32_t seed) {
        driver::Driver d;
        driver::Options o;
        o.seed = seed;
        o.levels = {1, 2, 3, 2};
        o.options = {{"callDuty", "1"}, {"deckSwitches", "111111"}, {"roundsLimit", "3"}};
        EXPECT_TRUE(d.startMatch(gameid::kZibZib, o));
        std::string s;
        for (const driver::GameOutcome& g : d.playMatch()) {
            EXPECT_TRUE(g.finished) << g.message;
            s += std::to_string(g.result.winner) + ":" + std::to_string(g.frames);
            for (int32_t i = 1; i <= 4; ++i)
                s += "," + std::to_string(g.result.points[i]);
            s += " ";
        }
        return s;
    };
    const std::string a = run(17);
    EXPECT_EQ(a, run(17));
    EXPECT_NE(a, run(18));
}

// The end of a match as the shell's score list meets it: the sheet has booked the win points, the
// highscore line enters seat 1's score, and the entry is in "hs.dat" for the next start.
TEST_F(ZibZibGames, AFinishedMatchEntersItsHighscoreAndItSurvivesARestart) {
    testsupport::TempDir config;
    testsupport::ScopedEnv env("XDG_CONFIG_HOME", config.path());
    ASSERT_TRUE(files::makeDirs(tableview::getAppDataFolder()));
    driver::Driver d;
    // A fresh installation: the first start writes the empty tables.
    ASSERT_TRUE(highscores::loadHighscores(cg));
    driver::Options o;
    o.seed = 23;
    o.levels = {3, 1, 1};
    o.options = {{"positiveScoring", "1"}, {"roundsLimit", "2"}};
    ASSERT_TRUE(d.startMatch(gameid::kZibZib, o));
    for (const driver::GameOutcome& g : d.playMatch())
        ASSERT_TRUE(g.finished) << g.message;
    ASSERT_TRUE(cg.gs.matchOver);
    resultsheet::recomputeWinPoints();
    const int32_t score = cg.gs.seatWinPoints[1];
    ASSERT_GT(score, 0);
    std::string text;
    d.fragments.clear();
    highscores::highscoreLine(text);
    ASSERT_GE(d.fragments.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(d.fragments.end() - 3, d.fragments.end()),
              (std::vector<std::string>{"f_dialog_hs_habenplatz", "f_1st", "f_dialog_hs_platz"}));
    // The next start.
    cg.highscores = {};
    ASSERT_TRUE(highscores::loadHighscores(cg));
    const THighscoreEntry& e = cg.highscores[gameid::kZibZib][1][1];
    EXPECT_EQ(e.score, score);
    EXPECT_EQ(e.place, 1);
    EXPECT_EQ(e.empty, 0);
    EXPECT_EQ(e.name.str(), resultsheet::seatName(1));
}

TEST_F(ZibZibGames, ComputerPlayersFinishEveryGameUnderEveryRuleSet) {
    const std::vector<std::map<std::string, std::string>> rules = {
        {},
        {{"callDuty", "1"}, {"deckSwitches", "111111"}, {"jackOnJack", "1"}},
        {{"deckSets", "2"}, {"startCards", "7"}, {"stackDrawTwo", "0"}, {"stackSkip", "0"}},
        {{"reshuffleStock", "0"}, {"positiveScoring", "1"}, {"deckSwitches", "111111"}},
        {{"startCards", "7"}, {"deckSwitches", "000011"}, {"callDuty", "1"}},
    };
    for (size_t r = 0; r < rules.size(); ++r) {
        for (int32_t level = 1; level <= 3; ++level) {
            driver::Driver d;
            d.recording = false;
            driver::Options o;
            o.seed = static_cast<uint32_t>(100 + 10 * r + level);
            o.players = r == 2 ? 6 : 4;
            o.levels.assign(static_cast<size_t>(o.players), level);
            o.options = rules[r];
            ASSERT_TRUE(d.startMatch(gameid::kZibZib, o));
            for (int game = 0; game < 8; ++game) {
                if (game > 0) {
                    ASSERT_TRUE(d.startMatch(gameid::kZibZib, o));
                }
                o.seed += 1000;
                const driver::GameOutcome g = d.playGame();
                ASSERT_TRUE(g.finished) << "rules " << r << " level " << level << ": " << g.message;
                ASSERT_FALSE(g.failed) << g.message;
            }
        }
    }
}

}  // namespace
