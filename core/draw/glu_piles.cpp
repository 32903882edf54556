#include "core/draw/glu_piles.h"

#include <algorithm>
#include <initializer_list>

#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/meldseam.h"
#include "core/cards/cards.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_drawstate.h"
#include "core/table/gameentry.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_picking.h"
#include "platform/gl.h"

namespace glu {

namespace {

using namespace gameid;

constexpr float kCorner = 5;

bool isGame(std::initializer_list<int32_t> games) {
    const int32_t g = running();
    for (int32_t x : games)
        if (x == g) return true;
    return false;
}

bool dokoLike() {
    return isGame({kDoppelkopf, kSchafkopf});
}

bool flies(const TCard& c) {
    return c.flight.active != 0;
}

// The slot after index rests (an empty slot rests).
bool nextRests(const TSpieler& r, int32_t i) {
    return i >= kMaxCards || !flies(r.k[i + 1]);
}

int32_t nextKind(const TSpieler& r, int32_t i) {
    return i >= kMaxCards ? 0 : r.k[i + 1].flight.kind;
}

// Cards landing on the trick or leaving the stock are drawn over everything else.
bool isLate(const TCard& c) {
    const TCardFlight& f = c.flight;
    if (f.active && f.toPile == pileTrick && f.progress > 0.2f) return true;
    return f.fromPile == pileStock && f.progress < 0.8f && ctlview::phase() != 1;
}

bool faceUpAt(int32_t seat, int32_t index) {
    return gameentry::running().isCardFaceUp(seat, index);
}

// The table places a deal lays open cards on: the discard pile or the middle, the trump's place,
// the copy of the last discard, the extra table pile.
bool isOpenPlace(int32_t pile) {
    const int32_t p = pile < 0 ? -pile : pile;
    return p == pileTrick || p == 13 || p == pileLastDiscard || p == 16;
}

// A card dealt from the stock or the skat's packet (pile t) to anywhere but an open place.
// Blackjack deals its open cards to the seats and shows them by its own rules.
bool backsOnlyInTheDeal(int32_t t, const TCard& c) {
    if (ctlview::phase() != 1 || running() == kBlackjack) return false;
    return (t == pileStock || t == 15) && !isOpenPlace(c.flight.toPile);
}

// What one card shows in this pass.
struct Decision {
    int32_t face = 0;
    bool front = true, back = true;
    bool dim = false;
};

// Table-pile and seat rule 1: who casts a shadow among the opponents' seats and the stock.
bool castsShadow(int32_t t, const TCard& c) {
    if (renderPass != 2) return true;
    if (!((t >= 2 && t <= playerCount) || t == pileStock)) return true;
    const TCardFlight& f = c.flight;
    if (!flies(c)) return t == pileStock;
    if (t == pileStock && (f.kind == 1 || f.kind == 2 || f.kind == 6)) return true;
    return !(f.toPile == -t || (f.fromPile == pileStock && f.progress > 0.97f));
}

// Hearts and Doppelkopf hide faces that travel between hidden places.
void hideCardFace(int32_t t, const TCard& c, Decision& d) {
    if (ctlview::stepCounter() == 99) return;
    const TCardFlight& f = c.flight;
    if (running() == kHearts && flies(c)) {
        auto opponent = [](int32_t p) { return p >= 2 && p <= playerCount; };
        auto hidden = [](int32_t p) { return p == pileStock || (p >= 8 && p <= playerCount + 6); };
        const int32_t from = f.fromPile, to = f.toPile;
        if ((opponent(from) && hidden(to)) || (hidden(from) && opponent(to)) ||
            (hidden(from) && opponent(-to)))
            d.face = cardBlankTexture;
    } else if (dokoLike() && ctlview::phase() == 7) {
        const bool shown = flies(c) ? (f.fromPile == 1 || f.toPile == 1 || f.toPile == -1) : t == 1;
        if (!shown) d.face = cardBlankTexture;
    }
}

const PileDrawing* drawing = nullptr;

void drawSide(int32_t texture, uint8_t side, const TCard& c, int32_t t, int32_t i, bool dim) {
    const TCardPose& p = c.pose;
    drawing->card(texture, p.crosswise, side, p.x, p.y, p.z, static_cast<float>(cardWidth),
                  static_cast<float>(cardHeight), kCorner, p.bend, p.taper, p.a, p.b, p.c, 0, t, i, dim);
}

class Walk {
public:
    explicit Walk(int32_t onlyPile) : onlyPile_(onlyPile) {}

