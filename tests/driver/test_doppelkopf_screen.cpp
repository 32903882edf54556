// A Doppelkopf game of four seats answered by the test, played by the headless driver into its
// second trick, drawn by the table's real frame into a real GL window (Mesa under Xvfb; skipped
// without a display): the four hands, the cards of the running trick before the seats that played
// them, and the first trick on its winner's pile. The picture is kept as doppelkopf.ppm in the
// test's folder, and in $ZZ_SCREENSHOTS when that is set.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/table_pictures.h"
#include "controller/central.h"
#include "controller/sound/speech.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/cards/cards.h"
#include "core/draw/glu_frame.h"
#include "core/table/gameentry.h"
#include "core/table/tableview_portraits.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "framework/screen_fixture.h"
#include "framework/ui.h"
#include "games/skat_doko/doppelkopf.h"
#include "platform/gl.h"
#include "shell/cardtextures.h"
#include "shell/tabledrawing.h"

namespace {

constexpr int kDokoWidth = 800, kDokoHeight = 600;

// "Gesund", no announcement and the first legal card for every seat.
void healthySeat() {
    const TGameState& gs = cg.gs;
    switch (gs.bl.pendingDecision) {
        case doppelkopf::kDecisionHealthy:
            return cg.submitMove(movesink::mkAnswer, 0, doppelkopf::kAnswerHealthy);
        case doppelkopf::kDecisionPlay:
            return cg.submitMove(movesink::mkPlayCard, gs.akspieler, gs.doppelkopf.playable.k[1].id);
        default:
            return cg.submitMove(movesink::mkAnswer, 0, 0);
    }
}

void keepPicture(const std::string& path, const screentest::Screen& s) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fprintf(f, "P6\n%d %d\n255\n", s.width, s.height);
    std::fwrite(s.rgb.data(), 1, s.rgb.size(), f);
    std::fclose(f);
}

class DoppelkopfScreen : public screentest::ScreenTest {
protected:
    void TearDown() override {
        tabledrawing::unregisterServices();
        speech::hudDialog = 0;
        speech::bubbleElements = {};
        screentest::ScreenTest::TearDown();
    }
};

TEST_F(DoppelkopfScreen, TheTrickLiesBeforeItsSeatsAndTheHandsAroundTheTable) {
    driver::registerKnownGames();
    driver::Driver d;
    driver::Options o;
    o.seed = 13;
    o.players = 4;
    ASSERT_TRUE(d.startMatch(gameid::kDoppelkopf, o));
    gameentry::Roles r = gameentry::registered(gameid::kDoppelkopf);
    r.aiStep = healthySeat;
    gameentry::registerGame(gameid::kDoppelkopf, r);
    std::string why;
    ASSERT_TRUE(d.runUntil(
        [] {
            if (cg.gs.phase != 4 || cg.gs.doppelkopf.trickNumber != 2 || cg.gs.doppelkopf.trick.anz != 3) return false;
            for (int p = 1; p <= 12; ++p)
                for (int i = 1; i <= spieler[p].count; ++i)
                    if (spieler[p].k[i].flight.active) return false;
            return cg.gs.bl.awaitArrival == 0;
        },
        5000, &why))
        << why;

    // What the program start loads, then one frame of the table.
    ui::ui_CreateFonts(*app);
    ui::ui_CreateSurfaces(*app);
    tablepictures::load(*app);
    // The seats' status lines, empty: nobody has just spoken.
    speech::hudDialog = app->createDialog(0, 0, 800, 600, 0, "hud", 0, 0, "", 1);
    app->setCurrentDialog(speech::hudDialog);
    for (int32_t s = 1; s <= 4; ++s)
        speech::bubbleElements[s] = app->createElement(ekLabel, 1, 1, "", -1, -1, 0, 1);
    auto& g = gl::t();
    g.Viewport(0, 0, kDokoWidth, kDokoHeight);
    g.MatrixMode(GL_PROJECTION);
    g.LoadIdentity();
    g.gluPerspective(47.0 * 3 / 4, double(kDokoWidth) / kDokoHeight, 1, 50);
    g.MatrixMode(GL_MODELVIEW);
    g.ClearColor(0, 0, 0, 1);
    g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    app->beginRenderPass(1);
    glu::drawFrame(0, 0);
    const screentest::Screen s = screentest::readScreen(kDokoWidth, kDokoHeight);
    keepPicture(dir / "doppelkopf.ppm", s);
    if (const char* keep = std::getenv("ZZ_SCREENSHOTS"); keep && *keep) keepPicture(std::string(keep) + "/doppelkopf.ppm", s);

    // The cloth shows at the corners; every seat's hand, the three cards of the running trick and
    // the first trick's pile cover it.
    auto isCloth = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * s.width + x) * 3;
        const int red = s.rgb[i], green = s.rgb[i + 1], blue = s.rgb[i + 2];
        return green > red + 25 && green > blue + 25;
    };
    for (const auto& p : {std::pair{20, 580}, {780, 20}, {20, 20}})
        EXPECT_TRUE(isCloth(p.first, p.second)) << "the cloth at " << p.first << ", " << p.second;
    int covered = 0;
    for (int y = 200; y < 420; y += 4)
        for (int x = 250; x < 550; x += 4)
            covered += !isCloth(x, y);
    EXPECT_GT(covered, 200) << "the trick's cards in the middle of the table";
    // Seat 1's hand lies open along the bottom edge: light faces across the middle of its height.
    int faces = 0;
    for (int x = 200; x < 600; x += 10)
        faces += s.brightness(x, 500) > 400;
    EXPECT_GT(faces, 10) << "seat 1's open hand";
}

}  // namespace
