// Text drawing: one line of text in the element plane, its glyphs, and text in the 3D scene.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/numeric.h"
#include "framework/draw_skin.h"
#include "framework/ozkapp.h"
#include "framework/ui.h"
#include "platform/gl.h"

namespace {

constexpr char kSplit = 30, kFontSwitch = 25, kSpecial = 24, kRuler = 5;
// A text in the scene stands this far (times its scale) below the origin it is drawn at.
constexpr float kSceneTextDrop = 0.0516432f * 0.3f;

double pulse(double degrees) {
    return std::sin(2 * std::numbers::pi * degrees / 180);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// chr(25) and its digit switch the font (a non-digit after it is lost); chr(24) makes the next
// character special. True when the character at i was one of them; i then stands on the last
// character they took.
bool controlCharacter(const std::string& text, size_t& i, bool& special) {
    if (text[i] == kFontSwitch) {
        if (i + 1 < text.size() && isDigit(text[i + 1])) ui::skin().currentFont = text[i + 1] - '0';
        ++i;
        return true;
    }
    if (text[i] == kSpecial) {
        special = true;
        return true;
    }
    return false;
}

}  // namespace

void TOZKApplication::drawText(const std::string& textIn, int32_t textState, float scale, float x, float y,
                               float speed, uint8_t mode, int32_t align, float alpha, int32_t limit,
                               int32_t keepRest, const std::string& markerIn, int32_t margin,
                               std::string& rest) {
    rest.clear();
    std::string text = textIn;
    std::string marker = markerIn;
    if (margin == -1) margin = 90;
    const float a = getAspect();

    const size_t split = text.find(kSplit);
    if (split != std::string::npos) {
        const std::string tail = text.substr(split + 1);
        text.resize(split);
        const bool newLine = !tail.empty() && tail[0] == '\r';
        std::string ignored;
        drawText(tail, textState, newLine ? scale * 1.3f : scale * 1.1f, x + 180 / a,
                 newLine ? y + 24 * scale : y, speed, mode, align, alpha, limit, keepRest, markerIn, margin,
                 ignored);
    } else if (!text.empty() && text[0] == '!') {
        text.erase(0, 1);
        y += 10;
        scale *= 1.3f;
    }

    if (limit > 0) {
        const int32_t limit2 = limit + (text.size() < 20 ? 10 : 30);
        if (limit2 - x + margin > 20 && !text.empty()) {
            const bool exact = marker == "~";
            std::string cut;
            int nonBlank = 0;
            // An empty text ends the loop too: a limit nothing fits under would otherwise cut on
            // past the first character.
            while (!text.empty()) {
                const double w = getTextWidth(text, false) * 11.5 * scale;
                if (w <= limit2 - x + margin - 50 / a) {
                    if (cut.empty() || text.back() == ' ' || exact) break;
                    if (nonBlank > 14) break;
                }
                const char last = text.back();
                text.pop_back();
                cut.insert(cut.begin(), last);
                nonBlank = last == ' ' ? 0 : nonBlank + 1;
            }
            const int32_t mx = clientWidth > 0 ? numeric::round32(mouseX * 807.0 / clientWidth) : 0;
            const int32_t my = clientHeight > 0 ? numeric::round32(mouseY * 607.0 / clientHeight) : 0;
            if (cut.empty()) keepRest = 0;
            const bool onLine =
                mx >= x && mx <= limit2 + margin && my >= y && my <= y + numeric::round32(16 * scale);
            if (keepRest != 0 || (onLine && !exact)) {
                rest = ">" + cut;
            } else if (!cut.empty() && !(text.size() >= 2 && text.compare(text.size() - 2, 2, "..") == 0)) {
                text += "..";
            }
        }
    }
    if (mode == 11) return;
    if (!text.empty() && text[0] == '>') return;

    auto& g = gl::t();
    ui::TOZKSkin& sk = ui::skin();
    const float d = scale - 1;
    float s = scale / 4.1f;
    if (!appopt.blendDisabled) g.Enable(GL_BLEND);
    g.LoadIdentity();
    float o = 0;
    if (textState == 1 && mode != 2) o = 0.0025f;
    if (textState == 2) o -= 0.0025f;
    if (speed <= 0.00001f) o = 0;
    g.Translatef(-o - 0.635f, o + 0.445f, -1.5f);
    if (mode == 9) {
        g.Rotatef(-25, 1, 0, 0);
        g.Translatef(0.2112676f, -0.1251956f, 0);
        g.Scalef(0.8f, 0.8f, 0.8f);
    }
    g.Translatef((x - 5 * d) / 639, -(10 * d + y) / 639, 0);
    // A fading marquee row shrinks about its own place; shrunk with its position it would fly
    // towards the screen's corner, out of its dialog.
    if (mode == 9 && alpha < 1) g.Scalef(alpha, alpha, alpha);
    const float m = static_cast<float>((getTextWidth(text, false) * 0.076 + 0.04) * s);
    if (mode == 9 || align == 1)
        g.Translatef(-m / 2, 0, 0);
    else if (align == 2)
        g.Translatef(-m, 0, 0);

    const float* base = ((mode == 1 || mode == 2) && (textState == 1 || textState == 2))
                            ? appopt.fontFocusColour
                        : textState == 3 ? appopt.fontDisabledColour
                                         : appopt.fontColour;
    auto setColour = [&](const float* c, float alphaFactor) {
        for (int i = 0; i < 3; ++i)
            textColour_[i] = c[i];
        textColour_[3] = c[3] * alphaFactor;
        g.Color4f(textColour_[0], textColour_[1], textColour_[2], textColour_[3]);
    };
    setColour(base, alpha);
    g.Disable(GL_LIGHTING);

    int32_t effect = 0;
    if (mode == 5 || mode == 8) {
        const int32_t style = appopt.highlightStyle;
        if (style == 4) {
            effect = -4;
            g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            g.Translatef(0, (-12 - y / 40) * s / 497, 0);
        } else if (style == 3) {
            effect = mode == 5 ? -3 : -5;
            sk.glowAlpha = alpha;
            g.BlendFunc(GL_SRC_ALPHA, GL_ONE);
            s *= 1.02f;
            g.Translatef(x > 500 ? 3 * s / 497 : -2 * s / 497, 0, 0);
            g.Translatef((x - 400) / 200 / 497, (-(y / 40) - 12) * s / 497, 0);
            g.Rotatef(-40, 1, 0, 0);
        } else {
            const double f = mode == 5 ? 0.7 + 0.4 * pulse(getRotation(2)) : 0.8;
            setColour(appopt.fontDisabledColour, static_cast<float>(alpha * f));
            g.BlendFunc(GL_SRC_ALPHA, GL_ONE);
        }
    } else {
        bindFontTexture();
    }

    bool special = false;
    const float glyphScale = s * 1.08f;
    ui::beginGlyphPen();
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (controlCharacter(text, i, special)) continue;
        if (c == '#') break;
        const uint8_t ch = static_cast<uint8_t>(c);
        const bool wasSpecial = special;
        if (special) {
            drawSpecialGlyph(ch, static_cast<int32_t>(i) + 1, glyphScale, x, y, effect, 1, alpha);
            const double f = mode == 5 ? 0.7 + 0.3 * pulse(getRotation(2)) : 1.0;
            setColour(appopt.fontDisabledColour, static_cast<float>(alpha * f));
            special = false;
        } else {
            drawGlyph(ch, static_cast<int32_t>(i) + 1, glyphScale, x, y, effect, 0, alpha);
        }
        // A run of '#' in the marker underlines the characters after the one it starts at: a
        // list's marker lines up with its entry less the entry's leading character.
        if (i < marker.size() && marker[i] == '#') {
            size_t k = 0;
            while (i + k < marker.size() && marker[i + k] == '#')
                marker[i + k] = ' ', ++k;
            const int32_t u =
                numeric::round32(getTextWidth(text.substr(i + 1, k), false) * 0.9 * 1000 * 0.86 * 1.12);
            ui::moveGlyphPen(0.036f * s, 0.0033f * s);
            if (wasSpecial)
                drawSpecialGlyph(8, static_cast<int32_t>(i) + 1, glyphScale, x, y, u, 1, alpha);
            else
                drawGlyph(8, static_cast<int32_t>(i) + 1, s * 1.08f * 1.08f * 0.88f * 1.1f, x, y + 100, u, 0,
                          alpha);
            ui::moveGlyphPen(-0.036f * s, -0.0033f * s);
        }
    }
    ui::endGlyphPen();
    g.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    g.Disable(GL_BLEND);
    if (!appopt.lightingOff) g.Enable(GL_LIGHTING);
}