    void run() {
        if (renderPass == 6) {
            fromChat_ = true;
            renderPass = 0;
        }
        if (renderPass == 4) return;
        for (int sweep = 0; sweep <= 1; ++sweep) {
            sweep_ = sweep;
            if (renderPass != 1 || pickingSweepAllowed()) drawSweep();
            if (sweep == 0 && renderPass == 0 && !pickingActive) namePlates();
        }
    }

private:
    int32_t onlyPile_;
    bool fromChat_ = false;
    int sweep_ = 0;

    static bool pickingSweepAllowed() {
        const int32_t ak = ctlview::akspieler();
        return ak == 1 || (ctlview::mayDraw() && ctlview::drawPile() == ak);
    }

    bool wanted(int32_t t) const { return onlyPile_ < 1 || onlyPile_ == t; }
    bool inSweep(const TCard& c) const { return isLate(c) == (sweep_ == 1); }

    void drawSweep() {
        const bool panel = gameentry::running().lastTrickPanelFade() > 0;
        pileCount = panel ? 7 : 6;
        for (int inner = 0; inner <= 1; ++inner) {
            for (int32_t k = 1; k <= pileCount; ++k) {
                if (k == 3) continue;
                const int32_t t = pileCount + 11 - k;
                if (inner == 0 && (t == 14 || t == 17) && dokoLike()) continue;
                if (inner == 1 && !(t == 17 && panel)) continue;
                if (!wanted(t) || spieler[t].count == 0) continue;
                if (drawing->beginPile) drawing->beginPile(t);
                for (int32_t i = 1; i <= spieler[t].count; ++i)
                    tableCard(t, i);
                if (drawing->endPile) drawing->endPile(t);
            }
            if (inner == 0) drawSeats();
        }
    }

    // The seats whose cards the picking pass draws: the viewer's hand; in Old Maid every seat's,
    // so that a click on a hand the rule does not let the player draw from is answered too.
    static bool pickableSeat(int32_t t) {
        if (running() == kOldMaid) return t >= 1 && t <= playerCount;
        return t == drawseam::viewerSeat();
    }

    void drawSeats() {
        int32_t last = playerCount;
        if (isGame({kDoppelkopf, kSchafkopf, kSchnapsen, kBlackjack, kJass, kHearts})) last = playerCount + 6;
        if (isGame({kWar, kGoFish, kOldMaid})) last = playerCount + 14;
        last = std::min<int32_t>(last, kPileCount);
        for (int32_t t = 1; t <= last; ++t) {
            if (renderPass == 1 && !pickableSeat(t)) continue;
            if (!wanted(t)) continue;
            const TSpieler& r = spieler[t];
            if (drawing->beginPile) drawing->beginPile(t);
            if (pileDrawOrder(t)) {
                for (int32_t i = r.count; i >= 1; --i)
                    seatCard(t, i);
            } else {
                for (int32_t i = 1; i <= r.count; ++i)
                    seatCard(t, i);
            }
            if (drawing->endPile) drawing->endPile(t);
        }
    }

    void namePlates() const {
        auto& g = gl::t();
        g.LoadIdentity();
        g.Disable(GL_TEXTURE_2D);
        g.Disable(GL_LIGHTING);
        g.Translatef(-0.803f, 0.605f, -1.9f);
        g.DepthMask(0);
        drawseam::beginWideViewport();
        drawseam::drawNamePlates(fromChat_ ? 2 : 1);
        drawseam::endWideViewport();
        g.DepthMask(1);
    }

    // While the seat draws, the discard pile of the rummy games answers the pointer even when the
    // rules keep it from the seat: a click on it then hears why, rather than nothing at all.
    static bool discardAtTheDraw(int32_t t) {
        return t == pileDiscard13 && isGame({kRomme, kCanasta}) && ctlview::mayDraw() &&
               ctlview::drawPile() == pileStock;
    }

    static bool visibleRank(const TCard& c) { return c.rank >= 1 && c.rank <= 99; }

