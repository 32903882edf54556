// Schnapsen's and Sechsundsechzig's rules and flow on hand-worked cases, on the real controller by
// the headless driver; both seats are moved by the test unless a case says otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/results/gameresult.h"
#include "controller/results/highscores.h"
#include "controller/results/resultsheet.h"
#include "controller/save/saveareas.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_drawstate.h"
#include "core/moves/glu_moves.h"
#include "core/table/decisionfacts.h"
#include "core/table/gameentry.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/gameoptions.h"
#include "games/tricks/schnapsen.h"
#include "games/tricks/schnapsenki.h"
#include "platform/glrecorder.h"
#include "support/cardtext.h"
#include "support/outlines.h"
#include "support/sound_recorder.h"
#include "support/table_projection.h"

namespace {



// "K8" Kreuz Ace, "P6" Pik King, "H5" Herz Queen, "C4" Karo Jack: rank codes 3 nine .. 8 Ace.
class SchnapsenTest : public ::testing::Test {
public:
    void SetUp() override { driver::registerKnownGames(); }
    void TearDown() override {
        gameoptions::setReader(gameid::kSchnapsen, nullptr);
        driver::unregisterGames();
    }

    TSchnapsenState& st() { return cg.gs.schnapsen; }

    // A new match; both seats moved by the test; frames until the first decision.
    void start(int32_t game = gameid::kSchnapsen, std::map<std::string, std::string> options = {}, uint32_t seed = 5) {
        driver::Options o;
        o.seed = seed;
        o.players = 2;
        o.options = std::move(options);
        ASSERT_TRUE(d.startMatch(game, o));
        for (int32_t s = 1; s <= 2; ++s)
            cg.seats[s].kind = kSeatLocalHuman;
        settle();
    }

    void settle() {
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return cg.gs.bl.inputState == 2 || cg.gs.phase == 5; }, 3000, &why)) << why;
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

    static std::string pile(int32_t p) {
        std::string s;
        for (int32_t i = 1; i <= spieler[p].count; ++i)
            s += (i > 1 ? " " : "") + testsupport::name(spieler[p].k[i].code());
        return s;
    }

    // A table of the test's own, at the start of seat's turn.
    void table(int32_t seat, const std::string& hand1, const std::string& hand2, const std::string& stock,
               const std::string& trump, const std::string& trick = "") {
        setPile(1, hand1);
        setPile(2, hand2);
        setPile(pileStock, stock);
        setPile(schnapsen::pileTrump, trump);
        setPile(pileTrick, trick);
        setPile(7, "");
        setPile(8, "");
        st().trumpSuit = trump.empty() ? st().trumpSuit : testsupport::card(trump).suit;
        cg.gs.akspieler = seat;
        cg.gs.phase = 4;
        cg.gs.subState = schnapsen::kTurnStart;
        cg.gs.stepCounter = 0;
        cg.gs.bl.inputState = 0;
        settle();
    }

    void answer(int32_t value) {
        cg.submitMove(movesink::mkAnswer, 0, value);
        settle();
    }
    void play(int32_t position) {
        cg.submitMove(movesink::mkPlayCard, cg.gs.akspieler, position);
        settle();
    }

    driver::Driver d;
};

// --- Cards and rules ------------------------------------------------------------------------------

TEST(SchnapsenRules, CardValuesAndOrder) {
    const int32_t values[9] = {0, 0, 0, 0, 2, 3, 4, 10, 11};
    for (int32_t rank = 1; rank <= 8; ++rank)
        EXPECT_EQ(schnapsen::cardValue(rank), values[rank]) << rank;
    schnapsen::setCardOrder();
    EXPECT_EQ(cardPriority[1][8], 408);
    EXPECT_EQ(cardPriority[4][3], 103);
    EXPECT_GT(cardPriority[1][4], cardPriority[2][8]);  // suits first, then ranks
}

TEST(SchnapsenRules, TrickWinner) {
    struct Case {
        const char *lead, *second;
        int32_t secondSeat, trump, winner;
    } cases[] = {
        {"H7", "H8", 2, 1, 2},  // a higher card of the suit led
        {"H8", "H7", 2, 1, 1},  // a lower one
        {"H8", "P4", 2, 1, 1},  // another plain suit never wins
        {"H8", "K4", 1, 1, 1},  // a trump on a plain lead, seat 1 answering
        {"K4", "H8", 1, 1, 2},  // a plain card on a trump lead
        {"K4", "K5", 2, 1, 2},  // a higher trump
        {"C3", "C4", 1, 2, 1},  // Sechsundsechzig's nine is the lowest
    };
    for (const Case& c : cases)
        EXPECT_EQ(schnapsen::trickWinner(testsupport::card(c.lead), testsupport::card(c.second), c.secondSeat, c.trump), c.winner)
            << c.lead << " " << c.second;
}

TEST(SchnapsenRules, TheStrictFollowRule) {
    // Trump Kreuz (1). Lead Herz King (H6).
    struct Case {
        const char* hand;
        const char* card;
        bool strict, allowed;
    } cases[] = {
        {"H5 H8 K4 P7", "P7", false, true},   // anything while the stock is open
        {"H5 H8 K4 P7", "H8", true, true},    // a higher card of the suit
        {"H5 H8 K4 P7", "H5", true, false},   // a lower one while a higher is held
        {"H5 H8 K4 P7", "K4", true, false},   // no trump while the suit can be followed
        {"H5 K4 P7", "H5", true, true},       // only lower ones: any of the suit
        {"H5 K4 P7", "P7", true, false},      //
        {"K4 K8 P7", "K4", true, true},       // no Herz: any trump
        {"K4 K8 P7", "P7", true, false},      //
        {"P7 C4", "C4", true, true},          // neither: anything
    };
    for (const Case& c : cases) {
        const THand h = testsupport::hand(c.hand);
        EXPECT_EQ(schnapsen::mayFollow(testsupport::card(c.card), testsupport::card("H6"), &h.k[1], h.anz, c.strict, 1), c.allowed)
            << c.hand << " " << c.card << (c.strict ? " strict" : "");
    }
}