namespace {

// The quads the glyph routines lay down for a line, walked from the pen at 0 in scene units: each
// glyph's left, lower edge, width and height at the glyph scale (a ruler at its own scale). With
// `stopAtHash` the walk ends at a '#', as drawText's does. A font switch inside the text lasts
// only for the walk.
void walkGlyphs(const TOZKApplication& app, const std::string& text, float glyphScale, float rulerScale,
                bool stopAtHash, const std::function<void(float, float, float, float)>& quad) {
    ui::TOZKSkin& sk = ui::skin();
    const int32_t font = sk.currentFont;
    float pen = 0;
    bool special = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (controlCharacter(text, i, special)) continue;
        if (stopAtHash && c == '#') break;
        const uint8_t ch = static_cast<uint8_t>(c);
        const float k = ch == kRuler ? rulerScale : glyphScale;
        const float h = 0.088f * k;
        if (special) {
            // The framework font's glyph at the pen, which stays.
            quad(pen, 0, 0.8f * h * app.globalScale / 1.18f, h);
            special = false;
        } else if (ch >= 31 && ch != 137 && ch != 138 && ch != 141) {
            const ui::GlyphBox g = ui::fontGlyphBox(app, ch, 0, k);
            if (!g.drawn) continue;
            quad(pen + g.originX, g.originY + g.y, g.width, g.height);
            pen += g.advance;
        } else {
            const float w = 0.8f * h * app.globalScale * 0.95f;
            const float step = static_cast<float>(app.getTextWidth(std::string(1, c), false) / 2 *
                                                  app.appopt.fontSpacing) *
                               0.88f * k / 15;
            if (ch == kRuler) {
                quad(pen, 0, w * 10.5f, 0.05f);
                pen += w * 10.5f;
                continue;
            }
            quad(pen + step, 0, w, h);
            pen += 2 * step;
        }
    }
    sk.currentFont = font;
}

}  // namespace

