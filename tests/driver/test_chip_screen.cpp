// The chip table drawn by the table's real frame into a real GL window (Mesa under Xvfb; skipped
// without a display) with the chip pictures of data/: a six-seat Poker table after the blinds, a
// showdown with the hovered seat's best five lifted, and a Blackjack table with bets on the spots.
// The pictures are kept in the folder $ZZ_SCREENSHOTS names, when it is set.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/chip_scene.h"
#include "controller/central.h"
#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_backdrop.h"
#include "core/draw/glu_frame.h"
#include "core/table/envparam.h"
#include "core/table/glu_layout.h"
#include "framework/ozkframework.h"
#include "framework/screen_fixture.h"
#include "games/casino/blackjack.h"
#include "games/casino/pokerchips_draw.h"
#include "games/casino/pokerchips_layout.h"
#include "games/casino/pokerchips_table.h"
#include "platform/window.h"
#include "shell/cardtextures.h"
#include "shell/tabledrawing.h"
#include "support/table_projection.h"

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
    std::array<int, 2> windowPoint(int32_t seat, float u = 0, float v = 0, bool seatPlane = false) {
        auto& g = gl::t();
        if (seatPlane)
            pokerchips::applySeatTransform(seat);
        else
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

    // Puts the pointer on the window pixel that the table's grid reads as (gx, gy).
    void pointAtGrid(int32_t gx, int32_t gy) {
        const double w = windowWidth, h = windowHeight;
        pointerX = static_cast<int>(std::lround((gx / 80.0 * 1.25 * w - w / 2) / (w / h * 0.75) + w / 2));
        pointerY = static_cast<int>(std::lround(gy / 60.0 * 1.33 * h));
    }

    // A grid point whose bet spot is the seat's (false when none is).
    bool betSpotPoint(int32_t seat, int32_t& gx, int32_t& gy) {
        for (gy = 0; gy <= 60; ++gy)
            for (gx = 0; gx <= 80; ++gx)
                if (pokerchips::betSpotAtGrid(gx, gy, cg.gameType, cg.playerCount, windowWidth, windowHeight) == seat)
                    return true;
        return false;
    }

    // Points of a ring round a chip seat's place that are lit in `over` and not in `away`, and
    // warm (more red than blue): the bet spot's glow. The glow shows on the cloth only: points
    // over a portrait or its plate are left out, and `onCloth` counts the rest.
    int glowing(const screentest::Screen& over, const screentest::Screen& away, int32_t chipSeat, int* onCloth = nullptr) {
        int n = 0;
        if (onCloth) *onCloth = 0;
        const float r = 165 * envParam.chipScale;
        auto overPortrait = [&](const std::array<int, 2>& p) {
            const float u = (p[0] - over.width / 2.0f) / over.height, v = 1.0f - static_cast<float>(p[1]) / over.height;
            for (int32_t s = 1; s <= std::min(6, cg.playerCount); ++s) {
                float left = 0, right = 0, bottom = 0, top = 0;
                pokerchips::portraitOnScreen(s, left, right, bottom, top);
                if (u >= left && u <= right && v >= bottom && v <= top) return true;
            }
            return false;
        };
        for (int k = 0; k < 12; ++k) {
            const float a = 6.2831853f * k / 12;
            const std::array<int, 2> p = windowPoint(chipSeat, r * std::cos(a), r * std::sin(a));
            if (p[0] < 0 || p[1] < 0 || p[0] >= over.width || p[1] >= over.height || overPortrait(p)) continue;
            if (onCloth) ++*onCloth;
            const size_t i = (static_cast<size_t>(p[1]) * over.width + p[0]) * 3;
            n += over.brightness(p[0], p[1]) - away.brightness(p[0], p[1]) > 25 && over.rgb[i] > over.rgb[i + 2] + 40;
        }
        return n;
    }

    // Pixels within r of (x, y) that differ clearly between two pictures.
    static int changed(const screentest::Screen& a, const screentest::Screen& b, std::array<int, 2> at, int r) {
        int n = 0;
        for (int y = std::max(0, at[1] - r); y < std::min(a.height, at[1] + r); ++y)
            for (int x = std::max(0, at[0] - r); x < std::min(a.width, at[0] + r); ++x)
                n += std::abs(a.brightness(x, y) - b.brightness(x, y)) > 60;
        return n;
    }

    // Pixels of a box round (x, y) (half sizes rx, ry) that differ clearly between two pictures.
    static int changedBox(const screentest::Screen& a, const screentest::Screen& b, std::array<int, 2> at, int rx, int ry) {
        int n = 0;
        for (int y = std::max(0, at[1] - ry); y < std::min(a.height, at[1] + ry); ++y)
            for (int x = std::max(0, at[0] - rx); x < std::min(a.width, at[0] + rx); ++x)
                n += std::abs(a.brightness(x, y) - b.brightness(x, y)) > 60;
        return n;
    }

    // Pixels within r of (x, y) that show up in `s` and not in `bare` and are of a colour: 'w'
    // white, 'g' gold, 'b' blue.
    static int colourAt(const screentest::Screen& s, const screentest::Screen& bare, std::array<int, 2> at, int r, char colour) {
        int n = 0;
        for (int y = std::max(0, at[1] - r); y < std::min(s.height, at[1] + r); ++y)
            for (int x = std::max(0, at[0] - r); x < std::min(s.width, at[0] + r); ++x) {
                if (std::abs(bare.brightness(x, y) - s.brightness(x, y)) <= 40) continue;
                const size_t i = (static_cast<size_t>(y) * s.width + x) * 3;
                const int red = s.rgb[i], green = s.rgb[i + 1], blue = s.rgb[i + 2];
                if (colour == 'w') n += red > 170 && green > 170 && blue > 170;
                if (colour == 'g') n += red > 140 && green > 100 && blue < 90 && red > blue + 80;
                if (colour == 'b') n += blue > 110 && blue > red + 50 && blue > green + 20;
            }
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

    // A Blackjack table of n seats, the dealer in the middle: the pointer on each player's bet as it
    // is drawn makes that seat's spot the one under the pointer, and its glow lies round the bet.
    void pickEachBlackjackSpot(int32_t n) {
        chipscene::Options o;
        o.game = gameid::kBlackjack;
        o.seats = n;
        o.dealer = n / 2 + 1;
        o.flying = 0;
        build(o);
        const std::string name = "chips_bj" + std::to_string(n) + "_spot";
        const screentest::Screen away = draw(name + "_away");
        for (int32_t seat = 2; seat <= n; ++seat) {
            if (seat == o.dealer) continue;
            const std::array<int, 2> p = windowPoint(blackjack::betSpot(seat));
            pointerX = p[0], pointerY = p[1];
            const screentest::Screen over = draw(name + std::to_string(seat));
            EXPECT_EQ(pokerchips::betSpotUnderMouse(), seat) << "the pointer on seat " << seat << "'s bet at " << p[0] << "," << p[1];
            EXPECT_GE(glowing(over, away, blackjack::betSpot(seat)), 4) << "seat " << seat << "'s glow";
            for (int32_t other = 2; other <= n; ++other)
                if (other != seat && other != o.dealer) {
                    EXPECT_EQ(glowing(over, away, blackjack::betSpot(other)), 0) << "seat " << other << "'s spot, over " << seat;
                }
        }
    }
};

// A six-seat table after the blinds: every seat's stacks, the bank, the pot with chips flying to
// it, the dealer button and the blinds' markers; seat 1, the bank and the pot say their money, and
// the seat under the pointer its name and money.
TEST_P(ChipScreen, ASixSeatPokerTableAfterTheBlinds) {
    chipscene::Options o;
    build(o);
    // The pointer on seat 4's portrait (grid 35, 15).
    pointAtGrid(35, 15);
    const screentest::Screen s = draw("chips_poker");
    EXPECT_EQ(pokerchips::seatUnderMouse(true), 4);
    const screentest::Screen bare = withoutChips("chips_poker_bare");
    for (int32_t seat : {1, 2, 3, 4, 5, 6, int32_t(pokerchips::kBankSeat), int32_t(pokerchips::kPotSeat)}) {
        const TPose base = pokerchips::stackOf(seat, pokerchips::kChip20).basePose;
        EXPECT_GT(changed(s, bare, windowPoint(seat, base.x, base.y), windowWidth / 16), 20) << "seat " << seat << "'s 20s";
    }
    // Each marker where its seat's marker stack stands: the dealer button white (seat 4), the small
    // blind's blue (seat 5), the big blind's gold (seat 6).
    const struct {
        int32_t seat;
        char colour;
        const char* what;
    } markers[] = {{4, 'w', "the dealer button"}, {6, 'g', "the big blind's marker"}, {5, 'b', "the small blind's marker"}};
    for (const auto& m : markers) {
        const TPose base = pokerchips::stackOf(m.seat, pokerchips::kChipSpecial).basePose;
        EXPECT_GT(colourAt(s, bare, windowPoint(m.seat, base.x, base.y), windowWidth / 40, m.colour), windowWidth / 64)
            << m.what << " at seat " << m.seat;
    }
    // The money labels: seat 1, the bank and the pot beside their stacks, the seat under the
    // pointer (4) on its own plane; a seat the pointer is not over shows none. The same table with
    // a dialog over it draws no label: the difference is the labels' letters.
    pokerchips::DrawHost covered = pokerchips::drawHost();
    covered.dialogCoversTable = [] { return true; };
    const pokerchips::DrawHost open = pokerchips::drawHost();
    pokerchips::setDrawHost(covered);
    const screentest::Screen unlabelled = draw("chips_poker_unlabelled");
    pokerchips::setDrawHost(open);
    // A label stands up from the table a little right of and behind where it is placed (the
    // table text's own offset, at the labels' scale of 1.8): its plate and letters lie round there.
    // A high pot's label stands further toward the viewer.
    const int rx = windowWidth / 10, ry = windowHeight / 30;
    for (int32_t seat : {1, int32_t(pokerchips::kBankSeat), int32_t(pokerchips::kPotSeat)}) {
        float u = 0, v = 0;
        pokerchips::moneyLabelPlace(seat, u, v);
        v -= 135;
        if (seat == pokerchips::kPotSeat && drawseam::potClass() > 0) v += 113;
        EXPECT_GT(changedBox(s, unlabelled, windowPoint(seat, u + 72, v), rx, ry), windowWidth / 8)
            << "chip seat " << seat << "'s money label";
        // The bank's label stands on free cloth: no pile of the bank's hides its letters, so the
        // middle of the label's place shows the bare table without the labels.
        if (seat == pokerchips::kBankSeat) {
            const int lx = windowWidth / 24, ly = windowHeight / 80;
            const int under = changedBox(unlabelled, bare, windowPoint(seat, u + 72, v), lx, ly);
            EXPECT_LT(under, lx * ly / 5) << "pixels of the bank's piles where its label stands, of " << 4 * lx * ly;
        }
    }
    EXPECT_GT(changedBox(s, unlabelled, windowPoint(4, 72, -135, true), rx, ry), windowWidth / 8) << "seat 4's name and money";
    EXPECT_EQ(changedBox(s, unlabelled, windowPoint(2, 72, -135, true), rx, ry), 0) << "seat 2 shows no label";
    // The markers' colours over the whole table.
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
    pointAtGrid(18, 15);  // seat 3's portrait
    const screentest::Screen hovered = draw("chips_showdown");
    ASSERT_EQ(pokerchips::seatUnderMouse(true), 3);
    EXPECT_GT(pokerchips::panelLift(12, 1), 0.9f);
    EXPECT_EQ(pokerchips::panelLift(12, 2), 0) << "not in the best five";
    EXPECT_GT(pokerchips::panelLift(3, 1), 0.9f);
    EXPECT_EQ(pokerchips::panelLift(4, 1), 0) << "another seat's card";
    // Where the board's cards lie on the screen: the best five's board cards (1, 3 and 5) changed
    // there, the other two (2 and 4) far less.
    std::vector<testsupport::WindowBox> board;
    {
        const testsupport::TableProjection table(windowWidth, windowHeight);
        board = table.cardBoxes(12);
    }
    ASSERT_EQ(board.size(), 5u);
    std::array<int, 6> inBox{};
    for (size_t i = 0; i < 5; ++i) {
        const testsupport::WindowBox& b = board[i];
        const int x0 = std::max(0, static_cast<int>(b.left)), x1 = std::min(still.width, static_cast<int>(b.right));
        const int y0 = std::max(0, windowHeight - static_cast<int>(b.top));
        const int y1 = std::min(still.height, windowHeight - static_cast<int>(b.bottom));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) inBox[i + 1] += std::abs(still.brightness(x, y) - hovered.brightness(x, y)) > 60;
    }
    for (int card : {1, 3, 5})
        for (int other : {2, 4})
            EXPECT_GT(inBox[card], 4 * inBox[other] + 20) << "board card " << card << " against " << other;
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
    // The pointer on the middle of seat 4's place, where its glow lies.
    const std::array<int, 2> middle = windowPoint(4);
    pointerX = middle[0], pointerY = middle[1];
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

// Blackjack's dealer has no bet: the pointer over his place lights no spot, while over a
// player's spot the glow lies round that seat's bet.
TEST_P(ChipScreen, BlackjacksDealerHasNoBetSpotToGlow) {
    chipscene::Options o;
    o.game = gameid::kBlackjack;
    o.seats = 5;
    o.flying = 0;
    build(o);
    const int32_t dealer = cg.gs.blackjack.dealerSeat;
    ASSERT_GE(dealer, 2);
    const screentest::Screen away = draw("chips_bj_spot_away");
    int32_t gx = 0, gy = 0;
    EXPECT_FALSE(betSpotPoint(dealer, gx, gy)) << "the dealer's spot at " << gx << "," << gy;
    // The pointer on the dealer's cards.
    const std::array<int, 2> cards = windowPoint(dealer, 0, 0, true);
    pointerX = cards[0], pointerY = cards[1];
    EXPECT_EQ(pokerchips::betSpotUnderMouse(), 0);
    const screentest::Screen overDealer = draw("chips_bj_spot_dealer");
    for (int32_t seat = 1; seat <= 5; ++seat)
        EXPECT_EQ(glowing(overDealer, away, blackjack::betSpot(seat)), 0) << "seat " << seat << "'s spot";
    int32_t player = dealer == 2 ? 3 : 2;
    ASSERT_TRUE(betSpotPoint(player, gx, gy));
    pointAtGrid(gx, gy);
    ASSERT_EQ(pokerchips::betSpotUnderMouse(), player);
    const screentest::Screen overPlayer = draw("chips_bj_spot_player");
    int onCloth = 0;
    const int lit = glowing(overPlayer, away, blackjack::betSpot(player), &onCloth);
    // Much of its ring lies under the seats' portraits, where the glow is not drawn.
    EXPECT_GE(onCloth, 3);
    EXPECT_GT(lit * 2, onCloth) << "the player's spot: " << lit << " of " << onCloth << " points on the cloth lit";
}


TEST_P(ChipScreen, EachBetSpotOfAThreeSeatBlackjackTableIsPickedAndGlowsWhereItsBetLies) {
    pickEachBlackjackSpot(3);
}

TEST_P(ChipScreen, EachBetSpotOfASixSeatBlackjackTableIsPickedAndGlowsWhereItsBetLies) {
    pickEachBlackjackSpot(6);
}

// The full table (six seats at the largest start stack, a large pot, 180 chips in flight) drawn
// with each resting pile's rims as one wall and each face in wedges and caps looks as a band per
// chip and a fan of thin triangles did: the outlines and the pictures' mapping are the same, so
// only rounding along a triangle's edge may move a pixel (at most one in 1,500, few far) while
// the piles' rims keep a stripe per chip.
TEST_P(ChipScreen, TheFullTableInLeanMeshesLooksAsInBandsAndFans) {
    chipscene::Options o;
    o.bigStacks = true;
    o.flying = 180;
    build(o);
    ASSERT_EQ(handler.moveCount(), 180);
    // The meshes' forms compared at the full 48 segments; the small chips' fewer have their test.
    pokerchips::setSegmentsBySize(false);
    pokerchips::setLeanMeshes(false);
    const screentest::Screen old = draw("chips_full_bands");
    pokerchips::setLeanMeshes(true);
    const screentest::Screen lean = draw("chips_full_lean");
    pokerchips::setSegmentsBySize(true);
    const screentest::Screen bare = withoutChips("chips_full_bare");
    size_t differing = 0, far = 0, chips = 0;
    int largest = 0;
    for (size_t i = 0; i + 2 < old.rgb.size(); i += 3) {
        int most = 0, shown = 0;
        for (size_t k = 0; k < 3; ++k) {
            most = std::max(most, std::abs(int(old.rgb[i + k]) - int(lean.rgb[i + k])));
            shown = std::max(shown, std::abs(int(old.rgb[i + k]) - int(bare.rgb[i + k])));
        }
        differing += most > 0;
        far += most > 40;
        chips += shown > 0;
        largest = std::max(largest, most);
    }
    const size_t window = size_t(windowWidth) * size_t(windowHeight);
    EXPECT_GT(chips, window / 10) << "the chips cover a good part of the table";
    EXPECT_LE(differing, window / 1500) << "by at most " << largest;
    EXPECT_LE(far, window / 20000) << "pixels that differ by more than 40 levels";
}

// Chips small on the screen drawn in 12 or 24 segments: the outline moves by less than a pixel,
// so the pixels that change clearly lie in lines a pixel wide along the chips' edges (what an
// outline reveals behind it is any colour, so the colours are not compared), never in a patch
// of 2 x 2; the faces' and rims' pictures stay where they were.
TEST_P(ChipScreen, SmallChipsInFewerSegmentsStayWithinAPixelOfTheirOutline) {
    chipscene::Options o;
    o.bigStacks = true;
    o.flying = 180;
    build(o);
    pokerchips::setSegmentsBySize(false);
    const screentest::Screen full = draw("chips_full_48");
    pokerchips::setSegmentsBySize(true);
    const screentest::Screen fewer = draw("chips_full_by_size");
    const int w = full.width, h = full.height;
    std::vector<char> changed(size_t(w) * h, 0);
    size_t differing = 0;
    for (size_t p = 0; p < changed.size(); ++p) {
        for (size_t c = 0; c < 3; ++c) changed[p] |= std::abs(int(full.rgb[p * 3 + c]) - int(fewer.rgb[p * 3 + c])) > 24;
        differing += changed[p];
    }
    size_t patches = 0;
    std::string first;
    for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x) {
            const size_t p = size_t(y) * w + x;
            const bool patch = changed[p] && changed[p + 1] && changed[p + w] && changed[p + w + 1];
            if (patch && patches++ == 0) first = std::to_string(x) + "," + std::to_string(y);
        }
    EXPECT_GT(differing, 0u) << "the small chips are drawn in fewer segments";
    EXPECT_EQ(patches, 0u) << "patches of 2 x 2 changed pixels (the first at " << first << "), of " << differing << " changed";
}

