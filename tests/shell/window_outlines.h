// What the shell tests that look at the table in a window share: the window shapes a player meets,
// and the outlines, in window pixels, of a seat's cards, plate and portrait as the frame draws them.
#pragma once
#include <cmath>
#include <functional>
#include <vector>

#include "support/outlines.h"
#include "support/table_projection.h"

namespace windowoutlines {

using testsupport::Outline;
using testsupport::WindowPoint;

struct Window {
    int32_t w, h;
};
// 4:3 at its smallest and a middle size, 5:4, 16:10, and 16:9 at two sizes.
inline constexpr Window kShapes[] = {{640, 480},  {1024, 768}, {1280, 1024},
                                     {1280, 800}, {1280, 720}, {1920, 1080}};

// Every point of the outline inside the window (half a pixel's rounding allowed).
inline bool inside(const Outline& o, const Window& win) {
    for (const WindowPoint& p : o)
        if (p.x < -0.5 || p.x > win.w + 0.5 || p.y < -0.5 || p.y > win.h + 0.5) return false;
    return true;
}

// Two outlines that touch along an edge do not lie on each other.
inline bool apart(const Outline& a, const Outline& b) {
    return testsupport::overlap(a, b) <= 0.5;
}

// The outline of what `draw` lays down on the screen layer.
inline Outline drawnOn(const testsupport::TableProjection& table, const std::function<void()>& draw) {
    Outline points;
    for (const auto& p : table.drawn(draw))
        points.push_back(p.window);
    return testsupport::hull(points);
}

// Each card of a pile as drawn, one outline a card.
inline std::vector<Outline> pileCards(const testsupport::TableProjection& table, int32_t pile) {
    std::vector<Outline> out;
    for (const std::vector<WindowPoint>& c : table.cardPoints(pile))
        out.push_back(testsupport::hull(c));
    return out;
}

// The outline around all the parts.
inline Outline whole(const std::vector<Outline>& parts) {
    Outline all;
    for (const Outline& o : parts)
        all.insert(all.end(), o.begin(), o.end());
    return testsupport::hull(all);
}

inline WindowPoint middleOf(const Outline& o) {
    WindowPoint m{0, 0};
    for (const WindowPoint& p : o)
        m.x += p.x / static_cast<double>(o.size()), m.y += p.y / static_cast<double>(o.size());
    return m;
}

inline double distance(const WindowPoint& a, const WindowPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace windowoutlines
