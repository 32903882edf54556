#include "table_projection.h"

#include <algorithm>
#include <cmath>

#include "core/draw/drawseam.h"
#include "core/draw/glu_piles.h"
#include "core/draw/glu_table.h"
#include "core/table/camera.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_layout.h"
#include "core/table/tableview_labels.h"

namespace testsupport {

namespace {

float shownAspect = 4.0f / 3.0f;
std::vector<WindowPoint>* collecting = nullptr;
// Beside each collected point: the selection name of the card it belongs to, and its height
// above the table surface.
std::vector<int32_t>* collectingNames = nullptr;
std::vector<double>* collectingHeights = nullptr;
std::vector<std::array<double, 3>>* collectingEye = nullptr;

// The table surface in eye space: a point of it and its unit normal towards the camera.
struct Plane {
    double o[3] = {0, 0, 0}, n[3] = {0, 0, 1};
};
Plane tablePlane;

void eyePoint(const gl::Matrix& m, double x, double y, double z, double out[3]) {
    for (int k = 0; k < 3; ++k)
        out[k] = m[k] * x + m[4 + k] * y + m[8 + k] * z + m[12 + k];
}

// The surface is the plane z = 0 of the model-view it is drawn with; the camera sits at the
// eye-space origin.
Plane planeOf(const gl::Matrix& m) {
    Plane p;
    eyePoint(m, 0, 0, 0, p.o);
    const double u[3] = {m[0], m[1], m[2]}, v[3] = {m[4], m[5], m[6]};
    double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const double towardsCamera = -(p.o[0] * n[0] + p.o[1] * n[1] + p.o[2] * n[2]);
    for (int k = 0; k < 3; ++k)
        p.n[k] = n[k] / length * (towardsCamera < 0 ? -1 : 1);
    return p;
}

void projectVertex(GLfloat x, GLfloat y, GLfloat z) {
    const gl::Recorder& r = *gl::Recorder::active();
    double wx, wy, wz;
    if (collecting && gl::project(x, y, z, r.modelview(), r.projection(), r.viewport, wx, wy, wz)) {
        collecting->push_back({wx, wy});
        if (collectingNames) collectingNames->push_back(glu::pickName);
        if (collectingEye) {
            double e[3];
            eyePoint(r.modelview(), x, y, z, e);
            collectingEye->push_back({e[0], e[1], e[2]});
        }
        if (collectingHeights) {
            double e[3];
            eyePoint(r.modelview(), x, y, z, e);
            double h = 0;
            for (int k = 0; k < 3; ++k)
                h += (e[k] - tablePlane.o[k]) * tablePlane.n[k];
            collectingHeights->push_back(h);
        }
    }
}

}  // namespace

TableProjection::TableProjection(int32_t w, int32_t h)
    : w_(w), h_(h), mode_(gameMode), framework_(appseam::currentFramework()) {
    shownAspect = static_cast<float>(w) / static_cast<float>(h);
    appseam::Framework f = framework_;
    f.windowAspect = [] { return shownAspect; };
    appseam::setFramework(f);
    gameMode = 1;
    glu::layoutTable(0);
    // Only the matrices are read: a recorder keeping every call grew without end over a test's
    // thousands of drawings, and moving that list was a good part of such a test's time.
    rec_.keepCalls = false;
    rec_.viewport = {0, 0, w, h};
    rec_.projectionStack.back() =
        gl::perspective(drawseam::fieldOfView() * 3.0 / 4.0, static_cast<double>(shownAspect), 1, 50);
    table_ = gl::t();
    table_.Vertex3f = projectVertex;
    previous_ = gl::setTable(&table_);
    glu::registerTableDrawing();
}

TableProjection::~TableProjection() {
    camera::setMatrixLoader(nullptr);
    gl::setTable(previous_);
    gameMode = mode_;
    appseam::setFramework(framework_);
}

WindowBox TableProjection::plateAndPortrait(int32_t seat, double faceDepth) const {
    // The screen layer's virtual screen: 639 units across, its origin at the upper left.
    std::vector<WindowPoint> corners;
    collecting = &corners;
    rec_.modelviewStack.back() = gl::identity();
    const double x = tableview::seatLabelPos(seat, 0), y = tableview::seatLabelPos(seat, 1);
    // The plate's row is the label's, or the portrait's foot (tableview::plateRow).
    const double plate = tableview::plateRow(seat);
    std::vector<double> rows = {plate - 24, plate};
    if (faceDepth > 0) rows.insert(rows.end(), {y, y + faceDepth});
    for (const double dx : {-20.0, 144.0})
        for (const double row : rows)
            projectVertex(static_cast<GLfloat>(-0.635 + (x + dx) / 639), static_cast<GLfloat>(0.445 - row / 639), -1.5f);
    collecting = nullptr;
    WindowBox b;
    for (const WindowPoint& p : corners) {
        b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y), b.top = std::max(b.top, p.y);
    }
    return b;
}

