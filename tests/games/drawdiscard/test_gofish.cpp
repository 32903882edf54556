// Go Fish's rules, flow and computer players on hand-worked cases, played through the real
// controller by the headless driver with every seat moved by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/rng.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "core/moves/cardai.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_layout.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/drawdiscard/gofish.h"
#include "games/drawdiscard/gofishki.h"
#include "games/gameoptions.h"
#include "platform/files.h"
#include "support/cardtext.h"
#include "support/table_projection.h"
#include "support/tempdir.h"

namespace {

// The pile's card names sorted, so hands compare whatever order the deal gave them.
std::string fishSorted(int32_t pile) {
    std::istringstream in(testsupport::pileNames(pile));
    std::vector<std::string> v;
    for (std::string w; in >> w;)
        v.push_back(w);
    std::sort(v.begin(), v.end());
    std::string out;
    for (const std::string& w : v)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

struct Act {
    uint8_t kind;
    int32_t a, b;
};

// The place of a card in the seat's hand, found by its face.
int32_t fishPosition(int32_t seat, const std::string& name) {
    const TCardCode c = testsupport::card(name);
    for (int32_t i = 1; i <= spieler[seat].count; ++i)
        if (spieler[seat].k[i].rank == c.rank && spieler[seat].k[i].suit == c.suit) return i;
    return 0;
}

// "P5": seat 2 names the rank by that card; "3": the answer value 3.
Act fishAct(const std::string& step) {
    if (!step.empty() && !std::isdigit(static_cast<unsigned char>(step[0])))
        return {movesink::mkPlayCard, 2, fishPosition(2, step)};
    return {movesink::mkAnswer, 0, std::stoi(step)};
}

int32_t fishCardsOnTable() {
    int32_t cards = 0;
    // Pile 14 only shows a copy of the last card put on the table.
    for (int32_t p = 1; p <= kPileCount; ++p)
        if (p != 14) cards += spieler[p].count;
    return cards;
}

class GoFishTest : public ::testing::Test {
protected:
    void SetUp() override { driver::registerKnownGames(); }
    void TearDown() override {
        gameoptions::setReader(gameid::kGoFish, nullptr);
        driver::unregisterGames();
    }

    TGoFishState& st() { return cg.gs.gofish; }

    void start(std::map<std::string, std::string> options = {}, int32_t players = 3, uint32_t seed = 5,
               std::vector<int32_t> levels = {}) {
        driver::Options o;
        o.seed = seed;
        o.players = players;
        o.options = std::move(options);
        o.levels = std::move(levels);
        ASSERT_TRUE(d.startMatch(gameid::kGoFish, o));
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

    // Hands and the stock laid out by hand in the play phase, book piles empty; the seat's turn
    // starts.
    void arrange(const std::vector<std::string>& hands, const std::string& stock, int32_t seat) {
        for (int32_t s = 1; s <= cg.playerCount; ++s)
            setPile(s, s <= static_cast<int32_t>(hands.size()) ? hands[static_cast<size_t>(s - 1)] : "");
        for (int32_t p = pileStock; p <= kPileCount; ++p)
            setPile(p, "");
        setPile(pileStock, stock);
        cg.gs.akspieler = seat;
        cg.gs.phase = 4;
        cg.gs.stepCounter = 0;
        cg.gs.subState = gofish::kTurnStart;
        cg.gs.roundCounter = 0;
        cg.gs.bl.inputState = 0;
        settle();
    }

    void act(const Act& a) {
        cg.submitMove(a.kind, a.a, a.b);
        settle();
    }

    driver::Driver d;
};

constexpr uint8_t kCard = movesink::mkPlayCard, kAnswer = movesink::mkAnswer;

// --- Cards and options --------------------------------------------------------------------------

TEST_F(GoFishTest, CardOrderPutsTheRanksTogetherFromTheAceDown) {
    start();
    struct Case {
        const char* card;
        int32_t priority;
    } cases[] = {
        {"K8", 120 - 84 + 4},  // Kreuz Ace: m 21, suit 1 counts 4
        {"P8", 120 - 84 + 1},  {"H8", 120 - 84 + 2}, {"C8", 120 - 84 + 3},
        {"K6", 120 - 80 + 4},  // King: m 20
        {"K4", 120 - 72 + 4},  // Jack: m 18
        {"K7", 120 - 68 + 4},  // 10: m 17
        {"K1", 120 - 56 + 4},  // 7: m 14
        {"K9", 120 - 36 + 4},  // 2: m 9
        {"C13", 120 - 52 + 3},  // 6: m 13
    };
    for (const Case& c : cases) {
        const TCardCode code = testsupport::card(c.card);
        EXPECT_EQ(cardPriority[code.suit][code.rank], c.priority) << c.card;
        EXPECT_EQ(cardPriority0[code.suit][code.rank], c.priority) << c.card;
    }
    // A rank's four cards sort next to each other: no other card lies between them.
    EXPECT_LT(cardPriority[1][kRankAce], cardPriority[2][kRankKing]);
    EXPECT_LT(cardPriority[1][kRankKing], cardPriority[2][kRankQueen]);
    EXPECT_LT(cardPriority[1][kRank3], cardPriority[2][kRank2]);
}

TEST_F(GoFishTest, OptionsFromTheDialogWithEachEmptyHandChoice) {
    start();
    struct Case {
        int32_t players, cardsEntry, emptyHand;
        bool pairs;
        int32_t startCards, refill, endWhenEmpty, bookSize;
    } cases[] = {
        {3, 3, 1, false, 7, 0, 0, 4},  // "Nicht nachziehen"
        {3, 3, 2, false, 7, 1, 0, 4},  // "1 Karte nachziehen"
        {3, 1, 3, true, 5, 5, 0, 2},   // "Startkartensatz nachziehen", pairs
        {3, 5, 4, false, 9, 0, 1, 4},  // "Spiel ist beendet"
        {6, 5, 3, false, 8, 8, 0, 4},  // six seats of nine cards would need 54: eight each
        {5, 5, 1, false, 9, 0, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emptyHand);
        gofish::DialogValues v;
        v.playerCount = c.players - 1;
        v.startCards = c.cardsEntry;
        v.emptyHand = c.emptyHand;
        v.pairs = c.pairs;
        v.roundsText = "5 Runden";
        v.pointsText = "Keine Grenze";
        gofish::readOptionsFrom(v);
        gofish::checkOptions();
        const TGoFishOptions& o = st().options;
        EXPECT_EQ(cg.playerCount, c.players);
        EXPECT_EQ(o.startCards, c.startCards);
        EXPECT_EQ(o.refillCount, c.refill);
        EXPECT_EQ(o.endWhenEmpty, c.endWhenEmpty);
        EXPECT_EQ(o.bookSize, c.bookSize);
        EXPECT_EQ(o.roundsLimit, 5);
        EXPECT_EQ(o.pointsLimit, 0);
    }
}

TEST_F(GoFishTest, SixSeatsAreNeverDealtNineCardsEven_FromAStoredDialogState) {
    // The dialog's own handler chooses eight cards; a stored state reaches the game unchanged.
    start({{"startCards", "9"}}, 6);
    EXPECT_EQ(st().options.startCards, 8);
    int32_t dealt = 0;
    for (int32_t s = 1; s <= 6; ++s)
        dealt += spieler[s].count;
    EXPECT_EQ(dealt + spieler[pileStock].count, 52);
    EXPECT_EQ(spieler[pileStock].count, 4);
}

// --- Turns --------------------------------------------------------------------------------------

TEST_F(GoFishTest, TurnsAskReceiveFishDrawAndLayBooks) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> options;
        std::vector<std::string> hands;
        const char* stock;
        std::vector<std::string> acts;  // from seat 2's turn start
        int32_t current;                // whose turn it is after them
        int32_t pending;
        const char* seat2;  // seat 2's hand after them, sorted
        const char* books;  // seat 2's book pile, sorted
        int32_t seat2Points;
    } cases[] = {
        {"receives cards and asks again", {}, {"K5 H1", "P5 C2", "H5 C5 K3"}, "K8 P8",
         {"P5", "3", "120"}, 2, 118, "C2 C5 H5 P5", "", 0},
        {"goes fishing and passes", {}, {"K5 H1", "P5 C2", "H5 C5 K3"}, "K8 P8",
         {"C2", "1", "119", "121"}, 3, 118, "C2 P5 P8", "", 0},
        {"draws the asked rank and still passes", {}, {"K5 H1", "P5 C2", "H5 C5 K3"}, "K8 K2",
         {"C2", "1", "119", "121"}, 3, 118, "C2 K2 P5", "", 0},
        {"a book after receiving, then asks again", {}, {"K1 H1", "P5 H5 C5 C2", "K5 K3"}, "K8 P8",
         {"P5", "3", "120"}, 2, 118, "C2", "C5 H5 K5 P5", 1},
        {"a book after drawing, then asks again", {}, {"K1 H1", "P5 H5 C5 C2", "K3 H3"}, "K8 K5",
         {"P5", "3", "119", "121"}, 2, 118, "C2", "C5 H5 K5 P5", 1},
        {"with pairs three of a rank make one book and leave one card", {{"pairs", "1"}},
         {"K1 H1", "P5 C2", "H5 C5 K3"}, "K8 P8", {"P5", "3", "120"}, 2, 118, "C2 P5", "C5 H5", 1},
        {"two books in a row both stay on the book pile", {}, {"K1 H1", "P5 H5 C5 P3 H3 C3 C2", "K5 K3"},
         "K8 P8", {"P5", "3", "120", "P3", "3", "120"}, 2, 118, "C2", "C3 C5 H3 H5 K3 K5 P3 P5", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.options);
        arrange(c.hands, c.stock, 2);
        ASSERT_EQ(cg.gs.bl.pendingDecision, gofish::kDecisionAsk);
        const int32_t cards = fishCardsOnTable();
        for (const std::string& step : c.acts)
            act(fishAct(step));
        EXPECT_EQ(cg.gs.akspieler, c.current);
        EXPECT_EQ(cg.gs.bl.pendingDecision, c.pending);
        EXPECT_EQ(fishSorted(2), c.seat2);
        EXPECT_EQ(fishSorted(16), c.books);
        EXPECT_EQ(gofish::seatPoints(2), c.seat2Points);
        std::string where;
        for (int32_t p = 1; p <= kPileCount; ++p)
            if (spieler[p].count) where += std::to_string(p) + ":" + testsupport::pileNames(p) + " / ";
        EXPECT_EQ(fishCardsOnTable(), cards) << "no card lost or doubled: " << where;
    }
}

TEST_F(GoFishTest, AQuestionTheAskerCouldNotPutChangesNothingAndIsOfferedAgain) {
    start({}, 4);
    arrange({"K5", "P5 C2", "H5 K3", ""}, "K8 P8", 2);
    const std::vector<Act> bad = {
        {kAnswer, 0, 2},   // its own seat
        {kAnswer, 0, 4},   // a seat without cards
        {kAnswer, 0, 7},   // beyond the table
        {kAnswer, 0, -1},
        {kCard, 2, 3},     // beyond its hand
        {kCard, 2, 0},
    };
    for (const Act& a : bad) {
        SCOPED_TRACE(std::to_string(a.kind) + "/" + std::to_string(a.b));
        act(a);
        EXPECT_EQ(cg.gs.akspieler, 2);
        EXPECT_EQ(cg.gs.bl.pendingDecision, gofish::kDecisionAsk);
        EXPECT_EQ(st().askedSeat, 0);
        EXPECT_EQ(st().askedRank, 0);
    }
    // A sound question after them is put as usual.
    act({kCard, 2, 1});
    act({kAnswer, 0, 3});
    EXPECT_EQ(cg.gs.akspieler, 3);
    EXPECT_EQ(cg.gs.bl.pendingDecision, gofish::kDecisionGive);
}

TEST_F(GoFishTest, AnEmptyHandWithARefillAndAnEmptyStockPassesTheTurn) {
    struct Case {
        const char* refill;
        const char* stock;
        int32_t current;
        const char* seat2;
    } cases[] = {
        {"1", "", 3, ""},          // nothing left to draw: the next seat asks
        {"7", "", 3, ""},
        {"0", "K8 P8", 3, ""},     // no refill: the seat sits out
        {"1", "K8 P8", 3, "P8"},   // one card drawn, and the turn passes
        {"7", "K8 P8", 2, "K8 P8"},  // a new hand of what the stock holds, and it asks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.refill) + " / " + c.stock);
        start({{"refillCount", c.refill}});
        arrange({"K5 H1", "", "H5 C5 K3"}, c.stock, 2);
        EXPECT_EQ(cg.gs.phase, 4);
        EXPECT_EQ(cg.gs.akspieler, c.current);
        EXPECT_EQ(cg.gs.bl.pendingDecision, gofish::kDecisionAsk);
        EXPECT_EQ(fishSorted(2), c.seat2);
    }
}

TEST_F(GoFishTest, TheGameEndsWithEmptyHandsAndStockOrAtOnceWithSpielIstBeendet) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> options;
        std::vector<std::string> hands;
        const char* stock;
        std::vector<std::string> books;  // seat 1..3's book piles
        int32_t winner;
    } cases[] = {
        {"stock and hands empty", {}, {"", "", ""}, "", {"K1 P1 H1 C1", "K2 P2 H2 C2 K3 P3 H3 C3", ""}, 2},
        {"a tie goes to the first seat", {}, {"", "", ""}, "", {"K1 P1 H1 C1", "K2 P2 H2 C2", ""}, 1},
        {"Spiel ist beendet", {{"endWhenEmpty", "1"}}, {"K5", "", "H5"}, "K8 P8",
         {"", "", "K2 P2 H2 C2"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.options);
        for (int32_t s = 1; s <= 3; ++s)
            setPile(s + 14, c.books[static_cast<size_t>(s - 1)]);
        const size_t before = d.results.size();
        // The books lie there before the turn starts.
        for (int32_t s = 1; s <= 3; ++s)
            setPile(s, c.hands[static_cast<size_t>(s - 1)]);
        setPile(pileStock, c.stock);
        setPile(pileTrick, "");
        cg.gs.akspieler = 2;
        cg.gs.phase = 4;
        cg.gs.stepCounter = 0;
        cg.gs.subState = gofish::kTurnStart;
        cg.gs.bl.inputState = 0;
        settle();
        ASSERT_EQ(cg.gs.phase, 5);
        ASSERT_EQ(d.results.size(), before + 1);
        const TGameResult& r = d.results.back();
        EXPECT_EQ(r.winner, c.winner);
        for (int32_t s = 1; s <= 3; ++s)
            EXPECT_EQ(r.points[s], static_cast<int32_t>(c.books[static_cast<size_t>(s - 1)].size() + 1) / 12) << s;
    }
}

