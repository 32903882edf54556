// The framework's pictures in "\data\openzk\": the element atlas and its highlight twin, the
// twelve box surfaces, the loading bar, the background, the title pictures and the level strip.
//
// Element atlas layout (1024 x 640, 8 x 5 cells of 128 pixels, cell n at column n mod 8 and row
// n div 8 from the top; texture v runs from the bottom, so row r spans v 1 - 0.2 (r + 1) ..
// 1 - 0.2 r):
//   0 round plain button (symbol buttons write their caption on it)   1-4 button face
//   5 turning swirl (focus marker, last-trick button)                6/7 check box off/on
//   8/9 big raise/lower   10/11 raise/lower (also sort by rank / suit) 12 chat   13 name/save
//   14 menu (the main menu's tiles)   16 minimise   17 resize   18 move   19 close   20 game list
//   21 help "?"   24/25 arrows left/right   26/27 arrows up/down   32 sound   33 screen
//   34 internet   35 network   36 save disk   15, 28 empty
// Regions read by u and v instead of cell numbers:
//   frame strips (highlight frame): cells 22, 23, 30, 31 (u 0.75..1, v 0.2..0.6), each a light
//     line across its thickness (22 and 30 across u, 23 and 31 across v);
//   title strip and inset quad: one soft panel over u 0.75..1, v 0..0.215 (cells 38, 39 and
//     the lowest strip of 30, 31), so both the title strip (u 0.7525.., v 0.0025..) and the
//     inset quad (u 0.84..0.98, v 0.03..0.21) show it;
//   vertical bar (scroll and slider knob): column 5, v 0..0.4 (cells 29 and 37). Read literally
//     the bar lies at v 0.4..0.8, over cells 13 and 21, which are the name/save and help icons;
//     this layout keeps those icons and moves the bar down by 0.4.
#include <algorithm>
#include <cmath>

#include "tools/artwork/artwork.h"
#include "tools/artwork/icons.h"
#include "tools/artwork/layout.h"
#include "tools/artwork/suits.h"
#include "tools/artwork/typeface.h"

