#include "tools/artwork/icons.h"

#include <cmath>

namespace art {

void drawShadow(Canvas& c, const Path& p, double dx, double dy, int blur, float alpha) {
    const Path::Bounds b = p.bounds();
    const int margin = blur * 3 + 2;
    const int x0 = static_cast<int>(std::floor(b.x0 + dx)) - margin, y0 = static_cast<int>(std::floor(b.y0 + dy)) - margin;
    const int w = static_cast<int>(std::ceil(b.x1 - b.x0)) + 2 * margin + 1;
    const int h = static_cast<int>(std::ceil(b.y1 - b.y0)) + 2 * margin + 1;
    Canvas layer(w, h);
    fill(layer, p.transformed(Affine::translate(dx - x0, dy - y0)), Color{0, 0, 0, alpha});
    layer.blur(blur);
    c.composite(layer, x0, y0);
}

void drawBadge(Canvas& c, double cx, double cy, double r, Color base) {
    Path disc;
    disc.circle(cx, cy, r);
    drawShadow(c, disc, 0, r * 0.05, static_cast<int>(r * 0.06) + 1, 0.45f);
    fill(c, disc, radial({cx - r * 0.35, cy - r * 0.45}, r * 1.5, shade(base, 1.45f), shade(base, 0.7f)));
    Path rim;
    rim.circle(cx, cy, r * 0.95);
    fill(c, rim.stroke(r * 0.08), withAlpha(mix(base, rgb(0xFFFFFF), 0.75f), 0.9f));
    Path gloss;
    gloss.ellipse(cx, cy - r * 0.45, r * 0.68, r * 0.36);
    fill(c, gloss, linear({cx, cy - r * 0.8}, rgb(0xFFFFFF, 0.38f), {cx, cy - r * 0.1}, rgb(0xFFFFFF, 0.0f)));
}

void drawPictogram(Canvas& c, const Path& p, double edge, Color body) {
    if (edge > 0) fill(c, p.stroke(edge), rgb(0x0A1428, 0.6f));
    fill(c, p, body);
}

Path chevron(double cx, double cy, double s, double dx, double dy, double width) {
    // Drawn pointing right, then turned.
    Path p;
    p.moveTo(-0.22 * s, -0.42 * s).lineTo(0.22 * s, 0).lineTo(-0.22 * s, 0.42 * s);
    const double angle = std::atan2(dy, dx);
    return p.stroke(width, false).transformed(Affine::rotate(angle).then(Affine::translate(cx, cy)));
}

Path arrow(double x0, double y0, double x1, double y1, double shaft, double head) {
    const double dx = x1 - x0, dy = y1 - y0, l = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / l, uy = dy / l, nx = -uy, ny = ux;
    const double bx = x1 - ux * head, by = y1 - uy * head;
    Path p;
    p.polygon({{x0 + nx * shaft / 2, y0 + ny * shaft / 2}, {bx + nx * shaft / 2, by + ny * shaft / 2},
               {bx + nx * head * 0.7, by + ny * head * 0.7}, {x1, y1}, {bx - nx * head * 0.7, by - ny * head * 0.7},
               {bx - nx * shaft / 2, by - ny * shaft / 2}, {x0 - nx * shaft / 2, y0 - ny * shaft / 2}});
    return p;
}

Path star(double cx, double cy, double outer, double inner, int points, double turn) {
    std::vector<Pt> pts;
    for (int i = 0; i < points * 2; ++i) {
        const double a = -M_PI / 2 + turn + i * M_PI / points, r = i % 2 ? inner : outer;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    Path p;
    p.polygon(pts);
    return p;
}

Path ellipticRoundRect(double x, double y, double w, double h, double rx, double ry) {
    const double k = rx / ry;
    Path p;
    p.roundRect(x / k, y, w / k, h, ry);
    return p.transformed(Affine::scale(k, 1));
}

Path speakerIcon(double cx, double cy, double s) {
    Path p;
    p.polygon({{cx - 0.42 * s, cy - 0.14 * s}, {cx - 0.22 * s, cy - 0.14 * s}, {cx + 0.02 * s, cy - 0.36 * s},
               {cx + 0.02 * s, cy + 0.36 * s}, {cx - 0.22 * s, cy + 0.14 * s}, {cx - 0.42 * s, cy + 0.14 * s}});
    for (int i = 1; i <= 2; ++i) {
        Path wave;
        const double r = 0.16 * s * i + 0.04 * s;
        for (int k = 0; k <= 12; ++k) {
            const double a = -0.8 + 1.6 * k / 12;
            const double x = cx + 0.06 * s + r * std::cos(a), y = cy + r * std::sin(a);
            if (k == 0) wave.moveTo(x, y);
            else wave.lineTo(x, y);
        }
        p.add(wave.stroke(0.08 * s, false));
    }
    return p;
}

Path monitorIcon(double cx, double cy, double s) {
    Path p;
    p.roundRect(cx - 0.44 * s, cy - 0.36 * s, 0.88 * s, 0.56 * s, 0.06 * s);
    p.hole().rect(cx - 0.36 * s, cy - 0.28 * s, 0.72 * s, 0.4 * s);
    p.rect(cx - 0.06 * s, cy + 0.2 * s, 0.12 * s, 0.12 * s);
    p.roundRect(cx - 0.24 * s, cy + 0.3 * s, 0.48 * s, 0.08 * s, 0.03 * s);
    return p;
}

Path globeIcon(double cx, double cy, double s) {
    Path lines;
    lines.circle(cx, cy, 0.4 * s);
    lines.ellipse(cx, cy, 0.17 * s, 0.4 * s);
    Path p = lines.stroke(0.07 * s);
    Path across;
    across.moveTo(cx - 0.4 * s, cy).lineTo(cx + 0.4 * s, cy);
    across.moveTo(cx - 0.33 * s, cy - 0.2 * s).lineTo(cx + 0.33 * s, cy - 0.2 * s);
    across.moveTo(cx - 0.33 * s, cy + 0.2 * s).lineTo(cx + 0.33 * s, cy + 0.2 * s);
    across.moveTo(cx, cy - 0.4 * s).lineTo(cx, cy + 0.4 * s);
    p.add(across.stroke(0.06 * s, false));
    return p;
}

Path networkIcon(double cx, double cy, double s) {
    Path links;
    links.moveTo(cx, cy - 0.25 * s).lineTo(cx, cy + 0.05 * s);
    links.moveTo(cx - 0.3 * s, cy + 0.05 * s).lineTo(cx + 0.3 * s, cy + 0.05 * s);
    links.moveTo(cx - 0.3 * s, cy + 0.05 * s).lineTo(cx - 0.3 * s, cy + 0.22 * s);
    links.moveTo(cx + 0.3 * s, cy + 0.05 * s).lineTo(cx + 0.3 * s, cy + 0.22 * s);
    Path p = links.stroke(0.07 * s, false);
    p.roundRect(cx - 0.16 * s, cy - 0.44 * s, 0.32 * s, 0.22 * s, 0.04 * s);
    p.roundRect(cx - 0.46 * s, cy + 0.2 * s, 0.32 * s, 0.22 * s, 0.04 * s);
    p.roundRect(cx + 0.14 * s, cy + 0.2 * s, 0.32 * s, 0.22 * s, 0.04 * s);
    return p;
}

Path diskIcon(double cx, double cy, double s) {
    Path p;
    p.polygon({{cx - 0.38 * s, cy - 0.4 * s}, {cx + 0.26 * s, cy - 0.4 * s}, {cx + 0.38 * s, cy - 0.28 * s},
               {cx + 0.38 * s, cy + 0.4 * s}, {cx - 0.38 * s, cy + 0.4 * s}});
    p.hole().rect(cx - 0.22 * s, cy - 0.4 * s, 0.38 * s, 0.24 * s);
    p.rect(cx + 0.04 * s, cy - 0.36 * s, 0.08 * s, 0.16 * s);
    p.hole().roundRect(cx - 0.26 * s, cy + 0.02 * s, 0.52 * s, 0.32 * s, 0.03 * s);
    return p;
}

Path pencilIcon(double cx, double cy, double s) {
    Path p;
    p.polygon({{-0.34 * s, 0.07 * s}, {0.22 * s, 0.07 * s}, {0.36 * s, 0}, {0.22 * s, -0.07 * s}, {-0.34 * s, -0.07 * s}});
    p.rect(-0.46 * s, -0.07 * s, 0.09 * s, 0.14 * s);
    Path line;
    line.rect(-0.45 * s, 0.3 * s, 0.9 * s, 0.06 * s);
    return p.transformed(Affine::rotate(-M_PI / 4).then(Affine::translate(cx, cy - 0.04 * s)))
        .add(line.transformed(Affine::translate(cx, cy)));
}

Path bubbleIcon(double cx, double cy, double s) {
    Path p;
    p.ellipse(cx, cy - 0.06 * s, 0.42 * s, 0.3 * s);
    p.polygon({{cx - 0.22 * s, cy + 0.12 * s}, {cx - 0.3 * s, cy + 0.42 * s}, {cx + 0.02 * s, cy + 0.2 * s}});
    p.hole().circle(cx - 0.18 * s, cy - 0.06 * s, 0.05 * s);
    p.hole().circle(cx, cy - 0.06 * s, 0.05 * s);
    p.hole().circle(cx + 0.18 * s, cy - 0.06 * s, 0.05 * s);
    return p;
}

Path listIcon(double cx, double cy, double s) {
    Path p;
    for (int i = -1; i <= 1; ++i) {
        p.circle(cx - 0.32 * s, cy + i * 0.26 * s, 0.06 * s);
        p.roundRect(cx - 0.2 * s, cy + i * 0.26 * s - 0.05 * s, 0.56 * s, 0.1 * s, 0.04 * s);
    }
    return p;
}

Path gearIcon(double cx, double cy, double s) {
    Path p;
    std::vector<Pt> pts;
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = i * 2 * M_PI / (teeth * 4);
        const double r = (i % 4 == 0 || i % 4 == 1) ? 0.44 * s : 0.34 * s;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    p.polygon(pts);
    p.hole().circle(cx, cy, 0.14 * s);
    return p;
}

Path powerIcon(double cx, double cy, double s) {
    Path arc;
    for (int k = 0; k <= 24; ++k) {
        const double a = -M_PI / 2 + 0.6 + k * (2 * M_PI - 1.2) / 24;
        const double x = cx + 0.34 * s * std::cos(a), y = cy + 0.05 * s + 0.34 * s * std::sin(a);
        if (k == 0) arc.moveTo(x, y);
        else arc.lineTo(x, y);
    }
    Path p = arc.stroke(0.1 * s, false);
    Path bar;
    bar.moveTo(cx, cy - 0.42 * s).lineTo(cx, cy - 0.02 * s);
    p.add(bar.stroke(0.1 * s, false));
    return p;
}

Path personIcon(double cx, double cy, double s) {
    Path p;
    p.circle(cx, cy - 0.22 * s, 0.18 * s);
    p.moveTo(cx - 0.34 * s, cy + 0.42 * s).cubicTo(cx - 0.34 * s, cy - 0.02 * s, cx + 0.34 * s, cy - 0.02 * s,
                                                    cx + 0.34 * s, cy + 0.42 * s).close();
    return p;
}

}  // namespace art
