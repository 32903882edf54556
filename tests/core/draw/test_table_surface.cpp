// The invisible table: its transform, its surface, the capability switch that honours the
// graphics options, and where the in-game camera sees the surface.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/draw/glu_glcap.h"
#include "core/draw/glu_table.h"
#include "core/table/camera.h"
#include "core/table/envparam.h"
#include "platform/glrecorder.h"
#include "support/running_game.h"

namespace {

// A running game's table with the recording GL table behind it.
class TableSurface : public ::testing::Test {
protected:
    gl::Recorder rec;
    void SetUp() override {
        envParam = TEnvParam();
        gameMode = 1;
        glu::registerTableDrawing();
    }
    void TearDown() override {
        camera::setMatrixLoader(nullptr);
        glu::setGraphicsOptions({});
        gameMode = 0;
        envParam = TEnvParam();
    }
};

TEST_F(TableSurface, TransformLoadsTheCameraThenTiltsIntoTheTablePlane) {
    glu::setupTableTransform();
    ASSERT_EQ(rec.count("LoadMatrixf"), 1) << "the camera reaches GL through the registered loader";
    camera::View view;
    view.gameMode = 1;
    camera::Mat4 expected = camera::modelView(view);
    for (const camera::Mat4& step :
         {camera::translation(0, 0.12, 0), camera::rotation(-55, 1, 0, 0), camera::translation(0, 2.4, 0.2),
          camera::translation(-1.62, 3.15, -2.57)})
        expected = camera::multiply(expected, step);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(rec.modelview()[i], expected.m[i], 1e-5) << i;
}

TEST_F(TableSurface, SurfaceNeverShowsWhateverTheParameterFileSays) {
    // A theme file may ask for an opaque, round table.
    envParam.transparenz = 0;
    envParam.rund = 1;
    glu::setupTableTransform();
    EXPECT_EQ(envParam.transparenz, 100);
    EXPECT_EQ(envParam.rund, 0);
    const gl::Call* colour = rec.last("Color4f");
    ASSERT_NE(colour, nullptr);
    EXPECT_LT(colour->args[3], 0) << "an alpha below zero, which GL clamps to none";
    EXPECT_EQ(rec.count("Enable"), 1);
    EXPECT_EQ(rec.last("Enable")->args[0], GL_BLEND);
    EXPECT_EQ(rec.last("BlendFunc")->args, (std::vector<double>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
}

TEST_F(TableSurface, BlendingFollowsTheCallerAndTheOptions) {
    // A caller with blending of its own keeps it.
    glu::setupTableTransform(true);
    EXPECT_EQ(rec.count("Enable") + rec.count("Disable") + rec.count("BlendFunc") + rec.count("Color4f"), 0);
    // With blending forbidden by the options it is switched off, and the colour still set.
    rec.clear();
    glu::GraphicsOptions options;
    options.blendingOff = [] { return true; };
    glu::setGraphicsOptions(options);
    glu::setupTableTransform();
    EXPECT_EQ(rec.count("Enable"), 0);
    ASSERT_EQ(rec.count("Disable"), 1);
    EXPECT_EQ(rec.last("Disable")->args[0], GL_BLEND);
    EXPECT_EQ(rec.count("Color4f"), 1);
}

TEST_F(TableSurface, BlackjackShiftsItsTable) {
    std::array<std::vector<double>, 2> last;
    for (int game : {gameid::kZibZib, gameid::kBlackjack}) {
        testsupport::RunningGame running(game);
        rec.clear();
        glu::setupTableTransform();
        last[game == gameid::kBlackjack] = rec.last("Translatef")->args;
        EXPECT_EQ(rec.count("Translatef"), game == gameid::kBlackjack ? 4 : 3) << game;
    }
    EXPECT_NEAR(last[1][0], -0.08, 1e-6);
    EXPECT_NEAR(last[1][1], 0.12, 1e-6);
    EXPECT_NEAR(last[0][0], -1.62, 1e-6);
}

TEST_F(TableSurface, SurfaceIsOneFanOfCentreAndCorners) {
    envParam.tbreite = 4;
    envParam.thoehe = 3;
    const double x0 = 0, y0 = -0.14, w = 3.5145, d = -5.0840625;
    const double fan[6][4] = {{x0 + w / 2, y0 + d / 2, 2, 1.5}, {x0, y0, 0, 0},     {x0, y0 + d, 0, 3},
                              {x0 + w, y0 + d, 4, 3},           {x0 + w, y0, 4, 0}, {x0, y0, 0, 0}};
    for (bool textured : {true, false}) {
        SCOPED_TRACE(textured ? "textured" : "stencil and depth only");
        rec.clear();
        glu::drawTableSurface(textured);
        ASSERT_GE(rec.calls.size(), 3u);
        EXPECT_EQ(rec.calls[0].name, "Rotatef");
        EXPECT_EQ(rec.calls[0].args, (std::vector<double>{3, 0, 0, 1}));
        EXPECT_EQ(rec.calls[1].name, "Translatef");
        EXPECT_NEAR(rec.calls[1].args[0], -0.2, 1e-6);
        EXPECT_NEAR(rec.calls[1].args[1], -0.2, 1e-6);
        ASSERT_EQ(rec.count("Begin"), 1);
        EXPECT_EQ(rec.last("Begin")->args[0], GL_TRIANGLE_FAN);
        const std::vector<gl::Call> vertices = rec.all("Vertex3f"), coords = rec.all("TexCoord2f");
        ASSERT_EQ(vertices.size(), 6u);
        ASSERT_EQ(coords.size(), textured ? 6u : 0u);
        for (size_t k = 0; k < 6; ++k) {
            EXPECT_NEAR(vertices[k].args[0], fan[k][0], 1e-5) << k;
            EXPECT_NEAR(vertices[k].args[1], fan[k][1], 1e-5) << k;
            EXPECT_EQ(vertices[k].args[2], 0);
            if (textured) {
                EXPECT_EQ(coords[k].args, (std::vector<double>{fan[k][2], fan[k][3]})) << k;
            }
        }
        EXPECT_EQ(rec.calls.back().name, "End");
    }
}

// The backdrop pictures show table everywhere because of this: seen by the in-game camera
// through the application's projection (vertical field 47 x 3/4 degrees, 4:3), the surface
// covers the whole window, in front of the camera.
TEST_F(TableSurface, InGameCameraSeesTheSurfaceOverTheWholeWindow) {
    auto& g = gl::t();
    g.Viewport(0, 0, 640, 480);
    g.MatrixMode(GL_PROJECTION);
    g.LoadIdentity();
    g.gluPerspective(47.0 / 4 * 3, 4.0 / 3, 1, 50);
    g.MatrixMode(GL_MODELVIEW);
    glu::setupTableTransform();
    rec.clear();
    glu::drawTableSurface(false);
    const std::vector<gl::Call> v = rec.all("Vertex3f");
    ASSERT_EQ(v.size(), 6u);
    std::array<std::array<double, 2>, 4> corner;
    for (int k = 0; k < 4; ++k) {
        double wx, wy, wz;
        ASSERT_TRUE(gl::project(v[k + 1].args[0], v[k + 1].args[1], 0, rec.modelview(), rec.projection(),
                                rec.viewport, wx, wy, wz));
        EXPECT_TRUE(wz > 0 && wz < 1) << "corner " << k << " lies between the near and far planes";
        corner[k] = {wx, wy};
    }
    // Every window corner lies inside the projected outline, on the same side of each edge.
    auto side = [&](int k, double x, double y) {
        const auto& a = corner[k];
        const auto& b = corner[(k + 1) % 4];
        return (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]);
    };
    const double inner = side(0, corner[2][0], corner[2][1]);
    for (auto [x, y] :
         {std::pair{0.0, 0.0}, std::pair{640.0, 0.0}, std::pair{640.0, 480.0}, std::pair{0.0, 480.0}})
        for (int k = 0; k < 4; ++k)
            EXPECT_GT(side(k, x, y) * inner, 0) << "window corner " << x << "," << y << ", edge " << k;
}

TEST(GLCap, OptionsForbidTheirCapabilityOnly) {
    struct Case {
        GLenum cap;
        bool forbidden;  // with every option set
    };
    const Case cases[] = {{GL_LIGHTING, true},
                          {GL_BLEND, true},
                          {GL_TEXTURE_2D, true},
                          {GL_DEPTH_TEST, false},
                          {GL_STENCIL_TEST, false}};
    gl::Recorder rec;
    for (bool optionsSet : {false, true}) {
        glu::GraphicsOptions options;
        if (optionsSet) {
            options.lightingOff = [] { return true; };
            options.blendingOff = [] { return true; };
            options.texturesOff = [] { return true; };
        }
        glu::setGraphicsOptions(options);
        for (const Case& c : cases) {
            rec.clear();
            glu::setGLCap(c.cap);
            const bool off = optionsSet && c.forbidden;
            ASSERT_EQ(rec.calls.size(), 1u);
            EXPECT_EQ(rec.calls[0].name, off ? "Disable" : "Enable") << c.cap;
            EXPECT_EQ(rec.calls[0].args[0], c.cap);
        }
    }
    glu::setGraphicsOptions({});
}

}  // namespace