namespace artwork {

using namespace art;

namespace {

constexpr int A = layout::kAtlasCell;

const Color kBlue = rgb(0x2F5E9E);

double cellX(int n) { return (n % 8) * A; }
double cellY(int n) { return (n / 8) * A; }
double midX(int n) { return cellX(n) + A / 2.0; }
double midY(int n) { return cellY(n) + A / 2.0; }

void badgeWith(Canvas& c, int n, const Path& picto, Color base = kBlue) {
    drawBadge(c, midX(n), midY(n), A * 0.42, base);
    drawPictogram(c, picto, 4);
}

void drawButtonFace(Canvas& c) {
    const double x = cellX(1) + 8, y = cellY(1) + 12, w = 4 * A - 16, h = A - 24;
    Path face;
    face.roundRect(x, y, w, h, 38);
    drawShadow(c, face, 0, 3, 4, 0.45f);
    fill(c, face, linear({0, y}, rgb(0x5A89C8), {0, y + h}, rgb(0x1C3A6C)));
    Path rim;
    rim.roundRect(x + 2, y + 2, w - 4, h - 4, 36);
    fill(c, rim.stroke(4), rgb(0xD4E3FF, 0.85f));
    Path gloss;
    gloss.roundRect(x + 10, y + 7, w - 20, h * 0.42, 30);
    fill(c, gloss, linear({0, y + 7}, rgb(0xFFFFFF, 0.35f), {0, y + 7 + h * 0.42}, rgb(0xFFFFFF, 0.05f)));
}

void drawCheckBox(Canvas& c, int n, bool checked) {
    const double cx = midX(n), cy = midY(n), s = A * 0.62;
    Path box;
    box.roundRect(cx - s / 2, cy - s / 2, s, s, s * 0.18);
    drawShadow(c, box, 0, 3, 3, 0.4f);
    fill(c, box, linear({0, cy - s / 2}, rgb(0xDCE4F0), {0, cy + s / 2}, rgb(0xFFFFFF)));
    fill(c, box.stroke(6), rgb(0x24426E));
    if (checked) {
        Path tick;
        tick.moveTo(cx - s * 0.3, cy).lineTo(cx - s * 0.08, cy + s * 0.24).lineTo(cx + s * 0.34, cy - s * 0.3);
        fill(c, tick.stroke(s * 0.16, false), rgb(0x1E9A34));
    }
}

// The focus marker turns: two arrows on a circle, the same when turned by half a circle.
void drawSwirl(Canvas& c, int n) {
    const double cx = midX(n), cy = midY(n), r = A * 0.3;
    Path p;
    for (int half = 0; half < 2; ++half) {
        Path arc;
        const double start = half * M_PI + 0.25, span = M_PI - 0.9;
        for (int k = 0; k <= 20; ++k) {
            const double a = start + span * k / 20;
            const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
            if (k == 0) arc.moveTo(x, y);
            else arc.lineTo(x, y);
        }
        p.add(arc.stroke(A * 0.09, false));
        const double a = start + span, tx = -std::sin(a), ty = std::cos(a);
        const double hx = cx + r * std::cos(a), hy = cy + r * std::sin(a);
        const double nx = std::cos(a), ny = std::sin(a), hs = A * 0.11;
        p.polygon({{hx + nx * hs, hy + ny * hs}, {hx + tx * hs * 1.5, hy + ty * hs * 1.5}, {hx - nx * hs, hy - ny * hs}});
    }
    Canvas glow(c.width(), c.height());
    fill(glow, p.stroke(A * 0.08), rgb(0xFFE080, 0.8f));
    glow.blur(5);
    c.composite(glow, 0, 0);
    drawPictogram(c, p, 3, rgb(0xFFE38A));
}

// Light lines for the highlight frame: bright in the middle of the strip's thickness.
void drawFrameStrip(Canvas& c, int n, bool acrossU) {
    for (int y = 0; y < A; ++y)
        for (int x = 0; x < A; ++x) {
            const double t = ((acrossU ? x : y) + 0.5) / A;
            const double d = std::fabs(2 * t - 1);
            c.blend(static_cast<int>(cellX(n)) + x, static_cast<int>(cellY(n)) + y, rgb(0xFFFFFF),
                    static_cast<float>(1.0 - d * d));
        }
}

// The soft panel under the title strip and the inset quad: v 0 .. 0.215 of columns 6 and 7.
void drawPanelRegion(Canvas& c) {
    const int x0 = 6 * A, y0 = static_cast<int>(std::floor((1 - 0.215) * layout::kAtlasH));
    for (int y = y0; y < layout::kAtlasH; ++y)
        for (int x = x0; x < layout::kAtlasW; ++x) {
            const float t = static_cast<float>(y - y0) / static_cast<float>(layout::kAtlasH - y0);
            float* p = c.at(x, y);
            p[0] = p[1] = p[2] = p[3] = 0;
            c.blend(x, y, mix(rgb(0xFFFFFF), rgb(0xC8D2E0), t), 0.9f);
        }
}

// The knob of scroll bars and sliders: column 5, v 0 .. 0.4 (rows 3 and 4). Its two ends each
// take 0.08 of v and are drawn only 5 units high, so they are flat ellipses.
void drawBar(Canvas& c) {
    const double x = 5 * A + 8, y = 3 * A + 4, w = A - 16, h = 2 * A - 8;
    const Path knob = ellipticRoundRect(x, y, w, h, w / 2, 0.07 * layout::kAtlasH);
    fill(c, knob, [=](double px, double) {
        const double t = std::fabs((px - x) / w * 2 - 1);
        return mix(rgb(0xF2F6FC), rgb(0x8E9CB2), static_cast<float>(t * t));
    });
    fill(c, ellipticRoundRect(x + 3, y + 3, w - 6, h - 6, w / 2 - 3, 0.07 * layout::kAtlasH - 3).stroke(4),
         rgb(0xFFFFFF, 0.8f));
}

Canvas makeAtlas(const Typeface& bold) {
    Canvas c(layout::kAtlasW, layout::kAtlasH);
    const double s = A * 0.5;  // pictogram size
    drawBadge(c, midX(0), midY(0), A * 0.42, kBlue);
    drawButtonFace(c);
    drawSwirl(c, 5);
    drawCheckBox(c, 6, false);
    drawCheckBox(c, 7, true);
    auto doubleChevron = [&](int n, double dy) {
        Path p = chevron(midX(n), midY(n) - dy * s * 0.2, s * 0.9, 0, dy, s * 0.16);
        p.add(chevron(midX(n), midY(n) + dy * s * 0.22, s * 0.9, 0, dy, s * 0.16));
        badgeWith(c, n, p);
    };
    doubleChevron(8, -1);
    doubleChevron(9, 1);
    badgeWith(c, 10, chevron(midX(10), midY(10), s, 0, -1, s * 0.18));
    badgeWith(c, 11, chevron(midX(11), midY(11), s, 0, 1, s * 0.18));
    badgeWith(c, 12, bubbleIcon(midX(12), midY(12), s * 1.1));
    badgeWith(c, 13, pencilIcon(midX(13), midY(13), s * 1.1));
    {
        Path bar;
        bar.roundRect(midX(16) - s * 0.38, midY(16) + s * 0.14, s * 0.76, s * 0.16, s * 0.05);
        badgeWith(c, 16, bar);
    }
    {
        Path p = arrow(midX(17) - s * 0.38, midY(17) + s * 0.38, midX(17) + s * 0.42, midY(17) - s * 0.42, s * 0.12, s * 0.3);
        p.add(arrow(midX(17) + s * 0.38, midY(17) - s * 0.38, midX(17) - s * 0.42, midY(17) + s * 0.42, s * 0.12, s * 0.3));
        badgeWith(c, 17, p);
    }
    {
        const double x = midX(18), y = midY(18);
        Path p = arrow(x, y, x + s * 0.48, y, s * 0.12, s * 0.24);
        p.add(arrow(x, y, x - s * 0.48, y, s * 0.12, s * 0.24));
        p.add(arrow(x, y, x, y + s * 0.48, s * 0.12, s * 0.24));
        p.add(arrow(x, y, x, y - s * 0.48, s * 0.12, s * 0.24));
        badgeWith(c, 18, p);
    }
    {
        Path x;
        x.moveTo(midX(19) - s * 0.3, midY(19) - s * 0.3).lineTo(midX(19) + s * 0.3, midY(19) + s * 0.3);
        x.moveTo(midX(19) + s * 0.3, midY(19) - s * 0.3).lineTo(midX(19) - s * 0.3, midY(19) + s * 0.3);
        badgeWith(c, 19, x.stroke(s * 0.18, false), rgb(0xB8302A));
    }
    {
        // The corner bar's menu button: the main menu's six tiles, three by two.
        const double t = s * 0.26, gap = s * 0.1, w = 3 * t + 2 * gap, h = 2 * t + gap;
        Path tiles;
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                tiles.roundRect(midX(14) - w / 2 + col * (t + gap), midY(14) - h / 2 + row * (t + gap), t, t,
                                t * 0.2);
        badgeWith(c, 14, tiles);
    }
    badgeWith(c, 20, listIcon(midX(20), midY(20), s * 1.1));
    {
        const Typeface::Ink ink = bold.ink('?');
        const double em = s * 1.25;
        const Path q = bold.glyph('?', midX(21) - (ink.left + ink.right) / 2 * em, midY(21) + (ink.top - ink.bottom) / 2 * em, em);
        badgeWith(c, 21, q);
    }
    badgeWith(c, 24, chevron(midX(24), midY(24), s, -1, 0, s * 0.18));
    badgeWith(c, 25, chevron(midX(25), midY(25), s, 1, 0, s * 0.18));
    badgeWith(c, 26, chevron(midX(26), midY(26), s, 0, -1, s * 0.18));
    badgeWith(c, 27, chevron(midX(27), midY(27), s, 0, 1, s * 0.18));
    badgeWith(c, 32, speakerIcon(midX(32), midY(32), s * 1.1));
    badgeWith(c, 33, monitorIcon(midX(33), midY(33), s * 1.1));
    badgeWith(c, 34, globeIcon(midX(34), midY(34), s * 1.1));
    badgeWith(c, 35, networkIcon(midX(35), midY(35), s * 1.1));
    badgeWith(c, 36, diskIcon(midX(36), midY(36), s * 1.1));
    drawFrameStrip(c, 22, true);
    drawFrameStrip(c, 30, true);
    drawFrameStrip(c, 23, false);
    drawFrameStrip(c, 31, false);
    drawPanelRegion(c);
    drawBar(c);
    return c;
}

// The hover highlight of every cell: a white glow around the cell's picture, lighter inside
// it, so that the picture still shows through when it is drawn over it.
Canvas makeHighlightAtlas(const Canvas& atlas) {
    Canvas out(atlas.width(), atlas.height());
    auto glowOf = [&](int x, int y, int w, int h) {
        const Canvas part = atlas.crop(x, y, w, h);
        Canvas halo = part;
        halo.blur(6);
        Canvas g(w, h);
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx) {
                const float inner = part.at(xx, yy)[3];
                const float around = std::min(1.0f, halo.at(xx, yy)[3] * 1.5f);
                g.blend(xx, yy, rgb(0xFFFFFF), around * (1 - inner) + 0.35f * inner);
            }
        out.composite(g, x, y);
    };
    glowOf(0, 0, A, A);
    glowOf(A, 0, 4 * A, A);
    for (int n = 5; n < 40; ++n) glowOf(static_cast<int>(cellX(n)), static_cast<int>(cellY(n)), A, A);
    return out;
}

// ---- surfaces: 256 x 256 boxes drawn as nine slices around the texture's centre lines ----

constexpr int S = 256;

// A rounded panel over the whole surface with a light rim just inside its edge.
Canvas panel(double radius, const Paint& body, double rim = 4, Color rimColour = rgb(0xFFFFFF)) {
    Canvas c(S, S);
    Path shape;
    shape.roundRect(4, 4, S - 8, S - 8, radius);
    fill(c, shape, body);
    Path edge;
    edge.roundRect(4 + rim / 2, 4 + rim / 2, S - 8 - rim, S - 8 - rim, radius - rim / 2);
    fill(c, edge.stroke(rim), rimColour);
    return c;
}

Canvas surfaceWindow() {
    Canvas c = panel(60, linear({0, 4}, rgb(0xFFFFFF, 0.93f), {0, S - 4}, rgb(0xD8DDE6, 0.9f)));
    Path inner;
    inner.roundRect(13, 13, S - 26, S - 26, 52);
    fill(c, inner.stroke(2), rgb(0x1A2436, 0.35f));
    return c;
}

Canvas surfaceSmall() { return panel(100, linear({0, 4}, rgb(0xFFFFFF, 0.92f), {0, S - 4}, rgb(0xCED6E2, 0.88f))); }

// Speech bubble: its tail sits in the lower left corner (a mirrored box points it right).
Canvas surfaceBubble() {
    Canvas c(S, S);
    Path body;
    body.roundRect(6, 6, S - 12, S - 60, 56);
    body.moveTo(44, S - 70).lineTo(108, S - 70).cubicTo(80, S - 40, 40, S - 20, 12, S - 8).cubicTo(34, S - 30, 44, S - 50, 44, S - 70).close();
    fill(c, body.stroke(7), rgb(0x101828, 0.8f));
    fill(c, body, rgb(0xFFFFFF, 0.96f));
    return c;
}

Canvas surfaceFrame(float fillAlpha) {
    Canvas c(S, S);
    Path body;
    body.roundRect(6, 6, S - 12, S - 12, 40);
    fill(c, body, rgb(0xFFFFFF, fillAlpha));
    fill(c, body.stroke(5), rgb(0xFFFFFF, 0.85f));
    return c;
}

Canvas surfaceField() {
    return panel(28, linear({0, 4}, rgb(0x6C7686, 0.85f), {0, 60}, rgb(0x9AA4B4, 0.8f)), 3, rgb(0xFFFFFF, 0.75f));
}

// Strips: the upper half of the picture is the bottom strip (its rounded edge up), the lower
// half the top strip (its rounded edge down). Their corners stay inside 0.2 of the width.
Canvas surfaceStrips() {
    Canvas c(S, S);
    Canvas upper(S, S / 2), lower(S, S / 2);
    Path a;
    a.roundRect(4, 8, S - 8, S, 40);
    fill(upper, a, linear({0, 8}, rgb(0xFFFFFF, 0.92f), {0, S / 2.0}, rgb(0xD2D8E2, 0.9f)));
    fill(upper, a.stroke(4), rgb(0xFFFFFF));
    Path b;
    b.roundRect(4, -S / 2.0, S - 8, S - 8 + 0.0, 40);
    fill(lower, b, linear({0, 0}, rgb(0xD2D8E2, 0.9f), {0, S / 2.0}, rgb(0xFFFFFF, 0.92f)));
    fill(lower, b.stroke(4), rgb(0xFFFFFF));
    c.composite(upper, 0, 0);
    c.composite(lower, 0, S / 2);
    return c;
}

Canvas surfaceTextured() {
    return panel(50, [](double x, double y) {
        const double v = 0.9 + 0.05 * std::sin((x + y) * 0.35);
        return Color{static_cast<float>(v), static_cast<float>(v), static_cast<float>(v), 0.92f};
    });
}

// ---- loading screen, background, titles ----

Canvas loadingBar(bool filled) {
    Canvas c(512, 32);
    Path bar;
    bar.roundRect(2, 2, 508, 28, 14);
    if (filled)
        fill(c, bar, linear({0, 2}, rgb(0xFFE9A0), {0, 30}, rgb(0xD08A10)));
    else
        fill(c, bar, linear({0, 2}, rgb(0x1A2230), {0, 30}, rgb(0x3A4558)));
    Path rim;
    rim.roundRect(3, 3, 506, 26, 13);
    fill(c, rim.stroke(2.5), rgb(0xFFFFFF, 0.8f));
    return c;
}

// A faint pattern of suit signs on a dark green-blue ground.
Canvas background(int w, int h) {
    Canvas c(w, h);
    Path all;
    all.rect(0, 0, w, h);
    fill(c, all, radial({w * 0.5, h * 0.42}, w * 0.75, rgb(0x1F5A5A), rgb(0x081B26)));
    Canvas pattern(w, h);
    const double step = 96;
    for (int j = 0; j * step < h + step; ++j)
        for (int i = 0; i * step < w + step; ++i) {
            const int suit = (i + j * 3) % 4 + 1;
            const double x = i * step + (j % 2) * step / 2, y = j * step;
            fill(pattern, frenchSuit(suit, x, y, 34), rgb(0xFFFFFF));
        }
    c.composite(pattern, 0, 0, 0.05f);
    return c;
}

// A small fan of four cards with the suit signs.
void drawCardFan(Canvas& c, double cx, double cy, double cardH) {
    const double cardW = cardH * 0.64;
    for (int i = 0; i < 4; ++i) {
        const double angle = (i - 1.5) * 0.36;
        const Affine place = Affine::translate(-cardW / 2, -cardH).then(Affine::rotate(angle)).then(Affine::translate(cx, cy + cardH * 0.45));
        Path card;
        card.roundRect(0, 0, cardW, cardH, cardH * 0.08);
        const Path placed = card.transformed(place);
        drawShadow(c, placed, 2, 3, 3, 0.35f);
        fill(c, placed, rgb(0xFFFFFF));
        fill(c, placed.stroke(cardH * 0.015), rgb(0x5A6578));
        const Pt centre = place.apply({cardW * 0.27, cardH * 0.2});
        // The sign is drawn turned with its card, in its top left corner.
        const Path turned = frenchSuit(i + 1, 0, 0, cardH * 0.24)
                                .transformed(Affine::rotate(angle).then(Affine::translate(centre.x, centre.y)));
        fill(c, turned.stroke(cardH * 0.02), suitEdge(i + 1));
        fill(c, turned, suitColor(i + 1));
    }
}

Path logoText(const Typeface& bold, const char* text, double cx, double baseline, double em) {
    return bold.textCentred(text, cx, baseline, em);
}

Canvas title2(const Typeface& bold) {
    Canvas c(512, 256);
    const Path word = logoText(bold, "Zib Zib", 256, 150, 118);
    drawShadow(c, word, 4, 6, 6, 0.6f);
    fill(c, word.stroke(12), rgb(0x1A1206));
    fill(c, word, linear({0, 62}, rgb(0xFFF2B0), {0, 150}, rgb(0xE39A14)));
    for (int s = 1; s <= 4; ++s) drawFrenchSuit(c, s, 256 + (s - 2.5) * 64, 206, 46, false, 0.06);
    return c;
}

Canvas title1(const Typeface& bold) {
    Canvas c(256, 256);
    drawCardFan(c, 128, 112, 118);
    const Path word = logoText(bold, "Zib Zib", 128, 232, 56);
    fill(c, word.stroke(8), rgb(0x1A1206));
    fill(c, word, linear({0, 190}, rgb(0xFFF2B0), {0, 232}, rgb(0xE39A14)));
    return c;
}

// Six levels in two rows of three: level k lights k - 1 of five bars.
Canvas levelStrip() {
    Canvas c(768, 64);
    for (int k = 1; k <= 6; ++k) {
        const double x0 = ((k - 1) % 3) * 256.0, y0 = ((k - 1) / 3) * 32.0;
        for (int b = 0; b < 5; ++b) {
            const double h = 8 + b * 4.5;
            Path bar;
            bar.roundRect(x0 + 28 + b * 44, y0 + 29 - h, 34, h, 3);
            const bool lit = b < k - 1;
            fill(c, bar.stroke(2.5), rgb(0x0A1020, 0.8f));
            if (lit)
                fill(c, bar, linear({0, y0 + 29 - h}, rgb(0xFFE68A), {0, y0 + 29}, rgb(0xE09416)));
            else
                fill(c, bar, rgb(0x6A7488, 0.7f));
        }
    }
    return c;
}

Canvas borderPicture() {
    Canvas c(64, 64);
    Path all;
    all.rect(0, 0, 64, 64);
    fill(c, all, rgb(0x0E1B2A));
    Path ring;
    ring.roundRect(4, 4, 56, 56, 10);
    fill(c, ring.stroke(4), rgb(0xC8D6EE));
    return c;
}

}  // namespace

