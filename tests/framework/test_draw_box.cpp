// Skinned boxes: the automatic window style, corner sizes, texture coordinates, colours, anchors,
// and the blurred backdrop behind large windows.
#include <cmath>
#include <numbers>
#include "core/table/envparam.h"

#include "draw_fixture.h"
#include "framework/draw_skin.h"

namespace {

using drawtest::DrawTest;
using drawtest::primitives;
using drawtest::Vertex;

constexpr double u = ui::kBoxUnit;

class BoxTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        for (int i = 0; i < ui::kSurfaces; ++i)
            ui::skin().surfaces[i] = 100 + i;
        app->appopt.graphicsQuality = 2;
        app->workTextures[0] = 77;
    }
    // The corner grid of a box: four column and four row edges, read from its three strips (each
    // column edge gives its upper vertex, then its lower one).
    struct Grid {
        double cols[4], rows[4], su[4], tv[4];
    };
    Grid grid(size_t first = 0) const {
        const auto p = primitives(*rec);
        Grid g{};
        EXPECT_GE(p.size(), first + 3);
        if (p.size() < first + 3) return g;
        for (int i = 0; i < 4; ++i) {
            const Vertex& bottom = p[first].vertices[2 * i + 1];
            g.cols[i] = bottom.x, g.su[i] = bottom.u;
        }
        for (int band = 0; band < 3; ++band)
            g.rows[band] = p[first + band].vertices[1].y, g.tv[band] = p[first + band].vertices[1].v;
        g.rows[3] = p[first + 2].vertices[0].y, g.tv[3] = p[first + 2].vertices[0].v;
        return g;
    }
    GLuint boundTexture() const { return static_cast<GLuint>(rec->last("BindTexture")->args[1]); }
    int strips() const { return static_cast<int>(primitives(*rec).size()); }
};

TEST_F(BoxTest, TheAutomaticStyleChoosesSurfaceAndCorners) {
    struct Case {
        const char* what;
        float x, y, w, h;
        GLuint texture;
        int strips;     // two passes for boxes placed on the screen
        double cw, ch;  // corner sizes in virtual units
        double drawnH;
    } cases[] = {
        // 2 ch > h: ch = h / 2, cw = S ch / C, twice that for strips.
        {"top strip", 100, 5, 400, 20, 109, 6, 38.0 * 10 / 18 * 2, 10, 20},
        {"bottom strip", 100, 580, 400, 20, 109, 6, 20.0 * 10 / 20 * 2, 10, 20},
        {"small box (shrunk first as a framed window)", 100, 300, 150, 20, 101, 3, 5, 5, 13},
        {"framed window, shrunk by 7", 100, 100, 300, 200, 100, 6, 80, 70, 193},
        {"tall framed window grows by 7; narrow corners", 100, 100, 150, 350, 100, 6, 75, 75.0 / 80 * 70,
         357},
        {"large window: the caller's corners", 50, 50, 700, 500, 100, 6, 30, 40, 500},
    };
    for (const Case& c : cases) {
        rec->clear();
        EXPECT_EQ(ui::drawSurfaceBox(*app, 0, 30, 40, c.x, c.y, c.w, c.h, 1, 0, 5, -1), 1);
        EXPECT_EQ(boundTexture(), c.texture) << c.what;
        EXPECT_EQ(strips(), c.strips) << c.what;
        const Grid g = grid();
        EXPECT_NEAR(g.cols[1] - g.cols[0], c.cw * u, 1e-7) << c.what;
        EXPECT_NEAR(g.rows[1] - g.rows[0], c.ch * u, 1e-7) << c.what;
        EXPECT_NEAR(g.cols[3] - g.cols[0], c.w * u, 1e-7) << c.what;
        EXPECT_NEAR(g.rows[3] - g.rows[0], c.drawnH * u, 1e-7) << c.what;
    }
}

