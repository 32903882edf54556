// The chip table drawn by the table's real frame into a real GL window (Mesa under Xvfb; skipped
// without a display) with the chip pictures of data/: a six-seat Poker table after the blinds, a
// showdown with the hovered seat's best five lifted, and a Blackjack table with bets on the spots.
// The pictures are kept in the folder $ZZ_SCREENSHOTS names, when it is set.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "bench/chip_scene.h"
#include "controller/central.h"
#include "controller/tablepanels.h"
#include "core/base/gameid.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_frame.h"
#include "core/table/envparam.h"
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

class ChipScreen : public screentest::ScreenTest, public ::testing::WithParamInterface<std::array<int32_t, 2>> {
protected:
    pokerchips::tAnimationHandler handler;

    ChipScreen() {
        windowWidth = GetParam()[0];
        windowHeight = GetParam()[1];
    }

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
    screentest::Screen draw(const std::string& name) {
        const int32_t w = windowWidth, h = windowHeight;
        windowW = w, windowH = h;
        auto& g = gl::t();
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
        screentest::keepScreenshot(s, name + "_" + std::to_string(w));
        return s;
    }

    // Where a chip seat's place on the table lies in the window (pixels from the top left).
    std::array<int, 2> windowPoint(int32_t seat, float u = 0, float v = 0) {
        auto& g = gl::t();
        pokerchips::applyStackTransform(seat);
        g.Translatef(u / 502, -v / 502, 0);
        GLdouble model[16], proj[16];
        GLint view[4];
        g.GetDoublev(GL_MODELVIEW_MATRIX, model);
        g.GetDoublev(GL_PROJECTION_MATRIX, proj);
        g.GetIntegerv(GL_VIEWPORT, view);
        GLdouble x = 0, y = 0, z = 0;
        g.gluProject(0, 0, 0, model, proj, view, &x, &y, &z);
        return {static_cast<int>(x), windowHeight - 1 - static_cast<int>(y)};
    }

    // Pixels within r of (x, y) that differ clearly between two pictures.
    static int changed(const screentest::Screen& a, const screentest::Screen& b, std::array<int, 2> at, int r) {
        int n = 0;
        for (int y = std::max(0, at[1] - r); y < std::min(a.height, at[1] + r); ++y)
            for (int x = std::max(0, at[0] - r); x < std::min(a.width, at[0] + r); ++x)
                n += std::abs(a.brightness(x, y) - b.brightness(x, y)) > 60;
        return n;
    }

    // The same table without any chip, to tell the chips' pixels from the rest.
    screentest::Screen withoutChips(const std::string& name) {
        pokerchips::TChipSeat kept[pokerchips::kChipSeats + 1];
        for (int32_t s = 1; s <= pokerchips::kChipSeats; ++s) {
            kept[s] = pokerchips::chipSeats[s];
            for (auto& st : pokerchips::chipSeats[s].stacks) st.count = 0;
        }
        const screentest::Screen s = draw(name);
        for (int32_t seat = 1; seat <= pokerchips::kChipSeats; ++seat) pokerchips::chipSeats[seat] = kept[seat];
        return s;
    }
};

// A six-seat table after the blinds: every seat's stacks, the bank, the pot with chips flying to
// it, the dealer button and the blinds' markers; seat 1, the bank and the pot say their money, and
// the seat under the pointer its name and money.
TEST_P(ChipScreen, ASixSeatPokerTableAfterTheBlinds) {
    chipscene::Options o;
    build(o);
    // The pointer over seat 4's place (grid 34, 4).
    pointerX = static_cast<int>(34 / 80.0 * 1.25 * windowWidth);
    if (windowWidth * 3 != windowHeight * 4)
        pointerX = static_cast<int>((34 / 80.0 * 1.25 * windowWidth - windowWidth / 2.0) /
                                        (double(windowWidth) / windowHeight * 0.75) + windowWidth / 2.0);
    pointerY = static_cast<int>(4 / 60.0 * 1.33 * windowHeight);
    const screentest::Screen s = draw("chips_poker");
    EXPECT_EQ(pokerchips::seatUnderMouse(true), 4);
    const screentest::Screen bare = withoutChips("chips_poker_bare");
    for (int32_t seat : {1, 2, 3, 4, 5, 6, int32_t(pokerchips::kBankSeat), int32_t(pokerchips::kPotSeat)}) {
        const TPose base = pokerchips::stackOf(seat, pokerchips::kChip20).basePose;
        EXPECT_GT(changed(s, bare, windowPoint(seat, base.x, base.y), windowWidth / 16), 20) << "seat " << seat << "'s 20s";
    }
    // The markers: the dealer button's white, the big blind's gold, the small blind's blue.
    int gold = 0, white = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * s.width + x) * 3;
            const int r = s.rgb[i], g = s.rgb[i + 1], b = s.rgb[i + 2];
            gold += r > 180 && g > 140 && b < 80 && std::abs(bare.brightness(x, y) - s.brightness(x, y)) > 60;
            white += r > 200 && g > 200 && b > 200 && std::abs(bare.brightness(x, y) - s.brightness(x, y)) > 60;
        }
    EXPECT_GT(gold, windowWidth / 8) << "the big blind's marker";
    EXPECT_GT(white, windowWidth / 10) << "the dealer button and the labels' letters";
}

