#include "core/draw/glu_unseen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "core/draw/glu_cardmesh.h"
#include "core/draw/glu_cardtexts.h"
#include "core/draw/glu_drawcard.h"
#include "core/table/glu_hooks.h"
#include "platform/gl.h"
#include "platform/glrecorder.h"

namespace glu {

namespace {

// --- Convex polygons in window pixels ------------------------------------------------------------

struct Point {
    double x = 0, y = 0;
};
using Polygon = std::vector<Point>;  // convex, counter-clockwise

double area(const Polygon& p) {
    double twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// The part of p on the left of the line from a to b, the line first moved `shift` to its left.
Polygon clipLeft(const Polygon& p, Point a, Point b, double shift) {
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    if (length == 0) return p;
    const double nx = -dy / length, ny = dx / length;
    auto side = [&](const Point& q) { return (q.x - a.x) * nx + (q.y - a.y) * ny - shift; };
    Polygon out;
    for (size_t i = 0; i < p.size(); ++i) {
        const Point& s = p[i];
        const Point& e = p[(i + 1) % p.size()];
        const double ds = side(s), de = side(e);
        if (ds >= 0) out.push_back(s);
        if ((ds >= 0) != (de >= 0)) {
            const double f = ds / (ds - de);
            out.push_back({s.x + (e.x - s.x) * f, s.y + (e.y - s.y) * f});
        }
    }
    return out.size() >= 3 ? out : Polygon();
}

// The points of p at least d from its outside.
Polygon shrunk(const Polygon& p, double d) {
    Polygon out = p;
    for (size_t i = 0; i < p.size() && !out.empty(); ++i)
        out = clipLeft(out, p[i], p[(i + 1) % p.size()], d);
    return out;
}

// Where the horizontal line at y crosses the convex polygon: false when it misses it.
bool span(const Polygon& p, double y, double& left, double& right) {
    left = 1e300, right = -1e300;
    for (size_t i = 0; i < p.size(); ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % p.size()];
        if ((a.y - y) * (b.y - y) > 0 || a.y == b.y) continue;
        const double x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        left = std::min(left, x), right = std::max(right, x);
    }
    return left <= right;
}

// A large rectangle of whole pixels whose pixel centres all lie in the convex polygon. Over rows
// ya..yb a convex polygon holds at least the columns its two end rows share.
PixelRect inscribed(const Polygon& p) {
    PixelRect best;
    if (p.empty()) return best;
    double lowest = 1e300, highest = -1e300;
    for (const Point& q : p)
        lowest = std::min(lowest, q.y), highest = std::max(highest, q.y);
    // Fine enough that a card tilted by a few degrees loses little more than a pixel at its ends.
    constexpr int kSteps = 64;
    std::array<double, kSteps + 1> ys{}, lefts{}, rights{};
    std::array<bool, kSteps + 1> crossed{};
    for (int i = 0; i <= kSteps; ++i) {
        ys[i] = lowest + (highest - lowest) * i / kSteps;
        crossed[i] = span(p, ys[i], lefts[i], rights[i]);
    }
    // Pixel x is in when its centre x + 0.5 lies in [left, right]; rounding keeps the order, so
    // each row's whole pixels are worked out once and the pairs take the inner ones.
    std::array<int32_t, kSteps + 1> x0{}, x1{}, y0{}, y1{};
    for (int i = 0; i <= kSteps; ++i) {
        if (crossed[i]) {
            x0[i] = static_cast<int32_t>(std::ceil(lefts[i] - 0.5));
            x1[i] = static_cast<int32_t>(std::floor(rights[i] - 0.5)) + 1;
        }
        y0[i] = static_cast<int32_t>(std::ceil(ys[i] - 0.5));
        y1[i] = static_cast<int32_t>(std::floor(ys[i] - 0.5)) + 1;
    }
    int64_t bestArea = 0;
    for (int i = 0; i <= kSteps; ++i) {
        // No rectangle from row i is wider than the row nor taller than what lies above it: once
        // that cannot beat the best, none from it can.
        if (!crossed[i] ||
            static_cast<int64_t>(x1[i] - x0[i]) * (y1[kSteps] - y0[i]) <= bestArea)
            continue;
        for (int j = i + 1; j <= kSteps; ++j) {
            if (!crossed[j]) continue;
            const PixelRect r{std::max(x0[i], x0[j]), y0[i], std::min(x1[i], x1[j]), y1[j]};
            if (r.empty()) continue;
            const int64_t a = static_cast<int64_t>(r.x1 - r.x0) * (r.y1 - r.y0);
            if (a > bestArea) bestArea = a, best = r;
        }
    }
    return best;
}

// --- A side on the screen ------------------------------------------------------------------------

// What the GPU may rasterise beyond our own arithmetic, in pixels.
constexpr double kSlack = 0.5;
// Depth steps smaller than this are taken as a tie (window depth 0..1).
constexpr double kDepthStep = 1e-6;

// The whole pixels a polygon may touch, with a pixel's margin for the rasteriser's own rounding.
PixelRect bounds(const Polygon& p) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const Point& q : p)
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    return {static_cast<int32_t>(std::floor(x0 - 1)), static_cast<int32_t>(std::floor(y0 - 1)),
            static_cast<int32_t>(std::ceil(x1 + 1)), static_cast<int32_t>(std::ceil(y1 + 1))};
}

