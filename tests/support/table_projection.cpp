#include "table_projection.h"

#include <algorithm>

#include "core/draw/drawseam.h"
#include "core/table/glu_hooks.h"
#include "core/draw/glu_piles.h"
#include "core/draw/glu_table.h"
#include "core/table/camera.h"
#include "core/table/glu_layout.h"
#include "core/table/tableview_labels.h"

namespace testsupport {

namespace {

float shownAspect = 4.0f / 3.0f;
std::vector<WindowPoint>* collecting = nullptr;

void projectVertex(GLfloat x, GLfloat y, GLfloat z) {
    const gl::Recorder& r = *gl::Recorder::active();
    double wx, wy, wz;
    if (collecting && gl::project(x, y, z, r.modelview(), r.projection(), r.viewport, wx, wy, wz))
        collecting->push_back({wx, wy});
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
    for (const double dx : {-20.0, 144.0})
        for (const double dy : {-24.0, faceDepth})
            projectVertex(static_cast<GLfloat>(-0.635 + (x + dx) / 639), static_cast<GLfloat>(0.445 - (y + dy) / 639),
                          -1.5f);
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
    collecting = &points;
    glu::renderPass = 0;
    glu::drawPiles(1, pile);
    collecting = nullptr;
    return points;
}

}  // namespace testsupport