TEST(SchnapsenRules, FindCardModesAndCombinations) {
    const THand h = testsupport::hand("H5 K4 P8 C7");
    struct Case {
        int32_t mode1, value1, value2, mode2, combine, position;
    } cases[] = {
        {1, 4, 0, 0, -1, 2},   // rank = Jack, condition 1 alone
        {2, 6, 0, 0, -1, 3},   // rank > King
        {7, 4, 0, 0, -1, 4},   // suit = Karo
        {7, 1, 4, 1, 1, 2},    // Kreuz and Jack
        {7, 1, 8, 1, 2, 2},    // Kreuz or Ace: the Jack comes first
        {7, 3, 5, 1, 3, -1},   // exactly one of Herz / Queen: the Herz Queen is both
        {7, 3, 8, 3, 4, 2},    // neither Herz nor >= Ace
        {4, 5, 0, 0, -1, 2},   // rank < Queen
        {12, 3, 0, 0, -1, 2},  // suit <> Herz
        {99, 3, 0, 0, -1, -1}, // an unknown mode is never true
    };
    for (const Case& c : cases)
        EXPECT_EQ(schnapsen::findCard(&h.k[1], h.anz, c.mode1, c.value1, c.value2, c.mode2, c.combine), c.position)
            << c.mode1 << "/" << c.mode2 << "/" << c.combine;
    EXPECT_TRUE(schnapsen::hasCard(&h.k[1], h.anz, 1, 5, 0, 0, -1));
    EXPECT_FALSE(schnapsen::hasCard(&h.k[1], h.anz, 1, 3, 0, 0, -1));
}

TEST(SchnapsenRules, LeadingNumbersOfListEntries) {
    EXPECT_EQ(schnapsen::parseLeadingNumber("12 Bummerl"), 12);
    EXPECT_EQ(schnapsen::parseLeadingNumber("7 Punkte"), 7);
    EXPECT_EQ(schnapsen::parseLeadingNumber("Keine Grenze"), 99999);
    EXPECT_EQ(schnapsen::parseLeadingNumber(""), 99999);
}

// --- Deal and decisions --------------------------------------------------------------------------

TEST_F(SchnapsenTest, TheDealGivesHandsAndTheOpenTrump) {
    struct Case {
        int32_t game, hand, stock;
        int8_t lowest;
    } cases[] = {{gameid::kSchnapsen, 5, 9, kRankJack}, {gameid::kSechsundsechzig, 6, 11, kRank9}};
    for (const Case& c : cases) {
        start(c.game);
        EXPECT_EQ(cg.gs.phase, 4);
        EXPECT_EQ(spieler[1].count, c.hand);
        EXPECT_EQ(spieler[2].count, c.hand);
        EXPECT_EQ(spieler[pileStock].count, c.stock);
        ASSERT_EQ(spieler[schnapsen::pileTrump].count, 1);
        EXPECT_EQ(st().trumpSuit, spieler[schnapsen::pileTrump].k[1].suit);
        // The seat after the start player leads.
        EXPECT_EQ(cg.gs.akspieler, schnapsen::seatAfter(cg.gs.startPlayer));
        for (int32_t p : {1, 2, int32_t(pileStock)})
            for (int32_t i = 1; i <= spieler[p].count; ++i) EXPECT_GE(spieler[p].k[i].rank, c.lowest);
    }
}

// Once dealt, the stock's cards fly into their raised places over the open trump card, each onto
// its own slot, and play waits for them: the stock keeps its cards in their order.
TEST_F(SchnapsenTest, TheStockCardsFlyIntoTheirRaisedPlacesBeforePlayBegins) {
    for (int32_t game : {int32_t(gameid::kSchnapsen), int32_t(gameid::kSechsundsechzig)}) {
        driver::Options o;
        o.seed = 9;
        o.players = 2;
        ASSERT_TRUE(d.startMatch(game, o));
        for (int32_t s = 1; s <= 2; ++s)
            cg.seats[s].kind = kSeatLocalHuman;
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 1 && cg.gs.stepCounter == 78; }, 3000, &why)) << why;
        const int32_t n = spieler[pileStock].count;
        ASSERT_GE(n, 1);
        const std::string stock = pile(pileStock);
        // The driver lands every flight within its frame; the moves wait to be reported.
        int32_t moved = 0;
        for (int32_t m = 1; m <= glu::doneMoves.count; ++m) {
            const TDoneMove& e = glu::doneMoves.entries[m];
            if (e.fromPile == pileStock && e.toPile == pileStock && e.fromIndex == e.toIndex) ++moved;
        }
        EXPECT_EQ(moved, n) << game;
        EXPECT_EQ(cg.gs.bl.arrivalPile, pileStock) << "play waits for the stock";
        settle();
        EXPECT_EQ(cg.gs.phase, 4);
        EXPECT_EQ(pile(pileStock), stock) << game;
        for (int32_t i = 1; i <= n; ++i) {
            EXPECT_FALSE(spieler[pileStock].k[i].flight.active) << game << " card " << i;
            EXPECT_FLOAT_EQ(spieler[pileStock].k[i].pose.z, static_cast<float>(2 * i - 1)) << game << " card " << i;
        }
    }
}