struct Placed {
    PixelRect reach;                    // the pixels the card may touch
    std::array<PixelRect, 3> pieces{};  // the pixels each piece of its mesh may touch
    std::vector<Polygon> cores;  // where it is opaque, shrunk by the slack
    bool plain = true;           // it carries no text (a text may reach beyond the card)
    double depthX = 0, depthY = 0, depth0 = 0;  // window depth = depthX * x + depthY * y + depth0
    double depthAt(double x, double y) const { return depthX * x + depthY * y + depth0; }
};

// What the cover of a side is worked out from: where the card drawer puts it (known: it lies
// flat and rests), and whether it carries a text.
struct SideFacts {
    bool known = false;
    SideOnScreen s;
    bool plain = true;
};

SideFacts factsOf(const HeldSide& h) {
    SideFacts f;
    f.known = flatSideOnScreen(h.texture, h.crosswise, h.side, h.x, h.y, h.z, h.width, h.height, h.cornerSize,
                               h.bend, h.taper, h.angleA, h.angleB, h.angleC, h.pile, h.index, h.dim, f.s);
    if (f.known) f.plain = cardText(h.pile, h.index, h.side).text.empty();
    return f;
}

template <typename T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool sameFacts(const SideFacts& a, const SideFacts& b) {
    if (a.known != b.known) return false;
    if (!a.known) return true;
    return sameBits(a.s.modelView, b.s.modelView) && sameBits(a.s.width, b.s.width) &&
           sameBits(a.s.height, b.s.height) && sameBits(a.s.cornerS, b.s.cornerS) &&
           sameBits(a.s.cornerT, b.s.cornerT) && a.s.crosswise == b.s.crosswise && a.s.opaque == b.s.opaque &&
           a.plain == b.plain;
}