TEST_F(BoxTest, TextureCoordinatesStretchTheCentreLine) {
    struct Case {
        const char* what;
        int32_t surface, variant;
        float y;
        double su[4], tv[4];
    } cases[] = {
        {"plain", 3, 0, 200, {0, 0.5, 0.5, 1}, {0, 0.5, 0.5, 1}},
        {"mirrored", 3, 300, 200, {1, 0.5, 0.5, 0}, {0, 0.5, 0.5, 1}},
        {"strip at the top: lower half", 9, 0, 200, {0, 0.5, 0.5, 1}, {0, 0.25, 0.25, 0.5}},
        {"strip low down: upper half", 9, 0, 520, {0, 0.5, 0.5, 1}, {0.5, 0.75, 0.75, 1}},
        {"strip at the bottom edge", 9, 0, 570, {0, 0.2, 0.8, 1}, {0.5, 0.75, 0.75, 1}},
    };
    for (const Case& c : cases) {
        rec->clear();
        ui::drawSurfaceBox(*app, c.surface, 20, 20, 100, c.y, 300, 100, 1, 0, c.variant, -1);
        const Grid g = grid();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(g.su[i], c.su[i], 1e-6) << c.what << " s" << i;
            EXPECT_NEAR(g.tv[i], c.tv[i], 1e-6) << c.what << " t" << i;
        }
    }
}

TEST_F(BoxTest, ANarrowBoxShrinksItsCornersInProportion) {
    ui::drawSurfaceBox(*app, 3, 80, 70, 100, 100, 100, 300, 1, 0, 0, -1);
    const Grid g = grid();
    EXPECT_NEAR(g.cols[1] - g.cols[0], 50 * u, 1e-7);
    EXPECT_NEAR(g.rows[1] - g.rows[0], 50.0 / 80 * 70 * u, 1e-7);
    EXPECT_NEAR(g.cols[2], g.cols[1], 1e-7) << "no middle column left";
}

TEST_F(BoxTest, SurfacesShareTexturesAndScreenPlacement) {
    struct Case {
        int32_t surface;
        GLuint texture;
        bool onScreen;
    } cases[] = {{1, 101, false}, {2, 102, false}, {11, 111, false}, {3, 103, true}, {4, 103, true},
                 {6, 105, true},  {7, 105, true},  {8, 100, true},   {10, 100, true}};
    for (const Case& c : cases) {
        rec->clear();
        ui::drawSurfaceBox(*app, c.surface, 20, 20, 100, 200, 300, 100, 1, 0, 0, -1);
        EXPECT_EQ(boundTexture(), c.texture) << c.surface;
        EXPECT_EQ(rec->count("LoadIdentity"), c.onScreen ? 1 : 0) << c.surface;
        EXPECT_EQ(strips(), c.onScreen ? 6 : 3) << c.surface;
    }
    // Surface 2 with variant 3 is placed on the screen; at quality 5 with auxiliary buffers once.
    app->appopt.graphicsQuality = 5;
    app->appopt.noAuxBuffers = 0;
    rec->clear();
    ui::drawSurfaceBox(*app, 2, 20, 20, 100, 200, 300, 100, 1, 0, 3, -1);
    EXPECT_EQ(rec->count("LoadIdentity"), 1);
    EXPECT_EQ(strips(), 3);
}

TEST_F(BoxTest, AScreenPlacedBoxIsCentredAndShifted) {
    ui::drawSurfaceBox(*app, 3, 20, 20, 100, 200, 300, 100, 1, 1, 0, -1);
    const auto t = rec->all("Translatef");
    ASSERT_GE(t.size(), 3u);
    EXPECT_NEAR(t[1].args[0], (100 + 150 + 1) / 639.0, 1e-6);
    EXPECT_NEAR(t[1].args[1], -(200 + 50 - 18.5) / 639.0, 1e-6);
    EXPECT_NEAR(t[2].args[0], -0.0025, 1e-7);
    EXPECT_NEAR(t[2].args[1], 0.0025, 1e-7);
}

