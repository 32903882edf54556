// The stencil series around reflections and shadow volumes, and the quads that darken the
// stencilled shadows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/base/appseam.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_glcap.h"
#include "core/draw/glu_stencil.h"
#include "core/draw/glu_table.h"
#include "core/table/camera.h"
#include "core/table/envparam.h"
#include "platform/glrecorder.h"

namespace {

std::string callText(const gl::Call& c) {
    std::string s = c.name + "(";
    for (size_t i = 0; i < c.args.size(); ++i) {
        s += (i ? "," : "") + std::to_string(static_cast<long long>(c.args[i]));
    }
    return s + ")";
}

std::vector<std::string> texts(const gl::Recorder& rec) {
    std::vector<std::string> out;
    for (const gl::Call& c : rec.calls)
        out.push_back(callText(c));
    return out;
}

std::string n(GLenum e) {
    return std::to_string(static_cast<long long>(e));
}

constexpr GLbitfield kBits =
    GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT;

struct Sequence {
    const char* name;
    void (*run)();
    std::vector<std::string> calls;
    int front;  // shadowVolumeFront afterwards, -1 unchanged
};

TEST(StencilSequences, EachIsTheFixedSeriesOfCalls) {
    const std::string stencilKeep = "StencilOp(" + n(GL_KEEP) + "," + n(GL_KEEP) + ",";
    const std::vector<Sequence> cases = {
        {"beginReflectionMask",
         glu::beginReflectionMask,
         {"PushAttrib(" + n(kBits) + ")", "ColorMask(0,0,0,0)", "DepthMask(0)",
          "Clear(" + n(GL_STENCIL_BUFFER_BIT) + ")", "Enable(" + n(GL_STENCIL_TEST) + ")",
          "StencilFunc(" + n(GL_ALWAYS) + ",0,1)", stencilKeep + n(GL_INCR) + ")"},
         -1},
        {"beginReflectedDraw",
         glu::beginReflectedDraw,
         {"PopAttrib()", "Enable(" + n(GL_STENCIL_TEST) + ")", "StencilFunc(" + n(GL_NOTEQUAL) + ",0,255)",
          stencilKeep + n(GL_KEEP) + ")", "DepthFunc(" + n(GL_LEQUAL) + ")"},
         -1},
        {"endReflection",
         glu::endReflection,
         {"DepthFunc(" + n(GL_LEQUAL) + ")", "Disable(" + n(GL_STENCIL_TEST) + ")"},
         -1},
        {"beginShadowVolumeFront",
         glu::beginShadowVolumeFront,
         {"PushAttrib(" + n(kBits) + ")", "DepthMask(0)", "ColorMask(0,0,0,0)",
          "Clear(" + n(GL_STENCIL_BUFFER_BIT) + ")", "FrontFace(" + n(GL_CW) + ")",
          "Enable(" + n(GL_CULL_FACE) + ")", "Enable(" + n(GL_STENCIL_TEST) + ")",
          "StencilFunc(" + n(GL_ALWAYS) + ",0,1)", stencilKeep + n(GL_INCR) + ")"},
         1},
        {"beginShadowVolumeBack",
         glu::beginShadowVolumeBack,
         {"StencilFunc(" + n(GL_ALWAYS) + ",0,1)", stencilKeep + n(GL_DECR) + ")"},
         0},
        {"beginShadowDarken",
         glu::beginShadowDarken,
         {"PopAttrib()", "DepthFunc(" + n(GL_EQUAL) + ")", "Enable(" + n(GL_STENCIL_TEST) + ")",
          "StencilFunc(" + n(GL_NOTEQUAL) + ",0,255)", stencilKeep + n(GL_KEEP) + ")",
          "Disable(" + n(GL_LIGHT0) + ")"},
         -1},
        {"endShadows",
         glu::endShadows,
         {"Enable(" + n(GL_LIGHT0) + ")", "Disable(" + n(GL_STENCIL_TEST) + ")"},
         -1},
    };
    for (const Sequence& c : cases) {
        gl::Recorder rec;
        glu::shadowVolumeFront = 7;
        c.run();
        EXPECT_EQ(texts(rec), c.calls) << c.name;
        EXPECT_EQ(glu::shadowVolumeFront, c.front < 0 ? 7 : c.front) << c.name;
    }
}

TEST(StencilSequences, AWholeSeriesRestoresTheSavedAttributesExactlyOnce) {
    const std::vector<std::vector<void (*)()>> series = {
        {glu::beginReflectionMask, glu::beginReflectedDraw, glu::endReflection},
        {glu::beginShadowVolumeFront, glu::beginShadowVolumeBack, glu::beginShadowDarken, glu::endShadows},
    };
    for (const auto& s : series) {
        gl::Recorder rec;
        for (auto step : s)
            step();
        EXPECT_EQ(rec.count("PushAttrib"), 1);
        EXPECT_EQ(rec.count("PopAttrib"), 1);
        EXPECT_EQ(rec.enabled.count(GL_STENCIL_TEST), 0u) << "the closing call leaves the stencil test off";
    }
}

TEST(StencilSequences, TheCullingCapabilityStillHonoursNothingButTheThreeOptions) {
    // Lighting forbidden: the shadows' closing call switches light 0 (not lighting) on anyway.
    glu::GraphicsOptions o;
    o.lightingOff = [] { return true; };
    glu::setGraphicsOptions(o);
    gl::Recorder rec;
    glu::endShadows();
    glu::setGraphicsOptions({});
    EXPECT_EQ(rec.enabled.count(GL_LIGHT0), 1u);
}

// The shadow quads: their fans' corners in the quad's plane and the colour.
class ShadowQuads : public ::testing::Test {
protected:
    void TearDown() override {
        drawseam::set({});
        envParam = TEnvParam();
        camera::setMatrixLoader(nullptr);
    }
    static std::vector<std::array<double, 2>> fan(const gl::Recorder& rec) {
        std::vector<std::array<double, 2>> v;
        for (const gl::Call& c : rec.all("Vertex3f"))
            v.push_back({c.args[0], c.args[1]});
        return v;
    }
};

struct QuadCase {
    const char* name;
    bool soft, wide, closing;
    double x0, y0, a, b;
};

TEST_F(ShadowQuads, CornersFollowTheModeOfTheScreen) {
    const double softA = -3.625 * 1.8, softB = 4.62 * 1.4;
    const double hardA = -3.625 * 1.2 * 1.2 * 10, hardB = 4.62 * 0.908 * 10;
    const double hardX = -0.006 * 4.62 - 1.5649452269170578;
    const double closeA = -3.625 * 0.87 * 1.2 * 10;
    const double wideB = 4.62 * 0.908 * 1.3 * 10;
    const std::vector<QuadCase> cases = {
        {"soft", true, false, false, -0.2 * softB, 0.02 - 0.2 * softA, softA, softB},
        {"soft wide", true, true, false, -0.2 * 2 * softB - 0.36 * 2 * softB,
         0.02 - 0.2 * softA - 0.1 * softA, softA, 2 * softB},
        {"hard", false, false, false, hardX, 0.02, hardA, hardB},
        {"hard closing", false, false, true, hardX, 0.02 + 0.12 * closeA, closeA, hardB},
        {"hard wide", false, true, false, -0.006 * 4.62 - 0.12 * wideB - 1.5649452269170578, 0.02, hardA,
         wideB},
    };
    for (const QuadCase& c : cases) {
        static bool wide, closing;
        wide = c.wide, closing = c.closing;
        drawseam::Services s;
        s.wideScreen = [] { return wide; };
        s.closing = [] { return closing; };
        s.wideAspectValue = [](float normal, float w, float) { return wide ? w : normal; };
        drawseam::set(s);
        gl::Recorder rec;
        c.soft ? glu::darkenShadowsSoft() : glu::darkenShadows();
        const auto v = fan(rec);
        ASSERT_EQ(v.size(), 6u) << c.name;
        const std::vector<std::array<double, 2>> want = {
            {c.x0 + c.b / 2, c.y0 + c.a / 2}, {c.x0, c.y0},       {c.x0, c.y0 + c.a},
            {c.x0 + c.b, c.y0 + c.a},         {c.x0 + c.b, c.y0}, {c.x0, c.y0}};
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_NEAR(v[i][0], want[i][0], 1e-4) << c.name << " vertex " << i;
            EXPECT_NEAR(v[i][1], want[i][1], 1e-4) << c.name << " vertex " << i;
        }
        EXPECT_EQ(rec.count("Translatef"), 3) << c.name;
    }
}