bool place(const SideFacts& f, const gl::Matrix& projection, const std::array<int, 4>& viewport, Placed& out) {
    if (!f.known) return false;
    const SideOnScreen& s = f.s;
    // The card's point at fraction t of its width and s of its height, in window pixels and depth.
    bool inFront = true;
    auto at = [&](double t, double sh, double* depth = nullptr) {
        double x = 0, y = 0, z = 0;
        if (!gl::project(t * s.width, sh * s.height, 0, s.modelView, projection, viewport, x, y, z) || z < 0 ||
            z > 1)
            inFront = false;
        if (depth) *depth = z;
        return Point{x, y};
    };
    std::array<Point, 4> c{};
    std::array<double, 4> z{};
    const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        c[i] = at(corners[i][0], corners[i][1], &z[i]);
    if (!inFront) return false;
    Polygon quad(c.begin(), c.end());
    if (area(quad) < 0) std::reverse(quad.begin(), quad.end());
    if (area(quad) < 1) return false;  // seen edge on
    // The plane of the depths through three corners.
    const double ax = c[1].x - c[0].x, ay = c[1].y - c[0].y, az = z[1] - z[0];
    const double bx = c[3].x - c[0].x, by = c[3].y - c[0].y, bz = z[3] - z[0];
    const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
    if (std::abs(nz) < 1e-9) return false;
    out.depthX = -nx / nz, out.depthY = -ny / nz;
    out.depth0 = z[0] - out.depthX * c[0].x - out.depthY * c[0].y;
    out.reach = bounds(quad);
    // The mesh's two rounded ends and its body between them, along the height or, for a card
    // that curls across its width, along the width; each end lies within its strip.
    const bool alongHeight = s.crosswise == 0;
    const double e = alongHeight ? s.cornerS : s.cornerT;
    const double strips[3][2] = {{0, e}, {e, 1 - e}, {1 - e, 1}};
    for (int k = 0; k < 3; ++k) {
        const double a = strips[k][0], b = strips[k][1];
        out.pieces[k] = bounds(alongHeight ? Polygon{at(0, a), at(1, a), at(1, b), at(0, b)}
                                           : Polygon{at(a, 0), at(b, 0), at(b, 1), at(a, 1)});
    }
    out.plain = f.plain;
    if (s.opaque) {
        // Two bands that leave out the rounded corners, of the mesh and of the picture alike.
        const double et = std::max<double>(s.cornerT, kSeeThroughCornerWidth);
        const double es = std::max<double>(s.cornerS, kSeeThroughCornerHeight);
        const double bands[2][4] = {{et, 0, 1 - et, 1}, {0, es, 1, 1 - es}};
        for (const auto& b : bands) {
            Polygon band = {at(b[0], b[1]), at(b[2], b[1]), at(b[2], b[3]), at(b[0], b[3])};
            if (area(band) < 0) std::reverse(band.begin(), band.end());
            band = shrunk(band, kSlack);
            if (!band.empty()) out.cores.push_back(std::move(band));
        }
    }
    return inFront;
}

// The cover of a pile from its sides' facts, the projection and the viewport alone.
PileCover coverOf(const std::vector<SideFacts>& facts, const gl::Matrix& projection,
                  const std::array<int, 4>& viewport) {
    PileCover cover;
    const size_t n = facts.size();
    cover.under.assign(n, PixelRect());
    std::vector<Placed> placed(n);
    std::vector<bool> known(n);
    for (size_t i = 0; i < n; ++i)
        known[i] = place(facts[i], projection, viewport, placed[i]);
    // The largest rectangle in either opaque band of a side (empty: none), worked out when asked.
    std::vector<PixelRect> cores(n);
    std::vector<bool> worked(n);
    auto core = [&](size_t i) -> const PixelRect& {
        if (!worked[i] && known[i]) {
            for (const Polygon& band : placed[i].cores) {
                const PixelRect candidate = inscribed(band);
                const auto size = [](const PixelRect& p) { return p.empty() ? 0 : (p.x1 - p.x0) * (p.y1 - p.y0); };
                if (size(candidate) > size(cores[i])) cores[i] = candidate;
            }
        }
        worked[i] = true;
        return cores[i];
    };
    // Side j decides every pixel of its rectangle over side i drawn before it when it is nearer
    // the eye there than side i and every side drawn between them (the depths are planes, so the
    // corners tell), none of which carries a text that could reach further: whatever those write
    // there, side j passes the depth test after them exactly when it would without side i, and
    // then covers all of it. Worth the clipped draws only where side i lies under it.
    auto behind = [&](size_t j, size_t k) {
        const PixelRect& r = core(j);
        if (!known[k] || !placed[k].plain) return false;
        for (const int32_t x : {r.x0, r.x1})
            for (const int32_t y : {r.y0, r.y1})
                if (placed[j].depthAt(x, y) > placed[k].depthAt(x, y) - kDepthStep) return false;
        return true;
    };
    auto overlap = [](const PixelRect& a, const PixelRect& b) {
        const int64_t w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0), h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
        return w > 0 && h > 0 ? w * h : int64_t{0};
    };
    // Each side below the top is covered by the top (a stack: every side then shares one
    // rectangle and is drawn in one run) or, where the top hides less than half of it, by the
    // side drawn next when that hides more (a fanned hand).
    const size_t top = n - 1;
    const PixelRect& topCore = core(top);
    bool behindTop = !topCore.empty();  // every side from i up to the top is behind it
    bool anyUnderTop = false;
    for (size_t i = top; i-- > 0;) {
        behindTop = behindTop && behind(top, i);
        const PixelRect& reach = placed[i].reach;
        const bool byTop = behindTop && reach.meets(topCore);
        anyUnderTop = anyUnderTop || byTop;
        const int64_t byTopHidden = byTop ? overlap(topCore, reach) : 0;
        const size_t next = i + 1;
        if (next < top && 2 * byTopHidden < overlap(reach, reach) && known[next] && !core(next).empty() &&
            overlap(core(next), reach) > byTopHidden && behind(next, i))
            cover.under[i] = core(next);
        else if (byTop)
            cover.under[i] = topCore;
    }
    for (size_t i = 0; i < n; ++i) {
        cover.reach.push_back(placed[i].reach);
        cover.pieces.push_back(known[i] ? placed[i].pieces : std::array<PixelRect, 3>{});
    }
    if (behindTop && anyUnderTop) cover.underTop = topCore;
    return cover;
}

