// The backdrop copied from its kept picture gives every pixel that drawing its quad gives, on the
// display's real OpenGL library (Mesa under Xvfb; skipped without a display): a quad over the
// whole window, ones that leave the top rows or the side columns as the clear made them, ones
// whose slanting edge crosses the top rows, one over less than half of the window and a blended
// one, and the copy taken anew when the texture, the context's
// textures or the viewport change.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/draw/drawseam.h"
#include "core/draw/glu_backdrop.h"
#include "framework/screen_fixture.h"
#include "platform/gl.h"

namespace backdropscreen {

constexpr int kW = 800, kH = 600;

uint32_t contextGeneration = 1, textureGeneration = 1;

class BackdropScreen : public screentest::ScreenTest {
public:
    drawseam::Services saved;
    GLuint texture = 0;

    void SetUp() override {
        screentest::ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        saved = drawseam::get();
        drawseam::Services s = saved;
        // The application's own context, so that a copy kept from an earlier test's is let go.
        contextGeneration = app->glContextGeneration;
        s.glContextGeneration = [] { return contextGeneration; };
        s.textureGeneration = [] { return textureGeneration; };
        drawseam::set(s);
        gl::t().GenTextures(1, &texture);
        upload(0);
    }
    void TearDown() override {
        if (app) {
            glu::forgetBackdropCopy();
            drawseam::set(saved);
        }
        screentest::ScreenTest::TearDown();
    }

    // A picture of 16 x 16 texels, different for each seed, filtered so that the quad's pixels
    // blend neighbouring texels.
    void upload(int seed) {
        std::vector<uint8_t> texels(16 * 16 * 3);
        for (size_t i = 0; i < texels.size(); ++i)
            texels[i] = static_cast<uint8_t>((i * 37 + seed * 101) % 251);
        auto& g = gl::t();
        g.BindTexture(GL_TEXTURE_2D, texture);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        g.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 16, 16, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        ++textureGeneration;
    }

    // The frame: the clear, then the backdrop drawn or copied, read back.
    screentest::Screen frame(const std::function<void()>& quad, std::array<float, 3> clear, bool copied) {
        auto& g = gl::t();
        g.ClearColor(clear[0], clear[1], clear[2], 1);
        g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (copied)
            glu::drawBackdropCopied(quad, {0, 0, 0});
        else
            quad();
        return screentest::readScreen(kW, kH);
    }
};

// The textured quad from a height of the viewport (-1 bottom, 1 top) up to its top edge, from
// `topLeft` to `topRight`, `inset` in from each side, as the table's backdrop is drawn: no depth
// test, opaque unless `blend`.
std::function<void()> quadBetween(GLuint texture, float bottom, float topLeft, float topRight, bool blend,
                                  float inset = 0) {
    return [=] {
        auto& g = gl::t();
        g.MatrixMode(GL_PROJECTION);
        g.LoadIdentity();
        g.MatrixMode(GL_MODELVIEW);
        g.LoadIdentity();
        g.Disable(GL_DEPTH_TEST);
        g.Disable(GL_LIGHTING);
        g.Disable(GL_CULL_FACE);
        g.Enable(GL_TEXTURE_2D);
        g.BindTexture(GL_TEXTURE_2D, texture);
        if (blend) g.Enable(GL_BLEND); else g.Disable(GL_BLEND);
        g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        g.Color4f(1, 1, 1, blend ? 0.5f : 1);
        g.Begin(GL_QUADS);
        g.TexCoord2f(0, 0), g.Vertex3f(-1 + inset, bottom, 0);
        g.TexCoord2f(1, 0), g.Vertex3f(1 - inset, bottom, 0);
        g.TexCoord2f(1, 1), g.Vertex3f(1 - inset, topRight, 0);
        g.TexCoord2f(0, 1), g.Vertex3f(-1 + inset, topLeft, 0);
        g.End();
    };
}

size_t differing(const screentest::Screen& a, const screentest::Screen& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i)
        n += a.rgb[i] != b.rgb[i];
    return n + (a.rgb.size() != b.rgb.size() ? 1 : 0);
}