TOZKApplication::TextExtent TOZKApplication::textExtent(const std::string& textIn, float scale, float x, float y,
                                                       int32_t align) {
    std::string text = textIn.substr(0, textIn.find(kSplit));
    if (!text.empty() && text[0] == '!') {
        text.erase(0, 1);
        y += 10;
        scale *= 1.3f;
    }
    // The walk of drawText and the glyph routines, in scene units from the element plane's
    // origin.
    const float d = scale - 1, s = scale / 4.1f, glyphScale = s * 1.08f;
    float pen = (x - 5 * d) / 639;
    const float base = -(10 * d + y) / 639;
    const float m = static_cast<float>((getTextWidth(text, false) * 0.076 + 0.04) * s);
    if (align == 1) pen -= m / 2;
    if (align == 2) pen -= m;
    TextExtent e;
    bool any = false;
    walkGlyphs(*this, text, glyphScale, glyphScale, true, [&](float left, float lower, float width, float height) {
        const float l = (pen + left) * 639, r = (pen + left + width) * 639;
        const float t = -(base + lower + height) * 639, b = -(base + lower) * 639;
        if (!any) e = {l, t, r, b};
        e.left = std::min(e.left, l), e.right = std::max(e.right, r);
        e.top = std::min(e.top, t), e.bottom = std::max(e.bottom, b);
        any = true;
    });
    return any ? e : TextExtent();
}

