#include "platform/glselect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gl {

namespace {

CpuSelection* current = nullptr;

CpuSelection& S() { return *current; }
const Table& U() { return *current->under; }

Matrix fromFloats(const GLfloat* p) {
    Matrix m{};
    for (int i = 0; i < 16; ++i) m[i] = p[i];
    return m;
}

CpuSelection::Vec4 transform(const Matrix& m, const CpuSelection::Vec4& v) {
    CpuSelection::Vec4 r{};
    for (int row = 0; row < 4; ++row)
        r[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row] * v[3];
    return r;
}

// The distance of a clip-space point inside one of the six planes of the view volume (-w <= x, y,
// z <= w); negative outside.
double inside(const CpuSelection::Vec4& v, int plane) {
    const int axis = plane / 2;
    return plane % 2 == 0 ? v[3] + v[axis] : v[3] - v[axis];
}

// Sutherland-Hodgman against the six planes; a polygon of one or two vertices (a point, a line)
// clips as well.
std::vector<CpuSelection::Vec4> clip(std::vector<CpuSelection::Vec4> poly) {
    for (int plane = 0; plane < 6 && !poly.empty(); ++plane) {
        std::vector<CpuSelection::Vec4> out;
        const size_t n = poly.size();
        for (size_t i = 0; i < n; ++i) {
            const CpuSelection::Vec4& a = poly[i];
            const CpuSelection::Vec4& b = poly[(i + 1) % n];
            const double da = inside(a, plane), db = inside(b, plane);
            if (da >= 0) out.push_back(a);
            if (n > 1 && (i + 1 < n || n > 2) && ((da >= 0) != (db >= 0))) {
                const double t = da / (da - db);
                CpuSelection::Vec4 p{};
                for (int k = 0; k < 4; ++k) p[k] = a[k] + t * (b[k] - a[k]);
                out.push_back(p);
            }
        }
        poly = std::move(out);
    }
    return poly;
}

bool culled(const std::vector<CpuSelection::Vec4>& tri, const CpuSelection::Cull& cull) {
    if (!cull.on) return false;
    if (cull.face == GL_FRONT_AND_BACK) return true;
    for (const auto& v : tri)
        if (v[3] <= 0) return false;  // crosses the eye plane: the clipped parts decide, keep it
    double area = 0;
    for (size_t i = 0; i < tri.size(); ++i) {
        const auto& a = tri[i];
        const auto& b = tri[(i + 1) % tri.size()];
        area += a[0] / a[3] * (b[1] / b[3]) - b[0] / b[3] * (a[1] / a[3]);
    }
    // A triangle without area is dropped by the culling stage whichever face it culls.
    if (area == 0 || !std::isfinite(area)) return true;
    const bool front = (area > 0) == (cull.front == GL_CCW);
    return cull.face == GL_FRONT ? front : !front;
}

}  // namespace

CpuSelection* CpuSelection::active() { return current; }

void CpuSelection::writeRecord(GLuint value) {
    if (bufferCount < bufferSize) buffer[bufferCount] = value;
    ++bufferCount;
}

void CpuSelection::writeHitRecord() {
    // Depths as GL scales them: 0..1 onto the whole unsigned range.
    const auto scaled = [](double z) {
        return static_cast<GLuint>(std::clamp(z, 0.0, 1.0) * 4294967295.0);
    };
    writeRecord(static_cast<GLuint>(names.size()));
    writeRecord(scaled(hitMinZ));
    writeRecord(scaled(hitMaxZ));
    for (GLuint n : names) writeRecord(n);
    ++hits;
    hitFlag = false;
    hitMinZ = 1, hitMaxZ = 0;
}

void CpuSelection::vertex(double x, double y, double z) {
    if (!inPrimitive) return;
    vertices.push_back(transform(projection.back(), transform(modelview.back(), {x, y, z, 1})));
}

void CpuSelection::testPolygon(std::vector<Vec4> poly, bool triangle) {
    if (triangle && culled(poly, cull)) return;
    const std::vector<Vec4> kept = clip(std::move(poly));
    for (const Vec4& v : kept) {
        if (v[3] == 0) continue;
        const double z = (v[2] / v[3] + 1) / 2;
        hitFlag = true;
        hitMinZ = std::min(hitMinZ, z);
        hitMaxZ = std::max(hitMaxZ, z);
    }
}

