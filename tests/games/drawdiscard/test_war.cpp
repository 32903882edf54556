// War's rules and flow on hand-worked cases, played through the real controller by the headless
// driver; both seats are moved by the random move, which is all a War seat can do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/cards/gtool.h"
#include "core/moves/glu_moves.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/casino/pokerchips.h"
#include "games/drawdiscard/war.h"
#include "games/gameoptions.h"
#include "support/cardtext.h"
#include "support/outlines.h"
#include "support/table_projection.h"

namespace {

class WarTest : public ::testing::Test {
protected:
    void SetUp() override { driver::registerKnownGames(); }
    void TearDown() override {
        gameoptions::setReader(gameid::kWar, nullptr);
        driver::unregisterGames();
    }

    TWarState& st() { return cg.gs.war; }

    void start(std::map<std::string, std::string> options = {}, uint32_t seed = 5) {
        driver::Options o;
        o.seed = seed;
        o.players = 2;
        o.options = std::move(options);
        ASSERT_TRUE(d.startMatch(gameid::kWar, o));
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 4 && cg.gs.bl.inputState == 2; }, 3000, &why)) << why;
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

    // The hands (bottom card first, the top card last) of a battle about to start with seat 1;
    // nothing won, nothing on the table.
    void arrange(const std::string& hand1, const std::string& hand2) {
        setPile(1, hand1);
        setPile(2, hand2);
        for (int32_t p : {7, 8, 15, 16, int32_t(pileStock)})
            setPile(p, "");
        st().warsWon = {};
        st().collected = 0;
        cg.gs.akspieler = 1;
        cg.gs.phase = 4;
        cg.gs.subState = 4;
        cg.gs.stepCounter = 0;
        cg.gs.bl.inputState = 0;
        cg.gs.bl.pendingDecision = 0;
    }

    // Frames until the battle's cards are collected and the next battle could start, or the game
    // has ended.
    void playBattle() {
        std::string why;
        const int32_t before = st().battles;
        ASSERT_TRUE(d.runUntil(
            [&] {
                const TGameState& gs = cg.gs;
                const bool idle = glu::moveQueueCount == 0 && gs.bl.awaitArrival == 0;
                return st().battles > before && idle && (gs.subState == 4 || gs.stepCounter == 99 || gs.phase == 5);
            },
            5000, &why))
            << why;
    }

    driver::Driver d;
};

// --- Deck, deal and card order ------------------------------------------------------------------

