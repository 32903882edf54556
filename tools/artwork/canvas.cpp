#include "tools/artwork/canvas.h"

#include <algorithm>
#include <cmath>

#include "core/base/numeric.h"

namespace art {

Color rgb(uint32_t hex, float alpha) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color withAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

Color shade(Color c, float factor) {
    auto f = [factor](float v) { return std::clamp(v * factor, 0.0f, 1.0f); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

uint8_t toByte(float v) {
    return static_cast<uint8_t>(numeric::clampTo<int32_t>(numeric::round32(v * 255.0), 0, 255));
}

Canvas::Canvas(int width, int height)
    : w_(std::max(0, width)), h_(std::max(0, height)), px_(static_cast<size_t>(w_) * h_ * 4, 0.0f) {}

void Canvas::clear(Color c) {
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r * c.a;
        px_[i + 1] = c.g * c.a;
        px_[i + 2] = c.b * c.a;
        px_[i + 3] = c.a;
    }
}

void Canvas::blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    float* p = at(x, y);
    const float keep = 1.0f - a;
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void Canvas::composite(const Canvas& src, int dx, int dy, float opacity) {
    for (int y = 0; y < src.h_; ++y) {
        const int ty = y + dy;
        if (ty < 0 || ty >= h_) continue;
        for (int x = 0; x < src.w_; ++x) {
            const int tx = x + dx;
            if (tx < 0 || tx >= w_) continue;
            const float* s = src.at(x, y);
            const float a = s[3] * opacity;
            if (a <= 0.0f) continue;
            float* p = at(tx, ty);
            const float keep = 1.0f - a;
            p[0] = s[0] * opacity + p[0] * keep;
            p[1] = s[1] * opacity + p[1] * keep;
            p[2] = s[2] * opacity + p[2] * keep;
            p[3] = a + p[3] * keep;
        }
    }
}

Canvas Canvas::crop(int x0, int y0, int w, int h) const {
    Canvas out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = x + x0, sy = y + y0;
            if (sx < 0 || sy < 0 || sx >= w_ || sy >= h_) continue;
            std::copy_n(at(sx, sy), 4, out.at(x, y));
        }
    return out;
}

namespace {

// One box pass along rows (step 4 floats) or columns (step 4 * width floats).
void boxPass(std::vector<float>& px, int count, int lines, size_t along, size_t across, int r) {
    std::vector<float> line(static_cast<size_t>(count) * 4);
    const float norm = 1.0f / static_cast<float>(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        float* base = &px[static_cast<size_t>(l) * across];
        for (int i = 0; i < count; ++i) std::copy_n(base + static_cast<size_t>(i) * along, 4, &line[i * 4]);
        for (int c = 0; c < 4; ++c) {
            double sum = 0;
            for (int i = -r; i <= r; ++i) {
                const int k = std::clamp(i, 0, count - 1);
                sum += (i < 0 || i >= count) ? 0.0 : line[k * 4 + c];
            }
            for (int i = 0; i < count; ++i) {
                base[static_cast<size_t>(i) * along + c] = static_cast<float>(sum) * norm;
                const int out = i - r, in = i + r + 1;
                if (out >= 0) sum -= line[out * 4 + c];
                if (in < count) sum += line[in * 4 + c];
            }
        }
    }
}

}  // namespace

void Canvas::blur(int radius) {
    if (radius <= 0 || empty()) return;
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(px_, w_, h_, 4, static_cast<size_t>(w_) * 4, radius);
        boxPass(px_, h_, w_, static_cast<size_t>(w_) * 4, 4, radius);
    }
}

void Canvas::multiplyAlpha(float factor) {
    for (float& v : px_) v *= factor;
}

void Canvas::tint(Color c) {
    for (size_t i = 0; i < px_.size(); i += 4) {
        const float a = px_[i + 3];
        px_[i] = c.r * a;
        px_[i + 1] = c.g * a;
        px_[i + 2] = c.b * a;
    }
}

