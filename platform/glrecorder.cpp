#include "platform/glrecorder.h"

#include <algorithm>
#include <cmath>

namespace gl {

// --- Matrices -----------------------------------------------------------------------------------

Matrix identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// Every model-view change of a drawn frame comes here, and the sanitizers' checks of its fixed
// indexes in fixed-size arrays made it a sixth of a headless match's time: it runs without them.
__attribute__((no_sanitize("address", "undefined"))) Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[c * 4 + k];
            r[c * 4 + row] = s;
        }
    return r;
}

Matrix translation(double x, double y, double z) {
    Matrix m = identity();
    m[12] = x, m[13] = y, m[14] = z;
    return m;
}

Matrix scaling(double x, double y, double z) {
    Matrix m = identity();
    m[0] = x, m[5] = y, m[10] = z;
    return m;
}

Matrix rotation(double angle, double x, double y, double z) {
    const double len = std::sqrt(x * x + y * y + z * z);
    if (len == 0) return identity();
    x /= len, y /= len, z /= len;
    const double a = angle * M_PI / 180, c = std::cos(a), s = std::sin(a), t = 1 - c;
    return {t * x * x + c,     t * x * y + s * z, t * x * z - s * y, 0, t * x * y - s * z, t * y * y + c,
            t * y * z + s * x, 0,                 t * x * z + s * y, t * y * z - s * x, t * z * z + c,
            0,                 0,                 0,                 0,                 1};
}

Matrix frustum(double l, double r, double b, double t, double n, double f) {
    Matrix m{};
    m[0] = 2 * n / (r - l);
    m[5] = 2 * n / (t - b);
    m[8] = (r + l) / (r - l);
    m[9] = (t + b) / (t - b);
    m[10] = -(f + n) / (f - n);
    m[11] = -1;
    m[14] = -2 * f * n / (f - n);
    return m;
}

Matrix ortho(double l, double r, double b, double t, double n, double f) {
    Matrix m = identity();
    m[0] = 2 / (r - l);
    m[5] = 2 / (t - b);
    m[10] = -2 / (f - n);
    m[12] = -(r + l) / (r - l);
    m[13] = -(t + b) / (t - b);
    m[14] = -(f + n) / (f - n);
    return m;
}

