#include "tools/artwork/path.h"

#include <algorithm>
#include <cmath>

namespace art {

// ---- transforms ----

Affine Affine::translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
Affine Affine::scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
Affine Affine::rotate(double r) {
    const double c = std::cos(r), s = std::sin(r);
    return {c, s, -s, c, 0, 0};
}

Affine Affine::then(const Affine& n) const {
    return {n.a * a + n.c * b, n.b * a + n.d * b, n.a * c + n.c * d,
            n.b * c + n.d * d, n.a * e + n.c * f + n.e, n.b * e + n.d * f + n.f};
}

Pt Affine::apply(Pt p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }

// ---- building ----

Path& Path::moveTo(double x, double y) {
    Turn t = holeOnce_ ? Turn::Hole : next_;
    holeOnce_ = false;
    segs_.push_back({Seg::Move, {{x, y}, {}, {}}, t});
    return *this;
}
Path& Path::lineTo(double x, double y) {
    segs_.push_back({Seg::Line, {{x, y}, {}, {}}, Turn::Keep});
    return *this;
}
Path& Path::quadTo(double cx, double cy, double x, double y) {
    segs_.push_back({Seg::Quad, {{cx, cy}, {x, y}, {}}, Turn::Keep});
    return *this;
}
Path& Path::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    segs_.push_back({Seg::Cubic, {{c1x, c1y}, {c2x, c2y}, {x, y}}, Turn::Keep});
    return *this;
}
Path& Path::close() {
    segs_.push_back({Seg::Close, {}, Turn::Keep});
    return *this;
}
Path& Path::hole() {
    holeOnce_ = true;
    return *this;
}
Path& Path::keepTurn() {
    next_ = Turn::Keep;
    return *this;
}

Path& Path::rect(double x, double y, double w, double h) {
    return moveTo(x, y).lineTo(x + w, y).lineTo(x + w, y + h).lineTo(x, y + h).close();
}

Path& Path::roundRect(double x, double y, double w, double h, double r) {
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    if (r <= 0) return rect(x, y, w, h);
    const double k = 0.5522847498 * r;
    moveTo(x + r, y).lineTo(x + w - r, y);
    cubicTo(x + w - r + k, y, x + w, y + r - k, x + w, y + r);
    lineTo(x + w, y + h - r);
    cubicTo(x + w, y + h - r + k, x + w - r + k, y + h, x + w - r, y + h);
    lineTo(x + r, y + h);
    cubicTo(x + r - k, y + h, x, y + h - r + k, x, y + h - r);
    lineTo(x, y + r);
    cubicTo(x, y + r - k, x + r - k, y, x + r, y);
    return close();
}

Path& Path::ellipse(double cx, double cy, double rx, double ry) {
    const double kx = 0.5522847498 * rx, ky = 0.5522847498 * ry;
    moveTo(cx + rx, cy);
    cubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    cubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    cubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    cubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    return close();
}

Path& Path::polygon(const std::vector<Pt>& pts) {
    if (pts.empty()) return *this;
    moveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) lineTo(pts[i].x, pts[i].y);
    return close();
}

Path& Path::add(const Path& other) {
    segs_.insert(segs_.end(), other.segs_.begin(), other.segs_.end());
    return *this;
}

Path Path::transformed(const Affine& t) const {
    Path out = *this;
    for (Seg& s : out.segs_)
        for (Pt& p : s.p) p = t.apply(p);
    return out;
}

// ---- flattening ----

namespace {

double len(Pt a) { return std::sqrt(a.x * a.x + a.y * a.y); }

double signedArea(const std::vector<Pt>& poly) {
    double s = 0;
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
        const Pt& a = poly[i];
        const Pt& b = poly[(i + 1) % n];
        s += a.x * b.y - b.x * a.y;
    }
    return s * 0.5;
}

}  // namespace

