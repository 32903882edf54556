#include "outlines.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/draw/drawseam.h"

namespace testsupport {

namespace {

double cross(const WindowPoint& o, const WindowPoint& a, const WindowPoint& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

std::vector<Outline>* shapes = nullptr;
const gl::Table* inner = nullptr;

void beginShape(GLenum mode) {
    if (mode == GL_QUADS || mode == GL_QUAD_STRIP) shapes->emplace_back();
    inner->Begin(mode);
}

void keepVertex(GLfloat x, GLfloat y, GLfloat z) {
    const gl::Recorder& r = *gl::Recorder::active();
    double wx = 0, wy = 0, wz = 0;
    if (!shapes->empty() && gl::project(x, y, z, r.modelview(), r.projection(), r.viewport, wx, wy, wz))
        shapes->back().push_back({wx, wy});
    inner->Vertex3f(x, y, z);
}

}  // namespace

Outline hull(Outline p) {
    std::sort(p.begin(), p.end(), [](const WindowPoint& a, const WindowPoint& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    if (p.size() < 3) return p;
    Outline h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    return h;
}

std::string outlineText(const Outline& o) {
    double l = 1e9, r = -1e9, b = 1e9, t = -1e9;
    for (const WindowPoint& p : o)
        l = std::min(l, p.x), r = std::max(r, p.x), b = std::min(b, p.y), t = std::max(t, p.y);
    return std::to_string(static_cast<int>(l)) + ".." + std::to_string(static_cast<int>(r)) + " x " +
           std::to_string(static_cast<int>(b)) + ".." + std::to_string(static_cast<int>(t));
}

double overlap(const Outline& a, const Outline& b) {
    if (a.empty() || b.empty()) return -1e300;
    double least = 1e300;
    for (const Outline* poly : {&a, &b})
        for (size_t i = 0; i < poly->size(); ++i) {
            const WindowPoint& p = (*poly)[i];
            const WindowPoint& q = (*poly)[(i + 1) % poly->size()];
            double nx = q.y - p.y, ny = p.x - q.x;
            const double len = std::hypot(nx, ny);
            if (len == 0) continue;
            nx /= len, ny /= len;
            double a0 = 1e300, a1 = -1e300, b0 = 1e300, b1 = -1e300;
            for (const WindowPoint& v : a) a0 = std::min(a0, v.x * nx + v.y * ny), a1 = std::max(a1, v.x * nx + v.y * ny);
            for (const WindowPoint& v : b) b0 = std::min(b0, v.x * nx + v.y * ny), b1 = std::max(b1, v.x * nx + v.y * ny);
            least = std::min(least, std::min(a1, b1) - std::max(a0, b0));
        }
    return least;
}

Outline boxOutline(double left, double right, double bottom, double top) {
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

Outline boxOutline(const WindowBox& box) { return boxOutline(box.left, box.right, box.bottom, box.top); }

std::vector<Outline> drawnShapes(const std::function<void()>& draw) {
    std::vector<Outline> out;
    shapes = &out;
    inner = &gl::t();
    gl::Table mine = gl::t();
    mine.Begin = beginShape;
    mine.Vertex3f = keepVertex;
    const gl::Table* before = gl::setTable(&mine);
    draw();
    gl::setTable(before);
    shapes = nullptr;
    return out;
}

namespace {

FigureRecorder* recording = nullptr;
drawseam::Services servicesBefore;

constexpr double kGlyphWidth = 0.05, kGlyphHeight = 0.04;

void recordFigure(const std::string& t, float, float) {
    const gl::Recorder* rec = gl::Recorder::active();
    const double width = kGlyphWidth * static_cast<double>(t.size());
    const double corner[4][2] = {{0, 0}, {width, 0}, {0, kGlyphHeight}, {width, kGlyphHeight}};
    double p[4][3];
    Outline box;
    for (int k = 0; k < 4; ++k) {
        gl::project(corner[k][0], corner[k][1], 0, rec->modelview(), rec->projection(), rec->viewport, p[k][0], p[k][1],
                    p[k][2]);
        box.push_back({p[k][0], p[k][1]});
    }
    recording->figures.push_back(
        {t, hull(box), p[1][0] - p[0][0], p[1][1] - p[0][1], p[2][0] - p[0][0], p[2][1] - p[0][1]});
}

}  // namespace

FigureRecorder::FigureRecorder() {
    servicesBefore = drawseam::get();
    recording = this;
    drawseam::Services s = servicesBefore;
    s.text3D = [] { return true; };
    s.text3DBox = [](const std::string& t, float) {
        return drawseam::TextBox{0, 0, static_cast<float>(kGlyphWidth * static_cast<double>(t.size())),
                                 static_cast<float>(kGlyphHeight)};
    };
    s.draw3DText = recordFigure;
    drawseam::set(s);
}

FigureRecorder::~FigureRecorder() {
    drawseam::set(servicesBefore);
    recording = nullptr;
}

}  // namespace testsupport
