#include "core/draw/glu_pick.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/cards/cards.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_background.h"
#include "core/draw/glu_cardtextures.h"
#include "core/draw/glu_frame.h"
#include "core/table/camera.h"
#include "core/table/glu_picking.h"
#include "platform/gl.h"
#include "platform/glselect.h"

namespace glu {

namespace {

constexpr int kSelectSize = 100;

Selection selection = Selection::cpu;

// The last selection's answer and what it was found from.
struct LastSelection {
    bool valid = false;
    uint64_t inputs = 0;
    int32_t hits = 0;
    std::array<GLuint, kSelectSize> buffer{};
};
LastSelection last;

// FNV-1a over the bytes of plain values.
struct Stamp {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <typename T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
};

// Everything the picking frame's hits depend on: the pointer, the view, the seats and flags the
// pile walk asks, and every card of every seat and pile with its pose and flight (a card in
// flight or being raised changes it every frame).
uint64_t pickingInputs(int32_t x, int32_t y, const std::array<GLint, 4>& viewport) {
    Stamp s;
    s.add(x), s.add(y), s.add(viewport), s.add(gl::t().IsEnabled(GL_CULL_FACE));
    s.add(drawseam::fieldOfView()), s.add(appseam::windowAspect());
    s.add(camera::modelView(camera::currentView()).m);
    s.add(gameid::running()), s.add(ctlview::akspieler()), s.add(ctlview::mayDraw()), s.add(ctlview::mayPlayCard());
    s.add(ctlview::drawPile()), s.add(ctlview::drawPile2()), s.add(ctlview::phase()), s.add(ctlview::stepCounter()), s.add(ctlview::awaitArrival());
    s.add(ctlview::tutorialActive()), s.add(ctlview::cardScale()), s.add(ctlview::meldsDirty()), s.add(turnState);
    s.add(drawseam::viewerSeat()), s.add(drawseam::showFaces()), s.add(drawseam::hideCards()), s.add(drawseam::quality());
    s.add(ctlview::oldMaidDrawFromAny());
    s.add(cardWidth), s.add(cardHeight);
    s.add(drawseam::chipStamp());
    for (const auto* piles : {&spieler, &spielerView})
        for (int32_t p = 1; p <= 20; ++p) {
            const TSpieler& pile = (*piles)[p];
            s.add(pile.count), s.add(pile.id), s.add(pile.basePose), s.add(pile.pose);
            s.add(pile.animActive), s.add(pile.animProgress);
            for (int32_t i = 1; i <= std::clamp(pile.count, 0, 200); ++i) s.add(pile.k[i]);
        }
    return s.h;
}

void loadProjection(bool pick, int32_t x, int32_t y, const std::array<GLint, 4>& viewport) {
    auto& g = gl::t();
    g.MatrixMode(GL_PROJECTION);
    g.LoadIdentity();
    if (pick) {
        GLint vp[4] = {viewport[0], viewport[1], viewport[2], viewport[3]};
        g.gluPickMatrix(x, viewport[3] - y, 1, 1, vp);
    }
    g.gluPerspective(drawseam::fieldOfView() * 3 / 4, appseam::windowAspect(), 1, 50);
    g.MatrixMode(GL_MODELVIEW);
}

// The first name of each hit record (count, depth min, depth max, names...).
std::vector<int32_t> hitNames(const std::array<GLuint, kSelectSize>& buffer, int32_t hits) {
    std::vector<int32_t> names;
    size_t p = 0;
    for (int32_t h = 0; h < hits && p + 3 <= buffer.size(); ++h) {
        const GLuint n = buffer[p];
        if (n > 0 && p + 3 < buffer.size()) names.push_back(static_cast<int32_t>(buffer[p + 3]));
        p += 3 + n;
    }
    return names;
}

// Of all hits, the one picking means: the viewer's lowest name, or for seat 1 the highest name
// below the meld table's and the front-most meld card.
int32_t chooseHit(const std::vector<int32_t>& names) {
    const bool oldMaid = gameid::running() == gameid::kOldMaid;
    const bool lowest = drawseam::viewerSeat() != 1 || oldMaid;
    int32_t e = lowest ? 9999 : 0;
    for (int32_t v : names) {
        if (lowest)
            e = std::min(e, v);
        else if (v < 2400 || isMeldCardInFront(v - 2400, e - 2400))
            e = std::max(e, v);
    }
    // A hand card wins over the meld card behind it, while the hand's cards take clicks: at the
    // draw a hand card edge over the stock would swallow the click the player meant for the pile.
    const bool handTakesClicks = ctlview::mayPlayCard() || ctlview::multiSelect();
    if (gameid::running() == gameid::kCanasta && e > 200 && handTakesClicks) {
        for (int32_t v : names)
            if (v >= 100 && v <= 200) e = v;
    }
    return e;
}

// Turns the chosen name into the picked object, pile and slot.
int32_t decode(int32_t e) {
    if (e < 100) return 0;
    if (e >= 101 && e <= 1999) {
        if (gameid::running() == gameid::kOldMaid) {
            pickedPile = e / 100;
            return e % 100;
        }
        return e - 100;
    }
    if (e > 2200) {
        if (e >= 2600) {
            pickedSlot = e - 2600;
            pickedPile = 13;
        } else if (e < 2400) {
            pickedSlot = e - 2200;
            pickedPile = 11;
        } else {
            pickedSlot = e - 2400;
            pickedPile = 12;
        }
        // Piles 14 to 16 answer names from 2800 up: their cards are not for the player to pick.
        if (pickedSlot > 200) pickedSlot = pickedPile = 0;
        return 0;
    }
    return e;
}

// The picking frame in selection mode around (x, y): the hit count GL's selection answers
// (negative on overflow) and its records in the buffer.
int32_t selectHits(int32_t x, int32_t y, std::array<GLint, 4>& viewport, std::array<GLuint, kSelectSize>& buffer) {
    auto& g = gl::t();
    g.GetIntegerv(GL_VIEWPORT, viewport.data());
    g.SelectBuffer(kSelectSize, buffer.data());
    g.RenderMode(GL_SELECT);
    setBackgroundGrey(0);
    g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    loadProjection(true, x, y, viewport);
    g.LoadIdentity();
    g.InitNames();
    g.PushName(0);
    drawFrame(1, 0);
    g.LoadName(0);
    return g.RenderMode(GL_RENDER);
}

}  // namespace

void setSelection(Selection s) { selection = s; }

int32_t pickObject(int32_t x, int32_t y) {
    pickingActive = 1;
    std::array<GLint, 4> viewport{};
    const int32_t ak = ctlview::akspieler();
    // In a chip game the player's own chip stacks are what he points at on his turn: they lift
    // under the pointer and take a click, though no card may be drawn or played.
    const bool mayAct = drawseam::isHumanSeat(ak) && turnState == 1 &&
                        (ctlview::mayDraw() || ctlview::mayPlayCard() || drawseam::isChipGame());
    if (mayAct) {
        std::array<GLuint, kSelectSize> buffer{};
        int32_t hits = 0;
        if (selection == Selection::gl) {
            hits = selectHits(x, y, viewport, buffer);
        } else {
            // The selection runs again only when the pointer or the table changed.
            gl::t().GetIntegerv(GL_VIEWPORT, viewport.data());
            const uint64_t inputs = pickingInputs(x, y, viewport);
            if (!last.valid || last.inputs != inputs) {
                gl::CpuSelection cpu;
                last.hits = selectHits(x, y, viewport, last.buffer);
                last.inputs = inputs;
                last.valid = true;
            } else {
                setBackgroundGrey(0);  // as the selection leaves it
            }
            hits = last.hits;
            buffer = last.buffer;
        }
        if (hits < 0) hits = 1;  // the buffer overflowed: take what it holds

        prevPickedSlot = pickedSlot;
        pickedSlot = 0;
        prevPickedPile = pickedPile;
        pickedPile = 0;
        if (hits == 0) {
            drawseam::setHover(0);
            lastPick = 0;
            if (!drawseam::keyboardNavigation()) pickedObject = 0;
        } else {
            const std::vector<int32_t> names = hitNames(buffer, hits);
            std::string text = std::to_string(hits) + " ";
            for (int32_t v : names)
                text += "s" + std::to_string(v) + ",";
            drawseam::debugText(text);
            const int32_t e = chooseHit(names);
            drawseam::setHover(e);
            const int32_t object = decode(e);
            drawseam::endKeyboardNavigation();
            pickedObject = object;
            if (forcedPick != 0) {
                pickedObject = forcedPick;
                forcedPick = 0;
            }
            lastPick = object;
        }
    }
    loadProjection(false, x, y, viewport);
    pickingActive = 0;
    return pickedObject;
}

}  // namespace glu