namespace {

Matrix fromFloats(const GLfloat* p) {
    Matrix m{};
    for (int i = 0; i < 16; ++i) m[i] = p[i];
    return m;
}

Args floats(const GLfloat* p, int n) {
    double d[16];
    for (int i = 0; i < n && i < 16; ++i) d[i] = p[i];
    return Args(d, static_cast<size_t>(std::min(n, 16)));
}

bool invert(const Matrix& m, Matrix& out) {
    // Cofactor expansion (the 4 x 4 inverse of the GLU sources' well-known form).
    Matrix inv;
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    const double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    if (det == 0) return false;
    for (int i = 0; i < 16; ++i) out[i] = inv[i] / det;
    return true;
}

Matrix fromDoubles(const GLdouble* p) {
    Matrix m{};
    for (int i = 0; i < 16; ++i) m[i] = p[i];
    return m;
}

Recorder* activeRecorder = nullptr;

Recorder& R() { return *activeRecorder; }

// Most calls give their numbers as a braced list: no list is built for a recorder that keeps no calls.
void rec(const char* name, std::initializer_list<double> args = {}) {
    if (R().keepCalls) R().record(name, Args(args));
}
void rec(const char* name, const std::vector<double>& args) {
    if (R().keepCalls) R().record(name, Args(args));
}
void rec(const char* name, const Args& args) {
    if (R().keepCalls) R().record(name, args);
}

// Internal formats with an alpha channel (the numbers 2 and 4 are the old component counts).
bool hasAlpha(GLint format) {
    return format == GL_RGBA || format == 4 || format == GL_RGBA8 || format == GL_ALPHA || format == 2 ||
           format == GL_LUMINANCE_ALPHA;
}

void keepWindowPoint(double x, double y, double z) {
    Recorder& r = R();
    if (!r.keepWindowPoints) return;
    double wx = 0, wy = 0, wz = 0;
    if (project(x, y, z, r.modelview(), r.projection(), r.viewport, wx, wy, wz))
        r.windowPoints.push_back({wx, wy});
}

void vertex(const char* name, const std::vector<double>& args, double x, double y, double z) {
    if (R().keepCalls) R().recordVertex(name, Args(args), x, y, z);
    keepWindowPoint(x, y, z);
}
void vertex(const char* name, const Args& args, double x, double y, double z) {
    if (R().keepCalls) R().recordVertex(name, args, x, y, z);
    keepWindowPoint(x, y, z);
}
void vertex(const char* name, std::initializer_list<double> args, double x, double y, double z) {
    if (R().keepCalls) R().recordVertex(name, Args(args), x, y, z);
    keepWindowPoint(x, y, z);
}

template <typename T>
void answer(GLenum pname, T* params) {
    Recorder& r = R();
    if (pname == GL_MODELVIEW_MATRIX || pname == GL_PROJECTION_MATRIX) {
        const Matrix& m = pname == GL_MODELVIEW_MATRIX ? r.modelview() : r.projection();
        for (int i = 0; i < 16; ++i) params[i] = static_cast<T>(m[i]);
    } else if (pname == GL_VIEWPORT) {
        for (int i = 0; i < 4; ++i) params[i] = static_cast<T>(r.viewport[i]);
    } else if (pname == GL_COLOR_CLEAR_VALUE) {
        for (int i = 0; i < 4; ++i) params[i] = static_cast<T>(r.clearColour[i]);
    } else if (pname == GL_MATRIX_MODE) {
        params[0] = static_cast<T>(r.matrixMode);
    } else {
        auto it = r.integers.find(pname);
        params[0] = static_cast<T>(it == r.integers.end() ? 0 : it->second);
    }
}

GLint projectImpl(GLdouble ox, GLdouble oy, GLdouble oz, const GLdouble* model, const GLdouble* proj,
                  const GLint* view, GLdouble* wx, GLdouble* wy, GLdouble* wz) {
    return project(ox, oy, oz, fromDoubles(model), fromDoubles(proj), {view[0], view[1], view[2], view[3]}, *wx,
                   *wy, *wz)
               ? GL_TRUE
               : GL_FALSE;
}

GLint unProjectImpl(GLdouble wx, GLdouble wy, GLdouble wz, const GLdouble* model, const GLdouble* proj,
                    const GLint* view, GLdouble* ox, GLdouble* oy, GLdouble* oz) {
    Matrix inv;
    if (!invert(multiply(fromDoubles(proj), fromDoubles(model)), inv)) return GL_FALSE;
    const double in[4] = {(wx - view[0]) / view[2] * 2 - 1, (wy - view[1]) / view[3] * 2 - 1, wz * 2 - 1, 1};
    double out[4] = {0, 0, 0, 0};
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4; ++k) out[row] += inv[k * 4 + row] * in[k];
    if (out[3] == 0) return GL_FALSE;
    *ox = out[0] / out[3], *oy = out[1] / out[3], *oz = out[2] / out[3];
    return GL_TRUE;
}