TOZKApplication::SceneExtent TOZKApplication::text3DExtent(const std::string& text, float scale,
                                                           float rulerScale) const {
    // draw3DText's walk, from the origin it starts at.
    const float base = -scale * kSceneTextDrop;
    SceneExtent e;
    bool any = false;
    walkGlyphs(*this, text, scale, rulerScale, false, [&](float left, float lower, float width, float height) {
        if (!any) e = {left, base + lower, left + width, base + lower + height};
        e.left = std::min(e.left, left), e.right = std::max(e.right, left + width);
        e.lower = std::min(e.lower, base + lower), e.upper = std::max(e.upper, base + lower + height);
        any = true;
    });
    return any ? e : SceneExtent();
}

void TOZKApplication::drawGlyph(uint8_t ch, int32_t position, float scale, float x, float y, int32_t effect,
                                uint8_t special, float alpha) {
    if (ch >= 31 && ch != 137 && ch != 138 && ch != 141 && !special) {
        ui::drawFontGlyph(*this, ch, position, effect, scale, static_cast<int32_t>(x),
                          static_cast<int32_t>(y), special, alpha);
        return;
    }
    frameworkGlyph(ch, scale, effect, alpha, false);
}

void TOZKApplication::drawSpecialGlyph(uint8_t ch, int32_t, float scale, float, float, int32_t effect,
                                       uint8_t, float alpha) {
    const float h = 0.088f * scale;
    const float w = 0.8f * h * globalScale / 1.18f;
    if (effect >= 0 && ch >= 100 && ch <= 200) {
        // The disc is drawn about the current origin.
        ui::settleGlyphPen();
        progressDisc(ch - 100, w, h, alpha);
        return;
    }
    frameworkGlyph(ch, scale, effect, alpha, true);
}

// A glyph of the framework font "font.bmp": 16 columns, 8 rows.
void TOZKApplication::frameworkGlyph(uint8_t ch, float scale, int32_t effect, float alpha, bool special) {
    auto& g = gl::t();
    const int32_t code = ui::symbolCode(ch);
    const int32_t cell = glyphIndex(static_cast<uint8_t>(code));
    const float u = 0.062f * (cell % 16) + 0.003f, v = 0.12f * (7 - cell / 16) + 0.034f;
    const float du = 0.048f, dv = 0.1111f;
    const float h = 0.088f * scale;
    float w = special ? 0.8f * h * globalScale / 1.18f : 0.8f * h * globalScale * 0.95f;
    const float f = static_cast<float>(getTextWidth(std::string(1, static_cast<char>(ch)), false) / 2 *
                                       appopt.fontSpacing);
    const float step = f * 0.88f * scale / 15;
    // Our glyphs come from the framework font even when a skin glyph bound its own bitmap before.
    g.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texFont));
    // The glyph's moves go to the pen while a text lays its glyphs along it.
    ui::GlyphPen& pen = ui::glyphPen();
    auto move = [](float dx, float dy) { ui::moveGlyphPen(dx, dy); };
    auto at = [&](float x, float y) {
        if (pen.on)
            g.Vertex3f(pen.x + x, pen.y + y, pen.z);
        else
            g.Vertex3f(x, y, 0);
    };

    if (ch == kRuler) {
        w *= 10.5f;
        g.Begin(GL_QUADS);
        g.TexCoord2f(u, v), at(0, 0);
        g.TexCoord2f(u + du, v), at(w, 0);
        g.TexCoord2f(u + du, v + dv), at(w, 0.05f);
        g.TexCoord2f(u, v + dv), at(0, 0.05f);
        g.End();
        if (!special) move(w, 0);
        return;
    }
    if (effect > 0) w = h * effect / 1000;
    float lift = 0, shift = 0;
    if (!special) {
        move(step + (effect > 0 ? f * 0.88f * scale / 60 : 0), 0);
        if (code == 127) {
            if (gameMode == 1 || gameMode == 2) lift = f * 0.011f * scale;
            if (ctlview::akspieler() != 1) shift = step;
            move(shift, lift);
        }
    }
    const float* c = textColour_;
    float lower = c[3], upper = c[3], quadH = h, slant = 0, texH = dv;
    if (effect == -3) {
        lower = static_cast<float>((0.65 + 0.4 * pulse(getRotation(2))) * ui::skin().glowAlpha);
        upper = 0;
    } else if (effect == -5) {
        lower = static_cast<float>((0.85 + 0.1 * pulse(getRotation(3))) * ui::skin().glowAlpha);
        upper = 0;
        texH = dv * 0.9f;
    } else if (effect == -4) {
        lower = upper = static_cast<float>(0.7 + 0.3 * pulse(getRotation(2)));
        quadH = h * 1.2f;
        slant = -0.048f;
    }
    g.Begin(GL_QUADS);
    g.Color4f(c[0], c[1], c[2], lower);
    g.TexCoord2f(u, v), at(0, 0);
    g.TexCoord2f(u + du, v), at(w, 0);
    g.Color4f(c[0], c[1], c[2], upper);
    g.TexCoord2f(u + du, v + texH), at(w + slant, quadH);
    g.TexCoord2f(u, v + texH), at(slant, quadH);
    g.End();
    if (effect == -3 || effect == -4 || effect == -5) g.Color4f(c[0], c[1], c[2], c[3]);
    if (!special) {
        if (shift != 0 || lift != 0) move(-shift, -lift);
        move(step - (effect > 0 ? f * 0.88f * scale / 12 : 0), 0);
    }
    (void)alpha;
}

