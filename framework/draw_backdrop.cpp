// The blurred backdrop behind large windows: the screen under the window, copied into the work
// texture and redrawn in fading layers that circle outwards.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/base/numeric.h"
#include "framework/draw_skin.h"
#include "framework/ozkapp.h"
#include "platform/gl.h"

namespace ui {

void drawBackdrop(TOZKApplication& app, float alpha, float x, float y, float width, float height) {
    if (!(height > 10 && width > 10)) return;
    const int32_t texture = app.renderer.workTexture ? app.renderer.workTexture() : 0;
    if (texture <= 0) return;
    auto& g = gl::t();
    g.Enable(GL_TEXTURE_2D);
    g.Enable(GL_BLEND);
    g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    g.Disable(GL_DEPTH_TEST);
    g.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));

    const int32_t quality = app.appopt.graphicsQuality;
    const int n = quality == 3 ? 6 : quality == 4 ? 8 : 12;
    const int32_t W = std::max(app.clientWidth, 1), H = std::max(app.clientHeight, 1);
    const double sx = W / 810.0, sy = H / 606.5;
    const int32_t px = numeric::round32(x * sx), py = numeric::round32(y * sy);
    const int32_t pw = numeric::round32(width * sx), ph = numeric::round32(height * sy);
    // The copy, widened by 10 pixels and clipped to the window (GL counts rows from the bottom).
    const int32_t left = std::max(px - 10, 0), right = std::min(px + pw + 10, W);
    const int32_t bottom = std::max(H - (py + ph) - 10, 0), top = std::min(H - py + 10, H);
    // Where the rectangle itself starts inside the copy.
    const float u0 = static_cast<float>(px - left) / W, v0 = static_cast<float>(H - (py + ph) - bottom) / H;
    const float du = static_cast<float>(width / 810), dv = static_cast<float>(height / 606.5);
    const float hw = width * kBoxUnit / 2, hh = height * kBoxUnit / 2;
    const double spread = quality == 3 || quality == 4 ? (n / 24.0 + 0.7) * 0.8 : n / 24.0 + 0.6;

    for (int i = 1; i <= n; ++i) {
        const double D = static_cast<double>(i) / n;
        if ((i == 1 || i % 3 == 0) && right > left && top > bottom)
            g.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, left, bottom, right - left, top - bottom);
        g.Color4f(0.88f, 0.88f, 0.88f, static_cast<float>(alpha * (0.55 - 0.45 * D)));
        const double a = D * 2 * std::numbers::pi * 2.3;
        const float ou = static_cast<float>(std::sin(a) * kBoxUnit * (4 * D + 0.8) * spread);
        const float ov = static_cast<float>(std::cos(a) * kBoxUnit * (4 * D + 0.8) * spread);
        g.Begin(GL_QUADS);
        g.TexCoord2f(u0 + ou, v0 + ov), g.Vertex3f(-hw, -hh, 0);
        g.TexCoord2f(u0 + du + ou, v0 + ov), g.Vertex3f(hw, -hh, 0);
        g.TexCoord2f(u0 + du + ou, v0 + dv + ov), g.Vertex3f(hw, hh, 0);
        g.TexCoord2f(u0 + ou, v0 + dv + ov), g.Vertex3f(-hw, hh, 0);
        g.End();
    }
    g.Disable(GL_TEXTURE_2D);
    g.Enable(GL_DEPTH_TEST);
}

}  // namespace ui