void CpuSelection::endPrimitive() {
    const std::vector<Vec4>& v = vertices;
    const size_t n = v.size();
    auto tri = [&](size_t a, size_t b, size_t c) { testPolygon({v[a], v[b], v[c]}, true); };
    switch (primitive) {
        case GL_POINTS:
            for (size_t i = 0; i < n; ++i) testPolygon({v[i]}, false);
            break;
        case GL_LINES:
            for (size_t i = 0; i + 1 < n; i += 2) testPolygon({v[i], v[i + 1]}, false);
            break;
        case GL_LINE_STRIP:
        case GL_LINE_LOOP:
            for (size_t i = 0; i + 1 < n; ++i) testPolygon({v[i], v[i + 1]}, false);
            if (primitive == GL_LINE_LOOP && n > 2) testPolygon({v[n - 1], v[0]}, false);
            break;
        case GL_TRIANGLES:
            for (size_t i = 0; i + 2 < n; i += 3) tri(i, i + 1, i + 2);
            break;
        case GL_TRIANGLE_STRIP:
            // Every other triangle of a strip turns the other way round.
            for (size_t i = 0; i + 2 < n; ++i) i % 2 == 0 ? tri(i, i + 1, i + 2) : tri(i + 1, i, i + 2);
            break;
        case GL_TRIANGLE_FAN:
        case GL_POLYGON:
            for (size_t i = 1; i + 1 < n; ++i) tri(0, i, i + 1);
            break;
        case GL_QUADS:
            for (size_t i = 0; i + 3 < n; i += 4) tri(i, i + 1, i + 2), tri(i, i + 2, i + 3);
            break;
        case GL_QUAD_STRIP:
            // Quad k is 2k, 2k+1, 2k+3, 2k+2 in its winding.
            for (size_t i = 0; i + 3 < n; i += 2) tri(i, i + 1, i + 3), tri(i, i + 3, i + 2);
            break;
        default:
            break;
    }
    vertices.clear();
}

