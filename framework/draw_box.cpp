// Nine-slice boxes over the skin's surface textures, with the automatic style of dialog windows.
#include <algorithm>

#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "core/table/envparam.h"
#include "framework/draw_skin.h"
#include "framework/ozkapp.h"
#include "framework/ui.h"
#include "platform/gl.h"

namespace ui {

namespace {

struct Rect {
    float x, y, w, h;
};

struct BoxStyle {
    int32_t surface, cornerW, cornerH;
    float x, y, w, h;
    bool sliding = false;
};

// The automatic style of a dialog window (surface 0): strips at the screen's edges, sliding
// panels, framed windows, small boxes; and the backdrop behind large windows.
void applyWindowStyle(TOZKApplication& app, BoxStyle& b, int32_t variant, float alpha) {
    const float aspect = static_cast<float>(app.screenAspect);
    const int32_t d = variant < 0 ? -variant : variant;
    const bool messageBox = variant < 0 || (d != 0 && d == app.messageDialog);
    const TOZKShellDialogs& sd = app.shellDialogs;
    auto is = [&](int32_t dialogNo) { return dialogNo != 0 && d == dialogNo; };
    Rect inner{b.x, b.y, b.w, b.h};
    if (b.w * aspect > 82 && b.h > 131.2f) inner = {b.x + 9, b.y + 11, b.w - 18, b.h - 22};

    const TOZKDialog* dl = app.isDialog(d) ? &app.diags.dialogs[d] : nullptr;
    if (b.y + b.h <= 31.16f || b.y >= 571.84f) {
        const bool top = b.y + b.h <= 31.16f;
        b.surface = 9;
        b.cornerW = top ? 38 : 20;
        b.cornerH = top ? 18 : 20;
        inner = {b.x + 1, b.y, b.w - 2, b.h};
    } else if (d != 43 && d >= 3 && dl && dl->storedX + dl->storedWidth > 800 && dl->storedX > 400 &&
               dl->storedX < 520) {
        b.x += app.slideOffset(d, b.x + b.w / 2 < 380, alpha);
        b.y = -10, b.h = 620, b.w = 360 / (aspect * 3 / 4);
        inner = {b.x + 9, -10, b.w - 9, 620};
        b.cornerW = 100, b.cornerH = 120;
        b.sliding = true;
    } else if (b.w * aspect + b.h < 688.8f || b.w * aspect * 0.75f + b.h < 688.8f || messageBox) {
        b.cornerW = 80, b.cornerH = 70;
        const bool grows = is(sd.di_spielliste) || is(sd.di_helppanel) || is(sd.di_tutorialpanel) ||
                           is(sd.di_meldung) || (messageBox && b.x > 318) || b.h >= 344.4f;
        if (grows) {
            b.y -= 7, b.h += 7;
        } else {
            b.y += 3, b.h -= 7;
            if (is(sd.di_letzterstich) && gameid::running() == gameid::kSkat) b.y += 12;
        }
        inner = {b.x + 4, b.y + 2, b.w - 8, b.h - 6};
        if (b.h >= 120)
            inner = {b.x + 5, b.y + 8, b.w - 10, b.h - 13};
        else
            inner.y = b.y + 4;
    }
    if (b.w + b.h <= 205 && b.h <= 31.16f) b.surface = 1, b.cornerW = b.cornerH = 5;

    const TOZKOptions& o = app.appopt;
    if (!hasAuxBuffers(app) || o.graphicsQuality < 3 || o.glVersion < 20) return;
    const float screenW = 807 * aspect * 3 / 4, screenH = 607;
    Rect area{};
    bool draw = false;
    const bool large = inner.h >= 120 && inner.w * aspect >= 180;
    const int32_t cur = app.currentDialog;
    const bool overGameEnd = (cur == 2 || (cur != 0 && (cur == sd.di_meldung || cur == sd.di_helppanel))) &&
                             ctlview::phase() == 5 && ctlview::stepCounter() == 99 && gameMode != 0;
    if (large && !overGameEnd && !is(sd.di_tutorialpanel) && !is(sd.di_helppanel)) {
        area = {0, 0, screenW, screenH};
        draw = true;
    } else {
        const float x0 = std::max(inner.x, 0.0f), y0 = std::max(inner.y, 0.0f);
        const float x1 = std::min(inner.x + inner.w, screenW), y1 = std::min(inner.y + inner.h, screenH);
        area = {x0, y0, x1 - x0, y1 - y0};
        draw = area.w > 0 && area.h > 0 && (area.w >= 240 || area.h >= 240) && area.w * area.h >= 3000;
    }
    if (draw) {
        app.beginScreenDraw(area.x + area.w / 2 + 1, area.y + area.h / 2 - 18.5f);
        drawBackdrop(app, alpha, area.x, area.y, area.w, area.h);
    }
}

int32_t textureSurface(int32_t surface) {
    switch (surface) {
        case 6:
        case 7:
            return 5;
        case 4:
            return 3;
        case 8:
        case 10:
            return 0;
        default:
            return surface;
    }
}

// A box's variant without its mirror mark, whether it is anchored at its corner (and drawn larger),
// and whether it is placed on the screen rather than at the current origin.
struct BoxPlacement {
    int32_t variant;
    bool anchored, onScreen;
    float unit;
};
BoxPlacement placement(int32_t surface, int32_t variant) {
    BoxPlacement p{variant >= 300 ? variant - 300 : variant, false, false, kBoxUnit};
    p.anchored = (p.variant == 1 || p.variant == 2) && surface != 0;
    if (p.anchored) p.unit = 1.45f * kBoxUnit;
    p.onScreen = (surface != 1 && surface != 2 && surface != 11) || (surface == 2 && p.variant == 3);
    return p;
}

// Where a box placed on the screen has its middle, for beginScreenDraw.
float screenMiddleX(float x, float w) {
    return x + w / 2 + 1;
}
float screenMiddleY(float y, float h) {
    return y + h / 2 - 18.5f;
}

}  // namespace

bool hasAuxBuffers(const TOZKApplication& app) {
    return !app.appopt.noAuxBuffers;
}

TOZKWindowBox surfaceBoxOnWindow(const TOZKApplication& app, int32_t surface, int32_t variant, float x, float y,
                                 float width, float height) {
    const BoxPlacement p = placement(surface, variant);
    if (surface == 0 || !p.onScreen) return {};
    return app.screenDrawOnWindow(screenMiddleX(x, width), screenMiddleY(y, height), width * p.unit / 2,
                                  height * p.unit / 2);
}

int32_t drawSurfaceBox(TOZKApplication& app, int32_t surface, int32_t cornerWidth, int32_t cornerHeight,
                       float x, float y, float width, float height, float alpha, int32_t shift,
                       int32_t variant, int32_t colourNo) {
    auto& g = gl::t();
    TOZKSkin& sk = skin();
    BoxStyle b{surface, cornerWidth, cornerHeight, x, y, width, height};
    if (surface == 0) {
        applyWindowStyle(app, b, variant, alpha);
        variant = -1;
    }
    const bool mirrored = variant >= 300;
    const BoxPlacement p = placement(b.surface, variant);
    variant = p.variant;
    const float w = b.w, h = b.h;

    const float unit = p.unit;
    if (p.anchored) {
        g.Translatef(w / 2 * unit, -h / 2 * unit, 0);
        if (variant == 2) sk.currentFont = 2;
    }
    const bool onScreen = p.onScreen;
    const bool anchored = p.anchored;
    int passes = 1;
    if (onScreen) {
        app.beginScreenDraw(screenMiddleX(b.x, w), screenMiddleY(b.y, h));
        if (shift == 1)
            g.Translatef(-0.0025f, 0.0025f, 0);
        else if (shift == 2)
            g.Translatef(0.0025f, -0.0025f, 0);
        if (!(app.appopt.graphicsQuality == 5 && hasAuxBuffers(app))) passes = 2;
    }
    const int32_t tex = textureSurface(b.surface);

    g.Color4f(1, 1, 1, alpha);
    int32_t n = colourNo >= 0 ? colourNo : (b.surface == 0 ? sk.windowColourNo : sk.boxColourNo);
    if (n == 0) n = envParam.backgroundEnv + 2;
    if (n >= 1 && n <= kPaletteColours) {
        const auto& c = sk.palette[n];
        g.Color4f(c[0], c[1], c[2], c[3] * alpha);
    }
    g.Enable(GL_TEXTURE_2D);
    g.Enable(GL_BLEND);
    g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    g.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(tex >= 0 && tex < kSurfaces ? sk.surfaces[tex] : 0));

