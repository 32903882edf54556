// One glyph of a skin font, and the framework-font codes of the control characters.
#include <cmath>
#include <numbers>

#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "framework/draw_skin.h"
#include "framework/ozkapp.h"
#include "framework/ui.h"
#include "platform/cp1252.h"
#include "platform/gl.h"

namespace ui {

namespace {

constexpr double kPi = std::numbers::pi;

// Suit symbols and the other control codes live in the framework font under these codes.
struct SymbolEntry {
    uint8_t code, fontCode;
};
constexpr SymbolEntry kSymbols[] = {{1, 141},  {2, 142},  {3, 143},  {4, 132},  {5, 139},  {6, 130},
                                    {7, 134},  {8, 95},   {11, 156}, {14, 157}, {15, 158}, {16, 159},
                                    {17, 126}, {18, 127}, {19, 137}, {20, 152}, {21, 153}, {22, 154},
                                    {23, 155}, {28, 65},  {29, 66}};

bool isSmallCapLetter(uint8_t c) {
    return (c >= 'a' && c <= 'z') || c == 154 || c == 156 || c == 158 || (c >= 224 && c <= 254);
}

const std::array<float, 4>& paletteColour(int32_t n) {
    static const std::array<float, 4> none{0, 0, 0, 0};
    const TOZKSkin& s = skin();
    return n >= 1 && n <= kPaletteColours ? s.palette[n] : none;
}

}  // namespace

int32_t symbolCode(int32_t code) {
    for (const SymbolEntry& e : kSymbols)
        if (e.code == code) return e.fontCode;
    return code;
}

GlyphPen& glyphPen() {
    static GlyphPen pen;
    return pen;
}

namespace {
bool penUsed = true;
}  // namespace

void setGlyphPenUsed(bool used) {
    penUsed = used;
}

void beginGlyphPen() {
    glyphPen() = GlyphPen{penUsed, 0, 0, 0};
}

void settleGlyphPen() {
    GlyphPen& pen = glyphPen();
    if (pen.x != 0 || pen.y != 0 || pen.z != 0) gl::t().Translatef(pen.x, pen.y, pen.z);
    pen.x = pen.y = pen.z = 0;
}

void moveGlyphPen(float dx, float dy, float dz) {
    GlyphPen& pen = glyphPen();
    if (pen.on)
        pen.x += dx, pen.y += dy, pen.z += dz;
    else
        gl::t().Translatef(dx, dy, dz);
}

void endGlyphPen() {
    settleGlyphPen();
    glyphPen().on = false;
}

GlyphBox fontGlyphBox(const TOZKApplication& app, uint8_t code, int32_t mode, float size) {
    GlyphBox b;
    const TOZKSkin& sk = skin();
    if (code == 10 || code == 13) return b;
    if (sk.currentFont < 0 || sk.currentFont >= kFontCount) return b;
    const TOZKFont& font = sk.fonts[sk.currentFont];
    if (font.fontTexture <= 0) return b;
    b.drawn = true;
    float s = size * 0.91f * 1.3f;

    uint8_t c = code;
    if (font.allCaps) {
        c = cp1252::toUpper(c);
    } else if (font.smallCaps && isSmallCapLetter(c)) {
        c = cp1252::toUpper(c);
        s *= 0.85f;
        b.smallCap = true;
    }
    b.character = c;

    const float h = 0.1f * s * font.fontSize;
    const float cw = font.charWidths[c] / 100.0f;
    float q = 0.1f * s * cw * 1.2f * 1.15f * 0.96f * app.displayScale * app.textWidthFactor * font.fontSize *
              font.fontWidth;

    float ox = 0.03f * s - 0.002f, oy = 0.006f * s;
    if (b.smallCap) {
        ox += 0.0065f * s;
        oy += 0.0035f * s;
        q *= 1.1f;
    }
    if (sk.currentFont == 0) oy += 0.8f * s / 639;
    ox += -0.08f * q * 0.7f;
    if (mode == -5) {
        ox += 0.004f * s;
        oy += -0.012f * s;
    }
    float y0 = 0, quadH = h;
    if (mode == -1) {
        y0 = 0.01f * h;
        quadH *= 0.96f;
    } else if (mode == -4) {
        quadH *= 1.2f;
    }
    const float spacing =
        0.1f * s * 0.5f * 1.2f * 1.15f * 0.96f * app.displayScale * app.textWidthFactor * font.fontSpacing * 0.7f;
    b.originX = ox, b.originY = oy;
    b.y = y0, b.width = q, b.height = quadH;
    b.advance = q * 1.08f * 0.7f + spacing;
    return b;
}

void drawFontGlyph(TOZKApplication& app, uint8_t code, int32_t, int32_t mode, float size, int32_t, int32_t,
                   uint8_t, float alpha) {
    const GlyphBox box = fontGlyphBox(app, code, mode, size);
    if (!box.drawn) return;
    TOZKSkin& sk = skin();
    const TOZKFont& font = sk.fonts[sk.currentFont];
    auto& g = gl::t();
    sk.glyphCounter += 1;

    g.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(font.fontTexture));
    const int32_t colourNo =
        font.fontColourNo == 0 ? 3 + numeric::round32(sk.glyphCounter * 77.0) % 4 : font.fontColourNo;
    const auto& colour = paletteColour(colourNo);

