// The backdrop pictures of the five environments, "bilder\<level>\env<n>\out.jpg" for both
// detail levels, and the picture strip of the background list, "bilder\hl_raeume.bmp".
//
// From the in-game camera the invisible table surface covers the whole window and reaches past
// every edge (stage.h), so every pixel of a backdrop is table: each room is a table cloth seen
// from above, its weave drawn in the surface's own plane through the camera's perspective, lit
// by the room's lamp. The cloth's edges lie outside the picture with the surface's.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/artwork/artwork.h"
#include "tools/artwork/path.h"
#include "tools/artwork/stage.h"

namespace artwork {

using namespace art;

namespace {

enum class Cloth { Felt, Linen, Check };

struct Room {
    const char* name;
    Cloth cloth;
    uint32_t base, stripe;  // cloth colour; the check's second colour
    uint32_t light;         // the lamp's colour
    double ambient, pool;   // light away from the lamp; added at the centre of its pool
    double radius;          // of the pool, in table units
    Pt lamp;                // the pool's centre as a part of the window (from the lower left)
};

const Room kRooms[5] = {
    {"Spielsalon: green baize", Cloth::Felt, 0x2F6E42, 0, 0xFFF0D8, 0.60, 0.52, 1.5, {0.50, 0.55}},
    {"Wohnzimmer: sand linen", Cloth::Linen, 0xB0946A, 0, 0xFFEBD2, 0.66, 0.40, 1.7, {0.46, 0.60}},
    {"Club: navy felt", Cloth::Felt, 0x24466F, 0, 0xE6EEFF, 0.62, 0.48, 1.6, {0.52, 0.52}},
    {"Weinstube: wine-red felt", Cloth::Felt, 0x6E2430, 0, 0xFFE0B4, 0.58, 0.55, 1.4, {0.50, 0.58}},
    {"Kueche: blue gingham", Cloth::Check, 0xD6CCB6, 0x6A8CAC, 0xFFFAF0, 0.74, 0.26, 2.2, {0.32, 0.72}},
};

// Picture sizes of detail levels 1 and 2 (4:3, like the window the picture fills).
constexpr int kLowW = 800, kLowH = 600;
constexpr int kHighW = 1280, kHighH = 960;

// ---- value noise on the table plane ----

uint32_t hash(int64_t x, int64_t y, uint32_t seed) {
    uint32_t h =
        seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

double lattice(int64_t x, int64_t y, uint32_t seed) {
    return (hash(x, y, seed) & 0xFFFFFF) / static_cast<double>(0x1000000);
}

// Smooth noise 0..1 with features about one unit large.
double noise(double x, double y, uint32_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int64_t ix = static_cast<int64_t>(fx), iy = static_cast<int64_t>(fy);
    double tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// The share of [x - w/2, x + w/2] covered by the first half of each unit: a square wave
// averaged over a pixel's footprint, so stripes stay clean at any distance.
double stripe(double x, double w) {
    auto integral = [](double t) { return std::floor(t) * 0.5 + std::min(t - std::floor(t), 0.5); };
    if (w <= 1e-9) return x - std::floor(x) < 0.5 ? 1.0 : 0.0;
    return (integral(x + w / 2) - integral(x - w / 2)) / w;
}

// ---- the cloths, as a brightness factor or colour at a point of the table plane ----

// Felt: fibres and a soft mottling, no visible threads.
double felt(double x, double y) {
    const double fine = noise(x / 0.007, y / 0.007, 11);
    const double fibre = noise(x / 0.02, y / 0.016, 12);
    const double mottle = noise(x / 0.12, y / 0.12, 13) * 0.6 + noise(x / 0.5, y / 0.5, 14) * 0.4;
    return 1 + 0.05 * (fine - 0.5) + 0.06 * (fibre - 0.5) + 0.08 * (mottle - 0.5);
}

// Plain weave: each thread runs over one crossing thread and under the next, rounded across
// and a little thicker or thinner in places; the weave fades where a pixel spans a thread.
double weave(double x, double y, double footprint, double period) {
    const double fade = std::clamp(1.5 - footprint / period * 1.5, 0.0, 1.0);
    const double u = x / period, v = y / period;
    const double iu = std::floor(u), iv = std::floor(v), fu = u - iu, fv = v - iv;
    constexpr double pi = 3.14159265358979323846;
    // The thread on top: the one running along y (a column) where column and row add up even.
    const bool columnOnTop = static_cast<int64_t>(iu + iv) % 2 == 0;
    const double across = std::sin(pi * (columnOnTop ? fu : fv));
    const double along = std::sin(pi * (columnOnTop ? fv : fu));
    const double slub = columnOnTop ? noise(iu, y / 0.25, 21) : noise(x / 0.25, iv, 22);
    const double thread = 0.07 * across * (0.6 + 0.4 * along) + 0.05 * (slub - 0.5);
    return 1 + fade * (thread - 0.035) + 0.04 * (noise(x / 0.4, y / 0.4, 23) - 0.5);
}

Color cloth(const Room& r, double x, double y, double footprint) {
    Color base = rgb(r.base);
    double f = 1;
    switch (r.cloth) {
        case Cloth::Felt:
            f = felt(x, y);
            break;
        case Cloth::Linen:
            f = weave(x, y, footprint, 0.02);
            break;
        case Cloth::Check: {
            // Gingham: where the bands cross the colour is full, where one band runs half.
            constexpr double period = 0.36;
            const double a = stripe(x / period, footprint / period),
                         b = stripe(y / period, footprint / period);
            base = mix(base, rgb(r.stripe), static_cast<float>(0.85 * (a + b) / 2));
            f = weave(x, y, footprint, 0.014);
            break;
        }
    }
    return shade(base, static_cast<float>(f));
}

// ---- one room ----

Canvas paintRoom(const Room& r, int w, int h, const stage::TableView& view, const stage::Backdrop& back) {
    Canvas c(w, h);
    const Pt lampWindow{r.lamp.x * stage::kWindowW, r.lamp.y * stage::kWindowH};
    const Pt lamp = view.toPlane(lampWindow);
    const Color light = rgb(r.light);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const Pt win = back.toWindow({px + 0.5, py + 0.5}, w, h);
            const Pt p = view.toPlane(win);
            const Pt q = view.toPlane(back.toWindow({px + 1.5, py + 0.5}, w, h));
            const double footprint = std::hypot(q.x - p.x, q.y - p.y);
            const Color cl = cloth(r, p.x, p.y, footprint);
            // The lamp's pool on the table, and the room's dimmer corners.
            const double d2 =
                ((p.x - lamp.x) * (p.x - lamp.x) + (p.y - lamp.y) * (p.y - lamp.y)) / (r.radius * r.radius);
            const double sx = win.x / stage::kWindowW - 0.5, sy = win.y / stage::kWindowH - 0.5;
            const double corner = 1 - 0.35 * (sx * sx + sy * sy);
            const float lit = static_cast<float>((r.ambient + r.pool * std::exp(-d2)) * corner);
            float* o = c.at(px, py);
            o[0] = std::clamp(cl.r * light.r * lit, 0.0f, 1.0f);
            o[1] = std::clamp(cl.g * light.g * lit, 0.0f, 1.0f);
            o[2] = std::clamp(cl.b * light.b * lit, 0.0f, 1.0f);
            o[3] = 1;
        }
    return c;
}

// A strip cell: the room's picture cut to the cell, framed like the table strip's.
Canvas stripCell(const Canvas& room) {
    const int fullH = kListCellW * room.height() / room.width();
    Canvas c = room.resized(kListCellW, fullH).crop(0, (fullH - kListCellH) / 2, kListCellW, kListCellH);
    frameListCell(c);
    return c;
}

}  // namespace

void makeEnvironmentPictures(art::Output& out, Made& made) {
    const stage::TableView view = stage::tableView();
    const stage::Backdrop back = stage::backdrop();
    Canvas strip(5 * kListCellW, kListCellH);
    for (int n = 1; n <= 5; ++n) {
        const Room& r = kRooms[n - 1];
        // The lower detail level is the higher one scaled down, which also smooths the weave.
        const Canvas high = paintRoom(r, kHighW, kHighH, view, back);
        const Canvas low = high.resized(kLowW, kLowH);
        out.jpeg("bilder/1/env" + std::to_string(n) + "/out.jpg", low, false, 90);
        out.jpeg("bilder/2/env" + std::to_string(n) + "/out.jpg", high, false, 90);
        strip.composite(stripCell(low), (n - 1) * kListCellW, 0);
        made.rooms.push_back({r.name, high});
    }
    out.bmp("bilder/hl_raeume.bmp", strip, false);
    made.shell.push_back({"hl_raeume", strip});
}

}  // namespace artwork
