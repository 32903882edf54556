// Window backgrounds and the small quads of the dialog plane, on the recording GL table.
#include "draw_fixture.h"

namespace {

using drawtest::AppDrawTest;
using drawtest::primitives;

constexpr double kEps = 1e-5;

bool isIdentity(const gl::Matrix& m) {
    const gl::Matrix id = gl::identity();
    for (int i = 0; i < 16; ++i)
        if (std::abs(m[i] - id[i]) > 1e-6) return false;
    return true;
}

TEST_F(AppDrawTest, QuadsHaveTheirColourCornersAndTexturePoints) {
    make();
    enum Kind { textured, coloured, inset };
    struct Case {
        Kind kind;
        float alpha, grey;
        double r, a;
        double u[4], v[4];  // top left, bottom left, bottom right, top right
    } cases[] = {
        {textured, 0.8f, 0.5f, 0.4, 0.8, {0, 0, 1, 1}, {1, 0, 0, 1}},
        {textured, 0.8f, -1, 0.8, 0.8, {0, 0, 1, 1}, {1, 0, 0, 1}},
        {coloured, 0.8f, 0.5f, 0.5, 0.8, {0, 0, 1, 1}, {1, 0, 0, 1}},
        {coloured, 0.8f, -1, 1, 0.8, {0, 0, 1, 1}, {1, 0, 0, 1}},
        {inset, 0.6f, 0, 0.6, 0.6, {0.98, 0.98, 0.84, 0.84}, {0.03, 0.21, 0.21, 0.03}},
    };
    for (const Case& c : cases) {
        rec->clear();
        gl::t().LoadIdentity();
        if (c.kind == textured) app->drawTexturedQuad(77, 63.9f, 127.8f, c.alpha, 49.7f, 99.4f, c.grey);
        if (c.kind == coloured) app->drawColouredQuad(77, 63.9f, 127.8f, c.alpha, 49.7f, 99.4f, c.grey);
        if (c.kind == inset) app->drawInsetQuad(77, 63.9f, 127.8f, c.alpha, 49.7f, 99.4f);
        const auto prims = primitives(*rec);
        ASSERT_EQ(prims.size(), 1u);
        ASSERT_EQ(prims[0].mode, static_cast<GLenum>(GL_QUADS));
        ASSERT_EQ(prims[0].vertices.size(), 4u);
        const double x[4] = {0, 0, 0.1, 0.1}, y[4] = {0, -0.2, -0.2, 0};
        for (int i = 0; i < 4; ++i) {
            const drawtest::Vertex& v = prims[0].vertices[i];
            EXPECT_NEAR(v.x, x[i], kEps) << c.kind << " " << i;
            EXPECT_NEAR(v.y, y[i], kEps) << c.kind << " " << i;
            EXPECT_NEAR(v.u, c.u[i], kEps) << c.kind << " " << i;
            EXPECT_NEAR(v.v, c.v[i], kEps) << c.kind << " " << i;
            EXPECT_NEAR(v.r, c.r, kEps) << c.kind;
            EXPECT_NEAR(v.g, c.r, kEps) << c.kind;
            EXPECT_NEAR(v.a, c.a, kEps) << c.kind;
        }
        const gl::Call shift = rec->all("Translatef").front();
        EXPECT_NEAR(shift.args[0], 0.1, kEps);
        EXPECT_NEAR(shift.args[1], -0.2, kEps);
        EXPECT_TRUE(isIdentity(rec->modelview())) << "the translation is undone";
        EXPECT_EQ(rec->last("BindTexture")->args[1], 77);
        EXPECT_EQ(rec->enabled.count(GL_LIGHTING), 1u);
        EXPECT_EQ(rec->enabled.count(GL_BLEND), 1u);
    }
    // With lighting switched off it stays off.
    app->appopt.lightingOff = 1;
    gl::t().Disable(GL_LIGHTING);
    app->drawTexturedQuad(77, 10, 10, 1, 0, 0, -1);
    EXPECT_EQ(rec->enabled.count(GL_LIGHTING), 0u);
}

TEST_F(AppDrawTest, RoundedBackgroundsDrawTheirLayersByHeightQualityAndFlag) {
    make();
    app->appopt.windowStyle = 2;
    struct Case {
        float height;
        int32_t quality;
        uint8_t flag;
        size_t layers;
        size_t fillPoints;
    } cases[] = {
        {100, 1, 0, 3, 32},  // big at the lowest quality: fill and two rings
        {53, 3, 0, 4, 56},   // 53 counts as big: every ring
        {77, 2, 0, 4, 48},   //
        {60, 1, 0, 2, 20},   // small: fill and the first ring
        {60, 2, 0, 2, 28},   //
        {60, 5, 0, 3, 44},   // small windows never get the shadow ring
        {100, 3, 1, 3, 28},  // the flag makes a big one small
    };
    for (const Case& c : cases) {
        rec->clear();
        app->appopt.graphicsQuality = c.quality;
        app->drawDialogBackground(300, c.height, 30, 1, c.flag);
        const auto prims = primitives(*rec);
        ASSERT_EQ(prims.size(), c.layers) << c.height << " q" << c.quality;
        EXPECT_EQ(prims[0].mode, static_cast<GLenum>(GL_POLYGON));
        EXPECT_EQ(prims[0].vertices.size(), c.fillPoints) << c.height << " q" << c.quality;
        for (size_t i = 1; i < prims.size(); ++i) {
            EXPECT_EQ(prims[i].mode, static_cast<GLenum>(GL_TRIANGLE_STRIP));
            // Each outline point with its outer point, closed by the first pair again.
            EXPECT_EQ(prims[i].vertices.size(), 2 * (c.fillPoints + 1));
        }
        EXPECT_EQ(rec->last("Disable")->args[0], GL_TEXTURE_2D);
    }
}

TEST_F(AppDrawTest, RoundedBackgroundGeometryAndColours) {
    make();
    app->appopt.windowStyle = 2;
    app->appopt.graphicsQuality = 2;
    gl::t().LoadIdentity();
    app->drawDialogBackground(300, 100, 30, 0.5f, 0);
    // The origin moved down to the window's bottom.
    EXPECT_NEAR(rec->modelview()[13], -100.0 / 497, kEps);
    const auto prims = primitives(*rec);
    ASSERT_EQ(prims.size(), 4u);
    // Corner size 30 of a big window in the 4:3 class: s = 30 / 60 x 0.25 x 0.86.
    const double s = 30.0 / 60 * 0.25 * 0.86;
    const drawtest::Vertex& first = prims[0].vertices[0];
    EXPECT_NEAR(first.x, 0, kEps);
    EXPECT_NEAR(first.y, s * 100 / 497, kEps);
    // Its fill colour mixes the top and default border colours by k = (0.5 x + y) / 1.5.
    const float* T = app->appopt.borderTopColour;
    const float* D = app->appopt.borderDefaultColour;
    const double k = s / 1.5;
    EXPECT_NEAR(first.b, k * T[2] + (1 - k) * D[2], kEps);
    EXPECT_NEAR(first.a, (k * T[3] + (1 - k) * D[3]) * 0.5, kEps);
    // The edge ring's outer points are black at the window's alpha, the shadow's fade to nothing.
    EXPECT_NEAR(prims[2].vertices[1].r, 0, kEps);
    EXPECT_NEAR(prims[2].vertices[1].a, 0.5, kEps);
    EXPECT_NEAR(prims[3].vertices[1].a, 0, kEps);
    // The shadow ring's outline lies 12 ring widths out on the left.
    EXPECT_NEAR(prims[3].vertices[1].x, -12 * 2.2 / 300 * 300 / 497, kEps);
    // A tall window right of the centre is drawn narrower and moved right.
    rec->clear();
    gl::t().LoadIdentity();
    app->backgroundLeft = 500;
    app->drawDialogBackground(400, 400, 30, 1, 0);
    const gl::Call shift = rec->all("Translatef").front();
    EXPECT_NEAR(shift.args[0], 24.0 / 639, kEps);
    const auto narrow = primitives(*rec);
    double right = 0;
    for (const auto& v : narrow[0].vertices)
        right = std::max(right, v.x);
    EXPECT_NEAR(right, 368.0 / 497, kEps);
}

TEST_F(AppDrawTest, CurvedWindowsBandsRowsAndColours) {
    make();
    app->appopt.graphicsQuality = 2;  // 8 segments
    // Nothing for a window without area.
    app->drawCurvedWindow(1, 0, 0, 300, 1);
    EXPECT_TRUE(rec->calls.empty());
    struct Case {
        uint8_t framed;
        float height;
        size_t rows;
        double bottom, shift, firstX;
    } cases[] = {
        {1, 200, 6, -200.0 / 497, 0, 300.0 / 497 + 0.005},
        {0, 200, 6, -210.0 / 497, 0.0120724, 300.0 / 497 + 0.005},
        {0, 400, 9, -1.2112676, 50.0 / 497, 300.0 / 497 + 0.035 + 0.01},  // the tall band on its curve
    };
    for (const Case& c : cases) {
        rec->clear();
        gl::t().LoadIdentity();
        app->drawCurvedWindow(c.framed, 50, 300, c.height, 0.5f);
        const auto prims = primitives(*rec);
        ASSERT_EQ(prims.size(), 4u) << c.height;
        for (const auto& p : prims) {
            EXPECT_EQ(p.mode, static_cast<GLenum>(GL_QUAD_STRIP));
            EXPECT_EQ(p.vertices.size(), 2 * c.rows) << c.height;
        }
        EXPECT_NEAR(rec->modelview()[13], c.shift, kEps) << c.height;
        EXPECT_NEAR(prims[0].vertices[0].x, c.firstX, kEps) << c.height;
        EXPECT_NEAR(prims[0].vertices.back().y, c.bottom, kEps) << c.height;
        // The top row is all "gone" colour; the shadow strip starts transparent.
        const float* B4 = app->appopt.borderGoneColour;
        EXPECT_NEAR(prims[0].vertices[0].b, B4[2] / 2, kEps);
        EXPECT_NEAR(prims[0].vertices[0].a, 0.45, kEps);
        EXPECT_NEAR(prims[3].vertices[0].a, 0, kEps);
        EXPECT_NEAR(prims[3].vertices[1].a, 0.27, kEps);
    }
}

TEST_F(AppDrawTest, TheShadedSpriteQuadSendsEachCornerTwiceBrightestTopLeft) {
    make();
    app->texElements = 41;
    float* E = app->appopt.elementBackColour;
    E[0] = 0.1f, E[1] = 0.2f, E[2] = 0.3f, E[3] = 0.5f;
    struct Case {
        int32_t texture, shape;
        double rightU;
    } cases[] = {{41, -1, 1 - 0.01 * 85 / 170}, {41, 0, 0.99}, {77, -1, 0.99}};
    for (const Case& c : cases) {
        rec->clear();
        gl::t().LoadIdentity();
        app->drawShadedQuad(c.texture, 0.25f, 0.8f, 0.125f, 1, 85, 40, -2, 0.5f, true, c.shape);
        const auto prims = primitives(*rec);
        ASSERT_EQ(prims.size(), 1u);
        ASSERT_EQ(prims[0].mode, static_cast<GLenum>(GL_POLYGON));
        ASSERT_EQ(prims[0].vertices.size(), 8u);
        const double px[4] = {0, 1, 1, 0}, py[4] = {0, 0, 1, 1};
        for (int i = 0; i < 8; ++i) {
            const drawtest::Vertex& v = prims[0].vertices[i];
            const int k = i / 2;
            EXPECT_NEAR(v.x, px[k] * 85 / 639, kEps);
            EXPECT_NEAR(v.y, py[k] * 40 / 639, kEps);
            EXPECT_NEAR(v.u, 0.25 + 0.002 + 0.125 * (px[k] == 1 ? c.rightU : 0), kEps)
                << c.texture << c.shape;
            EXPECT_NEAR(v.v, 0.8 - 0.2 + 0.005 + 0.98 * py[k], kEps);
            EXPECT_NEAR(v.b, 0.3, kEps);
            EXPECT_NEAR(v.a, 0.5 * 0.5 * 2 * (0.18 + 0.4 * py[k] * (1 - px[k])), kEps) << i;
        }
        EXPECT_NEAR(rec->modelview()[12], -42.5 / 639, kEps);
    }
}

TEST_F(AppDrawTest, ADialogStyleWithAPictureMakesRoomForTheBiggerTitle) {
    make();
    struct Case {
        const char* background;
        float factor;
        int32_t titleMove, otherMove;
        int16_t backgroundAfter;
    } cases[] = {{"menu2.jpg", 1.8f, 15, 10, 0}, {"menu2.jpg", 1.0f, 0, 0, 0}, {"", 1.8f, 0, 0, 55}};
    for (const Case& c : cases) {
        const int32_t d = app->createDialog(0, 0, 300, 300, 0, "#styled", 0, 0, "", 1);
        app->setCurrentDialog(d);
        const int32_t title = app->createElement(ekLabel, 10, 20, "Titel", -1, -1, 0, 1);
        const int32_t other = app->createElement(ekButton, 10, 100, "Knopf", -1, -1, 0, 1);
        TOZKDialog& dl = app->diags.dialogs[d];
        dl.background = 55;
        const int16_t titleY = dl.elements[title].y, otherY = dl.elements[other].y;
        app->setDialogStyle(d, 10, c.background, c.factor, 1);
        EXPECT_EQ(dl.style, 10);
        EXPECT_EQ(dl.background, c.backgroundAfter) << c.background;
        EXPECT_EQ(dl.elements[title].y - titleY, c.titleMove) << c.factor;
        EXPECT_EQ(dl.elements[other].y - otherY, c.otherMove) << c.factor;
    }
}

}  // namespace

