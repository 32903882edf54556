// The backdrop copied from its kept picture gives every pixel that drawing its quad gives, on the
// display's real OpenGL library (Mesa under Xvfb; skipped without a display): a quad over the
// whole window, ones that leave the top rows or the side columns as the clear made them, ones
// whose slanting edge crosses the top rows, one over less than half of the window and a blended
// one, and the copy taken anew when the texture, the context's
// textures or the viewport change; and what lies on the backdrop kept with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/base/ctlview.h"
#include "core/cards/cards.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_backdrop.h"
#include "core/table/tableview_labels.h"
#include "framework/screen_fixture.h"
#include "platform/clock.h"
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

// What lies on the backdrop (the seats' portraits: blended pictures, tinted) comes from the kept
// picture of both while it draws as when that was taken, and is drawn and kept anew when it
// changes; a cloth's depth drawn in between leaves it as it is. Every frame gives every pixel
// drawing everything gives, over a clear the kept picture did not see, with the backdrop over the
// whole window and short of its top rows (there the portraits are drawn around the copy).
TEST_F(BackdropScreen, WhatLiesOnTheBackdropComesFromTheKeptPictureWhileItDrawsTheSame) {
    GLuint portrait = 0;
    gl::t().GenTextures(1, &portrait);
    struct Over {
        float grey = 1, x = -0.5f, alpha = 0.8f;
        bool lit = false;
    } over;
    const GLuint portraitTexture = portrait;
    auto drawOver = [&over, portraitTexture] {
        auto& g = gl::t();
        g.MatrixMode(GL_MODELVIEW);
        g.LoadIdentity();
        g.Enable(GL_TEXTURE_2D);
        g.Enable(GL_BLEND);
        g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        if (over.lit) g.Enable(GL_LIGHTING); else g.Disable(GL_LIGHTING);
        g.BindTexture(GL_TEXTURE_2D, portraitTexture);
        g.Color4f(over.grey, over.grey, over.grey, over.alpha);
        // Up to the window's top edge: the rows a backdrop short of them leaves.
        g.Begin(GL_QUADS);
        g.TexCoord2f(0, 0), g.Vertex3f(over.x, 0.2f, 0);
        g.TexCoord2f(1, 0), g.Vertex3f(over.x + 0.6f, 0.2f, 0);
        g.TexCoord2f(1, 1), g.Vertex3f(over.x + 0.6f, 1.2f, 0);
        g.TexCoord2f(0, 1), g.Vertex3f(over.x, 1.2f, 0);
        g.End();
        g.Disable(GL_LIGHTING);
    };
    // The see-through cloth between them: depth only.
    auto cloth = [] {
        auto& g = gl::t();
        g.Enable(GL_DEPTH_TEST);
        g.ColorMask(0, 0, 0, 0);
        g.Disable(GL_TEXTURE_2D);
        g.Begin(GL_TRIANGLES);
        g.Vertex3f(-1, -1, 0.5f), g.Vertex3f(1, -1, 0.5f), g.Vertex3f(0, 1, -0.5f);
        g.End();
        g.ColorMask(1, 1, 1, 1);
        g.Disable(GL_DEPTH_TEST);
    };
    auto frameWith = [&](const std::function<void()>& quad, std::array<float, 3> clear, bool copied) {
        auto& g = gl::t();
        // As the table's frame leaves it where it cannot reach the table (the window turns it on).
        g.Disable(GL_FOG);
        g.ClearColor(clear[0], clear[1], clear[2], 1);
        g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (copied) {
            glu::drawBackdropCopied(quad, {0, 0, 0}, true);
            cloth();
            glu::drawOverBackdropCopied(drawOver);
        } else {
            quad();
            cloth();
            drawOver();
        }
        screentest::Screen s = screentest::readScreen(kW, kH);
        std::vector<GLfloat> depth(static_cast<size_t>(kW) * kH);
        g.ReadPixels(0, 0, kW, kH, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
        size_t farPixels = 0;
        for (GLfloat d : depth)
            farPixels += d == 1.0f;
        return std::make_pair(s, farPixels);
    };
    auto uploadPortrait = [portraitTexture](int seed) {
        std::vector<uint8_t> texels(8 * 8 * 4);
        for (size_t i = 0; i < texels.size(); ++i)
            texels[i] = static_cast<uint8_t>((i * 53 + seed * 17) % 253);
        auto& g = gl::t();
        g.BindTexture(GL_TEXTURE_2D, portraitTexture);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        g.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        ++textureGeneration;
    };
    uploadPortrait(0);
    struct Step {
        const char* what;
        void (*change)(Over&);
        int64_t overCopied, overTaken;
    };
    const Step steps[] = {
        {"the first frame", [](Over&) {}, 0, 1},
        {"nothing changed", [](Over&) {}, 1, 0},
        {"the portrait greyed", [](Over& o) { o.grey = 0.3f; }, 0, 1},
        {"greyed still", [](Over&) {}, 1, 0},
        {"the second face faded", [](Over& o) { o.alpha = 0.5f; }, 0, 1},
        {"the portrait moved", [](Over& o) { o.x = -0.2f; }, 0, 1},
        {"as before", [](Over&) {}, 1, 0},
        {"drawn lit (not kept)", [](Over& o) { o.lit = true; }, 0, 0},
    };
    for (float top : {1.5f, 0.995f}) {
        glu::forgetBackdropCopy();
        over = Over();
        const auto quad = quadBetween(texture, -1.5f, top, top, false);
        const std::string where = top > 1 ? "over the whole window: " : "short of the top rows: ";
        for (const Step& s : steps) {
            s.change(over);
            const glu::BackdropCopyCounts before = glu::backdropCopyCounts();
            const auto copied = frameWith(quad, {0, 0, 1}, true);
            const glu::BackdropCopyCounts after = glu::backdropCopyCounts();
            const auto drawn = frameWith(quad, {0, 0, 1}, false);
            EXPECT_EQ(differing(copied.first, drawn.first), 0u) << where << s.what;
            EXPECT_EQ(copied.second, drawn.second) << where << s.what << ": the cloth's depth";
            EXPECT_EQ(after.overCopied - before.overCopied, s.overCopied) << where << s.what;
            EXPECT_EQ(after.overTaken - before.overTaken, s.overTaken) << where << s.what;
            // The next frame over another clear: what is kept never shows the clear.
            const auto again = frameWith(quad, {1, 0, 0}, true);
            const auto againDrawn = frameWith(quad, {1, 0, 0}, false);
            EXPECT_EQ(differing(again.first, againDrawn.first), 0u) << where << s.what << ", again";
        }
        // A new portrait picture: drawn and kept anew.
        over = Over();
        frameWith(quad, {0, 0, 1}, true);
        uploadPortrait(1);
        const int64_t taken = glu::backdropCopyCounts().overTaken;
        const auto copied = frameWith(quad, {0, 0, 1}, true);
        const auto drawn = frameWith(quad, {0, 0, 1}, false);
        EXPECT_EQ(differing(copied.first, drawn.first), 0u) << where << "a new portrait picture";
        EXPECT_EQ(glu::backdropCopyCounts().overTaken - taken, 1) << where << "a new portrait picture";
        // The portrait is there: not the backdrop alone.
        const auto bare = [&] {
            auto& g = gl::t();
            g.Clear(GL_COLOR_BUFFER_BIT);
            quad();
            return screentest::readScreen(kW, kH);
        }();
        EXPECT_GT(differing(bare, drawn.first), 1000u) << where;
    }
    gl::t().DeleteTextures(1, &portrait);
    gl::t().Enable(GL_FOG);
}

// A seat's mood fading after a reaction, or smoothed towards another mood, changes the portraits'
// drawing only while the window shows it: once the smoothing has come to rest the portraits come
// from the kept picture frame after frame. Every frame gives every pixel that drawing everything
// gives; a fade to no mood every pixel the smoothing gave before it came to rest (it went on
// shrinking the fade for some 40 s), and a mood smoothed elsewhere rests on a value the smoothing
// came to (it stepped its last bit to and fro for good).
TEST_F(BackdropScreen, AFadingMoodComesFromTheKeptPictureOnceTheWindowShowsNoChange) {
    platform::FakeClock clock{5000};
    platform::Clock* const previousClock = platform::setClock(&clock);
    uint8_t phase = 4;
    int32_t atTurn = 2;
    ctlview::Binding binding;
    binding.phase = &phase;
    binding.akspieler = &atTurn;
    ctlview::bind(binding);
    GLuint pictures[2] = {};
    gl::t().GenTextures(2, pictures);
    for (int i = 0; i < 2; ++i) {
        std::vector<uint8_t> texels(16 * 16 * 4);
        for (size_t t = 0; t < texels.size(); ++t)
            texels[t] = static_cast<uint8_t>((t * (29 + 24 * i) + 11 * i) % 256 ^ (t * 7 % 13));
        auto& g = gl::t();
        g.BindTexture(GL_TEXTURE_2D, pictures[i]);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        g.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    }
    ++textureGeneration;
    // As the seats' portraits draw a mood: the base picture, the darkening quad, the second face.
    auto portrait = [&pictures](float mood) {
        return [&pictures, p = tableview::portraitBlend(3, mood)] {
            auto& g = gl::t();
            g.MatrixMode(GL_MODELVIEW);
            g.LoadIdentity();
            g.Disable(GL_LIGHTING);
            g.Enable(GL_BLEND);
            g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            auto quad = [&g](GLuint texture, float grey, float alpha) {
                g.Enable(GL_TEXTURE_2D);
                g.BindTexture(GL_TEXTURE_2D, texture);
                g.Color4f(grey, grey, grey, alpha);
                g.Begin(GL_QUADS);
                g.TexCoord2f(0, 1), g.Vertex3f(-0.7f, 0.8f, 0);
                g.TexCoord2f(0, 0), g.Vertex3f(-0.7f, -0.3f, 0);
                g.TexCoord2f(1, 0), g.Vertex3f(0.1f, -0.3f, 0);
                g.TexCoord2f(1, 1), g.Vertex3f(0.1f, 0.8f, 0);
                g.End();
            };
            quad(pictures[p.basePicture == 1 ? 0 : 1], 1, 1);
            quad(0, 0, p.darken);
            if (p.overAlpha > 0) quad(pictures[p.overPicture == 1 ? 0 : 1], p.overAlpha, p.overAlpha);
        };
    };
    const auto backdrop = quadBetween(texture, -1.5f, 1.5f, 1.5f, false);
    auto frameOf = [&](const std::function<void()>& over, bool copied) {
        auto& g = gl::t();
        g.Disable(GL_FOG);
        g.ClearColor(0, 0, 1, 1);
        g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (copied) {
            glu::drawBackdropCopied(backdrop, {0, 0, 0}, true);
            glu::drawOverBackdropCopied(over);
        } else {
            backdrop();
            over();
        }
        return screentest::readScreen(kW, kH);
    };
    struct Fade {
        const char* what;
        int32_t ownCards, otherCards;  // seat 2's cards against seat 1's: the mood it goes to
        int32_t reaction;
    };
    const Fade fades[] = {
        {"a reaction fading to no mood", 5, 5, 2},
        {"a sad reaction fading into a good mood", 2, 3, -2},
    };
    for (const Fade& f : fades) {
        glu::forgetBackdropCopy();
        tableview::seatLabels = {};
        playerCount = 2;
        spieler[1].count = f.otherCards;
        spieler[2].count = f.ownCards;
        // The seat reacts while it is at the turn; the turn passes and the reaction fades.
        atTurn = 2;
        tableview::setSeatMood(2, f.reaction);
        tableview::seatMood(2);
        clock.advance(1000);
        tableview::seatMood(2);
        atTurn = 1;
        // The smoothing as it went before it came to rest.
        float restless = tableview::seatLabels[2].mood, restlessShown = tableview::seatLabels[2].shownMood;
        const float goal = restless;
        ASSERT_NE(restlessShown, 0.0f) << f.what;
        int frames = 0, taken = 0, differ = 0, differFromRestless = 0;
        uint32_t lastTaken = 0;
        std::vector<float> restlessMoods;
        for (uint32_t ms = 0; ms < 10000; ++frames) {
            const uint32_t step = 30 + static_cast<uint32_t>(frames * 7 % 23);
            ms += step;
            clock.advance(step);
            const float w = std::min(1.0f, 5.0f * static_cast<float>(step) / 1000.0f);
            restless = restless * (1 - w) + goal * w;
            restlessShown *= 1 - w / 2;
            const float mood = tableview::seatMood(2);
            const int64_t before = glu::backdropCopyCounts().overTaken;
            const screentest::Screen copied = frameOf(portrait(mood), true);
            if (glu::backdropCopyCounts().overTaken != before) ++taken, lastTaken = ms;
            differ += copied.rgb != frameOf(portrait(mood), false).rgb;
            restlessMoods.push_back(restless + restlessShown);
            if (goal != 0 || restless + restlessShown == mood || frames % 3 != 0) continue;
            // Fading to no mood: the pixels the smoothing gave before it came to rest.
            differFromRestless += copied.rgb != frameOf(portrait(restless + restlessShown), false).rgb;
        }
        EXPECT_EQ(differ, 0) << f.what;
        EXPECT_EQ(differFromRestless, 0) << f.what;
        // Another mood: there the smoothing stepped its last bit to and fro; it rests on a value
        // it came to.
        if (goal != 0) {
            EXPECT_NE(std::find(restlessMoods.begin(), restlessMoods.end(), tableview::seatMood(2)),
                      restlessMoods.end())
                << f.what;
        }
        // Drawn anew while the mood moves, some 7 s; then never again.
        EXPECT_GT(taken, 20) << f.what;
        EXPECT_LT(lastTaken, 8500u) << f.what;
        EXPECT_NE(restless + restlessShown, tableview::seatMood(2))
            << f.what << ": the smoothing as it went before has not come to rest";
    }
    tableview::seatLabels = {};
    playerCount = 0;
    spieler[1].count = spieler[2].count = 0;
    gl::t().DeleteTextures(2, pictures);
    ctlview::unbind();
    platform::setClock(previousClock);
    gl::t().Enable(GL_FOG);
}

}  // namespace backdropscreen
