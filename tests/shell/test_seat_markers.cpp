// The seat under the pointer shows its marker, in every card game: each game chosen on the start
// screen and started with its standard rules (or another table size), the pointer travels (window
// motion events, a few pixels a frame, taken by the framework as a person's) to the middle of a
// seat's hand as the table draws it, and that seat's marker comes up on the table's panel; the
// other seats' markers stay down unless their game keeps them up. The games that lay their hands
// out away from their seats mark a seat by its name plate and portrait too.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "card_games.h"
#include "controller/meldtable.h"
#include "controller/panels/tablepanels.h"
#include "controller/sound/speech.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/moves/glu_moves.h"
#include "games/casino/pokerchips_draw.h"
#include "games/drawdiscard/canasta.h"
#include "games/drawdiscard/gofish.h"
#include "games/drawdiscard/oldmaid.h"
#include "games/drawdiscard/romme.h"
#include "games/drawdiscard/schwimmen.h"
#include "games/drawdiscard/war.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/skat.h"
#include "games/skat_doko/skat_1.h"
#include "games/tricks/hearts.h"
#include "games/tricks/jass.h"
#include "games/tricks/schafkopf.h"
#include "games/tricks/schnapsen.h"
#include "games/tricks/schnapsenki.h"
#include "pointer_click.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/rules_family.h"
#include "shell/catalog/screens.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "support/table_projection.h"

namespace {

struct Table {
    int32_t game;
    int32_t players;  // 0: the rules' standard
    bool plates;      // the pointer on a seat's plate and portrait marks it too
    bool wide = false;  // a 1280 x 720 window instead of 640 x 480
};
void PrintTo(const Table& t, std::ostream* os) {
    *os << "game " << t.game << ", " << t.players << " players" << (t.wide ? ", 1280 x 720" : "");
}

class SeatMarkersUnderThePointer : public scorelisttest::ScoreListTest, public ::testing::WithParamInterface<Table> {
protected:
    void beforeBuild() override {
        cardgames::registerAll();
    }
    void TearDown() override {
        Unit1::unregisterFrameworkServices();
        cardgames::uninstall();
        scorelisttest::ScoreListTest::TearDown();
    }