// A disc filled `percent` percent, drawn from the top and turning left.
void TOZKApplication::progressDisc(int32_t percent, float w, float h, float alpha) {
    auto& g = gl::t();
    g.Disable(GL_TEXTURE_2D);
    g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const float dx = ctlview::akspieler() == 1 ? 0.0031299f : 0.0078247f;
    const float cx = 0.46f * w + dx, cy = 0.58f * h + 0.0023474f;
    auto fan = [&](float rx, float ry, float z, float grey, float centreAlpha, float rimAlpha, bool whole) {
        g.Begin(GL_TRIANGLE_FAN);
        g.Color4f(grey, grey, grey, centreAlpha);
        g.Vertex3f(cx, cy, z);
        g.Color4f(grey, grey, grey, rimAlpha);
        for (int j = 0; j <= 100; ++j) {
            if (j > percent && !(whole && j % 10 == 0)) continue;
            const double t = 2 * std::numbers::pi * j / 100;
            g.Vertex3f(cx + static_cast<float>(-std::sin(t)) * rx, cy + static_cast<float>(std::cos(t)) * ry,
                       z);
        }
        g.End();
    };
    fan(0.575f * w, 0.5f * h, 0, 0, 0.8f * alpha, 0.55f * alpha, true);
    fan(0.575f * w * 0.95f, 0.5f * h * 0.95f, 0.002f, 1, alpha, 0.6f * alpha, false);
    g.Enable(GL_TEXTURE_2D);
    g.Color4f(1, 1, 1, alpha);
    bindFontTexture();
}

void TOZKApplication::draw3DText(const std::string& text, float scale, float alpha, float rulerScale) {
    if (!text3D) return;
    auto& g = gl::t();
    g.Enable(GL_TEXTURE_2D);
    g.Translatef(0, -scale * kSceneTextDrop, 0);
    bool special = false;
    ui::beginGlyphPen();
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Each glyph a little nearer than the one before: overlapping glyphs of a line never
        // fight over their depth.
        ui::moveGlyphPen(0, 0, 0.0005f);
        if (controlCharacter(text, i, special)) continue;
        const float k = c == kRuler ? rulerScale : scale;
        if (special)
            drawSpecialGlyph(static_cast<uint8_t>(c), -1, k, -1, -1, 0, 1, alpha);
        else
            drawGlyph(static_cast<uint8_t>(c), -1, k, -1, -1, 0, 0, alpha);
        special = false;
    }
    ui::endGlyphPen();
}