    const uint8_t c = box.character;
    const float cw = font.charWidths[c] / 100.0f;
    const int game = gameid::running();
    const float cellW = 0.0623830f;
    const float cellH = (game == gameid::kRomme || game == gameid::kGinRummy) ? 0.0623830f : 0.0625f;
    const int col = c % 16, row = 15 - c / 16;
    const float texW = 0.94f * cellW * cw * 1.2f;
    float texH = 0.94f * cellH;
    const float u0 = col * cellW - 0.1f * texW;
    float v0 = row * cellH - 0.04f * texH;
    const float q = box.width;
    GlyphPen& pen = glyphPen();
    float x0 = 0, y0 = box.y, z = 0;
    if (pen.on) {
        x0 = pen.x + box.originX;
        y0 = pen.y + box.originY + box.y;
        z = pen.z;
    } else {
        g.Translatef(box.originX, box.originY, 0);
    }

    const double p1 = app.getRotation(2), p2 = app.getRotation(3);
    // Alphas of the lower and the upper edge; the highlighted modes draw in white.
    float r = colour[0], gr = colour[1], b = colour[2];
    float lower = colour[3] * alpha, upper = lower;
    const float quadH = box.height;
    switch (mode) {
        case -1:
            v0 += 0.003f;
            texH *= 0.96f;
            break;
        case -3:
            r = gr = b = 1;
            lower = static_cast<float>((0.4 * std::sin(2 * kPi * p1 / 180) + 0.65) * sk.glowAlpha);
            upper = 0;
            break;
        case -4:
            r = gr = b = 1;
            lower = static_cast<float>(0.3 * std::sin(2 * kPi * p1 / 180) + 0.7);
            upper = 0;
            break;
        case -5:
            r = gr = b = 1;
            texH *= 0.9f;
            lower = 0;
            upper = static_cast<float>((0.1 * std::sin(2 * kPi * p2 / 180) + 0.85) * sk.glowAlpha * 0.8);
            break;
        default:
            break;
    }
    g.Begin(GL_QUADS);
    g.Color4f(r, gr, b, lower);
    g.TexCoord2f(u0, v0), g.Vertex3f(x0, y0, z);
    g.TexCoord2f(u0 + texW, v0), g.Vertex3f(x0 + q, y0, z);
    g.Color4f(r, gr, b, upper);
    g.TexCoord2f(u0 + texW, v0 + texH), g.Vertex3f(x0 + q, y0 + quadH, z);
    g.TexCoord2f(u0, v0 + texH), g.Vertex3f(x0, y0 + quadH, z);
    g.End();

    if (pen.on)
        pen.x += box.advance;
    else
        g.Translatef(-box.originX + box.advance, -box.originY, 0);
}

}  // namespace ui