CpuSelection::CpuSelection() {
    under = &t();
    outer_ = current;
    current = this;

    // Where GL stands now: the matrices, the matrix mode and face culling.
    Matrix m{};
    GLdouble d[16];
    under->GetDoublev(GL_MODELVIEW_MATRIX, d);
    for (int i = 0; i < 16; ++i) m[i] = d[i];
    modelview = {m};
    under->GetDoublev(GL_PROJECTION_MATRIX, d);
    for (int i = 0; i < 16; ++i) m[i] = d[i];
    projection = {m};
    GLint v = 0;
    under->GetIntegerv(GL_MATRIX_MODE, &v);
    matrixMode = v == GL_PROJECTION ? GL_PROJECTION : GL_MODELVIEW;
    cull.on = under->IsEnabled(GL_CULL_FACE) == GL_TRUE;
    v = 0;
    under->GetIntegerv(GL_CULL_FACE_MODE, &v);
    if (v == GL_FRONT || v == GL_FRONT_AND_BACK) cull.face = static_cast<GLenum>(v);
    v = 0;
    under->GetIntegerv(GL_FRONT_FACE, &v);
    if (v == GL_CW) cull.front = GL_CW;

    Table& t = table_;
    t = *under;
    // Primitives: clipped here, never drawn.
    t.Begin = [](GLenum mode) {
        S().primitive = mode;
        S().inPrimitive = true;
        S().vertices.clear();
    };
    t.End = [] {
        CpuSelection& s = S();
        if (!s.inPrimitive) return;
        s.inPrimitive = false;
        if (s.selecting) s.endPrimitive();
        s.vertices.clear();
    };
    t.Vertex2f = [](GLfloat x, GLfloat y) { S().vertex(x, y, 0); };
    t.Vertex3f = [](GLfloat x, GLfloat y, GLfloat z) { S().vertex(x, y, z); };
    t.Vertex3fv = [](const GLfloat* p) { S().vertex(p[0], p[1], p[2]); };
    t.CallList = [](GLuint list) {
        if (!S().selecting) U().CallList(list);
    };
    // GL clears nothing in selection mode.
    t.Clear = [](GLbitfield mask) {
        if (!S().selecting) U().Clear(mask);
    };

    // Face culling, followed and passed on.
    t.Enable = [](GLenum cap) {
        if (cap == GL_CULL_FACE) S().cull.on = true;
        U().Enable(cap);
    };
    t.Disable = [](GLenum cap) {
        if (cap == GL_CULL_FACE) S().cull.on = false;
        U().Disable(cap);
    };
    t.CullFace = [](GLenum mode) { S().cull.face = mode, U().CullFace(mode); };
    t.FrontFace = [](GLenum mode) { S().cull.front = mode, U().FrontFace(mode); };
    t.PushAttrib = [](GLbitfield mask) {
        S().attribStack.push_back({S().cull, mask});
        U().PushAttrib(mask);
    };
    t.PopAttrib = [] {
        // The polygon group holds all of culling, the enable group its switch.
        CpuSelection& s = S();
        if (!s.attribStack.empty()) {
            const Saved& saved = s.attribStack.back();
            if (saved.mask & GL_POLYGON_BIT) s.cull = saved.cull;
            else if (saved.mask & GL_ENABLE_BIT) s.cull.on = saved.cull.on;
            s.attribStack.pop_back();
        }
        U().PopAttrib();
    };

    // Matrices, followed and passed on.
    t.MatrixMode = [](GLenum mode) {
        S().matrixMode = mode == GL_PROJECTION ? GL_PROJECTION : GL_MODELVIEW;
        U().MatrixMode(mode);
    };
    t.LoadIdentity = [] { S().top() = identity(), U().LoadIdentity(); };
    t.LoadMatrixf = [](const GLfloat* m) { S().top() = fromFloats(m), U().LoadMatrixf(m); };
    t.MultMatrixf = [](const GLfloat* m) { S().apply(fromFloats(m)), U().MultMatrixf(m); };
    t.PushMatrix = [] {
        CpuSelection& s = S();
        auto& stack = s.matrixMode == GL_PROJECTION ? s.projection : s.modelview;
        stack.push_back(stack.back());
        U().PushMatrix();
    };
    t.PopMatrix = [] {
        CpuSelection& s = S();
        auto& stack = s.matrixMode == GL_PROJECTION ? s.projection : s.modelview;
        if (stack.size() > 1) stack.pop_back();
        U().PopMatrix();
    };
    t.Translatef = [](GLfloat x, GLfloat y, GLfloat z) { S().apply(translation(x, y, z)), U().Translatef(x, y, z); };
    t.Rotatef = [](GLfloat a, GLfloat x, GLfloat y, GLfloat z) {
        S().apply(rotation(a, x, y, z)), U().Rotatef(a, x, y, z);
    };
    t.Scalef = [](GLfloat x, GLfloat y, GLfloat z) { S().apply(scaling(x, y, z)), U().Scalef(x, y, z); };
    t.Ortho = [](GLdouble l, GLdouble r, GLdouble b, GLdouble tp, GLdouble n, GLdouble f) {
        S().apply(ortho(l, r, b, tp, n, f)), U().Ortho(l, r, b, tp, n, f);
    };
    t.Frustum = [](GLdouble l, GLdouble r, GLdouble b, GLdouble tp, GLdouble n, GLdouble f) {
        S().apply(frustum(l, r, b, tp, n, f)), U().Frustum(l, r, b, tp, n, f);
    };
    t.gluPerspective = [](GLdouble fovy, GLdouble aspect, GLdouble n, GLdouble f) {
        S().apply(perspective(fovy, aspect, n, f)), U().gluPerspective(fovy, aspect, n, f);
    };
    t.gluLookAt = [](GLdouble ex, GLdouble ey, GLdouble ez, GLdouble cx, GLdouble cy, GLdouble cz, GLdouble ux,
                     GLdouble uy, GLdouble uz) {
        S().apply(lookAt(ex, ey, ez, cx, cy, cz, ux, uy, uz)), U().gluLookAt(ex, ey, ez, cx, cy, cz, ux, uy, uz);
    };
    t.gluOrtho2D = [](GLdouble l, GLdouble r, GLdouble b, GLdouble tp) {
        S().apply(ortho(l, r, b, tp, -1, 1)), U().gluOrtho2D(l, r, b, tp);
    };
    t.gluPickMatrix = [](GLdouble x, GLdouble y, GLdouble dx, GLdouble dy, GLint* v) {
        if (dx > 0 && dy > 0) {
            S().apply(translation((v[2] - 2 * (x - v[0])) / dx, (v[3] - 2 * (y - v[1])) / dy, 0));
            S().apply(scaling(v[2] / dx, v[3] / dy, 1));
        }
        U().gluPickMatrix(x, y, dx, dy, v);
    };

    // Selection and the name stack, as GL keeps them.
    t.SelectBuffer = [](GLsizei n, GLuint* b) {
        if (S().selecting) return;  // GL refuses a new buffer while selecting
        S().buffer = b, S().bufferSize = n;
    };
    t.RenderMode = [](GLenum mode) -> GLint {
        CpuSelection& s = S();
        GLint result = 0;
        if (s.selecting) {
            if (s.hitFlag) s.writeHitRecord();
            result = s.bufferCount > s.bufferSize ? -1 : s.hits;
        }
        s.selecting = mode == GL_SELECT;
        s.bufferCount = 0, s.hits = 0, s.hitFlag = false;
        s.hitMinZ = 1, s.hitMaxZ = 0;
        s.names.clear();
        return result;
    };
    t.InitNames = [] {
        CpuSelection& s = S();
        if (!s.selecting) return;
        if (s.hitFlag) s.writeHitRecord();
        s.names.clear();
    };
    t.PushName = [](GLuint n) {
        CpuSelection& s = S();
        if (!s.selecting) return;
        if (s.hitFlag) s.writeHitRecord();
        if (s.names.size() < 64) s.names.push_back(n);
    };
    t.PopName = [] {
        CpuSelection& s = S();
        if (!s.selecting) return;
        if (s.hitFlag) s.writeHitRecord();
        if (!s.names.empty()) s.names.pop_back();
    };
    t.LoadName = [](GLuint n) {
        CpuSelection& s = S();
        if (!s.selecting || s.names.empty()) return;
        if (s.hitFlag) s.writeHitRecord();
        s.names.back() = n;
    };

    previous_ = setTable(&table_);
}

CpuSelection::~CpuSelection() {
    setTable(previous_);
    current = outer_;
}

}  // namespace gl
