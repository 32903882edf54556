// Window backgrounds of the dialog plane: the rounded window with its rings of highlight, edge
// and shadow, and the curved band of the "Curved" style.
#include <cmath>
#include <vector>

#include "framework/ozkapp.h"
#include "framework/ozkint.h"
#include "platform/gl.h"

using ozkint::rounded;

namespace {

struct Point {
    float x, y;  // relative to the window: 0..1 from the bottom left
};

// The window's outline: four corners counter-clockwise from the bottom left, each a squared
// curve of n + 1 points from one edge to the next, pushed out by the given amounts.
std::vector<Point> outline(int n, float sx, float s, float left, float right, float bottom, float top) {
    std::vector<Point> pts;
    pts.reserve(static_cast<size_t>(4 * (n + 1)));
    for (int corner = 0; corner < 4; ++corner) {
        for (int k = 0; k <= n; ++k) {
            const float e = static_cast<float>(k) / n, g = 1 - e;
            switch (corner) {
                case 0:
                    pts.push_back({sx * e * e - left, s * g * g - bottom});
                    break;
                case 1:
                    pts.push_back({1 - sx * g * g + right, s * e * e - bottom});
                    break;
                case 2:
                    pts.push_back({1 - sx * e * e + right, 1 - s * g * g + top});
                    break;
                default:
                    pts.push_back({sx * g * g - left, 1 - s * e * e + top});
                    break;
            }
        }
    }
    return pts;
}

struct Rgba {
    float r, g, b, a;
};

}  // namespace

void TOZKApplication::drawDialogBackground(float width, float height, int32_t cornerSize, float alpha,
                                           uint8_t flag) {
    auto& g = gl::t();
    if (appopt.windowStyle == 4) {
        if (drawParts.drawSurfaceBox)
            drawParts.drawSurfaceBox(11, 25, 25, backgroundLeft, backgroundTop - 45, width, height, alpha, 0,
                                     1, -1);
        g.Translatef(0, -height / 497, 0);
    } else if (appopt.windowStyle == 3) {
        drawCurvedWindow(1, backgroundTop - 36, width, height, alpha);
        g.Translatef(0, -height / 497, 0);
    } else {
        // The rounded mesh is built upwards from the bottom left: its own move down is the
        // origin's move.
        drawRoundedBackground(width, height, cornerSize, alpha, flag);
    }
}

