// Small drawings shared by the atlas, the shell pictures and the menu tiles: round badges,
// arrows, pictograms, a card outline.
#pragma once
#include "tools/artwork/canvas.h"
#include "tools/artwork/path.h"
#include "tools/artwork/typeface.h"

namespace art {

// A round glossy button of radius r in a base colour, with a soft shadow.
void drawBadge(Canvas& c, double cx, double cy, double r, Color base);
// A white shape with a thin dark edge, as every pictogram is drawn.
void drawPictogram(Canvas& c, const Path& p, double edge, Color body = {1, 1, 1, 1});
// A chevron pointing along (dx, dy) (one of the four directions), s = its size.
Path chevron(double cx, double cy, double s, double dx, double dy, double width);
// A solid arrow (shaft and head) from (x0, y0) to (x1, y1).
Path arrow(double x0, double y0, double x1, double y1, double shaft, double head);
// A star with n points.
Path star(double cx, double cy, double outer, double inner, int points, double turn = 0);
// A rounded rectangle with elliptical corners.
Path ellipticRoundRect(double x, double y, double w, double h, double rx, double ry);
// A soft drop shadow of a path under it.
void drawShadow(Canvas& c, const Path& p, double dx, double dy, int blur, float alpha);

// Pictograms inside a box of size s centred at (cx, cy).
Path speakerIcon(double cx, double cy, double s);
Path monitorIcon(double cx, double cy, double s);
Path globeIcon(double cx, double cy, double s);
Path networkIcon(double cx, double cy, double s);
Path diskIcon(double cx, double cy, double s);
Path pencilIcon(double cx, double cy, double s);
Path bubbleIcon(double cx, double cy, double s);
Path listIcon(double cx, double cy, double s);
Path gearIcon(double cx, double cy, double s);
Path powerIcon(double cx, double cy, double s);
Path personIcon(double cx, double cy, double s);

}  // namespace art