// A window of another shape lays the table out anew mid-game, and the game places again what
// follows the layout (as the shell's relayout does): the open trump card stays where the game
// placed it, crosswise and sticking out from under the stock, and the stock keeps its raised
// places and its closing card across it.
TEST_F(SchnapsenTest, ANewLayoutLeavesTheTrumpCardAndTheStockAsPlaced) {
    start(gameid::kSchnapsen);
    ASSERT_EQ(spieler[schnapsen::pileTrump].count, 1);
    const int32_t n = spieler[pileStock].count;
    ASSERT_GE(n, 2);
    const TCardPose placed = spieler[schnapsen::pileTrump].k[1].pose;
    // The shell's relayout of a new window shape places the game's cards again; a layout of the
    // display options alone keeps them as well.
    struct Layout {
        int32_t w, h;
        bool shellRelayout;
    } layouts[] = {{1280, 720, true}, {640, 480, true}, {1280, 720, false}, {640, 480, false}};
    for (const Layout& l : layouts) {
        SCOPED_TRACE(std::to_string(l.w) + "x" + std::to_string(l.h) + (l.shellRelayout ? "" : ", the layout alone"));
        const testsupport::TableProjection view(l.w, l.h);
        if (l.shellRelayout) gameentry::running().relayoutChipSeats();
        const TCardPose& trump = spieler[schnapsen::pileTrump].k[1].pose;
        EXPECT_FLOAT_EQ(trump.x, placed.x);
        EXPECT_FLOAT_EQ(trump.y, placed.y);
        EXPECT_FLOAT_EQ(trump.c, placed.c);
        for (int32_t i = 1; i <= n; ++i)
            EXPECT_FLOAT_EQ(spieler[pileStock].k[i].pose.z, static_cast<float>(2 * i - 1)) << "stock card " << i;
        // Seen in the window: part of the trump card lies beside every stock card.
        const std::vector<testsupport::WindowBox> stock = view.cardBoxes(pileStock);
        const std::vector<std::vector<testsupport::WindowPoint>> trumpCard = view.cardPoints(schnapsen::pileTrump);
        ASSERT_EQ(stock.size(), static_cast<size_t>(n));
        ASSERT_EQ(trumpCard.size(), 1u);
        ASSERT_FALSE(trumpCard[0].empty());
        int32_t uncovered = 0;
        for (const testsupport::WindowPoint& p : trumpCard[0]) {
            bool covered = false;
            for (const testsupport::WindowBox& b : stock) covered = covered || b.contains(p);
            uncovered += covered ? 0 : 1;
        }
        EXPECT_GT(uncovered, 0) << "of " << trumpCard[0].size() << " points of the trump card beside the stock";
    }
    // A closed stock keeps its top card across it.
    table(2, "C5 C6 C7", "H5 P8 H8", "P4 P5 P6", "K8");
    answer(schnapsen::kAnswerClose);
    ASSERT_EQ(st().closedByPlayer, 1);
    const int32_t top = spieler[pileStock].count;
    ASSERT_FLOAT_EQ(spieler[pileStock].k[top].pose.c, 90);
    const testsupport::TableProjection view(1280, 720);
    gameentry::running().relayoutChipSeats();
    EXPECT_FLOAT_EQ(spieler[pileStock].k[top].pose.c, 90) << "the closing card lies across";
}

TEST_F(SchnapsenTest, TheTurnsDecisionFollowsOptionsAndTable) {
    struct Case {
        const char* name;
        bool closing, exchange;
        const char *hand1, *stock, *trick;
        int32_t decision;
    } cases[] = {
        {"both", true, true, "K4 H5", "P4 P5 P6", "", 108},
        {"closing off", false, true, "K4 H5", "P4 P5 P6", "", 106},
        {"no Jack", true, true, "K5 H5", "P4 P5 P6", "", 107},
        {"exchange off", true, false, "K4 H5", "P4 P5 P6", "", 107},
        {"neither allowed", false, false, "K4 H5", "P4 P5 P6", "", 103},
        {"answering", true, true, "K4 H5", "P4 P5 P6", "C8", 103},
        {"stock closed", true, true, "K4 H5", "P4 P5 P6", "", 103},
    };
    for (const Case& c : cases) {
        start(gameid::kSchnapsen, {{"closing", c.closing ? "1" : "0"}, {"exchange", c.exchange ? "1" : "0"}});
        st().stockClosed = std::string(c.name) == "stock closed" ? 1 : 0;
        table(1, c.hand1, "C5 C6", c.stock, "K8", c.trick);
        EXPECT_EQ(cg.gs.bl.pendingDecision, c.decision) << c.name;
    }
}

TEST_F(SchnapsenTest, TheExchangeSwapsJackAndOpenTrump) {
    start(gameid::kSchnapsen);
    table(1, "H5 K4 P8", "C5 C6 C7", "P4 P5 P6", "K8");
    ASSERT_EQ(cg.gs.bl.pendingDecision, 108);
    answer(schnapsen::kAnswerExchange);
    EXPECT_EQ(pile(schnapsen::pileTrump), "K4");
    THand hand = testsupport::hand(pile(1));
    gtool::sortHand(hand, 1, hand.anz, 0);
    THand expected = testsupport::hand("H5 K8 P8");
    gtool::sortHand(expected, 1, expected.anz, 0);
    EXPECT_EQ(testsupport::names(hand), testsupport::names(expected));
    // The same seat's turn again, now without the exchange.
    EXPECT_EQ(cg.gs.akspieler, 1);
    EXPECT_EQ(cg.gs.bl.pendingDecision, 107);
}