    // One frame of the program's loop: the window's events first (the pointer's motions), then
    // the main step.
    void frame() {
        rec.clear();
        clock.advance(50);
        app->runFrame(0);
    }
    void moveTo(int32_t x, int32_t y) {
        pointerclick::travel(*app, ws, x, y, [this] { frame(); });
    }
    bool markerUp(int32_t seat) {
        return app->isElementVisible(tablepanels::di_ipanel, tablepanels::hudSeatIcons[seat]) != 0;
    }
    bool kept(int32_t seat) {
        return speech::keepsSeatMarker(seat);
    }
    // The pointer travels to the window point (rows from the top) and the markers settle: the
    // seat's comes up, the others are down. A marker that goes down fades out first: a short way
    // from the place before (two seats' hands side by side) leaves it fading for a few frames.
    void pointAt(double x, double y, int32_t seat, int32_t n) {
        moveTo(static_cast<int32_t>(x), static_cast<int32_t>(y));
        auto settled = [&] {
            if (!markerUp(seat)) return false;
            for (int32_t other = 1; other <= n; ++other)
                if (other != seat && !kept(other) && markerUp(other)) return false;
            return true;
        };
        frame();
        for (int32_t f = 0; f < 100 && !settled(); ++f) frame();
        int32_t gx = 0, gy = 0;
        pokerchips::tableGrid(app->pointerX, app->pointerY, app->clientWidth, app->clientHeight, gx, gy);
        EXPECT_TRUE(markerUp(seat)) << "the pointer at " << app->pointerX << ", " << app->pointerY
                                    << " (the table's grid " << gx << ", " << gy << ", the seat there "
                                    << pokerchips::seatUnderMouse(true) << ")";
        for (int32_t other = 1; other <= n; ++other) {
            if (other != seat && !kept(other)) {
                EXPECT_FALSE(markerUp(other)) << "seat " << other << "'s marker";
            }
        }
    }
};

TEST_P(SeatMarkersUnderThePointer, TheSeatUnderThePointerShowsItsMarker) {
    const int32_t game = GetParam().game;
    Unit1::registerFrameworkServices(*app);
    if (GetParam().wide) {
        app->clientWidth = 1280, app->clientHeight = 720;
        // The shape the table lays its seats out for.
        app->windowWidth = 1280, app->windowHeight = 720;
        app->aspect = app->screenAspect = 16.0 / 9.0;
        app->aspect169 = 1;
        app->refitDialogs();
    }
    app->framesPerSecond = 20;
    app->setTopIndex(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);
    app->setTopIndex(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);
    rng::setSeed(4);
    ASSERT_NE(catalog::startGameButtons[game], 0);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[game]));
    menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
    if (GetParam().players > 0)
        choose(catalog::dia_regeln[game], rulesdialogs::tabs[game].playerCountList, GetParam().players - 1);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, catalog::dia_regeln[game], 2));
    ASSERT_EQ(gameMode, 1);
    if (GetParam().players > 0) {
        ASSERT_EQ(cg.playerCount, GetParam().players);
    }
    const int32_t n = std::min<int32_t>(cg.playerCount, 6);
    // Every seat holds its cards, nothing in flight: the table as a player looks at it.
    auto dealt = [&] {
        if (gameMode != 1 || glu::moveQueueCount != 0) return false;
        for (int32_t s = 1; s <= n; ++s)
            if (spieler[s].count < 1) return false;
        return true;
    };
    for (int32_t f = 0; f < 3000 && !dealt(); ++f) frame();
    ASSERT_TRUE(dealt()) << "the cards were never dealt";

    const int32_t w = app->clientWidth, h = app->clientHeight;
    for (int32_t seat = 1; seat <= n; ++seat) {
        // The middle of the seat's hand where the table draws it, and the middle of its name
        // plate (window rows from the top).
        double x = 0, y = 0;
        int32_t cards = 0;
        testsupport::WindowBox plate;
        {
            const testsupport::TableProjection table(w, h);
            for (const testsupport::WindowBox& c : table.cardBoxes(seat)) {
                x += (c.left + c.right) / 2;
                y += h - (c.top + c.bottom) / 2;
                ++cards;
            }
            plate = table.plateAndPortrait(seat, 0);
        }
        if (cards > 0) {  // else the seat's cards left the table meanwhile
            SCOPED_TRACE("seat " + std::to_string(seat) + " of " + std::to_string(n) + ", its hand");
            pointAt(x / cards, y / cards, seat, n);
        }
        if (GetParam().plates) {
            SCOPED_TRACE("seat " + std::to_string(seat) + " of " + std::to_string(n) + ", its plate");
            pointAt((plate.left + plate.right) / 2, h - (plate.top + plate.bottom) / 2, seat, n);
        }
    }
}

// Go Fish, Old Maid and War lay their hands out before their seats, towards the table's middle,
// and Go Fish and Old Maid at each table size a little differently.
INSTANTIATE_TEST_SUITE_P(
    Games, SeatMarkersUnderThePointer,
    ::testing::Values(Table{gameid::kZibZib, 0, false}, Table{gameid::kSkat, 0, false},
                      Table{gameid::kSchwimmen, 0, false}, Table{gameid::kRomme, 0, false},
                      Table{gameid::kCanasta, 0, false}, Table{gameid::kDoppelkopf, 0, false},
                      Table{gameid::kSchafkopf, 0, false}, Table{gameid::kHearts, 0, false},
                      Table{gameid::kGinRummy, 0, false}, Table{gameid::kJass, 0, false},
                      Table{gameid::kSchnapsen, 0, false}, Table{gameid::kSechsundsechzig, 0, false},
                      Table{gameid::kWar, 0, true}, Table{gameid::kGoFish, 2, true}, Table{gameid::kGoFish, 3, true},
                      Table{gameid::kGoFish, 4, true}, Table{gameid::kGoFish, 5, true},
                      Table{gameid::kGoFish, 6, true}, Table{gameid::kOldMaid, 2, true},
                      Table{gameid::kOldMaid, 3, true}, Table{gameid::kOldMaid, 4, true},
                      Table{gameid::kOldMaid, 5, true}, Table{gameid::kOldMaid, 6, true},
                      Table{gameid::kZibZib, 0, false, true}, Table{gameid::kWar, 0, true, true},
                      Table{gameid::kGoFish, 6, true, true}, Table{gameid::kOldMaid, 3, true, true}),
    [](const ::testing::TestParamInfo<Table>& i) {
        return std::to_string(i.param.game) + (i.param.players > 0 ? "_" + std::to_string(i.param.players) : "") +
               (i.param.wide ? "_wide" : "");
    });

}  // namespace
