#include "core/draw/glu_table.h"

#include "core/base/gameid.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_glcap.h"
#include "core/table/camera.h"
#include "core/table/envparam.h"
#include "core/table/glu_layout.h"
#include "platform/gl.h"

namespace glu {

namespace {

// The surface in its own plane: the far left corner, the width along x and the depth along y
// (negative: from the far edge towards the player).
constexpr float kX0 = 0.0f;
constexpr float kY0 = -0.14f;
constexpr float kWidth = static_cast<float>(3.3 * 1.065);
constexpr float kDepth = static_cast<float>(-3.625 * 0.935 * 1.5);

void loadIntoGL(const double m[16]) {
    float f[16];
    for (int i = 0; i < 16; ++i)
        f[i] = static_cast<float>(m[i]);
    gl::t().MatrixMode(GL_MODELVIEW);
    gl::t().LoadMatrixf(f);
}

// From the eye into the plane of the shadow quads.
void shadowPlaneTransform() {
    auto& g = gl::t();
    g.Translatef(-0.44f, -3.6f, -2.6f);
    g.Translatef(0, 2.4f, 0.2f);
    g.Translatef(-1.62f, 3.15f, -2.57f);
}

// A rectangle of corner (x0, y0) and extents b along x, a along y, as a fan from its centre.
void shadowQuad(float x0, float y0, float a, float b) {
    struct Corner {
        float x, y, s, t;
    };
    const Corner fan[6] = {
        {x0 + b / 2, y0 + a / 2, 0.5f, 0.5f},
        {x0, y0, 0, 1},
        {x0, y0 + a, 0, 0},
        {x0 + b, y0 + a, 1, 0},
        {x0 + b, y0, 1, 1},
        {x0, y0, 0, 1},
    };
    auto& g = gl::t();
    g.Begin(GL_TRIANGLE_FAN);
    for (const Corner& c : fan) {
        g.TexCoord2f(c.s, c.t);
        g.Vertex3f(c.x, c.y, 0);
    }
    g.End();
}

}  // namespace

void registerTableDrawing() {
    camera::setMatrixLoader(loadIntoGL);
}

void unregisterTableDrawing() {
    camera::setMatrixLoader(nullptr);
}

void setupTableTransform(bool keepBlending) {
    auto& g = gl::t();
    // From the camera into the table plane.
    setupCamera();
    g.Translatef(0, 0.12f, 0);
    g.Rotatef(-55, 1, 0, 0);
    g.Translatef(0, 2.4f, 0.2f);
    g.Translatef(-1.62f, 3.15f, -2.57f);
    // The table is always flat and rectangular and never shows: the picture behind it is the table.
    envParam.transparenz = 100;
    envParam.rund = 0;
    if (!keepBlending) {
        setGLCap(GL_BLEND);
        g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Below zero: GL clamps the alpha to 0.
        g.Color4f(1, 1, 1, 1 - static_cast<float>(envParam.transparenz) / 99);
    }
    if (gameid::running() == gameid::kBlackjack) g.Translatef(-0.08f, 0.12f, 0);
}

void drawTableSurface(bool textured) {
    auto& g = gl::t();
    g.Rotatef(3, 0, 0, 1);
    g.Translatef(-0.2f, -0.2f, 0);
    const float u = static_cast<float>(envParam.tbreite), v = static_cast<float>(envParam.thoehe);
    struct Corner {
        float x, y, s, t;
    };
    const Corner fan[6] = {
        {kX0 + kWidth / 2, kY0 + kDepth / 2, u / 2, v / 2},
        {kX0, kY0, 0, 0},
        {kX0, kY0 + kDepth, 0, v},
        {kX0 + kWidth, kY0 + kDepth, u, v},
        {kX0 + kWidth, kY0, u, 0},
        {kX0, kY0, 0, 0},
    };
    g.Begin(GL_TRIANGLE_FAN);
    for (const Corner& c : fan) {
        if (textured) g.TexCoord2f(c.s, c.t);
        g.Vertex3f(c.x, c.y, 0);
    }
    g.End();
}

void darkenShadowsSoft() {
    auto& g = gl::t();
    g.LoadIdentity();
    g.Enable(GL_BLEND);
    g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    g.Disable(GL_TEXTURE_2D);
    g.Color4f(0, 0, 0, 0.04f);
    shadowPlaneTransform();
    float a = static_cast<float>(-3.625 * 1.8), b = static_cast<float>(4.62 * 1.4);
    if (drawseam::wideScreen()) b *= 2;
    float x0 = -0.2f * b, y0 = 0.02f - 0.2f * a;
    if (drawseam::wideScreen()) {
        x0 -= 0.36f * b;
        y0 -= 0.1f * a;
    }
    shadowQuad(x0, y0, a, b);
}

void darkenShadows() {
    auto& g = gl::t();
    setupCamera();
    setGLCap(GL_BLEND);
    g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    g.Color4f(0, 0, 0, static_cast<float>(envParam.gray) / 99);
    g.Disable(GL_TEXTURE_2D);
    shadowPlaneTransform();
    const bool closing = drawseam::closing();
    float a = static_cast<float>(closing ? -3.625 * 0.87 * 1.2 : -3.625 * 1.2 * 1.2);
    float b = static_cast<float>(4.62 * 0.908);
    const bool wide = drawseam::wideScreen();
    if (wide) b *= drawseam::wideAspectValue(1, 1.3f, 1.35f);
    a *= 10;
    b *= 10;
    float x0 = static_cast<float>(-0.006 * 4.62);
    if (wide) x0 -= drawseam::wideAspectValue(0, 0.12f, 0.126f) * b;
    x0 -= 1.5649452269170578f;
    float y0 = 0.02f;
    if (closing) y0 += 0.12f * a;
    shadowQuad(x0, y0, a, b);
}

}  // namespace glu