const Table recordingTable = {
    [](GLenum m) { rec("Begin", {double(m)}); },
    [] { rec("End"); },
    [](GLfloat x, GLfloat y) { vertex("Vertex2f", {x, y}, x, y, 0); },
    [](GLfloat x, GLfloat y, GLfloat z) { vertex("Vertex3f", {x, y, z}, x, y, z); },
    [](const GLfloat* v) { vertex("Vertex3fv", floats(v, 3), v[0], v[1], v[2]); },
    [](GLfloat s, GLfloat t) { rec("TexCoord2f", {s, t}); },
    [](GLfloat x, GLfloat y, GLfloat z) { rec("Normal3f", {x, y, z}); },
    [](GLfloat r, GLfloat g, GLfloat b) { rec("Color3f", {r, g, b}); },
    [](GLfloat r, GLfloat g, GLfloat b, GLfloat a) { rec("Color4f", {r, g, b, a}); },
    [](const GLfloat* v) { rec("Color4fv", floats(v, 4)); },
    [](GLubyte r, GLubyte g, GLubyte b, GLubyte a) { rec("Color4ub", {double(r), double(g), double(b), double(a)}); },

    [](GLenum c) { rec("Enable", {double(c)}), R().enabled.insert(c); },
    [](GLenum c) { rec("Disable", {double(c)}), R().enabled.erase(c); },
    [](GLenum c) -> GLboolean { return R().enabled.count(c) ? GL_TRUE : GL_FALSE; },
    [](GLenum s, GLenum d) { rec("BlendFunc", {double(s), double(d)}); },
    [](GLenum f) { rec("DepthFunc", {double(f)}); },
    [](GLboolean f) { rec("DepthMask", {double(f)}); },
    [](GLenum f, GLclampf r) { rec("AlphaFunc", {double(f), r}); },
    [](GLboolean r, GLboolean g, GLboolean b, GLboolean a) {
        rec("ColorMask", {double(r), double(g), double(b), double(a)});
    },
    [](GLenum m) { rec("CullFace", {double(m)}); },
    [](GLenum m) { rec("FrontFace", {double(m)}); },
    [](GLenum m) { rec("ShadeModel", {double(m)}); },
    [](GLenum f, GLenum m) { rec("PolygonMode", {double(f), double(m)}); },
    [](GLfloat f, GLfloat u) { rec("PolygonOffset", {f, u}); },
    [](GLfloat w) { rec("LineWidth", {w}); },
    [](GLenum t, GLenum m) { rec("Hint", {double(t), double(m)}); },
    [](GLenum p, GLint v) { rec("PixelStorei", {double(p), double(v)}); },
    [](GLbitfield m) { rec("PushAttrib", {double(m)}); },
    [] { rec("PopAttrib"); },
    [](GLenum f, GLint r, GLuint m) { rec("StencilFunc", {double(f), double(r), double(m)}); },
    [](GLenum a, GLenum b, GLenum c) { rec("StencilOp", {double(a), double(b), double(c)}); },
    [](GLuint m) { rec("StencilMask", {double(m)}); },
    [](GLint x, GLint y, GLsizei w, GLsizei h) { rec("Scissor", {double(x), double(y), double(w), double(h)}); },

    [](GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
        rec("ClearColor", {r, g, b, a});
        R().clearColour = {r, g, b, a};
    },
    [](GLclampd d) { rec("ClearDepth", {d}); },
    [](GLint s) { rec("ClearStencil", {double(s)}); },
    [](GLbitfield m) { rec("Clear", {double(m)}); },
    [](GLenum m) { rec("ReadBuffer", {double(m)}); },
    [](GLenum m) { rec("DrawBuffer", {double(m)}); },
    [](GLint x, GLint y, GLsizei w, GLsizei h, GLenum f, GLenum t, GLvoid* p) {
        rec("ReadPixels", {double(x), double(y), double(w), double(h), double(f), double(t)});
        // The recorder has no pixels: a read gives black.
        const int per = f == GL_RGBA ? 4 : f == GL_RGB ? 3 : 1;
        if (p && t == GL_UNSIGNED_BYTE && w > 0 && h > 0)
            std::fill(static_cast<unsigned char*>(p), static_cast<unsigned char*>(p) + size_t(w) * h * per, 0);
    },
    [] { rec("Flush"); },
    [] { rec("Finish"); },

    [](GLenum m) { rec("MatrixMode", {double(m)}), R().matrixMode = m; },
    [] { rec("LoadIdentity"), R().top() = identity(); },
    [](const GLfloat* m) { rec("LoadMatrixf", floats(m, 16)), R().top() = fromFloats(m); },
    [](const GLfloat* m) { rec("MultMatrixf", floats(m, 16)), R().apply(fromFloats(m)); },
    [] {
        rec("PushMatrix");
        auto& s = R().matrixMode == GL_PROJECTION ? R().projectionStack : R().modelviewStack;
        s.push_back(s.back());
    },
    [] {
        rec("PopMatrix");
        auto& s = R().matrixMode == GL_PROJECTION ? R().projectionStack : R().modelviewStack;
        if (s.size() > 1) s.pop_back();
    },
    [](GLfloat x, GLfloat y, GLfloat z) { rec("Translatef", {x, y, z}), R().apply(translation(x, y, z)); },
    [](GLfloat a, GLfloat x, GLfloat y, GLfloat z) { rec("Rotatef", {a, x, y, z}), R().apply(rotation(a, x, y, z)); },
    [](GLfloat x, GLfloat y, GLfloat z) { rec("Scalef", {x, y, z}), R().apply(scaling(x, y, z)); },
    [](GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
        rec("Ortho", {l, r, b, t, n, f}), R().apply(ortho(l, r, b, t, n, f));
    },
    [](GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
        rec("Frustum", {l, r, b, t, n, f}), R().apply(frustum(l, r, b, t, n, f));
    },
    [](GLint x, GLint y, GLsizei w, GLsizei h) {
        rec("Viewport", {double(x), double(y), double(w), double(h)});
        R().viewport = {x, y, w, h};
    },

    [](GLenum p, GLint* v) { answer(p, v); },
    [](GLenum p, GLfloat* v) { answer(p, v); },
    [](GLenum p, GLdouble* v) { answer(p, v); },
    [](GLenum name) -> const GLubyte* {
        const std::string& s = name == GL_VENDOR     ? R().vendor
                               : name == GL_RENDERER ? R().renderer
                               : name == GL_VERSION  ? R().version
                                                     : R().extensions;
        return reinterpret_cast<const GLubyte*>(s.c_str());
    },
    []() -> GLenum { return GL_NO_ERROR; },

    [](GLsizei n, GLuint* ids) {
        for (GLsizei i = 0; i < n; ++i) ids[i] = R().nextTexture++;
        rec("GenTextures", {double(n)});
    },
    [](GLsizei n, const GLuint* ids) {
        std::vector<double> a;
        for (GLsizei i = 0; i < n; ++i)
            a.push_back(ids[i]), R().textureSizes.erase(ids[i]), R().textureFormats.erase(ids[i]);
        rec("DeleteTextures", a);
    },
    [](GLenum t, GLuint id) { rec("BindTexture", {double(t), double(id)}), R().boundTexture = id; },
    [](GLenum t, GLenum p, GLint v) { rec("TexParameteri", {double(t), double(p), double(v)}); },
    [](GLenum t, GLenum p, GLint v) { rec("TexEnvi", {double(t), double(p), double(v)}); },
    [](GLenum t, GLint l, GLint i, GLsizei w, GLsizei h, GLint b, GLenum f, GLenum ty, const GLvoid*) {
        rec("TexImage2D", {double(t), double(l), double(i), double(w), double(h), double(b), double(f), double(ty)});
        if (l == 0) R().textureSizes[R().boundTexture] = {w, h}, R().textureFormats[R().boundTexture] = i;
    },
    [](GLenum t, GLint l, GLenum i, GLint x, GLint y, GLsizei w, GLsizei h, GLint b) {
        rec("CopyTexImage2D", {double(t), double(l), double(i), double(x), double(y), double(w), double(h), double(b)});
    },
    [](GLenum t, GLint l, GLint xo, GLint yo, GLint x, GLint y, GLsizei w, GLsizei h) {
        rec("CopyTexSubImage2D",
            {double(t), double(l), double(xo), double(yo), double(x), double(y), double(w), double(h)});
    },
    [](GLenum c, GLenum p, GLint v) { rec("TexGeni", {double(c), double(p), double(v)}); },
    [](GLenum t, GLint l, GLenum p, GLint* v) {
        rec("GetTexLevelParameteriv", {double(t), double(l), double(p)});
        const auto it = R().textureFormats.find(R().boundTexture);
        const GLint format = l == 0 && it != R().textureFormats.end() ? it->second : 0;
        if (p == GL_TEXTURE_INTERNAL_FORMAT) *v = format;
        else if (p == GL_TEXTURE_ALPHA_SIZE) *v = hasAlpha(format) ? 8 : 0;
        else if (p == GL_TEXTURE_WIDTH || p == GL_TEXTURE_HEIGHT) {
            const auto size = R().textureSizes.find(R().boundTexture);
            *v = l != 0 || size == R().textureSizes.end() ? 0 : size->second[p == GL_TEXTURE_WIDTH ? 0 : 1];
        } else *v = 0;
    },

    [](GLenum l, GLenum p, const GLfloat* v) {
        std::vector<double> a{double(l), double(p)};
        const int n = (p == GL_SPOT_DIRECTION) ? 3 : (p == GL_SPOT_EXPONENT || p == GL_SPOT_CUTOFF) ? 1 : 4;
        for (int i = 0; i < n; ++i) a.push_back(v[i]);
        rec("Lightfv", a);
    },
    [](GLenum l, GLenum p, GLfloat v) { rec("Lightf", {double(l), double(p), v}); },
    [](GLenum p, const GLfloat* v) {
        std::vector<double> a{double(p)};
        for (int i = 0; i < 4; ++i) a.push_back(v[i]);
        rec("LightModelfv", a);
    },
    [](GLenum p, GLint v) { rec("LightModeli", {double(p), double(v)}); },
    [](GLenum f, GLenum p, const GLfloat* v) {
        std::vector<double> a{double(f), double(p)};
        for (int i = 0; i < (p == GL_SHININESS ? 1 : 4); ++i) a.push_back(v[i]);
        rec("Materialfv", a);
    },
    [](GLenum f, GLenum p, GLfloat v) { rec("Materialf", {double(f), double(p), v}); },
    [](GLenum f, GLenum m) { rec("ColorMaterial", {double(f), double(m)}); },
    [](GLenum p, GLint v) { rec("Fogi", {double(p), double(v)}); },
    [](GLenum p, GLfloat v) { rec("Fogf", {double(p), v}); },
    [](GLenum p, const GLfloat* v) {
        std::vector<double> a{double(p)};
        for (int i = 0; i < (p == GL_FOG_COLOR ? 4 : 1); ++i) a.push_back(v[i]);
        rec("Fogfv", a);
    },

    [](GLsizei n) -> GLuint {
        rec("GenLists", {double(n)});
        static GLuint next = 1;
        GLuint first = next;
        next += static_cast<GLuint>(n);
        return first;
    },
    [](GLuint l, GLenum m) { rec("NewList", {double(l), double(m)}); },
    [] { rec("EndList"); },
    [](GLuint l) { rec("CallList", {double(l)}); },
    [](GLuint l, GLsizei n) { rec("DeleteLists", {double(l), double(n)}); },

    [](GLsizei n, GLuint* buffer) {
        rec("SelectBuffer", {double(n)});
        R().selectBuffer = buffer;
        R().selectSize = n;
    },
    [](GLenum m) -> GLint {
        rec("RenderMode", {double(m)});
        Recorder& r = R();
        const GLenum left = r.renderMode;
        r.renderMode = m;
        if (left != GL_SELECT || !r.selectionHits || !r.selectBuffer) return 0;
        // Each record: the name count, the depth range, the names; -1 when they do not fit.
        GLint hits = 0;
        GLsizei at = 0;
        for (const std::vector<GLuint>& names : r.selectionHits(r.pickX, r.pickY)) {
            if (at + 3 + static_cast<GLsizei>(names.size()) > r.selectSize) return -1;
            r.selectBuffer[at++] = static_cast<GLuint>(names.size());
            r.selectBuffer[at++] = 0;
            r.selectBuffer[at++] = 0;
            for (GLuint n : names)
                r.selectBuffer[at++] = n;
            ++hits;
        }
        return hits;
    },
    [] { rec("InitNames"); },
    [](GLuint n) { rec("PushName", {double(n)}); },
    [] { rec("PopName"); },
    [](GLuint n) { rec("LoadName", {double(n)}); },

    [](GLdouble fovy, GLdouble aspect, GLdouble n, GLdouble f) {
        rec("gluPerspective", {fovy, aspect, n, f}), R().apply(perspective(fovy, aspect, n, f));
    },
    [](GLdouble ex, GLdouble ey, GLdouble ez, GLdouble cx, GLdouble cy, GLdouble cz, GLdouble ux, GLdouble uy,
       GLdouble uz) {
        rec("gluLookAt", {ex, ey, ez, cx, cy, cz, ux, uy, uz});
        R().apply(lookAt(ex, ey, ez, cx, cy, cz, ux, uy, uz));
    },
    [](GLdouble l, GLdouble r, GLdouble b, GLdouble t) {
        rec("gluOrtho2D", {l, r, b, t}), R().apply(ortho(l, r, b, t, -1, 1));
    },
    [](GLdouble x, GLdouble y, GLdouble dx, GLdouble dy, GLint* v) {
        rec("gluPickMatrix", {x, y, dx, dy, double(v[0]), double(v[1]), double(v[2]), double(v[3])});
        R().pickX = x, R().pickY = y;
        if (dx <= 0 || dy <= 0) return;
        R().apply(translation((v[2] - 2 * (x - v[0])) / dx, (v[3] - 2 * (y - v[1])) / dy, 0));
        R().apply(scaling(v[2] / dx, v[3] / dy, 1));
    },
    [](GLenum t, GLint i, GLsizei w, GLsizei h, GLenum f, GLenum ty, const void*) -> GLint {
        rec("gluBuild2DMipmaps", {double(t), double(i), double(w), double(h), double(f), double(ty)});
        R().textureSizes[R().boundTexture] = {w, h};
        R().textureFormats[R().boundTexture] = i;
        return 0;
    },
    projectImpl,
    unProjectImpl,

    [](GLsizei n, GLuint* ids) {
        for (GLsizei i = 0; i < n; ++i) ids[i] = static_cast<GLuint>(i + 1);
        rec("GenFramebuffers", {double(n)});
    },
    [](GLsizei n, const GLuint*) { rec("DeleteFramebuffers", {double(n)}); },
    [](GLenum t, GLuint f) { rec("BindFramebuffer", {double(t), double(f)}); },
    [](GLenum t, GLenum a, GLenum tt, GLuint tex, GLint l) {
        rec("FramebufferTexture2D", {double(t), double(a), double(tt), double(tex), double(l)});
    },
    // Nothing is drawn: no framebuffer of the recorder is ever complete.
    [](GLenum t) -> GLenum { return rec("CheckFramebufferStatus", {double(t)}), GLenum(0); },
    [](GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0, GLint dx1, GLint dy1, GLbitfield m,
       GLenum f) {
        rec("BlitFramebuffer", {double(sx0), double(sy0), double(sx1), double(sy1), double(dx0), double(dy0),
                                double(dx1), double(dy1), double(m), double(f)});
    },
};

}  // namespace

