// The chip table on screen: poses of the frame, chip looks, the drawing passes, labels, picking and
// the best-five lift.
#include "games/casino/pokerchips_draw.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <tuple>

#include "controller/central.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "core/base/textseam.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_cardtextures.h"
#include "core/draw/glu_drawcard.h"
#include "core/draw/glu_glcap.h"
#include "core/draw/glu_labels.h"
#include "core/draw/glu_playertransform.h"
#include "core/moves/glu_flight.h"
#include "core/table/camera.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "core/table/glu_layout.h"
#include "core/table/tableview_labels.h"
#include "framework/ozkrecords.h"
#include "games/casino/blackjack.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips_layout.h"
#include "platform/gl.h"

namespace pokerchips {

namespace {

DrawHost host;

// Table units per GL unit, and the table's surface below the cards' reference height.
constexpr float kUnits = 502.0f;
constexpr float kTableY = 274.0f;
constexpr float kPi = 3.14159265f;

bool useLists = true;
bool leanMeshes = true;
bool segmentsBySize = true;
int32_t lastSeat = 0;

bool isGame(int32_t id) {
    return gameid::running() == id;
}

bool blackjackRuns() {
    return isGame(gameid::kBlackjack) || isGame(gameid::kSiebzehnUndVier);
}

int32_t players() {
    return std::clamp(cg.playerCount, 0, 6);
}

int32_t inHandOf(int32_t seat) {
    return facts().inHand ? facts().inHand(seat) : 0;
}

TPose sum(const TPose& a, const TPose& b) {
    TPose p;
    p.x = a.x + b.x, p.y = a.y + b.y, p.z = a.z + b.z;
    p.a = a.a + b.a, p.b = a.b + b.b, p.c = a.c + b.c;
    return p;
}

// The detail of the chips by the graphics quality (1..3).
int32_t detailLevel() {
    return std::clamp(drawseam::quality(), 1, 3);
}

bool reducedView() {
    return host.reducedView && host.reducedView();
}

// --- Geometry ---------------------------------------------------------------------------------------

// A chip's picture: the faces 0..4 (chip numbers 1..5) in the faces' picture, the markers 5..7
// (kinds 0..2) in the markers' picture.
int32_t pictureSlot(const TChip& chip) {
    if (chip.type == kChipSpecial) return 5 + std::clamp<int32_t>(chip.value, 0, 2);
    return std::clamp<int32_t>(chip.type, 0, 4);
}

void faceSpan(int32_t slot, bool blackjack, float& u0, float& width) {
    if (slot >= 5) {
        width = 1.0f / 3;
        u0 = static_cast<float>(slot - 5) / 3 * (blackjack ? 1.3f : 1.0f);
    } else {
        width = 1.0f / 5;
        u0 = static_cast<float>(slot) / 5;
    }
}

float discAngle(int32_t i, int32_t segments) {
    return -2.7f + 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
}

// The top face of a unit disc (radius 1, at height 1), its picture cell mapped onto it.
void emitFace(int32_t slot, int32_t segments, bool blackjack) {
    auto& g = gl::t();
    float u0 = 0, w = 0;
    faceSpan(slot, blackjack, u0, w);
    auto point = [&](int32_t i) {
        const float a = discAngle(i, segments);
        const float c = std::cos(a), s = std::sin(a);
        g.TexCoord2f(u0 + w * (0.5f - 0.5f * c), 0.5f - 0.5f * s);
        g.Vertex3f(c, s, 1);
    };
    // The software renderer shades every 4 x 4 block a triangle touches: 48 thin triangles meeting
    // in the middle shade the middle 48 times. Twelve wedges and the caps between them, halved
    // down to single segments, keep the outline and the picture's mapping in far fewer blocks.
    constexpr int32_t kWedges = 12;
    const int32_t step = leanMeshes && segments % kWedges == 0 ? segments / kWedges : 1;
    g.Begin(GL_TRIANGLE_FAN);
    g.TexCoord2f(u0 + w / 2, 0.5f);
    g.Vertex3f(0, 0, 1);
    for (int32_t i = 0; i <= segments; i += step) point(i);
    g.End();
    if (step == 1) return;
    g.Begin(GL_TRIANGLES);
    for (int32_t i = 0; i < segments; i += step) {
        // The cap from point i to point i + step, each triangle counter-clockwise as the wedges.
        for (int32_t span = step; span >= 2; span /= 2)
            for (int32_t a = i; a < i + step; a += span) {
                point(a);
                point(a + span / 2);
                point(a + span);
            }
    }
    g.End();
}

// The rims of a pile of k unit chips, one band per chip: how a pile looked before its wall, kept to
// hold the wall's picture against.
void emitRimBands(float u0, float w, int32_t segments, int32_t k) {
    auto& g = gl::t();
    g.Begin(GL_QUADS);
    for (int32_t band = 0; band < k; ++band) {
        const float z0 = static_cast<float>(band), z1 = z0 + 1;
        for (int32_t i = 0; i < segments; ++i) {
            const float a0 = discAngle(i, segments), a1 = discAngle(i + 1, segments);
            const float t0 = u0 + w * static_cast<float>(i) / segments, t1 = u0 + w * static_cast<float>(i + 1) / segments;
            g.TexCoord2f(t0, 1), g.Vertex3f(std::cos(a0), std::sin(a0), z0);
            g.TexCoord2f(t1, 1), g.Vertex3f(std::cos(a1), std::sin(a1), z0);
            g.TexCoord2f(t1, 0), g.Vertex3f(std::cos(a1), std::sin(a1), z1);
            g.TexCoord2f(t0, 0), g.Vertex3f(std::cos(a0), std::sin(a0), z1);
        }
    }
    g.End();
}

// The rims of a pile of k unit chips: one wall from its bottom to its top. The picture's rows run
// down each chip's rim, so the wall's t runs from k at the bottom to 0 at the top and the repeating
// picture gives every chip its own rim, as a band per chip would, in a k-th of the triangles.
void emitRim(int32_t slot, int32_t segments, int32_t k, bool blackjack) {
    auto& g = gl::t();
    float u0 = 0, w = 0;
    faceSpan(slot, blackjack, u0, w);
    if (!leanMeshes) {
        emitRimBands(u0, w, segments, k);
        return;
    }
    const float top = static_cast<float>(k);
    g.Begin(GL_QUAD_STRIP);
    for (int32_t i = 0; i <= segments; ++i) {
        const float a = discAngle(i, segments), c = std::cos(a), s = std::sin(a);
        const float u = u0 + w * static_cast<float>(i) / segments;
        // Top before bottom: each quad turns counter-clockwise seen from outside, as the faces do.
        g.TexCoord2f(u, 0), g.Vertex3f(c, s, top);
        g.TexCoord2f(u, top), g.Vertex3f(c, s, 0);
    }
    g.End();
}

// The display lists, made on first use in the GL context they are called in.
struct Lists {
    uint32_t context = 0;
    bool counted = false;
    std::map<std::tuple<int32_t, int32_t, int32_t, bool, bool>, GLuint> made;  // slot, segments, k (0 face), lean
};
Lists lists;

void callOrEmit(int32_t slot, int32_t segments, int32_t k, bool blackjack) {
    auto emit = [&] {
        if (k == 0)
            emitFace(slot, segments, blackjack);
        else
            emitRim(slot, segments, k, blackjack);
    };
    if (!useLists) {
        emit();
        return;
    }
    uint32_t context = 0, textures = 0;
    const bool counted = drawseam::generations(context, textures);
    if (counted != lists.counted || context != lists.context) {
        // A new GL context holds none of the lists made in the old one.
        lists.made.clear();
        lists.counted = counted;
        lists.context = context;
    }
    auto& g = gl::t();
    const auto key = std::make_tuple(slot, segments, k, blackjack, leanMeshes);
    auto it = lists.made.find(key);
    if (it == lists.made.end()) {
        const GLuint id = g.GenLists(1);
        if (id == 0) {
            emit();
            return;
        }
        g.NewList(id, GL_COMPILE);
        emit();
        g.EndList();
        it = lists.made.emplace(key, id).first;
    }
    g.CallList(it->second);
}

// Textures bound only when they change between chips.
GLuint boundTexture = 0;
void bindTexture(int32_t texture) {
    auto& g = gl::t();
    if (texture <= 0) {
        g.Disable(GL_TEXTURE_2D);
        boundTexture = 0;
        return;
    }
    g.Enable(GL_TEXTURE_2D);
    if (static_cast<GLuint>(texture) != boundTexture) {
        g.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        boundTexture = static_cast<GLuint>(texture);
    }
}

// The chip pictures are opaque: a chip at alpha 1 blended leaves what it would unblended, at the
// cost of reading every pixel it covers back. Blending is switched only when a chip needs it.
bool blending = true;
void blendFor(float alpha) {
    const bool want = alpha < 1;
    if (want == blending) return;
    if (want)
        gl::t().Enable(GL_BLEND);
    else
        gl::t().Disable(GL_BLEND);
    blending = want;
}

struct Pictures {
    int32_t faces = 0, markers = 0, rims = 0;
};
Pictures pictures() {
    Pictures p;
    if (host.textures) host.textures(p.faces, p.markers, p.rims);
    return p;
}

// The table's frame: x to the right, y away from the viewer, z up from the surface (table units / 502).
void loadTableFrame() {
    auto& g = gl::t();
    g.MatrixMode(GL_MODELVIEW);
    glu::setupCamera();
    g.Translatef(-1.196f, -0.285f, -2.6f);
    g.Rotatef(35, 1, 0, 0);
    g.Translatef(0, -kTableY / kUnits, 0);
    g.Rotatef(-90, 1, 0, 0);
}

// The table's frame as the colour passes see it, to tell how large a chip comes out on the screen:
// model-view and projection (column-major, as GL keeps them) and the viewport's half size.
struct ScreenScale {
    bool known = false;
    float mv[16] = {}, pr[16] = {};
    float halfWidth = 0, halfHeight = 0;
};
ScreenScale screen;

void readScreenScale() {
    auto& g = gl::t();
    screen = ScreenScale();
    if (!segmentsBySize) return;
    GLint view[4] = {0, 0, 0, 0};
    g.GetFloatv(GL_MODELVIEW_MATRIX, screen.mv);
    g.GetFloatv(GL_PROJECTION_MATRIX, screen.pr);
    g.GetIntegerv(GL_VIEWPORT, view);
    screen.halfWidth = static_cast<float>(view[2]) / 2;
    screen.halfHeight = static_cast<float>(view[3]) / 2;
    screen.known = screen.halfWidth > 0 && screen.halfHeight > 0;
}

// The radius in pixels of a disc of radius r (GL units) lying flat at a point of the table's frame;
// 0 where it cannot be told (behind the eye, no viewport).
float pixelRadiusAt(float x, float y, float z, float r) {
    if (!screen.known) return 0;
    const float* m = screen.mv;
    const float ex = m[0] * x + m[4] * y + m[8] * z + m[12];
    const float ey = m[1] * x + m[5] * y + m[9] * z + m[13];
    const float ez = m[2] * x + m[6] * y + m[10] * z + m[14];
    const float* p = screen.pr;
    const float w = p[3] * ex + p[7] * ey + p[11] * ez + p[15];
    if (!(w > 1e-6f)) return 0;
    // The frame's own scale (the camera may scale the table), then the projection's larger axis.
    const float frame = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    const float axis = std::max(std::abs(p[0]) * screen.halfWidth, std::abs(p[5]) * screen.halfHeight);
    return r * frame * axis / w;
}

// --- The chips of a seat --------------------------------------------------------------------------

// The money of the chip seats 1..n, the bank, the pot and Blackjack's bet spots, in the order they are
// drawn: the bank, the pot, the bet spots, the players.
int32_t drawOrder(int32_t (&seats)[16]) {
    int32_t n = 0;
    seats[n++] = kBankSeat;
    seats[n++] = kPotSeat;
    if (blackjackRuns())
        for (int32_t s = 1; s <= players(); ++s) seats[n++] = 8 + s;
    for (int32_t s = 1; s <= players(); ++s) seats[n++] = s;
    return n;
}

constexpr TChipType kStackOrder[6] = {kChipSpecial, kChip200, kChip40, kChip20, kChip4, kChip1};

// Where a chip's pile begins (its slot there), for the pile its top chip stands for. A seat's
// last pile place holds whatever lies beyond it.
int32_t pileStart(int32_t seat, TChipType type, int32_t slot) {
    if (type == kChipSpecial) return 0;
    int32_t pile = pileOf(seat, type, slot);
    pile = std::min(pile, lastPile(seat, type));
    return pile * pileHeight(seat);
}

// Marks the chips chipVisible keeps, the whole stack in one walk from the top down: each resting
// chip that is the top of its pile, and every chip about to change.
void keptChips(int32_t seat, TChipType type, bool (&kept)[kStackSlots]) {
    const TChipStack& st = chipSeats[seat].stacks[type];
    int32_t lastPileStart = -1;
    for (int32_t i = std::min(st.count, kStackSlots) - 1; i >= 0; --i) {
        const TChip& c = st.slots[i];
        kept[i] = false;
        if (c.state == kChipFlying) {
            kept[i] = true;
        } else if (c.state == kChipAtRest) {
            const int32_t start = pileStart(seat, type, i);
            if (start != lastPileStart) kept[i] = true;
            lastPileStart = start;
        }
    }
}

const TChipMove* moveOf(const TChip& chip) {
    const tAnimationHandler* h = animator();
    if (!h || chip.state != kChipFlying || chip.move < 0 || chip.move >= h->moveCount()) return nullptr;
    return &h->move(chip.move);
}

// The target's table pose of a chip's move.
TPose targetPose(const TChipMove& mv) {
    const int32_t seat = std::clamp<int32_t>(mv.toSeat, 1, kChipSeats);
    const TChipType type = mv.toType <= kChipSpecial ? mv.toType : TChipType{kChip1};
    return tablePoseOf(seat, type, restPoseOf(seat, type, std::min<int32_t>(mv.toSlot, kStackSlots - 1)));
}

// The reduced view draws only what is nearly solid.
float chipAlphaIn(float alpha) {
    if (reducedView() && alpha < 0.6f) return 0;
    return alpha;
}

void drawLabel(int32_t seat);
void updatePanels();
void drawBetSpotHighlights();

}  // namespace

// --- Host ---------------------------------------------------------------------------------------------

void setDrawHost(const DrawHost& h) {
    host = h;
}

const DrawHost& drawHost() {
    return host;
}

void setDisplayLists(bool on) {
    useLists = on;
}

void setLeanMeshes(bool on) {
    leanMeshes = on;
}

void setSegmentsBySize(bool on) {
    segmentsBySize = on;
}

// --- Poses ---------------------------------------------------------------------------------------------

TPose tablePoseOf(int32_t seat, TChipType type, const TPose& rest) {
    if (seat < 1 || seat > kChipSeats || type > kChipSpecial) return rest;
    const TChipSeat& cs = chipSeats[seat];
    TPose p = sum(sum(rest, cs.stacks[type].basePose), cs.anchorPose);
    return p;
}

TPose flightPose(const TPose& from, const TPose& to, float p, bool marker) {
    if (!std::isfinite(p)) p = 0;
    p = std::clamp(p, 0.0f, 1.0f);
    TPose delta;
    delta.x = to.x - from.x, delta.y = to.y - from.y, delta.z = to.z - from.z;
    delta.a = to.a - from.a, delta.b = to.b - from.b, delta.c = to.c - from.c;
    TPose out;
    interpolatePose(from, delta, out, p);
    float lift = 150;
    if (p < 0.2f)
        lift = 150 * std::sin(2.5f * kPi * p);
    else if (p > 0.8f)
        lift = 150 * std::sin(2.5f * kPi * (1 - p));
    out.z += 400 * p * (1 - p) + lift;
    if (marker) out.c -= 360 * p;
    return out;
}

void slowTransferAlphas(float p, float h, float& source, float& target) {
    if (!std::isfinite(p)) p = 0;
    p = std::clamp(p, 0.0f, 1.0f);
    // A chip on the surface itself would divide by nothing: it counts as one unit high.
    if (!std::isfinite(h) || h < 1) h = 1;
    source = std::clamp(1 - (h / 400 + 1) * p, 0.0f, 1.0f);
    target = std::min(1.0f, (400 / h + 1) * p);
}

float liftOf(const TChipMove& mv) {
    const float p = std::clamp(mv.progress, 0.0f, 1.0f);
    switch (mv.kind) {
    case kMoveLift:
        return p;
    case kMoveLifted:
        return 1;
    case kMoveLower:
        return 1 - p;
    default:
        return 0;
    }
}

void updateChipPoses(int32_t seat) {
    if (seat < 1 || seat > kChipSeats) return;
    for (TChipType t = 0; t <= kChipSpecial; ++t) {
        if (t == kChipNone) continue;
        TChipStack& st = chipSeats[seat].stacks[t];
        for (int32_t i = 0; i < std::min(st.count, kStackSlots); ++i) {
            TChip& c = st.slots[i];
            if (c.state == kChipDeparted || c.state == kChipGap) continue;
            const TPose here = tablePoseOf(seat, t, c.restPose);
            c.currentPose = here;
            const TChipMove* mv = moveOf(c);
            if (!mv) continue;
            if (mv->kind == kMoveTransfer || mv->kind == kMoveMarker)
                c.currentPose = flightPose(here, targetPose(*mv), mv->progress, mv->kind == kMoveMarker);
            else
                c.currentPose.z += kStackLift * liftOf(*mv);
        }
    }
}

// --- Looks ---------------------------------------------------------------------------------------------

float chipGrey(float shade, bool coin, bool marker, int32_t seat, float brightness) {
    float g = coin ? shade : 1 - 0.3f * (1 - shade);
    if (!coin || marker) {
        g *= 0.9f;
    } else if (seat == kBankSeat) {
        g *= 0.88f;
    } else if (seat >= 2 && seat <= 6) {
        // Each seat's coins catch the light a little differently.
        static const float bySeat[7] = {1, 1, 0.93f, 0.85f, 0.97f, 0.9f, 1.0f};
        g *= bySeat[seat];
    }
    if (brightness > 0 && std::isfinite(brightness)) g = std::min(1.0f, (14 / brightness + 0.7f) * g);
    return std::clamp(g, 0.0f, 1.0f);
}

bool chipVisible(int32_t seat, TChipType type, int32_t slot) {
    if (seat < 1 || seat > kChipSeats || type > kChipSpecial || type == kChipNone) return false;
    const TChipStack& st = chipSeats[seat].stacks[type];
    if (slot < 0 || slot >= std::min(st.count, kStackSlots)) return false;
    static bool kept[kStackSlots];
    keptChips(seat, type, kept);
    return kept[slot];
}

int32_t discSegments(bool marker, int32_t detail) {
    if (!marker) return 48;
    return detail <= 1 ? 6 : detail == 2 ? 8 : 10;
}

int32_t segmentsOnScreen(float pixelRadius) {
    if (!std::isfinite(pixelRadius) || pixelRadius <= 0) return 48;
    // A polygon of n corners on a circle of radius r falls short of it by r (1 - cos(pi / n)) in the
    // middle of each side. Its corners are every 4th or 2nd of the 48's, so the smaller disc lies
    // inside the larger by no more than that.
    for (int32_t n : {12, 24})
        if (pixelRadius * (1 - std::cos(kPi / static_cast<float>(n))) <= 0.5f) return n;
    return 48;
}

float chipThickness(TChipType type, bool cents, bool blackjack, float scale) {
    if (type == kChipSpecial) return (blackjack ? 0.01872f : 0.0144f) * kUnits;
    if (type > kChip200) return 0;
    static const float coin[5] = {0.759f, 0.877f, 0.973f, 1.082f, 1.0f};
    return (cents ? 0.0123f * coin[type] : 0.015f) * scale * kUnits;
}

int32_t stackIdOf(int32_t seat, TChipType type) {
    if (type > kChip200) return 0;
    if (seat == 1) return chipTypeToNumber(type) + 10;
    if (seat == kBankSeat) return chipTypeToNumber(type) + 20;
    return 0;
}

// --- Drawing -------------------------------------------------------------------------------------------

void drawChip(const TChip& chip, const TPose& pose, float alpha, int32_t detail, int32_t pile) {
    if (alpha <= 0) return;
    auto& g = gl::t();
    const bool cents = isCentsMode(), blackjack = blackjackRuns();
    const bool marker = chip.type == kChipSpecial;
    const float scale = envParam.chipScale > 0 ? envParam.chipScale : 1.0f;
    const float r = chipRadius(chip.type, cents, blackjack, scale);
    const float t = chipThickness(chip.type, cents, blackjack, scale);
    const int32_t slot = pictureSlot(chip);
    pile = std::max(pile, 1);
    int32_t segments = discSegments(marker, detail);
    if (!marker && screen.known) {
        // The software renderer's cost is per triangle nearly whatever it covers: a chip a few
        // pixels across needs no 48 corners. The pile's top and bottom, the nearer counts.
        const float x = pose.x / kUnits, y = -pose.y / kUnits, top = pose.z / kUnits;
        const float bottom = (pose.z - (pile - 1) * t) / kUnits;
        const float pixels = std::max(pixelRadiusAt(x, y, top, r / kUnits), pixelRadiusAt(x, y, bottom, r / kUnits));
        segments = segmentsOnScreen(pixels);
    }
    const Pictures pics = pictures();
    const int32_t faceTexture = marker ? pics.markers : pics.faces;
    const int32_t rimTexture = marker ? pics.markers : pics.rims;
    const float grey = chipGrey(chip.shade, cents && !marker, marker, chip.seat, static_cast<float>(envParam.blight));
    g.PushMatrix();
    // The pile stands below the chip: its bottom, pile - 1 chips down.
    g.Translatef(pose.x / kUnits, -pose.y / kUnits, (pose.z - (pile - 1) * t) / kUnits);
    g.Rotatef(pose.c, 0, 0, 1);
    g.Scalef(r / kUnits, r / kUnits, t / kUnits);
    blendFor(alpha);
    bindTexture(rimTexture);
    g.Color4f(grey * 0.8f, grey * 0.8f, grey * 0.8f, alpha);
    // A rim is a narrow band: half the face's 48 segments keep it round; a small chip's face has
    // no more corners to spare.
    callOrEmit(slot, marker ? segments : std::min(segments, 24), pile, blackjack);
    g.Translatef(0, 0, static_cast<float>(pile - 1));
    bindTexture(faceTexture);
    g.Color4f(grey, grey, grey, alpha);
    callOrEmit(slot, segments, 0, blackjack);
    g.PopMatrix();
}

void applyStackTransform(int32_t seat) {
    loadTableFrame();
    if (seat < 1 || seat > kChipSeats) return;
    const TPose& a = chipSeats[seat].anchorPose;
    gl::t().Translatef(a.x / kUnits, -a.y / kUnits, 0);
}

void applySeatTransform(int32_t seat) {
    glu::playerTransform(seat);
}

namespace {

// The picking pass: seat 1's and the bank's stacks, each pile and each moving chip under its
// stack's id, drawn as plain prisms the selection can clip (it skips display lists).
void pickStacks() {
    auto& g = gl::t();
    const bool cents = isCentsMode(), blackjack = blackjackRuns();
    const float scale = envParam.chipScale > 0 ? envParam.chipScale : 1.0f;
    constexpr int32_t kSides = 12;
    // The 12 sides stand around the round chip, not inside it: its rim answers all the way round.
    const float around = 1 / std::cos(kPi / kSides);
    auto prism = [&](const TPose& top, float r, float height) {
        g.PushMatrix();
        g.Translatef(top.x / kUnits, -top.y / kUnits, (top.z - height) / kUnits);
        g.Scalef(r * around / kUnits, r * around / kUnits, std::max(height, 1.0f) / kUnits);
        g.Begin(GL_TRIANGLE_FAN);
        g.Vertex3f(0, 0, 1);
        for (int32_t i = 0; i <= kSides; ++i) g.Vertex3f(std::cos(discAngle(i, kSides)), std::sin(discAngle(i, kSides)), 1);
        g.End();
        g.Begin(GL_QUAD_STRIP);
        for (int32_t i = 0; i <= kSides; ++i) {
            const float c = std::cos(discAngle(i, kSides)), s = std::sin(discAngle(i, kSides));
            g.Vertex3f(c, s, 0);
            g.Vertex3f(c, s, 1);
        }
        g.End();
        g.PopMatrix();
    };
    loadTableFrame();
    // A stack is solid: the pointer finds it through whichever face it meets, whatever culling
    // the frame before left on.
    const bool culling = g.IsEnabled(GL_CULL_FACE) == GL_TRUE;
    g.Disable(GL_CULL_FACE);
    for (int32_t seat : {kBankSeat, 1}) {
        for (TChipType type : kStackOrder) {
            const int32_t id = stackIdOf(seat, type);
            if (id == 0) continue;
            const TChipStack& st = chipSeats[seat].stacks[type];
            if (st.count <= 0) continue;
            static bool kept[kStackSlots];
            keptChips(seat, type, kept);
            g.LoadName(static_cast<GLuint>(id));
            const float r = chipRadius(type, cents, blackjack, scale), t = chipThickness(type, cents, blackjack, scale);
            for (int32_t i = 0; i < std::min(st.count, kStackSlots); ++i) {
                if (!kept[i]) continue;
                const TChip& c = st.slots[i];
                const int32_t pile = c.state == kChipAtRest ? i - pileStart(seat, type, i) + 1 : 1;
                // The pile as drawn: its top face one chip above the chip's pose.
                TPose top = c.currentPose;
                top.z += t;
                float height = pile * t;
                // A top the pointer lifted still answers where it rests and all the way up: else
                // the pointer near the stack's edge loses it as it rises, it sinks back under the
                // pointer, rises again, and a click there finds nothing.
                if (const TChipMove* mv = moveOf(c);
                    mv && (mv->kind == kMoveLift || mv->kind == kMoveLifted || mv->kind == kMoveLower))
                    height = std::max(height, top.z - tablePoseOf(seat, type, c.restPose).z);
                prism(top, r, height);
            }
        }
    }
    g.LoadName(0);
    if (culling) g.Enable(GL_CULL_FACE);
}

}  // namespace

void drawChips(int32_t pass) {
    if (!isChipGame()) return;
    // 1. The hover marks follow the pointer, once a drawn frame.
    if (pass == 0 || pass == 7) updatePanels();
    for (int32_t s = 1; s <= kChipSeats; ++s) updateChipPoses(s);
    if (pass == 1) {
        pickStacks();
        return;
    }
    // Chips cast no shadow volumes.
    if (pass != 0 && pass != 3 && pass != 4 && pass != 7) return;
    auto& g = gl::t();
    const bool every = pass == 4;
    const int32_t detail = detailLevel();
    const bool reduced = reducedView();
    boundTexture = 0;
    blending = true;
    g.Disable(GL_LIGHTING);
    glu::setGLCap(GL_DEPTH_TEST);
    g.DepthMask(1);
    g.Enable(GL_BLEND);
    g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (pass == 0 || pass == 3 || pass == 7) drawBetSpotHighlights();
    // The far half of every rim lies behind its near half and its face: not rasterised at all.
    const bool culling = g.IsEnabled(GL_CULL_FACE) == GL_TRUE;
    GLint front = GL_CCW, culled = GL_BACK;
    g.GetIntegerv(GL_FRONT_FACE, &front);
    g.GetIntegerv(GL_CULL_FACE_MODE, &culled);
    g.Enable(GL_CULL_FACE);
    g.FrontFace(GL_CCW);
    g.CullFace(GL_BACK);
    loadTableFrame();
    readScreenScale();
    // 2. The seats and their stacks in order.
    int32_t seats[16];
    const int32_t n = drawOrder(seats);
    static bool kept[kStackSlots];
    for (int32_t k = 0; k < n; ++k) {
        const int32_t seat = seats[k];
        for (TChipType type : kStackOrder) {
            TChipStack& st = chipSeats[seat].stacks[type];
            if (st.count <= 0) continue;
            keptChips(seat, type, kept);
            // 3. Bottom up; departed chips and gaps are skipped (the model closes their slots).
            for (int32_t i = 0; i < std::min(st.count, kStackSlots); ++i) {
                const TChip& c = st.slots[i];
                if (c.state == kChipDeparted || c.state == kChipGap) continue;
                if (!every && !kept[i]) continue;
                const TChipMove* mv = moveOf(c);
                const bool moving = mv != nullptr;
                const int32_t pile = every || moving ? 1 : i - pileStart(seat, type, i) + 1;
                if (mv && mv->kind == kMoveSlow) {
                    float source = 1, target = 0;
                    slowTransferAlphas(mv->progress, c.currentPose.z, source, target);
                    drawChip(c, c.currentPose, chipAlphaIn(source), detail, 1);
                    drawChip(c, targetPose(*mv), chipAlphaIn(target), detail, 1);
                    continue;
                }
                // A chip in flight or lifted is blended; so is every chip of the reduced view.
                const float alpha = moving || reduced ? chipAlphaIn(1) : 1.0f;
                drawChip(c, c.currentPose, alpha, detail, pile);
            }
        }
    }
    screen.known = false;
    g.Enable(GL_BLEND);
    if (!culling) g.Disable(GL_CULL_FACE);
    g.FrontFace(static_cast<GLenum>(front));
    g.CullFace(static_cast<GLenum>(culled));
    g.Disable(GL_TEXTURE_2D);
    g.Color4f(1, 1, 1, 1);
    // 4. The money labels.
    if (pass == 0 || pass == 7) {
        const bool covered = host.dialogCoversTable && host.dialogCoversTable();
        if (!covered)
            for (int32_t k = 0; k < n; ++k) drawLabel(seats[k]);
    }
    g.Disable(GL_BLEND);
    glu::setGLCap(GL_LIGHTING);
    loadTableFrame();
}

std::string chipLabel(int32_t seat) {
    const int32_t money = freeChips(seat, kChipNone);
    // The bank stands apart from every seat, Poker's as Blackjack's: its money says whose it is (at
    // Blackjack's five and six seats in the room the money alone took: see labelSize).
    if (seat == kBankSeat && money > 0) {
        const std::string bank = textseam::getFragment("f_blackjack_bank");
        return "!" + (bank.empty() ? std::string("Bank") : bank) + ": " + moneyText(money, false);
    }
    if (seat == 1 || seat == kBankSeat || seat == kPotSeat) return money > 0 ? moneyText(money, false) : std::string();
    if (seat < 2 || seat > players() || inHandOf(seat) == 0) return std::string();
    const std::string name = ctlview::seatName(seat);
    if (blackjackRuns() && seat == cg.gs.blackjack.dealerSeat) return "!" + name;
    return "!" + name + ": " + moneyText(money, false);
}

namespace {

void drawLabel(int32_t seat) {
    const std::string text = chipLabel(seat);
    if (text.empty()) return;
    const float alpha = chipPanelAlpha(seat);
    if (alpha <= 0) return;
    drawSeatLabel(seat, text, alpha);
}

}  // namespace

namespace {

// How far a Poker seat's label (name and money, shown while the player points at the seat) moves
// along its plate toward the player's right, in the seat plane's units at the label's scale. From
// its own place it reached left: at three and four seats the right-hand seat's over the far seat's
// front stack; the left-hand seats' over the bank in a 16:9 window's band, and in a narrower window
// past its left edge, the further the narrower (about a unit per window height it lacks of 16:9).
float hoveredLabelShift(int32_t seat) {
    constexpr float kRightSeat = 0.06f, kLeftSeats = 0.13f, kPerMissingWidth = 1.2f;
    if (seat < 2 || seat > 6) return 0;
    const bool left = spieler[seat].basePose.x < 600;
    if (!left) return cg.playerCount <= 4 ? kRightSeat : 0.0f;
    const float aspect = appseam::windowAspect();
    const float halfWidth = std::isfinite(aspect) && aspect > 0 ? aspect / 2 : 2.0f / 3.0f;
    // No further than a 16:10 window's: further right, a 4:3 window's left seat's label reaches
    // the far seat's markers and the pot before the board.
    constexpr float kMostMissing = 0.09f;
    return kLeftSeats + kPerMissingWidth * std::clamp(8.0f / 9.0f - halfWidth, 0.0f, kMostMissing);
}

// At five and six seats a side seat's plate stands level with the board, and its label (name and
// money, while the player points at the seat) reached over the board's end cards, in every window
// shape: the cloth between the board's end and the window's edge is narrower than the label. The
// label keeps its inner end clear of the board, shrunk as much as the window's edge asks, never
// below kLeastLabelScale of its size. Measured where the caption lands, in the current frame (the
// seat's, scaled): its plate about the caption's place as drawTableText turns it for a seat across.
constexpr float kLeastLabelScale = 0.6f;
constexpr double kLabelClear = 0.01;  // window heights between the label and the board or the edge
void keepLabelOffBoard(int32_t seat, const std::string& text) {
    double boardLeft = 0, boardRight = 0, boardBottom = 0, boardTop = 0;
    if (!pileOnScreen(pileTrick, boardLeft, boardRight, boardBottom, boardTop)) return;
    const float half = captionHalfWidth(text) / kUnits;
    if (!(half > 0)) return;
    auto& g = gl::t();
    float pr[16] = {};
    GLint view[4] = {0, 0, 0, 0};
    g.GetFloatv(GL_PROJECTION_MATRIX, pr);
    g.GetIntegerv(GL_VIEWPORT, view);
    if (view[2] <= 0 || view[3] <= 0) return;
    // The caption's own frame as drawTableText sets it for a seat across the table.
    auto captionFrame = [&](float (&mv)[16]) {
        g.PushMatrix();
        g.Translatef(0.08f, 0.15f, 0.01f);
        g.Rotatef(60, 1, 0, 0);
        g.Rotatef(180, 0, 1, 0);
        g.Rotatef(-75, 1, 0, 0);
        g.Translatef(-0.125f, 0, 0);
        g.GetFloatv(GL_MODELVIEW_MATRIX, mv);
        g.PopMatrix();
    };
    // A point of the caption's frame in window heights; false behind the eye.
    auto onScreen = [&](const float (&mv)[16], float x, float y, double& u, double& v) {
        const double ex = mv[0] * x + mv[4] * y + mv[12], ey = mv[1] * x + mv[5] * y + mv[13];
        const double ez = mv[2] * x + mv[6] * y + mv[14], ew = mv[3] * x + mv[7] * y + mv[15];
        const double cx = pr[0] * ex + pr[4] * ey + pr[8] * ez + pr[12] * ew;
        const double cy = pr[1] * ex + pr[5] * ey + pr[9] * ez + pr[13] * ew;
        const double cw = pr[3] * ex + pr[7] * ey + pr[11] * ez + pr[15] * ew;
        if (!(cw > 1e-9)) return false;
        const double px = (cx / cw + 1) / 2 * view[2], py = (cy / cw + 1) / 2 * view[3];
        u = (px - view[2] / 2.0) / view[3];
        v = py / view[3];
        return true;
    };
    // The plate's box: across its width, up from below the glyphs to its top.
    constexpr float kBelow = -0.02f, kAbove = 0.06f;
    struct Box {
        double left, right, bottom, top;
    };
    auto measure = [&](Box& b) {
        float mv[16];
        captionFrame(mv);
        b = {1e9, -1e9, 1e9, -1e9};
        for (const float x : {-half, half})
            for (const float y : {kBelow, kAbove}) {
                double u = 0, v = 0;
                if (!onScreen(mv, x, y, u, v)) return false;
                b.left = std::min(b.left, u), b.right = std::max(b.right, u);
                b.bottom = std::min(b.bottom, v), b.top = std::max(b.top, v);
            }
        return true;
    };
    Box b;
    if (!measure(b)) return;
    if (b.right + kLabelClear <= boardLeft || b.left - kLabelClear >= boardRight || b.top <= boardBottom ||
        b.bottom >= boardTop)
        return;
    const bool leftSeat = spieler[seat].basePose.x < 600;
    const double width = b.right - b.left;
    const float aspect = appseam::windowAspect();
    const double edge = (std::isfinite(aspect) && aspect > 0 ? aspect / 2 : 2.0 / 3.0) - kLabelClear;
    // Nor over another chip seat's piles beyond the board's end, at the label's height: a 16:9
    // window's pot stands in its right band.
    double outer = edge;
    for (int32_t other = 1; other <= kChipSeats; ++other) {
        if (other == seat || (other > 8 && other != kPotSeat) || (other > 6 && other < kBankSeat)) continue;
        const TChipSeat& cs = chipSeats[other];
        for (TChipType t = kChip1; t <= kChipSpecial; ++t) {
            if (t > kChip200 && t != kChipSpecial) continue;
            const TChipStack& st = cs.stacks[t];
            const int32_t count = std::min(st.count, kStackSlots);
            const int32_t step = t == kChipSpecial ? std::max(count, 1) : pileHeight(other);
            const float r = chipRadius(t, isCentsMode(), false, envParam.chipScale);
            for (int32_t slot = 0; slot < count; slot += step) {
                const TPose rest = restPoseOf(other, t, slot);
                const float x = cs.anchorPose.x + st.basePose.x + rest.x, y = cs.anchorPose.y + st.basePose.y + rest.y;
                const float top = restPoseOf(other, t, std::min(count, slot + step) - 1).z + 20;
                double lu = 0, lv = 0, ru = 0, rv = 0, nu = 0, nv = 0, tu = 0, tv = 0;
                if (!clothOnScreen(x - r, y, lu, lv) || !clothOnScreen(x + r, y, ru, rv) || !clothOnScreen(x, y + r, nu, nv) ||
                    !pointOnScreen(x, y - r, top, tu, tv))
                    continue;
                const double half = (ru - lu) / 2, pl = std::min(lu, tu - half), pr = std::max(ru, tu + half);
                if (nv >= b.top || tv <= b.bottom) continue;
                if (leftSeat && pr < boardLeft) outer = std::min(outer, -pr - kLabelClear);
                if (!leftSeat && pl > boardRight) outer = std::min(outer, pl - kLabelClear);
            }
        }
    }
    const double room = leftSeat ? (boardLeft - kLabelClear) + outer : outer - (boardRight + kLabelClear);
    if (!(width > 0) || !(room > 0)) return;
    const float scale = static_cast<float>(std::clamp(room / width, double{kLeastLabelScale}, 1.0));
    // Shrunk about the caption's place, then moved along the plate until its inner end clears the board.
    g.Translatef(0.205f, 0.15f, 0.01f);
    g.Scalef(scale, scale, scale);
    g.Translatef(-0.205f, -0.15f, -0.01f);
    if (!measure(b)) return;
    float mv[16];
    captionFrame(mv);
    double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    if (!onScreen(mv, -half, 0, u0, v0) || !onScreen(mv, half, 0, u1, v1) || !(std::fabs(u1 - u0) > 1e-9)) return;
    // Window heights per unit of the caption's frame across; its x runs against the seat's frame's.
    const double perUnit = (u1 - u0) / (2 * half);
    // Where even the smallest label finds too little cloth, its outer end keeps to the cloth's end:
    // over the board's end rather than over another seat's piles.
    const double move = leftSeat ? std::max((boardLeft - kLabelClear) - b.right, -outer - b.left)
                                 : std::min((boardRight + kLabelClear) - b.left, outer - b.right);
    g.Translatef(static_cast<float>(-move / perUnit), 0, 0);
}

// A caption stands up from the cloth at a fixed slant, which faces a viewer looking across the
// table; near the window's bottom edge the camera looks down on the cloth so steeply that it sees
// the caption almost edge on, a strip a few pixels high. Turned about its foot (where the caption
// stands, in the current frame) to face the camera, it reads as a name plate does.
void faceViewer() {
    constexpr float kFootX = 0.08f, kFootY = 0.15f, kSlant = 60;
    auto& g = gl::t();
    float m[16] = {};
    g.GetFloatv(GL_MODELVIEW_MATRIX, m);
    // The camera in the frame's own coordinates: the modelview's inverse applied to the origin,
    // eye = -a^-1 t, by Cramer's rule (only its y and z matter to the turn about x).
    const double a[3][3] = {{m[0], m[4], m[8]}, {m[1], m[5], m[9]}, {m[2], m[6], m[10]}};
    const double t[3] = {m[12], m[13], m[14]};
    // The determinant of a with column `col` taken from -t (none: a's own).
    auto det = [&](int col) {
        auto at = [&](int r, int c) { return c == col ? -t[r] : a[r][c]; };
        return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) - at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
               at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
    };
    const double whole = det(-1);
    if (!std::isfinite(whole) || std::abs(whole) < 1e-12) return;
    auto solve = [&](int col) { return det(col) / whole; };
    const double ey = solve(1) - kFootY, ez = solve(2);
    if (!std::isfinite(ey) || !std::isfinite(ez) || ez <= 0) return;
    // Turned wholly to the camera the caption stood taller than the name plates and took the cloth
    // the player's chips need: it keeps a lean away from the camera, and stays off the cloth.
    constexpr double kLean = 55;
    const double slant = std::clamp(std::atan2(-ey, ez) * 180 / kPi + kLean, 15.0, double{kSlant});
    g.Translatef(kFootX, kFootY, 0);
    g.Rotatef(static_cast<float>(slant) - kSlant, 1, 0, 0);
    g.Translatef(-kFootX, -kFootY, 0);
}

}  // namespace

