#include "tools/artwork/suits.h"

namespace art {

namespace {

Palette current = Palette::product;

struct SuitInk {
    uint32_t body, edge;
};

// [palette][suit - 1]
constexpr SuitInk kInks[2][4] = {
    {{0x262628, 0x000000}, {0x1E8A34, 0x0C4A1A}, {0xD42424, 0x7E1010}, {0xF2A205, 0x8E5C00}},
    {{0x1F5FD0, 0x0E3377}, {0xD42424, 0x7E1010}, {0x1E9A34, 0x0C5A1C}, {0xF2B705, 0x8E6400}},
};

const SuitInk& inkOf(int suit) {
    return kInks[static_cast<int>(current)][suit >= 1 && suit <= 4 ? suit - 1 : 3];
}

}  // namespace

PaletteScope::PaletteScope(Palette palette) : previous_(current) {
    current = palette;
}

PaletteScope::~PaletteScope() {
    current = previous_;
}

Color suitColor(int suit) {
    return rgb(inkOf(suit).body);
}

Color suitEdge(int suit) {
    return rgb(inkOf(suit).edge);
}

namespace {

// Shapes in a unit box: centre (0, 0), extent -1..1, y down.
Path heart() {
    Path p;
    p.moveTo(0, -0.55);
    p.cubicTo(0.15, -0.95, 0.95, -1.0, 0.98, -0.35);
    p.cubicTo(1.0, 0.1, 0.45, 0.45, 0, 0.98);
    p.cubicTo(-0.45, 0.45, -1.0, 0.1, -0.98, -0.35);
    p.cubicTo(-0.95, -1.0, -0.15, -0.95, 0, -0.55);
    return p.close();
}

Path stem() {
    Path p;
    p.moveTo(-0.07, 0.3);
    p.cubicTo(-0.09, 0.7, -0.25, 0.9, -0.44, 1.0);
    p.lineTo(0.44, 1.0);
    p.cubicTo(0.25, 0.9, 0.09, 0.7, 0.07, 0.3);
    return p.close();
}

Path unitSuit(int suit) {
    Path p;
    switch (suit) {
    case 1:  // Kreuz: three leaves and a stem
        p.circle(0, -0.5, 0.42).circle(-0.5, 0.12, 0.42).circle(0.5, 0.12, 0.42);
        p.polygon({{0, -0.3}, {-0.42, 0.22}, {0.42, 0.22}});
        p.circle(0, 0.05, 0.26);
        p.add(stem());
        break;
    case 2:  // Pik: a heart upside down with a stem
        p.add(heart().transformed(Affine{0.95, 0, 0, -0.82, 0, -0.2}));
        p.add(stem());
        break;
    case 3:  // Herz
        p.add(heart());
        break;
    default:  // Karo: a diamond with slightly hollow sides
        p.moveTo(0, -1);
        p.quadTo(0.3, -0.4, 0.76, 0);
        p.quadTo(0.3, 0.4, 0, 1);
        p.quadTo(-0.3, 0.4, -0.76, 0);
        p.quadTo(-0.3, -0.4, 0, -1);
        p.close();
        break;
    }
    return p;
}

Affine place(double cx, double cy, double size, bool turned) {
    const double s = size / 2;
    return Affine{s, 0, 0, turned ? -s : s, cx, cy};
}

}  // namespace

Path frenchSuit(int suit, double cx, double cy, double size) {
    return unitSuit(suit).transformed(place(cx, cy, size, false));
}

Path frenchSuitTurned(int suit, double cx, double cy, double size) {
    return unitSuit(suit).transformed(place(cx, cy, size, true));
}

void drawFrenchSuit(Canvas& c, int suit, double cx, double cy, double size, bool upsideDown, double edge) {
    const Path shape = unitSuit(suit).transformed(place(cx, cy, size, upsideDown));
    if (edge > 0) {
        // The edge is the shape widened by a stroke, drawn first in the darker colour.
        fill(c, shape.stroke(size * edge * 2), suitEdge(suit));
    }
    const Color base = suitColor(suit);
    const Color light = shade(base, 1.18f);
    fill(c, shape, linear({cx, cy - size / 2}, light, {cx, cy + size / 2}, base));
}

void drawGermanSuit(Canvas& c, int suit, double cx, double cy, double size) {
    const Affine at = place(cx, cy, size, false);
    const double w = size * 0.04;
    auto draw = [&](const Path& unit, Color body, Color edge) {
        const Path p = unit.transformed(at);
        fill(c, p.stroke(w * 2), edge);
        fill(c, p, body);
    };
    switch (suit) {
    case 1: {  // Eichel: acorn with cap and stem
        Path nut;
        nut.ellipse(0, 0.32, 0.46, 0.6);
        draw(nut, rgb(0xD7A63E), rgb(0x5A3A10));
        Path cap;
        cap.moveTo(-0.62, -0.12).cubicTo(-0.62, -0.62, 0.62, -0.62, 0.62, -0.12);
        cap.cubicTo(0.4, 0.02, -0.4, 0.02, -0.62, -0.12).close();
        draw(cap, rgb(0x7A5224), rgb(0x3E260A));
        Path dots;
        for (int i = -2; i <= 2; ++i) dots.circle(i * 0.2, -0.22 - (i % 2 == 0 ? 0.0 : 0.12), 0.05);
        fill(c, dots.transformed(at), rgb(0xC79A5A));
        Path st;
        st.rect(-0.07, -0.95, 0.14, 0.45);
        draw(st, rgb(0x7A5224), rgb(0x3E260A));
        break;
    }
    case 2: {  // Grün: a leaf with its rib
        Path leaf;
        leaf.moveTo(0, -0.98).cubicTo(0.78, -0.5, 0.72, 0.42, 0, 0.74);
        leaf.cubicTo(-0.72, 0.42, -0.78, -0.5, 0, -0.98).close();
        draw(leaf, rgb(0x34A83A), rgb(0x145A18));
        Path rib;
        rib.moveTo(0, -0.8).lineTo(0, 1.0);
        rib.moveTo(0, -0.2).lineTo(0.35, -0.45);
        rib.moveTo(0, -0.2).lineTo(-0.35, -0.45);
        rib.moveTo(0, 0.2).lineTo(0.38, -0.05);
        rib.moveTo(0, 0.2).lineTo(-0.38, -0.05);
        fill(c, rib.transformed(at).stroke(w * 1.6, false), rgb(0x145A18));
        break;
    }
    case 3: {  // Herz
        draw(heart(), rgb(0xD81E1E), rgb(0x7A0C0C));
        break;
    }
    default: {  // Schellen: a round bell with its band, slit and ring
        Path ring;
        ring.circle(0, -0.78, 0.16);
        fill(c, ring.transformed(at).stroke(w * 2.4), rgb(0x6A4608));
        Path bell;
        bell.circle(0, 0.12, 0.74);
        draw(bell, rgb(0xF0B21C), rgb(0x6A4608));
        Path band;
        band.rect(-0.73, -0.02, 1.46, 0.16);
        fill(c, band.transformed(at), rgb(0xB5311E));
        Path slit;
        slit.ellipse(0, 0.55, 0.3, 0.07);
        slit.circle(0, 0.45, 0.1);
        fill(c, slit.transformed(at), rgb(0x4A3004));
        break;
    }
    }
}

}  // namespace art