TEST_F(GoFishTest, SeatPointsCountTheBooksOfTheBookPile) {
    struct Case {
        bool pairs;
        int32_t cards;
        int32_t points;
    } cases[] = {{false, 0, 0}, {false, 3, 0}, {false, 4, 1}, {false, 11, 2}, {true, 2, 1}, {true, 7, 3}};
    start();
    for (const Case& c : cases) {
        st().options.pairsOption = c.pairs;
        spieler[17].count = c.cards;
        EXPECT_EQ(gofish::seatPoints(3), c.points) << c.cards;
    }
    EXPECT_EQ(gofish::seatPoints(0), 0);
    EXPECT_EQ(gofish::seatPoints(9), 0);
}

TEST_F(GoFishTest, AGameAfterAQuitQuestionTakesHandClicksAsMovesAgain) {
    // Seat 1's question open: its clicks raise cards.
    start();
    arrange({"K5 H1", "P5 C2", "H5 C5 K3"}, "K8 P8", 1);
    ASSERT_EQ(cg.gs.bl.pendingDecision, gofish::kDecisionAsk);
    EXPECT_EQ(cg.multiSelect, 1);
    // The player leaves for Old Maid, where a click takes a card.
    gameoptions::setReader(gameid::kGoFish, nullptr);
    driver::Options o;
    o.players = 3;
    ASSERT_TRUE(d.startMatch(gameid::kOldMaid, o));
    EXPECT_EQ(cg.multiSelect, 0);
}