    static int32_t faceOf(const TCard& c) {
        if (c.suit < 1 || c.suit > 4 || c.rank < 1 || c.rank > 14) return 0;
        return cardFaceTextures[c.suit][c.rank];
    }

    void tableCard(int32_t t, int32_t i) {
        TSpieler& r = spieler[t];
        TCard& c = r.k[i];
        if (!visibleRank(c) || !inSweep(c)) return;
        const TCardFlight& f = c.flight;
        const int32_t q = drawseam::quality();
        const bool shadow = renderPass == 2, picking = renderPass == 1;
        const bool melds = t == pileTrick && ctlview::meldsDirty() && meldseam::showsRows();
        // 1.
        if (!castsShadow(t, c)) return;
        // 2.
        if (picking) {
            if (!(i == r.count || i == 1 || ctlview::mayDraw())) return;
            if (pickingActive &&
                !(t == drawseam::viewerSeat() ||
                  (ctlview::mayDraw() && (t == ctlview::drawPile() || t == ctlview::drawPile2())) ||
                  discardAtTheDraw(t)))
                return;
        }
        // 3. The meld table poses the rows.
        if (melds && c.hi > 0) {
            const TPose row = meldseam::rowPose(c.hi);
            r.basePose = row;
            r.pose = row;
            if (!(drawseam::layOffPreview() && drawseam::isPreviewCard(i)))
                meldseam::slotPose(c.hi, c.meldSlot, i, c);
        }
        // 4.
        pickName = i >= 200 ? t * 200 + 1 : t * 200 + i;
        Decision d;
        d.face = faceOf(c);
        // 16, fanned stock for the developer.
        if (drawseam::showFaces() && (t == pileStock || t == 15)) {
            float angle = 20.0f * static_cast<float>(i) - 180;
            if (angle > 180) angle -= 360;
            c.pose.c = angle;
            c.pose.z = 5.0f * static_cast<float>(i);
        }
        // 5. Faces on their way to a hidden place.
        if (!drawseam::showFaces() && flies(c)) {
            if (running() == kBlackjack) {
                if (f.toPile >= -10 && f.toPile <= -1 && !faceUpAt(-f.toPile, f.toIndex))
                    d.face = cardBlankTexture;
            } else if (f.toPile >= -10 && f.toPile <= -2 && f.fromPile != 12 && f.fromPile != 13 &&
                       f.fromPile != 16) {
                d.face = cardBlankTexture;
            }
            if (f.fromPile == f.toPile && f.toPile != 12 && f.toPile != 13 &&
                (running() != kBlackjack || !faceUpAt(f.toPile, f.toIndex)))
                d.face = cardBlankTexture;
        }
        // 6.
        if (t == pileStock && running() == kZibZib && spieler[pileLastDiscard].count == 1) d.dim = true;
        if (melds && c.hi > 0) {
            const int32_t owner = drawseam::meldRowOwner(c.hi), ak = ctlview::akspieler();
            const bool own = owner == ak || (running() == kCanasta && drawseam::sameTeam(owner, ak));
            const int32_t step = ctlview::stepCounter();
            if (!own) d.dim = isFadeActive(pileTrick) && step != 9 && step != 10;
        }
        // 7.
        if (!flies(c)) {
            if (t == pileStock || t == 15)
                d.front = false;
            else
                d.back = false;
        }
        // Shadows come from the face side's outline alone.
        if (shadow) d.front = true, d.back = false;
        // 8. Quality savings.
        const bool unlifted = !drawseam::isChipGame() || drawseam::panelLift(t, i) == 0;
        if (q < 3 && !flies(c) && nextRests(r, i) && unlifted) {
            if (shadow && !(i == 1 || isDrawnStackCard(t, i) || i % 5 == 0)) return;
            if (shadow && t == pileTrick &&
                !(f.kind == 4 || isGame({kSkat, kDoppelkopf, kSchafkopf, kHearts, kWar, kGoFish, kOldMaid})))
                return;
            if (isStackPile(t) && i != 1 && i != r.count) {
                if (picking && i % 4 != 0) return;
                if (renderPass == 0 && i < r.count - 1 && i % 2 == 1) return;
            }
        }
        // 9.
        if (picking && melds && !drawseam::canLayOff(c.hi)) return;
        // 10. Long Canasta rows keep every second card.
        if (running() == kCanasta && q < 2 && melds && !flies(c) && !drawseam::layOffPreview() &&
            ctlview::awaitArrival() != 3 && c.hi > 0) {
            int32_t rowCount = 0;
            for (int32_t j = 1; j <= r.count; ++j)
                if (r.k[j].hi == c.hi) ++rowCount;
            if (rowCount >= 7 && (rowCount - c.meldSlot) % 2 != 0) return;
        }
        // 11.
        if (running() == kBlackjack && renderPass == 0 && (t == pileStock || t == 13)) {
            d.front = d.back = true;
            if (!flies(c) || t == 13 || f.toPile == 13) {
                d.front = false;
                if (q < 3 && i != 1 && i != r.count && i % 3 != 0) d.back = false;
            }
        }
        // 12.
        if (running() == kZibZib && t == pileTrick && q >= 2 && shadow) d.front = d.back = true;
        // 13, 14.
        hideCardFace(t, c, d);
        // Every deal turns each card over on its way: a card leaving the stock or the skat's
        // packet shows its back on both sides, so no hand is seen in the air (nor the white of a
        // computer's hidden card, which Hearts would show), and the human's cards show their faces
        // once they lie in the hand. Cards dealt open onto the table keep their faces.
        if (flies(c) && !drawseam::showFaces() && backsOnlyInTheDeal(t, c)) d.face = cardBackTexture;
        if (renderPass == 3 && t == pileTrick) d.front = false;
        if (t == 17) {
            lastTrickCard(r, i, d);
            return;
        }
        // 16.
        if (drawseam::hideCards()) return;
        if (drawseam::showFaces() && t == pileStock) {
            if (flies(c)) drawSide(d.face, 0, c, t, i, d.dim);
            drawSide(d.face, 1, c, t, i, d.dim);
            return;
        }
        if (d.front) drawSide(d.face, 0, c, t, i, d.dim);
        if (d.back) drawSide(cardBackTexture, 1, c, t, i, d.dim);
    }