// Blackjack: the bets lie on the spots of the players, between the seats and the dealer.
TEST_P(ChipScreen, ABlackjackTableWithBetsOnTheSpots) {
    chipscene::Options o;
    o.game = gameid::kBlackjack;
    o.seats = 5;
    o.flying = 0;
    build(o);
    const screentest::Screen s = draw("chips_blackjack");
    const screentest::Screen bare = withoutChips("chips_blackjack_bare");
    for (int32_t seat = 1; seat <= 5; ++seat) {
        if (seat == cg.gs.blackjack.dealerSeat) continue;
        const TPose base = pokerchips::stackOf(8 + seat, pokerchips::kChip4).basePose;
        EXPECT_GT(changed(s, bare, windowPoint(8 + seat, base.x, base.y), windowWidth / 16), 20)
            << "seat " << seat << "'s bet";
    }
}

// At the showdown the pointer over an open seat lifts its best five from the board.
TEST_P(ChipScreen, AShowdownLiftsTheHoveredSeatsBestFive) {
    chipscene::Options o;
    o.flying = 0;
    build(o);
    cg.gs.stepCounter = 9;
    for (int32_t seat = 1; seat <= 6; ++seat) cg.gs.poker.seats[seat].inHand = 1;
    auto& marks = cg.gs.poker.seats[3].bestFiveMarks;
    marks = {};
    marks[1] = marks[2] = marks[3] = marks[5] = marks[7] = 1;  // both hole cards, board cards 1, 3, 5
    const screentest::Screen still = draw("chips_showdown_still");
    pointerX = static_cast<int>((21 / 80.0 * 1.25 * windowWidth - windowWidth / 2.0) /
                                    (double(windowWidth) / windowHeight * 0.75) + windowWidth / 2.0);
    pointerY = static_cast<int>(6 / 60.0 * 1.33 * windowHeight);
    const screentest::Screen hovered = draw("chips_showdown");
    ASSERT_EQ(pokerchips::seatUnderMouse(true), 3);
    EXPECT_GT(pokerchips::panelLift(12, 1), 0.9f);
    EXPECT_EQ(pokerchips::panelLift(12, 2), 0) << "not in the best five";
    EXPECT_GT(pokerchips::panelLift(3, 1), 0.9f);
    EXPECT_EQ(pokerchips::panelLift(4, 1), 0) << "another seat's card";
    // The board's lifted cards moved on the screen.
    int moved = 0;
    for (int y = 0; y < still.height; ++y)
        for (int x = 0; x < still.width; ++x) moved += std::abs(still.brightness(x, y) - hovered.brightness(x, y)) > 60;
    EXPECT_GT(moved, windowWidth / 2);
}

// The bet spot under the pointer glows round the seat's chips; the other seats' spots stay dark.
TEST_P(ChipScreen, TheBetSpotUnderThePointerGlows) {
    chipscene::Options o;
    o.flying = 0;
    build(o);
    const screentest::Screen away = draw("chips_spot_away");
    // The pointer over seat 4's bet spot (grid 34, 9).
    pointerX = static_cast<int>((34 / 80.0 * 1.25 * windowWidth - windowWidth / 2.0) /
                                    (double(windowWidth) / windowHeight * 0.75) + windowWidth / 2.0);
    pointerY = static_cast<int>(9 / 60.0 * 1.33 * windowHeight);
    const screentest::Screen over = draw("chips_spot_over");
    ASSERT_EQ(pokerchips::betSpotUnderMouse(), 4);
    // Points on the glowing ring round the seat's place: lit, and warm (more red than blue).
    auto lit = [&](int32_t seat) {
        int n = 0;
        const float r = 165 * envParam.chipScale;
        for (int k = 0; k < 12; ++k) {
            const float a = 6.2831853f * k / 12;
            const std::array<int, 2> p = windowPoint(seat, r * std::cos(a), r * std::sin(a));
            if (p[0] < 0 || p[1] < 0 || p[0] >= over.width || p[1] >= over.height) continue;
            const size_t i = (static_cast<size_t>(p[1]) * over.width + p[0]) * 3;
            n += over.brightness(p[0], p[1]) - away.brightness(p[0], p[1]) > 25 && over.rgb[i] > over.rgb[i + 2] + 40;
        }
        return n;
    };
    // The seat's cards cover part of the ring.
    EXPECT_GE(lit(4), 4) << "the hovered seat's spot";
    for (int32_t seat : {2, 3, 5, 6}) EXPECT_EQ(lit(seat), 0) << "seat " << seat;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChipScreen,
                         ::testing::Values(std::array<int32_t, 2>{640, 480}, std::array<int32_t, 2>{1280, 720}),
                         [](const auto& info) { return std::to_string(info.param[0]); });

}  // namespace

