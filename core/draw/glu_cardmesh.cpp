#include "core/draw/glu_cardmesh.h"

#include <algorithm>
#include <vector>

#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_drawstate.h"
#include "core/draw/glu_glcap.h"
#include "core/draw/glu_stencil.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_picking.h"
#include "platform/gl.h"

namespace glu {

CardOutline cardOutline;
uint8_t cardPieces = kAllPieces;

namespace {

// The card's own extent in model units: table units / 497.
constexpr float kCardUnit = 497.0f;

bool isGame(int32_t id) {
    return gameid::running() == id;
}

int32_t lastSeatPile() {
    return isGame(gameid::kWar) ? 3 : 10;
}

bool isShadowPass() {
    return renderPass == 2;
}

// The corner radius along s and along t (equal lengths on the card).
float radiusS(const CardSide& c) {
    return c.cornerSize / 100.0f;
}
float radiusT(const CardSide& c) {
    return c.width != 0 ? radiusS(c) * c.height / c.width : 0.0f;
}

using MeshPoint = CardMeshPoints::Point;

void send(const MeshPoint& p) {
    auto& g = gl::t();
    g.TexCoord2f(p.u, p.v);
    if (p.coloured) g.Color4f(p.colour[0], p.colour[1], p.colour[2], p.colour[3]);
    g.Vertex3f(p.x, p.y, p.z);
}

// Where the points being emitted are kept for the draws after the first (null: nowhere).
CardMeshPoints::Piece* keeping = nullptr;

// The surface point (s, t) as the colour pass sends it.
MeshPoint meshPoint(const CardSide& c, float s, float t) {
    MeshPoint p;
    cardTexCoordOf(c, s, t, p.u, p.v);
    p.coloured = c.mirrored != 0 ? cardVertexColourOf(c, 1 - t, 1 - s, p.colour)
                                 : cardVertexColourOf(c, t, s, p.colour);
    p.x = t * c.width / kCardUnit + cardBend(c, 1, s, t);
    p.y = s * c.height / kCardUnit + cardBend(c, 2, s, t);
    p.z = cardBend(c, 3, s, t);
    return p;
}

// One emitted surface point: to GL in the drawing passes, to the outline in the shadow pass.
// stripStart: the first vertex of a strip row (it goes to the second outline list).
void emitPoint(const CardSide& c, float s, float t, bool stripStart) {
    if (isShadowPass()) {
        const float x = t * c.width / kCardUnit + cardBend(c, 1, s, t);
        const float y = s * c.height / kCardUnit + cardBend(c, 2, s, t);
        const float z = cardBend(c, 3, s, t);
        if (c.side != 0) return;
        auto& list = stripStart ? cardOutline.second : cardOutline.first;
        int32_t& n = stripStart ? cardOutline.secondCount : cardOutline.firstCount;
        if (n < CardOutline::kMax) list[n++] = {x, y, z};
        return;
    }
    const MeshPoint p = meshPoint(c, s, t);
    send(p);
    if (keeping) keeping->points.push_back(p);
}

// The points (s, t) of corner k of the card, (cs, ct) its place (0 or 1 each), walked with h
// segments from the point r away along s to the point r·H/W away along t, or the other way
// round when fromT.
template <typename Visit>
void walkCorner(const CardSide& c, float cs, float ct, int32_t h, bool fromT, Visit visit) {
    const float r = radiusS(c), rw = radiusT(c);
    const float ds = cs == 0 ? 1.0f : -1.0f, dt = ct == 0 ? 1.0f : -1.0f;
    for (int32_t k = 0; k <= h; ++k) {
        float u = static_cast<float>(k) / static_cast<float>(h);
        if (fromT) u = 1 - u;
        const float os = (1 - u) * (1 - u) * r, ot = u * u * rw;
        visit(cs + ds * os, ct + dt * ot);
    }
}

void emitCorner(const CardSide& c, float cs, float ct, int32_t h, bool fromT) {
    walkCorner(c, cs, ct, h, fromT, [&c](float s, float t) { emitPoint(c, s, t, false); });
}

// The points of the side being drawn, kept for its later draws (null: not kept).
CardMeshPoints* kept = nullptr;

int pieceNumber(uint8_t piece) {
    return piece == kFirstEnd ? 0 : piece == kBody ? 1 : 2;
}

// Starts a piece of the mesh; false when it was kept from an earlier draw and has been sent again.
bool begin(GLenum mode, uint8_t piece) {
    if (isShadowPass()) return true;
    auto& g = gl::t();
    g.Begin(mode);
    if (kept) {
        CardMeshPoints::Piece& p = kept->pieces[pieceNumber(piece)];
        if (p.known) {
            for (const MeshPoint& point : p.points)
                send(point);
            g.End();
            return false;
        }
        keeping = &p;
    }
    return true;
}
void end() {
    if (isShadowPass()) return;
    if (keeping) keeping->known = true;
    keeping = nullptr;
    gl::t().End();
}

// The outline always takes every piece.
bool drawn(uint8_t piece) {
    return isShadowPass() || (cardPieces & piece) != 0;
}

// The walk shared by the drawing and the outline: end, strip, end.
void walkSide(const CardSide& c) {
    const int32_t f = cardStripSegments(c), h = cardCornerSegments(c);
    if (c.crosswise == 0) {
        const float r = radiusS(c);
        if (drawn(kFirstEnd) && begin(GL_POLYGON, kFirstEnd)) {
            emitCorner(c, 0, 0, h, false);  // (r, 0) .. (0, rW)
            emitCorner(c, 0, 1, h, true);   // (0, 1 - rW) .. (r, 1)
            end();
        }
        if (drawn(kBody) && begin(GL_QUAD_STRIP, kBody)) {
            for (int32_t k = 0; k <= f; ++k) {
                const float s = r + (1 - 2 * r) * static_cast<float>(k) / static_cast<float>(f);
                emitPoint(c, s, 0, true);
                emitPoint(c, s, 1, false);
            }
            end();
        }
        if (drawn(kLastEnd) && begin(GL_POLYGON, kLastEnd)) {
            emitCorner(c, 1, 1, h, false);  // (1 - r, 1) .. (1, 1 - rW)
            emitCorner(c, 1, 0, h, true);   // (1, rW) .. (1 - r, 0)
            end();
        }
    } else {
        const float rw = radiusT(c);
        if (drawn(kFirstEnd) && begin(GL_POLYGON, kFirstEnd)) {
            emitCorner(c, 1, 0, h, true);   // (1, rW) .. (1 - r, 0)
            emitCorner(c, 0, 0, h, false);  // (r, 0) .. (0, rW)
            end();
        }
        // Each column from the upper edge down: with the columns running along x, that keeps the
        // body's quads wound like the two ends, so face culling keeps the body with them.
        if (drawn(kBody) && begin(GL_QUAD_STRIP, kBody)) {
            for (int32_t k = 0; k <= f; ++k) {
                const float t = rw + (1 - 2 * rw) * static_cast<float>(k) / static_cast<float>(f);
                emitPoint(c, 1, t, false);
                emitPoint(c, 0, t, true);
            }
            end();
        }
        if (drawn(kLastEnd) && begin(GL_POLYGON, kLastEnd)) {
            emitCorner(c, 0, 1, h, true);   // (0, 1 - rW) .. (r, 1)
            emitCorner(c, 1, 1, h, false);  // (1 - r, 1) .. (1, 1 - rW)
            end();
        }
    }
}

// The fake lighting gradient of the colour pass (before the panel rules).
float gradientShade(const CardSide& c, float& t, float& s) {
    if (fullBrightness()) return 1.0f;
    const bool meldGame = isGame(gameid::kRomme) || isGame(gameid::kCanasta);
    const float p = (1.08f - s) * c.inHand;
    if (!shadowsOn() || drawseam::effectsOff()) return 1 - p * (meldGame ? 0.15f : 0.25f);
    if (meldGame) return 1 - p * 0.12f;
    if (isGame(gameid::kPoker)) {
        const float k = c.pile == 1 ? 0.3f : 0.22f;
        return 1 - p * p * k / 38 * static_cast<float>(envParam.gray - 12);
    }
    if (isGame(gameid::kBlackjack) && c.pile >= 1 && c.pile <= lastSeatPile()) {
        const bool towardsStock = c.flying && c.toPile == 11;
        if ((c.pile == 1) == towardsStock) {
            t = 1 - t;
            s = 1 - s;
        }
        const float q = (1.08f - s) * c.inHand;
        const bool faceUp = gameentry::running().isCardFaceUp(c.pile, c.index);
        if (c.pile != 1 || faceUp) return 1 - q * 0.3f;
        if (c.side == 1) return 1 - q * 0.22f;
        return std::max(std::min(0.8f - 0.1f * static_cast<float>(c.index) - 3 * s + t, 0.95f), 0.1f);
    }
    return 1 - p * 0.2f;
}

// The panel rules that follow in every pass that emits colours: pile 17 while the last-trick
// panel fades in, and the trick pile of Doppelkopf and Schafkopf with it.
bool panelColour(const CardSide& c, float shade, float t, float s, std::array<float, 4>& out) {
    const float fade = gameentry::running().lastTrickPanelFade();
    if (fade <= 0) return false;
    const bool trickOfPanelGame = c.pile == 12 && (isGame(gameid::kDoppelkopf) || isGame(gameid::kSchafkopf));
    if (c.pile != 17 && !trickOfPanelGame) return false;
    const float v = (1 - t) * 0.35f + s * 0.65f;
    const float lift = c.pile == 17 ? 0.75f : 0.9f;
    const float grey = std::min(1.0f, shade * v * 1.2f - 0.4f + (shade + v) * 0.1f + lift);
    out = {grey, grey, grey, c.pile == 17 ? fade : 1.0f};
    return true;
}

void vertex(const std::array<float, 3>& v, const std::array<float, 3>& light, float yScale) {
    const float x = v[0], y = v[1] * yScale, z = v[2];
    gl::t().Vertex3f(x, y, z);
    gl::t().Vertex3f(x * 11 - 10 * light[0], y * 11 - 10 * light[1], z * 11 - 10 * light[2]);
}

double squaredDistanceAt(float dz) {
    gl::t().Translatef(0, 0, dz);
    const auto m = captureModelView();
    gl::t().Translatef(0, 0, -dz);
    const double dx = m[12] - 10, dy = m[13] - 10, dzz = m[14] - 20;
    return dx * dx + dy * dy + dzz * dzz;
}

}  // namespace

int32_t cardStripSegments(const CardSide& c) {
    const int32_t quality = graphicsQuality();
    static constexpr int32_t byQuality[5] = {1, 2, 4, 6, 8};
    int32_t f = quality >= 1 && quality <= 5 ? byQuality[quality - 1] : 4;
    if (isGame(gameid::kSkat)) f = std::max(f, 4);
    if (isGame(gameid::kBlackjack) && c.pile < 10) f = std::max(f, 4);
    if (gameMode == 0) f += 2;
    if (pickingActive != 0) f = std::min(f, 2);
    const bool lifted = c.flying && c.flightKind == 1;
    if (cardDetailReduced != 0 && !(c.pile == 1 && isShadowPass()) && !lifted)
        f = std::min(f, quality < 2 ? 2 : 3);
    if (f >= 2 && (c.pile == 1 || c.pile == 11)) f += 1;
    if (!c.flying && (c.pile > lastSeatPile() || isStackPile(c.pile))) f = 1;
    return f;
}

int32_t cardCornerSegments(const CardSide& c) {
    const int32_t quality = graphicsQuality();
    int32_t h = quality >= 1 && quality <= 5 ? quality : 4;
    if (gameMode == 0) h += 1;
    if (cardDetailReduced != 0) h = std::min(h, 2);
    if (h > 1 && (c.pile == 1 || c.pile == 11)) h += 1;
    if (c.belowStockTop) h = std::min(h, 4);
    if (pickingActive != 0) h = std::min(h, 2);
    return h;
}

float cardBend(const CardSide& c, int32_t axis, float s, float t) {
    if (c.side == 1) t = 1 - t;
    float dx = 0, dy = 0, dz = 0;
    if (c.crosswise == 0) {
        const float h = c.bend * (1 - t * c.taper);
        const float l = 2 * s - 1;
        dy = -l * l * l * h * h / 6400;
        dz = l * l * h / 100;
    } else {
        const float h = c.height != 0 ? c.bend * (1 - s * c.taper) * c.width / c.height : 0.0f;
        const float l = 2 * t - 1;
        dx = -l * l * l * h * h / 6400;
        dz = l * l * h / 100;
    }
    if (c.side == 1) dz = -dz;
    return axis == 1 ? dx : axis == 2 ? dy : axis == 3 ? dz : 0.0f;
}

void cardTexCoordOf(const CardSide& c, float s, float t, float& u, float& v) {
    const bool stockToDisplay = c.pile == 11 && c.flying && c.toPile == -1;
    if (stockToDisplay != (c.mirrored != 0)) {
        t = 1 - t;
        s = 1 - s;
    }
    u = t, v = s;
}

void cardTexCoord(const CardSide& c, float s, float t) {
    float u = 0, v = 0;
    cardTexCoordOf(c, s, t, u, v);
    gl::t().TexCoord2f(u, v);
}

void cardVertexColour(const CardSide& c, float t, float s) {
    std::array<float, 4> colour{};
    if (cardVertexColourOf(c, t, s, colour)) gl::t().Color4f(colour[0], colour[1], colour[2], colour[3]);
}

bool cardVertexColourOf(const CardSide& c, float t, float s, std::array<float, 4>& out) {
    float brightness = c.brightness;
    if (c.glowFlag && c.glow > 0) brightness = std::max(std::min(1.0f, 3 * c.glow), brightness);
    const float shade = gradientShade(c, t, s);
    float alpha = 1;
    const bool fadingGame = isGame(gameid::kZibZib) || isGame(gameid::kSkat) || isGame(gameid::kDoppelkopf) ||
                            isGame(gameid::kSchafkopf);
    if (fadingGame && !ctlview::tutorialActive()) alpha = 1.28f * brightness - 0.22f;
    bool coloured = renderPass == 0;
    if (renderPass == 0) {
        if (c.pile == 12) {
            float tt = t, ss = s;
            if (isGame(gameid::kZibZib)) {
                tt = 0.3f * tt;
                ss = 1 - 0.3f * ss;
            }
            const float v = (1 - tt) * 0.35f + ss * 0.65f;
            const bool brightTrick = fadingGame || isGame(gameid::kHearts);
            const float l = brightTrick ? 0.5f : 0.4f, m = brightTrick ? 0.4f : 0.55f;
            const float grey = (shade * v * l + (shade + v) * 0.1f + m) * (alpha + 0.1f);
            out = {grey, grey, grey, alpha};
        } else if (c.pile != 1) {
            if (envParam.fadeMode == 2 || brightness >= 1) {
                const float b = 1 - (1 - brightness) * 1.35f;
                const float grey = shade * b * 0.8f + (shade + b) * 0.1f;
                out = {grey, grey, grey, 1};
            } else if (envParam.fadeMode == 3) {
                // The player chose see-through cards.
                out = {shade, shade, shade, brightness};
            } else {
                // A dimmed card (the stock the player may not draw from, a folded seat's cards)
                // is darkened but stays opaque, as the own hand's cards are: through a
                // see-through card the cloth and the cards under it would show. Over a deep
                // stack this is the colour the see-through cards blended to.
                const float grey = brightness * shade * 0.8f + (brightness + shade) * 0.1f;
                out = {grey, grey, grey, 1};
            }
        } else if (c.flying && (c.toPile == 11 || c.toPile == 12 || c.toPile == 13)) {
            out = {1, 1, 1, alpha};
        } else {
            const float v = (1 - t) * 0.35f + s * 0.65f;
            float grey = shade * v * 1.2f - 0.4f + (shade + v) * 0.1f;
            if (ctlview::tutorialActive() && ctlview::phase() == 9) {
                // The tutorial's hand stays readable in its darker scene.
                if (grey < 0.5f) grey = std::max(1.1f * grey + 0.05f, 0.4f);
                if (grey < 0.4f) grey = std::max(1.1f * grey + 0.05f, 0.3f);
                if (grey < 0.3f) grey = std::max(1.1f * grey + 0.05f, 0.2f);
            }
            // A card of the player's own hand that may not be played is darkened by its
            // brightness but stays opaque: through a see-through card the cloth and the cards
            // under it would show, and its own rank and suit would be hard to read.
            const float lit = fadingGame && !ctlview::tutorialActive() ? 1.28f - 0.22f : 1.0f;
            grey = std::min((lit + 0.1f) * grey + 0.6f, 1.0f) * std::min(brightness, 1.0f);
            out = {grey, grey, grey, 1};
        }
    }
    return panelColour(c, shade, t, s, out) || coloured;
}

bool cardColourOpaque(const CardSide& c) {
    if (c.pile < 1 || c.pile > 16 || c.pile == 14) return false;
    // The own hand's cards are opaque but on their way to the table.
    if (c.pile == 1) return !(c.flying && (c.toPile == 11 || c.toPile == 12 || c.toPile == 13));
    float brightness = c.brightness;
    if (c.glowFlag && c.glow > 0) brightness = std::max(std::min(1.0f, 3 * c.glow), brightness);
    const bool fadingGame = isGame(gameid::kZibZib) || isGame(gameid::kSkat) || isGame(gameid::kDoppelkopf) ||
                            isGame(gameid::kSchafkopf);
    if (c.pile == 12) {
        const bool panel = gameentry::running().lastTrickPanelFade() > 0 &&
                           (isGame(gameid::kDoppelkopf) || isGame(gameid::kSchafkopf));
        return panel || !fadingGame || ctlview::tutorialActive() || 1.28f * brightness - 0.22f >= 1;
    }
    return envParam.fadeMode != 3 || brightness >= 1;
}

void drawCardSurface(const CardSide& c, CardMeshPoints* points) {
    kept = isShadowPass() ? nullptr : points;
    walkSide(c);
    kept = nullptr;
}

void drawCardWall(const CardSide& c, const std::array<float, 3>& d) {
    if (isShadowPass()) return;
    // The outline as the two ends walk it, once round.
    std::vector<std::array<float, 2>> outline;
    const int32_t h = cardCornerSegments(c);
    auto add = [&outline](float s, float t) { outline.push_back({s, t}); };
    if (c.crosswise == 0) {
        walkCorner(c, 0, 0, h, false, add);
        walkCorner(c, 0, 1, h, true, add);
        walkCorner(c, 1, 1, h, false, add);
        walkCorner(c, 1, 0, h, true, add);
    } else {
        walkCorner(c, 1, 0, h, true, add);
        walkCorner(c, 0, 0, h, false, add);
        walkCorner(c, 0, 1, h, true, add);
        walkCorner(c, 1, 1, h, false, add);
    }
    outline.push_back(outline.front());
    auto& g = gl::t();
    g.Begin(GL_QUAD_STRIP);
    // The outline runs counter-clockwise seen from the side's front: with the end of each pair
    // nearer that front first, the wall's outer faces are wound to the front as the side's own
    // faces are (face culling keeps what faces the eye).
    const bool towardsFront = d[2] >= 0;
    for (const auto& st : outline) {
        const MeshPoint p = meshPoint(c, st[0], st[1]);
        MeshPoint other = p;
        other.x += d[0], other.y += d[1], other.z += d[2];
        send(towardsFront ? other : p);
        send(towardsFront ? p : other);
    }
    g.End();
}

void clearCardOutline() {
    cardOutline.firstCount = 0;
    cardOutline.secondCount = 0;
}

void collectCardOutline(const CardSide& c) {
    walkSide(c);
}

std::array<double, 16> captureModelView() {
    std::array<double, 16> m{};
    gl::t().PushMatrix();
    gl::t().GetDoublev(GL_MODELVIEW_MATRIX, m.data());
    gl::t().PopMatrix();
    return m;
}

void drawCardShadowVolume(const CardSide& c) {
    const CardOutline& o = cardOutline;
    if (o.firstCount == 0) return;
    auto& g = gl::t();
    // Which way the card faces the light decides the face each stencil pass culls.
    const bool facesLight = squaredDistanceAt(0.1f) < squaredDistanceAt(-0.1f);
    const bool cullFront = facesLight == (shadowVolumeFront == 1);
    g.CullFace(cullFront ? GL_FRONT : GL_BACK);
    g.Disable(GL_TEXTURE_2D);
    g.Color4f(1, 1, 1, 1);
    g.Disable(GL_BLEND);
    g.Begin(GL_QUAD_STRIP);
    const bool stack = isStackPile(c.pile);
    if (!(stack && c.index == 1 && !c.flying)) {
        // The light in the card's own space: the inverse rotation turns the light's offset.
        const auto m = captureModelView();
        const double lw[3] = {40 - m[12], 20 - m[13], 20 - m[14]};
        std::array<float, 3> light{};
        for (int i = 0; i < 3; ++i)
            light[i] = static_cast<float>(m[i * 4 + 0] * lw[0] + m[i * 4 + 1] * lw[1] + m[i * 4 + 2] * lw[2]);
        const float yScale = stack && lowQuality() ? 0.99f : 1.0f;
        for (int32_t i = 0; i < o.firstCount; ++i)
            vertex(o.first[i], light, yScale);
        for (int32_t i = o.secondCount - 1; i >= 0; --i)
            vertex(o.second[i], light, yScale);
        vertex(o.first[0], light, yScale);
    }
    g.End();
    g.Disable(GL_BLEND);
    setGLCap(GL_CULL_FACE);
}

}  // namespace glu
