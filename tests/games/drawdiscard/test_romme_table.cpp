// Where Rommé's and Gin Rummy's table piles lie in the window a player looks at: a match started
// by the headless driver, its table laid out and projected as the frame draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "core/base/gameid.h"
#include "core/base/meldseam.h"
#include "core/moves/glu_moves.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/drawdiscard/romme_cards.h"
#include "support/table_projection.h"

namespace {

using testsupport::WindowBox;
using testsupport::WindowPoint;

class RommeTableTest : public ::testing::Test {
protected:
    void SetUp() override { driver::registerKnownGames(); }
    void TearDown() override { driver::unregisterGames(); }

    // A match dealt and waiting for the first seat's draw, the upcard on the discard pile.
    void start(int32_t game, int32_t players) {
        driver::Options o;
        o.seed = 3;
        o.players = players;
        ASSERT_TRUE(d.startMatch(game, o));
        std::string why;
        ASSERT_TRUE(d.runUntil(
            [] { return cg.gs.phase == 4 && spieler[pileDiscard13].count == 1 && glu::moveQueueCount == 0; }, 5000,
            &why))
            << why;
    }

    driver::Driver d;
};

bool overlaps(const WindowBox& a, const WindowBox& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

std::string describe(const WindowBox& b) {
    return std::to_string(static_cast<int>(b.left)) + ".." + std::to_string(static_cast<int>(b.right)) + " x " +
           std::to_string(static_cast<int>(b.bottom)) + ".." + std::to_string(static_cast<int>(b.top));
}

// The discard pile, the upcard and every card thrown on it, lies on the table where a player sees
// it whole: not under the table surface, not beyond an edge, not under a seat's name plate or
// portrait, the stock or the meld rows a game begins with, in the window shapes a player meets and
// with every number of seats.
TEST_F(RommeTableTest, TheDiscardPileIsInSightAndClearOfPlatesPortraitsStockAndMelds) {
    struct Window {
        int32_t w, h;
    };
    struct Table {
        int32_t game, players;
    };
    for (const Table t : {Table{gameid::kRomme, 2}, Table{gameid::kRomme, 4}, Table{gameid::kRomme, 6},
                          Table{gameid::kGinRummy, 2}}) {
        for (const Window win : {Window{640, 480}, Window{1280, 720}}) {
            SCOPED_TRACE(std::string(t.game == gameid::kRomme ? "Romme" : "Gin Rummy") + ", " +
                         std::to_string(t.players) + " seats, " + std::to_string(win.w) + "x" + std::to_string(win.h));
            start(t.game, t.players);
            // Discards on the upcard, the player's first meld row and the first rows of the others.
            rommetest::putCards(pileDiscard13, "H5 K9 P2 CQ KK");
            rommetest::layRow(1, "H7 H8 H9 H10");
            rommetest::layRow(2, "K3 K4 K5");
            rommetest::layRow(2, "C6 C7 C8 C9");
            rommetest::layRow(t.players, "P5 P6 P7 P8 P9");
            // Laying the table out gives pile 12's slots its first card's row, as a new deal does;
            // the rows laid here are put back.
            TCard melds[kMaxCards + 1];
            for (int32_t i = 1; i <= spieler[pileTrick].count; ++i)
                melds[i] = spieler[pileTrick].k[i];
            const testsupport::TableProjection table(win.w, win.h);
            for (int32_t i = 1; i <= spieler[pileTrick].count; ++i) {
                spieler[pileTrick].k[i].hi = melds[i].hi;
                spieler[pileTrick].k[i].meldSlot = melds[i].meldSlot;
            }
            const std::vector<WindowBox> discards = table.cardBoxes(pileDiscard13);
            ASSERT_EQ(discards.size(), 5u) << "every discard is drawn";
            EXPECT_GT(table.lowestAboveTable(pileDiscard13), 0) << "the discards lie on the table, not under it";
            EXPECT_GT(table.lowestAboveTable(pileStock), 0) << "the stock";
            WindowBox pile;
            for (const WindowBox& b : discards) {
                pile.left = std::min(pile.left, b.left), pile.right = std::max(pile.right, b.right);
                pile.bottom = std::min(pile.bottom, b.bottom), pile.top = std::max(pile.top, b.top);
            }
            EXPECT_GE(pile.left, 0) << describe(pile);
            EXPECT_LE(pile.right, win.w) << describe(pile);
            EXPECT_GE(pile.bottom, 0) << describe(pile);
            EXPECT_LE(pile.top, win.h) << describe(pile);
            for (int32_t seat = 1; seat <= t.players; ++seat) {
                const WindowBox face = table.plateAndPortrait(seat, 144);
                EXPECT_FALSE(overlaps(pile, face))
                    << "seat " << seat << "'s plate and portrait " << describe(face) << ", the pile " << describe(pile);
            }
            for (const int32_t other : {int32_t(pileStock), int32_t(pileTrick)}) {
                const std::vector<WindowBox> cards = table.cardBoxes(other);
                ASSERT_FALSE(cards.empty()) << "pile " << other;
                for (const WindowBox& c : cards)
                    EXPECT_FALSE(overlaps(pile, c))
                        << "a card of pile " << other << " " << describe(c) << ", the pile " << describe(pile);
            }
        }
    }
}

// Canasta's discard pile lies on the table as Rommé's does: laying the table out again (a new deal,
// a loaded game) keeps its cards on the table, not under it.
TEST_F(RommeTableTest, CanastasDiscardPileStaysOnTheTableWhenTheTableIsLaidOut) {
    driver::Options o;
    o.seed = 3;
    o.players = 4;
    ASSERT_TRUE(d.startMatch(gameid::kCanasta, o));
    std::string why;
    ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 4 && glu::moveQueueCount == 0; }, 5000, &why)) << why;
    rommetest::putCards(pileDiscard13, "H5 K9 P2");
    const testsupport::TableProjection table(640, 480);
    EXPECT_GT(table.lowestAboveTable(pileDiscard13), 0);
}

}  // namespace