TEST_F(SchnapsenTest, ClosingTheStock) {
    start(gameid::kSchnapsen);
    table(2, "C5 C6 C7", "H5 P8 H8", "P4 P5 P6", "K8");
    setPile(8, "H7 C8");  // 21 Augen won
    st().announced[2] = 20;
    cg.gs.bl.inputState = 0;
    cg.gs.subState = schnapsen::kTurnStart;
    settle();
    answer(schnapsen::kAnswerClose);
    EXPECT_EQ(st().stockClosed, 1);
    EXPECT_EQ(st().closedByPlayer, 1);
    EXPECT_EQ(st().closer, 2);
    EXPECT_EQ(st().augenAtClosing[2], 41);
    EXPECT_EQ(st().augenAtClosing[1], 0);
    // The open trump lies on the stock; the same seat leads.
    EXPECT_EQ(spieler[schnapsen::pileTrump].count, 0);
    EXPECT_EQ(pile(pileStock), "P4 P5 P6 K8");
    EXPECT_EQ(cg.gs.akspieler, 2);
    EXPECT_EQ(cg.gs.bl.pendingDecision, 103);
}

TEST_F(SchnapsenTest, AnAnswerNotOfferedOrABadCardChangesNothing) {
    start(gameid::kSchnapsen, {{"closing", "0"}, {"exchange", "0"}});
    table(1, "H5 P8", "C5 C6", "P4 P5 P6", "K8", "H8");
    const std::string before = pile(1) + "|" + pile(pileStock) + "|" + pile(schnapsen::pileTrump);
    struct Move {
        uint8_t kind;
        int32_t value;
    } moves[] = {{movesink::mkAnswer, schnapsen::kAnswerExchange},
                 {movesink::mkAnswer, schnapsen::kAnswerClose},
                 {movesink::mkPlayCard, 0},
                 {movesink::mkPlayCard, 3}};
    for (const Move& m : moves) {
        cg.submitMove(m.kind, 1, m.value);
        settle();
        EXPECT_EQ(pile(1) + "|" + pile(pileStock) + "|" + pile(schnapsen::pileTrump), before);
        EXPECT_EQ(st().stockClosed, 0);
        EXPECT_EQ(cg.gs.akspieler, 1);
        EXPECT_EQ(cg.gs.bl.inputState, 2);
    }
}

TEST_F(SchnapsenTest, TheStrictRuleRefusesACardOnceTheStockIsClosed) {
    start(gameid::kSchnapsen);
    st().stockClosed = 1;
    table(1, "H5 H8 P8", "C5", "", "", "H6");
    play(3);  // Pik Ace, while the Herz Ace beats the King
    EXPECT_EQ(spieler[1].count, 3);
    EXPECT_EQ(cg.gs.akspieler, 1);
    play(2);
    EXPECT_EQ(spieler[1].count, 2);
}

// The trick's two cards lie beside each other, one on each side of the trick's middle, each a
// little towards the seat that played it and barely turned, whichever seat leads: both show whole.
// The middle lies right of the pile's place, so that both cards lie on the side away from the open
// trump card sticking out from under the stock.
TEST_F(SchnapsenTest, TheTricksCardsLieSideBySide) {
    for (int32_t leader : {1, 2}) {
        start(gameid::kSchnapsen, {}, 5 + static_cast<uint32_t>(leader));
        if (leader == 1)
            table(1, "H5 H8 P8", "C5 C6 C7", "P4 P5 P6", "K8");
        else
            table(2, "C5 C6 C7", "H4 H8 P8", "P4 P5 P6", "K8");
        cg.submitMove(movesink::mkPlayCard, leader, 2);
        settle();
        cg.submitMove(movesink::mkPlayCard, 3 - leader, 1);
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return spieler[pileTrick].count == 2; }, 600, &why)) << why;
        constexpr float kMiddle = 100;
        const TCardPose& first = spieler[pileTrick].k[1].pose;
        const TCardPose& second = spieler[pileTrick].k[2].pose;
        EXPECT_LT((first.x - kMiddle) * (second.x - kMiddle), 0) << "leader " << leader;
        const int32_t seatOf[3] = {0, leader, 3 - leader};
        for (int32_t k : {1, 2}) {
            const TCardPose& p = spieler[pileTrick].k[k].pose;
            EXPECT_GE(std::abs(p.x - kMiddle), 30) << "leader " << leader << " card " << k;
            EXPECT_LE(std::abs(p.x - kMiddle), 49) << "leader " << leader << " card " << k;
            EXPECT_GT(p.x, 0) << "leader " << leader << " card " << k;
            EXPECT_GE(seatOf[k] == 1 ? p.y : -p.y, 30) << "leader " << leader << " card " << k;
            EXPECT_GE(p.c, -10) << "leader " << leader << " card " << k;
            EXPECT_LE(p.c, 9) << "leader " << leader << " card " << k;
            EXPECT_FLOAT_EQ(p.a, 0);
            EXPECT_FLOAT_EQ(p.b, 0);
        }
    }
}

// While a completed trick lies on the table the table says it waits, in the program's language.
TEST_F(SchnapsenTest, TheWaitBeforeATrickIsTakenIsSaidInTheProgramsLanguage) {
    start();
    table(1, "H5 H8 P8", "C5 C6 C7", "P4 P5 P6", "K8");
    testsupport::SoundRecorder recorder;
    textseam::setFragmentLookup([](const std::string& key, const std::string&, const std::string&,
                                   const std::string&, const std::string&) { return "<" + key + ">"; });
    cg.submitMove(movesink::mkPlayCard, 1, 2);
    settle();
    cg.submitMove(movesink::mkPlayCard, 2, 1);
    settle();
    std::vector<std::string> said;
    for (const testsupport::SoundRecorder::Said& s : recorder.said()) said.push_back(s.text);
    ASSERT_FALSE(said.empty()) << "the trick's end said nothing";
    EXPECT_NE(std::find(said.begin(), said.end(), "<f_trick_warten>"), said.end()) << ::testing::PrintToString(said);
    EXPECT_EQ(std::find(said.begin(), said.end(), "warten.."), said.end()) << "a German word in any language";
}