std::vector<std::vector<Pt>> Path::flatten(double tol) const {
    std::vector<std::vector<Pt>> out;
    std::vector<Turn> turns;
    Pt cur{};
    auto finish = [&]() {
        if (!out.empty() && out.back().size() < 2) {
            out.pop_back();
            turns.pop_back();
        }
    };
    for (const Seg& s : segs_) {
        switch (s.kind) {
        case Seg::Move:
            finish();
            out.push_back({s.p[0]});
            turns.push_back(s.turn);
            cur = s.p[0];
            break;
        case Seg::Line:
            if (out.empty()) {
                out.push_back({cur});
                turns.push_back(next_);
            }
            out.back().push_back(s.p[0]);
            cur = s.p[0];
            break;
        case Seg::Quad: {
            if (out.empty()) {
                out.push_back({cur});
                turns.push_back(next_);
            }
            const Pt p0 = cur, p1 = s.p[0], p2 = s.p[1];
            const double dd = len({p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y});
            const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.25 * dd / tol))), 1, 256);
            for (int i = 1; i <= n; ++i) {
                const double t = static_cast<double>(i) / n, u = 1 - t;
                out.back().push_back({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                                      u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
            }
            cur = p2;
            break;
        }
        case Seg::Cubic: {
            if (out.empty()) {
                out.push_back({cur});
                turns.push_back(next_);
            }
            const Pt p0 = cur, p1 = s.p[0], p2 = s.p[1], p3 = s.p[2];
            const double d1 = len({p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y});
            const double d2 = len({p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y});
            const double dd = std::max(d1, d2);
            const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75 * dd / tol))), 1, 256);
            for (int i = 1; i <= n; ++i) {
                const double t = static_cast<double>(i) / n, u = 1 - t;
                const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
                out.back().push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x,
                                      a * p0.y + b * p1.y + c * p2.y + d * p3.y});
            }
            cur = p3;
            break;
        }
        case Seg::Close:
            if (!out.empty()) cur = out.back().front();
            break;
        }
    }
    finish();
    for (size_t i = 0; i < out.size(); ++i) {
        const double area = signedArea(out[i]);
        const bool reverse = (turns[i] == Turn::Union && area < 0) || (turns[i] == Turn::Hole && area > 0);
        if (reverse) std::reverse(out[i].begin(), out[i].end());
    }
    return out;
}

Path::Bounds Path::bounds() const {
    Bounds b{1e300, 1e300, -1e300, -1e300};
    bool any = false;
    for (const auto& poly : flatten())
        for (const Pt& p : poly) {
            b.x0 = std::min(b.x0, p.x);
            b.y0 = std::min(b.y0, p.y);
            b.x1 = std::max(b.x1, p.x);
            b.y1 = std::max(b.y1, p.y);
            any = true;
        }
    return any ? b : Bounds{};
}

Path Path::stroke(double width, bool closed) const {
    Path out;
    const double r = width / 2;
    for (const auto& poly : flatten()) {
        const size_t n = poly.size();
        const size_t segments = closed ? n : n - 1;
        for (size_t i = 0; i < segments; ++i) {
            const Pt a = poly[i], b = poly[(i + 1) % n];
            const double dx = b.x - a.x, dy = b.y - a.y, l = std::sqrt(dx * dx + dy * dy);
            if (l < 1e-9) continue;
            const double nx = -dy / l * r, ny = dx / l * r;
            out.polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
        }
        for (size_t i = 0; i < n; ++i) out.circle(poly[i].x, poly[i].y, r);
    }
    return out;
}

// ---- filling ----

namespace {

// Exact-area coverage accumulation: every edge adds its signed covered area to the cells it
// crosses; a running sum along each row then gives the winding coverage of each pixel.
struct Accumulator {
    int w, h, stride;
    std::vector<float> a;
    Accumulator(int w_, int h_) : w(w_), h(h_), stride(w_ + 2), a(static_cast<size_t>(stride) * h_, 0.0f) {}