void drawSeatLabel(int32_t seat, const std::string& text, float alpha) {
    auto& g = gl::t();
    // A label reads over the chips and cards around it.
    g.Disable(GL_DEPTH_TEST);
    if (seat == 1 || seat == kBankSeat || seat == kPotSeat) {
        applyStackTransform(seat);
        float u = 0, v = 0;
        moneyLabelPlace(seat, u, v);
        g.Translatef(u / kUnits, -v / kUnits, 0);
        const float size = labelSize(seat);
        g.Scalef(size, size, size);
        if (labelFacesViewer(seat)) faceViewer();
        glu::drawTableText(text, seat, false, alpha);
    } else {
        applySeatTransform(seat);
        g.Scalef(1.8f, 1.8f, 1.8f);
        // Poker's seat plane faces away from the viewer: the label turns round to be read, so
        // toward the player's right is the plane's left.
        if (!blackjackRuns()) {
            g.Translatef(-hoveredLabelShift(seat), 0, 0);
            keepLabelOffBoard(seat, text);
        }
        // Blackjack's plates already face the viewer; turned round they would stand on their heads.
        glu::drawTableText(text, blackjackRuns() ? seat : 77, false, alpha);
    }
    glu::setGLCap(GL_DEPTH_TEST);
}

namespace {

// The place a seat's bet lies: Blackjack's bet spot in front of the seat, else the seat's stacks.
int32_t betPlaceIn(bool blackjack, int32_t seat) {
    return blackjack ? blackjack::betSpot(seat) : seat;
}
int32_t betPlaceOf(int32_t seat) {
    return betPlaceIn(blackjackRuns(), seat);
}

// The glow's outer edge round its place, in table units; the picking reads the same ring.
constexpr int32_t kGlowSegments = 40;
float glowRadius() {
    return 180 * (envParam.chipScale > 0 ? envParam.chipScale : 1.0f);
}

// A Poker seat's chips stand before its portrait's lower half: a whole ring round them would lie
// across the seat's face, so the glow shows only off the face, round the chips on the portrait's
// chest and on the cloth. Drawn in pieces fine enough that its edge follows the face's, each piece
// whose middle lies on the face left out; in the seat's stack frame, the glow's radii in its units.
struct GlowHole {
    float left = 0, right = 0, bottom = 0, top = 0;
};

// The glow round a chip seat's place with its pieces over the holes (boxes of the screen in
// window heights) left out.
void drawGlowWithHoles(int32_t place, const GlowHole* holes, int32_t holeCount, float inner, float outer, float lift,
                       float alpha) {
    constexpr int32_t kAround = 120, kDiscRings = 8, kRingRings = 3;
    const TPose& at = chipSeats[place].anchorPose;
    // The frame's x and y are the cloth's across and, turned, its depth.
    auto onFace = [&](float x, float y) {
        double u = 0, v = 0;
        if (!clothOnScreen(at.x + x * kUnits, at.y - y * kUnits, u, v)) return false;
        for (int32_t h = 0; h < holeCount; ++h)
            if (u > holes[h].left && u < holes[h].right && v > holes[h].bottom && v < holes[h].top) return true;
        return false;
    };
    auto& g = gl::t();
    auto band = [&](float r0, float r1, int32_t rings) {
        g.Begin(GL_TRIANGLES);
        for (int32_t k = 0; k < rings; ++k) {
            const float ra = r0 + (r1 - r0) * static_cast<float>(k) / rings;
            const float rb = r0 + (r1 - r0) * static_cast<float>(k + 1) / rings;
            for (int32_t i = 0; i < kAround; ++i) {
                const float a0 = 2 * kPi * static_cast<float>(i) / kAround, a1 = 2 * kPi * static_cast<float>(i + 1) / kAround;
                const float am = (a0 + a1) / 2, rm = (ra + rb) / 2;
                if (onFace(rm * std::cos(am), rm * std::sin(am))) continue;
                g.Vertex3f(ra * std::cos(a0), ra * std::sin(a0), lift);
                g.Vertex3f(rb * std::cos(a0), rb * std::sin(a0), lift);
                g.Vertex3f(rb * std::cos(a1), rb * std::sin(a1), lift);
                g.Vertex3f(ra * std::cos(a0), ra * std::sin(a0), lift);
                g.Vertex3f(rb * std::cos(a1), rb * std::sin(a1), lift);
                g.Vertex3f(ra * std::cos(a1), ra * std::sin(a1), lift);
            }
        }
        g.End();
    };
    g.Color4f(1.0f, 0.86f, 0.4f, 0.22f * alpha);
    band(0, inner, kDiscRings);
    g.Color4f(1.0f, 0.9f, 0.45f, 0.7f * alpha);
    band(inner, outer, kRingRings);
}

void drawGlowOffFace(int32_t seat, float inner, float outer, float lift, float alpha) {
    GlowHole face;
    faceOnScreen(seat, face.left, face.right, face.bottom, face.top);
    drawGlowWithHoles(seat, &face, 1, inner, outer, lift, alpha);
}

// Blackjack's places lie close to the portraits, which hang over the table: a bet's glow, which
// reaches well beyond its chips, shows on the cloth only, under every portrait and plate.
void drawGlowOffPortraits(int32_t seat, float inner, float outer, float lift, float alpha) {
    GlowHole portraits[6];
    const int32_t n = std::clamp(cg.playerCount, 0, 6);
    for (int32_t s = 1; s <= n; ++s) {
        GlowHole& p = portraits[s - 1];
        portraitOnScreen(s, p.left, p.right, p.bottom, p.top);
    }
    drawGlowWithHoles(betPlaceOf(seat), portraits, n, inner, outer, lift, alpha);
}

// The bet spot under the pointer glows on the cloth: a soft disc with a bright ring round the
// chips that lie there, fading in and out with its mark in the table panel.
void drawBetSpotHighlights() {
    const int32_t d = tablepanels::di_ipanel;
    auto& g = gl::t();
    bool drawn = false;
    for (int32_t s = 1; s <= 6; ++s) {
        // Blackjack's dealer bets nothing: his place on the cloth holds no spot to light.
        if (blackjackRuns() && s == cg.gs.blackjack.dealerSeat) continue;
        const TOZKElement* e = panelui::element(d, tablepanels::hudBetSpots[s]);
        if (!e || !e->visible || e->fade.alpha <= 0.01f) continue;
        if (!drawn) {
            g.Disable(GL_TEXTURE_2D);
            // Chips and cards stand over the glow; it must not hide them from the depth test.
            g.DepthMask(0);
            drawn = true;
        }
        drawBetGlow(s, std::clamp(e->fade.alpha, 0.0f, 1.0f));
    }
    if (drawn) {
        g.DepthMask(1);
        g.Color4f(1, 1, 1, 1);
        loadTableFrame();
    }
}

// Shows the bet spot's highlight and the chip panel of the seat under the pointer, hides the others.
void updatePanels() {
    const int32_t d = tablepanels::di_ipanel;
    const int32_t spot = betSpotUnderMouse(), seat = seatUnderMouse(false);
    for (int32_t s = 1; s <= 6; ++s) {
        panelui::setVisible(d, tablepanels::hudBetSpots[s], s == spot);
        panelui::setVisible(d, tablepanels::hudChipPanels[s], s == seat);
    }
}

}  // namespace