// The last cover worked out for each pile, with what it was worked out from: while the piles,
// the camera and the window stay as they were, every frame would work out the same again.
struct KeptCover {
    int32_t pile = 0;
    std::vector<SideFacts> facts;
    gl::Matrix projection{};
    std::array<int, 4> viewport{};
    PileCover cover;
};
std::vector<KeptCover> keptCovers;

}  // namespace

PixelRect reachOfSide(const HeldSide& side) {
    auto& g = gl::t();
    gl::Matrix projection{};
    g.GetDoublev(GL_PROJECTION_MATRIX, projection.data());
    GLint view[4] = {};
    g.GetIntegerv(GL_VIEWPORT, view);
    Placed placed;
    if (!place(factsOf(side), projection, {view[0], view[1], view[2], view[3]}, placed)) return PixelRect();
    return placed.reach;
}

PileCover coverOfPile(const std::vector<HeldSide>& sides) {
    const size_t n = sides.size();
    if (n < 2) return PileCover();
    auto& g = gl::t();
    gl::Matrix projection{};
    g.GetDoublev(GL_PROJECTION_MATRIX, projection.data());
    GLint view[4] = {};
    g.GetIntegerv(GL_VIEWPORT, view);
    const std::array<int, 4> viewport{view[0], view[1], view[2], view[3]};
    std::vector<SideFacts> facts(n);
    for (size_t i = 0; i < n; ++i)
        facts[i] = factsOf(sides[i]);
    const int32_t pile = sides.front().pile;
    KeptCover* kept = nullptr;
    for (KeptCover& k : keptCovers)
        if (k.pile == pile) kept = &k;
    if (kept != nullptr && sameBits(kept->projection, projection) && kept->viewport == viewport &&
        kept->facts.size() == n &&
        std::equal(facts.begin(), facts.end(), kept->facts.begin(), sameFacts))
        return kept->cover;
    if (kept == nullptr) {
        keptCovers.push_back({});
        kept = &keptCovers.back();
        kept->pile = pile;
    }
    kept->facts = std::move(facts);
    kept->projection = projection;
    kept->viewport = viewport;
    kept->cover = coverOf(kept->facts, projection, viewport);
    return kept->cover;
}