TEST_F(BackdropScreen, TheCopyGivesEveryPixelTheQuadGives) {
    struct Case {
        const char* what;
        float bottom, topLeft, topRight;
        bool blend;
        float inset;
        int64_t taken, copied, uncovered;
    };
    const Case cases[] = {
        {"a quad over the whole window", -1.5f, 1.5f, 1.5f, false, 0, 1, 1, 0},
        {"a quad short of the top rows", -1.5f, 0.995f, 0.995f, false, 0, 1, 1, 0},
        {"a quad whose top edge slants across the top rows", -1.5f, 0.95f, 1.01f, false, 0, 1, 1, 0},
        {"a quad short of the side columns", -1.5f, 1.5f, 1.5f, false, 0.004f, 1, 1, 0},
        {"a quad short of the sides whose top edge slants", -1.5f, 0.96f, 1.02f, false, 0.003f, 1, 1, 0},
        {"a quad over less than half of the window", -1.5f, -0.2f, -0.2f, false, 0, 0, 0, 1},
        {"a blended quad", -1.5f, 1.5f, 1.5f, true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        glu::forgetBackdropCopy();
        const auto quad = quadBetween(texture, c.bottom, c.topLeft, c.topRight, c.blend, c.inset);
        const glu::BackdropCopyCounts before = glu::backdropCopyCounts();
        // The first frame keeps the picture over a red clear; the second must show the blue one
        // wherever the quad leaves the window as it was.
        frame(quad, {1, 0, 0}, true);
        const screentest::Screen copied = frame(quad, {0, 0, 1}, true);
        const screentest::Screen drawn = frame(quad, {0, 0, 1}, false);
        EXPECT_EQ(differing(copied, drawn), 0u) << c.what;
        const glu::BackdropCopyCounts after = glu::backdropCopyCounts();
        EXPECT_EQ(after.taken - before.taken, c.taken) << c.what;
        EXPECT_EQ(after.copied - before.copied, c.copied) << c.what;
        EXPECT_EQ(after.uncovered - before.uncovered, c.uncovered) << c.what;
        // Not an empty picture: the texture is there.
        EXPECT_NE(drawn.brightness(kW / 2, kH - 10), drawn.brightness(kW / 2 + 7, kH - 13)) << c.what;
    }
}

TEST_F(BackdropScreen, ANewTextureOrViewportTakesTheCopyAnew) {
    const auto quad = quadBetween(texture, -1.5f, 1.5f, 1.5f, false);
    struct Step {
        const char* what;
        void (*change)(BackdropScreen&);
        int64_t taken;
    };
    const Step steps[] = {
        {"the first frame", [](BackdropScreen&) {}, 1},
        {"nothing changed", [](BackdropScreen&) {}, 0},
        {"the texture loaded anew", [](BackdropScreen& t) { t.upload(1); }, 1},
        {"another texture loaded", [](BackdropScreen&) { ++textureGeneration; }, 1},
        {"a smaller viewport", [](BackdropScreen&) { gl::t().Viewport(0, 0, kW / 2, kH / 3); }, 1},
        {"the viewport moved", [](BackdropScreen&) { gl::t().Viewport(kW / 4, kH / 5, kW / 2, kH / 3); }, 1},
        {"the whole window again", [](BackdropScreen&) { gl::t().Viewport(0, 0, kW, kH); }, 1},
    };
    for (const Step& s : steps) {
        s.change(*this);
        const int64_t before = glu::backdropCopyCounts().taken;
        frame(quad, {0, 1, 0}, true);
        EXPECT_EQ(glu::backdropCopyCounts().taken - before, s.taken) << s.what;
        const screentest::Screen copied = frame(quad, {0, 0, 1}, true);
        const screentest::Screen drawn = frame(quad, {0, 0, 1}, false);
        EXPECT_EQ(differing(copied, drawn), 0u) << s.what;
    }
}

}  // namespace backdropscreen