// --- The computer players ----------------------------------------------------------------------

TEST_F(GoFishTest, MemoryFollowsQuestionsHandOversBooksRefusalsAndTheRestart) {
    start();
    TGoFishAI ai;
    const TCardCode queen = testsupport::card("P5");
    TCardCode noQueen = queen;
    noQueen.suit = static_cast<int8_t>(255);
    setPile(pileStock, "K8");
    struct Case {
        const char* name;
        int32_t from, to;
        TCardCode card;
        int32_t stock;
        int32_t seat, expected;
    } cases[] = {
        {"a question changes nothing", 102, 3, queen, 1, 2, 0},
        {"seat 3 hands a Queen over", 3, 12, queen, 1, 3, -1},
        {"seat 2 receives it", 12, 2, queen, 1, 2, 1},
        {"and another", 12, 2, queen, 1, 2, 2},
        {"laying a book changes nothing", 2, 16, queen, 1, 2, 2},
        {"a refusal with cards in the stock", 2, 2, noQueen, 1, 2, 0},
        {"a drawn card is not seen", 11, 2, queen, 1, 2, 0},
        {"a refusal with the stock empty", 3, 3, noQueen, 0, 3, gofishki::kNeverAsk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spieler[pileStock].count = c.stock;
        ai.karte_bewegt(c.from, c.to, c.card);
        EXPECT_EQ(ai.memory[c.seat][kRankQueen], c.expected);
    }
    ai.karte_bewegt(-1, -1, TCardCode());
    for (int32_t s = 1; s <= 7; ++s)
        for (int32_t r = 1; r <= 13; ++r)
            EXPECT_EQ(ai.memory[s][r], 0);
}

TEST_F(GoFishTest, NormalPlayersWeighEveryRankBeginnersOneRankPerSeat) {
    start();
    arrange({"K1 H1 C1 K2", "P5 C2 H2", "H5 C13"}, "K8 P8", 2);
    gofishki::Memory memory = {};
    memory[3][kRankQueen] = 5;  // seat 3 was seen to take Queens
    TFishPlayer normal(2, true), beginner(2, false);
    int32_t beginnerEights = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        rng::setSeed(seed);
        const TFishPlayer::Question n = normal.choose(memory);
        EXPECT_EQ(n.seat, 3) << seed;
        EXPECT_EQ(n.rank, kRankQueen) << seed;
        rng::setSeed(seed);
        const TFishPlayer::Question b = beginner.choose(memory);
        if (b.rank == kRank8) ++beginnerEights;
        // The same seed, the same question.
        rng::setSeed(seed);
        const TFishPlayer::Question again = beginner.choose(memory);
        EXPECT_EQ(again.seat, b.seat);
        EXPECT_EQ(again.rank, b.rank);
    }
    // The beginner's first weighing takes its most-held rank, and sometimes it never gets further.
    EXPECT_GT(beginnerEights, 0);
    EXPECT_LT(beginnerEights, 30);
}