void drawBetGlow(int32_t seat, float alpha) {
    auto& g = gl::t();
    const float scale = envParam.chipScale > 0 ? envParam.chipScale : 1.0f;
    const float outer = glowRadius() / kUnits, inner = 150 * scale / kUnits, lift = 1.5f / kUnits;
    constexpr int32_t kSegments = kGlowSegments;
    applyStackTransform(betPlaceOf(seat));
    if (!blackjackRuns() && seat >= 2) {
        drawGlowOffFace(seat, inner, outer, lift, alpha);
        return;
    }
    if (blackjackRuns()) {
        drawGlowOffPortraits(seat, inner, outer, lift, alpha);
        return;
    }
    g.Color4f(1.0f, 0.86f, 0.4f, 0.22f * alpha);
    g.Begin(GL_TRIANGLE_FAN);
    g.Vertex3f(0, 0, lift);
    for (int32_t i = 0; i <= kSegments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kSegments;
        g.Vertex3f(inner * std::cos(a), inner * std::sin(a), lift);
    }
    g.End();
    g.Color4f(1.0f, 0.9f, 0.45f, 0.7f * alpha);
    g.Begin(GL_TRIANGLE_STRIP);
    for (int32_t i = 0; i <= kSegments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kSegments;
        g.Vertex3f(inner * std::cos(a), inner * std::sin(a), lift);
        g.Vertex3f(outer * std::cos(a), outer * std::sin(a), lift);
    }
    g.End();
}

