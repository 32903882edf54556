#include "core/table/seatpiles.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/cards/cards.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_cardtextures.h"
#include "core/table/camera.h"
#include "core/table/glu_layout.h"
#include "core/table/tableview_labels.h"

namespace tableview {

namespace {

// A box on the window in the projection's units: -1 .. 1 across and up.
struct Box {
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    void add(double x, double y) {
        left = std::min(left, x), right = std::max(right, x);
        bottom = std::min(bottom, y), top = std::max(top, y);
    }
    bool meets(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

// The card drawer's table units in camera units.
constexpr double kUnit = 502;

// The window as the camera projects onto it.
struct Projection {
    camera::Mat4 frame;  // the table's frame the cards lie in
    camera::Mat4 lens;   // the perspective
    double layerHalfHeight = 0.45, aspect = 4.0 / 3.0;
};

Projection currentProjection() {
    using namespace camera;
    Projection p;
    p.frame = tableFrame();
    p.aspect = appseam::windowAspect() > 0 ? appseam::windowAspect() : 4.0 / 3.0;
    p.lens = perspective(drawseam::fieldOfView() * 3.0 / 4, p.aspect, 1, 50);
    p.layerHalfHeight = drawseam::screenLayerHalfHeight();
    return p;
}

// Where a card of a pile lying at rest at `at` shows on the window: the box around its corners, as
// the card drawer places a table card (the pile's pose, the slot's place and its turn about the
// pivot along the card).
bool cardBox(const Projection& p, const TPose& at, TCardPose own, bool turnsAsSeat, double size, Box& out) {
    using namespace camera;
    // A card drawn larger or smaller takes its place in its fan with it.
    own.x = static_cast<float>(own.x * size), own.y = static_cast<float>(own.y * size);
    own.z = static_cast<float>(own.z * size);
    const double scale = (ctlview::cardScale() > 0 ? ctlview::cardScale() : 1.0) * size;
    const double width = glu::cardWidth * scale * 0.99, height = glu::cardHeight * scale * 0.87;
    Mat4 m = p.frame;
    m = multiply(m, translation(at.x / kUnit, -at.y / kUnit, at.z / kUnit));
    m = multiply(m, rotation(at.a - 10, 1, 0, 0));
    m = multiply(m, rotation(at.b + 6, 0, 1, 0));
    m = multiply(m, rotation(at.c, 0, 0, 1));
    m = multiply(m, translation((width / 2 + own.x) / kUnit, -(height / 2 + own.y) / kUnit, own.z / kUnit));
    // Piles 1 to 10 are turned as seats' cards, about the pivot after their own turns.
    const Mat4 pivot = translation(0, 0.65 * height / kUnit, 0);
    if (!turnsAsSeat) m = multiply(m, pivot);
    m = multiply(m, rotation(own.c, 0, 0, 1));
    m = multiply(m, rotation(own.a, 1, 0, 0));
    m = multiply(m, rotation(own.b, 0, 1, 0));
    if (turnsAsSeat) m = multiply(m, pivot);
    m = multiply(p.lens, m);
    Box b;
    for (const double sx : {-0.5, 0.5})
        for (const double sy : {-0.5, 0.5}) {
            double clip[4];
            transform(m, sx * width / kUnit, sy * height / kUnit, 0, clip);
            if (!(clip[3] > 0) || !std::isfinite(clip[0]) || !std::isfinite(clip[1])) return false;
            b.add(clip[0] / clip[3], clip[1] / clip[3]);
        }
    out = b;
    return true;
}

// A point of the virtual screen the plates and portraits are drawn on (639 units to the eye-space
// unit from its corner at (-0.635, 0.445), at the depth 1.5) on the window.
void layerPoint(const Projection& p, double vx, double vy, Box& b) {
    const double t = p.layerHalfHeight;
    b.add((vx / 639 - 0.635) / (t * p.aspect), (0.445 - vy / 639) / t);
}

// A seat's name plate and portrait on the window, with the room the plate's frame takes around it.
Box seatBox(const Projection& p, int32_t seat) {
    const float x = seatLabelPos(seat, 0), y = seatLabelPos(seat, 1), row = plateRow(seat);
    const float size = PortraitBlend{}.size;
    Box b;
    layerPoint(p, x - 40, std::min(y, row) - 16, b);
    layerPoint(p, x + size + 12, std::max(y + size, row + kPlateHeight) + 20, b);
    return b;
}

// The boxes of the pile's cards were it to lie at `at`: its first four slots and its last card's
// (a pile grows as the game goes on; its slots differ in height, not in place).
bool pileBoxes(const Projection& p, int32_t id, const TPose& at, std::vector<Box>& out) {
    const TSpieler& pile = spieler[id];
    out.clear();
    const int32_t last = std::clamp(pile.count, 4, static_cast<int32_t>(kMaxCards));
    for (const int32_t i : {1, 2, 3, 4, last}) {
        Box b;
        if (!cardBox(p, at, pile.k[i].pose, id <= 10, 1, b)) return false;
        out.push_back(b);
    }
    return true;
}

// The size a seat's held cards are drawn at against the table's: the player's hand as held.
double heldSize(int32_t seat) {
    return seat == 1 ? glu::heldHandScale() : 1.0;
}

// The cards each seat holds, where they are drawn.
void addHeldCards(const Projection& p, int32_t n, std::vector<Box>& taken) {
    for (int32_t s = 1; s <= n; ++s) {
        const TSpieler& hand = spieler[s];
        const TPose& at = hand.animActive ? hand.pose : hand.basePose;
        for (int32_t i = 1; i <= std::min(hand.count, static_cast<int32_t>(kMaxCards)); ++i) {
            Box b;
            if (cardBox(p, at, hand.k[i].pose, true, heldSize(s), b)) taken.push_back(b);
        }
    }
}

// Room kept between a pile and the window's edge or what it keeps clear of, in the projection's
// units of the window's height.
constexpr double kGap = 0.012;

// How many of the things it keeps clear of the pile's cards meet; -1 where a card leaves the window.
int32_t meets(const std::vector<Box>& cards, const std::vector<Box>& taken, double aspectRoom) {
    int32_t count = 0;
    for (const Box& c : cards) {
        if (c.left < -1 + aspectRoom || c.right > 1 - aspectRoom || c.bottom < -1 + kGap || c.top > 1 - kGap)
            return -1;
        Box wide = c;
        wide.left -= aspectRoom, wide.right += aspectRoom, wide.bottom -= kGap, wide.top += kGap;
        for (const Box& t : taken)
            if (wide.meets(t)) ++count;
    }
    return count;
}

// The places tried around a pile's own, nearest first.
struct Offset {
    float dx, dz;
};
const std::vector<Offset>& offsets() {
    static const std::vector<Offset> list = [] {
        constexpr int32_t kSteps = 40;
        constexpr float kStep = 15;
        std::vector<std::pair<double, Offset>> all;
        for (int32_t i = -kSteps; i <= kSteps; ++i)
            for (int32_t j = -kSteps; j <= kSteps; ++j)
                all.push_back({std::hypot(static_cast<double>(i), 1.6 * j),
                               Offset{kStep * static_cast<float>(i), kStep * static_cast<float>(j)}});
        std::stable_sort(all.begin(), all.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Offset> out;
        for (const auto& a : all)
            out.push_back(a.second);
        return out;
    }();
    return list;
}

}  // namespace

void keepSeatPilesInWindow(int32_t first) {
    const int32_t n = std::min(playerCount, kPileCount - first + 1);
    if (n < 1 || first < 1) return;
    const Projection p = currentProjection();
    const double aspectRoom = kGap / p.aspect;
    std::vector<Box> taken;
    for (int32_t s = 1; s <= n; ++s)
        taken.push_back(seatBox(p, s));
    addHeldCards(p, n, taken);
    std::vector<Box> cards;
    for (int32_t s = 1; s <= n; ++s) {
        TSpieler& pile = spieler[first + s - 1];
        const TPose from = pile.basePose;
        TPose best = from;
        bool found = false;
        // The nearest place that is clear, searched outwards from the table's own place: the
        // cloth's near and far (z) count more than its width, as the view foreshortens them. Where
        // no place is wholly clear (the largest cards in the smallest window), the one inside the
        // window that meets least.
        int32_t fewest = -1;
        for (const Offset& o : offsets()) {
            TPose at = from;
            at.x += o.dx;
            at.z += o.dz;
            if (!pileBoxes(p, first + s - 1, at, cards)) continue;
            const int32_t met = meets(cards, taken, aspectRoom);
            if (met < 0 || (found && met >= fewest)) continue;
            best = at;
            found = true;
            fewest = met;
            if (met == 0) break;
        }
        if (found) {
            pile.basePose = pile.pose = best;
            spielerView[first + s - 1].basePose = spielerView[first + s - 1].pose = best;
        }
        if (pileBoxes(p, first + s - 1, pile.basePose, cards))
            taken.insert(taken.end(), cards.begin(), cards.end());
    }
}

}  // namespace tableview