TEST_F(GoFishTest, AProLooksAtTheTrueHandsOnEveryTenthQuestion) {
    start();
    // Seat 1 holds the most cards but no Queen; seat 3 holds the only other Queen.
    arrange({"K1 H1 C1 K2 P2", "P5", "H5"}, "K8 P8", 2);
    TFishProPlayer pro(2);
    const gofishki::Memory memory = {};
    int32_t askedOne = 0;
    rng::setSeed(11);
    for (int32_t move = 1; move <= 30; ++move) {
        cg.gs.bl.inputState = 2;
        cg.gs.bl.pendingDecision = gofish::kDecisionAsk;
        cg.gs.bl.discardTarget = 1;
        cg.gs.bl.res_ii = 0;
        pro.play(memory);
        if (move % 10 == 0)
            EXPECT_EQ(cg.gs.bl.res_ii, 3) << move;
        else if (cg.gs.bl.res_ii == 1)
            ++askedOne;
    }
    EXPECT_GT(askedOne, 0) << "between its looks it asks by the memory alone";
}

// In a game every question is two answers, the seat and then the card, and a draw comes between
// questions: the pro's look must cover the whole tenth question, not the tenth call.
TEST_F(GoFishTest, AProAsksTheWholeTenthQuestionFromTheTrueHands) {
    start();
    // Seat 2 holds a Queen and a King; only seat 3 holds a Queen, nobody else a King.
    arrange({"K1 H1 C1 K2 P2", "P5 P6", "H5"}, "K8 P8", 2);
    TFishProPlayer pro(2);
    const gofishki::Memory memory = {};
    TBlender& bl = cg.gs.bl;
    int32_t looks = 0, otherQuestions = 0;
    rng::setSeed(5);
    for (int32_t question = 1; question <= 30; ++question) {
        // The seat.
        bl.inputState = 2;
        bl.pendingDecision = gofish::kDecisionAsk;
        bl.discardTarget = 1;
        bl.mayPlayCard = 0;
        bl.res_ii = 0;
        pro.play(memory);
        const int32_t seat = bl.res_ii;
        // The card.
        bl.inputState = 2;
        bl.discardTarget = 0;
        bl.mayPlayCard = 1;
        bl.res_ii = 0;
        pro.play(memory);
        const int32_t position = bl.res_ii;
        ASSERT_TRUE(position >= 1 && position <= spieler[2].count) << question;
        const int32_t rank = spieler[2].k[position].rank;
        // A draw between the questions.
        bl.inputState = 2;
        bl.pendingDecision = gofish::kDecisionDraw;
        bl.mayPlayCard = 0;
        bl.choiceValues[1] = 1;
        pro.play(memory);
        if (question % 10 == 0) {
            ++looks;
            EXPECT_EQ(seat, 3) << "question " << question;
            EXPECT_EQ(rank, kRankQueen) << "question " << question;
        } else if (seat != 3 || rank != kRankQueen) {
            ++otherQuestions;
        }
    }
    EXPECT_EQ(looks, 3);
    EXPECT_GT(otherQuestions, 0) << "between its looks it asks by the memory alone";
}