    // The last-trick panel: its own dialog behind the cards, and the cards on it.
    void lastTrickCard(TSpieler& r, int32_t i, const Decision& d) {
        auto& g = gl::t();
        const float fade = gameentry::running().lastTrickPanelFade();
        if (i == 1 && renderPass == 0) {
            if (isLastTrickShown()) {
                g.DepthMask(0);
                if (drawing->chatLayer) drawing->chatLayer();
                renderPass = 0;
            }
            g.DepthMask(0);
            drawseam::drawDialogs();
            g.DepthMask(1);
        }
        if (fromChat_) g.Disable(GL_DEPTH_TEST);
        if (renderPass == 2 && fade < (isLastTrickShown() ? 0.2f : 0.8f)) return;
        r.basePose = spieler[pileTrick].basePose;
        r.pose = spieler[pileTrick].pose;
        r.basePose.a = r.pose.a = -70;
        if (drawseam::hideCards()) return;
        const TCardPose& p = r.k[i].pose;
        drawing->card(d.face, p.crosswise, 0, p.x * 0.75f - 5, p.y * 0.75f + 215,
                      p.z + 320 + 3.0f * static_cast<float>(i) + 180, static_cast<float>(cardWidth) * 0.86f,
                      static_cast<float>(cardHeight) * 0.88f, kCorner, p.bend, p.taper, p.a, p.b, p.c, 0, 17,
                      i, d.dim);
    }