void makeSkin(Output& out, Made& made) {
    const Typeface bold(dejavuFile("DejaVuSans-Bold.ttf"));

    made.atlas = makeAtlas(bold);
    made.atlasHigh = makeHighlightAtlas(made.atlas);
    out.bmp("openzk/elem.bmp", made.atlas, true);
    out.bmp("openzk/elemhigh.bmp", made.atlasHigh, true);

    const Canvas window = surfaceWindow(), field = surfaceField(), frame = surfaceFrame(0.16f);
    const Canvas surfaces[12] = {window,       surfaceSmall(), surfaceBubble(), frame,           surfaceFrame(0.28f), field,
                                 field,        field,          window,          surfaceStrips(), window,              surfaceTextured()};
    for (int n = 0; n < 12; ++n) {
        out.bmp("openzk/surface" + std::to_string(n) + ".bmp", surfaces[n], true);
        made.skin.push_back({"surface" + std::to_string(n), surfaces[n]});
    }

    out.bmp("openzk/border.bmp", borderPicture(), false);
    const Canvas bar0 = loadingBar(false), bar1 = loadingBar(true);
    out.jpeg("openzk/load0.jpg", bar0, true);
    out.jpeg("openzk/load1.jpg", bar1, true);
    const Canvas back = background(1024, 768);
    out.bmp("openzk/back.bmp", back, false);
    const Canvas t1 = title1(bold), t2 = title2(bold), levels = levelStrip();
    out.bmp("openzk/titel.bmp", t1, true);
    out.bmp("openzk/titel2.bmp", t2, true);
    out.bmp("openzk/detail.bmp", levels, true);
    for (const auto& [name, pic] : {std::pair<std::string, const Canvas*>{"load0", &bar0}, {"load1", &bar1},
                                    {"back", &back}, {"titel", &t1}, {"titel2", &t2}, {"detail", &levels}})
        made.skin.push_back({name, *pic});
}

}  // namespace artwork