// The human's seat 1 is never a pro (its hints come from a normal player); a seat 1 the computer
// holds, as every seat in self-play, plays its own level.
TEST_F(GoFishTest, TheFactoryChoosesThePlayersByLevelAndTheHumansSeatIsNeverAPro) {
    struct Case {
        uint8_t seat1Kind;
        int32_t level;
        const char* seat1;
        const char* other;
    } cases[] = {
        {kSeatLocalHuman, 1, "TFishPlayer (beginner)", "TFishPlayer (beginner)"},
        {kSeatLocalHuman, 2, "TFishPlayer (normal)", "TFishPlayer (normal)"},
        {kSeatLocalHuman, 3, "TFishPlayer (normal)", "TFishProPlayer"},
        {kSeatComputer, 1, "TFishPlayer (beginner)", "TFishPlayer (beginner)"},
        {kSeatComputer, 2, "TFishPlayer (normal)", "TFishPlayer (normal)"},
        {kSeatComputer, 3, "TFishProPlayer", "TFishProPlayer"},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.seat1Kind == kSeatComputer ? "computer" : "human") + " at seat 1, level " +
                     std::to_string(c.level));
        cg.seats[1].kind = c.seat1Kind;
        for (int32_t s = 1; s <= 6; ++s)
            cg.gs.seatSettings[s][0] = c.level;
        const int32_t saved = ::playerCount;
        ::playerCount = 6;
        TGoFishAI ai;
        ::playerCount = saved;
        ASSERT_EQ(ai.players.size(), 6u);
        EXPECT_EQ(ai.players[0]->getName(), c.seat1);
        for (size_t s = 1; s < 6; ++s)
            EXPECT_EQ(ai.players[s]->getName(), c.other);
    }
    cg.seats[1].kind = kSeatLocalHuman;
}