// --- Picking ---------------------------------------------------------------------------------------------

bool tableGrid(int32_t mx, int32_t my, int32_t width, int32_t height, int32_t& gx, int32_t& gy) {
    gx = gy = 0;
    // A minimised window has no table under the pointer.
    if (width <= 0 || height <= 0) return false;
    const double w = width, h = height, aspect = w / h;
    const double x = ((mx - w / 2) * aspect * 3 / 4 + w / 2) / w / 1.25 * 80;
    const double y = my / h / 1.33 * 60;
    gx = numeric::round32(x);
    gy = numeric::round32(y);
    return true;
}

namespace {

struct Centre {
    int8_t x, y;
};
// Seats 2..n by the player count (index n - 2).
const Centre kSeatCentres[5][5] = {
    {{34, 5}},
    {{14, 8}, {53, 9}},
    {{11, 10}, {34, 5}, {56, 10}},
    {{9, 10}, {26, 5}, {42, 5}, {58, 11}},
    {{9, 10}, {21, 6}, {34, 4}, {46, 6}, {58, 11}},
};

int32_t squared(int32_t dx, int32_t dy) {
    return dx * dx + dy * dy;
}

bool chipGame(int32_t game) {
    return game == gameid::kPoker || game == gameid::kBlackjack || game == gameid::kSiebzehnUndVier;
}

// The seat code (1 the player, 2 the left side, 3..5 across, 6 the right side) of a seat among n,
// as the table lays the seats out.
int32_t seatCodeIn(int32_t seat, int32_t n) {
    if (seat == 1) return 1;
    if (n < 3) return 4;
    int32_t code = 4;
    if (seat == 2) code = 2;
    if (n > 4 && seat == 3) code = 3;
    if (seat == n) code = 6;
    if (n > 4 && seat == n - 1) code = 5;
    return code;
}

// The card games' table is seen from above: each seat's hand lies lower on the screen than the
// seat's place on the table, the side seats lower still and a little further out.
void topViewShift(int32_t code, int32_t& dx, int32_t& dy) {
    switch (code) {
    case 1:
        dx = 0, dy = 9;
        break;
    case 2:
        dx = -4, dy = 11;
        break;
    case 6:
        dx = -2, dy = 11;
        break;
    default:
        dx = -5, dy = 7;
        break;
    }
}

// A point of the screen layer (the seats' plates and portraits, 639 units to the eye-space unit
// from its corner at (-0.635, 0.445) at depth 1.5) on the table's grid, which is the 4:3 window.
void screenLayerOnGrid(double vx, double vy, double& gx, double& gy) {
    const double t = drawseam::screenLayerHalfHeight();
    gx = 40 / 1.25 + 80 / 1.25 * (vx / 639 - 0.635) / (2 * t * 4 / 3);
    gy = 60 / 1.33 * (0.5 - (0.445 - vy / 639) / (2 * t));
}

// A point of the cloth (table units, as a chip seat's anchor; z above the cloth) in the camera's
// eye space, by the chain the chips are drawn with (loadTableFrame, then the chip seat's anchor).
bool clothEye(float x, float y, double eye[4], float z = 0) {
    using namespace camera;
    // A layout's searches ask for thousands of points under one view: the chain is worked out
    // once a view, not once a point.
    thread_local View last;
    thread_local bool known = false;
    thread_local Mat4 m;
    const View view = currentView();
    if (!known || view.testMode != last.testMode || view.tableAngle != last.tableAngle ||
        view.centredViewport != last.centredViewport || view.gameMode != last.gameMode) {
        m = camera::tableFrame();
        m = multiply(m, translation(0, -kTableY / kUnits, 0));
        m = multiply(m, rotation(-90, 1, 0, 0));
        last = view;
        known = true;
    }
    transform(m, x / kUnits, -y / kUnits, z / kUnits, eye);
    return std::isfinite(eye[0]) && std::isfinite(eye[1]) && std::isfinite(eye[2]);
}

// The seat's name plate, which stands on its label point reaching a little to the left, with its
// portrait hanging from that point.
bool onPlate(int32_t gx, int32_t gy, int32_t seat) {
    const double x = tableview::seatLabelPos(seat, 0), y = tableview::seatLabelPos(seat, 1);
    double left, top, right, bottom;
    screenLayerOnGrid(x - 20, y - 24, left, top);
    screenLayerOnGrid(x + 144, y + 144, right, bottom);
    return gx >= left && gx <= right && gy >= top && gy <= bottom;
}

// The seats of a game that lays its hands out in places of its own: the seat's name plate with
// its portrait below it (drawn over the table, so it comes first), else the hand nearest the
// point within the card games' reach.
int32_t seatAtOwnPlaces(int32_t gx, int32_t gy, int32_t game, int32_t n, int32_t reach) {
    for (int32_t s = 1; s <= n; ++s)
        if (onPlate(gx, gy, s)) return s;
    int32_t hit = 0, best = reach + 1;
    for (int32_t s = 1; s <= n; ++s) {
        int32_t hx = 0, hy = 0;
        if (!gameentry::of(game).handOnGrid(s, hx, hy)) continue;
        const int32_t d = squared(gx - hx, gy - hy);
        if (d < best) hit = s, best = d;
    }
    return hit;
}

// The table's grid is the 4:3 window's: a point in the camera's eye space lands on it alike in
// every window shape, the wider ones only adding cloth at the sides.
bool eyeOnGrid(const double eye[4], double& gx, double& gy) {
    constexpr double w = 1200, h = 900;
    const camera::Mat4 p = camera::perspective(drawseam::fieldOfView() * 3.0 / 4, w / h, 1, 50);
    double clip[4];
    camera::transform(p, eye[0], eye[1], eye[2], clip);
    if (!(clip[3] > 0)) return false;
    gx = (clip[0] / clip[3] + 1) / 2 / 1.25 * 80;
    gy = (1 - clip[1] / clip[3]) / 2 / 1.33 * 60;
    return std::isfinite(gx) && std::isfinite(gy);
}

// A card's units: the card drawer's table units in camera units.
constexpr double kCardUnit = 502;

// A card of a pile as the card drawer places it at rest: the table's frame, the pile's place for
// the card, the card's own place and angles, and its turn about the pivot along it; its width and
// height as drawn. Shown: with the drawer's own reveal step, which stands Blackjack's face-down
// cards up toward the viewer; else where the card lies on the cloth.
struct CardFrame {
    camera::Mat4 m;
    double width, height;
};
CardFrame cardFrame(int32_t pile, int32_t index, bool shown) {
    using namespace camera;
    constexpr double unit = kCardUnit;
    TPose at;
    glu::ozk_getplayerpos(pile, index, at);
    TCardPose own = spieler[pile].k[index].pose;
    if (shown) glu::revealedPose(pile, index, own.x, own.y, own.z, own.a, own.b, own.c);
    const double scale = ctlview::cardScale();
    const double width = glu::cardWidth * scale * 0.99, height = glu::cardHeight * scale * 0.87;
    Mat4 m = camera::tableFrame();
    m = multiply(m, translation(at.x / unit, -at.y / unit, at.z / unit));
    m = multiply(m, rotation(at.a - 10, 1, 0, 0));
    m = multiply(m, rotation(at.b + 6, 0, 1, 0));
    m = multiply(m, rotation(at.c, 0, 0, 1));
    m = multiply(m, translation((width / 2 + own.x) / unit, -(height / 2 + own.y) / unit, own.z / unit));
    m = multiply(m, rotation(own.c, 0, 0, 1));
    m = multiply(m, rotation(own.a, 1, 0, 0));
    m = multiply(m, rotation(own.b, 0, 1, 0));
    return {m, width, height};
}

// The middle of a card of a seat's hand on the grid, where the card drawer places it at rest (see
// cardFrame). Poker's best five, which rise only under the pointer, are left out.
bool cardOnGrid(int32_t pile, int32_t index, bool shown, double& gx, double& gy) {
    const CardFrame card = cardFrame(pile, index, shown);
    double eye[4];
    camera::transform(card.m, 0, 0.65 * card.height / kCardUnit, 0, eye);
    return eyeOnGrid(eye, gx, gy);
}

// The chip games' seats where the table draws them: a seat's name plate with its portrait below
// it (drawn over the table, so it comes first), else the seat whose card or chip stack lies
// nearest the point within a squared distance of 40. A card counts where it is drawn; the held
// seat's cards also where they rest, so one the pointer raised (a peek at a hole card) keeps its
// seat while the pointer stays where it found it. A seat out of the hand is never found.
int32_t seatAtChipPlaces(int32_t gx, int32_t gy, int32_t n, int32_t held) {
    auto inHand = [](int32_t s) { return !facts().inHand || facts().inHand(s) == 1; };
    // A portrait hides what lies under it: one of a seat out of the hand finds none.
    for (int32_t s = 1; s <= n; ++s)
        if (onPlate(gx, gy, s)) return inHand(s) ? s : 0;
    int32_t hit = 0;
    double best = 40;
    auto consider = [&](int32_t s, double x, double y) {
        const double d = (gx - x) * (gx - x) + (gy - y) * (gy - y);
        if (d <= best) hit = s, best = d;
    };
    for (int32_t s = 1; s <= n; ++s) {
        if (!inHand(s)) continue;
        for (int32_t i = 1; i <= std::min<int32_t>(spieler[s].count, kMaxCards); ++i) {
            double x = 0, y = 0;
            if (cardOnGrid(s, i, true, x, y)) consider(s, x, y);
            if (s == held && cardOnGrid(s, i, false, x, y)) consider(s, x, y);
        }
        for (TChipType t = kChip1; t <= kChipSpecial; ++t) {
            if (chipSeats[s].stacks[t].count <= 0) continue;
            const TPose p = tablePoseOf(s, t, TPose());
            double x = 0, y = 0, eye[4];
            if (clothEye(p.x, p.y, eye) && eyeOnGrid(eye, x, y)) consider(s, x, y);
        }
    }
    return hit;
}

}  // namespace

