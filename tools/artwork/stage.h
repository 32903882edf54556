// Where the environment pictures meet the scene. During a game the picture is drawn over the
// whole window first, and the invisible table surface lies in front of it; cards lie on that
// surface, so the picture must show table wherever the surface is.
// - TableView: the in-game camera's view of the table surface in a 4:3 window, taken from the
//   table drawing itself (glu::setupTableTransform, glu::drawTableSurface) run against the
//   recording GL table, so the build needs no display.
// - Backdrop: which window point shows which picture pixel, as the application's backdrop sprite
//   stretches the picture over the window.
// Window points are pixels from the lower left, as GL counts them; picture points are pixels
// from the top left.
#pragma once
#include <array>

#include "platform/glrecorder.h"
#include "tools/artwork/path.h"

namespace stage {

// The reference window: the program's default window of the 4:3 class.
constexpr int kWindowW = 640;
constexpr int kWindowH = 480;

struct TableView {
    gl::Matrix model{}, projection{};  // with the surface's own placement applied
    std::array<int, 4> viewport{};
    std::array<art::Pt, 4> planeCorners{};   // as drawn, in the surface's plane (z = 0)
    std::array<art::Pt, 4> windowCorners{};  // the same corners projected

    art::Pt toWindow(art::Pt plane) const;
    art::Pt toPlane(art::Pt window) const;

    double toWindowH[9]{}, toPlaneH[9]{};  // the two plane-to-plane maps, row by row
};

// The view while a game runs (game mode 1) in the reference window.
TableView tableView();

struct Backdrop {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the picture quad's window rectangle (y0 lower)
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;  // the texture range across it (v from the bottom)

    art::Pt toWindow(art::Pt picture, int width, int height) const;
    art::Pt toPicture(art::Pt window, int width, int height) const;
};

// The backdrop of the reference window.
Backdrop backdrop();

}  // namespace stage