TEST_F(ShadowQuads, HardShadowDarknessComesFromTheThemesGrey) {
    for (int grey : {0, 50, 99}) {
        envParam.gray = grey;
        gl::Recorder rec;
        glu::darkenShadows();
        const gl::Call* colour = rec.last("Color4f");
        ASSERT_NE(colour, nullptr);
        EXPECT_EQ(colour->args[0] + colour->args[1] + colour->args[2], 0);
        EXPECT_NEAR(colour->args[3], grey / 99.0, 1e-6) << grey;
        EXPECT_EQ(rec.enabled.count(GL_BLEND), 1u);
    }
}

TEST_F(ShadowQuads, SoftShadowIsAFaintQuadFromTheEye) {
    gl::Recorder rec;
    rec.modelviewStack.back()[12] = 5;  // whatever was loaded before
    glu::darkenShadowsSoft();
    ASSERT_FALSE(rec.calls.empty());
    EXPECT_EQ(rec.calls.front().name, "LoadIdentity");
    EXPECT_NEAR(rec.last("Color4f")->args[3], 0.04, 1e-6);
    EXPECT_NEAR(rec.modelview()[12], -0.44 - 1.62, 1e-5);
    EXPECT_EQ(rec.enabled.count(GL_TEXTURE_2D), 0u);
}

}  // namespace