    void seatCard(int32_t t, int32_t i) {
        TSpieler& r = spieler[t];
        const TCard& c = r.k[i];
        if (!visibleRank(c) || !inSweep(c)) return;
        const TCardFlight& f = c.flight;
        const int32_t q = drawseam::quality();
        const bool shadow = renderPass == 2, picking = renderPass == 1;
        if (!castsShadow(t, c)) return;
        if (pickingActive && !(pickableSeat(t) || t == pileStock)) return;
        // 1, 2.
        pickName = t * 100 + i;
        Decision d;
        d.face = faceOf(c);
        d.dim = t == 1 && isFadeActive(1);
        // 3.
        if (!flies(c) || f.kind == 1) {
            if (t == 1)
                d.back = false;
            else
                d.front = false;
            if (r.animActive) {
                d.front = d.back = true;
            } else if (isHandOpen(t)) {
                d.front = true;
                d.back = false;
            }
        }
        // Shadows come from the face side's outline alone.
        if (shadow) d.front = true, d.back = false;
        // 4.
        if (q <= 3 && shadow && ((!flies(c) && nextRests(r, i)) || f.kind == 2 || nextKind(r, i) == 2)) {
            if (isStackPile(t)) {
                if (!(i == 1 || isDrawnStackCard(t, i) || i % 3 == 0)) return;
            } else if (t != 1 && r.count >= 10 && running() != kSkat) {
                if (!(i == 1 || i == r.count || i % 2 == 0)) return;
            }
        }
        // 5.
        if (running() == kBlackjack) {
            if (renderPass == 0) {
                d.front = d.back = true;
                if ((!flies(c) || t == 13 || f.toPile == 13) && t != 1) {
                    if (t == 7 || t == pileStock || t == 13) {
                        d.front = false;
                        if (q < 3 && i != 1 && i != r.count && i % 3 != 0) d.back = false;
                    } else if (faceUpAt(t, i)) {
                        d.back = false;
                    } else {
                        d.front = false;
                    }
                }
            }
            if (flies(c) && f.toPile >= -10 && f.toPile <= -2 && !faceUpAt(-f.toPile, f.toIndex))
                d.face = cardBlankTexture;
        }
        // 6, 7. (War, Go Fish and Old Maid walk the stock again among their seats' piles: the deal
        // shows backs there too.)
        hideCardFace(t, c, d);
        if (flies(c) && !drawseam::showFaces() && backsOnlyInTheDeal(t, c)) d.face = cardBackTexture;
        if (drawseam::isChipGame()) d.dim = t >= 1 && t <= playerCount && drawseam::chipSeatState(t) == 2;
        // 8.
        if (running() == kWar) {
            if (shadow)
                d.back = false;
            else if (picking)
                d.back = i == r.count && ctlview::mayDraw() && ctlview::drawPile() == ctlview::akspieler();
            else
                d.back = true;
            if (flies(c)) {
                d.front = true;
            } else {
                d.front = !picking || t > 14;
                if (shadow && q < 2) d.front = i % 3 == 0;
                if (shadow && q == 2) d.front = i % 2 == 0;
            }
        }
        // 9, 10.
        if (t == pileLastDiscard && i == 1 && shadow) return;
        if (picking && !mayPlayCard(TCardCode{c.rank, c.suit, static_cast<int16_t>(c.slot)})) return;
        // 11.
        if (drawseam::hideCards()) return;
        const bool marked = !shadow && drawseam::isMarkedCard(t, i) && running() == kSchnapsen;
        if (marked || (drawseam::showFaces() && t != 1)) {
            if (flies(c)) drawSide(d.face, 0, c, t, i, d.dim);
            drawSide(d.face, 1, c, t, i, d.dim);
            return;
        }
        if (d.front) drawSide(d.face, 0, c, t, i, d.dim);
        if (d.back) drawSide(cardBackTexture, 1, c, t, i, d.dim);
    }
};

}  // namespace

void walkPiles(int32_t onlyPile, const PileDrawing& d) {
    if (d.card == nullptr) return;
    const PileDrawing* outer = drawing;  // the chat layer walks pile 17 inside a walk
    drawing = &d;
    Walk(onlyPile).run();
    drawing = outer;
}

bool pileDrawOrder(int32_t pile) {
    if (pile >= 11) return false;
    const int32_t g = running();
    if (g == kWar) {
        if ((pile >= 1 && pile <= playerCount) || (pile >= 7 && pile <= playerCount + 6)) return false;
        return pile != 1;
    }
    if (g == kBlackjack) return !(pile >= 1 && pile <= playerCount);
    if (g == kRomme) return false;
    if (g == kSchnapsen || g == kPoker || g == kJass) return pile != 1;
    bool down = pile != 1;
    if (g != kSkat && isHandOpen(pile)) down = !down;
    return down;
}

}  // namespace glu
