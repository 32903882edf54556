#include "core/draw/glu_drawcard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/meldseam.h"
#include "core/cards/cards.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_cardmesh.h"
#include "core/draw/glu_cardtexts.h"
#include "core/draw/glu_cardtextures.h"
#include "core/draw/glu_drawstate.h"
#include "core/draw/glu_glcap.h"
#include "core/moves/glu_flight.h"
#include "core/moves/glu_moves.h"
#include "core/table/gameentry.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_layout.h"
#include "core/table/glu_picking.h"
#include "core/table/tableview_labels.h"
#include "platform/gl.h"

namespace glu {

namespace {

// Positions within the table are in 1/502 of a model unit.
constexpr float kTableUnit = 502.0f;
constexpr float kCardUnit = 497.0f;
constexpr float kPi = 3.14159f;

bool isGame(int32_t id) {
    return gameid::running() == id;
}

// The facts of the card that every step asks.
struct Card {
    int32_t pile = 0, index = 0;
    int32_t lastSeat = 10;
    TCard record;
    bool flying = false;
    bool pathFlight = false;  // kinds 2, 3 and 6 are drawn at the flight's own pose
    float progress = 0;
    int32_t toPile = 0;

    bool isSeat(int32_t p) const { return p != 0 && std::abs(p) <= lastSeat; }
    bool isOpponent(int32_t p) const { return std::abs(p) >= 2 && std::abs(p) <= playerCount; }
    bool onSeat() const { return isSeat(pile); }
    bool toSeat() const { return flying && isSeat(toPile); }
    bool leavesSeat() const { return flying && onSeat() && !isSeat(toPile); }
    bool arrivesAtSeat() const { return flying && !onSeat() && isSeat(toPile); }
    bool isMenuCard() const { return index < 0; }
    // How much of the card belongs to seat 1's held hand: 1 at rest there, the flight's progress
    // on the way in and what is left of it on the way out.
    float heldShare() const {
        if (isMenuCard()) return 0;
        const bool fromHand = std::abs(pile) == 1, toHand = flying && std::abs(toPile) == 1;
        if (fromHand && (!flying || toHand)) return 1;
        if (fromHand) return 1 - std::min(std::max(progress, 0.0f), 1.0f);
        return toHand ? std::min(std::max(progress, 0.0f), 1.0f) : 0.0f;
    }
    // How much of the card belongs to an opponent's hand: 1 at rest there (or passing from one
    // opponent to another), the flight's progress on the way in and what is left of it on the way
    // out.
    float opponentShare() const {
        const bool fromOpponent = isOpponent(pile), toOpponent = flying && isOpponent(toPile);
        if (fromOpponent && (!flying || toOpponent)) return 1;
        if (fromOpponent) return 1 - progress;
        return toOpponent ? progress : 0.0f;
    }
    // The factor seat 1's held hand is drawn at, for this card: its size and its place in the fan.
    float heldScale() const {
        const float share = heldShare();
        return share == 0 ? 1.0f : 1 + (heldHandScale() - 1) * share;
    }
};

// The size of an opponent's card against the others' in Go Fish and Old Maid at five or six seats.
constexpr float kFullTableOpponentCard = 0.6f;
// The largest size Schwimmen's open cards are drawn at with five or six seats (the card sizes run
// 0.7 to 1): between the portraits across the table and the bar's buttons a row of larger cards
// reached onto the one or under the other.
constexpr float kFullTableOpenCard = 0.65f;

// How much of the card belongs to Schwimmen's open row: 1 at rest there, the flight's progress on
// the way in and what is left of it on the way out.
float openRowShare(const Card& c) {
    const bool atRow = std::abs(c.pile) == pileTrick, toRow = c.flying && std::abs(c.toPile) == pileTrick;
    const float progress = std::min(std::max(c.progress, 0.0f), 1.0f);
    if (atRow && (!c.flying || toRow)) return 1;
    if (atRow) return 1 - progress;
    return toRow ? progress : 0.0f;
}

// Preparation 4: Zib-Zib's and Schwimmen's opponents hold small cards and the discard pile
// shows its cards a little larger.
void scaleForGame(const Card& c, float& width, float& height) {
    // Go Fish's and Old Maid's opponents at a table of five or six hold smaller cards: their five
    // fans share the middle of the table with the bar, each before its own portrait.
    if ((isGame(gameid::kGoFish) || isGame(gameid::kOldMaid)) && playerCount >= 5) {
        const float f = 1 - (1 - kFullTableOpponentCard) * c.opponentShare();
        width *= f;
        height *= f;
        return;
    }
    if (isGame(gameid::kSchwimmen) && playerCount >= 5 && !c.isMenuCard()) {
        const float scale = ctlview::cardScale();
        if (scale > kFullTableOpenCard) {
            const float f = 1 + (kFullTableOpenCard / scale - 1) * openRowShare(c);
            width *= f;
            height *= f;
        }
    }
    if (!isGame(gameid::kZibZib) && !isGame(gameid::kSchwimmen)) return;
    // The seat the card came from, or the one it comes from now.
    auto seatFactors = [&](int32_t seat, float& j, float& o) {
        o = seat == 1 ? 0.8f : 1.0f;
        if (seat == 3) j *= 1.2f;
    };
    float j = 0, o = 1;
    const bool fromOpponent = c.isOpponent(c.pile), toOpponent = c.flying && c.isOpponent(c.toPile);
    if (fromOpponent || toOpponent) {
        j = c.opponentShare();
        seatFactors(c.flying && !fromOpponent ? ctlview::akspieler() : std::abs(c.pile), j, o);
        width *= 1 - 0.63f * j;
        height *= 1 - 0.63f * o * j;
        return;
    }
    const bool onDiscard = c.pile == 12 && !c.flying, toDiscard = c.flying && c.onSeat() && c.toPile == 12;
    if (!onDiscard && !toDiscard) return;
    j = onDiscard ? 1 : c.progress;
    seatFactors(onDiscard ? c.record.flight.fromPile : ctlview::akspieler(), j, o);
    const float growWidth = isGame(gameid::kSchwimmen) ? 0.0f : 0.1f;
    const float growHeight = isGame(gameid::kSchwimmen) ? 0.03f : 0.1f;
    width *= 1 + growWidth * j;
    height *= 1 + growHeight * o * j;
}

// The HUD element that stands for the stock (those before it stand for the hand's cards).
constexpr int32_t kStockElement = 49;

// The brightness of a dimmed card (step 4; 1 when it is not dimmed).
float brightnessOf(const Card& c, uint8_t dim) {
    const bool humanInCanasta = isGame(gameid::kCanasta) && c.pile == 1;
    if (dim == 0 || humanInCanasta) return 1;
    int32_t element;
    if (isGame(gameid::kPoker))
        element = hudElement(c.pile);
    else if (c.pile == 11)
        element = hudElement(kStockElement);
    else
        element = hudElement(c.index);
    return hudElementVisible(element) ? 0.6f + 0.4f * hudElementFade(element) : 0.6f;
}

// Texture, selection name and brightness (steps 1, 2, 4 and 6); answers the brightness.
float chooseTexture(const Card& c, int32_t& texture, uint8_t dim) {
    auto& g = gl::t();
    g.Enable(GL_BLEND);
    g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (pickingActive != 0) {
        g.Disable(GL_TEXTURE_2D);
        texture = 0;
        g.LoadName(static_cast<GLuint>(pickName));
    } else if (texture != 0) {
        g.LoadName(static_cast<GLuint>(pickName));
        setGLCap(GL_TEXTURE_2D);
        g.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        g.Color4f(1, 1, 1, tableColourAlpha());
    }
    const bool humanInCanasta = isGame(gameid::kCanasta) && c.pile == 1;
    if (dim != 0 && !humanInCanasta) setGLCap(GL_BLEND);
    const float brightness = brightnessOf(c, dim);
    if (texture == 0) {
        setGLCap(GL_BLEND);
        g.Disable(GL_TEXTURE_2D);
        g.BlendFunc(GL_ZERO, GL_ONE);
    }
    return brightness;
}

// How much of the card belongs to a seat in the colour pass (step 5).
float inHandOf(const Card& c) {
    if (renderPass != 0) return 0;
    if (c.arrivesAtSeat()) return c.progress;
    if (c.leavesSeat()) return 1 - c.progress;
    return c.onSeat() ? 1.0f : 0.0f;
}

// The mirrored texture rule of the mesh.
bool isMirrored(const Card& c) {
    if (isGame(gameid::kGoFish)) return false;
    if (isGame(gameid::kOldMaid) && c.flying && c.toPile > 14) return false;
    if (c.flying && c.toPile >= -6 && c.toPile <= -2) return false;
    if (c.pile == 11 || c.pile == 15) return true;
    if (isGame(gameid::kBlackjack) && c.pile == 13) return true;
    return !isGame(gameid::kSkat) && c.flying && (c.toPile == 11 || c.toPile == 15);
}

// The pile's pose for the card (transform step 5), with the card's own pose taken from the
// flight for a path flight.
TPose pilePose(const Card& c) {
    TPose pose;
    if (c.isMenuCard()) return pose;
    if (c.pathFlight) {
        const float p = std::min(c.progress, 1.0f);
        float w = p < 0.2f ? 0.0f : (p - 0.2f) / 0.8f;
        const int32_t code = c.record.flight.pathCode;
        if (code >= 2056 && code <= 4111) w = std::min(std::max(w * 1.5f, 0.0f), 1.0f);
        TPose from, to;
        ozk_getplayerpos(c.pile, c.index, from);
        ozk_getplayerpos(c.toPile, c.record.flight.toIndex, to);
        pose.x = to.x * w + from.x * (1 - w);
        pose.y = to.y * w + from.y * (1 - w);
        pose.z = to.z * w + from.z * (1 - w);
        pose.a = to.a * w + from.a * (1 - w);
        pose.b = to.b * w + from.b * (1 - w);
        pose.c = to.c * w + from.c * (1 - w);
    } else {
        ozk_getplayerpos(c.pile, c.index, pose);
    }
    // Cards between an opponent and the middle rise along an arc.
    const bool opponentToDiscard = c.flying && c.isOpponent(c.pile) && c.pile > 0 && c.toPile == 12;
    const bool stockToOpponentCopy = c.flying && c.pile == 11 && c.toPile < 0 && c.isOpponent(c.toPile);
    if (opponentToDiscard || stockToOpponentCopy) {
        const float p = c.progress;
        pose.y -= (1 - 2 * std::max(p - 0.5f, 0.0f)) * 700 * p;
    }
    return pose;
}

// Zib-Zib's special cards rise and turn towards the viewer while they are announced (step 7).
void specialCardLift(const Card& c, float& x, float& y, float& z, float& angleC) {
    const bool topOfDiscard = c.pile == 12 && c.index == spieler[12].count;
    const bool playedToDiscard = c.flying && c.onSeat() && c.toPile == 12;
    if (!topOfDiscard && !playedToDiscard) return;
    const TCardCode code = c.record.code();
    const int32_t function = code.rank == kRankJoker ? 100 : gameentry::running().cardFunction(code);
    if (!((function >= 31 && function <= 35) || function == 100) || ctlview::subState() != 1) return;
    float a = tableview::bubbleAlpha();
    const int32_t step = ctlview::stepCounter();
    if (step == 1 && c.pile == 12 && a == 0 && moveQueueCount == 0) a = 1;
    if (a == 0) {
        const bool coveredDiscard = c.pile == 12 && c.index < spieler[12].count;
        if (c.flying && (step == 1 || step == 101) && !coveredDiscard)
            a = ctlview::awaitArrival() == 3 ? c.progress : 1.0f;
        else if (c.pile == 12) {
            const auto& bubble = tableview::globalBubble;
            const bool announced =
                bubble.state == tableview::kBubbleWaiting || bubble.state == tableview::kBubbleShown;
            if (announced && bubble.kind == tableview::kBubbleAnnouncement) a = 1;
        }
    }
    if (a <= 0) return;
    const bool opponent = c.isOpponent(c.pile);
    if (opponent && a < 1) {
        const float q = std::max((a - 0.5f) / 0.5f, 0.0f);
        a = q * q;
    }
    x -= 120 * a;
    z += 400 * a;
    y += 50 * a;
    angleC = (1 - a) * angleC + (opponent ? 180 * a : 0.0f);
}

// The card's facts (preparation 1): its flight record and what the other steps ask of it.
Card cardFacts(int32_t pile, int32_t index) {
    Card c;
    c.pile = pile;
    c.index = index;
    c.lastSeat = isGame(gameid::kWar) ? 3 : 10;
    if (index >= 1) cardPoseFor(pile, index, 0, c.record);
    const TCardFlight& flight = c.record.flight;
    c.flying = flight.active != 0;
    c.pathFlight = c.flying && (flight.kind == 2 || flight.kind == 3 || flight.kind == 6);
    c.progress = flight.progress;
    c.toPile = flight.toPile;
    return c;
}

// A meld card lies as small as the meld table draws its rows; it grows or shrinks on its way
// between a hand and a row.
float meldCardShrink(const Card& c) {
    if (c.isMenuCard() || !meldseam::showsRows()) return 1;
    const float shrink = meldseam::cardShrink();
    if (shrink == 1) return 1;
    const float progress = std::min(std::max(c.progress, 0.0f), 1.0f);
    if (std::abs(c.pile) == pileTrick) return c.flying ? 1 + (shrink - 1) * progress : shrink;
    if (c.flying && std::abs(c.record.flight.fromPile) == pileTrick) return shrink + (1 - shrink) * progress;
    return 1;
}

// The card's size (preparation 3 and 4).
void cardSize(const Card& c, float& width, float& height) {
    const float scale = ctlview::cardScale() * meldCardShrink(c) * c.heldScale();
    width *= scale * 0.99f;
    height *= scale * 0.87f;
    scaleForGame(c, width, height);
}

// The card's own place, angles and shape in one run.
struct RunPose {
    float x = 0, y = 0, z = 0, a = 0, b = 0, c = 0, bend = 0, taper = 0;
    uint8_t crosswise = 0;
};

// Preparation 2, Blackjack: a card that lies face down (or turns face down as it flies) tilts up
// towards the viewer as far as its reveal amount, so the player can peek at its own hole card and
// at another seat's while the pointer rests on that seat's panel.
void blackjackReveal(const Card& c, RunPose& r) {
    if (!isGame(gameid::kBlackjack) || c.isMenuCard()) return;
    const gameentry::Roles& roles = gameentry::running();
    const TCardFlight& flight = c.record.flight;
    const int32_t type = c.flying && flight.queuePos >= 1 && flight.queuePos <= moveQueueCount
                             ? moveQueue[flight.queuePos].moveType
                             : 0;
    const auto isPlayerSeat = [](int32_t p) { return std::abs(p) >= 1 && std::abs(p) <= playerCount; };
    const bool leaving = c.flying && isPlayerSeat(c.pile) && (std::abs(c.toPile) == 11 || type == 18 || type == 19);
    const bool arriving = c.flying && c.pile == 11 && isPlayerSeat(c.toPile);
    const int32_t seat = arriving ? std::abs(c.toPile) : std::abs(c.pile);
    if (!isPlayerSeat(seat)) return;
    const int32_t slot = arriving ? flight.toIndex : c.index;
    const bool faceUp = roles.isCardFaceUp(seat, slot);
    const bool turning = (leaving || arriving) && !faceUp;
    if (!turning && faceUp) return;
    const float p = std::min(std::max(c.progress, 0.0f), 1.0f);
    const float turn = turning ? (arriving ? p : 1 - p) : 0.0f;
    const int32_t dealer = ctlview::blackjackDealer();
    const bool playing = ctlview::stepCounter() < 10 || ctlview::subState() == 6;
    const float fade = hudElementFade(hudElement(seat));
    float f = 0;
    if (seat == 1)
        f = turning ? turn : 1.0f;
    else if (playing || seat == dealer)
        f = (turning ? turn : 1.0f) * fade;
    if (!turning && seat != 1 && ctlview::phase() == 4 && playing) f = fade;
    const float s = ctlview::cardScale();
    f *= s;
    // The dealer's cards lie flat once no player is left to play against them.
    if (seat == dealer) {
        bool anyPlaying = false;
        for (int32_t t = 1; t <= playerCount; ++t)
            if (t != dealer && drawseam::chipSeatState(t) == 1) anyPlaying = true;
        if (!anyPlaying) f = 0;
    }
    if (f == 0) return;
    const float index = static_cast<float>(c.index);
    if (seat == 1) {
        r.y += 110 * f;
        r.z += 155 * f - 40 * f * (1 - s);
        r.a -= 38.5f * f + 40 * f * (1 - s);
        r.bend -= (turning ? 13.0f : 12.0f) * f;
        return;
    }
    if (ctlview::blackjackFlag()) {
        r.y += -150 * f + 30 * f * index * (3 * (1 - s) + 1);
        r.z -= 63 * f;
        r.a += 28 * f;
        r.bend -= 9.6f * f;
    } else {
        r.y -= (1 - (1 - f) * (1 - f)) * 205 * s * s;
        r.z -= 63 * f + 30 * f * (1 - s);
        r.a += 24 * f + 30 * f * (1 - s);
        r.bend -= (turning ? 10.9f : 10.3f) * f;
    }
    r.z += (1 - s) * f * 50 * (0.02f * index + 0.8f);
    r.y -= f * 50 * (1 - s + 0.05f) * (6 - index);
}

// The card's resting place and angles as the pile gives them; a card of seat 1's held hand keeps
// its place in the fan at the hand's scale (a lift or a flight moves it by its full amount).
RunPose restingPose(const Card& c, float x, float y, float z, float a, float b, float angleC, float bend,
                    float taper, uint8_t crosswise) {
    const float k = c.heldScale();
    return RunPose{x * k, y * k, z * k, a, b, angleC, bend, taper, crosswise};
}

RunPose runPose(const Card& c, int run, const RunPose& given) {
    const TCardFlight& flight = c.record.flight;
    RunPose p = given;
    if (run == 2 && c.flying) {
        p.x += flight.flightX;
        p.y += flight.flightY;
        p.z += flight.flightZ;
        p.a += flight.flightAngleA;
        p.b += flight.flightAngleB;
        p.c += flight.flightAngleC;
        p.bend += flight.flightBend;
        p.taper += flight.flightTaper;
    }
    if (c.pathFlight) {
        p.x = flight.flightX;
        p.y = flight.flightY;
        p.z = flight.flightZ;
        p.a = flight.flightAngleA;
        p.b = flight.flightAngleB;
        p.c = flight.flightAngleC;
        p.bend = flight.flightBend;
        p.taper = flight.flightTaper;
        p.crosswise = flight.flightCrosswise;
    }
    return p;
}

// The model-view of the side (transform steps 1 to 16); the special-card lift moves the pose.
void loadCardTransform(const Card& c, RunPose& r, float width, float height, uint8_t side) {
    auto& g = gl::t();
    const TCardFlight& flight = c.record.flight;
    setupCamera();
    g.Translatef(-1.196f, -0.285f, -2.6f);
    const float p = c.progress;
    const int32_t source = std::abs(flight.fromPile);
    if (c.flying && flight.arrivalMode == 1 && p > 0.2f && p <= 1 && source >= 1 && source <= 20) {
        // The card swings out towards the player before it lands.
        const float k = std::sin((p - 0.2f) / 4 * 5 * 3.14f);
        const TPose& base = spieler[source].basePose;
        g.Translatef(k * (620 - base.x) / 3 * (1.5f - p) / kTableUnit, 0, 0);
        const float q = k * -(base.z + 600) / 1.5f * (1.5f - p);
        g.Translatef(0, -q / kTableUnit / 4, q / kTableUnit);
    }
    g.Rotatef(35, 1, 0, 0);
    const TPose pose = pilePose(c);
    g.Translatef(pose.x / kTableUnit, -pose.y / kTableUnit, pose.z / kTableUnit);
    g.Rotatef(pose.a - 10, 1, 0, 0);
    g.Rotatef(pose.b + 6, 0, 1, 0);
    g.Rotatef(pose.c, 0, 0, 1);
    if (c.flying) g.Translatef(0, -flight.flightLift2 / kTableUnit, 0);
    specialCardLift(c, r.x, r.y, r.z, r.c);
    g.Translatef((width / 2 + r.x) / kTableUnit, -(height / 2 + r.y) / kTableUnit, r.z / kTableUnit);

    // The card turns about a point 1.3 half-heights along it: table cards before their own
    // rotations, seat cards after them, flying cards split between the two.
    const float pivot = 0.65f * height / kTableUnit;
    const float u = std::min(std::max(2 * p, 0.0f), 1.0f);
    float before = 0, after = 0;
    if (c.onSeat() || c.isMenuCard()) {
        if (c.leavesSeat()) {
            before = u;
            after = 1 - u;
        } else {
            after = 1;
        }
    } else if (c.arrivesAtSeat()) {
        before = 1 - u;
        after = u;
    } else {
        before = 1;
    }
    if (before != 0) g.Translatef(0, before * pivot, 0);
    g.Rotatef(r.c, 0, 0, 1);
    g.Rotatef(r.a, 1, 0, 0);
    g.Rotatef(r.b, 0, 1, 0);
    // Poker: the best five of the seat under the pointer rise from the board and sway with the
    // table's turning angle while its chip panel shows.
    if (isGame(gameid::kPoker)) {
        const float lift = drawseam::panelLift(c.pile, c.index);
        if (lift > 0) {
            if (c.pile == 12) g.Translatef(0, 0, lift * 16 / kTableUnit);
            g.Rotatef(std::sin(ctlview::tableRotation() / 18 * kPi) * lift * 2.2f, 1, 0, 0);
        }
    }
    if (c.flying && flight.countRule > 0) {
        const float s = std::sin(kPi * p);
        g.Translatef(0, 0, -s * s * pivot * static_cast<float>(flight.countRule) / 14);
    }
    if (after != 0) g.Translatef(0, after * pivot, 0);
    if (side == 1) g.Rotatef(180, 0, 1, 0);
    if (isGame(gameid::kSkat) && (c.pile == 2 || c.pile == 3) && isHandOpen(c.pile))
        g.Rotatef(c.flying && c.toPile == 12 ? (1 - p) * 198 : 198, 0, 1, 0);
    const float lift1 = c.pathFlight ? flight.flightLift1 : 0.0f;
    g.Translatef(-width / 2 / kCardUnit, (-height - lift1) / 2 / kCardUnit, 0);
}

// The mesh's record of the side.
CardSide meshSide(const Card& c, const RunPose& r, float width, float height, float cornerSize, uint8_t side,
                  float brightness) {
    CardSide mesh;
    mesh.width = width;
    mesh.height = height;
    mesh.cornerSize = cornerSize;
    mesh.bend = r.bend;
    mesh.taper = r.taper;
    mesh.crosswise = r.crosswise;
    mesh.side = side;
    mesh.mirrored = isMirrored(c) ? 1 : 0;
    mesh.pile = c.pile;
    mesh.index = c.index;
    mesh.flying = c.flying;
    mesh.flightKind = c.record.flight.kind;
    mesh.toPile = c.toPile;
    mesh.belowStockTop = c.pile == 11 && !c.flying && c.index < spieler[11].count;
    mesh.inHand = inHandOf(c);
    mesh.brightness = brightness;
    if (c.pile == 14) {
        mesh.width = static_cast<float>(cardWidth) * 0.36f;
        mesh.height = static_cast<float>(cardHeight) * 0.36f;
    }
    return mesh;
}

// drawCard, with what an earlier draw of the side kept when there is something.
void drawSide(int32_t texture, uint8_t crosswise, uint8_t side, float x, float y, float z, float width,
              float height, float cornerSize, float bend, float taper, float angleA, float angleB, float angleC,
              int32_t pile, int32_t index, uint8_t dim, SideKept* kept, const std::array<float, 3>* wall) {
    auto& g = gl::t();
    // --- Preparation: the card's facts, size and corner ---------------------------------------
    const Card c = cardFacts(pile, index);
    cardSize(c, width, height);
    if (graphicsQuality() == 1 || pickingActive != 0) cornerSize /= 2;
    if (c.isMenuCard()) renderPass = 0;
    clearCardOutline();

    // --- Two runs: a flying card answers picking where it rests and where it flies -------------
    const bool pickBoth = pickingActive != 0 && c.flying;
    RunPose given = restingPose(c, x, y, z, angleA, angleB, angleC, bend, taper, crosswise);
    blackjackReveal(c, given);
    for (int run = pickBoth ? 1 : 2; run <= 2; ++run) {
        RunPose r = runPose(c, run, given);

        // --- Texture, name and brightness ----------------------------------------------------
        int32_t tex = texture;
        const float brightness = chooseTexture(c, tex, dim);

        // --- Transform ------------------------------------------------------------------------
        // Only the colour pass's one run keeps: a picking draw runs twice with two transforms.
        SideKept* keep = renderPass == 0 && pickingActive == 0 && !pickBoth ? kept : nullptr;
        if (keep != nullptr && keep->known) {
            g.MatrixMode(GL_MODELVIEW);
            g.LoadMatrixf(keep->modelView.data());
        } else {
            loadCardTransform(c, r, width, height, side);
            if (keep != nullptr) {
                g.GetFloatv(GL_MODELVIEW_MATRIX, keep->modelView.data());
                keep->known = true;
            }
        }

        // --- Lighting and the mesh --------------------------------------------------------------
        const CardSide mesh = meshSide(c, r, width, height, cornerSize, side, brightness);
        if (pile == 14) {
            g.Disable(GL_LIGHTING);
            g.Disable(GL_BLEND);
        } else if (isGame(gameid::kBlackjack) && pile == 1 && !gameentry::running().isCardFaceUp(1, index)) {
            g.Disable(GL_LIGHTING);
        } else {
            setGLCap(GL_LIGHTING);
        }
        if (wall != nullptr) {
            drawCardWall(mesh, *wall);
        } else {
            if (renderPass == 2)
                collectCardOutline(mesh);
            else
                drawCardSurface(mesh, keep != nullptr ? &keep->points : nullptr);
            if (renderPass == 0 && pickingActive == 0 && !c.isMenuCard()) drawCardTexts(pile, index, side);
        }

        // --- After the side ---------------------------------------------------------------------
        g.DepthFunc(GL_LEQUAL);
        g.Disable(GL_TEXTURE_2D);
        g.Disable(GL_BLEND);
        if (renderPass == 2) drawCardShadowVolume(mesh);
    }
}

}  // namespace

void drawCard(int32_t texture, uint8_t crosswise, uint8_t side, float x, float y, float z, float width,
              float height, float cornerSize, float bend, float taper, float angleA, float angleB,
              float angleC, int32_t, int32_t pile, int32_t index, uint8_t dim) {
    drawSide(texture, crosswise, side, x, y, z, width, height, cornerSize, bend, taper, angleA, angleB, angleC,
             pile, index, dim, nullptr, nullptr);
}

void SideKept::forget() {
    known = false;
    for (CardMeshPoints::Piece& piece : points.pieces) {
        piece.known = false;
        piece.points.clear();
    }
}

void drawHeldSide(const HeldSide& h, SideKept& kept) {
    drawSide(h.texture, h.crosswise, h.side, h.x, h.y, h.z, h.width, h.height, h.cornerSize, h.bend, h.taper,
             h.angleA, h.angleB, h.angleC, h.pile, h.index, h.dim, &kept, h.wall ? &h.wallTo : nullptr);
}

void revealedPose(int32_t pile, int32_t index, float& x, float& y, float& z, float& a, float& b, float& c) {
    RunPose r{x, y, z, a, b, c, 0, 0, 0};
    blackjackReveal(cardFacts(pile, index), r);
    x = r.x, y = r.y, z = r.z, a = r.a, b = r.b, c = r.c;
}

bool flatSideOnScreen(int32_t texture, uint8_t crosswise, uint8_t side, float x, float y, float z, float width,
                      float height, float cornerSize, float bend, float taper, float angleA, float angleB,
                      float angleC, int32_t pile, int32_t index, uint8_t dim, SideOnScreen& out) {
    if (index < 1 || pile == 14 || renderPass != 0 || pickingActive != 0) return false;
    const Card c = cardFacts(pile, index);
    if (c.flying || bend != 0) return false;
    cardSize(c, width, height);
    if (graphicsQuality() == 1) cornerSize /= 2;
    RunPose r = runPose(c, 2, restingPose(c, x, y, z, angleA, angleB, angleC, bend, taper, crosswise));
    const CardSide mesh = meshSide(c, r, width, height, cornerSize, side, brightnessOf(c, dim));
    auto& g = gl::t();
    g.MatrixMode(GL_MODELVIEW);
    g.PushMatrix();
    loadCardTransform(c, r, width, height, side);
    out.modelView = captureModelView();
    g.PopMatrix();
    out.width = mesh.width / kCardUnit;
    out.height = mesh.height / kCardUnit;
    out.cornerS = mesh.cornerSize / 100.0f;
    out.cornerT = mesh.width != 0 ? out.cornerS * mesh.height / mesh.width : 0.0f;
    out.crosswise = mesh.crosswise;
    out.opaque = texture != 0 && cardColourOpaque(mesh);
    return true;
}

}  // namespace glu