StackWall stackWallOf(const std::vector<HeldSide>& sides) {
    StackWall wall;
    const size_t n = sides.size();
    if (n < 4 || !isStackPile(sides.front().pile)) return wall;
    const HeldSide& low = sides.front();
    for (size_t i = 1; i < n; ++i) {
        const HeldSide& h = sides[i];
        const bool alike = h.texture == low.texture && h.crosswise == low.crosswise && h.side == low.side &&
                           h.x == low.x && h.y == low.y && h.width == low.width && h.height == low.height &&
                           h.cornerSize == low.cornerSize && h.bend == low.bend && h.taper == low.taper &&
                           h.angleA == low.angleA && h.angleB == low.angleB && h.angleC == low.angleC &&
                           h.pile == low.pile && h.dim == low.dim && !h.wall && h.z > sides[i - 1].z;
        if (!alike) return wall;
    }
    std::vector<SideFacts> facts(n);
    for (size_t i = 0; i < n; ++i) {
        facts[i] = factsOf(sides[i]);
        if (!facts[i].known || !facts[i].s.opaque || !facts[i].plain) return wall;
    }
    // The cards turn alike and lie along one line from the lowest to the one under the top.
    const auto& m0 = facts[0].s.modelView;
    for (size_t i = 1; i < n; ++i)
        for (const int k : {0, 1, 2, 4, 5, 6, 8, 9, 10})
            if (!sameBits(facts[i].s.modelView[k], m0[k])) return wall;
    const auto& m1 = facts[n - 2].s.modelView;
    const double along[3] = {m1[12] - m0[12], m1[13] - m0[13], m1[14] - m0[14]};
    const double length2 = along[0] * along[0] + along[1] * along[1] + along[2] * along[2];
    if (!(length2 > 0)) return wall;
    double before = 0;
    for (size_t i = 1; i + 1 < n; ++i) {
        const auto& m = facts[i].s.modelView;
        const double off[3] = {m[12] - m0[12], m[13] - m0[13], m[14] - m0[14]};
        const double f = (off[0] * along[0] + off[1] * along[1] + off[2] * along[2]) / length2;
        double miss = 0;
        for (int k = 0; k < 3; ++k)
            miss += (off[k] - f * along[k]) * (off[k] - f * along[k]);
        if (f < before || f > 1 + 1e-9 || miss > 1e-12 * length2) return wall;
        before = f;
    }
    // The step from the lowest card to the one under the top in the lowest card's own model units:
    // the inverse of its model-view's turning part applied to the step seen from the eye.
    const double a = m0[0], b = m0[4], c = m0[8], d = m0[1], e = m0[5], f = m0[9], g = m0[2], h = m0[6],
                 k = m0[10];
    const double det = a * (e * k - f * h) - b * (d * k - f * g) + c * (d * h - e * g);
    if (!(std::abs(det) > 1e-12)) return wall;
    const double inv[3][3] = {{(e * k - f * h) / det, (c * h - b * k) / det, (b * f - c * e) / det},
                              {(f * g - d * k) / det, (a * k - c * g) / det, (c * d - a * f) / det},
                              {(d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det}};
    wall.side = low;
    wall.side.wall = true;
    for (int r = 0; r < 3; ++r)
        wall.side.wallTo[r] =
            static_cast<float>(inv[r][0] * along[0] + inv[r][1] * along[1] + inv[r][2] * along[2]);
    wall.made = true;
    return wall;
}

uint8_t PileCover::piecesMeeting(size_t i, const PixelRect& r) const {
    if (i >= reach.size() || !reach[i].meets(r)) return 0;
    if (i >= pieces.size() || pieces[i][0].empty()) return kAllPieces;
    uint8_t mask = 0;
    for (int k = 0; k < 3; ++k)
        if (pieces[i][k].meets(r)) mask |= static_cast<uint8_t>(1 << k);
    return mask;
}

std::vector<PixelRect> around(const PixelRect& c, const PixelRect& w) {
    std::vector<PixelRect> out;
    const PixelRect inner{std::max(c.x0, w.x0), std::max(c.y0, w.y0), std::min(c.x1, w.x1), std::min(c.y1, w.y1)};
    if (inner.empty()) return {w};
    const PixelRect parts[4] = {
        {w.x0, w.y0, w.x1, inner.y0},          // below
        {w.x0, inner.y1, w.x1, w.y1},          // above
        {w.x0, inner.y0, inner.x0, inner.y1},  // left
        {inner.x1, inner.y0, w.x1, inner.y1},  // right
    };
    for (const PixelRect& p : parts)
        if (!p.empty()) out.push_back(p);
    return out;
}

}  // namespace glu
