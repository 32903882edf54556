// Old Maid's rules and flow on hand-worked cases, played through the real controller by the
// headless driver with every seat moved by the test.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/drawdiscard/oldmaid.h"
#include "games/gameoptions.h"
#include "support/cardtext.h"

namespace {

std::string handOf(int32_t pile) {
    THand h;
    for (int32_t i = 1; i <= spieler[pile].count; ++i)
        skat_1::handaddk(h, spieler[pile].k[i].code());
    return testsupport::names(h);
}

class OldMaidTest : public ::testing::Test {
protected:
    void SetUp() override { driver::registerKnownGames(); }
    void TearDown() override {
        gameoptions::setReader(gameid::kOldMaid, nullptr);
        driver::unregisterGames();
    }

    TOldMaidState& st() { return cg.gs.oldmaid; }

    void start(std::map<std::string, std::string> options = {}, int32_t players = 3, uint32_t seed = 5) {
        driver::Options o;
        o.seed = seed;
        o.players = players;
        o.options = std::move(options);
        ASSERT_TRUE(d.startMatch(gameid::kOldMaid, o));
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

    // Hands laid out by hand in the play phase, pair piles and stock empty; the seat's turn
    // starts in the opening phase (opening) or at its draw.
    void arrange(const std::vector<std::string>& hands, int32_t seat, bool opening) {
        for (int32_t s = 1; s <= cg.playerCount; ++s)
            setPile(s, s <= static_cast<int32_t>(hands.size()) ? hands[static_cast<size_t>(s - 1)] : "");
        for (int32_t p = pileStock; p <= kPileCount; ++p)
            setPile(p, "");
        cg.gs.akspieler = seat;
        cg.gs.phase = 4;
        cg.gs.stepCounter = 0;
        cg.gs.subState = opening ? 1 : 2;
        cg.gs.roundCounter = 0;
        st().openingPhase = opening ? 1 : 0;
        st().drawAgain = 0;
        cg.gs.bl.inputState = 0;
        settle();
    }

    // Every pair offered is laid down, until the next draw or the end.
    void layPairs() {
        while (cg.gs.phase == 4 && cg.gs.bl.pendingDecision == oldmaid::kDecisionPair) {
            cg.submitMove(movesink::mkAnswer, 0, oldmaid::kAnswerPair);
            settle();
        }
    }

    // The current seat takes the card at position from seat's hand.
    void draw(int32_t seat, int32_t position) {
        cg.submitMove(movesink::mkPlayCard, seat, position);
        settle();
    }

    static int32_t positionOf(int32_t seat, const std::string& name) {
        const TCardCode c = testsupport::card(name);
        for (int32_t i = 1; i <= spieler[seat].count; ++i)
            if (spieler[seat].k[i].rank == c.rank && spieler[seat].k[i].suit == c.suit) return i;
        return 0;
    }

    driver::Driver d;
};

// --- Deck, deal, order -------------------------------------------------------------------------

TEST_F(OldMaidTest, BothDecksTheSortOrderAndTheDealtShares) {
    struct Case {
        int32_t card;
        int32_t size;
        int32_t queens;  // Queens left in the deck
        int32_t jokers;
    } cases[] = {{1, 49, 1, 0}, {2, 53, 4, 1}};
    start();
    for (const Case& c : cases) {
        st().oldMaidCard = c.card;
        oldmaid::fillDeck();
        const TSpieler& stock = spieler[pileStock];
        EXPECT_EQ(stock.count, c.size);
        EXPECT_EQ(st().deckSize, c.size);
        int32_t queens = 0, jokers = 0;
        bool pikQueen = false;
        for (int32_t i = 1; i <= stock.count; ++i) {
            queens += stock.k[i].rank == kRankQueen;
            jokers += stock.k[i].rank == kRankJoker;
            pikQueen = pikQueen || (stock.k[i].rank == kRankQueen && stock.k[i].suit == kPik);
            if (stock.k[i].rank == kRankJoker) {
                EXPECT_EQ(stock.k[i].suit, kKreuz);
            }
        }
        EXPECT_EQ(queens, c.queens) << c.card;
        EXPECT_EQ(jokers, c.jokers) << c.card;
        EXPECT_TRUE(pikQueen);
    }
    oldmaid::buildSortTable();
    EXPECT_EQ(cardPriority[1][1], 401);
    EXPECT_EQ(cardPriority[4][14], 114);
    EXPECT_EQ(cardPriority[2][5], 305);

    // deck div n, and one more for the seats up to deck mod n.
    struct Share {
        int32_t deck, players;
        std::vector<int32_t> shares;
    } shares[] = {
        {49, 2, {25, 24}},
        {49, 4, {13, 12, 12, 12}},
        {53, 4, {14, 13, 13, 13}},
        {49, 6, {9, 8, 8, 8, 8, 8}},
        {53, 6, {9, 9, 9, 9, 9, 8}},
        {53, 5, {11, 11, 11, 10, 10}},
    };
    for (const Share& s : shares)
        for (int32_t seat = 1; seat <= s.players; ++seat)
            EXPECT_EQ(oldmaid::dealShare(s.deck, s.players, seat), s.shares[static_cast<size_t>(seat - 1)])
                << s.deck << " over " << s.players << ", seat " << seat;
}

// After the deal and the opening discard every card is in a hand or on a pair pile, no hand holds
// a pair any more, and the first draw is offered.
TEST_F(OldMaidTest, TheOpeningPhaseLeavesNoPairInAnyHand) {
    for (int32_t players : {2, 4, 6}) {
        for (const char* card : {"1", "2"}) {
            SCOPED_TRACE(std::to_string(players) + " players, old maid card " + card);
            start({{"oldMaidCard", card}}, players, 11);
            layPairs();
            ASSERT_EQ(cg.gs.phase, 4);
            EXPECT_EQ(st().openingPhase, 0);
            int32_t total = 0;
            for (int32_t s = 1; s <= players; ++s) {
                total += spieler[s].count + spieler[s + 14].count;
                EXPECT_EQ(oldmaid::findPair(spieler[s], false).anz, 0) << handOf(s);
                EXPECT_EQ(spieler[s + 14].count % 2, 0);
            }
            EXPECT_EQ(total, st().deckSize);
            EXPECT_EQ(cg.gs.bl.pendingDecision, oldmaid::kDecisionDraw);
        }
    }
}

// --- Pairs -------------------------------------------------------------------------------------

TEST_F(OldMaidTest, ThePairSearchWithAndWithoutSameColours) {
    struct Case {
        const char* hand;
        bool sameColour;
        const char* pair;  // the pair's cards with their hand positions
    } cases[] = {
        {"K1 H9 P1", false, "K1@1 P1@3"},
        {"K5 H5", false, "K5@1 H5@2"},   // two Queens of different colours
        {"K5 H5", true, ""},              // are no pair when the colours must match
        {"K5 H5 C5", true, "H5@2 C5@3"},  // the red Queens are
        {"H1 K1 C1 P1", true, "K1@2 P1@4"},  // the black pair first
        {"K7 C7 H9", true, ""},           // a 10 of each colour: no pair at all
        {"P5 K14", false, ""},
        {"K2 P3 H4 C2", false, "K2@1 C2@4"},
        {"", false, ""},
    };
    start();
    for (const Case& c : cases) {
        setPile(6, c.hand);
        const THand pair = oldmaid::findPair(spieler[6], c.sameColour);
        std::string text;
        for (int32_t j = 1; j <= pair.anz; ++j) {
            TCardCode code = pair.k[j];
            const int32_t at = code.id;
            code.id = 0;
            text += std::string(text.empty() ? "" : " ") + testsupport::name(code) + "@" + std::to_string(at);
        }
        EXPECT_EQ(text, c.pair) << c.hand << " same colour " << c.sameColour;
    }
}

// Seats lay down their dealt pairs in turn; once every seat found none in a row the opening ends
// and the current seat draws.
TEST_F(OldMaidTest, TheOpeningDiscardGoesRoundUntilEverySeatFoundNone) {
    start();
    arrange({"K1 P1 H9 C6", "H1 C1 C9 K7", "P5 K9"}, 1, true);
    EXPECT_EQ(cg.gs.bl.pendingDecision, oldmaid::kDecisionPair);
    EXPECT_EQ(st().pairRank, kRank7);
    layPairs();
    EXPECT_EQ(handOf(1), "H9 C6");
    EXPECT_EQ(handOf(2), "C9 K7");
    EXPECT_EQ(handOf(3), "P5 K9");
    EXPECT_EQ(spieler[15].count, 2);
    EXPECT_EQ(spieler[16].count, 2);
    EXPECT_EQ(spieler[17].count, 0);
    EXPECT_EQ(st().openingPhase, 0);
    EXPECT_EQ(cg.gs.akspieler, 1);
    EXPECT_EQ(cg.gs.bl.pendingDecision, oldmaid::kDecisionDraw);
}

// A seat that completes a pair by its draw lays it down and draws again while it holds cards;
// a seat whose pair empties its hand is skipped from then on.
TEST_F(OldMaidTest, APairDrawnKeepsTheTurnAndAnEmptySeatIsSkipped) {
    start();
    arrange({"H9 C6", "C9 K6 K7", "P5 K9"}, 1, false);
    // Seat 1 draws from seat 3, its neighbour against the play direction.
    EXPECT_EQ(oldmaid::previousSeatWithCards(), 3);
    draw(3, positionOf(3, "K9"));
    EXPECT_EQ(st().pairRank, kRank2);
    layPairs();
    EXPECT_EQ(handOf(1), "C6");
    EXPECT_EQ(cg.gs.akspieler, 1) << "the pair keeps the turn";
    EXPECT_EQ(cg.gs.bl.pendingDecision, oldmaid::kDecisionDraw);
    draw(3, 1);
    EXPECT_EQ(spieler[3].count, 0);
    // Seat 1 found no pair: seat 2 is next and draws past the empty seat 3 from seat 1.
    EXPECT_EQ(cg.gs.akspieler, 2);
    EXPECT_EQ(oldmaid::previousSeatWithCards(), 1);
    draw(1, positionOf(1, "C6"));
    EXPECT_EQ(st().pairRank, kRankKing);
    layPairs();
    // Seat 2's pair leaves it one card: it draws again, from seat 1.
    EXPECT_EQ(cg.gs.akspieler, 2);
    EXPECT_EQ(handOf(2), "C9 K7");
}

// A computer seat whose pair keeps the turn draws again: the draw it is offered carries no
// button left over from the pair's offer, which it would answer instead of drawing, for ever.
TEST_F(OldMaidTest, AComputerSeatDrawsAgainAfterItsPair) {
    start();
    arrange({"K9 C5", "H9 P5", "C7"}, 2, false);
    cg.seats[2].kind = kSeatComputer;
    int32_t drawsOffered = 0, staleButtons = 0;
    std::string why;
    const bool over = d.runUntil(
        [&] {
            const TBlender& bl = cg.gs.bl;
            if (cg.gs.akspieler == 2 && bl.inputState == 2 && bl.pendingDecision == oldmaid::kDecisionDraw) {
                ++drawsOffered;
                if (bl.choiceCount != 0) ++staleButtons;
            }
            return cg.gs.phase == 5;
        },
        3000, &why);
    ASSERT_TRUE(over) << "seat 2 never finished its turn: " << why;
    EXPECT_GE(drawsOffered, 2) << "the first draw and the one its pair gives";
    EXPECT_EQ(staleButtons, 0);
    EXPECT_EQ(spieler[2 + 14].count, 4) << "both pairs laid down";
    ASSERT_FALSE(d.results.empty());
    EXPECT_EQ(d.results.back().winner, 3) << "seat 3 holds the last card";
}

TEST_F(OldMaidTest, PreviousSeatWithCardsSkipsEmptySeats) {
    struct Case {
        int32_t players, current;
        std::vector<std::string> hands;
        int32_t expected;
    } cases[] = {
        {4, 1, {"K1", "K2", "K3", "K4"}, 4},
        {4, 1, {"K1", "K2", "K3", ""}, 3},
        {4, 3, {"K1", "", "K3", "K4"}, 1},
        {2, 2, {"K1", "K2"}, 1},
        {3, 2, {"", "K2", ""}, 0},
    };
    for (const Case& c : cases) {
        start({}, c.players);
        for (int32_t s = 1; s <= c.players; ++s)
            setPile(s, c.hands[static_cast<size_t>(s - 1)]);
        cg.gs.akspieler = c.current;
        EXPECT_EQ(oldmaid::previousSeatWithCards(), c.expected) << c.players << " seats, current " << c.current;
    }
}

// --- The end and the scoring -------------------------------------------------------------------

// The game ends only when one card is left and its holder is the current seat; that seat loses
// one point and is named in the winner field.
TEST_F(OldMaidTest, TheHolderOfTheLastCardLosesWhenItIsItsTurn) {
    struct Case {
        const char* drawn;   // the card seat 1 takes from seat 2
        bool over;
        int32_t loser;
    } cases[] = {{"H9", true, 2}, {"P5", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        start();
        const size_t before = d.results.size();
        arrange({"K9", "H9 P5", ""}, 1, false);
        draw(2, positionOf(2, c.drawn));
        layPairs();
        EXPECT_EQ(cg.gs.phase == 5, c.over);
        if (!c.over) {
            // Seat 2 holds the other 2 and draws next, from seat 1 past the empty seat 3.
            EXPECT_EQ(cg.gs.akspieler, 2);
            EXPECT_EQ(cg.gs.bl.pendingDecision, oldmaid::kDecisionDraw);
            continue;
        }
        ASSERT_EQ(d.results.size(), before + 1);
        const TGameResult& r = d.results.back();
        EXPECT_EQ(r.winner, c.loser);
        EXPECT_EQ(r.points[1], 0);
        EXPECT_EQ(r.points[2], -1);
        EXPECT_EQ(r.points[3], 0);
        EXPECT_TRUE(r.text.empty());
    }
}

TEST_F(OldMaidTest, MatchEndByGamesOrByLostGames) {
    struct Case {
        const char* rounds;
        const char* points;
        int32_t played;
        std::vector<int32_t> totals;
        bool over;
    } cases[] = {
        {"10", "99999", 9, {0, -3, -6}, false},
        {"10", "99999", 10, {0, 0, -10}, true},
        {"99999", "5", 7, {-2, -4, -1}, false},
        {"99999", "5", 8, {-2, -5, -1}, true},
        {"99999", "0", 500, {-200, 0, 0}, false},
    };
    for (const Case& c : cases) {
        start({{"roundsLimit", c.rounds}, {"pointsLimit", c.points}});
        cg.gs.gamesPlayed = c.played;
        for (int32_t s = 1; s <= 3; ++s)
            cg.gs.seatTotals[s] = c.totals[static_cast<size_t>(s - 1)];
        EXPECT_EQ(oldmaid::isMatchOver(nullptr), c.over) << c.rounds << "/" << c.points << " after " << c.played;
    }
}

// --- Bad moves ---------------------------------------------------------------------------------

// A taken card that names a position outside the hand, or (drawing from any seat) the drawer's
// own seat, an empty seat or one outside the table, moves nothing and the draw is offered again.
TEST_F(OldMaidTest, ADrawFromNoHandOrOutsideItChangesNothing) {
    struct Case {
        bool anySeat;
        uint8_t kind;
        int32_t seat, position;
    } cases[] = {
        {false, movesink::mkPlayCard, 2, 0},  {false, movesink::mkPlayCard, 2, 3},
        {false, movesink::mkPlayCard, 2, -1}, {false, movesink::mkAnswer, 0, 123},
        {true, movesink::mkPlayCard, 1, 1},   {true, movesink::mkPlayCard, 3, 1},
        {true, movesink::mkPlayCard, 4, 1},   {true, movesink::mkPlayCard, 0, 1},
        {true, movesink::mkPlayCard, 9, 1},   {true, movesink::mkPlayCard, -2, 1},
        {true, movesink::mkPlayCard, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.anySeat) + ": " + std::to_string(c.kind) + " " + std::to_string(c.seat) +
                     "." + std::to_string(c.position));
        start({{"drawFromAny", c.anySeat ? "1" : "0"}});
        arrange({"K9", "H9 P5", ""}, 1, false);
        // Drawing from any seat shows the draw as 121.
        const int32_t shown = c.anySeat ? 121 : oldmaid::kDecisionDraw;
        ASSERT_EQ(cg.gs.bl.pendingDecision, shown);
        cg.submitMove(c.kind, c.seat, c.position);
        settle();
        EXPECT_EQ(cg.gs.bl.pendingDecision, shown);
        EXPECT_EQ(cg.gs.bl.inputState, 2);
        EXPECT_EQ(cg.gs.akspieler, 1);
        EXPECT_EQ(handOf(1), "K9");
        EXPECT_EQ(handOf(2), "H9 P5");
        // The draw that follows is taken.
        draw(2, 1);
        EXPECT_EQ(spieler[1].count + spieler[15].count, 2);
    }
}

// --- Table -------------------------------------------------------------------------------------

TEST_F(OldMaidTest, TheOtherHandsSpreadByThePlayerCount) {
    const float expected[] = {0, 0, 2.0f, 1.5f, 0.8f, 0, 0};
    for (int32_t n = 1; n <= 6; ++n)
        EXPECT_FLOAT_EQ(oldmaid::spreadFactor(n), expected[n]) << n;
    start({}, 2);
    setPile(2, "K1 K2 K3");
    TSpieler& seat = spieler[2];
    seat.id = 2;
    for (int32_t i = 1; i <= 3; ++i) {
        seat.k[i].pose.x = 10.0f * i;
        seat.k[i].pose.c = 2.0f;
    }
    seat.basePose.x = 300;
    oldmaid::drawPileHook(seat, 3);
    // The cards lie 2.4 times as far apart, the whole hand moved off its seat's plate.
    EXPECT_FLOAT_EQ(seat.k[3].pose.x - seat.k[2].pose.x, 10.0f * 2.4f);
    EXPECT_FLOAT_EQ(seat.k[2].pose.x - seat.k[1].pose.x, 10.0f * 2.4f);
    EXPECT_FLOAT_EQ(seat.k[2].pose.c, 2.0f * 2.0f);
    EXPECT_GT(seat.k[2].pose.y, 0.0f) << "towards the table's middle";
    EXPECT_FLOAT_EQ(seat.basePose.x, 250.0f);
}

}  // namespace
