// Glyphs of the skin fonts and the framework-font codes of the control characters.
#include <cmath>
#include <numbers>

#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "draw_fixture.h"
#include "framework/draw_skin.h"

namespace {

using drawtest::DrawTest;
using drawtest::primitives;

TEST(SymbolCode, ControlCodesMapToTheFrameworkFont) {
    const int cases[][2] = {{20, 152}, {21, 153}, {22, 154}, {23, 155}, {1, 141}, {5, 139},
                            {8, 95},   {18, 127}, {28, 65},  {29, 66},  {65, 65}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ui::symbolCode(c[0]), c[1]) << c[0];
}

TEST_F(DrawTest, APlainGlyphIsOneQuadOverItsCell) {
    ui::TOZKSkin& s = ui::skin();
    s.fonts[1].charWidths['A'] = 80;
    ui::drawFontGlyph(*app, 'A', 1, 0, 1.0f, 0, 0, 0, 0.5f);
    const auto p = primitives(*rec);
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(p[0].v.size(), 4u);
    const double sz = 0.91 * 1.3, h = 0.1 * sz, cw = 0.8;
    const double q = 0.1 * sz * cw * 1.2 * 1.15 * 0.96 * 1.14;
    const double texW = 0.94 * 0.0623830 * cw * 1.2, texH = 0.94 * 0.0625;
    const double u0 = 1 * 0.0623830 - 0.1 * texW,
                 v0 = 11 * 0.0625 - 0.04 * texH;  // 'A' = 65: column 1, row 11
    const double expect[4][4] = {
        {0, 0, u0, v0}, {q, 0, u0 + texW, v0}, {q, h, u0 + texW, v0 + texH}, {0, h, u0, v0 + texH}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(p[0].v[i].x, expect[i][0], 1e-6) << i;
        EXPECT_NEAR(p[0].v[i].y, expect[i][1], 1e-6) << i;
        EXPECT_NEAR(p[0].v[i].u, expect[i][2], 1e-6) << i;
        EXPECT_NEAR(p[0].v[i].v, expect[i][3], 1e-6) << i;
        EXPECT_NEAR(p[0].v[i].r, 0.1, 1e-6);  // the font's palette colour 1
        EXPECT_NEAR(p[0].v[i].a, 0.5, 1e-6);  // its alpha times the glyph's
    }
    EXPECT_EQ(rec->last("BindTexture")->args[1], 11);
    // The origin moved on by the glyph and the spacing; the offset was undone.
    const auto& m = rec->modelview();
    EXPECT_NEAR(m[12], q * 1.08 * 0.7 + 0.1 * sz * 0.5 * 1.2 * 1.15 * 0.96 * 1.14 * 0.1 * 0.7, 1e-6);
    EXPECT_NEAR(m[13], 0, 1e-6);
}

TEST_F(DrawTest, NothingIsDrawnForLineBreaksOrAFontWithoutTexture) {
    ui::drawFontGlyph(*app, 13, 1, 0, 1, 0, 0, 0, 1);
    ui::drawFontGlyph(*app, 10, 1, 0, 1, 0, 0, 0, 1);
    ui::skin().fonts[1].fontTexture = -1;
    ui::drawFontGlyph(*app, 'A', 1, 0, 1, 0, 0, 0, 1);
    EXPECT_EQ(rec->count("Begin"), 0);
    EXPECT_EQ(ui::skin().glyphCounter, 0);
}

TEST_F(DrawTest, AMulticolourFontCyclesThroughColoursThreeToSix) {
    ui::skin().fonts[1].fontColourNo = 0;
    for (int i = 0; i < 6; ++i)
        ui::drawFontGlyph(*app, 'x', i + 1, 0, 1, 0, 0, 0, 1);
    const auto p = primitives(*rec);
    ASSERT_EQ(p.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const int counter = i + 1;
        const int colour = 3 + numeric::round32(counter * 77.0) % 4;
        EXPECT_NEAR(p[i].v[0].r, colour / 10.0, 1e-6) << "glyph " << counter;
    }
}

TEST_F(DrawTest, SmallCapitalsAreUpperCaseAndSmaller) {
    ui::TOZKSkin& s = ui::skin();
    s.fonts[1].smallCaps = 1;
    ui::drawFontGlyph(*app, 'a', 1, 0, 1, 0, 0, 0, 1);
    ui::drawFontGlyph(*app, 'A', 1, 0, 1, 0, 0, 0, 1);
    const auto p = primitives(*rec);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NEAR(p[0].v[0].u, p[1].v[0].u, 1e-9) << "the cell of 'A'";
    EXPECT_NEAR(p[0].v[0].v, p[1].v[0].v, 1e-9);
    EXPECT_NEAR(p[0].v[2].y, 0.85 * p[1].v[2].y, 1e-7);
    EXPECT_NEAR(p[0].v[2].x, 0.85 * 1.1 * p[1].v[2].x, 1e-7);
}

TEST_F(DrawTest, HighlightedGlyphModesRampTheirAlpha) {
    app->setRotation(2, 45);  // sin(90 degrees) = 1
    app->setRotation(3, 15);  // sin(30 degrees) = 0.5
    ui::skin().glowAlpha = 0.5f;
    struct Case {
        int mode;
        double lower, upper, heightFactor;
    } cases[] = {
        {-3, (0.4 + 0.65) * 0.5, 0, 1},
        {-4, 1.0, 0, 1.2},
        {-5, 0, (0.1 * 0.5 + 0.85) * 0.5 * 0.8, 1},
        {-1, 1, 1, 0.96},
    };
    const double h = 0.1 * 0.91 * 1.3;
    for (const Case& c : cases) {
        rec->clear();
        ui::drawFontGlyph(*app, 'A', 1, c.mode, 1, 0, 0, 0, 1);
        const auto p = primitives(*rec);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_NEAR(p[0].v[0].a, c.lower, 1e-6) << c.mode;
        EXPECT_NEAR(p[0].v[2].a, c.upper, 1e-6) << c.mode;
        EXPECT_NEAR(p[0].v[2].y - p[0].v[0].y, h * c.heightFactor, 1e-6) << c.mode;
        if (c.mode != -1) {
            EXPECT_EQ(p[0].v[0].r, 1) << "white";
        }
    }
}

TEST_F(DrawTest, RummyGamesUseASquareCell) {
    uint8_t game = gameid::kRomme;
    gameid::bind(&game);
    ui::drawFontGlyph(*app, 'A', 1, 0, 1, 0, 0, 0, 1);
    gameid::bind(nullptr);
    const auto p = primitives(*rec);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NEAR(p[0].v[2].v - p[0].v[0].v, 0.94 * 0.0623830, 1e-6);
}

}  // namespace
