// The seat under the pointer shows its marker, in every card game: each game chosen on the start
// screen and started with its standard rules, the pointer travels (window motion events, a few
// pixels a frame, taken by the framework as a person's) to the middle of a seat's hand as the
// table draws it, and that seat's marker comes up on the table's panel; the other seats' markers
// stay down unless their game keeps them up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controller/meldtable.h"
#include "controller/sound/speech.h"
#include "controller/tablepanels.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/moves/glu_moves.h"
#include "games/drawdiscard/canasta.h"
#include "games/drawdiscard/gofish.h"
#include "games/drawdiscard/oldmaid.h"
#include "games/drawdiscard/romme.h"
#include "games/drawdiscard/schwimmen.h"
#include "games/drawdiscard/war.h"
#include "games/casino/pokerchips_draw.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/skat.h"
#include "games/skat_doko/skat_1.h"
#include "games/tricks/hearts.h"
#include "games/tricks/jass.h"
#include "games/tricks/schafkopf.h"
#include "games/tricks/schnapsen.h"
#include "games/tricks/schnapsenki.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/screens.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "support/table_projection.h"

namespace {

schnapsenki::tBaumBuilder* markerSearchBuilder() {
    static std::unique_ptr<schnapsenki::tBaumBuilder> b = std::make_unique<schnapsenki::tBaumBuilder>();
    return b.get();
}

class SeatMarkersUnderThePointer : public scorelisttest::ScoreListTest, public ::testing::WithParamInterface<int32_t> {
protected:
    void beforeBuild() override {
        meldtable::install();
        skat::registerRoles();
        skat_1::setRuleFileBase(testsupport::sourceDir());
        schwimmen::registerRoles();
        romme::registerRoles();
        canasta::registerRoles();
        doppelkopf::registerRoles();
        schafkopf::registerRoles();
        schnapsen::registerRoles();
        schnapsenki::setBuilder(markerSearchBuilder());
        jass::registerRoles();
        hearts::registerRoles();
        war::registerRoles();
        gofish::registerRoles();
        oldmaid::registerRoles();
    }
    void TearDown() override {
        Unit1::unregisterFrameworkServices();
        schnapsenki::setBuilder(nullptr);
        skat_1::setRuleFileBase("");
        meldtable::uninstall();
        scorelisttest::ScoreListTest::TearDown();
    }

    // One frame of the program's loop: the window's events first (the pointer's motions), then
    // the main step.
    void frame() {
        rec.clear();
        clock.advance(50);
        app->runFrame(0);
    }
    // The pointer travels to (x, y) in steps of at most 10 pixels, one motion a frame.
    void moveTo(int32_t x, int32_t y) {
        for (int32_t guard = 0; guard < 300 && (app->pointerX != x || app->pointerY != y); ++guard) {
            ws.pushMouse(platform::EventType::MouseMove, app->pointerX + std::clamp(x - app->pointerX, -10, 10),
                         app->pointerY + std::clamp(y - app->pointerY, -10, 10));
            frame();
        }
    }
    bool markerUp(int32_t seat) {
        return app->isElementVisible(tablepanels::di_ipanel, tablepanels::hudSeatIcons[seat]) != 0;
    }
    bool kept(int32_t seat) {
        const speech::Host& h = speech::currentHost();
        return h.keepsSeatMarker && h.keepsSeatMarker(seat);
    }
};

TEST_P(SeatMarkersUnderThePointer, TheSeatUnderThePointerShowsItsMarker) {
    const int32_t game = GetParam();
    Unit1::registerFrameworkServices(*app);
    app->framesPerSecond = 20;
    app->setTopIndex(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);
    app->setTopIndex(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);
    rng::setSeed(4);
    ASSERT_NE(catalog::startGameButtons[game], 0);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[game]));
    menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, catalog::dia_regeln[game], 2));
    ASSERT_EQ(gameMode, 1);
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
        SCOPED_TRACE("seat " + std::to_string(seat) + " of " + std::to_string(n));
        // The middle of the seat's hand where the table draws it (window rows from the top).
        double x = 0, y = 0;
        int32_t cards = 0;
        {
            const testsupport::TableProjection table(w, h);
            for (const testsupport::WindowBox& c : table.cardBoxes(seat)) {
                x += (c.left + c.right) / 2;
                y += h - (c.top + c.bottom) / 2;
                ++cards;
            }
        }
        if (cards == 0) continue;  // the seat's cards left the table meanwhile
        moveTo(static_cast<int32_t>(x / cards), static_cast<int32_t>(y / cards));
        // A marker that goes down fades out first: a short way from the hand before (two seats'
        // hands side by side) leaves it fading for a few frames.
        auto settled = [&] {
            if (!markerUp(seat)) return false;
            for (int32_t other = 1; other <= n; ++other)
                if (other != seat && !kept(other) && markerUp(other)) return false;
            return true;
        };
        frame();
        for (int32_t f = 0; f < 100 && !settled(); ++f) frame();
        int32_t gx = 0, gy = 0;
        pokerchips::tableGrid(app->pointerX, app->pointerY, w, h, gx, gy);
        EXPECT_TRUE(markerUp(seat)) << "the pointer over the hand at " << app->pointerX << ", " << app->pointerY
                                    << " (the table's grid " << gx << ", " << gy << ", the seat there "
                                    << pokerchips::seatUnderMouse(true) << ")";
        for (int32_t other = 1; other <= n; ++other) {
            if (other != seat && !kept(other)) {
                EXPECT_FALSE(markerUp(other)) << "seat " << other << "'s marker";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Games, SeatMarkersUnderThePointer,
                         ::testing::Values(gameid::kZibZib, gameid::kSkat, gameid::kSchwimmen, gameid::kRomme,
                                           gameid::kCanasta, gameid::kDoppelkopf, gameid::kSchafkopf,
                                           gameid::kHearts, gameid::kGinRummy, gameid::kJass, gameid::kSchnapsen,
                                           gameid::kSechsundsechzig, gameid::kWar, gameid::kGoFish,
                                           gameid::kOldMaid),
                         [](const ::testing::TestParamInfo<int32_t>& i) { return std::to_string(i.param); });

}  // namespace
