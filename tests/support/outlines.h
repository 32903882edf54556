// Shapes as a player sees them, in window pixels: the convex outline of what a draw call lays
// down, how deep two outlines reach into each other, and the outline of each shape a drawing makes
// (for tests that ask whether one thing on the table covers another).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "support/table_projection.h"

namespace testsupport {

using Outline = std::vector<WindowPoint>;

// The convex outline of a set of window points.
Outline hull(Outline points);

// How deep two convex outlines reach into each other, in pixels (0 or less: apart).
double overlap(const Outline& a, const Outline& b);

// The outline's bounding box as "left..right x bottom..top" in whole pixels, for a failure message.
std::string outlineText(const Outline& o);

Outline boxOutline(double left, double right, double bottom, double top);
Outline boxOutline(const WindowBox& box);

// The window points of each shape `draw` lays down through the active GL recorder, a new shape at
// each quad or quad strip begun (a chip pile's rim starts it), points before the first dropped.
std::vector<Outline> drawnShapes(const std::function<void()>& draw);

// A figure of 3D text as the table draws it: its words, the outline its glyphs cover on the window,
// and which way its width and its height run there (window pixels).
struct DrawnFigure {
    std::string text;
    Outline glyphs;
    double rightX, rightY, upX, upY;
    // Glyphs seen from their front turn anticlockwise from their width to their height; a figure
    // drawn on a card's hidden side faces away and is not seen.
    bool seen() const { return rightX * upY - rightY * upX > 0; }
};

// While it lives, the scene's 3D text is on and every figure drawn through the active GL recorder
// is kept in `figures`, each glyph 0.05 wide and 0.04 high. One at a time.
class FigureRecorder {
public:
    FigureRecorder();
    ~FigureRecorder();
    FigureRecorder(const FigureRecorder&) = delete;
    FigureRecorder& operator=(const FigureRecorder&) = delete;

    std::vector<DrawnFigure> figures;
};

}  // namespace testsupport