TEST_F(WarTest, DealSizes) {
    struct Case {
        int32_t deck, players, seat, cards;
    } cases[] = {
        {52, 2, 1, 26}, {52, 2, 2, 26}, {54, 2, 1, 27}, {54, 2, 2, 27},
        {53, 2, 1, 27}, {53, 2, 2, 26},  // the odd card goes to the first seat
        {7, 3, 1, 3},   {7, 3, 2, 2},   {7, 3, 3, 2}, {0, 2, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(war::dealtCards(c.deck, c.players, c.seat), c.cards)
            << c.deck << " cards, " << c.players << " seats, seat " << c.seat;
}

TEST_F(WarTest, TheDealSharesTheWholeDeckWithAndWithoutJokers) {
    for (bool jokers : {false, true}) {
        SCOPED_TRACE(jokers ? "with jokers" : "without jokers");
        start({{"withJokers", jokers ? "1" : "0"}});
        const int32_t each = jokers ? 27 : 26;
        EXPECT_EQ(spieler[1].count, each);
        EXPECT_EQ(spieler[2].count, each);
        EXPECT_EQ(spieler[pileStock].count, 0);
        std::set<std::pair<int, int>> seen;
        int32_t jokerCount = 0;
        for (int32_t s = 1; s <= 2; ++s)
            for (int32_t i = 1; i <= spieler[s].count; ++i) {
                seen.insert({spieler[s].k[i].rank, spieler[s].k[i].suit});
                if (spieler[s].k[i].rank == kRankJoker) ++jokerCount;
            }
        EXPECT_EQ(seen.size(), static_cast<size_t>(2 * each));
        EXPECT_EQ(jokerCount, jokers ? 2 : 0);
        // Seat 1's stack comes as dealt, not sorted as a hand would be: sorted, it would turn its
        // best cards last and every seed would favour one seat.
        int32_t rising = 0;
        for (int32_t i = 2; i <= spieler[1].count; ++i)
            if (cardPriority[spieler[1].k[i].suit][spieler[1].k[i].rank] >=
                cardPriority[spieler[1].k[i - 1].suit][spieler[1].k[i - 1].rank])
                ++rising;
        EXPECT_LT(rising, spieler[1].count - 1);
        EXPECT_EQ(cg.gs.bl.pendingDecision, war::kDecisionTurn);
    }
}

TEST_F(WarTest, CardOrderFromTheTwoToTheJoker) {
    start();
    // Ascending: 2, 3, 4, 5, 6, 7, 8, 9, 10, Jack, Queen, King, Ace, joker; the suit does not count.
    const std::vector<std::string> ascending = {"K9", "P10", "H11", "C12", "K13", "P1", "H2",
                                                "C3", "K7", "P4",  "H5",  "C6",  "K8", "P14"};
    for (size_t i = 0; i + 1 < ascending.size(); ++i) {
        const TCardCode low = testsupport::card(ascending[i]), high = testsupport::card(ascending[i + 1]);
        EXPECT_LT(cardPriority[low.suit][low.rank], cardPriority[high.suit][high.rank])
            << ascending[i] << " below " << ascending[i + 1];
    }
    for (int32_t suit = 1; suit <= 4; ++suit)
        EXPECT_EQ(cardPriority[suit][kRankJoker], 22);
    EXPECT_EQ(cardPriority[3][kRank2], cardPriority[1][kRank2]);
}

// --- Battles ------------------------------------------------------------------------------------

TEST_F(WarTest, LeaderAndWarTest) {
    struct Case {
        const char* name;
        bool jokers;
        const char *hand1, *battle1, *hand2, *battle2, *won2;
        int32_t leader;
        bool war;
    } cases[] = {
        {"higher card leads", false, "K9", "K8", "P9", "P7", "", 1, false},
        {"lower card of seat 1", false, "K9", "K13", "P9", "P4", "", 2, false},
        {"equal ranks: a war", false, "K9", "K5", "P9", "P5", "", 1, true},
        {"equal ranks: more cards in hand lead", false, "K9", "K5", "P9 P10", "P5", "", 2, true},
        {"equal ranks, seat 2 out of cards", false, "K9", "K5", "", "P5", "", 1, false},
        {"equal ranks, seat 2 only has won cards", false, "K9", "K5", "", "P5", "H9", 1, true},
        {"a joker starts a war", true, "K9", "K14", "P9", "P2", "", 1, true},
        {"the other seat's joker too", true, "K9", "K2", "P9", "P14", "", 2, true},
        {"two jokers", true, "K9", "K14", "P9", "P14", "", 1, true},
        {"no war while seat 1 has nothing left", true, "", "K14", "P9", "P2", "", 1, false},
        {"an empty first battle pile", false, "K9", "", "P9", "P5", "", 2, false},
    };
    start();
    for (const Case& c : cases) {
        st().withJokers = c.jokers ? 1 : 0;
        setPile(1, c.hand1);
        setPile(15, c.battle1);
        setPile(2, c.hand2);
        setPile(16, c.battle2);
        setPile(7, "");
        setPile(8, c.won2);
        st().leader = war::findLeader();
        EXPECT_EQ(st().leader, c.leader) << c.name;
        EXPECT_EQ(war::isWar(), c.war) << c.name;
    }
}

TEST_F(WarTest, WeightOfWars) {
    struct Case {
        int32_t cards, points;
    } cases[] = {
        {2, 0},   // a plain battle
        {1, 0},   // a seat that had nothing to turn
        {3, 1},   // a war cut short still counts one
        {6, 1},   // a war with one face-down card each
        {10, 1},  // a single war: 1 + 3 + 1 each
        {18, 2},  // a double war
        {26, 3},  // a triple war
        {34, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(war::warPoints(c.cards, 2), c.points) << c.cards << " cards";
}

// Whole battles, both seats turning by the random move. Hands list the bottom card first.
TEST_F(WarTest, BattlesAndWarsOnTheTable) {
    struct Case {
        const char* name;
        bool jokers;
        const char *hand1, *hand2;
        int32_t won1, won2, wars1, wars2;
        const char* left1;
    } cases[] = {
        {"a plain battle", false, "K9 K8", "P9 P13", 2, 0, 0, 0, "K9"},
        {"a single war", false, "K9 K10 K11 K12 K8 H1 H2 H3 K5", "C9 C10 C11 C12 P1 C1 C2 C3 P5", 10, 0, 1, 0,
         "K9 K10 K11 K12"},
        {"a double war", false, "K9 K10 K11 K12 K8 H1 H2 H3 K13 H4 H6 H7 K5",
         "C9 C10 C11 C12 P1 C1 C2 C3 P13 C4 C6 C7 P5", 18, 0, 2, 0, "K9 K10 K11 K12"},
        {"a war the second seat wins", false, "K9 K10 K11 K12 K1 H1 H2 H3 K5", "C9 C10 C11 C12 P6 C1 C2 C3 P5", 0,
         10, 0, 1, "K9 K10 K11 K12"},
        {"a joker's war", true, "K9 K10 K11 K12 K8 H1 H2 H3 K14", "C9 C10 C11 C12 P1 C1 C2 C3 P2", 10, 0, 1, 0,
         "K9 K10 K11 K12"},
        // Seat 1 keeps one of its three cards back to turn up: its 2 loses to the 7, and the war that
        // takes its last cards counts for seat 2 although the game ends with it.
        {"a war with few cards: all but the last go down", false, "K9 K8 H1 K5", "C9 C10 C11 C12 P1 C1 C2 C3 P5", 0,
         9, 0, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start({{"withJokers", c.jokers ? "1" : "0"}});
        arrange(c.hand1, c.hand2);
        playBattle();
        EXPECT_EQ(spieler[7].count, c.won1);
        EXPECT_EQ(spieler[8].count, c.won2);
        EXPECT_EQ(st().warsWon[1], c.wars1);
        EXPECT_EQ(st().warsWon[2], c.wars2);
        EXPECT_EQ(spieler[15].count + spieler[16].count, 0);
        EXPECT_EQ(testsupport::pileNames(1), c.left1);
    }
}

TEST_F(WarTest, TheGameEndsWhenASeatReachesItsWarsOrRunsOut) {
    struct Case {
        const char* name;
        int32_t warsToWin, wars1, wars2;
        const char *hand1, *hand2;
        int32_t winner, points1, points2;
    } cases[] = {
        {"three wars won", 3, 3, 1, "K9 K10", "P9 P10", 1, 3, 1},
        {"the second seat's six", 6, 2, 6, "K9 K10", "P9 P10", 2, 2, 6},
        {"wars below the goal play on, then seat 2 runs out", 3, 2, 0, "K9 K8", "P13", 1, 2, 0},
        {"until one is out: the wars decide the winner", 0, 0, 1, "K9 K8", "P13", 2, 0, 1},
        {"the war that empties a seat counts", 0, 0, 0, "K9 K8 H1 K5", "C9 C10 C11 C12 P1 C1 C2 C3 P5", 2, 0, 1},
        {"and reaches the goal", 3, 0, 2, "K9 K8 H1 K5", "C9 C10 C11 C12 P1 C1 C2 C3 P5", 2, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start({{"warsToWin", std::to_string(c.warsToWin)}});
        arrange(c.hand1, c.hand2);
        st().warsWon[1] = c.wars1;
        st().warsWon[2] = c.wars2;
        const size_t before = d.results.size();
        std::string why;
        ASSERT_TRUE(d.runUntil([&] { return d.results.size() > before; }, 5000, &why)) << why;
        const TGameResult& r = d.results.back();
        EXPECT_EQ(r.winner, c.winner);
        EXPECT_EQ(r.points[1], c.points1);
        EXPECT_EQ(r.points[2], c.points2);
    }
}

// A seeded game far longer than most (about 32,700 frames, its refills shuffled into long runs of
// level battles) ends with its result under the driver's cap for War, as selfplay plays it.
TEST_F(WarTest, ALongGameEndsWithinItsFrameCap) {
    driver::Options o;
    o.seed = 3936;
    o.levels = {1, 1};
    ASSERT_TRUE(d.startMatch(gameid::kWar, o));
    const driver::GameOutcome g = d.playGame();
    ASSERT_TRUE(g.finished) << g.message;
    EXPECT_FALSE(g.failed) << g.message;
    EXPECT_GT(g.frames, 30000);
}

// --- Face-up flags --------------------------------------------------------------------------------

TEST_F(WarTest, FaceUpRuleOfBattleSlots) {
    struct Case {
        const char* name;
        const char *hand1, *battle1;
        int32_t pile, index;  // the slot given in the call
        const char* up;       // slots 1..9 of battle pile 1: '1' face up
    } cases[] = {
        {"first card and every fourth", "K9", "K1 K2 K3 K4 K5 K6 K7 K8 K9", 0, 0, "100010001"},
        {"the slot given for the pile", "K9", "K1 K2", 15, 3, "101010001"},
        {"a slot given for the other pile", "K9", "K1 K2", 16, 3, "100010001"},
        {"the last card of a seat out of cards", "", "K1 K2 K3", 0, 0, "101010001"},
    };
    start();
    for (const Case& c : cases) {
        setPile(1, c.hand1);
        setPile(7, "");
        setPile(15, c.battle1);
        war::drawTableHook(c.pile, c.index);
        std::string got;
        for (int32_t g = 1; g <= 9; ++g)
            got += war::isCardFaceUp(15, g) ? '1' : '0';
        EXPECT_EQ(got, c.up) << c.name;
        EXPECT_EQ(war::isCardFaceUp(-15, 5), war::isCardFaceUp(15, 5)) << c.name;
    }
    EXPECT_TRUE(war::isCardFaceUp(15, 61));
    EXPECT_TRUE(war::isCardFaceUp(0, 1));
    EXPECT_TRUE(war::isCardFaceUp(21, 1));
}

// --- The table's poses ------------------------------------------------------------------------------

// How far apart two boxes lie (0 when they touch or overlap).
double gapBetween(const testsupport::WindowBox& a, const testsupport::WindowBox& b) {
    const double dx = std::max({0.0, b.left - a.right, a.left - b.right});
    const double dy = std::max({0.0, b.bottom - a.top, a.bottom - b.top});
    return std::sqrt(dx * dx + dy * dy);
}

// What a player reads off the table to see who is ahead: each seat's stack and won pile side by
// side, by that seat's own name plate and portrait, on its side of the table, in a w x h window.
// An empty won pile is measured as it lies with a few cards on it.
void expectPilesBySeat(int32_t w, int32_t h) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    std::vector<std::pair<int32_t, TSpieler>> kept;
    for (int32_t s = 1; s <= 2; ++s) {
        TSpieler& won = spieler[war::wonPile(s)];
        if (won.count > 0) continue;
        kept.push_back({war::wonPile(s), won});
        won.count = 3;
        for (int32_t j = 1; j <= 3; ++j)
            won.k[j].setCode(spieler[s].count > 0 ? spieler[s].k[1].code() : testsupport::card("K1"));
        spielerView[war::wonPile(s)] = won;
    }
    {
        const testsupport::TableProjection table(w, h);
        const testsupport::WindowBox faces[3] = {{}, table.plateAndPortrait(1, 144), table.plateAndPortrait(2, 144)};
        for (int32_t s = 1; s <= 2; ++s) {
            SCOPED_TRACE("seat " + std::to_string(s));
            const std::vector<testsupport::WindowPoint> stackPoints = table.pilePoints(s);
            const std::vector<testsupport::WindowPoint> wonPoints = table.pilePoints(war::wonPile(s));
            if (stackPoints.empty()) continue;  // a seat with all its cards on the battle pile
            ASSERT_FALSE(wonPoints.empty()) << "the won pile is drawn";
            const testsupport::WindowBox stack = boxAround(stackPoints), won = boxAround(wonPoints);
            const testsupport::WindowBox& own = faces[s];
            const testsupport::WindowBox& other = faces[3 - s];
            EXPECT_LE(gapBetween(stack, won), 0.06 * h)
                << "the stack " << boxText(stack) << " and the won pile " << boxText(won) << " lie apart";
            EXPECT_LE(std::min(gapBetween(stack, own), gapBetween(won, own)), 0.06 * h)
                << "the stack " << boxText(stack) << " and the won pile " << boxText(won) << " lie far from their seat "
                << boxText(own);
            for (const auto& [what, b] : {std::make_pair("the stack", stack), std::make_pair("the won pile", won)})
                EXPECT_TRUE(s == 1 ? b.top < 0.5 * h : b.bottom > 0.5 * h)
                    << what << " " << boxText(b) << " reaches over to the other seat's side, by " << boxText(other);
        }
    }
    for (const auto& [pile, record] : kept) {
        spieler[pile] = record;
        spielerView[pile] = record;
    }
}

// What the table shows of War, as the drawing reads it off the real records: each seat's cards a
// face-down stack and its won pile side by side by the seat, and every resting battle card showing
// its face exactly when its flag says so.
void expectWarTable(const char* when) {
    SCOPED_TRACE(when);
    expectPilesBySeat(640, 480);
    for (int32_t s = 1; s <= 2; ++s) {
        SCOPED_TRACE("seat " + std::to_string(s));
        const TSpieler& hand = spieler[s];
        float below = -1e9f;
        for (int32_t j = 1; j <= hand.count; ++j) {
            const TCardPose& p = hand.k[j].pose;
            // Face down, one card on the other, only a little untidy: no fanned hand.
            EXPECT_FLOAT_EQ(std::cos(p.a * 3.14159265f / 180), -1.0f) << "hand slot " << j;
            EXPECT_GT(p.z, below) << "hand slot " << j;
            EXPECT_LE(std::abs(p.x), 6.0f) << "hand slot " << j;
            EXPECT_LE(std::abs(p.c), 8.0f) << "hand slot " << j;
            below = p.z;
        }
        const int32_t battle = war::battlePile(s);
        for (int32_t g = 1; g <= spieler[battle].count; ++g) {
            const TCard& c = spieler[battle].k[g];
            if (c.flight.active) continue;
            const bool showsFace = std::cos(c.pose.a * 3.14159265f / 180) > 0;
            EXPECT_EQ(showsFace, war::isCardFaceUp(battle, g)) << "battle slot " << g;
            // The row runs outward, the player's to the left and the opponent's to the right, each
            // card beside the one before it and the corner of a face-up card (the first and every
            // fourth) left showing.
            if (g > 1) {
                const float step = (s == 1 ? -1.0f : 1.0f) * (c.pose.x - spieler[battle].k[g - 1].pose.x);
                EXPECT_GE(step, (g - 1) % 4 == 1 ? 40.0f : 8.0f) << "battle slot " << g;
            }
        }
    }
}

TEST_F(WarTest, StacksWonPilesAndBattleCardsKeepTheirPlacesThroughMoves) {
    start();
    expectWarTable("after the deal");

    // A war: both seats turn, lay three down and turn again.
    arrange("K9 K10 K11 K12 K8 H1 H2 H3 K5", "C9 C10 C11 C12 P1 C1 C2 C3 P5");
    war::restoreTable(false);
    expectWarTable("after a load");
    std::string why;
    ASSERT_TRUE(d.runUntil([] { return spieler[15].count == 1 && spieler[16].count == 1 && glu::moveQueueCount == 0; },
                           3000, &why))
        << why;
    expectWarTable("both battle cards turned");
    ASSERT_TRUE(d.runUntil([] { return spieler[15].count == 5 && spieler[16].count == 5 && glu::moveQueueCount == 0; },
                           3000, &why))
        << why;
    expectWarTable("the war's cards on the table");
    playBattle();
    expectWarTable("the war collected");
    playBattle();
    expectWarTable("the next battle collected");
}

// A player sees both seats' stacks, won piles and battle cards whole, in the window shapes a player
// meets (4:3, 16:9 and 5:4): none lies over a seat's name plate or portrait or over another pile,
// and each seat's stack and won pile lie side by side on its own side of the table, by its plate and
// portrait, so a player tells whose they are and who is ahead.
// With a war on the table and again with a double war's nine cards a seat.
TEST_F(WarTest, EveryPileOfBothSeatsIsInSightAndClearOfThePlatesAndPortraits) {
    struct Window {
        int32_t w, h;
    };
    for (const Window win : {Window{640, 480}, Window{1280, 720}, Window{1280, 1024}}) {
        start();
        // A war on the table, and cards won by both seats.
        arrange("K9 K10 K11 K12 K8 H1 H2 H3 K5", "C9 C10 C11 C12 P1 C1 C2 C3 P5");
        setPile(war::wonPile(1), "H9 H10 H11 H12");
        setPile(war::wonPile(2), "P9 P10 P11 P12");
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return spieler[15].count == 5 && spieler[16].count == 5 && glu::moveQueueCount == 0; },
                               3000, &why))
            << why;
        for (const int32_t battle : {5, 9}) {
            SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h) + ", " + std::to_string(battle) +
                         " battle cards a seat");
            if (battle == 9) {
                setPile(war::battlePile(1), "K1 K2 K3 K4 K5 K6 K7 K8 K9");
                setPile(war::battlePile(2), "C1 C2 C3 C4 C5 C6 C7 C8 C9");
                war::drawTableHook(0, 0);
            }
            expectPilesBySeat(win.w, win.h);
            const testsupport::TableProjection table(win.w, win.h);
            const testsupport::WindowBox faces[2] = {table.plateAndPortrait(1, 144), table.plateAndPortrait(2, 144)};
            struct Pile {
                int32_t id, seat;
                std::vector<testsupport::Outline> cards;
            };
            std::vector<Pile> piles;
            for (int32_t s = 1; s <= 2; ++s)
                for (const int32_t pile : {s, war::wonPile(s), war::battlePile(s)}) {
                    SCOPED_TRACE("pile " + std::to_string(pile));
                    const std::vector<testsupport::WindowPoint> drawn = table.pilePoints(pile);
                    ASSERT_FALSE(drawn.empty());
                    const testsupport::PileSight sight = testsupport::pileSight(drawn, faces, win.w, win.h);
                    const int32_t outside = sight.outside;
                    const int32_t* overFace = sight.overFace;
                    EXPECT_EQ(outside, 0) << "of " << drawn.size() << " points outside the window";
                    EXPECT_EQ(overFace[0], 0) << "of " << drawn.size() << " points over the player's plate and portrait";
                    EXPECT_EQ(overFace[1], 0) << "of " << drawn.size() << " points over the opponent's plate and portrait";
                    Pile p{pile, s, {}};
                    for (const std::vector<testsupport::WindowPoint>& c : table.cardPoints(pile))
                        p.cards.push_back(testsupport::hull(c));
                    ASSERT_FALSE(p.cards.empty());
                    piles.push_back(std::move(p));
                    if (pile == war::battlePile(s)) continue;
                    // The stack and the won pile lie on their seat's side of the table: the
                    // player's in the window's lower half, the opponent's in the upper.
                    double high = -1e9, low = 1e9;
                    for (const testsupport::WindowPoint& q : drawn)
                        high = std::max(high, q.y), low = std::min(low, q.y);
                    if (s == 1)
                        EXPECT_LT(high, 0.5 * win.h) << "reaches over to the opponent's side";
                    else
                        EXPECT_GT(low, 0.5 * win.h) << "reaches over to the player's side";
                }
            for (size_t i = 0; i < piles.size(); ++i)
                for (size_t j = i + 1; j < piles.size(); ++j) {
                    double most = 0;
                    for (const testsupport::Outline& a : piles[i].cards)
                        for (const testsupport::Outline& b : piles[j].cards)
                            most = std::max(most, testsupport::overlap(a, b));
                    EXPECT_LE(most, 0.5) << "pile " << piles[i].id << " lies on pile " << piles[j].id;
                }
        }
    }
}