// --- Marriages -----------------------------------------------------------------------------------

TEST_F(SchnapsenTest, AMarriageCountsOnlyOnceATrickIsWon) {
    start(gameid::kSchnapsen);
    table(1, "H5 H6 P8", "C5 C6 C7", "P4 P5 P6", "K8");
    play(1);  // Herz Queen with the King: 20
    EXPECT_EQ(st().announced[1], 20);
    EXPECT_TRUE(schnapsen::updateTotals() == false);
    EXPECT_EQ(st().augen[1], 0);
    setPile(7, "C4");
    schnapsen::updateTotals();
    EXPECT_EQ(st().augen[1], 22);
}

TEST_F(SchnapsenTest, ReachingSixtySixByAnAnnouncementEndsBeforeTheCard) {
    start(gameid::kSchnapsen);
    table(2, "C5 C6 C7", "K5 K6 P8", "P4 P5 P6", "K8");
    setPile(8, "H8 H7 P7 C8");  // 42
    cg.gs.bl.inputState = 0;
    cg.gs.subState = schnapsen::kTurnStart;
    settle();
    play(1);  // the trump Queen with the King: 40
    ASSERT_EQ(cg.gs.phase, 5);
    EXPECT_EQ(spieler[2].count, 3);  // the card stayed in the hand
    EXPECT_EQ(spieler[pileTrick].count, 0);
    ASSERT_FALSE(d.results.empty());
    EXPECT_EQ(d.results.back().winner, 2);
}

TEST_F(SchnapsenTest, TheComputersMarriageIsShownBeforeItsCardGoes) {
    start(gameid::kSchnapsen);
    table(2, "C5 C6 C7", "P4 H5 H6", "P5 P6 P7", "K8");
    cg.submitMove(movesink::mkPlayCard, 2, 2);
    std::string why;
    ASSERT_TRUE(d.runUntil([&] { return st().markedCards[1] != 0; }, 300, &why)) << why;
    EXPECT_EQ(st().markedCards[1], 2);
    EXPECT_EQ(st().markedCards[2], 3);
    EXPECT_TRUE(schnapsen::isMarkedCard(2, 3));
    EXPECT_FALSE(schnapsen::isMarkedCard(1, 3));
    settle();
    EXPECT_EQ(pile(pileTrick), "H5");
}

// --- Drawing ---------------------------------------------------------------------------------------

TEST_F(SchnapsenTest, TheLastStockCardGoesToTheWinnerAndTheTrumpToTheOther) {
    start(gameid::kSchnapsen);
    table(1, "H8 C5", "H4 C6", "P4", "K8");
    play(1);
    play(1);  // Herz Jack on the Ace: seat 1 takes the trick
    EXPECT_EQ(spieler[7].count, 2);
    EXPECT_EQ(cg.gs.akspieler, 1);
    EXPECT_EQ(pile(1), "C5 P4");
    EXPECT_EQ(pile(2), "K8 C6");
    EXPECT_EQ(spieler[pileStock].count, 0);
    EXPECT_EQ(spieler[schnapsen::pileTrump].count, 0);
    EXPECT_EQ(st().stockClosed, 1);
    EXPECT_EQ(st().closedByPlayer, 0);
}

// --- End of a game --------------------------------------------------------------------------------

struct EndCase {
    const char* name;
    int32_t variant66;
    int32_t closer;         // 0: nobody closed
    int32_t won1, won2;     // Augen in the won piles
    int32_t atClosing1, atClosing2;
    int32_t lastTrickWinner;
    int32_t akspieler;
    int32_t winner, points;
    const char* text;
};

class SchnapsenEnd : public SchnapsenTest, public ::testing::WithParamInterface<EndCase> {};

// A won pile of exactly the given Augen, from the first cards of the deck that add up to them.
void wonPile(int32_t p, int32_t augen) {
    static const char* cards[] = {"K8", "P8", "H8", "C8", "K7", "P7", "H7", "C7", "K6", "P6", "H6", "C6",
                                  "K5", "P5", "H5", "C5", "K4", "P4", "H4", "C4"};
    constexpr int32_t n = static_cast<int32_t>(std::size(cards));
    std::vector<int32_t> taken;
    std::function<bool(int32_t, int32_t)> fill = [&](int32_t from, int32_t rest) {
        if (rest == 0) return true;
        for (int32_t i = from; i < n; ++i) {
            const int32_t v = schnapsen::cardValue(testsupport::card(cards[i]).rank);
            if (v > rest) continue;
            taken.push_back(i);
            if (fill(i + 1, rest - v)) return true;
            taken.pop_back();
        }
        return false;
    };
    ASSERT_TRUE(fill(0, augen)) << augen << " Augen cannot be laid";
    std::string names;
    for (int32_t i : taken)
        names += std::string(names.empty() ? "" : " ") + cards[i];
    SchnapsenTest::setPile(p, names);
}