    void line(Pt p0, Pt p1) {
        if (p0.y == p1.y) return;
        double dir = 1;
        if (p0.y > p1.y) {
            std::swap(p0, p1);
            dir = -1;
        }
        if (p1.y <= 0 || p0.y >= h) return;
        const double dxdy = (p1.x - p0.x) / (p1.y - p0.y);
        const double ystart = std::max(p0.y, 0.0);
        double x = p0.x + (ystart - p0.y) * dxdy;
        const int y0 = static_cast<int>(std::floor(ystart));
        const int yend = std::min(h, static_cast<int>(std::ceil(p1.y)));
        for (int y = y0; y < yend; ++y) {
            const double top = std::max(static_cast<double>(y), p0.y);
            const double bottom = std::min(static_cast<double>(y + 1), p1.y);
            const double dy = bottom - top;
            if (dy <= 0) continue;
            const double xnext = x + dxdy * dy;
            const double d = dy * dir;
            const double xa = std::clamp(std::min(x, xnext), 0.0, static_cast<double>(w));
            const double xb = std::clamp(std::max(x, xnext), 0.0, static_cast<double>(w));
            float* row = &a[static_cast<size_t>(y) * stride];
            const double xaf = std::floor(xa);
            const int x0i = static_cast<int>(xaf);
            const double xbc = std::ceil(xb);
            const int x1i = static_cast<int>(xbc);
            if (x1i <= x0i + 1) {
                const double xmf = 0.5 * (xa + xb) - xaf;
                row[x0i] += static_cast<float>(d - d * xmf);
                row[x0i + 1] += static_cast<float>(d * xmf);
            } else {
                const double s = 1.0 / (xb - xa);
                const double x0f = xa - xaf;
                const double a0 = 0.5 * s * (1 - x0f) * (1 - x0f);
                const double x1f = xb - xbc + 1;
                const double am = 0.5 * s * x1f * x1f;
                row[x0i] += static_cast<float>(d * a0);
                if (x1i == x0i + 2) {
                    row[x0i + 1] += static_cast<float>(d * (1 - a0 - am));
                } else {
                    const double a1 = s * (1.5 - x0f);
                    row[x0i + 1] += static_cast<float>(d * (a1 - a0));
                    for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += static_cast<float>(d * s);
                    const double a2 = a1 + (x1i - x0i - 3) * s;
                    row[x1i - 1] += static_cast<float>(d * (1 - a2 - am));
                }
                row[x1i] += static_cast<float>(d * am);
            }
            x = xnext;
        }
    }
};

struct Box {
    int x0, y0, x1, y1;
};

// The covered pixel box of the outlines inside a w x h picture (empty when outside).
Box boxOf(const std::vector<std::vector<Pt>>& polys, int w, int h) {
    double minx = 1e300, miny = 1e300, maxx = -1e300, maxy = -1e300;
    for (const auto& poly : polys)
        for (const Pt& p : poly) {
            minx = std::min(minx, p.x);
            miny = std::min(miny, p.y);
            maxx = std::max(maxx, p.x);
            maxy = std::max(maxy, p.y);
        }
    Box b{std::max(0, static_cast<int>(std::floor(minx)) - 1), std::max(0, static_cast<int>(std::floor(miny)) - 1),
          std::min(w, static_cast<int>(std::ceil(maxx)) + 1), std::min(h, static_cast<int>(std::ceil(maxy)) + 1)};
    if (polys.empty() || b.x1 <= b.x0 || b.y1 <= b.y0) return {0, 0, 0, 0};
    return b;
}

template <class Fn>
void forCoverage(const Path& path, int w, int h, Fn&& fn) {
    const auto polys = path.flatten();
    const Box b = boxOf(polys, w, h);
    const int bw = b.x1 - b.x0, bh = b.y1 - b.y0;
    if (bw <= 0 || bh <= 0) return;
    Accumulator acc(bw, bh);
    for (const auto& poly : polys)
        for (size_t i = 0, n = poly.size(); i < n; ++i) {
            const Pt p = poly[i], q = poly[(i + 1) % n];
            acc.line({p.x - b.x0, p.y - b.y0}, {q.x - b.x0, q.y - b.y0});
        }
    for (int y = 0; y < bh; ++y) {
        const float* row = &acc.a[static_cast<size_t>(y) * acc.stride];
        float sum = 0;
        for (int x = 0; x < bw; ++x) {
            sum += row[x];
            const float c = std::min(1.0f, std::fabs(sum));
            if (c > 1e-5f) fn(x + b.x0, y + b.y0, c);
        }
    }
}

}  // namespace

void fill(Canvas& canvas, const Path& path, Color color) {
    forCoverage(path, canvas.width(), canvas.height(), [&](int x, int y, float c) { canvas.blend(x, y, color, c); });
}

void fill(Canvas& canvas, const Path& path, const Paint& paint) {
    forCoverage(path, canvas.width(), canvas.height(),
                [&](int x, int y, float c) { canvas.blend(x, y, paint(x + 0.5, y + 0.5), c); });
}

void erase(Canvas& canvas, const Path& path) {
    forCoverage(path, canvas.width(), canvas.height(), [&](int x, int y, float c) {
        float* p = canvas.at(x, y);
        for (int k = 0; k < 4; ++k) p[k] *= 1.0f - c;
    });
}

std::vector<float> coverage(const Path& path, int w, int h) {
    std::vector<float> out(static_cast<size_t>(w) * h, 0.0f);
    forCoverage(path, w, h, [&](int x, int y, float c) { out[static_cast<size_t>(y) * w + x] = c; });
    return out;
}

Paint linear(Pt from, Color a, Pt to, Color b) {
    const double dx = to.x - from.x, dy = to.y - from.y, l2 = dx * dx + dy * dy;
    return [=](double x, double y) {
        const double t = l2 > 0 ? ((x - from.x) * dx + (y - from.y) * dy) / l2 : 0.0;
        return mix(a, b, static_cast<float>(std::clamp(t, 0.0, 1.0)));
    };
}

Paint radial(Pt c, double radius, Color inner, Color outer) {
    return [=](double x, double y) {
        const double d = std::sqrt((x - c.x) * (x - c.x) + (y - c.y) * (y - c.y)) / radius;
        return mix(inner, outer, static_cast<float>(std::clamp(d, 0.0, 1.0)));
    };
}

}  // namespace art
