// The screen-space blur and its work textures, on the recording GL table.
#include <cmath>

#include "app_draw_fixture.h"

namespace {

using appdrawtest::AppDrawTest;
using appdrawtest::primitives;

constexpr double kEps = 1e-4;

TEST_F(AppDrawTest, WorkTexturesHaveTheWindowsSizeAndASecondOneOnlyWithAuxiliaryBuffers) {
    make();
    struct Case {
        uint8_t noAux;
        int textures;
    } cases[] = {{1, 1}, {0, 2}};
    for (const Case& c : cases) {
        app->appopt.noAuxBuffers = c.noAux;
        app->viewportRect[2] = 640, app->viewportRect[3] = 480;
        rec->clear();
        app->createWorkTextures();
        EXPECT_EQ(rec->count("GenTextures"), c.textures);
        const auto images = rec->all("TexImage2D");
        ASSERT_EQ(images.size(), static_cast<size_t>(c.textures));
        EXPECT_EQ(images[0].args[2], GL_RGB);
        EXPECT_EQ(images[0].args[3], 640);
        EXPECT_EQ(images[0].args[4], 480);
        EXPECT_EQ(rec->last("TexEnvi")->args[2], GL_MODULATE);
        EXPECT_EQ(c.textures == 2, app->workTextures[1] != 0);
    }
    // A new size makes them anew before the next frame; the same size keeps them.
    app->appopt.noAuxBuffers = 1;
    rec->clear();
    app->setViewport(800, 600);
    EXPECT_EQ(rec->count("DeleteTextures"), 2) << "both of the last pair";
    EXPECT_EQ(rec->last("TexImage2D")->args[3], app->viewportRect[2]);
    EXPECT_EQ(app->workWidth, app->viewportRect[2]);
    rec->clear();
    app->setViewport(800, 600);
    EXPECT_EQ(rec->count("TexImage2D"), 0);
}

TEST_F(AppDrawTest, SoftShadowsFromTheAuxiliaryBufferDraw18CopiesThatMultiply) {
    make();
    app->appopt.noAuxBuffers = 0;
    app->viewportRect[2] = 640, app->viewportRect[3] = 480;
    app->createWorkTextures();
    rec->clear();
    EXPECT_TRUE(app->renderToTexture(1));
    EXPECT_EQ(rec->all("ReadBuffer").front().args[0], GL_AUX0);
    EXPECT_EQ(rec->count("CopyTexSubImage2D"), 1);
    const auto copies = primitives(*rec);
    ASSERT_EQ(copies.size(), 18u);
    for (const auto& p : copies) {
        EXPECT_EQ(p.mode, static_cast<GLenum>(GL_TRIANGLE_FAN));
        ASSERT_EQ(p.vertices.size(), 6u);
        EXPECT_NEAR(p.vertices[0].a, 0.3, kEps);
    }
    EXPECT_EQ(rec->last("BlendFunc")->args, (std::vector<double>{GL_ZERO, GL_SRC_COLOR}));
    // The first copy is iteration 3, the last has t = 1 (five whole turns: cos 1, sin 0).
    struct Case {
        size_t copy;
        double t;
    } cases[] = {{0, 3.0 / 20}, {17, 1.0}};
    for (const Case& c : cases) {
        const double e = c.t * 2 * 3.14159 * 5, r = 2.4 * c.t + 1.5;
        const double x = -1.12972 + std::cos(e) * 0.65 * r * 0.005, y = 0.44 + std::sin(e) * 1.15 * r * 0.005;
        const double w = 6.38484, h = -4.77775;
        const auto& v = copies[c.copy].vertices;
        const double expected[6][5] = {{x + w / 2, y + h / 2, 0.5, 0.5, -4.97},
                                       {x, y, 0, 1, -4.97},
                                       {x, y + h, 0, 0, -4.97},
                                       {x + w, y + h, 1, 0, -4.97},
                                       {x + w, y, 1, 1, -4.97},
                                       {x, y, 0, 1, -4.97}};
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(v[i].x, expected[i][0], kEps) << c.copy << " " << i;
            EXPECT_NEAR(v[i].y, expected[i][1], kEps) << c.copy << " " << i;
            EXPECT_NEAR(v[i].u, expected[i][2], kEps);
            EXPECT_NEAR(v[i].v, expected[i][3], kEps);
            EXPECT_NEAR(v[i].z, expected[i][4], kEps);
        }
    }
    // Depth writes and the test are back on.
    EXPECT_EQ(rec->last("DepthMask")->args[0], GL_TRUE);
    EXPECT_EQ(rec->enabled.count(GL_DEPTH_TEST), 1u);
}

TEST_F(AppDrawTest, TheBackBufferBlurDraws24GrowingCopiesAndRecopiesEveryThird) {
    make();
    app->viewportRect[2] = 640, app->viewportRect[3] = 480;
    app->createWorkTextures();
    struct Case {
        uint8_t wide;
        double w;
        double x0;
    } cases[] = {{0, 6.38484, -1.12972}, {1, 6.38484 * 4 / 3, -1.12972 - (6.38484 * 4 / 3 - 6.38484) / 2}};
    for (const Case& c : cases) {
        app->aspect169 = c.wide;
        app->appopt.aspectFactor = c.wide ? 16.0f / 9.0f : 4.0f / 3.0f;
        rec->clear();
        EXPECT_TRUE(app->renderToTexture(0));
        EXPECT_EQ(rec->count("CopyTexSubImage2D"), 9);
        const auto copies = primitives(*rec);
        ASSERT_EQ(copies.size(), 24u);
        EXPECT_NEAR(copies[0].vertices[0].a, 2.6 * (2.6 / 24 + 1.0 / 24 * 0.05) * 0.3, kEps);
        EXPECT_EQ(rec->last("BlendFunc")->args, (std::vector<double>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
        // The last copy: H = 0.4, so 1.4 times the size, 1.4 times as deep.
        const double grow = 0.4, m = 2.6, h = -4.77775;
        const double x = c.x0 - c.w / 2 * grow + (0.005 + 0.008 * m), y = 0.44 - h / 2 * grow;
        const auto& v = copies[23].vertices;
        EXPECT_NEAR(v[1].x, x, kEps) << int(c.wide);
        EXPECT_NEAR(v[1].y, y, kEps);
        EXPECT_NEAR(v[3].x, x + c.w * 1.4, kEps) << int(c.wide);
        EXPECT_NEAR(v[3].y, y + h * 1.4, kEps);
        EXPECT_NEAR(v[1].z, 1.4 * -4.97, kEps);
    }
    // Without work textures nothing can be copied.
    app->releaseGLContext();
    rec->clear();
    EXPECT_FALSE(app->renderToTexture(0));
    EXPECT_TRUE(primitives(*rec).empty());
}

}  // namespace
