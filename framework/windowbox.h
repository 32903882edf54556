// Where a rectangle of a plane in the scene lands on the window: the dialogs' windows and the
// boxes placed on the screen, worked out on the CPU with the transforms they are drawn with.
#pragma once
#include <algorithm>
#include <array>

#include "framework/ozkapp.h"
#include "platform/glrecorder.h"

namespace ozkwindow {

// The rectangle (x0, y0)..(x1, y1) of the model's plane, in window pixels from the top left of a
// window windowHeight high; empty when a corner does not project.
inline TOZKWindowBox boxOf(const gl::Matrix& model, const gl::Matrix& projection, const std::array<int, 4>& view,
                           int windowHeight, double x0, double y0, double x1, double y1) {
    double ax = 0, ay = 0, bx = 0, by = 0, z = 0;
    TOZKWindowBox box;
    if (!gl::project(x0, y0, 0, model, projection, view, ax, ay, z) ||
        !gl::project(x1, y1, 0, model, projection, view, bx, by, z))
        return box;
    // Window points count from the bottom; the box from the top.
    box.left = std::min(ax, bx), box.right = std::max(ax, bx);
    box.top = windowHeight - std::max(ay, by), box.bottom = windowHeight - std::min(ay, by);
    return box;
}

}  // namespace ozkwindow