Matrix perspective(double fovy, double aspect, double zNear, double zFar) {
    const double top = zNear * std::tan(fovy * M_PI / 360);
    return frustum(-top * aspect, top * aspect, -top, top, zNear, zFar);
}

Matrix lookAt(double ex, double ey, double ez, double cx, double cy, double cz, double ux, double uy, double uz) {
    double f[3] = {cx - ex, cy - ey, cz - ez};
    auto normalise = [](double* v) {
        const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (l != 0) v[0] /= l, v[1] /= l, v[2] /= l;
    };
    normalise(f);
    double up[3] = {ux, uy, uz};
    double s[3] = {f[1] * up[2] - f[2] * up[1], f[2] * up[0] - f[0] * up[2], f[0] * up[1] - f[1] * up[0]};
    normalise(s);
    const double u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1] - s[1] * f[0]};
    Matrix m = identity();
    m[0] = s[0], m[4] = s[1], m[8] = s[2];
    m[1] = u[0], m[5] = u[1], m[9] = u[2];
    m[2] = -f[0], m[6] = -f[1], m[10] = -f[2];
    return multiply(m, translation(-ex, -ey, -ez));
}

bool project(double ox, double oy, double oz, const Matrix& model, const Matrix& proj, const std::array<int, 4>& view,
             double& wx, double& wy, double& wz) {
    const double in[4] = {ox, oy, oz, 1};
    double eye[4] = {0, 0, 0, 0}, clip[4] = {0, 0, 0, 0};
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4; ++k) eye[row] += model[k * 4 + row] * in[k];
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4; ++k) clip[row] += proj[k * 4 + row] * eye[k];
    if (clip[3] == 0) return false;
    const double nx = clip[0] / clip[3], ny = clip[1] / clip[3], nz = clip[2] / clip[3];
    wx = view[0] + (nx + 1) * view[2] / 2;
    wy = view[1] + (ny + 1) * view[3] / 2;
    wz = (nz + 1) / 2;
    return true;
}

Recorder::Recorder() {
    outer_ = activeRecorder;
    activeRecorder = this;
    previous_ = setTable(&recordingTable);
}

Recorder::~Recorder() {
    activeRecorder = outer_;
    setTable(previous_);
}

Recorder* Recorder::active() { return activeRecorder; }

void Recorder::recordVertex(const char* name, const Args& args, double x, double y, double z) {
    const Matrix& m = modelview();
    Call& c = calls.emplace_back(Call{name, args, {}});
    for (int row = 0; row < 3; ++row) c.eye[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
}

int Recorder::count(const std::string& name) const {
    int n = 0;
    for (const Call& c : calls) n += c.name == name;
    return n;
}

const Call* Recorder::last(const std::string& name) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

std::vector<Call> Recorder::all(const std::string& name) const {
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.name == name) out.push_back(c);
    return out;
}

}  // namespace gl