void TOZKApplication::drawRoundedBackground(float width, float height, int32_t cornerSize, float alpha,
                                            uint8_t flag) {
    auto& g = gl::t();
    // 1. A tall window at the right edge is drawn a little narrower.
    if (height >= 350 && height <= 480 && width > 300 && backgroundLeft + width / 2 > 550) {
        const float shift = static_cast<float>(rounded(0.06 * width)) / 639;
        width = static_cast<float>(rounded(0.92 * width));
        g.Translatef(shift, 0, 0);
    }
    // 2.
    g.Translatef(0, -height / 497, 0);
    if (width <= 0 || height <= 0) return;
    // 3. Rings and segments.
    const int32_t q = appopt.graphicsQuality;
    const bool big = (height >= 100 || height == 77 || height == 53) && flag == 0;
    const float rx = big ? 2.2f / width : 1.8f / width, ry = big ? 2.2f / height : 1.6f / height;
    int n;
    if (big)
        n = q == 1 ? 7 : q == 2 ? 11 : q == 3 ? 13 : 17;
    else
        n = q == 1 ? 4 : (q == 2 || q == 3) ? 6 : 10;
    // 4. Corner size.
    const float wide = width > 80 ? getWideAspectValue(1, 0.92f, 0.86f) : getWideAspectValue(1, 0.85f, 0.78f);
    const float s = static_cast<float>(cornerSize) / (big ? 60 : 90) * 0.25f * wide;
    const float sx = static_cast<float>(s / width * height / aspect * 4 / 3);
    const std::vector<Point> inner = outline(n, sx, s, 0, 0, 0, 0);
    const std::vector<Point> ring1 = outline(n, sx, s, 1.56f * rx, 1.56f * rx, 1.56f * ry, 1.56f * ry);
    const std::vector<Point> ring2 = outline(n, sx, s, 2.4f * rx, 2.4f * rx, 2.4f * ry, 2.4f * ry);
    const std::vector<Point> shadow = outline(n, sx, s, 12 * rx, 24 * rx, 14.4f * ry, 9.6f * ry);

    // 6. Colours.
    const float* T = appopt.borderTopColour;
    const float* D = appopt.borderDefaultColour;
    const float h = height == 105 ? 0.84f : height == 53 ? 0.9f : height > 60 ? 1.0f : 0.92f;
    auto fill = [&](const Point& p) {
        float k = (0.5f * p.x + p.y) / 1.5f;
        if (!big) k = 0.6f * k + 0.4f;
        return Rgba{k * T[0] + (1 - k) * D[0], k * T[1] + (1 - k) * D[1], k * T[2] + (1 - k) * D[2],
                    (k * T[3] + (1 - k) * D[3]) * alpha * h};
    };
    auto highlight = [&](const Point& p) {
        float t = ((1.5f * p.y + 0.5f - 0.6f * p.x) / 1.8f - 0.7f) * 1.48f;
        if (t < -0.8f) t = -(t + 0.8f) * 3.2f - 0.8f;
        if (t > 0.52f) t = t + 3 * (t - 0.52f);
        auto c = [&](int i) { return 1.5f * (p.y * T[i] + (1 - p.y) * D[i] + t); };
        return Rgba{c(0), c(1), c(2), (t >= -0.5f && t <= 0.55f) ? 0.96f * alpha : alpha};
    };
    auto edge = [&](const Point&) { return Rgba{0, 0, 0, alpha}; };
    auto shade = [&](const Point& p) {
        return Rgba{0, 0, 0, (0.38f + 0.2f * (1 - p.y) + 0.16f * p.x) * alpha};
    };
    auto clear = [&](const Point&) { return Rgba{0, 0, 0, 0}; };

    // 5. Layers.
    const float yo = height > 150 ? 0.0241449f : 0;
    auto vertex = [&](const Point& p, const Rgba& c) {
        g.Color4f(c.r, c.g, c.b, c.a);
        g.Vertex3f(p.x * width / 497, p.y * height / 497 - yo, 0);
    };
    const int c = big ? 0 : q == 1 ? -1 : -2;
    auto layerDrawn = [&](int i) { return q + c - i >= -2; };
    auto ring = [&](const std::vector<Point>& in, const std::vector<Point>& out, auto inColour,
                    auto outColour) {
        g.Begin(GL_TRIANGLE_STRIP);
        for (size_t i = 0; i <= in.size(); ++i) {
            const size_t j = i % in.size();
            vertex(in[j], inColour(in[j]));
            vertex(out[j], outColour(out[j]));
        }
        g.End();
    };
    if (layerDrawn(1)) {
        g.Begin(GL_POLYGON);
        for (const Point& p : inner)
            vertex(p, fill(p));
        g.End();
    }
    if (layerDrawn(2)) ring(inner, ring1, fill, highlight);
    if (layerDrawn(3)) ring(ring1, ring2, highlight, edge);
    if (big && layerDrawn(4)) ring(ring2, shadow, shade, clear);
    // 7.
    g.Disable(GL_TEXTURE_2D);
}