int32_t seatAtGrid(int32_t gx, int32_t gy, int32_t game, int32_t n, int32_t held) {
    if (n < 1) return 0;
    if (chipGame(game)) return seatAtChipPlaces(gx, gy, std::min(n, 6), held);
    // The other games' seats sit a little lower on the table, the shedding games' a little higher.
    const int32_t shift = game == gameid::kZibZib || (game >= gameid::kSchwimmen && game <= gameid::kCanasta) ? -1 : 3;
    const int32_t reach = n <= 3 ? 75 : n == 4 ? 60 : 55;
    // The top right corner holds the corner bar's buttons.
    if (gx >= 62 && gy <= 8) return 0;
    if (gameentry::has(game, &gameentry::Roles::handOnGrid)) return seatAtOwnPlaces(gx, gy, game, std::min(n, 6), reach);
    int32_t hit = 0;
    for (int32_t s = 1; s <= std::min(n, 6); ++s) {
        const Centre c = s == 1 ? Centre{30, 32} : kSeatCentres[n - 2][s - 2];
        int32_t dx = 0, dy = 0;
        topViewShift(s == 1 ? 1 : seatCodeIn(s, n), dx, dy);
        if (squared(gx - (c.x + dx), gy - (c.y + shift + dy)) <= reach) hit = s;
    }
    return hit;
}