TEST_P(SchnapsenEnd, ResultTextAndPoints) {
    const EndCase& c = GetParam();
    start(c.variant66 ? gameid::kSechsundsechzig : gameid::kSchnapsen);
    // The sentences name the seats by these names.
    cg.playerNames[1].set("S1");
    cg.playerNames[2].set("S2");
    cg.gs.seatTotals[1] = cg.gs.seatTotals[2] = 7;
    wonPile(7, c.won1);
    wonPile(8, c.won2);
    ASSERT_EQ(schnapsen::pilePoints(7), c.won1);
    ASSERT_EQ(schnapsen::pilePoints(8), c.won2);
    st().closedByPlayer = c.closer != 0;
    st().closer = c.closer;
    st().augenAtClosing[1] = c.atClosing1;
    st().augenAtClosing[2] = c.atClosing2;
    st().lastTrickWinner = c.lastTrickWinner;
    cg.gs.akspieler = c.akspieler;
    schnapsen::endGame();
    ASSERT_FALSE(d.results.empty());
    const TGameResult& r = d.results.back();
    EXPECT_EQ(r.winner, c.winner);
    EXPECT_EQ(cg.gs.seatTotals[c.winner], 7 - c.points);
    EXPECT_EQ(cg.gs.seatTotals[c.winner == 1 ? 2 : 1], 7);
    EXPECT_EQ(schnapsen::resultText(r), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SchnapsenEnd,
    ::testing::Values(
        EndCase{"sixty-six", 0, 0, 66, 40, 0, 0, 0, 1, 1, 1, "S1 erhält 1 Punkt.\n\r\n\rS1 hat 66 Augen erzielt."},
        EndCase{"under 33", 0, 0, 70, 20, 0, 0, 0, 1, 1, 2,
                "S1 erhält 2 Punkte.\n\r\n\rS1 hat 70 Augen erzielt.\n\rS2 hat weniger als 33 Augen."},
        EndCase{"schwarz", 0, 0, 0, 66, 0, 0, 0, 2, 2, 3,
                "S2 erhält 3 Punkte.\n\r\n\rS2 hat 66 Augen erzielt.\n\rS1 hat 0 Augen."},
        EndCase{"equal goes to seat 2", 0, 0, 67, 67, 0, 0, 0, 1, 2, 1, "S2 erhält 1 Punkt.\n\r\n\rS2 hat 67 Augen erzielt."},
        EndCase{"closer won, opponent had 0 at closing", 0, 1, 70, 40, 30, 0, 0, 1, 1, 3,
                "S1 erhält 3 Punkte.\n\r\n\rS1 hat mit 70 Augen gewonnen.\n\rS2 hatte beim Sperren des Talons 0 Augen."},
        EndCase{"closer won, opponent under 33 at closing", 0, 2, 40, 66, 12, 20, 0, 2, 2, 2,
                "S2 erhält 2 Punkte.\n\r\n\rS2 hat mit 66 Augen gewonnen.\n\rS1 hatte beim Sperren des Talons weniger als 33 Augen."},
        EndCase{"closer lost", 0, 1, 60, 50, 30, 20, 1, 1, 2, 2, "S2 erhält 2 Punkte.\n\r\n\rS1 hat mit 60 Augen verloren."},
        EndCase{"closer lost, winner had nothing at closing", 0, 1, 60, 50, 30, 0, 1, 1, 2, 3,
                "S2 erhält 3 Punkte.\n\r\n\rS1 hat mit 60 Augen verloren.\n\rS2 hatte beim Sperren des Talons 0 Augen."},
        EndCase{"Schnapsen: the last trick", 0, 0, 60, 60, 0, 0, 2, 2, 2, 1,
                "S2 erhält 1 Punkt.\n\r\n\rS2 hat den letzten Stich erzielt."},
        EndCase{"Sechsundsechzig: ten for the last trick", 1, 0, 60, 60, 0, 0, 1, 1, 1, 1,
                "S1 erhält 1 Punkt.\n\r\n\rS1 erhält zusätzlich 10 Augen für den letzten Stich."}),
    [](const ::testing::TestParamInfo<EndCase>& info) {
        std::string n;
        for (const char* p = info.param.name; *p; ++p)
            n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

// --- Counters, Bummerl and the match ---------------------------------------------------------------

TEST_F(SchnapsenTest, TheTotalsEndAsTheCountersAndABummerlRestartsThem) {
    start(gameid::kSchnapsen, {{"bummerl", "2"}});
    // Game 1: seat 1 wins 3 of its 7.
    cg.gs.seatTotals[1] = 7;
    cg.gs.seatTotals[2] = 7;
    wonPile(7, 66);
    wonPile(8, 0);
    cg.gs.akspieler = 1;
    schnapsen::endGame();
    EXPECT_EQ(cg.gs.seatTotals[1], 4);
    EXPECT_EQ(cg.gs.seatTotals[2], 7);
    EXPECT_EQ(d.results.back().points[1], 4);
    EXPECT_EQ(d.results.back().points[2], 7);
    // Game 2: 3 more leave 1; game 3: 2 more run it out, and the text says so.
    for (int32_t expected : {1, 0}) {
        d.nextGame();
        settle();
        wonPile(7, 66);
        wonPile(8, expected == 1 ? 0 : 20);
        st().closedByPlayer = 0;
        st().lastTrickWinner = 0;
        cg.gs.akspieler = 1;
        schnapsen::endGame();
        EXPECT_EQ(cg.gs.seatTotals[1], expected);
    }
    EXPECT_EQ(st().bummerl[1], 1);
    EXPECT_NE(d.results.back().text2.find(" erhält 2 Punkte und erhält ein Bummerl."), std::string::npos);
    EXPECT_FALSE(d.matchOver());
    // The next game starts both counters again.
    d.nextGame();
    settle();
    EXPECT_EQ(cg.gs.seatTotals[1], 7);
    EXPECT_EQ(cg.gs.seatTotals[2], 7);
    EXPECT_EQ(st().bummerl[1], 1);
}

TEST_F(SchnapsenTest, TheMatchEndsAtTheBummerlLimit) {
    start(gameid::kSchnapsen, {{"bummerl", "1"}});
    TGameResult r;
    r.winner = 2;
    EXPECT_FALSE(schnapsen::isMatchOver(&r));
    st().bummerl[2] = 1;
    EXPECT_TRUE(schnapsen::isMatchOver(&r));
    r.winner = 1;
    EXPECT_FALSE(schnapsen::isMatchOver(&r));
    EXPECT_FALSE(schnapsen::isMatchOver(nullptr));
    EXPECT_EQ(schnapsen::matchProgressText(&r), "");
}

TEST_F(SchnapsenTest, OptionsFromTheDialogsLists) {
    struct Case {
        const char *bummerl, *points;
        int32_t limit, perBummerl;
    } cases[] = {
        {"1 Bummerl", "7 Punkte", 1, 7},
        {"36 Bummerl", "11 Punkte", 36, 11},
        // No limit is a long match, not a game without points.
        {"Keine Grenze", "11 Punkte", 200, 11},
        {"Keine Grenze", "7 Punkte", 200, 7},
        {"9 Bummerl", "kaputt", 9, 7},
    };
    for (const Case& c : cases) {
        schnapsen::DialogValues v;
        v.bummerlText = c.bummerl;
        v.pointsText = c.points;
        v.closing = false;
        schnapsen::readOptionsFrom(v);
        EXPECT_EQ(st().bummerlLimit, c.limit) << c.bummerl;
        EXPECT_EQ(st().pointsPerBummerl, c.perBummerl) << c.points;
        EXPECT_EQ(st().closingAllowed, 0);
        EXPECT_EQ(cg.playerCount, 2);
    }
}

TEST_F(SchnapsenTest, HighscorePlacesTakeOnlyALeadInBummerl) {
    start(gameid::kSechsundsechzig);
    highscores::resetTable(cg, gameid::kSechsundsechzig, 3);
    cg.gs.seatSettings[2][0] = 3;
    for (int32_t p = 1; p <= 10; ++p)
        cg.highscores[gameid::kSechsundsechzig][3][p].score = 12 - p;  // 11 .. 2
    struct Case {
        int32_t mine, theirs, place;
    } cases[] = {{1, 1, 0}, {1, 2, 0}, {4, 1, 9}, {9, 0, 3}};
    for (const Case& c : cases) {
        st().bummerl[1] = c.mine;
        st().bummerl[2] = c.theirs;
        const std::string text = schnapsen::highscoreText();
        if (c.place == 0) {
            EXPECT_EQ(text, "") << c.mine << ":" << c.theirs;
            continue;
        }
        EXPECT_EQ(text, "Du hast den " + std::to_string(c.place) + ". Platz in der Highscoreliste erreicht.");
        const THighscoreEntry& e = cg.highscores[gameid::kSechsundsechzig][3][c.place];
        EXPECT_EQ(e.score, c.mine - c.theirs);
        EXPECT_NE(e.name.str().find(" (Endstand " + std::to_string(c.mine) + " : " + std::to_string(c.theirs) +
                                    " Bummerl)"),
                  std::string::npos);
    }
}

TEST_F(SchnapsenTest, PointsOnTheWonPiles) {
    start(gameid::kSchnapsen);
    setPile(7, "");
    setPile(8, "H8 H7");
    st().announced[1] = 40;
    st().announced[2] = 20;
    EXPECT_EQ(schnapsen::pointsText(7), "(40)");
    EXPECT_EQ(schnapsen::pointsText(8), "41");
    st().announced[1] = 0;
    EXPECT_EQ(schnapsen::pointsText(7), "");
    EXPECT_EQ(schnapsen::pointsText(12), "");
}

// A player sees the opponent's hand, both won piles (with their points), the stock and the open
// trump whole, in the window shapes a player meets, and neither won pile lies over a seat's name
// plate or portrait. (The player's own fanned hand reaches past the bottom edge, as in every game.)
TEST_F(SchnapsenTest, EveryPileIsInSightAndTheWonPilesClearOfThePlatesAndPortraits) {
    struct Window {
        int32_t w, h;
    };
    for (const Window win : {Window{640, 480}, Window{1280, 720}}) {
        SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h));
        start(gameid::kSchnapsen);
        table(1, "H5 H8 P8", "C5 C6 C7", "P4 P5 P6", "K8");
        setPile(7, "H6 H7 K5 K6");
        setPile(8, "P7 C8 K4 K7");
        const testsupport::TableProjection view(win.w, win.h);
        const testsupport::WindowBox faces[2] = {view.plateAndPortrait(1, 144), view.plateAndPortrait(2, 144)};
        for (const int32_t pile : {2, 7, 8, int32_t(pileStock), schnapsen::pileTrump}) {
            SCOPED_TRACE("pile " + std::to_string(pile));
            const std::vector<testsupport::WindowPoint> drawn = view.pilePoints(pile);
            ASSERT_FALSE(drawn.empty());
            const testsupport::PileSight sight = testsupport::pileSight(drawn, faces, win.w, win.h);
            const int32_t outside = sight.outside;
            const int32_t* overFace = sight.overFace;
            EXPECT_EQ(outside, 0) << "of " << drawn.size() << " points outside the window";
            if (pile != 7 && pile != 8) continue;
            EXPECT_EQ(overFace[0], 0) << "of " << drawn.size() << " points over the player's plate and portrait";
            EXPECT_EQ(overFace[1], 0) << "of " << drawn.size() << " points over the opponent's plate and portrait";
        }
    }
}

// Each won pile's points read upright from the player's seat, in the window shapes a player meets:
// along the figure the glyphs run rightwards and stand upwards in the window. (A figure that faces
// away, drawn on a card's hidden side, is not seen.)
TEST_F(SchnapsenTest, TheWonPilesPointsReadUprightFromThePlayersSeat) {
    testsupport::FigureRecorder recorder;
    for (const auto& [w, h] : {std::pair{640, 480}, std::pair{1280, 720}}) {
        for (const int32_t game : {int32_t(gameid::kSchnapsen), int32_t(gameid::kSechsundsechzig)}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + ", game " + std::to_string(game));
            start(game);
            table(1, "H5 H8 P8", "C5 C6 C7", "P4 P5 P6", "K8");
            setPile(7, "H6 H7 K5 K6");
            setPile(8, "P7 C8 K4 K7");
            const testsupport::TableProjection view(w, h);
            for (const int32_t pile : {7, 8}) {
                recorder.figures.clear();
                view.pilePoints(pile);
                int32_t seen = 0;
                for (const testsupport::DrawnFigure& f : recorder.figures) {
                    if (f.text != schnapsen::pointsText(pile) || !f.seen()) continue;
                    ++seen;
                    EXPECT_GT(f.rightX, std::abs(f.rightY)) << "pile " << pile << ": the figure runs rightwards";
                    EXPECT_GT(f.upY, std::abs(f.upX)) << "pile " << pile << ": the figure stands upwards";
                }
                EXPECT_GE(seen, 1) << "pile " << pile << ": its points are seen";
            }
        }
    }
}

