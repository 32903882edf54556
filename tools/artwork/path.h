// Vector shapes and their antialiased filling.
// A path is a list of closed outlines with straight and curved pieces, in the pixel space of the
// picture it is filled into (x to the right, y down). Outlines that overlap add up: the helper
// shapes all turn the same way, so filling two of them gives their union; `hole()` turns the
// next outline the other way so that it cuts out. Glyph outlines keep the font's own turning.
#pragma once
#include <functional>
#include <vector>

#include "tools/artwork/canvas.h"

namespace art {

struct Pt {
    double x = 0, y = 0;
};

// x' = a x + c y + e, y' = b x + d y + f
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    static Affine translate(double x, double y);
    static Affine scale(double sx, double sy);
    static Affine rotate(double radians);
    // This transform followed by `next`.
    Affine then(const Affine& next) const;
    Pt apply(Pt p) const;
};

class Path {
public:
    enum class Turn { Keep, Union, Hole };

    Path& moveTo(double x, double y);
    Path& lineTo(double x, double y);
    Path& quadTo(double cx, double cy, double x, double y);
    Path& cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    Path& close();
    // The next outline started cuts out instead of adding.
    Path& hole();
    // Outlines started after this keep the direction they are written in.
    Path& keepTurn();

    Path& rect(double x, double y, double w, double h);
    Path& roundRect(double x, double y, double w, double h, double r);
    Path& ellipse(double cx, double cy, double rx, double ry);
    Path& circle(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }
    Path& polygon(const std::vector<Pt>& points);
    Path& add(const Path& other);

    Path transformed(const Affine& t) const;

    // Straight-line outlines, each turned as its outline asked; tolerance in pixels.
    std::vector<std::vector<Pt>> flatten(double tolerance = 0.15) const;
    // A round-jointed band of the given width along every outline (closed ones all round,
    // open ones from first to last point).
    Path stroke(double width, bool closed = true) const;
    bool empty() const { return segs_.empty(); }
    // Box around all outlines: left, top, right, bottom (all 0 for an empty path).
    struct Bounds {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    Bounds bounds() const;

private:
    struct Seg {
        enum Kind { Move, Line, Quad, Cubic, Close } kind;
        Pt p[3];
        Turn turn;
    };
    std::vector<Seg> segs_;
    Turn next_ = Turn::Union;
    bool holeOnce_ = false;
};

using Paint = std::function<Color(double x, double y)>;

// Fills a path over a picture with a colour or a paint evaluated at each pixel centre.
void fill(Canvas& canvas, const Path& path, Color color);
void fill(Canvas& canvas, const Path& path, const Paint& paint);
// Makes the covered part transparent.
void erase(Canvas& canvas, const Path& path);
// Coverage 0..1 of the path per pixel of a w x h picture, row by row.
std::vector<float> coverage(const Path& path, int w, int h);

// Paints: a linear ramp between two points, a radial ramp around a centre.
Paint linear(Pt from, Color a, Pt to, Color b);
Paint radial(Pt centre, double radius, Color inner, Color outer);

}  // namespace art