namespace {

// The window pixel (from the top left) where a point of the cloth shows in a width x height window.
bool clothOnWindow(float x, float y, double w, double h, double& mx, double& my, float z = 0) {
    using namespace camera;
    double eye[4];
    clothEye(x, y, eye, z);
    thread_local double lastFov = -1, lastAspect = -1;
    thread_local Mat4 p;
    const double fov = drawseam::fieldOfView(), aspect = w / h;
    if (fov != lastFov || aspect != lastAspect) {
        p = perspective(fov * 3.0 / 4, aspect, 1, 50);
        lastFov = fov, lastAspect = aspect;
    }
    double clip[4];
    transform(p, eye[0], eye[1], eye[2], clip);
    if (!(clip[3] > 0)) return false;
    mx = (clip[0] / clip[3] + 1) / 2 * w;
    my = (1 - clip[1] / clip[3]) / 2 * h;
    return std::isfinite(mx) && std::isfinite(my);
}

}  // namespace

// The box a pile's cards cover on the screen, as the card drawer places them at rest, in window
// heights across from the middle and up from the bottom edge (the corners of each card's face).
namespace {

// Widens the box to a card of a pile as drawn at rest, in window heights; false when the camera
// cannot show it.
bool cardOnScreen(int32_t pile, int32_t index, double& left, double& right, double& bottom, double& top) {
    double u[4], v[4];
    if (!cardCornersOnScreen(pile, index, u, v)) return false;
    for (int32_t i = 0; i < 4; ++i) {
        left = std::min(left, u[i]), right = std::max(right, u[i]);
        bottom = std::min(bottom, v[i]), top = std::max(top, v[i]);
    }
    return true;
}

}  // namespace