void TOZKApplication::drawCurvedWindow(uint8_t framed, float y, float width, float height, float alpha) {
    if (width * height < 1) return;
    auto& g = gl::t();
    // 1. Segments.
    const int32_t q = appopt.graphicsQuality;
    const int u = q == 3 ? 10 : q == 2 ? 8 : q == 1 ? 7 : 12;
    int v = u - 3;
    // 2. The band: the window, the whole screen height on a curve, or the window a little longer.
    const bool tall = !framed && height > 360;
    float bottom;
    if (framed) {
        bottom = -height / 497;
    } else if (tall) {
        g.Translatef(0, y / 497, 0);
        bottom = -1.2112676f;
        v = u;
    } else {
        g.Translatef(0, 0.0120724f, 0);
        bottom = -(height + 10) / 497;
    }
    const bool logo = tall && texLogo != 0 && width >= 50 && height >= 50;
    // The rows: with the logo the first row ends at 1/19, where the logo's lower edge lies.
    std::vector<float> rows;
    rows.push_back(0);
    if (logo) rows.push_back(1.0f / 19);
    for (int j = 1; j <= v; ++j)
        rows.push_back(static_cast<float>(j) / v);

    const float* T = appopt.borderTopColour;
    const float* D = appopt.borderDefaultColour;
    const float* B3 = appopt.borderBottomColour;
    const float* B4 = appopt.borderGoneColour;
    const float H = width / 497;
    struct Weights {
        float e, wD, wB3;
    };
    // 4. Colour weights of a row.
    auto weights = [&](float d) {
        if (tall) {
            const float k = 600 * d;
            if (k < 31) return Weights{0.4f + 0.6f * (1 - k / 31), 1 - (0.4f + 0.6f * (1 - k / 31)), 0};
            if (k > 500) return Weights{0.3f * (k - 500) / 100, 0, 1 - 0.3f * (k - 500) / 100};
            return Weights{0, 1 - d, d};
        }
        if (d < 0.1f)
            return Weights{0.4f + 0.6f * (0.1f - d) / 0.1f, 1 - (0.4f + 0.6f * (0.1f - d) / 0.1f), 0};
        if (d > 0.7f) return Weights{(d - 0.7f) / 0.3f, 0, 1 - (d - 0.7f) / 0.3f};
        return Weights{0, 1 - d, d};
    };
    // 3. The strips' two x positions of a row.
    auto xs = [&](int strip, float d, float& first, float& second) {
        if (tall) {
            const float s = -0.05f * (std::sin(3.14159265f * d) - 0.7f);
            const float pairs[4][2] = {
                {H + s + 0.01f, H + s}, {H + s, s}, {s, s - 0.01f}, {H + s + 0.07f, H + s + 0.01f}};
            first = pairs[strip][0], second = pairs[strip][1];
        } else {
            const float pairs[4][2] = {
                {H + 0.005f, H - 0.005f}, {H - 0.005f, 0.005f}, {0.005f, -0.005f}, {H + 0.015f, H + 0.005f}};
            first = pairs[strip][0], second = pairs[strip][1];
        }
    };
    // 5. The vertex colours of a row.
    auto row = [&](int strip, float d, bool textured) {
        const Weights w = weights(d);
        float c[4];
        for (int i = 0; i < 4; ++i)
            c[i] = w.wD * D[i] + w.wB3 * B3[i] + w.e * B4[i];
        float x1 = 0, x2 = 0;
        xs(strip, d, x1, x2);
        const float yy = d * bottom;
        switch (strip) {
            case 0:
                g.Color4f(c[0] / 2 + 0.4f * w.wB3, c[1] / 2 + 0.4f * w.wB3, c[2] / 2 + 0.4f * w.wB3,
                          0.9f * alpha);
                break;
            case 1:
                g.Color4f(0.8f * c[0], 0.8f * c[1], 0.8f * c[2], alpha * c[3]);
                break;
            case 2:
                g.Color4f(1.2f * c[0], 1.2f * c[1], 1.2f * c[2], 1.2f * alpha * c[3]);
                break;
            default:
                g.Color4f(0, 0, 0, 0);
                break;
        }
        if (textured) g.TexCoord2f(0, 1 - 19 * d);
        g.Vertex3f(x1, yy, 0);
        switch (strip) {
            case 0:
                g.Color4f(c[0], c[1], c[2], alpha * c[3]);
                break;
            case 1:
                g.Color4f(1.2f * c[0], 1.2f * c[1], 1.2f * c[2], alpha * c[3]);
                break;
            case 2: {
                const float k = 0.6f * w.wD + 0.1f;
                g.Color4f(2 * c[0] + k, 2 * c[1] + k, 2 * c[2] + k, 0.35f * alpha + 0.3f * w.wD);
                break;
            }
            default:
                g.Color4f(T[0] / 2, T[1] / 2, T[2] / 2, 0.54f * alpha);
                break;
        }
        if (textured) g.TexCoord2f(1, 1 - 19 * d);
        g.Vertex3f(x2, yy, 0);
    };
    for (int strip = 0; strip < 4; ++strip) {
        size_t first = 0;
        if (logo) {
            // 6. The logo's band on top of each strip.
            g.Enable(GL_TEXTURE_2D);
            g.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texLogo2));
            g.Begin(GL_QUAD_STRIP);
            row(strip, rows[0], true);
            row(strip, rows[1], true);
            g.End();
            g.Disable(GL_TEXTURE_2D);
            first = 1;
        }
        g.Begin(GL_QUAD_STRIP);
        for (size_t j = first; j < rows.size(); ++j)
            row(strip, rows[j], false);
        g.End();
    }
    if (logo) drawTexturedQuad(texLogo, 112, 86, alpha, width / 2 - 35, 3, -1);
}