// What the table draws through boxes (the status lines) keeps clear of a box over the table by
// where a box lands on the window: the plain label (anchored, larger), the bubble and its mirror,
// in a 4:3 and a 16:9 window.
TEST_F(BoxTest, ABoxOnTheScreenLandsWhereItsWindowBoxSays) {
    struct Case {
        const char* what;
        int32_t surface, variant;
        int w, h;
    } cases[] = {
        {"a status line", 5, 2, 640, 480},
        {"a bubble", 2, 3, 640, 480},
        {"a bubble opening to the left", 2, 303, 640, 480},
        {"a status line, wide", 5, 2, 1280, 720},
        {"a bubble, wide", 2, 3, 1280, 720},
    };
    for (const Case& c : cases) {
        drawtest::windowOf(*app, c.w, c.h);
        rec->clear();
        rec->windowPoints.clear();
        rec->keepWindowPoints = true;
        ui::drawSurfaceBox(*app, c.surface, 22, 22, 420, 480, 90, 38, 1, 0, c.variant, -1);
        rec->keepWindowPoints = false;
        const TOZKWindowBox drawn = drawtest::keptBox(*rec, c.h);
        const TOZKWindowBox said = ui::surfaceBoxOnWindow(*app, c.surface, c.variant, 420, 480, 90, 38);
        ASSERT_FALSE(drawn.empty()) << c.what;
        EXPECT_NEAR(said.left, drawn.left, 0.01) << c.what;
        EXPECT_NEAR(said.right, drawn.right, 0.01) << c.what;
        EXPECT_NEAR(said.top, drawn.top, 0.01) << c.what;
        EXPECT_NEAR(said.bottom, drawn.bottom, 0.01) << c.what;
    }
    EXPECT_TRUE(ui::surfaceBoxOnWindow(*app, 1, 1, 420, 480, 90, 38).empty()) << "drawn at the current origin";
}

TEST_F(BoxTest, ColoursComeFromThePalette) {
    ui::TOZKSkin& s = ui::skin();
    s.windowColourNo = 2, s.boxColourNo = 4;
    s.palette[4][3] = 0.5f;
    envParam.backgroundEnv = 3;
    struct Case {
        const char* what;
        int32_t surface, colourNo;
        double red, alpha;
    } cases[] = {
        {"window colour", 0, -1, 0.2, 0.8},
        {"box colour, its alpha times the box's", 3, -1, 0.4, 0.4},
        {"explicit colour", 3, 7, 0.7, 0.8},
        {"0: the environment's colour", 3, 0, 0.5, 0.8},
    };
    for (const Case& c : cases) {
        rec->clear();
        ui::drawSurfaceBox(*app, c.surface, 20, 20, 100, 200, 300, 300, 0.8f, 0, 5, c.colourNo);
        const auto p = primitives(*rec);
        ASSERT_FALSE(p.empty());
        EXPECT_NEAR(p[0].vertices[0].r, c.red, 1e-6) << c.what;
        EXPECT_NEAR(p[0].vertices[0].a, c.alpha, 1e-6) << c.what;
    }
    envParam.backgroundEnv = 0;
}

TEST_F(BoxTest, AnchoredBoxesAreLargerAndLeaveTheOriginInPlace) {
    ui::drawSurfaceBox(*app, 1, 20, 20, 0, 0, 100, 40, 1, 0, 1, -1);
    const Grid g = grid();
    EXPECT_NEAR(g.cols[3] - g.cols[0], 100 * 1.45 * u, 1e-7);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(rec->modelview()[i], gl::identity()[i], 1e-7);
    EXPECT_EQ(ui::skin().currentFont, 1);
    ui::drawSurfaceBox(*app, 1, 20, 20, 0, 0, 100, 40, 1, 0, 2, -1);
    EXPECT_EQ(ui::skin().currentFont, 2) << "variant 2 switches to font 2";
}

TEST_F(BoxTest, APanelAtTheRightEdgeSlidesAndSpansTheHeight) {
    const int32_t d = app->createDialog(450, 100, 400, 300, 1, "Panel", 1, 0, "", 1);
    app->diags.dialogs[d].storedX = 450, app->diags.dialogs[d].storedWidth = 400;
    ui::drawSurfaceBox(*app, 0, 20, 20, 450, 100, 400, 300, 0.5f, 0, d, -1);
    // Half faded in, the panel is still slid out by 0.55 of the plane: 351 virtual units.
    ASSERT_EQ(app->slideOffset(d, false, 0.5f), 351);
    const Grid g = grid();
    EXPECT_NEAR(g.cols[3] - g.cols[0], 360 * u, 1e-7);
    EXPECT_NEAR(g.rows[3] - g.rows[0], 620 * u, 1e-7);
    EXPECT_NEAR(g.su[1], 1.0 / 3, 1e-6);
    EXPECT_NEAR(g.su[2], 2.0 / 3, 1e-6);
    const auto t = rec->all("Translatef");
    ASSERT_GE(t.size(), 3u);
    EXPECT_NEAR(t[0].args[0], 0.55, 1e-6) << "the plane slid out";
    EXPECT_NEAR(t[2].args[0], (450 + 351 + 180 + 1) / 639.0, 1e-6) << "moved by the slide-in offset";
}