    // Corner sizes; a box too small for its corners shrinks them in proportion.
    const int32_t S = numeric::round32(b.cornerW / (app.screenAspect * 3 / 4));
    const float C = static_cast<float>(b.cornerH);
    float cw = S * unit, ch = C * unit;
    if (2 * cw > w * unit) {
        cw = w * unit / 2;
        if (b.surface == 9)
            ch = C > 0 ? S * cw / C / 2 : 0;
        else
            ch = S > 0 ? cw / S * C : 0;
    } else if (2 * ch > h * unit) {
        ch = h * unit / 2;
        cw = C > 0 ? S * ch / C : 0;
        if (b.surface == 9) cw *= 2;
    }

    const float hw = w * unit / 2, hh = h * unit / 2;
    const float cols[4] = {-hw, -hw + cw, hw - cw, hw};
    const float rows[4] = {-hh, -hh + ch, hh - ch, hh};
    float su[4] = {0, 0.5f, 0.5f, 1}, tv[4] = {0, 0.5f, 0.5f, 1};
    if (b.sliding) su[1] = 1.0f / 3, su[2] = 2.0f / 3;
    if (b.surface == 9) {
        if (b.y >= 562) su[1] = 0.2f, su[2] = 0.8f;
        for (float& t : tv)
            t = t * 0.5f + (b.y > 500 ? 0.5f : 0);
    }
    if (mirrored)
        for (float& s : su)
            s = 1 - s;
    for (int pass = 0; pass < passes; ++pass) {
        for (int band = 0; band < 3; ++band) {
            // Upper edge first: the strip's quads turn counter-clockwise and face the viewer.
            g.Begin(GL_QUAD_STRIP);
            for (int i = 0; i < 4; ++i) {
                g.TexCoord2f(su[i], tv[band + 1]), g.Vertex3f(cols[i], rows[band + 1], 0);
                g.TexCoord2f(su[i], tv[band]), g.Vertex3f(cols[i], rows[band], 0);
            }
            g.End();
        }
    }
    if (tex == 0 || anchored) g.Translatef(-w / 2 * unit, h / 2 * unit, 0);
    return 1;
}

}  // namespace ui