// --- Whole matches -----------------------------------------------------------------------------------

TEST_F(SchnapsenTest, SeededMatchesOfBothVariantsPlayToTheirEnd) {
    for (int32_t game : {gameid::kSchnapsen, gameid::kSechsundsechzig}) {
        driver::Options o;
        o.seed = 11;
        o.players = 2;
        o.levels = {1, 3};
        o.options = {{"bummerl", "1"}};
        ASSERT_TRUE(d.startMatch(game, o));
        // The computer's first search makes its tree; the end of the match gives the tree back.
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return schnapsenki::builder() != nullptr; }, 3000, &why)) << why;
        const std::vector<driver::GameOutcome> games = d.playMatch();
        ASSERT_FALSE(games.empty());
        EXPECT_TRUE(d.matchOver()) << d.describe();
        EXPECT_EQ(schnapsenki::builder(), nullptr);
        EXPECT_TRUE(d.errors.empty());
        EXPECT_TRUE(d.boxes.empty());
        EXPECT_EQ(std::max(st().bummerl[1], st().bummerl[2]), 1);
    }
}

}  // namespace

namespace {

// --- The score grid ----------------------------------------------------------------------------------

// The rows of a grid of four cells each.
std::vector<std::vector<std::string>> rows(const std::vector<std::string>& cells) {
    std::vector<std::vector<std::string>> out;
    for (size_t i = 0; i + 4 <= cells.size(); i += 4)
        out.push_back({cells[i], cells[i + 1], cells[i + 2], cells[i + 3]});
    return out;
}

TEST_F(SchnapsenTest, TheScoreGridShowsTheLastTwoHundredGamesUnderTheirNumbers) {
    start(gameid::kSchnapsen, {{"points", "11"}});
    // 205 games, seat 1's counter after game d being d mod 10 + 1, seat 2's always 11.
    for (int32_t d = 1; d <= 205; ++d) {
        ASSERT_TRUE(cg.setScoreCell(std::to_string(d % 10 + 1), d, 1));
        ASSERT_TRUE(cg.setScoreCell("11", d, 2));
        ASSERT_TRUE(cg.setScoreCell("Spiel " + std::to_string(d), d, 0));
    }
    cg.gs.gamesPlayed = 205;
    st().bummerl[1] = 2;
    resultsheet::Lists lists;
    schnapsen::fillScoreGrid(false, lists);
    std::vector<std::vector<std::string>> game;
    for (const auto& r : rows(lists.history))
        if (r[3].rfind("Spiel ", 0) == 0) game.push_back(r);
    ASSERT_EQ(game.size(), 200u);
    EXPECT_EQ(game.front()[0], "!6.");
    EXPECT_EQ(game.back()[0], "!205.");
    for (const auto& r : game) {
        const int32_t d = std::stoi(r[0].substr(1));
        EXPECT_EQ(r[1], "!" + std::to_string(d % 10 + 1)) << d;
        EXPECT_EQ(r[3], "Spiel " + std::to_string(d));
    }
    EXPECT_EQ(lists.continueCaption, "Weiter");
    EXPECT_EQ(lists.totals[6], "!2");
    EXPECT_EQ(lists.totals[9], "Bummerl");
    EXPECT_EQ(cg.gs.seatWinPoints[1], 2);
}

TEST_F(SchnapsenTest, ANewBummerlIsMarkedInTheScoreGrid) {
    start(gameid::kSchnapsen);
    const int32_t counters[][2] = {{4, 7}, {0, 7}, {7, 5}};
    for (int32_t d = 1; d <= 3; ++d) {
        ASSERT_TRUE(cg.setScoreCell(std::to_string(counters[d - 1][0]), d, 1));
        ASSERT_TRUE(cg.setScoreCell(std::to_string(counters[d - 1][1]), d, 2));
    }
    cg.gs.gamesPlayed = 3;
    resultsheet::Lists lists;
    schnapsen::fillScoreGrid(true, lists);
    const auto r = rows(lists.history);
    // Header, games 1 and 2, the separator and the fresh counters, game 3.
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0][0], "!");
    EXPECT_EQ(r[2][1], "!0");
    EXPECT_EQ(r[3][1], "--------");
    EXPECT_EQ(r[4][1], "!7");
    EXPECT_EQ(r[4][2], "!7");
    EXPECT_EQ(r[5][0], "!3.");
    EXPECT_EQ(lists.continueCaption, "Ende");
}

}  // namespace