namespace {

// Area weights of source cells [i, i+1) that fall into the target cell [t0, t1).
struct Span {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Span> spans(int from, int to) {
    std::vector<Span> out(static_cast<size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int t = 0; t < to; ++t) {
        const double a = t * step, b = (t + 1) * step;
        Span s;
        s.first = static_cast<int>(std::floor(a));
        for (int i = s.first; i < from && i < b; ++i) {
            const double w = std::min<double>(b, i + 1) - std::max<double>(a, i);
            s.weights.push_back(static_cast<float>(w / step));
        }
        out[t] = std::move(s);
    }
    return out;
}

}  // namespace

Canvas Canvas::resized(int w, int h) const {
    Canvas across(w, h_);
    const auto sx = spans(w_, w);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < sx[x].weights.size(); ++k) {
                const float* p = at(sx[x].first + static_cast<int>(k), y);
                for (int c = 0; c < 4; ++c) acc[c] += p[c] * sx[x].weights[k];
            }
            std::copy_n(acc, 4, across.at(x, y));
        }
    Canvas out(w, h);
    const auto sy = spans(h_, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < sy[y].weights.size(); ++k) {
                const float* p = across.at(x, sy[y].first + static_cast<int>(k));
                for (int c = 0; c < 4; ++c) acc[c] += p[c] * sy[y].weights[k];
            }
            std::copy_n(acc, 4, out.at(x, y));
        }
    return out;
}

Color Canvas::sample(double x, double y) const {
    const double fx = x - 0.5, fy = y - 0.5;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = static_cast<float>(fx - x0), ty = static_cast<float>(fy - y0);
    float acc[4] = {0, 0, 0, 0};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const int px = x0 + i, py = y0 + j;
            if (px < 0 || py < 0 || px >= w_ || py >= h_) continue;
            const float wgt = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
            const float* p = at(px, py);
            for (int c = 0; c < 4; ++c) acc[c] += p[c] * wgt;
        }
    if (acc[3] <= 1e-6f) return {0, 0, 0, 0};
    return {acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3]};
}

std::vector<uint8_t> Canvas::rgbOver(Color bg) const {
    std::vector<uint8_t> out(static_cast<size_t>(w_) * h_ * 3);
    for (size_t i = 0, o = 0; i < px_.size(); i += 4, o += 3) {
        const float keep = 1.0f - px_[i + 3];
        out[o] = toByte(px_[i] + bg.r * keep);
        out[o + 1] = toByte(px_[i + 1] + bg.g * keep);
        out[o + 2] = toByte(px_[i + 2] + bg.b * keep);
    }
    return out;
}

std::vector<uint8_t> Canvas::rgbBled() const {
    const size_t n = static_cast<size_t>(w_) * h_;
    std::vector<float> col(n * 3, 0.0f);
    std::vector<uint8_t> known(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const float a = px_[i * 4 + 3];
        if (a >= 1.0f / 512.0f) {
            for (int c = 0; c < 3; ++c) col[i * 3 + c] = std::clamp(px_[i * 4 + c] / a, 0.0f, 1.0f);
            known[i] = 1;
        }
    }
    // Spread the known colours outwards, one pixel ring per pass.
    for (int pass = 0; pass < 24; ++pass) {
        std::vector<uint8_t> next = known;
        bool grew = false;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const size_t i = static_cast<size_t>(y) * w_ + x;
                if (known[i]) continue;
                float acc[3] = {0, 0, 0};
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                        const size_t j = static_cast<size_t>(ny) * w_ + nx;
                        if (!known[j]) continue;
                        for (int c = 0; c < 3; ++c) acc[c] += col[j * 3 + c];
                        ++count;
                    }
                if (count == 0) continue;
                for (int c = 0; c < 3; ++c) col[i * 3 + c] = acc[c] / static_cast<float>(count);
                next[i] = 1;
                grew = true;
            }
        known.swap(next);
        if (!grew) break;
    }
    std::vector<uint8_t> out(n * 3);
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c) out[i * 3 + c] = known[i] ? toByte(col[i * 3 + c]) : 255;
    return out;
}

std::vector<uint8_t> Canvas::alpha() const {
    std::vector<uint8_t> out(static_cast<size_t>(w_) * h_);
    for (size_t i = 0; i < out.size(); ++i) out[i] = toByte(px_[i * 4 + 3]);
    return out;
}

}  // namespace art