// --- The memory file ----------------------------------------------------------------------------

TEST_F(GoFishTest, TheMemoryFileIs91LittleEndianValuesSeatOneFirst) {
    start();
    testsupport::TempDir dir;
    const std::string file = dir.path() + "/memory.xgof";
    TGoFishAI ai;
    ai.memory[1][1] = 1;
    ai.memory[1][13] = -2;
    ai.memory[2][1] = gofishki::kNeverAsk;
    ai.memory[7][13] = 0x01020304;
    ASSERT_TRUE(ai.saveState(file));
    files::Bytes bytes;
    ASSERT_TRUE(files::readFile(file, bytes));
    ASSERT_EQ(bytes.size(), 364u);
    struct Case {
        size_t at;
        uint8_t b0, b1, b2, b3;
    } cases[] = {{0, 1, 0, 0, 0}, {48, 0xFE, 0xFF, 0xFF, 0xFF}, {52, 0x60, 0x79, 0xFE, 0xFF}, {360, 4, 3, 2, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(bytes[c.at], c.b0) << c.at;
        EXPECT_EQ(bytes[c.at + 1], c.b1) << c.at;
        EXPECT_EQ(bytes[c.at + 2], c.b2) << c.at;
        EXPECT_EQ(bytes[c.at + 3], c.b3) << c.at;
    }
    // Read back byte for byte.
    TGoFishAI other;
    ASSERT_TRUE(other.loadState(file));
    EXPECT_EQ(gofishki::encodeMemory(other.memory), bytes);

    // Any other size is refused whole: the memory stays as it was.
    for (size_t size : {size_t(0), size_t(4), size_t(363), size_t(365)}) {
        files::Bytes wrong(size, 0x7F);
        ASSERT_TRUE(files::writeFileAtomic(file, wrong));
        EXPECT_FALSE(other.loadState(file)) << size;
        EXPECT_EQ(gofishki::encodeMemory(other.memory), bytes) << size;
    }
    EXPECT_FALSE(other.loadState(dir.path() + "/missing.xgof"));
    other.clearState();
    EXPECT_EQ(gofishki::encodeMemory(other.memory), files::Bytes(364, 0));
}

// --- Table --------------------------------------------------------------------------------------

// A computer seat's hand, laid out as the table lays it, never lies over its seat's name plate
// or the face on the portrait below it, at each table size in the window shapes a player meets.
TEST_F(GoFishTest, TheOtherHandsLieClearOfTheirSeatsPlatesAndPortraits) {
    struct Window {
        int w, h;
    };
    for (const Window win : {Window{640, 480}, Window{1280, 720}}) {
        for (const int32_t players : {2, 4, 6}) {
            SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h) + ", " + std::to_string(players) +
                         " seats");
            start({}, players);
            const testsupport::TableProjection table(win.w, win.h);
            for (int32_t seat = 2; seat <= players; ++seat) {
                SCOPED_TRACE("seat " + std::to_string(seat));
                ASSERT_GT(spieler[seat].count, 0);
                const testsupport::WindowBox face = table.plateAndPortrait(seat, 72);
                const std::vector<testsupport::WindowPoint> drawn = table.pilePoints(seat);
                ASSERT_FALSE(drawn.empty()) << "the hand is drawn";
                int32_t over = 0;
                for (const testsupport::WindowPoint& p : drawn)
                    if (face.contains(p)) ++over;
                EXPECT_EQ(over, 0) << "of " << drawn.size() << " points of the hand over the plate and face "
                                   << face.left << ".." << face.right << " x " << face.bottom << ".." << face.top;
            }
        }
    }
}

}  // namespace