bool pileOnScreen(int32_t pile, double& left, double& right, double& bottom, double& top) {
    left = bottom = 1e300, right = top = -1e300;
    const int32_t count = std::min<int32_t>(spieler[pile].count, 52);
    for (int32_t index = 1; index <= count; ++index)
        if (!cardOnScreen(pile, index, left, right, bottom, top)) return false;
    return count > 0;
}

bool cardPlaceOnScreen(int32_t pile, int32_t index, double& left, double& right, double& bottom, double& top) {
    left = bottom = 1e300, right = top = -1e300;
    return index >= 1 && index <= 52 && cardOnScreen(pile, index, left, right, bottom, top);
}

bool cardCornersOnScreen(int32_t pile, int32_t index, double (&u)[4], double (&v)[4]) {
    using namespace camera;
    constexpr double unit = kCardUnit, w = 1200, h = 900;
    const Mat4 p = perspective(drawseam::fieldOfView() * 3.0 / 4, w / h, 1, 50);
    const CardFrame card = cardFrame(pile, index, false);
    // Round the face: the same corners pileOnScreen takes.
    const double corners[4][2] = {{-card.width / 2, 0.14 * card.height},
                                  {card.width / 2, 0.14 * card.height},
                                  {card.width / 2, 1.16 * card.height},
                                  {-card.width / 2, 1.16 * card.height}};
    for (int32_t i = 0; i < 4; ++i) {
        double eye[4], clip[4];
        transform(card.m, corners[i][0] / unit, corners[i][1] / unit, 0, eye);
        transform(p, eye[0], eye[1], eye[2], clip);
        if (!(clip[3] > 0)) return false;
        const double su = (clip[0] / clip[3] + 1) / 2 * w, sv = (1 - clip[1] / clip[3]) / 2 * h;
        if (!std::isfinite(su) || !std::isfinite(sv)) return false;
        u[i] = (su - w / 2) / h;
        v[i] = 1 - sv / h;
    }
    return true;
}