std::vector<WindowPoint> TableProjection::pilePoints(int32_t pile) const {
    std::vector<WindowPoint> points;
    rec_.modelviewStack.back() = gl::identity();
    glu::setupTableTransform(true);
    glu::drawTableSurface(false);
    tablePlane = planeOf(rec_.modelview());
    collecting = &points;
    glu::renderPass = 0;
    glu::drawPiles(1, pile);
    collecting = nullptr;
    return points;
}

std::vector<WindowBox> TableProjection::cardBoxes(int32_t pile) const {
    std::vector<int32_t> names;
    collectingNames = &names;
    const std::vector<WindowPoint> points = pilePoints(pile);
    collectingNames = nullptr;
    std::vector<WindowBox> boxes;
    for (size_t j = 0; j < points.size(); ++j) {
        if (j == 0 || names[j] != names[j - 1]) boxes.emplace_back();
        WindowBox& b = boxes.back();
        b.left = std::min(b.left, points[j].x), b.right = std::max(b.right, points[j].x);
        b.bottom = std::min(b.bottom, points[j].y), b.top = std::max(b.top, points[j].y);
    }
    return boxes;
}

std::vector<std::vector<WindowPoint>> TableProjection::cardPoints(int32_t pile) const {
    std::vector<std::vector<WindowPoint>> cards;
    for (NamedCard& c : namedCardPoints(pile))
        cards.push_back(std::move(c.points));
    return cards;
}

std::vector<TableProjection::NamedCard> TableProjection::namedCardPoints(int32_t pile) const {
    std::vector<int32_t> names;
    collectingNames = &names;
    const std::vector<WindowPoint> points = pilePoints(pile);
    collectingNames = nullptr;
    std::vector<NamedCard> cards;
    for (size_t j = 0; j < points.size(); ++j) {
        if (j == 0 || names[j] != names[j - 1]) cards.push_back({names[j], {}});
        cards.back().points.push_back(points[j]);
    }
    return cards;
}

double TableProjection::lowestAboveTable(int32_t pile) const {
    std::vector<double> heights;
    collectingHeights = &heights;
    pilePoints(pile);
    collectingHeights = nullptr;
    double lowest = 1e300;
    for (const double h : heights)
        lowest = std::min(lowest, h);
    // A pose's unit is 1/502 of eye space, as the card transform scales poses.
    return lowest * 502;
}

std::vector<TableProjection::DrawnPoint> TableProjection::drawn(const std::function<void()>& draw) const {
    std::vector<WindowPoint> points;
    std::vector<std::array<double, 3>> eye;
    rec_.modelviewStack.back() = gl::identity();
    collecting = &points;
    collectingEye = &eye;
    draw();
    collecting = nullptr;
    collectingEye = nullptr;
    std::vector<DrawnPoint> out;
    for (size_t j = 0; j < points.size() && j < eye.size(); ++j)
        out.push_back({points[j], eye[j]});
    return out;
}

}  // namespace testsupport