TEST_F(BoxTest, TheBackdropNeedsQualityAuxBuffersAndANewContext) {
    struct Case {
        const char* what;
        int32_t quality, glVersion;
        uint8_t noAux;
        int copies;
    } cases[] = {
        {"quality 2", 2, 21, 0, 0},
        {"no auxiliary buffers", 4, 21, 1, 0},
        {"OpenGL 1.5", 4, 15, 0, 0},
        {"quality 3: six layers", 3, 21, 0, 3},
        {"quality 4: eight layers", 4, 21, 0, 3},
        {"quality 5: twelve layers", 5, 21, 0, 5},
    };
    for (const Case& c : cases) {
        app->appopt.graphicsQuality = c.quality, app->appopt.glVersion = c.glVersion,
        app->appopt.noAuxBuffers = c.noAux;
        rec->clear();
        ui::drawSurfaceBox(*app, 0, 20, 20, 100, 100, 300, 200, 1, 0, 5, -1);
        EXPECT_EQ(rec->count("CopyTexSubImage2D"), c.copies) << c.what;
    }
}

TEST_F(BoxTest, ALargeWindowBlursTheWholeScreenExceptBehindTheHelpPanels) {
    app->appopt.graphicsQuality = 3, app->appopt.glVersion = 21, app->appopt.noAuxBuffers = 0;
    app->shellDialogs.di_helppanel = 30;
    // Large window: the whole virtual screen, centred on it.
    ui::drawSurfaceBox(*app, 0, 20, 20, 100, 100, 500, 400, 1, 0, 5, -1);
    auto p = primitives(*rec);
    ASSERT_GE(p.size(), 6u);
    EXPECT_NEAR(p[0].vertices[1].x - p[0].vertices[0].x, 807 * u, 1e-7);
    EXPECT_NEAR(p[0].vertices[2].y - p[0].vertices[0].y, 607 * u, 1e-7);
    EXPECT_NEAR(rec->all("Translatef")[1].args[0], (403.5 + 1) / 639.0, 1e-6);
    // The help panel: only its own inner rectangle (500 - 18 by 400 - 22).
    rec->clear();
    ui::drawSurfaceBox(*app, 0, 20, 20, 100, 100, 500, 400, 1, 0, 30, -1);
    p = primitives(*rec);
    ASSERT_GE(p.size(), 6u);
    EXPECT_NEAR(p[0].vertices[1].x - p[0].vertices[0].x, 482 * u, 1e-7);
    EXPECT_NEAR(p[0].vertices[2].y - p[0].vertices[0].y, 378 * u, 1e-7);
}

TEST_F(BoxTest, BackdropLayersFadeAndCircle) {
    app->appopt.graphicsQuality = 3;
    app->clientWidth = 810, app->clientHeight = 606;
    ui::drawBackdrop(*app, 1, 100, 100, 300, 200);
    const auto p = primitives(*rec);
    ASSERT_EQ(p.size(), 6u);
    for (int i = 1; i <= 6; ++i) {
        const double D = i / 6.0;
        EXPECT_NEAR(p[i - 1].vertices[0].a, 0.55 - 0.45 * D, 1e-6) << i;
        EXPECT_NEAR(p[i - 1].vertices[0].r, 0.88, 1e-6);
        const double a = D * 2 * std::numbers::pi * 2.3;
        const double r = u * (4 * D + 0.8) * (6 / 24.0 + 0.7) * 0.8;
        // The rectangle starts 10 pixels into the widened copy.
        EXPECT_NEAR(p[i - 1].vertices[0].u, 10 / 810.0 + std::sin(a) * r, 1e-6) << i;
        EXPECT_NEAR(p[i - 1].vertices[0].v, 10 / 606.0 + std::cos(a) * r, 1e-6) << i;
        EXPECT_NEAR(p[i - 1].vertices[1].u - p[i - 1].vertices[0].u, 300 / 810.0, 1e-6);
    }
    const auto copy = rec->all("CopyTexSubImage2D");
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy[0].args[4], 90) << "10 pixels wider on the left";
    EXPECT_EQ(copy[0].args[6], 320);
    // Too small: nothing.
    rec->clear();
    ui::drawBackdrop(*app, 1, 100, 100, 300, 10);
    EXPECT_EQ(rec->count("Begin"), 0);
}

}  // namespace
