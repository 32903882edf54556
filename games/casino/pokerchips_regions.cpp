// The chip table's regions: one screen rect per seat and the middle's, from what the table draws.
#include "games/casino/pokerchips_regions.h"

#include <algorithm>
#include <cmath>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/cards/cards.h"
#include "games/casino/pokerchips_draw.h"
#include "games/casino/pokerchips_layout.h"

namespace pokerchips {

bool rectsOverlap(const ScreenRect& a, const ScreenRect& b) {
    return !a.empty() && !b.empty() && a.left < b.right && b.left < a.right && a.bottom < b.top &&
           b.bottom < a.top;
}

bool rectHolds(const ScreenRect& outer, const ScreenRect& inner) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom &&
           inner.top <= outer.top;
}

ScreenRect clipRect(const ScreenRect& r, const ScreenRect& to) {
    ScreenRect c{std::max(r.left, to.left), std::min(r.right, to.right), std::max(r.bottom, to.bottom),
                 std::min(r.top, to.top)};
    if (c.empty()) return ScreenRect();
    return c;
}

RegionPlan planRegions(const RegionInputs& in) {
    RegionPlan plan;
    const float hw = in.halfWidth;
    const int32_t n = in.seats;
    if (!std::isfinite(hw) || hw <= 0 || n < 2 || n > 6) return plan;
    plan.halfWidth = hw;
    plan.seats = n;
    const ScreenRect window{-hw, hw, 0, 1};
    const ScreenRect& bar = in.actionBar;
    const ScreenRect board = clipRect(in.board, window);
    if (board.empty()) return plan;

    // What of each portrait shows: the player's and a side seat's in a narrow window reach past
    // the window's edge.
    ScreenRect shown[7];
    for (int32_t s = 1; s <= n; ++s) {
        shown[s] = clipRect(in.portrait[s], window);
        if (shown[s].empty()) return plan;
    }

    // A seat whose portrait starts below the board's far edge sits beside the board, at the
    // window's left or right edge; the others sit beyond it.
    int32_t left = 0, right = 0;
    for (int32_t s = 2; s <= n; ++s) {
        if (!(shown[s].bottom < board.top)) continue;
        plan.side[s] = true;
        const float middle = (shown[s].left + shown[s].right) / 2;
        (middle < 0 ? left : right) = s;
    }

    // The far band starts at the board's far edge; the far seats cut it midway between their
    // portraits, the outer ones reaching the window's edges.
    int32_t far[6];
    int32_t farCount = 0;
    for (int32_t s = 2; s <= n; ++s)
        if (!plan.side[s]) far[farCount++] = s;
    std::sort(far, far + farCount, [&](int32_t a, int32_t b) { return shown[a].left < shown[b].left; });
    for (int32_t k = 0; k < farCount; ++k) {
        const int32_t s = far[k];
        ScreenRect r{-hw, hw, board.top, 1};
        if (k > 0) r.left = (shown[far[k - 1]].right + shown[s].left) / 2;
        if (k + 1 < farCount) r.right = (shown[s].right + shown[far[k + 1]].left) / 2;
        plan.seat[s] = r;
    }

    // A side seat's column: from the window's edge to its portrait's inner edge, from the bar's
    // row (above it where the column reaches over the bar) up to the top. Where a far seat's
    // portrait stands over the column (six seats), the column stops at its own portrait's top and
    // that far seat's part of the band starts there; else the far seat's part ends at the column.
    auto column = [&](int32_t s, bool atLeft) {
        ScreenRect c = atLeft ? ScreenRect{-hw, shown[s].right, 0, 1} : ScreenRect{shown[s].left, hw, 0, 1};
        const bool overBar = c.left < bar.right && bar.left < c.right;
        c.bottom = std::min(overBar ? bar.top : bar.bottom, shown[s].bottom);
        for (int32_t k = 0; k < farCount; ++k) {
            const ScreenRect& p = shown[far[k]];
            if (p.left < c.right && c.left < p.right)
                c.top = std::min(c.top, std::max(board.top, shown[s].top));
        }
        for (int32_t k = 0; k < farCount; ++k) {
            ScreenRect& f = plan.seat[far[k]];
            if (!(f.left < c.right && c.left < f.right)) continue;
            if (c.top < 1)
                f.bottom = std::max(f.bottom, c.top);
            else if (atLeft)
                f.left = std::max(f.left, c.right);
            else
                f.right = std::min(f.right, c.left);
        }
        plan.seat[s] = c;
    };
    if (left) column(left, true);
    if (right) column(right, false);

    // The middle: between the columns, from the bar's row to the far band.
    plan.middle = {left ? plan.seat[left].right : -hw, right ? plan.seat[right].left : hw, bar.top,
                   board.top};

    // Below the bar the player's hand splits the band: right of it the player's own region, which
    // holds his portrait, left of it the bank's corner.
    const ScreenRect& hand = in.playersCards;
    plan.seat[1] = {std::max(hand.right, -hw), hw, 0, bar.bottom};
    plan.bank = {-hw, std::min(hand.left, hw), 0, bar.bottom};
    for (int32_t s = 1; s <= n; ++s)
        plan.seat[s] = clipRect(plan.seat[s], window);
    plan.middle = clipRect(plan.middle, window);
    plan.bank = clipRect(plan.bank, window);
    plan.valid = true;
    return plan;
}

namespace {

// The union of the places of a pile's first cards, as drawn, dealt or not.
ScreenRect cardPlaces(int32_t pile, int32_t count) {
    ScreenRect r{1e9f, -1e9f, 1e9f, -1e9f};
    for (int32_t i = 1; i <= count; ++i) {
        double l = 0, rt = 0, b = 0, t = 0;
        if (!cardPlaceOnScreen(pile, i, l, rt, b, t)) continue;
        r.left = std::min(r.left, static_cast<float>(l));
        r.right = std::max(r.right, static_cast<float>(rt));
        r.bottom = std::min(r.bottom, static_cast<float>(b));
        r.top = std::max(r.top, static_cast<float>(t));
    }
    return r.empty() ? ScreenRect() : r;
}

RegionPlan currentPlan;

}  // namespace

RegionInputs regionInputsNow() {
    RegionInputs in;
    const float aspect = appseam::windowAspect();
    in.halfWidth = std::isfinite(aspect) && aspect > 0 ? aspect / 2 : 2.0f / 3.0f;
    in.seats = std::clamp<int32_t>(cg.playerCount, 0, 6);
    for (int32_t s = 1; s <= in.seats; ++s) {
        ScreenRect& p = in.portrait[s];
        portraitOnScreen(s, p.left, p.right, p.bottom, p.top);
    }
    in.playersCards = cardPlaces(1, 2);
    in.board = cardPlaces(pileTrick, 5);
    in.actionBar = kActionBarRow;
    return in;
}

const RegionPlan& regionPlan() {
    return currentPlan;
}

void replanRegions() {
    currentPlan = planRegions(regionInputsNow());
}

}  // namespace pokerchips