bool clothOnGrid(float x, float y, int32_t width, int32_t height, double& gx, double& gy, float z) {
    gx = gy = 0;
    if (width <= 0 || height <= 0 || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
    const double w = width, h = height, aspect = w / h;
    double mx = 0, my = 0;
    if (!clothOnWindow(x, y, w, h, mx, my, z)) return false;
    // The grid as tableGrid reads the pointer.
    gx = ((mx - w / 2) * aspect * 3 / 4 + w / 2) / w / 1.25 * 80;
    gy = my / h / 1.33 * 60;
    return std::isfinite(gx) && std::isfinite(gy);
}

bool clothOnScreen(float x, float y, double& u, double& v) {
    u = v = 0;
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    // The window's width only adds cloth at the sides: any shape gives the same place in heights.
    constexpr double w = 1200, h = 900;
    double mx = 0, my = 0;
    if (!clothOnWindow(x, y, w, h, mx, my)) return false;
    u = (mx - w / 2) / h;
    v = 1 - my / h;
    return true;
}

bool pointOnScreen(float x, float y, float z, double& u, double& v) {
    u = v = 0;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
    constexpr double w = 1200, h = 900;
    double mx = 0, my = 0;
    if (!clothOnWindow(x, y, w, h, mx, my, z)) return false;
    u = (mx - w / 2) / h;
    v = 1 - my / h;
    return true;
}

void betSpotsOnGrid(int32_t game, int32_t n, int32_t width, int32_t height, GridSpots& spots) {
    for (GridSpot& s : spots) s = GridSpot();
    if (n < 2 || n > 6) return;
    const bool blackjack = game == gameid::kBlackjack || game == gameid::kSiebzehnUndVier;
    if (!blackjack && game != gameid::kPoker) return;
    // Each bet lies where the game laid it at this window's shape: a fixed point per seat would
    // miss the bets once the seats' places change with the seat count or the window.
    for (int32_t s = 2; s <= n; ++s) {
        const TPose& a = chipSeats[betPlaceIn(blackjack, s)].anchorPose;
        spots[s].present = clothOnGrid(a.x, a.y, width, height, spots[s].x, spots[s].y);
    }
}

namespace {

struct GridPoint {
    double x = 0, y = 0;
};

// Whether p lies inside the closed outline (a convex or star-shaped ring of points), by the
// crossings of a ray to its right.
bool insideOutline(const GridPoint& p, const GridPoint* ring, int32_t count) {
    bool in = false;
    for (int32_t i = 0, j = count - 1; i < count; j = i++) {
        const GridPoint &a = ring[i], &b = ring[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Whether p lies within r of the segment from a to b.
bool nearSegment(const GridPoint& p, const GridPoint& a, const GridPoint& b, double r) {
    const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
    const double t = len > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len, 0.0, 1.0) : 0.0;
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey <= r * r;
}

// Whether the grid point lies on a bet place as the table draws it: inside the ring of its glow,
// or on one of the piles of chips resting there, from its foot up to its top face.
bool onBetPlace(const GridPoint& p, bool blackjack, int32_t place, int32_t width, int32_t height) {
    const TChipSeat& cs = chipSeats[place];
    GridPoint ring[kGlowSegments];
    const float r = glowRadius();
    for (int32_t i = 0; i < kGlowSegments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kGlowSegments;
        if (!clothOnGrid(cs.anchorPose.x + r * std::cos(a), cs.anchorPose.y + r * std::sin(a), width, height, ring[i].x,
                         ring[i].y))
            return false;
    }
    if (insideOutline(p, ring, kGlowSegments)) return true;
    const bool cents = isCentsMode();
    const float scale = envParam.chipScale > 0 ? envParam.chipScale : 1.0f;
    for (TChipType t = kChip1; t <= kChipSpecial; ++t) {
        if (t == kChipNone) continue;
        const TChipStack& st = cs.stacks[t];
        const float radius = chipRadius(t, cents, blackjack, scale), thick = chipThickness(t, cents, blackjack, scale);
        for (int32_t i = 0; i < std::min(st.count, kStackSlots);) {
            // One pile: its foot and its top face.
            const int32_t start = pileStart(place, t, i);
            int32_t last = i;
            while (last + 1 < std::min(st.count, kStackSlots) && pileStart(place, t, last + 1) == start) ++last;
            int32_t foot = -1, top = -1;
            for (int32_t k = i; k <= last; ++k)
                if (st.slots[k].state == kChipAtRest) {
                    if (foot < 0) foot = k;
                    top = k;
                }
            i = last + 1;
            if (foot < 0) continue;
            const TPose f = tablePoseOf(place, t, st.slots[foot].restPose), u = tablePoseOf(place, t, st.slots[top].restPose);
            GridPoint a, b, edge;
            if (!clothOnGrid(f.x, f.y, width, height, a.x, a.y, f.z) ||
                !clothOnGrid(u.x, u.y, width, height, b.x, b.y, u.z + thick) ||
                !clothOnGrid(f.x + radius, f.y, width, height, edge.x, edge.y, f.z))
                continue;
            if (nearSegment(p, a, b, std::hypot(edge.x - a.x, edge.y - a.y))) return true;
        }
    }
    return false;
}

}  // namespace

int32_t betSpotAtGrid(int32_t gx, int32_t gy, int32_t game, int32_t n, int32_t width, int32_t height) {
    if (n < 2 || width <= 0 || height <= 0) return 0;
    const bool blackjack = game == gameid::kBlackjack || game == gameid::kSiebzehnUndVier;
    if (!blackjack && game != gameid::kPoker) return 0;
    const GridPoint p{static_cast<double>(gx), static_cast<double>(gy)};
    int32_t hit = 0;
    for (int32_t s = 2; s <= std::min(n, 6); ++s) {
        // Blackjack's dealer bets nothing: no glow shows at his place, which the game does not lay.
        if (blackjack && s == cg.gs.blackjack.dealerSeat) continue;
        // Where two places meet, the later seat's wins.
        if (onBetPlace(p, blackjack, betPlaceIn(blackjack, s), width, height)) hit = s;
    }
    return hit;
}

int32_t seatUnderMouse(bool cached) {
    if (cached) return lastSeat;
    int32_t x = 0, y = 0, w = 0, h = 0, gx = 0, gy = 0;
    const int32_t held = lastSeat;
    lastSeat = 0;
    if (host.pointer && host.pointer(x, y, w, h) && tableGrid(x, y, w, h, gx, gy))
        lastSeat = seatAtGrid(gx, gy, gameid::running(), std::clamp(cg.playerCount, 0, 6), held);
    return lastSeat;
}

int32_t betSpotUnderMouse() {
    int32_t x = 0, y = 0, w = 0, h = 0, gx = 0, gy = 0;
    if (!host.pointer || !host.pointer(x, y, w, h) || !tableGrid(x, y, w, h, gx, gy)) return 0;
    return betSpotAtGrid(gx, gy, gameid::running(), players(), w, h);
}

// --- Chip panels and the best five ---------------------------------------------------------------------

namespace {

const TOZKElement* panelElement(int32_t seat) {
    if (seat < 1 || seat > 6) return nullptr;
    return panelui::element(tablepanels::di_ipanel, tablepanels::hudChipPanels[seat]);
}

}  // namespace

float chipPanelAlpha(int32_t seat) {
    if (host.tutorialHighlights && host.tutorialHighlights(seat)) return 1;
    if (seat < 2 || seat > 6) return 1;
    const TOZKElement* e = panelElement(seat);
    if (!e || !e->visible) return 0;
    return e->fade.alpha;
}

float chipPanelHeight(int32_t seat) {
    if (seat < 1 || seat > 6) return 1;
    const TOZKElement* e = panelElement(seat);
    if (!e || !e->visible) return 0;
    return e->fade.alpha;
}

float panelLiftOf(int32_t hovered, bool open, float pileHeight, float hoveredHeight, bool blocked, bool marked) {
    if (hovered <= 0 || pileHeight <= 0 || !open || blocked || !marked) return 0;
    return hoveredHeight;
}

float panelLift(int32_t pile, int32_t index) {
    if (!isGame(gameid::kPoker)) return 0;
    const int32_t b = seatUnderMouse(true);
    if (b < 1 || b > 6) return 0;
    const auto& marks = cg.gs.poker.seats[b].bestFiveMarks;
    bool marked = false;
    if (pile == b && index >= 1 && index <= 2) marked = marks[index] != 0;
    if (pile == 12 && index >= 1 && index <= 5) marked = marks[index + 2] != 0;
    if (!marked) return 0;
    const bool open = b == 1 || poker::isHandOpen(b);
    int32_t inHand = 0;
    for (int32_t s = 1; s <= players(); ++s)
        if (poker::isSeatInHand(s)) ++inHand;
    const bool blocked = (host.decisionShown && host.decisionShown()) || inHand < 2 || reducedView();
    return panelLiftOf(b, open, chipPanelHeight(pile), chipPanelHeight(b), blocked, marked);
}

// --- Registration ---------------------------------------------------------------------------------------

namespace {

float liftForCard(int32_t pile, int32_t index) {
    return panelLift(pile, index);
}

int32_t seatState(int32_t seat) {
    return inHandOf(seat);
}

int32_t potSizeClass() {
    int32_t k = 0;
    for (TChipType t = kChip1; t <= kChip200; ++t)
        if (chipSeats[kPotSeat].stacks[t].count > 0) k = std::max(k, stackHeightClass(kPotSeat, t, -1));
    return k;
}

bool chatWithoutDepthTest() {
    const tAnimationHandler* h = animator();
    return isChipGame() && h && h->moveCount() > 1 && h->move(0).kind == kMoveSlow;
}

// What the picking pass draws: seat 1's and the bank's stacks and the moves of their chips.
uint64_t pickStamp() {
    if (!isChipGame()) return 0;
    uint64_t h = 1469598103934665603ull;
    auto add = [&h](const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    add(&envParam.chipScale, sizeof envParam.chipScale);
    for (int32_t seat : {1, static_cast<int32_t>(kBankSeat)}) {
        const TChipSeat& cs = chipSeats[seat];
        add(&cs.anchorPose, sizeof cs.anchorPose);
        for (TChipType t = kChip1; t <= kChip200; ++t) {
            const TChipStack& st = cs.stacks[t];
            add(&st.count, sizeof st.count);
            add(&st.basePose, sizeof st.basePose);
            for (int32_t i = 0; i < std::min(st.count, kStackSlots); ++i) {
                add(&st.slots[i].state, sizeof st.slots[i].state);
                add(&st.slots[i].restPose, sizeof st.slots[i].restPose);
            }
        }
    }
    if (const tAnimationHandler* a = animator())
        for (int32_t m = 0; m < a->moveCount(); ++m) {
            const TChipMove& mv = a->move(m);
            if (mv.fromSeat != 1 && mv.fromSeat != kBankSeat) continue;
            add(&mv.kind, sizeof mv.kind);
            add(&mv.fromSlot, sizeof mv.fromSlot);
            add(&mv.fromType, sizeof mv.fromType);
            add(&mv.progress, sizeof mv.progress);
        }
    return h;
}

}  // namespace

void installDrawing() {
    drawseam::Services d = drawseam::get();
    d.drawChips = drawChips;
    d.chipStamp = pickStamp;
    d.panelLift = liftForCard;
    d.chipSeatState = seatState;
    d.potClass = potSizeClass;
    d.chatWithoutDepth = chatWithoutDepthTest;
    drawseam::set(d);
}

void uninstallDrawing() {
    drawseam::Services d = drawseam::get();
    d.drawChips = nullptr;
    d.chipStamp = nullptr;
    d.panelLift = nullptr;
    d.chipSeatState = nullptr;
    d.potClass = nullptr;
    d.chatWithoutDepth = nullptr;
    drawseam::set(d);
    lastSeat = 0;
}

}  // namespace pokerchips