// Leaving out what cannot be seen (the see-through cloth's depth among it: nothing of a chip game
// lies below the cloth) leaves every pixel of the chip table as drawing everything gives it: the
// table after the blinds with a seat's label shown, the full table with 180 chips in flight, and
// Blackjack's bets with the spot under the pointer glowing on the cloth; the portraits copied with
// the backdrop from the frame before.
TEST_P(ChipScreen, LeavingOutWhatCannotBeSeenLeavesEveryPixelOfTheChipTable) {
    const struct {
        const char* what;
        int32_t game, seats, flying;
        bool bigStacks;
    } cases[] = {
        {"poker", gameid::kPoker, 6, 6, false},
        {"full", gameid::kPoker, 6, 180, true},
        {"blackjack", gameid::kBlackjack, 5, 0, false},
    };
    for (const auto& c : cases) {
        chipscene::Options o;
        o.game = c.game;
        o.seats = c.seats;
        o.dealer = c.seats / 2 + 1;
        o.flying = c.flying;
        o.bigStacks = c.bigStacks;
        build(o);
        pointerX = pointerY = -1;
        int32_t gx = 0, gy = 0;
        if (c.game == gameid::kPoker) {
            pointAtGrid(35, 15);  // seat 4's portrait: its label shows
        } else {
            ASSERT_TRUE(betSpotPoint(2, gx, gy)) << c.what;
            pointAtGrid(gx, gy);
        }
        glu::setSkipUnseen(false);
        const screentest::Screen whole = draw(std::string("chips_whole_") + c.what);
        glu::setSkipUnseen(true);
        // Its second frame copies the backdrop with the portraits on it, kept from the first.
        const int64_t overCopied = glu::backdropCopyCounts().overCopied;
        const screentest::Screen seen = draw(std::string("chips_seen_") + c.what);
        EXPECT_EQ(glu::backdropCopyCounts().overCopied - overCopied, 1) << c.what;
        if (c.game == gameid::kPoker) {
            EXPECT_EQ(pokerchips::seatUnderMouse(true), 4) << c.what;
        } else {
            EXPECT_EQ(pokerchips::betSpotUnderMouse(), 2) << c.what;
        }
        ASSERT_EQ(whole.rgb.size(), seen.rgb.size());
        size_t differing = 0;
        for (size_t i = 0; i < whole.rgb.size(); ++i) differing += whole.rgb[i] != seen.rgb[i];
        EXPECT_EQ(differing, 0u) << c.what;
        // Not an empty picture.
        EXPECT_GT(seen.brightness(windowWidth / 2, windowHeight / 2), 0) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChipScreen,
                         ::testing::Values(std::array<int32_t, 2>{640, 480}, std::array<int32_t, 2>{1280, 720}),
                         [](const auto& info) { return std::to_string(info.param[0]); });

}  // namespace

