#include "core/draw/glu_frame.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/cards/cards.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_backdrop.h"
#include "core/draw/glu_cardmesh.h"
#include "core/draw/glu_drawcard.h"
#include "core/draw/glu_drawstate.h"
#include "core/draw/glu_glcap.h"
#include "core/draw/glu_piles.h"
#include "core/draw/glu_stencil.h"
#include "core/draw/glu_table.h"
#include "core/draw/glu_unseen.h"
#include "core/table/envparam.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_layout.h"
#include "core/table/glu_picking.h"
#include "core/table/tableview_labels.h"
#include "platform/gl.h"
#include "platform/glbatch.h"

namespace glu {

namespace {

// Drawing that cannot change a pixel is left out (tests switch it off for the full picture).
bool skipUnseen = true;
// Whether the see-through table's depth can decide a pixel of this frame (see drawFrame).
bool clothDepthSeen = true;
// A stack's cards between its lowest and the one under its top are drawn as their wall (tests
// switch it off to draw each card).
bool stackWalls = true;

// Where each pile's cards reached in the colour pass (drawnPileReach).
std::array<PixelRect, kPileCount + 1> pileReach;

// Everything the table frame colours lies within a few units of the eye (the table's corners are
// less than 5 away); only the shadow darkening reaches further, in black. A linear fog that begins
// beyond that, in black, leaves every pixel as it is.
bool fogNeverReaches() {
    auto& g = gl::t();
    if (g.IsEnabled(GL_FOG) != GL_TRUE) return false;
    GLint mode = 0;
    g.GetIntegerv(GL_FOG_MODE, &mode);
    GLfloat start = 0, colour[4] = {1, 1, 1, 1};
    g.GetFloatv(GL_FOG_START, &start);
    g.GetFloatv(GL_FOG_COLOR, colour);
    return mode == GL_LINEAR && start >= 10 && colour[0] == 0 && colour[1] == 0 && colour[2] == 0;
}

// The environment picture over the whole window, at alpha: where it is drawn, the table is
// empty (the table surface never shows; the picture behind it is the table). `copied`: taken
// from the kept picture where it can be (see drawBackdropCopied; `overFollows` as there).
void drawBackdrop(float alpha, bool copied, bool overFollows) {
    auto& g = gl::t();
    g.DepthMask(0);
    g.Color4f(1, 1, 1, 1);
    g.Disable(GL_DEPTH_TEST);
    g.Disable(GL_LIGHTING);
    g.Enable(GL_TEXTURE_2D);
    const int32_t view = envParam.view;
    envParam.view = 2;
    const float mx = drawseam::wideMarginX(), my = drawseam::wideMarginY(), oy = drawseam::originY();
    auto quad = [mx, my, oy, alpha] {
        drawseam::drawSprite(drawseam::backdropTexture(), -mx, oy, 808 + 2 * mx, 608 + 2 * my, alpha);
    };
    if (copied)
        drawBackdropCopied(quad, {mx, my, oy}, overFollows);
    else
        quad();
    envParam.view = view;
    g.Enable(GL_DEPTH_TEST);
    g.DepthMask(1);
}

void drawTableLayer(uint8_t subLayer) {
    auto& g = gl::t();
    if (subLayer != 0 && subLayer != 1 && subLayer != 6 && subLayer != 7 && subLayer != 8) return;
    setupCamera();
    if (subLayer == 1) {
        g.Disable(GL_LIGHTING);
        setGLCap(GL_TEXTURE_2D);
        setGLCap(GL_BLEND);
        g.BlendFunc(GL_DST_COLOR, GL_SRC_COLOR);
        g.Color4f(1, 1, 1, 1);
        g.Disable(GL_DEPTH_TEST);
        // The light map: the shell loads none.
        g.BindTexture(GL_TEXTURE_2D, 0);
        setGLCap(GL_LIGHTING);
        g.DepthMask(0);
        drawseam::drawNamePlates(0);
        g.Enable(GL_DEPTH_TEST);
        g.DepthMask(1);
    } else {
        if (subLayer == 0) {
            setGLCap(GL_TEXTURE_2D);
            g.Color4f(1, 1, 1, 1);
            g.Disable(GL_BLEND);
        } else if (subLayer == 6 || subLayer == 7) {
            g.Disable(GL_TEXTURE_2D);
            g.Color4f(1, 1, 1, 1);
            g.Disable(GL_BLEND);
            g.Disable(GL_LIGHTING);
        }
        // The table texture: this build has none.
        if (subLayer != 8) g.BindTexture(GL_TEXTURE_2D, 0);
        setupTableTransform();
        // Blended at alpha 0 the surface leaves every colour as it is and only lays the table's
        // depth: its colours need not be worked out.
        const bool depthOnly =
            subLayer == 0 && skipUnseen && envParam.transparenz >= 99 && g.IsEnabled(GL_BLEND) == GL_TRUE;
        if (depthOnly) g.ColorMask(0, 0, 0, 0);
        // Coloured, the cloth lies between the backdrop and the portraits.
        if (!depthOnly) leaveBackdropCopy();
        if (!depthOnly || clothDepthSeen) drawTableSurface(subLayer == 0 || subLayer == 8);
        if (depthOnly) g.ColorMask(1, 1, 1, 1);
    }
    setGLCap(GL_LIGHTING);
    setGLCap(GL_DEPTH_TEST);
}

void drawPilesLayer(uint8_t subLayer) {
    switch (subLayer) {
        case 2:
            cardDetailReduced = 0, renderPass = 0;
            break;
        case 4:
            cardDetailReduced = lowQuality(), renderPass = 4;
            break;
        case 6:
        case 7:
            cardDetailReduced = 1, renderPass = 1;
            break;
        case 8:
            cardDetailReduced = 0, renderPass = 3;
            break;
        default:
            return;
    }
    drawPiles(1, -1);
}

void drawChipLayer(uint8_t subLayer) {
    if (!drawseam::isChipGame()) return;
    if (subLayer == 2) renderPass = 0;
    if (subLayer == 4) renderPass = 4;
    if (subLayer == 8) renderPass = 3;
    if (renderPass == 0 || renderPass == 2 || renderPass == 3 || renderPass == 4)
        drawseam::drawChips(renderPass);
}

bool doppelkopfLike(int32_t game) {
    return game == gameid::kDoppelkopf || game == gameid::kSchafkopf;
}

// Turns the bubble from the seat's pose towards the viewer.
void chatSeatTransform(int32_t seat) {
    auto& g = gl::t();
    const int32_t game = gameid::running();
    if (seat == 1) {
        g.Translatef(0.398406f, -0.0398406f, 0);
        g.Rotatef(17, 1, 0, 0);
        if (doppelkopfLike(game)) g.Translatef(0.179283f, 0, 0);
        return;
    }
    if (doppelkopfLike(game)) {
        g.Translatef(-0.318725f, -0.438247f, 0);
        g.Rotatef(-60, 1, 0, 0);
        const int32_t code = seatCode(seat);
        if (code >= 3 && code <= 5) {
            g.Translatef(0, -0.557769f, 0);
            g.Translatef(-0.0398406f, 0.398406f, 0);
            g.Rotatef(6, 0, 0, 1);
        } else if (code == 2) {
            g.Rotatef(-80, 0, 0, 1);
            g.Translatef(-0.448207f, 0.0199203f, 0);
            g.Translatef(-0.219124f, 0.239044f, 0);
            g.Rotatef(16, 1, 0, 0);
            g.Rotatef(-25, 0, 1, 0);
            g.Rotatef(3.5f, 0, 0, 1);
        } else if (code == 6) {
            g.Rotatef(75, 0, 0, 1);
            g.Translatef(-0.468127f, -0.418327f, 0);
            g.Translatef(0.448207f, 0.119522f, 0);
            g.Rotatef(16, 1, 0, 0);
            g.Rotatef(36, 0, 1, 0);
            g.Rotatef(8, 0, 0, 1);
        }
    } else if (game == gameid::kSkat && seat == 2) {
        g.Translatef(-0.278884f, -0.488048f, 0);
        g.Rotatef(-21, 0, 1, 0);
    } else if (game == gameid::kSkat && seat == 3) {
        g.Translatef(-0.219124f, -0.448207f, 0);
        g.Rotatef(21, 0, 1, 0);
    } else if (game == gameid::kZibZib || game == gameid::kSchwimmen || game == gameid::kRomme ||
               game == gameid::kCanasta) {
        g.Translatef(-0.318725f, -0.438247f, 0);
    }
}

void drawChatLayer(uint8_t subLayer) {
    renderPass = 6;
    if (drawseam::chatWithoutDepth()) gl::t().Disable(GL_DEPTH_TEST);
    if (subLayer == 4) renderPass = 4;
    drawseam::drawText("", 1, 1, 1, 0);
    netseam::Session* session = netseam::session();
    if (session != nullptr && session->isNetworkGame()) {
        for (int32_t seat = 1; seat <= playerCount; ++seat) {
            std::string text = drawseam::chatText(session->toNetworkSeat(seat));
            if (session->isSeatLost(seat, false, false)) text.clear();
            if (text.empty()) {
                drawseam::setChatBubbleVisible(seat, false);
                continue;
            }
            drawseam::setChatBubbleVisible(seat, true);
            drawseam::placeBubble(seat);
            chatSeatTransform(seat);
            drawseam::drawBubbleText(text, seat, drawseam::chatBubbleFade(seat));
            if (doppelkopfLike(gameid::running()) && (seat == 2 || seat == 4))
                gl::t().Scalef(1.11111f, 1.11111f, 1.11111f);
        }
    }
    if (!isLastTrickShown()) drawPiles(1, 17);
}

void layer(uint8_t a, uint8_t b, uint8_t textOnly, uint8_t value = 0) {
    drawSceneLayer(a, b, value, textOnly);
}

void drawChatForPanel() {
    drawSceneLayer(7, 2, 0, 0);
}

// --- Only what can be seen ----------------------------------------------------------------------

// The sides of the table pile being walked in the colour pass, held back until it ends.
struct Holding {
    bool on = false;
    std::vector<HeldSide> sides;
};
Holding holding;

void holdOrDrawCard(int32_t texture, uint8_t crosswise, uint8_t side, float x, float y, float z, float width,
                    float height, float cornerSize, float bend, float taper, float angleA, float angleB, float angleC,
                    int32_t unused, int32_t pile, int32_t index, uint8_t dim) {
    if (!holding.on) {
        drawCard(texture, crosswise, side, x, y, z, width, height, cornerSize, bend, taper, angleA, angleB, angleC,
                 unused, pile, index, dim);
        return;
    }
    holding.sides.push_back({texture, crosswise, side, x, y, z, width, height, cornerSize, bend, taper, angleA,
                             angleB, angleC, unused, pile, index, dim, pickName});
}

void beginPile(int32_t pile) {
    holding.on = (skipUnseen || stackWalls) && renderPass == 0 && pickingActive == 0 && pile != 17;
    holding.sides.clear();
}

void drawWhole(const HeldSide& h) {
    pickName = h.pickName;
    if (h.wall) {
        SideKept kept;
        drawHeldSide(h, kept);
        return;
    }
    drawCard(h.texture, h.crosswise, h.side, h.x, h.y, h.z, h.width, h.height, h.cornerSize, h.bend, h.taper,
             h.angleA, h.angleB, h.angleC, h.unused, h.pile, h.index, h.dim);
}

// Draws the held sides in their order, each outside the part a side drawn after it alone
// decides; the sides that share that part (a stack under its top card) one clipped run, one
// rectangle around that part after the other (a new scissor box costs the renderer more than a
// new model-view). A side's first draw keeps its model-view and mesh for its draws in the other
// rectangles. A clipped draw sends only the pieces of the side's mesh that reach its rectangle:
// the vertices of the others would cost the renderer without a pixel to show for it.
//
// A stack's cards between its lowest and the one under its top are drawn as their wall, right
// after the lowest card and wherever it is drawn: the wall lies between that card and the one
// under the top, so whatever hides both hides it.
void endPile(int32_t pile) {
    if (!holding.on) return;
    holding.on = false;
    std::vector<HeldSide> sides = std::move(holding.sides);
    holding.sides.clear();
    if (pile >= 1 && pile <= kPileCount) {
        PixelRect& reach = pileReach[static_cast<size_t>(pile)];
        for (const HeldSide& h : sides) {
            const PixelRect r = reachOfSide(h);
            if (r.empty()) continue;
            reach = reach.empty() ? r
                                  : PixelRect{std::min(reach.x0, r.x0), std::min(reach.y0, r.y0), std::max(reach.x1, r.x1),
                                              std::max(reach.y1, r.y1)};
        }
    }
    const int32_t walkedName = pickName;
    const StackWall wall = stackWalls ? stackWallOf(sides) : StackWall();
    if (wall.made) sides = {sides.front(), sides[sides.size() - 2], sides.back()};
    if (!skipUnseen) {
        for (size_t i = 0; i < sides.size(); ++i) {
            drawWhole(sides[i]);
            if (i == 0 && wall.made) drawWhole(wall.side);
        }
        pickName = walkedName;
        return;
    }
    const PileCover cover = coverOfPile(sides);
    auto& g = gl::t();
    PixelRect window;
    // Kept for the process: the sides' lists keep their room from one frame to the next.
    static std::vector<SideKept> kept;
    for (size_t i = 0; i < sides.size();) {
        const HeldSide& h = sides[i];
        const PixelRect under = i < cover.under.size() ? cover.under[i] : PixelRect();
        if (under.empty()) {
            drawWhole(h);
            if (i == 0 && wall.made) drawWhole(wall.side);
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < cover.under.size() && cover.under[end] == under)
            ++end;
        if (window.empty()) {
            GLint view[4] = {};
            g.GetIntegerv(GL_VIEWPORT, view);
            window = {view[0], view[1], view[0] + view[2], view[1] + view[3]};
        }
        if (kept.size() < end - i) kept.resize(end - i);
        for (size_t k = i; k < end; ++k)
            kept[k - i].forget();
        SideKept wallKept;
        // The wall reaches from the lowest card's pixels to those of the card under the top.
        PixelRect wallReach;
        if (wall.made && cover.reach.size() >= 2) {
            const PixelRect& a = cover.reach[0];
            const PixelRect& b = cover.reach[1];
            wallReach = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
        }
        g.Enable(GL_SCISSOR_TEST);
        for (const PixelRect& part : around(under, window)) {
            g.Scissor(part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0);
            for (size_t k = i; k < end; ++k) {
                cardPieces = cover.piecesMeeting(k, part);
                if (cardPieces != 0) {
                    pickName = sides[k].pickName;
                    drawHeldSide(sides[k], kept[k - i]);
                }
                if (k == 0 && wall.made && wallReach.meets(part)) {
                    pickName = wall.side.pickName;
                    drawHeldSide(wall.side, wallKept);
                }
            }
        }
        cardPieces = kAllPieces;
        g.Disable(GL_SCISSOR_TEST);
        i = end;
    }
    pickName = walkedName;
}

}  // namespace

void coverTable(float alpha) {
    drawBackdrop(alpha, false, false);
}

PixelRect drawnTrickReach() {
    return drawnPileReach(pileTrick);
}

PixelRect drawnPileReach(int32_t pile) {
    return pile >= 1 && pile <= kPileCount ? pileReach[static_cast<size_t>(pile)] : PixelRect();
}

void setSkipUnseen(bool skip) {
    skipUnseen = skip;
}

void setStackWalls(bool walls) {
    stackWalls = walls;
}

void drawPiles(int32_t first, int32_t onlyPile) {
    (void)first;
    // A colour pass's walk finds the piles it walks anew (both its sweeps add to them).
    if (renderPass == 0 && pickingActive == 0) {
        if (onlyPile >= 1 && onlyPile <= kPileCount)
            pileReach[static_cast<size_t>(onlyPile)] = PixelRect();
        else
            pileReach.fill(PixelRect());
    }
    // The chat layer walks pile 17 inside a walk: the outer walk's held sides wait for it.
    Holding outer = std::move(holding);
    holding = Holding();
    walkPiles(onlyPile, {holdOrDrawCard, drawChatForPanel, beginPile, endPile});
    holding = std::move(outer);
}

void drawSceneLayer(uint8_t layerId, uint8_t subLayer, uint8_t value, uint8_t textOnly) {
    (void)value;
    if (textOnly != 0) {
        setupCamera();
        gl::t().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawseam::drawText("1234567890", 10, 10, 1, 2);
        return;
    }
    switch (layerId) {
        case 1:
            drawTableLayer(subLayer);
            break;
        case 2:
            drawPilesLayer(subLayer);
            break;
        case 3:
            drawChipLayer(subLayer);
            break;
        case 4:
            cardDetailReduced = lowQuality();
            renderPass = 2;
            drawPiles(1, -1);
            drawseam::drawChips(2);
            break;
        case 5:
            if (gameMode != 0 && drawseam::shadowActive())
                darkenShadowsSoft();
            else
                darkenShadows();
            break;
        case 7:
            drawChatLayer(subLayer);
            break;
        default:
            break;
    }
}

void drawFrame(uint8_t frameType, uint8_t textOnly) {
    auto& g = gl::t();
    bool reflect = frameType == 4 || frameType == 5;
    bool shadows = frameType == 2 || frameType == 5;
    if (reflect && (envParam.paramLoaded == 0 || envParam.reflection == 0)) reflect = false;
    if (drawseam::effectsOff()) reflect = shadows = false;
    if (frameType == 1) {
        layer(2, 7, textOnly);
        // The chip stacks a click takes answer the picking under their stack ids.
        if (drawseam::isChipGame()) drawseam::drawChips(1);
        return;
    }
    // A pile this frame does not draw reaches nothing.
    pileReach.fill(PixelRect());
    // The renderer works out its pipeline again after every switch, even one taken back before
    // the next draw (each card switches texturing and blending on and off again).
    std::optional<gl::StateBatch> batch;
    if (skipUnseen) batch.emplace();
    const bool fogOff = skipUnseen && fogNeverReaches();
    if (fogOff) g.Disable(GL_FOG);
    // The portraits lie on the backdrop before anything else colours the window: both may come
    // from one kept picture. Their drawing runs twice for it, and both runs show one mood a seat.
    const tableview::SeatMoodsHeld moods;
    const bool overFollows = skipUnseen && !reflect && textOnly == 0;
    drawBackdrop(1, skipUnseen, overFollows);
    // The chip games draw nothing below the cloth (the chips stand on it, the cards lie and fly
    // above it) and the portraits, plates and labels in front of everything: in a frame without
    // shadow volumes, which fall on it, the see-through table's depth hides nothing, and laying it
    // costs the renderer every pixel of the table.
    clothDepthSeen = !skipUnseen || shadows || reflect || !drawseam::isChipGame();
    if (!reflect) {
        layer(1, 0, textOnly);
        if (overFollows)
            drawOverBackdropCopied([textOnly] { layer(1, 1, textOnly); });
        else
            layer(1, 1, textOnly);
    } else {
        g.DepthMask(0);
        layer(1, 0, textOnly);
        layer(1, 1, textOnly);
        g.DepthMask(1);
        beginReflectionMask();
        layer(1, 7, textOnly, 1);
        beginReflectedDraw();
        layer(3, 4, textOnly);
        layer(2, 4, textOnly);
        endReflection();
        g.ColorMask(0, 0, 0, 0);
        layer(1, 6, textOnly);
        g.ColorMask(1, 1, 1, 1);
    }
    // Only this frame's table layer goes without it.
    clothDepthSeen = true;
    layer(2, 2, textOnly);
    layer(3, 2, textOnly);
    if (shadows) {
        beginShadowVolumeFront();
        layer(4, 2, textOnly);
        beginShadowVolumeBack();
        layer(4, 2, textOnly);
        beginShadowDarken();
        const bool soft = drawseam::shadowActive();
        g.Disable(GL_DEPTH_TEST);
        if (soft) {
            g.DrawBuffer(GL_AUX0);
            g.ClearColor(1, 1, 1, 1);
            g.Clear(GL_COLOR_BUFFER_BIT);
            g.ClearColor(0, 0, 0, 1);
            layer(5, 2, textOnly);
            g.DrawBuffer(GL_BACK);
            setGLCap(GL_DEPTH_TEST);
        } else {
            layer(5, 2, textOnly);
            g.Enable(GL_DEPTH_TEST);
        }
        endShadows();
        if (soft) drawseam::renderToTexture(1);
    }
    if (drawseam::overlay()) {
        g.DepthFunc(GL_LEQUAL);
        if (!isLastTrickShown()) layer(7, 2, textOnly);
    }
    // The name plates after the cards are flat and unlit; the frame hands on a lit scene.
    setGLCap(GL_LIGHTING);
    if (fogOff) g.Enable(GL_FOG);
}

}  // namespace glu
