#include "tools/artwork/stage.h"

#include <stdexcept>
#include <vector>

#include "core/base/appseam.h"
#include "core/draw/glu_table.h"

namespace stage {

namespace {

// The application's projection: vertical field of view 47 x 3/4 degrees, the 4:3 aspect,
// near and far planes 1 and 50.
constexpr double kFovY = 47.0 / 4.0 * 3.0;
constexpr double kAspect = 4.0 / 3.0;

art::Pt apply(const double h[9], art::Pt p) {
    const double x = h[0] * p.x + h[1] * p.y + h[2];
    const double y = h[3] * p.x + h[4] * p.y + h[5];
    const double w = h[6] * p.x + h[7] * p.y + h[8];
    if (w == 0) return {0, 0};
    return {x / w, y / w};
}

bool invert3(const double m[9], double out[9]) {
    const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7], i = m[8];
    const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    if (det == 0) return false;
    const double adj[9] = {e * i - f * h, c * h - b * i, b * f - c * e, f * g - d * i, a * i - c * g,
                           c * d - a * f, d * h - e * g, b * g - a * h, a * e - b * d};
    for (int k = 0; k < 9; ++k)
        out[k] = adj[k] / det;
    return true;
}

}  // namespace

art::Pt TableView::toWindow(art::Pt plane) const {
    return apply(toWindowH, plane);
}

art::Pt TableView::toPlane(art::Pt window) const {
    return apply(toPlaneH, window);
}

TableView tableView() {
    gl::Recorder rec;
    auto& g = gl::t();
    g.Viewport(0, 0, kWindowW, kWindowH);
    g.MatrixMode(GL_PROJECTION);
    g.LoadIdentity();
    g.gluPerspective(kFovY, kAspect, 1, 50);
    g.MatrixMode(GL_MODELVIEW);
    g.LoadIdentity();

    // The table as a running game draws it.
    const uint8_t mode = gameMode;
    gameMode = 1;
    glu::registerTableDrawing();
    glu::setupTableTransform();
    rec.clear();
    glu::drawTableSurface(false);
    gameMode = mode;

    TableView v;
    g.GetDoublev(GL_MODELVIEW_MATRIX, v.model.data());
    g.GetDoublev(GL_PROJECTION_MATRIX, v.projection.data());
    g.GetIntegerv(GL_VIEWPORT, v.viewport.data());

    // The fan: the centre, the four corners, the first corner again.
    const std::vector<gl::Call> vertices = rec.all("Vertex3f");
    if (vertices.size() != 6)
        throw std::runtime_error("the table surface is not the fan of four corners it was");
    for (int k = 0; k < 4; ++k) {
        const gl::Call& c = vertices[static_cast<size_t>(k) + 1];
        v.planeCorners[k] = {c.args[0], c.args[1]};
        double wx, wy, wz;
        if (!gl::project(c.args[0], c.args[1], c.args[2], v.model, v.projection, v.viewport, wx, wy, wz))
            throw std::runtime_error("a table corner lies in the camera's plane");
        v.windowCorners[k] = {wx, wy};
    }

    // Plane (x, y, z = 0) to window is a plane-to-plane map: clip = projection x model x (x, y,
    // 0, 1), then the division by w and the viewport.
    const gl::Matrix pm = gl::multiply(v.projection, v.model);
    auto row = [&](int r, int c) { return pm[static_cast<size_t>(c) * 4 + r]; };
    const double hw = v.viewport[2] / 2.0, hh = v.viewport[3] / 2.0;
    const double cx = v.viewport[0] + hw, cy = v.viewport[1] + hh;
    for (int c = 0; c < 3; ++c) {
        const int col = c == 2 ? 3 : c;
        v.toWindowH[c] = hw * row(0, col) + cx * row(3, col);
        v.toWindowH[3 + c] = hh * row(1, col) + cy * row(3, col);
        v.toWindowH[6 + c] = row(3, col);
    }
    if (!invert3(v.toWindowH, v.toPlaneH)) throw std::runtime_error("the camera looks along the table plane");
    return v;
}

Backdrop backdrop() {
    // The application's backdrop sprite: from (-m, 0) virtual units, 808 + 2m wide and 608 high,
    // m being the horizontal margin of the 4:3 class (its first layout offset, 2). Sprites sit in
    // the screen plane z = -1.5, placed from (-0.635, 0.476) at 637 virtual units to a model unit
    // and drawn at 639 units to a model unit around their centre; a whole picture shows its
    // texture from u 0.002 to 0.992 and from v 0.005 to 0.985.
    const double m = 2, x = -m, w = 808 + 2 * m, h = 608;
    const double cx = -0.635 + (x + w * 0.5) / 637, cy = 0.476 - h * 0.5 / 637;
    const double hx = w / 639 / 2, hy = h / 639 / 2;
    const gl::Matrix eye = gl::identity();
    const gl::Matrix proj = gl::perspective(kFovY, kAspect, 1, 50);
    const std::array<int, 4> view{0, 0, kWindowW, kWindowH};
    Backdrop b;
    double z;
    gl::project(cx - hx, cy - hy, -1.5, eye, proj, view, b.x0, b.y0, z);
    gl::project(cx + hx, cy + hy, -1.5, eye, proj, view, b.x1, b.y1, z);
    b.u0 = 0.002;
    b.u1 = 0.002 + 0.99;
    b.v0 = 0.005;
    b.v1 = 0.005 + 0.98;
    return b;
}

art::Pt Backdrop::toWindow(art::Pt picture, int width, int height) const {
    const double u = picture.x / width, v = 1 - picture.y / height;
    const double s = (u - u0) / (u1 - u0), t = (v - v0) / (v1 - v0);
    return {x0 + s * (x1 - x0), y0 + t * (y1 - y0)};
}

art::Pt Backdrop::toPicture(art::Pt window, int width, int height) const {
    const double s = (window.x - x0) / (x1 - x0), t = (window.y - y0) / (y1 - y0);
    const double u = u0 + s * (u1 - u0), v = v0 + t * (v1 - v0);
    return {u * width, (1 - v) * height};
}

}  // namespace stage
