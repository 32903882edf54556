// The chip table drawn by the table's real frame into a real GL window (Mesa under Xvfb; skipped
// without a display) with the chip pictures of data/: a six-seat Poker table after the blinds, a
// showdown with the hovered seat's best five lifted, and a Blackjack table with bets on the spots.
// The pictures are kept in the folder $ZZ_SCREENSHOTS names, when it is set.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "bench/chip_scene.h"
#include "controller/central.h"
#include "controller/tablepanels.h"
#include "core/base/gameid.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_frame.h"
#include "core/table/glu_layout.h"
#include "framework/ozkframework.h"
#include "framework/screen_fixture.h"
#include "games/casino/pokerchips_draw.h"
#include "games/casino/pokerchips_table.h"
#include "platform/window.h"
#include "shell/cardtextures.h"
#include "shell/tabledrawing.h"

namespace {

int32_t pointerX = -1, pointerY = -1, windowW = 800, windowH = 600;

class ChipScreen : public screentest::ScreenTest {
protected:
    pokerchips::tAnimationHandler handler;

    void SetUp() override {
        screentest::ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        pokerchips::install();
        pokerchips::DrawHost h;
        h.textures = [](int32_t& faces, int32_t& markers, int32_t& rims) {
            faces = cardtextures::currentChipTextures[1];
            markers = cardtextures::currentChipTextures[2];
            rims = cardtextures::currentChipTextures[3];
        };
        h.pointer = [](int32_t& x, int32_t& y, int32_t& w, int32_t& hh) {
            x = pointerX, y = pointerY, w = windowW, hh = windowH;
            return pointerX >= 0;
        };
        pokerchips::setDrawHost(h);
        pointerX = pointerY = -1;
    }

    void TearDown() override {
        pokerchips::setDrawHost(pokerchips::DrawHost());
        pokerchips::uninstall();
        pokerchips::setFacts(pokerchips::Facts());
        tabledrawing::unregisterServices();
        tablepanels::reset();
        cg.gameType = 0;
        gameMode = 0;
        screentest::ScreenTest::TearDown();
    }

    void build(const chipscene::Options& o) {
        chipscene::build(o, handler);
        tablepanels::buildIpanel(*app);
        app->setDialogShown(tablepanels::di_ipanel, 1);
        ui::ui_CreateFonts(*app);
        ui::ui_CreateSurfaces(*app);
        cardtextures::kbladen(*app);
        cardtextures::lkb(*app);
        cardtextures::pk_loadchips(*app);
        tabledrawing::registerServices(*app);
    }

    // One frame at the window size; the hover marks faded in first when the pointer is set.
    screentest::Screen draw(const std::string& name, int32_t w, int32_t h) {
        windowW = w, windowH = h;
        auto& g = gl::t();
        platform::sdlWindowSystem().setBounds(0, 0, w, h);
        for (int pass = 0; pass < 2; ++pass) {
            g.Viewport(0, 0, w, h);
            g.MatrixMode(GL_PROJECTION);
            g.LoadIdentity();
            g.gluPerspective(47.0 * 3 / 4, double(w) / h, 1, 50);
            g.MatrixMode(GL_MODELVIEW);
            g.ClearColor(0, 0, 0, 1);
            g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            app->beginRenderPass(1);
            glu::drawFrame(0, 0);
            // The marks shown in the first frame fade in fully before the second.
            app->updateFades();
            clock.advance(1000);
            app->updateFades();
        }
        const screentest::Screen s = screentest::readScreen(w, h);
        screentest::keepScreenshot(s, name);
        return s;
    }
};

TEST_F(ChipScreen, ASixSeatPokerTableAfterTheBlinds) {
    chipscene::Options o;
    build(o);
    for (const auto& size : {std::array<int, 2>{800, 600}, {640, 480}, {1280, 720}}) {
        const screentest::Screen s = draw("chips_poker_" + std::to_string(size[0]), size[0], size[1]);
        EXPECT_GT(s.width, 0);
    }
}

}  // namespace

namespace {
TEST_F(ChipScreen, DebugEachSeat) {
    if (!std::getenv("ZZ_CHIP_DEBUG")) GTEST_SKIP();
    chipscene::Options o;
    o.flying = 0;
    build(o);
    pokerchips::TChipSeat saved[17];
    for (int s = 1; s <= 16; ++s) saved[s] = pokerchips::chipSeats[s];
    for (int s = 1; s <= 8; ++s) printf("seat %d anchor %.0f %.0f c %.0f\n", s, pokerchips::chipSeats[s].anchorPose.x, pokerchips::chipSeats[s].anchorPose.y, pokerchips::chipSeats[s].anchorPose.c);
    printf("pile12 %.0f %.0f %.0f\n", spieler[12].basePose.x, spieler[12].basePose.y, spieler[12].basePose.z);
    for (int only : {1, 2, 3, 4, 5, 6, 7, 8}) {
        for (int s = 1; s <= 16; ++s) {
            pokerchips::chipSeats[s] = saved[s];
            if (s != only) for (auto& st : pokerchips::chipSeats[s].stacks) st.count = 0;
        }
        draw("debug_seat" + std::to_string(only), 800, 600);
    }
}
}  // namespace