// --- The chip table's scatter -----------------------------------------------------------------------

TEST_F(WarTest, PseudoRandomWorkedByHand) {
    struct Case {
        int32_t a, b, c;
        int32_t remainder;  // of 77
    } cases[] = {
        {0, 0, 0, 0},
        {0, 0, 1, 12},     // 5171 = 67 x 77 + 12
        {1, 0, 0, 11},     // 200 + 41237 = 41437 = 538 x 77 + 11
        {0, 0, -1, -12},   // the remainder keeps the sign
        {-1, 0, 0, -11},   // -200 - 41237
        {3, 2, 1, 21},     // 591 + 123711 + 46314 + 5171 + 795 = 176582
        {100000, 0, 0, -41},  // 41237 x 100000 wraps round to a negative sum
        {0, 100000, 7, -66},
        {-70000, -3, 5, 21},
    };
    for (const Case& c : cases) {
        const float v = pokerchips::pseudoRandom(c.a, c.b, c.c);
        EXPECT_FLOAT_EQ(v, static_cast<float>(c.remainder) / 77.0f) << c.a << ", " << c.b << ", " << c.c;
        EXPECT_GT(v, -1.0f);
        EXPECT_LT(v, 1.0f);
        EXPECT_EQ(v, pokerchips::pseudoRandom(c.a, c.b, c.c));
    }
}

}  // namespace