namespace {

// Whether blending was on when each primitive of the recorded calls began.
std::vector<bool> blendingAtEachPrimitive(const gl::Recorder& rec) {
    std::vector<bool> out;
    bool on = false;
    for (const gl::Call& c : rec.calls) {
        if ((c.name == "Enable" || c.name == "Disable") && c.args[0] == GL_BLEND) on = c.name == "Enable";
        if (c.name == "Begin") out.push_back(on);
    }
    return out;
}

}  // namespace

// A picture without an alpha channel at full alpha hides what lies beneath whatever the blending,
// so it is drawn without; a picture with an alpha channel, a lower alpha or additive blending
// still blends. Whole pictures of both sizes (quads and shaded quads) alike.
TEST_F(AppDrawTest, APictureWithoutAlphaAtFullAlphaIsDrawnWithoutBlending) {
    make();
    auto& g = gl::t();
    GLuint ids[2] = {};
    g.GenTextures(2, ids);
    while (ids[0] < 40) g.GenTextures(2, ids);  // whole pictures, not atlas cells
    const std::vector<uint8_t> pixels(4 * 4 * 4, 200);
    g.BindTexture(GL_TEXTURE_2D, ids[0]);
    g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    g.BindTexture(GL_TEXTURE_2D, ids[1]);
    g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const int32_t opaque = static_cast<int32_t>(ids[0]), withAlpha = static_cast<int32_t>(ids[1]);
    struct Case {
        const char* what;
        int32_t texture, blend;
        float alpha, alphaFactor, height;
        bool blends;
    } cases[] = {
        {"opaque picture, full alpha", opaque, 0, 1, 1, 608, false},
        {"opaque picture, full alpha, small quad", opaque, 0, 1, 1, 40, false},
        {"opaque picture, normal blending at the given alpha 1", opaque, -8, 1, 1, 608, false},
        {"opaque picture, half alpha", opaque, -8, 0.5f, 1, 608, true},
        {"opaque picture, alpha factor below 1", opaque, 0, 1, 0.5f, 608, true},
        {"opaque picture, additive", opaque, -7, 1, 1, 608, true},
        {"picture with alpha", withAlpha, 0, 1, 1, 608, true},
    };
    for (const Case& c : cases) {
        rec->clear();
        app->drawSprite(c.texture, 0, 0, 808, c.height, 0, false, c.blend, c.alpha, 0, c.alphaFactor, 1, 1, 1);
        const std::vector<bool> blending = blendingAtEachPrimitive(*rec);
        ASSERT_EQ(blending.size(), 1u) << c.what;
        EXPECT_EQ(blending[0], c.blends) << c.what;
        EXPECT_FALSE(rec->enabled.count(GL_BLEND)) << c.what << ": blending is left off";
    }
}
